/*
 * Builds the word list window and ties its tables, tabs and occurrence pane to one analysis and
 * its source. A new current row leads to StartSearch, whose thread reads the files again and posts
 * batches to AddFound on the window's thread; the last one leads to ReportFound. Pasted text is
 * searched directly, without a thread. Window and thread share the held texts, under a mutex, and
 * a stop flag made for each search. StopSearch must run before a search or its source is replaced
 * and before the window goes. Readability and charts are worked out when their tab is in view.
 */
#include "window/explorer/ExplorerWindow.h"

#include "analysis/AnalysisResult.h"

#include "platform/system/FilePath.h"
#include "platform/system/FileSystem.h"
#include "platform/system/InOutError.h"
#include "platform/system/Workers.h"

#include "report/DutchErrorText.h"

#include "analysis/TextReadability.h"

#include "window/explorer/EntryTableView.h"
#include "window/explorer/OccurrenceSearch.h"
#include "window/explorer/StopWords.h"

#include "analysis/Letter.h"
#include "platform/text/LowerCase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>
#include <mutex>
#include <utility>

namespace telsom {

namespace {

const QString kGroup = QStringLiteral("woordenlijst/");

// Puts a setting under the window's own group: venster is stored as woordenlijst/venster.
QString Key(const char* name) {
    return kGroup + QString::fromUtf8(name);
}

// Hands the widget back, so that it can be made, named and stored in one expression. The
// accessible name is what a screen reader announces.
template <typename W> W* Named(W* widget, const QString& name) {
    widget->setAccessibleName(name);
    return widget;
}

// The folder that all the files lie in, with a separator at its end ("" when none).
QString CommonFolder(const QStringList& files) {
    QString common;
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString folder = QFileInfo(files[i]).absolutePath();
        // The root's path already ends in a separator. With one at every end, the comparison below
        // can cut at whole folder names.
        if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        if (i == 0) {
            common = folder;
            continue;
        }
        qsizetype n = 0;
        while (n < common.size() && n < folder.size() && common[n] == folder[n])
            ++n;
        // Cuts back to the last whole folder: /a/boek1/ and /a/boek2/ share /a/boek, 7 characters,
        // which becomes /a/. Zero is kept apart because lastIndexOf takes -1 as a search from the
        // end.
        common.truncate(n == 0 ? 0 : common.lastIndexOf(QLatin1Char('/'), n - 1) + 1);
    }
    return common;
}

// The tabs, in their order.
enum Tab { kWordsTab, kReadabilityTab, kChartTab };

// Written beside the target and renamed over it: a failed write leaves the file that
// was there, and nobody sees a half-written one.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A short write counts as a failure too. Without commit the new contents are dropped when file
    // goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void WarnNotSaved(QWidget* parent, const QString& title, const QString& what, const QString& path) {
    QMessageBox::warning(parent, title,
                         QStringLiteral("%1 kon niet worden opgeslagen in %2.")
                             .arg(what, QDir::toNativeSeparators(path)));
}

} // namespace

FileStamp StampOf(const std::u16string& file) {
    const QFileInfo info(QString::fromStdU16String(file));
    // A file that is not there gets the empty stamp, which differs from that of an existing file,
    // so a file that has since vanished counts as changed.
    if (!info.exists()) return {};
    // The last field is set when the file system can give no size; ReportFound takes such a source
    // as one that gives its text once, like a pipe.
    return {info.size(), info.lastModified(),
            !DefaultFileSystem().SizeOf(FilePathBytes(file)).has_value()};
}

ExplorerSource ExplorerSource::OfFiles(std::vector<std::u16string> files, OpenAs as) {
    ExplorerSource source{std::move(files), as, nullptr, {}};
    // One stamp a file in the same order, so stamps[k] belongs to files[k]. Call this before the
    // analysis reads the files: a change made during the reading then shows in ReportFound.
    for (const std::u16string& file : source.files)
        source.stamps.push_back(StampOf(file));
    return source;
}

ExplorerWindow::ExplorerWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Telsom - Woordenlijst"));
    setObjectName(QStringLiteral("Woordenlijst"));
    // The widgets must exist first: LoadSettings fills them and ends in ApplyFilter, which reads
    // them and the table.
    Build();
    LoadSettings();
}

ExplorerWindow::~ExplorerWindow() {
    // The search thread posts to this window, and a std::thread destroyed while joinable ends the
    // program.
    StopSearch();
}

