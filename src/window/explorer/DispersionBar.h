#pragma once

#include "analysis/Occurrences.h"

#include <QWidget>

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

// The dispersion bar above the occurrences: the text from left to right, one thin
// vertical mark for each occurrence of the selected entry.
class DispersionBar final : public QWidget {
    Q_OBJECT

  public:
    explicit DispersionBar(QWidget* parent = nullptr);

    // The occurrences, read where they are kept (the caller keeps them alive and tells
    // the bar when they grow), and the text's length: for a file still being read, its
    // size in bytes as an estimate.
    void Show(const std::vector<Occurrence>* places, std::uint64_t length);
    void Clear() { Show(nullptr, 0); }
    // The marks as drawn at the bar's present width.
    const std::vector<int>& Marks() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const std::vector<Occurrence>* places_ = nullptr;
    std::uint64_t length_ = 0;
    // The marks worked out for this many places at this width: a paint reads them.
    mutable std::vector<int> marks_;
    mutable std::size_t markedPlaces_ = 0;
    mutable int markedWidth_ = -1;
};

} // namespace telsom
