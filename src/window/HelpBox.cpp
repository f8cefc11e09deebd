#include "window/HelpBox.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace telsom {

namespace {

constexpr int kClientWidth = 470;
constexpr int kClientHeight = 460;

} // namespace

int ShowHelpBox(const QString& text, const QString& fontName, int fontSize) {
    // On the stack: destroyed with its children on every way out, an exception included.
    // No owner, so the dialog is modal for the whole application.
    QDialog box(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setObjectName(QString::fromLatin1(kHelpBoxName));
    box.setWindowTitle(QStringLiteral("Help"));
    box.setFixedSize(kClientWidth, kClientHeight);

    auto* label = new QLabel(&box);
    label->setObjectName(QString::fromLatin1(kHelpLabelName));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    label->setText(shown);
    QFont font(fontName);
    font.setPointSize(fontSize);
    label->setFont(font);
    label->move(20, 20);
    label->adjustSize(); // the label takes the size of its text

    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QString::fromLatin1(kHelpOkName));
    ok->setDefault(true);
    ok->setGeometry(box.width() / 2 - 40, 420, 80, 25);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    ok->setFocus();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        box.move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    return box.exec();
}

} // namespace telsom
