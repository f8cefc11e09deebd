// Long work in the window: a slow file or pipe is scanned off the window's thread.
// After half a second the progress dialog "Telsom Info" shows how far the scan got;
// "Annuleren", Escape or closing it stops the scan and leaves the window exactly as
// it was; left to finish, the scan shows what a direct scan of the bytes shows.

#include "WindowTesting.h"

#include "support/ExampleTexts.h"
#include "support/MemoryFileSystem.h"
#include "support/OpenTextFile.h"

#include "platform/system/FileSystem.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace telsom;
using namespace telsom::testing;
using namespace std::chrono_literals;

namespace {

// Slow files in memory; every other path is a real file.
class SlowFiles final : public test::MemoryFileSystem {
  protected:
    std::unique_ptr<ByteStream> OpenOther(const std::string& path) override {
        return DefaultFileSystem().OpenRead(path);
    }
    std::optional<std::uint64_t> SizeOfOther(const std::string& path) override {
        return DefaultFileSystem().SizeOf(path);
    }
};

// The worked example repeated to at least `bytes`.
std::string LongText(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += test::kExample;
    return text;
}

const std::string kSlow = "/mem/traag.txt";
// 4 KiB every 10 ms: 400 KiB, read in about a second.
constexpr std::size_t kPiece = 4096;
constexpr std::size_t kFinishing = 100 * kPiece;
// 2 000 reads: 20 s, far longer than any test waits.
constexpr std::size_t kEndless = 2000 * kPiece;

// A window that reads the slow files; they outlive it.
struct SlowWindow {
    SlowFiles files;
    Window w;
    SlowWindow() { w.form.SetFileSystem(&files); }
};

// Everything the window shows that a scan can change, and the errors.
QStringList Shown(const Window& w) {
    QStringList shown = ReportLabelTexts(w.form) + ListItems(w.form);
    shown << QStringLiteral("CheckBox1 %1").arg(w.form.CheckBox1->isChecked())
          << QStringLiteral("CheckBox2 %1").arg(w.form.CheckBox2->isChecked())
          << QStringLiteral("row %1").arg(w.form.ListBox1->currentIndex().row())
          << QStringLiteral("errors: ") + w.errors.messages.join(QStringLiteral(" | "));
    return shown;
}

// What the dialog showed when it appeared.
struct Seen {
    bool shown = false;
    QString title, label, button;
    bool modal = false;
    int maximum = -1, value = -1;
    int paints = 0; // the window's, while the dialog stood
};

class PaintCounter final : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Arms a look at the progress dialog once it shows, then `act` on it (nothing: it
// is left to close by itself).
void WhenProgress(Seen& seen, TForm1& form, std::function<void(QProgressDialog*)> act) {
    WhenModal<QProgressDialog>([&seen, &form, act](QProgressDialog* dialog) {
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.label = dialog->labelText();
        seen.modal = dialog->isModal();
        if (auto* button = dialog->findChild<QPushButton*>()) seen.button = button->text();
        if (auto* bar = dialog->findChild<QProgressBar*>()) {
            seen.maximum = bar->maximum();
            seen.value = bar->value();
        }
        // The window paints while the work runs.
        PaintCounter counter;
        form.Label0->installEventFilter(&counter);
        form.Label0->update();
        QTest::qWait(200);
        form.Label0->removeEventFilter(&counter);
        seen.paints = counter.paints;
        if (act) act(dialog);
    });
}

} // namespace

class WorkTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { QVERIFY(dir_.isValid()); }

    void slowScanShowsTheDialog_data();
    void slowScanShowsTheDialog();
    void cancelLeavesTheWindowAsItWas_data();
    void cancelLeavesTheWindowAsItWas();
    void stoppedWorkLetsGoOfWhatItHolds_data();
    void stoppedWorkLetsGoOfWhatItHolds();
    void severalFilesShowTheirNumberAndTheShareOfThemAll();
    void quickScanShowsNoDialog();
    void readErrorDuringTheWorkIsReported();
    void dropDuringTheWorkWaitsForIt();
    void closingTheWindowStopsTheWork();