void ExplorerWindow::Build() {
    // The models come first, as the views built below are given them.
    entries_ = new EntryTable(this);
    occurrences_ = new OccurrenceTable(this);
    auto* layout = new QVBoxLayout(this);

    sourceLine_ = Named(new QLabel(this), QStringLiteral("Bron"));
    sourceLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sourceLine_->setWordWrap(true);
    figures_ = Named(new QLabel(this), QStringLiteral("Kerncijfers"));
    layout->addWidget(sourceLine_);
    layout->addWidget(figures_);

    auto* options = new QHBoxLayout;
    filter_ = Named(new QLineEdit(this), QStringLiteral("Filter"));
    filter_->setPlaceholderText(QStringLiteral("Filter (Ctrl+F; * en ? als jokers)"));
    filter_->setClearButtonEnabled(true);
    numbers_ = Named(new QCheckBox(QStringLiteral("Getallen tonen"), this),
                     QStringLiteral("Getallen tonen"));
    stopWords_ = Named(new QCheckBox(QStringLiteral("Stopwoorden verbergen"), this),
                       QStringLiteral("Stopwoorden verbergen"));
    editStopWords_ = Named(new QPushButton(QStringLiteral("Stopwoorden…"), this),
                           QStringLiteral("Stopwoorden bewerken"));
    auto* minimumLabel = new QLabel(QStringLiteral("Minimaal aantal:"), this);
    minimum_ = Named(new QSpinBox(this), QStringLiteral("Minimaal aantal"));
    minimum_->setRange(1, 1000000000);
    minimumLabel->setBuddy(minimum_);
    options->addWidget(filter_, 1);
    options->addWidget(numbers_);
    options->addWidget(stopWords_);
    options->addWidget(editStopWords_);
    options->addWidget(minimumLabel);
    options->addWidget(minimum_);
    layout->addLayout(options);

    splitter_ = new QSplitter(Qt::Vertical, this);
    entryView_ = Named(new EntryTableView(splitter_), QStringLiteral("Woorden"));
    entryView_->setModel(entries_);
    entryView_->setSortingEnabled(true);
    // Set after sorting is enabled, because enabling sorts at once by the header's own indicator.
    // This brings the table back to count descending.
    entryView_->horizontalHeader()->setSortIndicator(EntryTable::Count, Qt::DescendingOrder);
    entryView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    entryView_->setSelectionMode(QAbstractItemView::SingleSelection);
    entryView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entryView_->verticalHeader()->setDefaultSectionSize(entryView_->fontMetrics().height() + 6);
    // One fixed height for all rows spares the view from measuring them, which counts with
    // millions of entries.
    entryView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    entryView_->verticalHeader()->hide();
    entryView_->horizontalHeader()->setSectionResizeMode(EntryTable::Word, QHeaderView::Stretch);

    // As a child of the splitter the pane takes its place below the entries, so it must be made
    // after entryView_.
    BuildOccurrencePane(new QWidget(splitter_));
    tabs_ = Named(new QTabWidget(this), QStringLiteral("Tabbladen"));
    tabs_->addTab(splitter_, QStringLiteral("Woorden"));
    readability_ = new ReadabilityPane(tabs_);
    tabs_->addTab(readability_, QStringLiteral("Leesbaarheid"));
    charts_ = new ChartPane(tabs_);
    tabs_->addTab(charts_, QStringLiteral("Grafiek"));
    // New data only marks a hidden tab stale, and the work waits until the tab is opened.
    // Readability in particular reads every text again.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kReadabilityTab && readabilityStale_) ShowReadability();
        if (tab == kChartTab && chartsStale_) ShowCharts();
    });
    layout->addWidget(tabs_, 1);

    auto* bottom = new QHBoxLayout;
    shown_ = Named(new QLabel(this), QStringLiteral("Aantal getoonde woorden"));
    save_ = Named(new QPushButton(QStringLiteral("Opslaan als…"), this),
                  QStringLiteral("Woordenlijst opslaan als"));
    saveOccurrences_ = Named(new QPushButton(QStringLiteral("Vindplaatsen opslaan als…"), this),
                             QStringLiteral("Vindplaatsen opslaan als"));
    bottom->addWidget(shown_, 1);
    bottom->addWidget(saveOccurrences_);
    bottom->addWidget(save_);
    layout->addLayout(bottom);

    // Comes last, since it connects widgets and a selection model that the steps above create.
    Connect();
}

// The lower pane: the selected entry's occurrences, their bar and their options.
// One line a row: the contexts share what the other columns leave, and the left one,
// cut where it is too long, loses its far end, as the right one does.
void ExplorerWindow::FitOccurrenceColumns() {
    QHeaderView* header = occurrenceView_->horizontalHeader();
    const QFontMetrics metrics = occurrenceView_->fontMetrics();
    QFont bold = occurrenceView_->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold); // the entry's column
    // A section is a place in the header, and ColumnAt tells which column stands there. Width and
    // stretching go by the column, so they stay right when the file column joins in.
    for (int section = 0; section < occurrences_->columnCount(); ++section) {
        const int column = occurrences_->ColumnAt(section);
        const bool context = column == OccurrenceTable::Left || column == OccurrenceTable::Right;
        header->setSectionResizeMode(section,
                                     context ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (context) continue;
        const QString sample = column == OccurrenceTable::File ? QStringLiteral("hoofdstuk-12.txt")
                               : column == OccurrenceTable::Word ? QStringLiteral("bibliotheek")
                                                                 : QStringLiteral("1234567");
        const QFontMetrics& m = column == OccurrenceTable::Word ? boldMetrics : metrics;
        // Widths follow from sample texts in the view's font, not from the rows, so no occurrence
        // has to be read for them. The user can still drag these sections until the next reset.
        header->resizeSection(section, m.horizontalAdvance(sample) + 16);
    }
}

