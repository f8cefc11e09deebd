/*
 * Draws lanes with a vertical line wherever an occurrence falls in the text, scaled from text
 * offset to pixel column. Show stores the lanes and a pointer to the occurrences they slice, and
 * empties the cached columns; painting then asks Marks for each visible lane, which recomputes its
 * columns only when the width or the number of places has changed. The occurrences stay the
 * caller's and must live until another Show replaces them.
 */
#include "window/explorer/DispersionBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace telsom {

// With a length of 1000 and a width of 100, offsets 255 and 258 both fall in column 25 and give
// one mark, while an offset of 1000 gives 100 and is held at 99. Only the previous column is
// compared, so the places must be in ascending order for all duplicates to merge.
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

namespace {

// The names' part of a bar of several lanes: at most a quarter of it.
constexpr int kNamesShare = 4;

} // namespace

DispersionBar::DispersionBar(QWidget* parent) : QAbstractScrollArea(parent) {
    setAccessibleName(QStringLiteral("Spreiding over de tekst"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
}

// Makes one unnamed lane over the whole list; a null pointer gives no lanes at all.
void DispersionBar::Show(const std::vector<Occurrence>* places, std::uint64_t length) {
    std::vector<DispersionLane> lanes;
    if (places) lanes.push_back({QString(), 0, places->size(), length});
    Show(places, std::move(lanes));
}

void DispersionBar::Show(const std::vector<Occurrence>* places, std::vector<DispersionLane> lanes) {
    places_ = places;
    const bool resized = lanes.size() != lanes_.size();
    lanes_ = std::move(lanes);
    // New data can match the old in width and count, which Marks could not tell apart, so the
    // cache is emptied here.
    marked_.assign(lanes_.size(), Marked{});
    // The scroll range and the size hint follow the number of lanes; while that number stays the
    // same, the scroll position is kept.
    if (resized) {
        setVerticalScrollBarPolicy(Scrolls() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        UpdateScrollBar();
        updateGeometry();
    }
    viewport()->update();
}

// Scrolled a lane at a time.
void DispersionBar::UpdateScrollBar() {
    const int hidden = std::max(0, Lanes() - kShownLanes);
    verticalScrollBar()->setRange(0, hidden);
    verticalScrollBar()->setPageStep(kShownLanes);
}

void DispersionBar::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

// paintEvent reads the scroll value itself, so a repaint is enough.
void DispersionBar::scrollContentsBy(int, int) {
    viewport()->update();
}

int DispersionBar::LaneHeight() const {
    return fontMetrics().height();
}

// With fewer than two lanes no names are drawn and the marks start at the left edge. Otherwise the
// widest name decides, up to a limit: a bar 400 pixels wide gives the names at most 100.
int DispersionBar::MarksLeft() const {
    if (lanes_.size() < 2) return 0;
    int widest = 0;
    for (const DispersionLane& lane : lanes_)
        widest = std::max(widest, fontMetrics().horizontalAdvance(lane.name));
    return std::min(widest + fontMetrics().averageCharWidth(), width() / kNamesShare);
}

int DispersionBar::MarksWidth() const {
    const int bar = Scrolls() ? verticalScrollBar()->sizeHint().width() : 0;
    return std::max(0, width() - 2 * frameWidth() - bar - MarksLeft());
}

// An estimated length can fall short of the text: the marks then stay inside the bar.
const std::vector<int>& DispersionBar::Marks(int lane) const {
    static const std::vector<int> kNone;
    if (lane < 0 || lane >= Lanes() || !places_) return kNone;
    const DispersionLane& l = lanes_[static_cast<std::size_t>(lane)];
    Marked& m = marked_[static_cast<std::size_t>(lane)];
    // The lane's range is cut to the list's present size; a lane that starts at or past its end
    // has no marks.
    const std::size_t end = std::min(l.end, places_->size());
    const std::size_t n = end > l.first ? end - l.first : 0;
    const int width = MarksWidth();
    if (m.width != width || m.places != n) {
        const std::span<const Occurrence> places(places_->data() + l.first, n);
        // The last place is taken as the furthest, which again relies on ascending order: an
        // estimate of 1000 with a last offset of 1199 is raised to 1200.
        const std::uint64_t length =
            n == 0 ? 0 : std::max<std::uint64_t>(l.length, places.back().offset + 1);
        m.marks = n == 0 ? std::vector<int>() : DispersionMarks(places, length, width);
        m.places = n;
        m.width = width;
    }
    return m.marks;
}

QSize DispersionBar::sizeHint() const {
    return {200, LaneHeight() * std::clamp(Lanes(), 1, kShownLanes) + 2 * frameWidth()};
}

QSize DispersionBar::minimumSizeHint() const {
    return {50, sizeHint().height()};
}

void DispersionBar::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& p = palette();
    painter.fillRect(viewport()->rect(), p.color(QPalette::Base));
    const int left = MarksLeft();
    const int width = MarksWidth();
    const int h = Lanes() > 1 ? LaneHeight() : viewport()->height();
    const int top = verticalScrollBar()->value();
    // Without lanes one pass still runs and draws an empty frame; left is 0 then, so lanes_ is not
    // indexed, and Marks returns an empty list.
    for (int lane = top; lane < std::max(1, Lanes()) && lane < top + kShownLanes; ++lane) {
        const QRect bar(left, (lane - top) * h, width, h);
        if (left > 0) {
            painter.setPen(p.color(QPalette::Text));
            const QString name = lanes_[static_cast<std::size_t>(lane)].name;
            painter.drawText(QRect(0, bar.top(), left, h), Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(name, Qt::ElideMiddle, left - 2));
        }
        painter.setPen(p.color(QPalette::Mid));
        // The outline of drawRect reaches one pixel beyond the rectangle's width and height, so
        // both are reduced by one.
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
        painter.setPen(p.color(QPalette::Highlight));
        for (int x : Marks(lane))
            painter.drawLine(left + x, bar.top() + 1, left + x, bar.bottom() - 1);
    }
}

} // namespace telsom