  private:
    QTemporaryDir dir_;
};

// Left to finish, a slow scan ends as a direct scan of the same bytes. A pipe shows
// how much came: about 200 KB of 4 KiB pieces by the time the dialog shows, 6 MB of
// 128 KiB pieces.
void WorkTest::slowScanShowsTheDialog_data() {
    QTest::addColumn<bool>("sized");
    QTest::addColumn<int>("piece");
    QTest::addColumn<QString>("amount"); // the pattern of the pipe's second line
    QTest::newRow("a file shows the share read") << true << int(kPiece) << QString();
    QTest::newRow("a pipe below a megabyte shows a busy bar and the kilobytes read")
        << false << int(kPiece) << QStringLiteral("[1-9]\\d*,\\d kB gelezen");
    QTest::newRow("a pipe past a megabyte shows the megabytes read")
        << false << int(32 * kPiece) << QStringLiteral("[1-9]\\d*,\\d MB gelezen");
}

void WorkTest::slowScanShowsTheDialog() {
    QFETCH(bool, sized);
    QFETCH(int, piece);
    QFETCH(QString, amount);
    const std::string text = LongText(kFinishing / kPiece * piece);
    SlowWindow s;
    s.files.PutSlow(kSlow, text, piece, 10ms, sized);
    Seen seen;
    WhenProgress(seen, s.w.form, nullptr);
    s.w.chooser.answer = QString::fromStdString(kSlow);
    Click(s.w.form.btOpen);

    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Telsom Info"));
    QCOMPARE(seen.button, QStringLiteral("Annuleren"));
    QVERIFY(seen.modal);
    QVERIFY(seen.label.contains(QStringLiteral("traag.txt")));
    if (sized) {
        QCOMPARE(seen.maximum, 1000);
        QVERIFY2(seen.value > 0 && seen.value < 1000, qPrintable(QString::number(seen.value)));
    } else {
        QCOMPARE(seen.maximum, 0);
        const QRegularExpression line(QStringLiteral("\\n") + amount + QStringLiteral("$"));
        QVERIFY2(line.match(seen.label).hasMatch(), qPrintable(seen.label));
    }
    QVERIFY2(seen.paints > 0, "the window did not paint while the dialog stood");
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    test::MemoryFileSystem direct;
    direct.Put(kSlow, text);
    Letter l(direct);
    test::OpenTextFile(l, kSlow);
    QStringList labels;
    for (std::size_t i = 0; i < kLabelCount; ++i)
        labels << QString::fromStdU16String(l.Labels()[static_cast<LabelId>(i)]);
    QCOMPARE(ReportLabelTexts(s.w.form), labels);
    QStringList items;
    for (std::size_t i = 0; i < l.Words().ItemCount(); ++i)
        items << QString::fromStdU16String(std::u16string(l.Words().Item(i)));
    QCOMPARE(ListItems(s.w.form), items);
    QVERIFY(s.w.errors.messages.isEmpty());
}

// A slow file of 400 KiB, then 3.6 MB read at once: the dialog names the files'
// number, and as it shows, half a second into the slow file, its bar stands below a
// tenth, where the slow file's own share would be about half.
void WorkTest::severalFilesShowTheirNumberAndTheShareOfThemAll() {
    SlowWindow s;
    const std::string second = "/mem/daarna.txt";
    s.files.PutSlow(kSlow, LongText(kFinishing), kPiece, 10ms, true);
    s.files.Put(second, LongText(9 * kFinishing));
    Seen seen;
    WhenProgress(seen, s.w.form, nullptr);
    s.w.chooser.answers =
        QStringList{QString::fromStdString(kSlow), QString::fromStdString(second)};
    Click(s.w.form.btOpen);

    QVERIFY(seen.shown);
    QCOMPARE(seen.label, QStringLiteral("De bestanden worden gelezen:\n2 bestanden"));
    QCOMPARE(seen.maximum, 1000);
    QVERIFY2(seen.value < 100, qPrintable(QString::number(seen.value)));
    QVERIFY(s.w.errors.messages.isEmpty());
    QVERIFY(!ListItems(s.w.form).isEmpty());
}