void ExplorerWindow::BuildOccurrencePane(QWidget* pane) {
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    auto* paneBar = new QHBoxLayout;
    occurrenceLine_ = Named(new QLabel(pane), QStringLiteral("Vindplaatsen"));
    changed_ = Named(new QLabel(pane), QStringLiteral("Bestand gewijzigd"));
    progress_ = Named(new QProgressBar(pane), QStringLiteral("Voortgang"));
    cancel_ = Named(new QPushButton(QStringLiteral("Annuleren"), pane),
                    QStringLiteral("Zoeken annuleren"));
    auto* widthLabel = new QLabel(QStringLiteral("Contextbreedte:"), pane);
    width_ = Named(new QSpinBox(pane), QStringLiteral("Contextbreedte"));
    width_->setRange(0, 1000);
    widthLabel->setBuddy(width_);
    order_ = Named(new QComboBox(pane), QStringLiteral("Volgorde van de vindplaatsen"));
    order_->addItems({QStringLiteral("In tekstvolgorde"), QStringLiteral("Op linkercontext"),
                      QStringLiteral("Op rechtercontext")});
    paneBar->addWidget(occurrenceLine_, 1);
    paneBar->addWidget(changed_);
    paneBar->addWidget(progress_);
    paneBar->addWidget(cancel_);
    paneBar->addWidget(widthLabel);
    paneBar->addWidget(width_);
    paneBar->addWidget(order_);
    paneLayout->addLayout(paneBar);
    dispersion_ = new DispersionBar(pane);
    paneLayout->addWidget(dispersion_);
    occurrenceView_ = Named(new QTableView(pane), QStringLiteral("Vindplaatsen"));
    occurrenceView_->setModel(occurrences_);
    occurrenceView_->setItemDelegate(new ContextDelegate(occurrences_, occurrenceView_));
    occurrenceView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    occurrenceView_->setWordWrap(false);
    occurrenceView_->verticalHeader()->hide();
    occurrenceView_->verticalHeader()->setDefaultSectionSize(
        occurrenceView_->fontMetrics().height() + 6);
    occurrenceView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(occurrences_, &QAbstractItemModel::modelReset, this,
            &ExplorerWindow::FitOccurrenceColumns);
    // Called once by hand, as the connection above acts only from the next model reset on.
    FitOccurrenceColumns();
    paneLayout->addWidget(occurrenceView_);
    // The progress bar and its button show only during a search, and the notice only when
    // ReportFound has something to tell.
    progress_->hide();
    cancel_->hide();
    changed_->hide();
}

void ExplorerWindow::Connect() {
    connect(filter_, &QLineEdit::textChanged, this, &ExplorerWindow::ApplyFilter);
    // Enter in the filter goes on to what it kept: the table, at its first row when
    // no row is current.
    connect(filter_, &QLineEdit::returnPressed, this, [this] {
        entryView_->setFocus();
        if (!entryView_->currentIndex().isValid() && entries_->rowCount() > 0)
            entryView_->setCurrentIndex(entries_->index(0, EntryTable::Word));
    });
    connect(numbers_, &QCheckBox::toggled, this, &ExplorerWindow::ApplyFilter);
    connect(stopWords_, &QCheckBox::toggled, this, &ExplorerWindow::ApplyFilter);
    connect(minimum_, &QSpinBox::valueChanged, this, &ExplorerWindow::ApplyFilter);
    connect(editStopWords_, &QPushButton::clicked, this, &ExplorerWindow::EditStopWords);
    connect(width_, &QSpinBox::valueChanged, occurrences_, &OccurrenceTable::SetWidth);
    // The combo box's items stand in the order of OccurrenceTable::Order, as the index is cast to
    // it; a new order must be added in the same place in both.
    connect(order_, &QComboBox::currentIndexChanged, this,
            [this](int i) { occurrences_->SetOrder(static_cast<OccurrenceTable::Order>(i)); });
    // The view gets its selection model along with its model. A later setModel would make another
    // one and leave this connection on the old one.
    connect(entryView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ExplorerWindow::CurrentChanged);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Stops first, then writes the line: batches still queued see the raised flag and are
        // dropped, so none can overwrite it. The places found so far stay in the table.
        StopSearch();
        occurrenceLine_->setText(
            QStringLiteral("Zoeken geannuleerd: %1 vindplaatsen van ‘%2’ gevonden")
                .arg(DutchNumber(static_cast<std::int64_t>(occurrences_->Found().places.size())),
                     QString::fromStdU16String(occurrences_->Found().entry)));
    });
    connect(save_, &QPushButton::clicked, this, &ExplorerWindow::SaveTableAs);
    connect(saveOccurrences_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Vindplaatsen opslaan als"), QString(),
            QStringLiteral("CSV met komma's (*.csv)"), nullptr, QFileDialog::DontUseNativeDialog);
        // An empty path means that the dialog was cancelled, which is no failure and gives no
        // warning.
        if (!path.isEmpty() && !SaveOccurrences(path, ExportForm::CommaCsv))
            WarnNotSaved(this, QStringLiteral("Vindplaatsen opslaan"),
                         QStringLiteral("De lijst van vindplaatsen"), path);
    });
    new QShortcut(QKeySequence::Find, this, [this] {
        filter_->setFocus();
        filter_->selectAll();
    });
    new QShortcut(QKeySequence::Save, this, [this] { SaveTableAs(); });
    // Through close and not hide, so that closeEvent saves the settings.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
}

