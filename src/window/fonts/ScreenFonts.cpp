#include "window/fonts/ScreenFonts.h"

#include "window/fonts/Fonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace telsom {

ScreenFonts::ScreenFonts(QWidget* window) : QObject(window), window_(window) {
    designs_.append({window, window->font()});
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->testAttribute(Qt::WA_SetFont)) designs_.append({child, child->font()});
    }
    window->installEventFilter(this);
    PickFaces();
}

bool ScreenFonts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:                 // the first screen may not be the primary one
        case QEvent::ScreenChangeInternal: // moved to another screen
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange: // the screen's own scale changed
#endif
            PickFaces();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFonts::PickFaces() {
    // The sizes are logical pixels: between two ratios other than 1 Qt rescales the
    // outline faces itself, so only a move to or from 1 changes the faces.
    const bool outline = !qFuzzyCompare(window_->devicePixelRatioF(), qreal(1));
    if (outline == outline_) return;
    outline_ = outline;
    for (const auto& [widget, design] : designs_) {
        if (!widget) continue;
        const QFont font = outline ? OutlineFont(design) : design;
        widget->setFont(font);
        // A label draws its text from its top edge. The outline faces have less room
        // above the letters than the bitmap strikes, so the label's text moves down by
        // the difference: its baseline stays where it is at 100 %, and labels of
        // different faces on one row still line up.
        if (auto* label = qobject_cast<QLabel*>(widget.data())) {
            const qreal rise = QFontMetricsF(design).ascent() - QFontMetricsF(font).ascent();
            label->setContentsMargins(0, std::max(qRound(rise), 0), 0, 0);
        }
    }
}

} // namespace telsom
