/*
 * Draws bold text by hand for fonts that Overstruck picks out, painting the same string twice one
 * pixel apart; other fonts go through Qt's own painting. The label's measured width includes that
 * extra pixel, so a resize after a font change leaves room for the second pass.
 */
#include "window/Controls.h"

#include "window/fonts/Fonts.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace telsom {

namespace {

// Draws the text, and once more a pixel to the right when the bold is drawn.
void DrawText(QPainter& painter, const QRect& area, int flags, const QString& text,
              bool overstrike) {
    painter.drawText(area, flags, text);
    if (overstrike) painter.drawText(area.translated(1, 0), flags, text);
}

} // namespace

int Label::TextWidth() const {
    const QString shown = text();
    const int width = fontMetrics().horizontalAdvance(shown);
    // An advance of 57 pixels gives 58 when overstruck; empty text stays at 0.
    return Overstruck(font()) && !shown.isEmpty() ? width + 1 : width;
}

void Label::paintEvent(QPaintEvent* event) {
    // Only a label set explicitly to plain text is drawn here, since the painter below would show
    // markup literally.
    if (!Overstruck(font()) || textFormat() != Qt::PlainText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    DrawText(painter, contentsRect(), flags, text(), true);
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Only the width follows the new font; the height stays, and an empty label keeps its size.
    if (event->type() == QEvent::FontChange && autoSize_ && !text().isEmpty())
        resize(TextWidth(), height());
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::paintEvent(QPaintEvent* event) {
    if (!Overstruck(font())) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear(); // the frame only; the caption is drawn below
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // A pressed button shifts its caption one pixel right and down, both passes together.
    const QRect area = isDown() ? rect().translated(1, 1) : rect();
    DrawText(painter, area, Qt::AlignCenter, caption, true);
}

} // namespace telsom