void ExplorerWindow::LoadSettings() {
    QSettings settings;
    // Without the blockers each value set here would run ApplyFilter on settings loaded halfway.
    // They last until the end of the function, so the width is passed on by hand and the filter
    // applied once at the end.
    const QSignalBlocker b1(numbers_), b2(stopWords_), b3(minimum_), b4(width_);
    numbers_->setChecked(settings.value(Key("getallenTonen"), true).toBool());
    stopWords_->setChecked(settings.value(Key("stopwoordenVerbergen"), false).toBool());
    minimum_->setValue(settings.value(Key("minimaalAantal"), 1).toInt());
    width_->setValue(settings.value(Key("contextbreedte"), 40).toInt());
    occurrences_->SetWidth(width_->value());
    stopWordList_ = settings.value(Key("stopwoorden"), DefaultStopWords()).toStringList();
    // With nothing stored the bytes are empty and restoreGeometry returns false, so the first
    // start gets this size.
    if (!restoreGeometry(settings.value(Key("venster")).toByteArray())) resize(760, 620);
    splitter_->restoreState(settings.value(Key("splitser")).toByteArray());
    ApplyFilter();
}

void ExplorerWindow::SaveSettings() const {
    QSettings settings;
    settings.setValue(Key("getallenTonen"), numbers_->isChecked());
    settings.setValue(Key("stopwoordenVerbergen"), stopWords_->isChecked());
    settings.setValue(Key("minimaalAantal"), minimum_->value());
    settings.setValue(Key("contextbreedte"), width_->value());
    settings.setValue(Key("stopwoorden"), stopWordList_);
    settings.setValue(Key("venster"), saveGeometry());
    settings.setValue(Key("splitser"), splitter_->saveState());
}

void ExplorerWindow::closeEvent(QCloseEvent* event) {
    // Saved before the base class handles the event, while the window still has the geometry the
    // user left it with.
    SaveSettings();
    QWidget::closeEvent(event);
}

void ExplorerWindow::SetStopWords(const QStringList& words) {
    // Entries are compared with these words as they stand, so each is trimmed and lower-cased: a
    // line with spaces around De becomes de. Blank lines drop out.
    stopWordList_.clear();
    for (const QString& w : words)
        if (!w.trimmed().isEmpty())
            stopWordList_ << QString::fromStdU16String(LowerCase(w.trimmed().toStdU16String()));
    // Saved right away, so an edited list does not depend on the window being closed properly.
    SaveSettings();
    ApplyFilter();
}

void ExplorerWindow::EditStopWords() {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Stopwoorden"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Eén woord per regel:"), &dialog));
    auto* edit = Named(new QPlainTextEdit(stopWordList_.join(QLatin1Char('\n')), &dialog),
                       QStringLiteral("Stopwoorden"));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                             QDialogButtonBox::RestoreDefaults,
                                         &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(QStringLiteral("Standaardlijst"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Only refills the editor. The list itself changes on OK, so Annuleren also undoes a return to
    // the defaults.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, &dialog,
            [edit] { edit->setPlainText(DefaultStopWords().join(QLatin1Char('\n'))); });
    layout->addWidget(buttons);
    if (dialog.exec() == QDialog::Accepted)
        SetStopWords(edit->toPlainText().split(QLatin1Char('\n')));
}

void ExplorerWindow::ApplyFilter() {
    // The entry's word is copied before SetFilter, since the reset drops the current index and a
    // row number may stand for another entry afterwards.
    const std::u16string current =
        entryView_->currentIndex().isValid()
            ? std::u16string(entries_->EntryAt(entryView_->currentIndex().row()).word)
            : std::u16string();
    EntryFilter filter;
    filter.pattern = filter_->text();
    filter.showNumbers = numbers_->isChecked();
    filter.hideStopWords = stopWords_->isChecked();
    for (const QString& w : stopWordList_)
        filter.stopWords.insert(w.toStdU16String());
    filter.minimumCount = minimum_->value();
    entries_->SetFilter(std::move(filter));
    shown_->setText(entries_->ShownLine());
    // MostFrequent is given the filtered table, so charts drawn earlier no longer fit. Readability
    // does not look at the filter and keeps its state.
    chartsStale_ = true;
    if (tabs_->currentIndex() == kChartTab) ShowCharts();
    // An entry that the new filter hides gives -1 and leaves the table without a current row; its
    // occurrences stay below.
    const int row = current.empty() ? -1 : entries_->RowOf(current);
    if (row >= 0) {
        // The entry is the same one at another row. With signals on, CurrentChanged would throw
        // away its occurrences and search the files again.
        const QSignalBlocker block(entryView_->selectionModel());
        entryView_->setCurrentIndex(entries_->index(row, 0));
    }
}

