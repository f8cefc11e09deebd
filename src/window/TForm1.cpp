#include "window/TForm1.h"

#include "analysis/AnalysisResult.h"
#include "analysis/OpenText.h"

#include "window/Controls.h"
#include "window/HelpBox.h"
#include "window/HelpText.h"
#include "window/LongWork.h"
#include "window/WordListModel.h"
#include "window/desktop/DropTarget.h"
#include "window/desktop/ErrorReporter.h"
#include "window/desktop/FileChooser.h"
#include "window/desktop/QtClipboard.h"
#include "window/fonts/Fonts.h"
#include "window/fonts/ScreenFonts.h"

#include "report/DutchErrorText.h"

#include "platform/memory/ReleaseMemory.h"
#include "platform/system/FileList.h"
#include "platform/system/FilePath.h"
#include "platform/system/InOutError.h"
#include "platform/text/TextFileReader.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace telsom {

namespace {

constexpr int kClientWidth = 474;
constexpr int kClientHeight = 491;

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A label as designed: it sizes itself to its text unless fixedSize, growing to the
// right from its left edge.
struct LabelDesign {
    int left, top, width, height;
    std::u16string_view caption;
    QFont font;
    bool navy = false;
};

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void SetCaption(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    // The height is the font's line, which the text does not change.
    auto* sized = static_cast<Label*>(label);
    if (sized->AutoSize()) sized->resize(sized->TextWidth(), sized->height());
}

// The progress dialog's text for a scan: the file's own name, without its folder.
bool IsOutOfMemory(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::vector<std::u16string> ToU16(const QStringList& names) {
    std::vector<std::u16string> out;
    for (const QString& name : names)
        out.push_back(name.toStdU16String());
    return out;
}

// "“foto.png” lijkt geen tekstbestand (PNG-afbeelding)".
QString NotTextText(const QString& name, std::string_view dutch) {
    return QStringLiteral("\u201C") + name + QStringLiteral("\u201D lijkt geen tekstbestand (") +
           QString::fromUtf8(dutch.data(), static_cast<qsizetype>(dutch.size())) +
           QStringLiteral(")");
}

QString ScanCaption(const std::u16string& fileName) {
    const std::size_t slash = fileName.find_last_of(u'/');
    const std::u16string_view name = slash == std::u16string::npos
                                         ? std::u16string_view(fileName)
                                         : std::u16string_view(fileName).substr(slash + 1);
    return QStringLiteral("Het bestand wordt gelezen:\n") + ToQString(name);
}

// Several files are read one after another, with one figure for them all.
QString FilesCaption(std::size_t count) {
    return QStringLiteral("De bestanden worden gelezen:\n%1 bestanden").arg(count);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      core_(std::make_shared<Letter>()), fs_(&DefaultFileSystem()),
      work_(std::make_unique<LongWork>(this)),
      dialogChooser_(std::make_unique<DialogFileChooser>(this)),
      systemClipboard_(std::make_unique<QtClipboard>()),
      errorBox_(std::make_unique<MessageBoxErrorReporter>(this)),
      clipboard_(systemClipboard_.get()), errors_(errorBox_.get()) {
    RegisterWindowFonts();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Telsom - Woorden & Regels Teller - vs4.0"));
    // The client area is fixed: the frame cannot be dragged, and maximising leaves the
    // window as it is (changeEvent).
    setFixedSize(kClientWidth, kClientHeight);
    setFont(DesignFont(kMsSansSerif, 11));
    OpenDialog1 = dialogChooser_.get();

    CreateComponents();
    BindEvents();
    BindShortcuts();
    BindExplorer();
    new ScreenFonts(this);
    new DropTarget(
        this, [this](const QString& fileName) { OpenFile(fileName); },
        [this](const QStringList& names) { OpenFiles(names); },
        [this](const QString& text) { PasteText(text); });

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::CreateComponents() {
    auto label = [this](QLabel*& field, const char* name, const LabelDesign& d) {
        field = new Label(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setTextFormat(Qt::PlainText);
        field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        field->setFont(d.font);
        if (d.navy) SetColour(field, QPalette::WindowText, kNavy);
        field->setText(
            QString::fromUtf16(d.caption.data(), static_cast<qsizetype>(d.caption.size())));
        field->setGeometry(d.left, d.top, d.width, d.height);
    };
    auto button = [this](QPushButton*& field, const char* name, QRect geometry,
                         const QString& caption) {
        field = new QPushButton(caption, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setGeometry(geometry);
        // Enter presses the focused button, as Space does.
        field->setAutoDefault(true);
    };
    auto speedButton = [this](QToolButton*& field, const char* name, QRect geometry,
                              const QString& caption, const QFont& font) {
        field = new SpeedButton(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setText(caption);
        field->setFont(font);
        SetColour(field, QPalette::ButtonText, kRed);
        field->setGeometry(geometry);
    };
    auto checkBox = [this](QCheckBox*& field, const char* name, QRect geometry,
                           const QString& caption, const QString& hint) {
        field = new QCheckBox(caption, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setFont(DesignFont(kMsSansSerif, 13));
        field->setToolTip(hint);
        field->setGeometry(geometry);
    };
    const QFont plain = DesignFont(kMsSansSerif, 13);
    const QFont heading = DesignFont(kMsSansSerif, 13, true);

    // In the order of declaration, which is also the stacking order.
    label(Label1, "Label1", {287, 96, 121, 16, DesignCaption(LabelId::Label1), plain});
    label(Label2, "Label2", {224, 257, 143, 16, DesignCaption(LabelId::Label2), heading, true});
    button(btOpen, "btOpen", {8, 35, 128, 24}, QStringLiteral("Open Tekstbestand"));
    label(Label3, "Label3", {287, 185, 81, 16, DesignCaption(LabelId::Label3), plain});
    label(Label0, "Label0", {224, 73, 143, 16, DesignCaption(LabelId::Label0), heading, true});
    label(Label4, "Label4", {287, 143, 37, 16, DesignCaption(LabelId::Label4), plain});
    label(Label10, "Label10", {9, 11, 400, 16, DesignCaption(LabelId::Label10), plain});
    Label10->setWordWrap(true);
    static_cast<Label*>(Label10)->SetAutoSize(false);
    label(Label7, "Label7", {224, 351, 148, 16, DesignCaption(LabelId::Label7), plain});
    label(Label8, "Label8", {287, 119, 40, 16, DesignCaption(LabelId::Label8), plain});
    label(Label9, "Label9", {224, 96, 58, 16, u"Waarvan:", plain});

    model_ = new WordListModel(core_->Result().List(), this);
    auto* list = new ListBox(this);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setFont(DesignFont(QStringLiteral("Courier New"), 13));
    list->setUniformItemSizes(true); // rows are laid out without asking for every item
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setModel(model_);
    list->setGeometry(8, 62, 202, 421);
    ListBox1 = list;

    label(Label11, "Label11",
          {224, 371, 90, 16, DesignCaption(LabelId::Label11),
           DesignFont(QStringLiteral("Tahoma"), 13, false, true)});
    button(btCopie, "btCopie", {224, 460, 75, 22}, QStringLiteral("Copy List"));
    label(Label12, "Label12", {224, 231, 146, 16, DesignCaption(LabelId::Label12), plain});
    label(Label13, "Label13", {287, 208, 78, 16, DesignCaption(LabelId::Label13), plain});
    button(btCopyInf, "btCopyInf", {339, 460, 75, 22}, QStringLiteral("Copy Info"));
    label(Label5, "Label5",
          {224, 39, 116, 20, DesignCaption(LabelId::Label5), DesignFont(kMsSansSerif, 16, true),
           true});
    label(Label6, "Label6", {224, 166, 51, 16, DesignCaption(LabelId::Label6), heading, true});
    label(Label14, "Label14", {224, 185, 58, 16, u"Waarvan:", plain});
    speedButton(btHelp, "btHelp", {445, 5, 23, 26}, QStringLiteral("?"),
                DesignFont(QStringLiteral("Times New Roman"), 21, true));
    label(Label15, "Label15", {287, 280, 102, 16, DesignCaption(LabelId::Label15), plain});
    label(Label16, "Label16", {224, 280, 61, 16, u"Waarvan: ", plain});
    checkBox(CheckBox1, "CheckBox1", {224, 432, 110, 22}, QStringLiteral("Sorteer Lengte"),
             QStringLiteral("Sorteer op woordlengte zonder dubbelaantal "));
    speedButton(SpeedButton1, "SpeedButton1", {445, 463, 23, 22}, QStringLiteral("X"),
                DesignFont(kMsSansSerif, 11, true));
    SpeedButton1->setToolTip(QStringLiteral("Close"));
    label(Label18, "Label18", {287, 304, 111, 16, DesignCaption(LabelId::Label18), plain});
    label(Label17, "Label17", {262, 402, 164, 16, DesignCaption(LabelId::Label17), plain});
    label(Label19, "Label19", {224, 402, 39, 16, u"Plus: ", heading, true});
    checkBox(CheckBox2, "CheckBox2", {339, 435, 110, 17}, QStringLiteral("Sorteer Dubbel"),
             QStringLiteral("Sorteer op aantal dubbele woorden"));
    label(Label20, "Label20", {287, 327, 130, 16, DesignCaption(LabelId::Label20), plain});
    button(btPlaktxt, "btPlaktxt", {143, 35, 67, 24}, QStringLiteral("Plak"));
    btPlaktxt->setToolTip(QStringLiteral("Alleen voor Dubbele woorden"));

    FindSummaryLabels();
    SetTabOrder();
}

void TForm1::FindSummaryLabels() {
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        const std::string_view name = LabelName(static_cast<LabelId>(i));
        summaryLabels_[i] = findChild<QLabel*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
            Qt::FindDirectChildrenOnly);
        Q_ASSERT(summaryLabels_[i]);
    }
}

void TForm1::SetTabOrder() {
    // Tab order 0 to 6; labels and speed buttons take no focus.
    QWidget::setTabOrder(btOpen, ListBox1);
    QWidget::setTabOrder(ListBox1, btCopie);
    QWidget::setTabOrder(btCopie, btCopyInf);
    QWidget::setTabOrder(btCopyInf, CheckBox1);
    QWidget::setTabOrder(CheckBox1, CheckBox2);
    QWidget::setTabOrder(CheckBox2, btPlaktxt);
    btOpen->setFocus();
}

void TForm1::BindEvents() {
    connect(btOpen, &QPushButton::clicked, this, &TForm1::btOpenClick);
    connect(btPlaktxt, &QPushButton::clicked, this, &TForm1::btPlaktxtClick);
    connect(btCopie, &QPushButton::clicked, this, &TForm1::btCopieClick);
    connect(btCopyInf, &QPushButton::clicked, this, &TForm1::btCopyInfClick);
    // toggled, not clicked: the views rely on the handler running also when another
    // handler unticks the box, and only when its state really changes.
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(btHelp, &QToolButton::clicked, this, &TForm1::btHelpClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
}

QLabel* TForm1::SummaryLabel(LabelId id) const {
    return summaryLabels_[static_cast<std::size_t>(id)];
}

void TForm1::SetFileChooser(FileChooser* chooser) {
    OpenDialog1 = chooser ? chooser : dialogChooser_.get();
}

void TForm1::SetClipboard(Clipboard* clipboard) {
    clipboard_ = clipboard ? clipboard : systemClipboard_.get();
}

void TForm1::SetErrorReporter(ErrorReporter* reporter) {
    errors_ = reporter ? reporter : errorBox_.get();
}

void TForm1::SetFileSystem(FileSystem* fs) {
    fs_ = fs ? fs : &DefaultFileSystem();
}

template <class Step> void TForm1::Guarded(Step&& step) {
    // Exceptions never cross Qt's event loop or a signal emission: each run catches
    // its own, and the outermost one reports the first after the window shows the
    // state the failure left.
    ++depth_;
    try {
        std::forward<Step>(step)();
    } catch (const InOutError& e) {
        // The window speaks Dutch; telsom-scan keeps the English text.
        if (pendingError_.isNull()) pendingError_ = QString::fromStdString(DutchErrorText(e));
    } catch (const std::exception& e) {
        if (pendingError_.isNull()) pendingError_ = QString::fromUtf8(e.what());
    } catch (...) {
        if (pendingError_.isNull()) pendingError_ = QStringLiteral("Unknown error");
    }
    if (--depth_ > 0) return;

    try {
        ShowState();
    } catch (const std::exception& e) {
        if (pendingError_.isNull()) pendingError_ = QString::fromUtf8(e.what());
    }
    if (!pendingError_.isNull()) errors_->ShowError(std::exchange(pendingError_, QString()));
}

void TForm1::ShowState() {
    // A handler that left the list as it was (a copy, the help) keeps the selection
    // and the scroll position.
    if (core_->Result().List().Revision() != shownRevision_) {
        model_->Reload();
        shownRevision_ = core_->Result().List().Revision();
        ShowFromTheTop();
    }
    for (std::size_t i = 0; i < kLabelCount; ++i)
        SetCaption(summaryLabels_[i], ToQString(core_->Result().Labels()[static_cast<LabelId>(i)]));
}

void TForm1::ShowFromTheTop() {
    // A list whose content changed starts afresh: at its first item, scrolled fully left.
    ListBox1->verticalScrollBar()->setValue(0);
    ListBox1->horizontalScrollBar()->setValue(0);
}

void TForm1::changeEvent(QEvent* event) {
    // The size limits keep the window at its size: maximising does not enlarge it.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing ends the program at once, also during long work, which stops.
    work_->Stop();
    // The explorer goes with it, and keeps its options and place as when it is closed.
    if (explorer_ && explorer_->isVisible()) explorer_->close();
    QWidget::closeEvent(event);
}

void TForm1::btOpenClick() {
    if (DeferWhileBusy([this] { btOpenClick(); })) return;
    OpenFrom(*OpenDialog1);
}

void TForm1::OpenFile(const QString& fileName) {
    if (DeferWhileBusy([this, fileName] { OpenFile(fileName); })) return;
    GivenFiles given({fileName});
    OpenFrom(given);
}

void TForm1::OpenFiles(const QStringList& names) {
    if (DeferWhileBusy([this, names] { OpenFiles(names); })) return;
    if (names.size() == 1 && !QFileInfo(names.constFirst()).isDir()) {
        OpenFile(names.constFirst()); // as the dialog's one answer, a missing file too
        return;
    }
    std::vector<std::string> bytes;
    for (const QString& name : names)
        bytes.push_back(FilePathBytes(name.toStdU16String()));
    const FileList list = ExpandFolders(bytes, {}, IsReadAsText);
    QStringList files;
    for (const std::string& file : list.files)
        files << ToQString(FilePathText(file));
    if (files.isEmpty() && !names.isEmpty()) {
        // A folder without a text file: as a file that cannot be opened.
        Guarded([&] {
            throw std::runtime_error(
                (QStringLiteral("Kan \"") + names.constFirst() +
                 QStringLiteral("\" niet openen: er staat geen tekstbestand in"))
                    .toStdString());
        });
        return;
    }
    GivenFiles given(files);
    OpenFrom(given);
}

bool TForm1::AskReadAsText(const QString& fileName, OpenAs& as) {
    const documents::Detection kind = KindOfFile(fileName.toStdU16String());
    // A text file's bytes are read as they are: the work need not tell its kind again.
    if (kind.kind == documents::DocumentKind::Text) as = OpenAs::Text;
    if (kind.kind != documents::DocumentKind::Binary && kind.kind != documents::DocumentKind::Zip)
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Telsom Info"),
                    NotTextText(QFileInfo(fileName).fileName(), kind.dutch) +
                        QStringLiteral(". Toch als tekst lezen?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("NotTextQuestion"));
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) return false;
    as = OpenAs::Text;
    return true;
}

TForm1::Opened TForm1::OpenChosen(const QStringList& chosen, OpenAs as) {
    Opened opened;
    opened.letter = std::make_shared<Letter>(*fs_);
    opened.letter->PrepareScanAfter(*core_);
    std::shared_ptr<Letter> scanned = opened.letter;
    if (chosen.size() <= 1) {
        const std::u16string fileName =
            chosen.isEmpty() ? std::u16string() : chosen.constFirst().toStdU16String();
        SetCaption(Label10, ToQString(Letter::FileNameLabel(fileName)));
        // The explorer reads the file again for a word's occurrences, as this work does.
        pendingSource_ =
            ExplorerSource::OfFiles(fileName.empty() ? std::vector<std::u16string>()
                                                     : std::vector<std::u16string>{fileName},
                                    as);
        opened.result =
            work_->Run(ScanCaption(fileName), [scanned, fileName, as](ScanProgress& progress) {
                OpenText(*scanned, fileName, TextEncoding::Auto, &progress, as);
            });
        return opened;
    }
    std::vector<std::u16string> names;
    for (const QString& name : chosen)
        names.push_back(name.toStdU16String());
    const std::u16string label = Letter::FilesLabel(names);
    pendingSource_ = ExplorerSource::OfFiles(names, OpenAs::Detected);
    SetCaption(Label10, ToQString(label));
    FileSystem* fs = fs_;
    opened.result =
        work_->Run(FilesCaption(names.size()), [scanned, names, label, fs](ScanProgress& progress) {
            std::vector<std::unique_ptr<TextSource>> readers;
            std::vector<TextSource*> sources;
            for (const std::u16string& name : names) {
                readers.push_back(SourceForFile(*fs, name, TextEncoding::Auto, OpenAs::Detected));
                sources.push_back(readers.back().get());
            }
            OpenTexts(*scanned, label, sources, &progress);
        });
    if (opened.result.end != LongWork::End::Done) return opened;
    QStringList unread;
    for (const TextRecord& text : scanned->Result().Texts()) {
        if (!text.failure) continue;
        try {
            std::rethrow_exception(text.failure);
        } catch (const InOutError& e) {
            unread << QString::fromStdString(DutchErrorText(e));
        } catch (const NotTextFile& e) {
            unread << NotTextText(ToQString(e.Name()), e.Dutch());
        } catch (const std::exception& e) {
            unread << QString::fromUtf8(e.what());
        }
    }
    if (!unread.isEmpty())
        opened.unread =
            QStringLiteral("Niet alle bestanden konden worden gelezen:\n") + unread.join(u'\n');
    return opened;
}

void TForm1::OpenFrom(FileChooser& chooser) {
    Guarded([&] {
        // The scan's reset, the unticking of the boxes (whose handlers would restore
        // the list from the backup the reset empties) and the cleared list all happen
        // on the fresh Letter; the window shows their outcome meanwhile, also while
        // the dialog is open.
        const Shown before = HideForWork();
        Opened opened;
        QStringList chosen;
        try {
            chosen = chooser.ChooseFiles();
            OpenAs as = OpenAs::Detected;
            if (chosen.size() == 1 && !AskReadAsText(chosen.constFirst(), as)) chosen.clear();
            opened = OpenChosen(chosen, as);
        } catch (...) {
            ShowAgain(before);
            throw;
        }
        const LongWork::Result& result = opened.result;
        if (result.end == LongWork::End::Failed && !IsOutOfMemory(result.error))
            opened.letter->KeepFoldOf(*core_);
        if (result.end != LongWork::End::Stopped && !chosen.isEmpty())
            OpenDialog1->StartIn(QFileInfo(chosen.constFirst()).absolutePath());
        Conclude(before, std::move(opened.letter), result.error,
                 result.end == LongWork::End::Stopped,
                 chosen.size() == 1 ? chosen.constFirst()
                                    : ToQString(Letter::FilesLabel(ToU16(chosen))));
        if (!opened.unread.isEmpty()) throw std::runtime_error(opened.unread.toStdString());
    });
    RunDeferred();
}

TForm1::Shown TForm1::HideForWork() {
    const Shown shown{CheckBox1->isChecked(), CheckBox2->isChecked(),
                      ListBox1->currentIndex().row(), ListBox1->horizontalScrollBar()->value(),
                      ListBox1->verticalScrollBar()->value()};
    {
        const QSignalBlocker block1(CheckBox1);
        const QSignalBlocker block2(CheckBox2);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
    }
    model_->SetWords(nullptr);
    return shown;
}

void TForm1::ShowAgain(const Shown& shown) {
    {
        const QSignalBlocker block1(CheckBox1);
        const QSignalBlocker block2(CheckBox2);
        CheckBox1->setChecked(shown.lengthView);
        CheckBox2->setChecked(shown.countView);
    }
    model_->SetWords(&core_->Result().List());
    shownRevision_ = core_->Result().List().Revision();
    if (shown.currentRow >= 0) ListBox1->setCurrentIndex(model_->index(shown.currentRow, 0));
    ListBox1->horizontalScrollBar()->setValue(shown.scrollX);
    ListBox1->verticalScrollBar()->setValue(shown.scrollY);
}

void TForm1::Conclude(const Shown& before, std::shared_ptr<Letter> worked,
                      const std::exception_ptr& error, bool stopped, const QString& what) {
    if (stopped) {
        // Whichever lets go of the stopped analysis last, this or the work's thread
        // (LongWork), hands its memory back.
        worked.reset();
        ReleaseFreeMemory();
        ShowAgain(before); // the labels follow in ShowState
        return;
    }
    if (IsOutOfMemory(error)) {
        // As after Annuleren: the failed analysis goes before anything is shown, since
        // showing its partial list would need the memory that ran out.
        worked.reset();
        ReleaseFreeMemory();
        ShowAgain(before);
        throw std::runtime_error((what.isEmpty()
                                      ? QStringLiteral("Kan de tekst niet analyseren")
                                      : QStringLiteral("Kan \"%1\" niet lezen").arg(what))
                                     .toStdString() +
                                 ": niet genoeg geheugen");
    }
    core_ = std::move(worked);
    model_->SetWords(&core_->Result().List());
    shownRevision_ = core_->Result().List().Revision();
    ShowFromTheTop();
    source_ = std::exchange(pendingSource_, {});
    if (explorer_) explorer_->SetAnalysis(core_, source_);
    if (error) std::rethrow_exception(error);
}

bool TForm1::DeferWhileBusy(std::function<void()> action) {
    if (!work_->Busy()) return false;
    deferred_.push_back(std::move(action));
    return true;
}

void TForm1::RunDeferred() {
    // In their order; one that finds the next work running waits for it again.
    for (std::function<void()>& action : std::exchange(deferred_, {}))
        QTimer::singleShot(0, this, std::move(action));
}

void TForm1::CheckBox1Click() {
    Guarded([this] {
        if (CheckBox1->isChecked()) {
            CheckBox2->setChecked(false);
            core_->SortByLength();
        } else {
            core_->RestoreList();
        }
    });
}

void TForm1::CheckBox2Click() {
    Guarded([this] {
        if (CheckBox2->isChecked()) {
            CheckBox1->setChecked(false);
            core_->SortByCount();
        } else {
            core_->RestoreList();
        }
    });
}

void TForm1::btPlaktxtClick() {
    if (DeferWhileBusy([this] { btPlaktxtClick(); })) return;
    PasteFrom(*clipboard_);
}

void TForm1::PasteText(const QString& text) {
    if (DeferWhileBusy([this, text] { PasteText(text); })) return;
    MemoryClipboard given;
    given.SetText(text.toStdU16String());
    PasteFrom(given);
}

void TForm1::PasteFrom(Clipboard& source) {
    Guarded([&] {
        // The clipboard is read here, on the window's thread, as Qt's must be.
        std::u16string text;
        try {
            text = source.GetText();
        } catch (...) {
            // What a clipboard that cannot be read leaves: both boxes unticked, the
            // paste's first steps done, nothing folded.
            CheckBox1->setChecked(false);
            CheckBox2->setChecked(false);
            core_->StartPaste();
            throw;
        }
        // As for a scan, the boxes and the list show the paste's first steps while the
        // paste runs on a fresh Letter, which holds the shown one's figures.
        const Shown before = HideForWork();
        std::shared_ptr<Letter> pasted;
        LongWork::Result result{};
        try {
            pasted = std::make_shared<Letter>(*fs_);
            pasted->PreparePasteAfter(*core_);
            // Kept for the explorer's occurrences.
            auto kept = std::make_shared<const std::u16string>(std::move(text));
            pendingSource_ = ExplorerSource{{}, OpenAs::Detected, kept, {}};
            result = work_->Run(
                QStringLiteral("De tekst wordt geanalyseerd."),
                [pasted, kept](ScanProgress& progress) { pasted->PasteWords(*kept, &progress); });
        } catch (...) {
            ShowAgain(before);
            throw;
        }
        Conclude(before, std::move(pasted), result.error, result.end == LongWork::End::Stopped);
    });
    RunDeferred();
}

void TForm1::btCopieClick() {
    Guarded([this] { clipboard_->SetText(core_->ListText()); });
}

void TForm1::btCopyInfClick() {
    Guarded([this] {
        // The report reads the labels as they stand on screen.
        SummaryLabels shown;
        for (std::size_t i = 0; i < kLabelCount; ++i)
            shown[static_cast<LabelId>(i)] = summaryLabels_[i]->text().toStdU16String();
        clipboard_->SetText(core_->BuildReport(shown));
    });
}

void TForm1::btHelpClick() {
    Guarded([] { ShowHelpBox(QString::fromUtf16(kHelpText), QStringLiteral("Arial"), 11); });
}

void TForm1::SpeedButton1Click() {
    Guarded([this] { close(); });
}

} // namespace telsom
