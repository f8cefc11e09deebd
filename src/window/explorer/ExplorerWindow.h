#pragma once

#include "window/explorer/ChartPane.h"
#include "window/explorer/DispersionBar.h"
#include "window/explorer/EntryTable.h"
#include "window/explorer/OccurrenceSearch.h"
#include "window/explorer/OccurrenceTable.h"
#include "window/explorer/ReadabilityPane.h"
#include "window/explorer/TableExport.h"

#include "analysis/FileSources.h"

#include <QDateTime>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableView;
class QTabWidget;

namespace telsom {

class Letter;

// What a file was as the analysis began to read it. Another size or time of the last
// change later says that it has changed since, also where its counts stayed the same.
struct FileStamp {
    qint64 size = -1; // -1: it could not be found
    QDateTime modified;
    bool once = false; // it gives its bytes only once (a pipe): it cannot be read again
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::u16string& file);

// Where the shown analysis came from: the files it read, in its order (their full
// paths), each read as `as` says (the answer the window was given for a file that is
// not text), or a paste (its text, kept for the occurrences).
struct ExplorerSource {
    std::vector<std::u16string> files;
    OpenAs as = OpenAs::Detected;
    std::shared_ptr<const std::u16string> pasted;
    std::vector<FileStamp> stamps; // one a file, taken before the analysis reads them

    // The files as they are now, about to be read.
    static ExplorerSource OfFiles(std::vector<std::u16string> files, OpenAs as);
};

// "Telsom - Woordenlijst": the frequency list of the main window's analysis as a
// table that sorts, filters and exports, and the occurrences of the selected entry.
// A window of its own beside the designed one, which it leaves as it is. Options,
// size and splitter positions are kept in the user's settings (QSettings).
class ExplorerWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit ExplorerWindow(QWidget* parent = nullptr);
    ~ExplorerWindow() override;

    // Shows an analysis; the occurrences pane empties.
    void SetAnalysis(std::shared_ptr<const Letter> letter, ExplorerSource source);
    // Selects the entry (lower-cased as the list holds it) and finds its occurrences.
    void SelectEntry(std::u16string_view word);

    // Writes the table as shown, or the occurrences, to path; false when it cannot.
    bool SaveTable(const QString& path, ExportForm form);
    bool SaveOccurrences(const QString& path, ExportForm form);
    // "Opslaan als…": the dialog, then SaveTable.
    void SaveTableAs();
    // The "Leesbaarheid" tab (tests), and showing it.
    ReadabilityPane* Readability() const { return readability_; }
    void ShowReadabilityTab();
    // The "Grafiek" tab (tests), and showing it.
    ChartPane* Charts() const { return charts_; }
    void ShowChartTab();
    DispersionBar* Dispersion() const { return dispersion_; }
    // Waits for the occurrences being found (tests).
    void WaitForOccurrences();

    EntryTable* Entries() const { return entries_; }
    OccurrenceTable* Occurrences() const { return occurrences_; }
    QTableView* EntryView() const { return entryView_; }
    QLineEdit* FilterField() const { return filter_; }
    QCheckBox* NumbersBox() const { return numbers_; }
    QCheckBox* StopWordsBox() const { return stopWords_; }
    QSpinBox* MinimumBox() const { return minimum_; }
    QSpinBox* WidthBox() const { return width_; }
    QComboBox* OrderBox() const { return order_; }
    QLabel* ShownLabel() const { return shown_; }
    QLabel* OccurrenceLabel() const { return occurrenceLine_; }
    QLabel* SourceLabel() const { return sourceLine_; }
    // "Het bestand is gewijzigd sinds het lezen", shown when a file changed.
    QLabel* ChangedLabel() const { return changed_; }
    QPushButton* SaveButton() const { return save_; } // "Opslaan als…"
    QPushButton* CancelButton() const { return cancel_; }
    // The stop words in use, and the dialog that edits them.
    QStringList StopWords() const { return stopWordList_; }
    void SetStopWords(const QStringList& words);
    void EditStopWords();

  Q_SIGNALS:
    void OccurrencesFound();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Build();
    void Connect();
    void LoadSettings();
    void SaveSettings() const;
    void ApplyFilter();
    void CurrentChanged();
    void StartSearch(std::u16string word);
    void StopSearch();
    // A search's places found so far, and with its last batch its end.
    void AddFound(const SearchBatch& batch);
    void ShowDispersion(bool complete);
    // The line under the pane and the changed-file note, once the places are all in
    // (unread: of each file, whether it could not be read to its end now).
    void ReportFound(const std::vector<bool>& unread);
    std::vector<QStringList> TableRows() const;
    std::vector<QStringList> OccurrenceRows() const;

    void BuildOccurrencePane(QWidget* pane);
    void FitOccurrenceColumns();
    // The "Leesbaarheid" tab, worked out when it is first shown for an analysis.
    void ShowReadability();
    // The "Grafiek" tab, worked out when shown and on every change of the table's rows.
    void ShowCharts();

    std::shared_ptr<const Letter> letter_;
    ExplorerSource source_;
    QTabWidget* tabs_ = nullptr;
    ReadabilityPane* readability_ = nullptr;
    bool readabilityStale_ = true;
    ChartPane* charts_ = nullptr;
    bool chartsStale_ = true;
    DispersionBar* dispersion_ = nullptr;
    QStringList shownNames_;        // the files as the pane names them
    std::uint64_t readingSize_ = 0; // of the file being read: an estimate of its length
    EntryTable* entries_;
    OccurrenceTable* occurrences_;
    QLabel* sourceLine_;
    QLabel* figures_;
    QLineEdit* filter_;
    QCheckBox* numbers_;
    QCheckBox* stopWords_;
    QPushButton* editStopWords_;
    QSpinBox* minimum_;
    QTableView* entryView_;
    QLabel* shown_;
    QLabel* occurrenceLine_;
    QLabel* changed_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QSpinBox* width_;
    QComboBox* order_;
    QTableView* occurrenceView_;
    QPushButton* save_;
    QPushButton* saveOccurrences_;
    QSplitter* splitter_;
    QStringList stopWordList_;

    std::thread search_;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::u16string searching_;
};

} // namespace telsom
