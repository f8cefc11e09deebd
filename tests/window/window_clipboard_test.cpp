// "Copy List", "Copy Info" and "Plak" through the window, on the real Qt clipboard.

#include "WindowTesting.h"
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <random>

#include "platform/system/Clipboard.h"
#include "platform/system/InOutError.h"

using namespace telsom;
using namespace telsom::testing;

namespace {

// Clicks the copy and paste buttons of a Window and compares the clipboard, the list and the
// labels with texts written out here. A test makes its own Window, fills it from the example file
// or by a paste, clicks, and reads the outcome back through ClipboardText, ListItems or
// ReportLabelTexts. The clipboard belongs to the process and outlives a test, so a text left by
// one is still there for the next. Failures reach w.errors, which LockedClipboard provokes, and
// the last test holds the window's paste against a run of telsom-scan.
const QString kHeading = QStringLiteral("Samenvatting Tekstanalyse:");

// The report: the heading and the label texts, CR LF between lines, none after the last.
QString Report(const QStringList& labelTexts) {
    // The order of labelTexts is the order of the report, and an empty text still keeps its line.
    // The window's 17 labels give 18 lines with 17 line ends.
    return (QStringList{kHeading} + labelTexts).join(QStringLiteral("\r\n"));
}

// A clipboard that another program holds.
class LockedClipboard final : public Clipboard {
  public:
    // Both directions throw the same text, so one object can fail the two copies and the paste,
    // and the messages can be compared literally.
    std::u16string GetText() override { throw ClipboardError("Cannot open clipboard"); }
    void SetText(std::u16string_view) override { throw ClipboardError("Cannot open clipboard"); }
};

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this before each test function and data row, and a failure here skips that
    // function. The directory itself is made once and shared by the tests.
    void init() { QVERIFY(dir_.isValid()); }

    void copyInfoBeforeAnyScan();
    void copyInfoAfterScanAndPaste();
    void copyInfoReadsTheLabelsAsShown();
    void copyListCopiesWhatTheListShows();
    void copyListOfAnEmptyListEmptiesTheClipboard();
    void copyingKeepsTheSelection();
    void enterPressesTheFocusedButton();
    void pasteExamples_data();
    void pasteExamples();
    void pasteLeavesAnActiveView();
    void lockedClipboardIsReported();
    void pasteOfBytesGivesTelsomScansList();

  private:
    QTemporaryDir dir_;
};

void ClipboardTest::copyInfoBeforeAnyScan() {
    Window w;
    Click(w.form.btCopyInf);
    // The order is that of the report, and later tests address these places by index. The blanks
    // that end "Bestand: " and "Langste Woord " belong to the captions; the comparison is exact.
    const QStringList captions = {
        QStringLiteral("Bestand: "),
        QStringLiteral("Samenvatting:"),
        QStringLiteral("Tekens (+Spc/Tabs)"),
        QStringLiteral("Tekens (-Spc/Tabs)"),
        QStringLiteral("Letters"),
        QStringLiteral("Cijfers"),
        QStringLiteral("Regels"),
        QStringLiteral("Tekst Regels"),
        QStringLiteral("Lege Regels"),
        QStringLiteral("Tekens in langste Regel"),
        QStringLiteral("Woorden of Getallen"),
        QStringLiteral("Unieke Woorden"),
        QStringLiteral("Dubbele Woorden"),
        QStringLiteral("Getallen / Datums etc."),
        QStringLiteral("Letters in Langste Woord"),
        QStringLiteral("Langste Woord "),
        QStringLiteral("Div. Tekens of Combinaties"),
    };
    QCOMPARE(ClipboardText(), Report(captions));
    QVERIFY(w.errors.messages.isEmpty());
}

void ClipboardTest::copyInfoAfterScanAndPaste() {
    Window w;
    const QString file = OpenExample(w, dir_);
    const QStringList afterScan =
        QStringList{FileLabel(file), QStringLiteral("Samenvatting:")} + kExampleFigures;
    Click(w.form.btCopyInf);
    QCOMPARE(ClipboardText(), Report(afterScan));

    // A paste rewrites the lines and words labels only.
    SetClipboardText(QStringLiteral("De kat, de hond.\r\nDe kat!"));
    Click(w.form.btPlaktxt);
    QStringList afterPaste = afterScan;
    // One CR LF with text after it makes two lines.
    afterPaste[6] = QStringLiteral("2 Regels (in Org.)");
    // Place 10 holds the figure for "Woorden of Getallen" after a scan; a paste writes its number
    // of different words there. De, de and De fold into one, which with kat and hond makes 3.
    afterPaste[10] = QStringLiteral("3 Unieke Woorden");
    Click(w.form.btCopyInf);
    QCOMPARE(ClipboardText(), Report(afterPaste));
    QVERIFY(w.errors.messages.isEmpty());
}

