#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

class QWidget;

namespace telsom {

// Keeps a window's captions sharp on every screen. At a device-pixel ratio of 1 its
// controls keep their design fonts, the bitmap strikes of "MS Sans Serif" included. At
// any other ratio each bitmap face gives way to its outline stand-in (OutlineFont),
// which Qt draws at the scaled size. The faces are picked again whenever the window
// reaches a screen of another ratio. Owned by the window.
class ScreenFonts final : public QObject {
  public:
    // Takes the fonts the window and its controls have now as their design fonts.
    explicit ScreenFonts(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PickFaces();

    QWidget* window_;
    // Every widget with a font of its own, and that font; the others inherit theirs.
    QList<std::pair<QPointer<QWidget>, QFont>> designs_;
    bool outline_ = false;
};

} // namespace telsom
