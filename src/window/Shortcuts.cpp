// The window's keyboard shortcuts: each presses its button, so it does exactly what a
// click does, and its button's tooltip names it.

#include "window/TForm1.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>

namespace telsom {

namespace {

// A button's shortcut. QAbstractButton presses the button on screen and then clicks
// it, without taking the focus from where it is, so the tab order and the focus stay
// as designed. The shortcut belongs to the window: it works whichever control has the
// focus, the list included (the list keeps Ctrl+C, which copies its selected entry).
void SetShortcut(QAbstractButton* button, const QKeySequence& keys, const QString& hint) {
    button->setShortcut(keys);
    button->setToolTip(hint + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                       QLatin1Char(')'));
}

} // namespace

void TForm1::BindShortcuts() {
    SetShortcut(btOpen, QKeySequence(Qt::CTRL | Qt::Key_O),
                QStringLiteral("Open een tekstbestand"));
    // The design's hints are kept, with the keys added.
    SetShortcut(btPlaktxt, QKeySequence(Qt::CTRL | Qt::Key_V), btPlaktxt->toolTip());
    SetShortcut(btHelp, QKeySequence(Qt::Key_F1), QStringLiteral("Help"));
    SetShortcut(SpeedButton1, QKeySequence(Qt::CTRL | Qt::Key_Q), SpeedButton1->toolTip());
    SetShortcut(btCopyInf, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                QStringLiteral("Kopieer de samenvatting"));
    SetShortcut(btCopie, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
                QStringLiteral("Kopieer de woordenlijst"));
}

} // namespace telsom