void ClipboardTest::copyInfoReadsTheLabelsAsShown() {
    // The report takes the texts on screen, whatever put them there.
    Window w;
    // No text is scanned here: these figures reach the labels through setText alone, so a report
    // built from a stored result would differ.
    const QStringList shown = {
        QStringLiteral("Bestand: ...C:\\Teksten\\brief.txt"),
        QStringLiteral("Samenvatting:"),
        QStringLiteral("812 Tekens (+ Spc/Tabs)"),
        QStringLiteral("681 Tekens (- Spc/Tabs)"),
        QStringLiteral("642 Letters"),
        QStringLiteral("14 Cijfers"),
        QStringLiteral("18 Regels"),
        QStringLiteral("15 Tekst Regels"),
        QStringLiteral("3 Lege Regels"),
        QStringLiteral("71 Tekens in 1e lange Regel: 9"),
        QStringLiteral("135 Woorden of Getallen"),
        QStringLiteral("93 Unieke Woorden"),
        QStringLiteral("38 Dubbele Woorden"),
        QStringLiteral("4 Getallen / Datums etc."),
        QStringLiteral("12 Letters in 1e lange Woord ="),
        QStringLiteral("tekstanalyse "),
        QStringLiteral("25 Div.Tekens of Combinaties"),
    };
    // The loop index is cast to LabelId, so the ids must count up from 0 in the order of the
    // report, and shown needs kLabelCount entries.
    for (std::size_t i = 0; i < kLabelCount; ++i)
        w.form.SummaryLabel(static_cast<LabelId>(i))->setText(shown[static_cast<int>(i)]);
    Click(w.form.btCopyInf);
    QCOMPARE(ClipboardText(), Report(shown));
}

void ClipboardTest::copyListCopiesWhatTheListShows() {
    Window w;
    OpenExample(w, dir_);
    Click(w.form.btCopie);
    QCOMPARE(ClipboardText(), CrLfText(kExampleList));

    // This view puts the repeated words first, by rising count with the count in front, and then
    // the words that occur once. Unlike the report, the copied list also ends its last line with
    // CR LF.
    Click(w.form.CheckBox2);
    Click(w.form.btCopie);
    QCOMPARE(ClipboardText(), QStringLiteral("   2: kat\r\n   2: op\r\n   2: zat\r\n   3: de\r\n"
                                             "08.04.2026\r\ner\r\nmat\r\nweer\r\n"));

    // The other view orders by falling length, 10 characters down to 2, and alphabetically within
    // a length. The counts are gone from the copy, so this view replaces the former one and does
    // not add to it.
    Click(w.form.CheckBox1);
    Click(w.form.btCopie);
    QCOMPARE(ClipboardText(),
             QStringLiteral("08.04.2026\r\nweer\r\nkat\r\nmat\r\nzat\r\nde\r\ner\r\nop\r\n"));
    QVERIFY(w.errors.messages.isEmpty());
}

void ClipboardTest::copyListOfAnEmptyListEmptiesTheClipboard() {
    Window w;
    // A text put there first makes an untouched clipboard fail the comparison. A null QString
    // equals an empty one, so either outcome of emptying passes.
    SetClipboardText(QStringLiteral("iets anders"));
    Click(w.form.btCopie);
    QCOMPARE(ClipboardText(), QString());
}

void ClipboardTest::copyingKeepsTheSelection() {
    // The copies leave the list as it is, so the selection stays where the user put it;
    // a change of the list starts afresh.
    Window w;
    OpenExample(w, dir_);
    const QModelIndex row = w.form.ListBox1->model()->index(3, 0);
    w.form.ListBox1->setCurrentIndex(row);
    Click(w.form.btCopie);
    Click(w.form.btCopyInf);
    QCOMPARE(w.form.ListBox1->currentIndex().row(), 3);
    // The current row and the selected rows are kept apart in Qt, so both are checked. The index
    // is asked from the model again, since a QModelIndex is good only until the model changes.
    QVERIFY(w.form.ListBox1->selectionModel()->isSelected(w.form.ListBox1->model()->index(3, 0)));

    Click(w.form.CheckBox2);
    QVERIFY(!w.form.ListBox1->selectionModel()->hasSelection());
}

