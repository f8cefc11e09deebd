#include "window/explorer/DispersionBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace telsom {

namespace {

// offset < 2^48 and width < 2^15, so the product fits 64 bits.
int Column(std::uint64_t offset, std::uint64_t length, int width) {
    const std::uint64_t x = offset * static_cast<std::uint64_t>(width) / length;
    return static_cast<int>(std::min<std::uint64_t>(x, static_cast<std::uint64_t>(width - 1)));
}

} // namespace

std::vector<int> DispersionMarks(std::span<const std::uint64_t> offsets, std::uint64_t length,
                                 int width) {
    std::vector<int> marks;
    if (width <= 0 || length == 0) return marks;
    for (std::uint64_t offset : offsets) {
        const int x = Column(offset, length, width);
        if (marks.empty() || marks.back() != x) marks.push_back(x);
    }
    return marks;
}

DispersionBar::DispersionBar(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Spreiding over de tekst"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DispersionBar::Set(const std::vector<Occurrence>& places, std::uint64_t length) {
    offsets_.clear();
    offsets_.reserve(places.size());
    for (const Occurrence& o : places)
        offsets_.push_back(o.offset);
    length_ = length;
    update();
}

void DispersionBar::Clear() {
    offsets_.clear();
    length_ = 0;
    update();
}

// An estimated length can fall short of the text: the marks then stay inside the bar.
std::vector<int> DispersionBar::Marks() const {
    const std::uint64_t length = offsets_.empty() ? 0 : std::max(length_, offsets_.back() + 1);
    return DispersionMarks(offsets_, length, width());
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
