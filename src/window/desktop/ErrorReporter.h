#pragma once

#include <QString>

class QWidget;

namespace telsom {

// Where an error that ends a click handler is shown. The seam where tests record
// the message instead of facing a modal box.
class ErrorReporter {
  public:
    virtual ~ErrorReporter() = default;
    virtual void ShowError(const QString& text) = 0;
};

// The default error box: the error's text, the application title as caption, an
// error icon and an OK button. Modal; the program goes on once it is closed.
class MessageBoxErrorReporter final : public ErrorReporter {
  public:
    explicit MessageBoxErrorReporter(QWidget* parent) : parent_(parent) {}
    void ShowError(const QString& text) override;

  private:
    QWidget* parent_;
};

} // namespace telsom