void ExplorerWindow::SetAnalysis(std::shared_ptr<const Letter> letter, ExplorerSource source) {
    // Before anything is replaced: batches of the former source still in the queue are then
    // dropped instead of landing in the new analysis.
    StopSearch();
    letter_ = std::move(letter);
    source_ = std::move(source);
    entries_->SetAnalysis(letter_);
    readabilityStale_ = true;
    // Only after letter_ and source_ are set, as the figures are worked out from those two.
    if (tabs_->currentIndex() == kReadabilityTab) ShowReadability();
    occurrences_->SetFound({});
    dispersion_->Clear();
    occurrenceLine_->clear();
    changed_->hide();
    // Several files are named from the folder they all lie in.
    shownNames_.clear();
    for (const std::u16string& file : source_.files)
        shownNames_ << QString::fromStdU16String(file);
    if (shownNames_.size() > 1) {
        // CommonFolder works with absolute paths, so the names must be absolute too before its
        // length is cut off them.
        for (QString& name : shownNames_)
            name = QFileInfo(name).absoluteFilePath();
        const QString folder = CommonFolder(shownNames_);
        // For /a/x/1.txt and /a/y/2.txt the folder is /a/, which leaves x/1.txt and y/2.txt: names
        // that stay apart even when two files are called the same.
        for (QString& name : shownNames_)
            name = QDir::toNativeSeparators(name.mid(folder.size()));
        // The folder's closing separator is left out, except for a bare root, which would become
        // empty.
        sourceLine_->setText(
            QStringLiteral("%1 bestanden in %2")
                .arg(DutchNumber(static_cast<std::int64_t>(shownNames_.size())),
                     QDir::toNativeSeparators(folder.size() > 1 ? folder.chopped(1) : folder)));
    } else if (source_.pasted) {
        sourceLine_->setText(QStringLiteral("Klembord"));
    } else {
        // value(0) gives an empty string when there is no file at all, as for a window without a
        // source.
        sourceLine_->setText(QDir::toNativeSeparators(shownNames_.value(0)));
    }
    figures_->setText(
        QStringLiteral("%1 woorden en getallen, %2 verschillende")
            .arg(DutchNumber(entries_->AllOccurrences()), DutchNumber(entries_->Total())));
    // Fills the line of shown entries and marks the charts stale, which a new analysis needs as
    // much as a new filter does.
    ApplyFilter();
}

void ExplorerWindow::ShowReadabilityTab() {
    // Changing the tab is enough: the handler connected in Build works out the figures when they
    // are stale.
    tabs_->setCurrentIndex(kReadabilityTab);
}

void ExplorerWindow::ShowChartTab() {
    tabs_->setCurrentIndex(kChartTab);
}

void ExplorerWindow::ShowCharts() {
    chartsStale_ = false;
    // The first chart is given the table with its filter, the second the whole list, so word
    // lengths are spread over all entries whatever is hidden.
    charts_->Show(MostFrequent(*entries_, kMostFrequentBars),
                  LengthDistribution(entries_->AllEntries()));
}

void ExplorerWindow::ShowReadability() {
    readabilityStale_ = false;
    std::optional<readability::Readability> figures;
    // Stands when there is neither pasted text nor an analysed one. A failure below puts its own
    // reason in its place.
    QString problem = QStringLiteral("Geen tekst geopend.");
    const unsigned parts = Workers::Available();
    // One text that cannot be read again throws past Combine, so figures stays empty and the pane
    // gets the reason instead of figures over a part of the texts.
    try {
        if (source_.pasted) {
            figures = PastedReadability(*source_.pasted, parts);
        } else if (letter_ && !letter_->Result().Texts().empty()) {
            // Each text read again, as the analysis read it.
            std::vector<readability::Readability> each;
            const std::vector<TextRecord>& texts = letter_->Result().Texts();
            // Texts the analysis could not read are passed over, but k goes on counting, as
            // FileReadability is given the text's place in the analysis.
            for (std::size_t k = 0; k < texts.size(); ++k)
                if (!texts[k].failure)
                    each.push_back(FileReadability(RereadingFileSystem(), texts[k].name,
                                                   TextEncoding::Auto, source_.as, k, parts));
            figures = readability::Combine(each);
        }
    } catch (const InOutError& e) {
        problem = QString::fromStdString(DutchErrorText(e)) + QLatin1Char('.');
    } catch (const std::exception& e) {
        problem = QStringLiteral("De tekst kon niet opnieuw worden gelezen: ") +
                  QString::fromUtf8(e.what());
    }
    readability_->Show(figures, problem);
}