// Whatever the window showed before (a scan in a view with a row selected, a paste,
// nothing yet), a cancelled scan leaves it so, and the scan stops.
void WorkTest::cancelLeavesTheWindowAsItWas_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::newRow("Annuleren after a scan in the count view")
        << QStringLiteral("Annuleren") << QStringLiteral("count view");
    QTest::newRow("Escape after a scan in the length view")
        << QStringLiteral("Escape") << QStringLiteral("length view");
    QTest::newRow("closing the dialog after a paste")
        << QStringLiteral("close") << QStringLiteral("paste");
    QTest::newRow("Annuleren before any scan") << QStringLiteral("Annuleren") << QString();
}

void WorkTest::cancelLeavesTheWindowAsItWas() {
    QFETCH(QString, how);
    QFETCH(QString, before);
    SlowWindow s;
    s.files.PutSlow(kSlow, LongText(kEndless), kPiece, 10ms);
    Window& w = s.w;
    if (!before.isEmpty()) OpenExample(w, dir_);
    if (before == QStringLiteral("count view")) Click(w.form.CheckBox2);
    if (before == QStringLiteral("length view")) Click(w.form.CheckBox1);
    if (before == QStringLiteral("paste")) w.form.PasteText(QStringLiteral("De kat, de hond."));
    if (!before.isEmpty()) w.form.ListBox1->setCurrentIndex(w.form.ListBox1->model()->index(2, 0));
    const QStringList was = Shown(w);
    const AnalysisState wasState = w.form.Core().State();

    Seen seen;
    WhenProgress(seen, w.form, [how](QProgressDialog* dialog) {
        if (how == QStringLiteral("Annuleren")) {
            QPushButton* button = dialog->findChild<QPushButton*>();
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == QStringLiteral("Escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            dialog->close();
        }
    });
    w.chooser.answer = QString::fromStdString(kSlow);
    Click(w.form.btOpen);

    QVERIFY(seen.shown);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(Shown(w), was);
    QCOMPARE(w.form.Core().State().CharCount, wasState.CharCount);
    QCOMPARE(w.form.Core().State().LongestWord, wasState.LongestWord);
    QCOMPARE(w.form.Core().State().ListBackup, wasState.ListBackup);
    QVERIFY(w.form.Core().State().WordTable == wasState.WordTable);
    // The scan stopped: its file is closed long before it could have been read.
    QTRY_COMPARE(s.files.OpenStreams(), 0);

    // The window goes on as before.
    OpenExample(w, dir_);
    QCOMPARE(ListItems(w.form), kExampleList);
}

// The stopped work holds the last hold on its analysis, and lets go of it as soon as
// it has ended, while the window waits for the next command: the memory is returned
// then, not when the next work starts or the window closes.
void WorkTest::stoppedWorkLetsGoOfWhatItHolds_data() {
    QTest::addColumn<bool>("byDialog");
    QTest::newRow("Annuleren") << true;
    QTest::newRow("Stop, as when the window closes") << false;
}

void WorkTest::stoppedWorkLetsGoOfWhatItHolds() {
    QFETCH(bool, byDialog);
    QWidget window;
    window.show();
    LongWork work(&window);
    auto analysis = std::make_shared<int>(0);
    const std::weak_ptr<int> held = analysis;
    std::atomic<bool> stopped{false}, end{false};
    if (byDialog) {
        WhenModal<QProgressDialog>([](QProgressDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        });
    } else {
        QTimer::singleShot(LongWork::kDialogAfterMs + 100, &window, [&work] { work.Stop(); });
    }
    const LongWork::Result result = work.Run(
        QStringLiteral("werk"), [analysis = std::move(analysis), &stopped, &end](ScanProgress& p) {
            while (p.Proceed())
                std::this_thread::sleep_for(1ms);
            stopped = true;
            // Like a read that ends at its next block: a while after the stop.
            while (!end)
                std::this_thread::sleep_for(1ms);
            throw ScanStopped();
        });
    QCOMPARE(result.end, LongWork::End::Stopped);
    QTRY_VERIFY(stopped);
    QVERIFY(!held.expired());
    end = true;
    QTRY_VERIFY(held.expired());
}

void WorkTest::quickScanShowsNoDialog() {
    // Sees every progress dialog that shows, however briefly.
    class ShowWatch final : public QObject {
      public:
        bool seen = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched))
                seen = true;
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    Window w;
    OpenExample(w, dir_);
    w.form.PasteText(QStringLiteral("De kat, de hond."));
    qApp->removeEventFilter(&watch);
    QVERIFY(!watch.seen);
    QCOMPARE(ListItems(w.form).size(), 3);
}

