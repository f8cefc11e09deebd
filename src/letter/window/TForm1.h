#pragma once

#include "letter/analysis/Letter.h"
#include "letter/output/SummaryLabels.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QListView;
class QPushButton;
class QToolButton;

namespace telsom {

class Clipboard;
class ErrorReporter;
class FileChooser;
class WordListModel;

// The main window: every control of the program, its click handlers, and the one
// analysis (Letter) the program works on. Each handler runs the core's routines on
// the GUI thread to their end; afterwards the list and the labels show what the
// core left, and an error that ended the handler is shown in the error box.
class TForm1 final : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, owned by the window. Speed buttons are flat tool buttons that take no
    // focus; OpenDialog1 is the file chooser in use.
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* btOpen;
    QLabel* Label3;
    QLabel* Label0;
    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QListView* ListBox1;
    QLabel* Label11;
    FileChooser* OpenDialog1;
    QPushButton* btCopie;
    QLabel* Label12;
    QLabel* Label13;
    QPushButton* btCopyInf;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label14;
    QToolButton* btHelp;
    QLabel* Label15;
    QLabel* Label16;
    QCheckBox* CheckBox1;
    QToolButton* SpeedButton1;
    QLabel* Label18;
    QLabel* Label17;
    QLabel* Label19;
    QCheckBox* CheckBox2;
    QLabel* Label20;
    QPushButton* btPlaktxt;

    // Asks chooser for the file (the open dialog for "Open Tekstbestand") and scans it
    // (an empty name when cancelled).
    void ScanFile(FileChooser& chooser);
    // Opens a file named from outside the window (the command line, a drop) exactly
    // as "Open Tekstbestand" does when the dialog answers fileName.
    void OpenFile(const QString& fileName);
    // Analyses text from outside the clipboard (a drop) exactly as "Plak" analyses
    // the clipboard's text.
    void PasteText(const QString& text);

    Letter& Core() { return core_; }
    // The label that shows a report line.
    QLabel* SummaryLabel(LabelId id) const;

    // Seams for tests; the window does not own what is passed. nullptr restores the
    // real dialog, clipboard or error box.
    void SetFileChooser(FileChooser* chooser);
    void SetClipboard(Clipboard* clipboard);
    void SetErrorReporter(ErrorReporter* reporter);

  public Q_SLOTS:
    void btOpenClick();
    void btCopieClick();
    void btCopyInfClick();
    void btHelpClick();
    void CheckBox1Click();
    void SpeedButton1Click();
    void CheckBox2Click();
    void btPlaktxtClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void CreateComponents();
    void BindEvents();
    // Keyboard shortcuts for the buttons, named in their tooltips (Shortcuts.cpp).
    void BindShortcuts();
    // The steps of "Open Tekstbestand" and of "Plak", wherever the file or text comes from.
    void OpenFrom(FileChooser& chooser);
    void PasteFrom(Clipboard& source);
    // Runs one handler's work. Nested runs (a check box unticked by another handler
    // fires its own) share the outermost one's refresh and error report.
    template <class Step> void Guarded(Step&& step);
    // Shows the core's list and label texts.
    void ShowState();

    Letter core_;
    WordListModel* model_;
    std::uint64_t shownRevision_ = 0; // of the list the view shows
    std::array<QLabel*, kLabelCount> summaryLabels_{};

    std::unique_ptr<FileChooser> dialogChooser_;
    std::unique_ptr<Clipboard> systemClipboard_;
    std::unique_ptr<ErrorReporter> errorBox_;
    Clipboard* clipboard_;
    ErrorReporter* errors_;

    int depth_ = 0;
    QString pendingError_;
};

// The program's one main window, set by the program entry.
extern TForm1* Form1;

} // namespace telsom