void ClipboardTest::enterPressesTheFocusedButton() {
    Window w;
    SetClipboardText(QStringLiteral("iets anders"));
    w.form.btCopyInf->setFocus();
    // Space presses a focused QPushButton by itself; Return does so only for a default or
    // auto-default button, which is why this key has a test.
    QTest::keyClick(w.form.btCopyInf, Qt::Key_Return);
    QVERIFY(ClipboardText().startsWith(kHeading));
}

void ClipboardTest::pasteExamples_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("lines");

    // Expected items carry "(3x)" only when a word is repeated, and the punctuation around the
    // words is dropped.
    QTest::newRow("words fold across lines")
        << QStringLiteral("De kat, de hond.\r\nDe kat!")
        << QStringList{QStringLiteral("de (3x)"), QStringLiteral("hond"),
                       QStringLiteral("kat (2x)")}
        << 2;
    // A scan lists 08.04.2026 as one entry, a paste as three. The pieces are ordered as text, not
    // by value, so 2026 comes before 30.
    QTest::newRow("numbers are cut at their separators")
        << QStringLiteral("08.04.2026 om 12:30")
        << QStringList{QStringLiteral("04"),   QStringLiteral("08"), QStringLiteral("12"),
                       QStringLiteral("2026"), QStringLiteral("30"), QStringLiteral("om")}
        << 1;
    QTest::newRow("hyphen and apostrophe separate, one-letter pieces listed")
        << QStringLiteral("e-mail zo'n")
        << QStringList{QStringLiteral("e"), QStringLiteral("mail"), QStringLiteral("n"),
                       QStringLiteral("zo")}
        << 1;
    QTest::newRow("double quotes, percent and ampersand stay inside")
        << QStringLiteral("\"kat\" 50% a&b")
        << QStringList{QStringLiteral("\"kat\""), QStringLiteral("50%"), QStringLiteral("a&b")}
        << 1;
    QTest::newRow("an empty line is a line")
        << QStringLiteral("a\r\n\r\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << 3;
    QTest::newRow("a final line end adds no line")
        << QStringLiteral("a\r\n") << QStringList{QStringLiteral("a")} << 1;
    // A line end closes the line before it, even an empty one, while nothing after the last line
    // end counts as a line. So this text has 1 line and the empty clipboard 0.
    QTest::newRow("a line end alone is one line") << QStringLiteral("\r\n") << QStringList{} << 1;
    QTest::newRow("separators only") << QStringLiteral("...") << QStringList{} << 1;
    QTest::newRow("case folds") << QStringLiteral("Kat kat")
                                << QStringList{QStringLiteral("kat (2x)")} << 1;
    QTest::newRow("CR alone and LF alone end lines")
        << QStringLiteral("a\rb\nc")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << 3;
    QTest::newRow("empty clipboard") << QString() << QStringList{} << 0;
}

void ClipboardTest::pasteExamples() {
    QFETCH(QString, clipboard);
    QFETCH(QStringList, list);
    QFETCH(int, lines);

    Window w;
    const QStringList before = ReportLabelTexts(w.form);
    // The null QString of the last row stands for a clipboard that holds nothing, which differs
    // from one holding an empty text.
    if (clipboard.isNull())
        QGuiApplication::clipboard()->clear();
    else
        SetClipboardText(clipboard);
    Click(w.form.btPlaktxt);

    QCOMPARE(ListItems(w.form), list);
    QCOMPARE(w.form.Label6->text(), QString::number(lines) + QStringLiteral(" Regels (in Org.)"));
    QCOMPARE(w.form.Label2->text(),
             QString::number(list.size()) + QStringLiteral(" Unieke Woorden"));
    // The two places a paste may write get their old texts back, so a change to any of the other
    // labels fails the comparison.
    QStringList others = ReportLabelTexts(w.form);
    others[6] = before[6];
    others[10] = before[10];
    QCOMPARE(others, before);
    QVERIFY(w.errors.messages.isEmpty());
}

