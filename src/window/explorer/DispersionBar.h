#pragma once

#include "analysis/Occurrences.h"

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace telsom {

// The x positions (0 to width - 1) of the marks for occurrences in a text of length
// characters: an occurrence at offset o marks pixel column o * width / length, so the
// text's first character maps to the left edge and its last one to the right. One
// mark a column, ascending: a frequent word in a long text marks each column once
// instead of drawing a million lines. Places must be in text order, as found.
std::vector<int> DispersionMarks(std::span<const Occurrence> places, std::uint64_t length,
                                 int width);

// One lane of the dispersion bar: a text, its occurrences (places[first, end), in its
// own offsets) and its length, for a text still being read an estimate.
struct DispersionLane {
    QString name;
    std::size_t first = 0, end = 0;
    std::uint64_t length = 0;
};

// The dispersion bar above the occurrences: the text from left to right, one thin
// vertical mark for each occurrence of the selected entry. For several files, one
// lane a file, its name on the left, its marks along its own text; beyond
// kShownLanes the lanes scroll.
class DispersionBar final : public QAbstractScrollArea {
    Q_OBJECT

  public:
    static constexpr int kShownLanes = 6;

    explicit DispersionBar(QWidget* parent = nullptr);

    // The occurrences, read where they are kept (the caller keeps them alive and tells
    // the bar when they grow), and the text's length: for a file still being read, its
    // size in bytes as an estimate.
    void Show(const std::vector<Occurrence>* places, std::uint64_t length);
    // The same, a lane a text.
    void Show(const std::vector<Occurrence>* places, std::vector<DispersionLane> lanes);
    void Clear() { Show(nullptr, 0); }
    int Lanes() const { return static_cast<int>(lanes_.size()); }
    // The marks of a lane as drawn at the bar's present width, from the left of its
    // marks' part of the bar.
    const std::vector<int>& Marks(int lane = 0) const;
    // The height of one lane.
    int LaneHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    // Where the marks begin: after the names, for several lanes; and how wide they
    // are (the bar's width whether or not its layout has caught up with a resize).
    int MarksLeft() const;
    int MarksWidth() const;
    bool Scrolls() const { return Lanes() > kShownLanes; }
    void UpdateScrollBar();

    const std::vector<Occurrence>* places_ = nullptr;
    std::vector<DispersionLane> lanes_;
    // The marks worked out for so many places at this width: a paint reads them.
    struct Marked {
        std::vector<int> marks;
        std::size_t places = 0;
        int width = -1;
    };
    mutable std::vector<Marked> marked_;
};

} // namespace telsom
