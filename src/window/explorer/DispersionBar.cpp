#include "window/explorer/DispersionBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace telsom {

std::vector<int> DispersionMarks(std::span<const Occurrence> places, std::uint64_t length,
                                 int width) {
    std::vector<int> marks;
    if (width <= 0 || length == 0) return marks;
    const auto last = static_cast<std::uint64_t>(width - 1);
    for (const Occurrence& o : places) {
        // offset < 2^48 and width < 2^15: the product fits 64 bits.
        const std::uint64_t x = o.offset * static_cast<std::uint64_t>(width) / length;
        const int column = static_cast<int>(std::min(x, last));
        if (marks.empty() || marks.back() != column) marks.push_back(column);
    }
    return marks;
}

DispersionBar::DispersionBar(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Spreiding over de tekst"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DispersionBar::Show(const std::vector<Occurrence>* places, std::uint64_t length) {
    places_ = places;
    length_ = length;
    markedWidth_ = -1;
    update();
}

// An estimated length can fall short of the text: the marks then stay inside the bar.
const std::vector<int>& DispersionBar::Marks() const {
    const std::size_t n = places_ ? places_->size() : 0;
    if (markedWidth_ != width() || markedPlaces_ != n) {
        const std::uint64_t length =
            n == 0 ? 0 : std::max<std::uint64_t>(length_, places_->back().offset + 1);
        marks_ = n == 0 ? std::vector<int>() : DispersionMarks(*places_, length, width());
        markedPlaces_ = n;
        markedWidth_ = width();
    }
    return marks_;
}

QSize DispersionBar::sizeHint() const {
    return {200, fontMetrics().height()};
}

void DispersionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& p = palette();
    painter.fillRect(rect(), p.color(QPalette::Base));
    painter.setPen(p.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(p.color(QPalette::Highlight));
    for (int x : Marks())
        painter.drawLine(x, 1, x, height() - 2);
}

} // namespace telsom