void ExplorerWindow::SelectEntry(std::u16string_view word) {
    // The list is looked up by exact word, so the word is lowered first.
    const std::u16string lowered = LowerCase(word);
    int row = entries_->RowOf(lowered);
    if (row < 0 && !filter_->text().isEmpty()) {
        filter_->clear(); // the entry asked for is shown, whatever the filter hid
        // clear() runs ApplyFilter before it returns, so the rows are already the new ones and a
        // second look makes sense.
        row = entries_->RowOf(lowered);
    }
    if (row < 0) {
        StartSearch(lowered); // hidden by the options: its occurrences still show
        return;
    }
    entryView_->setCurrentIndex(entries_->index(row, 0));
    entryView_->scrollTo(entries_->index(row, 0));
    // When the row changed, CurrentChanged has already started this search and searching_ equals
    // the word. When the row was current already no signal came, and a search is needed only if
    // the last one was for another word.
    if (searching_ != lowered) StartSearch(lowered);
}

void ExplorerWindow::CurrentChanged() {
    const QModelIndex index = entryView_->currentIndex();
    // Without a current row the last occurrences stay as they are.
    if (!index.isValid()) return;
    StartSearch(std::u16string(entries_->EntryAt(index.row()).word));
}

void ExplorerWindow::StopSearch() {
    // The flag goes up before the join; the other way round the window would wait for all files to
    // be read. Queued batches hold their own reference to the flag, so they still see it raised
    // after the reset below. Without a running search this does no harm.
    if (stop_) stop_->store(true);
    if (search_.joinable()) search_.join();
    stop_.reset();
    progress_->hide();
    cancel_->hide();
}

// The files are read again on a thread of their own. What it finds comes back to the
// window's thread in batches, the first at once and then with the progress, and the
// rows show as they come: their contexts are cut from the texts read so far, which
// the thread appends to under the texts' lock.
void ExplorerWindow::StartSearch(std::u16string word) {
    // Assigning to search_ while it is still joinable would end the program, and two threads must
    // not report to one table.
    StopSearch();
    searching_ = word;
    occurrenceLine_->setText(QStringLiteral("Vindplaatsen van ‘%1’ worden gezocht…")
                                 .arg(QString::fromStdU16String(word)));
    changed_->hide();
    dispersion_->Clear();
    // Pasted text is in memory, so it is searched here and the result is final on return: the bar
    // is drawn as complete and there are no unread files to report.
    if (source_.pasted) {
        FoundOccurrences found;
        found.entry = word;
        found.pasted = source_.pasted;
        FindPastedOccurrences(*source_.pasted, word,
                              [&](const Occurrence& o) { found.places.push_back(o); });
        occurrences_->SetFound(std::move(found));
        ShowDispersion(true);
        ReportFound({});
        return;
    }
    // Nothing to read: an empty result takes away the rows of the previous entry.
    if (source_.files.empty()) {
        occurrences_->SetFound({});
        occurrenceLine_->clear();
        return;
    }
    // Texts and lock are owned jointly by the table and the thread, so they last until the later
    // of the two lets go.
    auto held = std::make_shared<HeldTexts>();
    auto lock = std::make_shared<std::mutex>();
    FoundOccurrences found;
    found.entry = word;
    found.heldText = held;
    found.names = shownNames_;
    found.textLock = lock;
    // The table gets its empty result before the thread starts, so the first batch adds to this
    // search and not to the former one.
    occurrences_->SetFound(std::move(found));
    readingSize_ = 0;
    ShowDispersion(false);
    // A new flag for each search: raising it once more for a new search would be impossible if the
    // old batches read the same one.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    // The thread works on copies of the files and the word and on the shared texts. It uses this
    // only to post, so the window may change its own members meanwhile.
    search_ = std::thread([this, stop = stop_, files = source_.files, as = source_.as, held, lock,
                           entry = std::move(word)] {
        SearchFiles(files, as, entry, *held, *lock, *stop, [&](SearchBatch batch) {
            // Tables and labels belong to the window's thread, so the batch is queued there.
            // Batches arrive in the order posted, which AddPlaces relies on to keep text order.
            QMetaObject::invokeMethod(
                this,
                [this, stop, batch = std::move(batch)] {
                    // Tested on delivery and not on posting. StopSearch runs on this same thread,
                    // so once it has returned no batch of that search gets through.
                    if (!stop->load()) AddFound(batch);
                },
                Qt::QueuedConnection);
        });
    });
}