void ClipboardTest::pasteLeavesAnActiveView() {
    Window w;
    OpenExample(w, dir_);
    Click(w.form.CheckBox1);
    SetClipboardText(QStringLiteral("De kat, de hond.\r\nDe kat!"));
    Click(w.form.btPlaktxt);
    QVERIFY(!w.form.CheckBox1->isChecked());
    QVERIFY(!w.form.CheckBox2->isChecked());
    const QStringList pasted = {QStringLiteral("de (3x)"), QStringLiteral("hond"),
                                QStringLiteral("kat (2x)")};
    QCOMPARE(ListItems(w.form), pasted);

    // The views now work on the pasted words; unticking gives the pasted list back.
    Click(w.form.CheckBox1);
    QCOMPARE(ListItems(w.form),
             (QStringList{QStringLiteral("hond"), QStringLiteral("kat"), QStringLiteral("de")}));
    Click(w.form.CheckBox2);
    QCOMPARE(ListItems(w.form), (QStringList{QStringLiteral("   2: kat"),
                                             QStringLiteral("   3: de"), QStringLiteral("hond")}));
    // Unticking the second view gives the plain list, not the length order of the first, so
    // ticking the second has ended the first.
    Click(w.form.CheckBox2);
    QCOMPARE(ListItems(w.form), pasted);
}

void ClipboardTest::lockedClipboardIsReported() {
    Window w;
    OpenExample(w, dir_);
    const QStringList labels = ReportLabelTexts(w.form);
    LockedClipboard locked;
    w.form.SetClipboard(&locked);

    Click(w.form.btCopyInf);
    Click(w.form.btCopie);
    QCOMPARE(w.errors.messages, (QStringList{QStringLiteral("Cannot open clipboard"),
                                             QStringLiteral("Cannot open clipboard")}));

    // Plak stops with the list emptied and the labels as they were.
    Click(w.form.btPlaktxt);
    QCOMPARE(w.errors.messages.size(), 3);
    QVERIFY(ListItems(w.form).isEmpty());
    QCOMPARE(ReportLabelTexts(w.form), labels);

    // Null goes back to the real clipboard. The paste then works again, and the number of messages
    // stays at 3.
    w.form.SetClipboard(nullptr);
    SetClipboardText(QStringLiteral("kat"));
    Click(w.form.btPlaktxt);
    QCOMPARE(ListItems(w.form), QStringList{QStringLiteral("kat")});
    QCOMPARE(w.errors.messages.size(), 3);
}

void ClipboardTest::pasteOfBytesGivesTelsomScansList() {
    // Random bytes, invalid UTF-8 among them, on the clipboard as UTF-8 text and on
    // telsom-scan --paste's standard input: the same list.
    std::mt19937 random(20270102);
    // The seed is fixed and the generator's output is used directly, so the bytes are the same on
    // each run.
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i) {
        // Values 0 to 3 give a letter from a to f, 4 a blank, and 5 to 7 a byte from 0x80 up. So
        // few letters make many short words repeat.
        const unsigned r = random() % 8;
        bytes += r < 4    ? static_cast<char>('a' + random() % 6)
                 : r == 4 ? ' '
                          : static_cast<char>(0x80 + random() % 0x80);
    }
    // The bytes go in under their MIME type because a QString could not carry invalid UTF-8. The
    // clipboard takes ownership of the object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    Window w;
    w.form.SetClipboard(nullptr); // the real (offscreen) clipboard
    Click(w.form.btPlaktxt);
    const QStringList shown = ListItems(w.form);

    const QString input = dir_.filePath(QStringLiteral("bytes"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closing flushes the bytes to disk before the other process reads them.
    file.close();
    QProcess scan;
    scan.setStandardInputFile(input);
    scan.start(QStringLiteral(TELSOM_SCAN_PATH), {QStringLiteral("--paste")});
    QVERIFY(scan.waitForFinished(60000));
    QStringList lines = QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n');
    lines = lines.mid(3); // the two labels and the empty line
    // The output's last line end leaves an empty piece after the split, which is no entry.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    // Without a lower bound, two empty lists would pass as equal.
    QVERIFY(shown.size() > 100);
    QCOMPARE(lines, shown);
}

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included after the class.
QTEST_MAIN(ClipboardTest)
#include "window_clipboard_test.moc"
