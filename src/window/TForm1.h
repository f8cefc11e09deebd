#pragma once

#include "analysis/FileSources.h"
#include "analysis/Letter.h"
#include "report/SummaryLabels.h"
#include "window/LongWork.h"
#include "window/explorer/ExplorerWindow.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QListView;
class QPushButton;
class QToolButton;

namespace telsom {

class Clipboard;
class ErrorReporter;
class ExplorerWindow;
class FileChooser;
class FileSystem;
class LongWork;
class WordListModel;

// The main window: every control of the program, its click handlers, and the
// analysis (Letter) it shows. Each handler runs the core's routines to their end;
// afterwards the list and the labels show what the core left, and an error that
// ended the handler is shown in the error box. The long ones, the scan and the paste
// analysis, run on a fresh Letter off the GUI thread (LongWork), which replaces the
// shown one when the work ends and is dropped when it is cancelled.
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

    // Opens a file named from outside the window (the command line, a drop) exactly
    // as "Open Tekstbestand" does when the dialog answers fileName.
    void OpenFile(const QString& fileName);
    // Opens files and folders named from outside the window as one analysis, as
    // "Open Tekstbestand" does when several files are chosen: a folder stands for the
    // text files below it. One file alone opens as OpenFile does.
    void OpenFiles(const QStringList& names);
    // Analyses text from outside the clipboard (a drop) exactly as "Plak" analyses
    // the clipboard's text.
    void PasteText(const QString& text);

    Letter& Core() { return *core_; }

    // The word explorer, "Telsom - Woordenlijst", beside the window: made on first use,
    // nullptr before. It follows every analysis the window shows.
    ExplorerWindow* Explorer() const { return explorer_.get(); }
    // Shows it (or brings it to the front), with entry selected when one is given.
    void OpenExplorer(const std::u16string& entry = {});
    // The entry that ListBox1's row shows, lower-cased, without a count mark.
    std::u16string EntryOfRow(int row) const;
    // The label that shows a report line.
    QLabel* SummaryLabel(LabelId id) const;

    // Seams for tests; the window does not own what is passed. nullptr restores the
    // real dialog, clipboard or error box.
    void SetFileChooser(FileChooser* chooser);
    void SetClipboard(Clipboard* clipboard);
    void SetErrorReporter(ErrorReporter* reporter);
    // Where scans open their files; it must outlive the window.
    void SetFileSystem(FileSystem* fs);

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
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateComponents();
    // The summary labels by LabelId, for ShowState.
    void FindSummaryLabels();
    void SetTabOrder();
    void BindEvents();
    // Keyboard shortcuts for the buttons, named in their tooltips (Shortcuts.cpp).
    void BindShortcuts();
    // Double-click, Enter, the context menu and Ctrl+E / Ctrl+S: the ways to the
    // explorer, none of which changes the designed window (ExplorerLinks.cpp).
    void BindExplorer();
    // The steps of "Open Tekstbestand" and of "Plak", wherever the file or text comes from.
    void OpenFrom(FileChooser& chooser);
    // Runs the open of the chosen files on a fresh Letter; its result, or why the
    // work ended otherwise. The error box of several files lists those not read.
    struct Opened {
        std::shared_ptr<Letter> letter;
        LongWork::Result result;
        QString unread; // several files: the error text for those not read, if any
    };
    Opened OpenChosen(const QStringList& chosen, OpenAs as);
    // How one chosen file is read: a text file, or one that is not text that the user
    // wants read as text all the same (asked), as Text; a document as Detected. False
    // for no to the question, as a cancelled dialog.
    bool AskReadAsText(const QString& fileName, OpenAs& as);
    void PasteFrom(Clipboard& source);

    // What the window showed before long work, to show again when it is cancelled.
    struct Shown {
        bool lengthView, countView; // CheckBox1, CheckBox2
        int currentRow;
        int scrollX, scrollY;
    };
    // Shows what the work's first steps would (both boxes unticked, the list emptied)
    // without touching the shown Letter.
    Shown HideForWork();
    void ShowAgain(const Shown& shown);
    // Shows the Letter that the work left (an error it threw is rethrown), or what
    // the window showed before when the work was stopped.
    // what: the file(s) worked on, for the message when the memory ran out (empty: a
    // paste).
    void Conclude(const Shown& before, std::shared_ptr<Letter> worked,
                  const std::exception_ptr& error, bool stopped, const QString& what = {});
    // Runs `action` later when long work runs (a drop, a file named at start), so that
    // it never starts inside the work's wait; true if deferred.
    bool DeferWhileBusy(std::function<void()> action);
    void RunDeferred();
    // Runs one handler's work. Nested runs (a check box unticked by another handler
    // fires its own) share the outermost one's refresh and error report.
    template <class Step> void Guarded(Step&& step);
    // Shows the core's list and label texts.
    void ShowState();
    void ShowFromTheTop();

    std::shared_ptr<Letter> core_;
    ExplorerSource source_;        // where core_'s analysis came from
    ExplorerSource pendingSource_; // the work's, shown with its Letter
    std::unique_ptr<ExplorerWindow> explorer_;
    FileSystem* fs_;
    std::unique_ptr<LongWork> work_;
    std::vector<std::function<void()>> deferred_;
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

} // namespace telsom
