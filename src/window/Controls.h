#pragma once

#include <QLabel>
#include <QListView>
#include <QToolButton>

namespace telsom {

// The window's label: a QLabel that draws a bitmap font's bold as Windows does (see
// Overstruck in Fonts.h), which Qt does not synthesise for bitmap strikes.
class Label final : public QLabel {
  public:
    using QLabel::QLabel;
    // The width of the text as it is drawn, the overhang of a drawn bold included.
    int TextWidth() const;
    // A label sizes itself to its text, growing to the right from its left edge, unless
    // told to keep its area.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Another face (a screen of another scale) measures the text anew.
    void changeEvent(QEvent* event) override;

  private:
    bool autoSize_ = true;
};

// A speed button: flat, no focus, and a drawn bold like Label's.
class SpeedButton final : public QToolButton {
  public:
    explicit SpeedButton(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The list box: no type-ahead, a key press does not jump to an item.
class ListBox final : public QListView {
  public:
    using QListView::QListView;
    void keyboardSearch(const QString&) override {}
};

} // namespace telsom