void ExplorerWindow::AddFound(const SearchBatch& batch) {
    progress_->setValue(batch.percent);
    occurrences_->AddPlaces(batch.places, batch.firstPlaces);
    // Set before ShowDispersion, which takes it as the length of the text being read.
    readingSize_ = batch.size;
    if (batch.ended) {
        // TextComplete comes before the bar and the report, so both see the finished result. The
        // thread itself is joined later, by the next StopSearch or WaitForOccurrences.
        occurrences_->TextComplete();
        ShowDispersion(true);
        ReportFound(batch.unread);
        return;
    }
    ShowDispersion(false);
    // Until the first place is found the line keeps saying that the search is going on, instead of
    // counting zero.
    if (!batch.places.empty())
        occurrenceLine_->setText(
            QStringLiteral("%1 vindplaatsen van ‘%2’ tot nu toe…")
                .arg(DutchNumber(static_cast<std::int64_t>(occurrences_->Found().places.size())),
                     QString::fromStdU16String(occurrences_->Found().entry)));
}

// A lane a file, each as long as its text; the text still being read as long as its
// file, an estimate, until its end.
void ExplorerWindow::ShowDispersion(bool complete) {
    const FoundOccurrences& found = occurrences_->Found();
    if (found.pasted) {
        dispersion_->Show(&found.places, found.pasted->size());
        return;
    }
    if (!found.heldText) {
        dispersion_->Clear();
        return;
    }
    std::unique_lock<std::mutex> held;
    // Held to the end of the function, because the thread may be appending to the texts whose
    // lengths are read below.
    if (found.textLock) held = std::unique_lock(*found.textLock);
    std::vector<DispersionLane> lanes;
    for (qsizetype k = 0; k < found.names.size(); ++k) {
        const auto text = static_cast<std::size_t>(k);
        const auto [first, end] = found.PlacesOf(text);
        std::uint64_t length = found.heldText->Length(text);
        // The last text with an entry in firstPlace is the one being read: with two begun of
        // three, that is text 1. At 10,000 characters read of a 50,000 byte file its lane is
        // 50,000 long; max keeps the marks within the lane if more has been read than that size.
        if (!complete && text + 1 == found.firstPlace.size())
            length = std::max(length, readingSize_);
        lanes.push_back({QFileInfo(found.names[k]).fileName(), first, end, length});
    }
    dispersion_->Show(&found.places, std::move(lanes));
}

// A file has changed when its size or time of the last change is not what it was as
// the analysis began to read it, when it gives another count of the entry than the
// analysis read in it, or when it cannot be read now as far as it could then.
void ExplorerWindow::ReportFound(const std::vector<bool>& unread) {
    progress_->hide();
    cancel_->hide();
    const FoundOccurrences& shown = occurrences_->Found();
    // Stays null for a word that the list does not hold, such as one asked for by SelectEntry. Its
    // counts are then not compared.
    const AnalysisResult::Entry* entry = nullptr;
    for (const AnalysisResult::Entry& e : entries_->AllEntries())
        if (e.word == shown.entry) entry = &e;
    QStringList changed, once;
    // Stamps are used only when there is one for each file; otherwise the index k could not be
    // trusted to match.
    const bool stamped = shown.names.size() == std::ssize(source_.stamps);
    if (letter_ && shown.heldText) {
        const std::vector<TextRecord>& texts = letter_->Result().Texts();
        for (std::size_t k = 0; k < static_cast<std::size_t>(shown.names.size()); ++k) {
            // unread may be shorter than the names; a file beyond its end counts as read.
            const bool unreadNow = k < unread.size() && unread[k];
            const bool unreadThen = k < texts.size() && texts[k].failure;
            const auto [first, end] = shown.PlacesOf(k);
            const auto now = static_cast<std::int64_t>(end - first);
            // Equal by default, so a file for which no earlier count is known is not called
            // changed on that ground.
            std::int64_t then = now;
            // With one file the entry's total is that file's count, and no search in the text's
            // rows is needed.
            if (entry && shown.names.size() == 1) {
                then = entry->count;
            } else if (entry && k < texts.size()) {
                const std::vector<RowCount>& rows = texts[k].rows;
                const auto at = std::lower_bound(
                    rows.begin(), rows.end(), entry->row,
                    [](const RowCount& r, std::uint32_t row) { return r.row < row; });
                // lower_bound gives the first row not below the one sought, which may be another:
                // in rows 2, 5, 9 a search for 6 ends at 9. That means the word did not occur in
                // this text, so 0. The rows must be in ascending order.
                then = at != rows.end() && at->row == entry->row ? at->count : 0;
            }
            const QString name = QFileInfo(shown.names[static_cast<qsizetype>(k)]).fileName();
            // Tested first, since a source that gives its text once fails on a second reading
            // without having changed, and would otherwise land in changed.
            if (unreadNow && stamped && source_.stamps[k].once)
                once << name;
            else if (unreadNow != unreadThen || now != then ||
                     (stamped && StampOf(source_.files[k]) != source_.stamps[k]))
                changed << name;
        }
    }
    const auto n = static_cast<std::int64_t>(shown.places.size());
    // With a single file the line needs no name, as the window already shows it at the top.
    QString line = QStringLiteral("Het bestand is gewijzigd sinds het lezen");
    if (!once.isEmpty())
        line = QStringLiteral("Een pijp geeft zijn tekst maar één keer: %1 kan niet opnieuw "
                              "worden gelezen")
                   .arg(once.join(QStringLiteral(", ")));
    else if (shown.names.size() > 1 && !changed.isEmpty())
        line += QStringLiteral(": ") + changed.join(QStringLiteral(", "));
    changed_->setText(line);
    changed_->setVisible(!changed.isEmpty() || !once.isEmpty());
    occurrenceLine_->setText(QStringLiteral("%1 vindplaatsen van ‘%2’")
                                 .arg(DutchNumber(n), QString::fromStdU16String(shown.entry)));
    // Sent last, when the table, the bar and the labels all show the final result.
    Q_EMIT OccurrencesFound();
}

