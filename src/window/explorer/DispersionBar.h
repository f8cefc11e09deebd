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
// instead of drawing a million lines. Offsets must ascend, as the occurrences are found.
std::vector<int> DispersionMarks(std::span<const std::uint64_t> offsets, std::uint64_t length,
                                 int width);

// The dispersion bar above the occurrences: the text from left to right, one thin
// vertical mark for each occurrence of the selected entry.
class DispersionBar final : public QWidget {
    Q_OBJECT

  public:
    explicit DispersionBar(QWidget* parent = nullptr);

    // The occurrences so far and the text's length (for a file still being read, its
    // size in bytes as an estimate).
    void Set(const std::vector<Occurrence>& places, std::uint64_t length);
    void Clear();
    // The marks as drawn at the bar's present width.
    std::vector<int> Marks() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<std::uint64_t> offsets_;
    std::uint64_t length_ = 0;
};

} // namespace telsom
