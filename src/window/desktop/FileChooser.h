#pragma once

#include <QString>

#include <optional>
#include <utility>

class QWidget;

namespace telsom {

// Asks the user for the text file to scan. The seam where tests put a fake in place
// of the modal dialog.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // The chosen file's full path; nothing when the user cancelled or closed the dialog.
    virtual std::optional<QString> ChooseFile() = 0;
};

// Answers with a name known beforehand: a file named on the command line or dropped
// on the window takes the dialog's place.
class GivenFile final : public FileChooser {
  public:
    explicit GivenFile(QString fileName) : fileName_(std::move(fileName)) {}
    std::optional<QString> ChooseFile() override { return fileName_; }

  private:
    QString fileName_;
};

// The open dialog: Qt's own widget dialog (the same on every desktop, and drivable in
// tests), titled "Open een tekst", "*.txt" first and " (*.*)" second, default suffix
// "txt". A typed name of a missing file is returned as it stands: opening it fails
// later with the scan's own error, which names the file.
class DialogFileChooser final : public FileChooser {
  public:
    explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}
    std::optional<QString> ChooseFile() override;

    // The dialog's object name, for tests that drive the real dialog.
    static constexpr const char* kObjectName = "OpenDialog1";

  private:
    QWidget* parent_;
};

} // namespace telsom