void ExplorerWindow::WaitForOccurrences() {
    // The thread has posted all its batches once the join returns; only then does processEvents
    // deliver them to AddFound. The other way round the last ones would still be waiting. The stop
    // flag stays down, so none is dropped.
    if (search_.joinable()) search_.join();
    QCoreApplication::processEvents();
}

std::vector<QStringList> ExplorerWindow::TableRows() const {
    // Files is column 4, so a fifth column means that the analysis has several texts.
    const bool files = entries_->columnCount() > EntryTable::Files;
    std::vector<QStringList> rows{{QStringLiteral("Woord"), QStringLiteral("Aantal"),
                                   QStringLiteral("%"), QStringLiteral("Lengte")}};
    if (files) rows.front() << entries_->headerData(EntryTable::Files, Qt::Horizontal).toString();
    // Goes over the shown rows in their shown order, so the saved list follows the filter and the
    // sorting.
    for (int r = 0; r < entries_->rowCount(); ++r) {
        const AnalysisResult::Entry& e = entries_->EntryAt(r);
        // Plain figures in the file: a spreadsheet reads 45.678 as a decimal.
        rows.push_back({QString::fromStdU16String(std::u16string(e.word)), QString::number(e.count),
                        entries_->Cell(r, EntryTable::Percent),
                        QString::number(static_cast<qlonglong>(e.word.size()))});
        if (files) rows.back() << entries_->Cell(r, EntryTable::Files);
    }
    return rows;
}

std::vector<QStringList> ExplorerWindow::OccurrenceRows() const {
    const bool files = occurrences_->ShowsFiles();
    std::vector<QStringList> rows{{QStringLiteral("Regel"), QStringLiteral("Kolom"),
                                   QStringLiteral("Links"), QStringLiteral("Woord"),
                                   QStringLiteral("Rechts")}};
    // Put in front here and in each row below, on the same condition, so that headings and cells
    // stay aligned.
    if (files) rows.front().prepend(QStringLiteral("Bestand"));
    // Taken from the table row by row, so the file has the order chosen in the pane.
    for (int r = 0; r < occurrences_->rowCount(); ++r) {
        const ContextRow row = occurrences_->RowAt(r);
        rows.push_back({QString::number(row.at.line), QString::number(row.at.column),
                        QString::fromStdU16String(row.left), QString::fromStdU16String(row.word),
                        QString::fromStdU16String(row.right)});
        if (files) rows.back().prepend(occurrences_->Cell(r, OccurrenceTable::File));
    }
    return rows;
}

bool ExplorerWindow::SaveTable(const QString& path, ExportForm form) {
    return WriteFile(path, ExportRows(TableRows(), form));
}

bool ExplorerWindow::SaveOccurrences(const QString& path, ExportForm form) {
    return WriteFile(path, ExportRows(OccurrenceRows(), form));
}

void ExplorerWindow::SaveTableAs() {
    const QString comma = QStringLiteral("CSV met komma's (*.csv)");
    const QString semicolon =
        QStringLiteral("CSV met puntkomma's, voor Nederlandse spreadsheets (*.csv)");
    const QString tabs = QStringLiteral("Tekst met tabs (*.tsv *.txt)");
    // Goes in as the filter chosen beforehand and comes back as the one the user picked.
    QString chosen = semicolon;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Woordenlijst opslaan als"), QStringLiteral("woordenlijst.csv"),
        comma + QStringLiteral(";;") + semicolon + QStringLiteral(";;") + tabs, &chosen,
        QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return;
    // The form follows the filter picked and not the name typed: both CSV forms end in .csv, so
    // the extension could not tell them apart.
    const ExportForm form = chosen == comma       ? ExportForm::CommaCsv
                            : chosen == semicolon ? ExportForm::SemicolonCsv
                                                  : ExportForm::Tabs;
    if (!SaveTable(path, form))
        WarnNotSaved(this, QStringLiteral("Woordenlijst opslaan"),
                     QStringLiteral("De woordenlijst"), path);
}

} // namespace telsom