// A read that fails while the dialog shows: the error box as for any failed read,
// with what a failed read leaves (the raw words read, the previous summary).
void WorkTest::readErrorDuringTheWorkIsReported() {
    SlowWindow s;
    const std::string text = LongText(kFinishing);
    s.files.PutSlow(kSlow, text, kPiece, 10ms, true, 80 * kPiece);
    Window& w = s.w;
    OpenExample(w, dir_);
    Click(w.form.CheckBox1);
    const QStringList figures = ReportLabelTexts(w.form).mid(2);

    Seen seen;
    WhenProgress(seen, w.form, nullptr);
    w.chooser.answer = QString::fromStdString(kSlow);
    Click(w.form.btOpen);

    QVERIFY(seen.shown);
    QCOMPARE(w.errors.messages, QStringList{QStringLiteral(
                                    "Kan \"/mem/traag.txt\" niet lezen: er trad een leesfout op")});
    QCOMPARE(w.form.Label10->text(), FileLabel(QString::fromStdString(kSlow)));
    QCOMPARE(ReportLabelTexts(w.form).mid(2), figures);
    QVERIFY(!w.form.CheckBox1->isChecked());
    const QStringList raw = ListItems(w.form);
    QVERIFY(raw.size() > 1000);
    QCOMPARE(raw.mid(0, 13), QStrings(test::kExampleRaw));
}

// A file dropped while a scan runs opens once the scan has ended.
void WorkTest::dropDuringTheWorkWaitsForIt() {
    SlowWindow s;
    s.files.PutSlow(kSlow, LongText(kFinishing), kPiece, 10ms);
    Window& w = s.w;
    const QString example = WriteFile(dir_, QStringLiteral("kat.txt"), kExampleText);
    Seen seen;
    WhenProgress(seen, w.form, [&w, example](QProgressDialog*) { w.form.OpenFile(example); });
    w.chooser.answer = QString::fromStdString(kSlow);
    Click(w.form.btOpen);
    QVERIFY(seen.shown);
    QTRY_COMPARE(w.form.Label10->text(), FileLabel(example));
    QCOMPARE(ListItems(w.form), kExampleList);
    QVERIFY(w.errors.messages.isEmpty());
}

void WorkTest::closingTheWindowStopsTheWork() {
    SlowWindow s;
    s.files.PutSlow(kSlow, LongText(kEndless), kPiece, 10ms);
    Seen seen;
    WhenProgress(seen, s.w.form, [&s](QProgressDialog*) { s.w.form.close(); });
    s.w.chooser.answer = QString::fromStdString(kSlow);
    Click(s.w.form.btOpen);
    QVERIFY(seen.shown);
    QVERIFY(!s.w.form.isVisible());
    QVERIFY(s.w.errors.messages.isEmpty());
    QTRY_COMPARE(s.files.OpenStreams(), 0);
}

QTEST_MAIN(WorkTest)
#include "window_work_test.moc"
