#pragma once

#include <QString>
#include <QStringList>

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
    // The chosen files (one or more), or none when the user cancelled.
    virtual QStringList ChooseFiles() {
        const std::optional<QString> file = ChooseFile();
        return file ? QStringList{*file} : QStringList();
    }
    // Where the next choice starts: the folder of the file opened last.
    virtual void StartIn(const QString& /*folder*/) {}
};

// Answers with names known beforehand: files named on the command line or dropped on
// the window take the dialog's place.
class GivenFiles final : public FileChooser {
  public:
    explicit GivenFiles(QStringList fileNames) : fileNames_(std::move(fileNames)) {}
    std::optional<QString> ChooseFile() override {
        return fileNames_.isEmpty() ? std::nullopt : std::optional(fileNames_.constFirst());
    }
    QStringList ChooseFiles() override { return fileNames_; }

  private:
    QStringList fileNames_;
};

// The open dialog: Qt's own widget dialog (the same on every desktop, and drivable in
// tests), titled "Open een tekst", "*.txt" first and " (*.*)" second, default suffix
// "txt". A typed name of a missing file is returned as it stands: opening it fails
// later with the scan's own error, which names the file. Several files may be
// selected in its list (Ctrl or Shift with a click). It opens in the folder of the
// file opened last.
class DialogFileChooser final : public FileChooser {
  public:
    explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}
    std::optional<QString> ChooseFile() override;
    QStringList ChooseFiles() override;
    void StartIn(const QString& folder) override { folder_ = folder; }

    // The dialog's object name, for tests that drive the real dialog.
    static constexpr const char* kObjectName = "OpenDialog1";

  private:
    QWidget* parent_;
    QString folder_;
};

} // namespace telsom
