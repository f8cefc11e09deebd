// The word explorer: each way of opening it from the designed window, the table's
// orders, filter and options, the occurrences with their dispersion, the charts, and
// the exported files.

#include "WindowTesting.h"
#include <QLabel>
#include <QTableWidget>

#include "window/explorer/ChartData.h"
#include "window/explorer/ExplorerWindow.h"
#include "window/explorer/TableExport.h"

#include "support/MakeDocuments.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>

#include <sys/stat.h>

#include <thread>

namespace telsom::testing {

// Opens the explorer from the main window and checks what its tables, labels, charts and saved
// files show. A test makes a Window, gives it text through the chooser's answer or PasteText,
// calls OpenExplorer, and reads the parts that ExplorerWindow hands out. The search for
// occurrences goes on after SelectEntry returns and reads files again, so tests on files wait with
// WaitForOccurrences or for OccurrencesFound before they read the final rows. The directory is
// shared and Open writes the same t.txt each time; the settings are cleared before each test, as
// saved options would filter the next table.
class ExplorerTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;

    // Reads the rows as the table shows them now, so both the sort order and the filter decide the
    // result. Total() on the table counts the entries without the filter.
    static QStringList Column(const ExplorerWindow& e, int column) {
        QStringList cells;
        for (int r = 0; r < e.Entries()->rowCount(); ++r)
            cells << e.Entries()->Cell(r, column);
        return cells;
    }
    static QStringList Labels(const std::vector<ChartBar>& bars) {
        QStringList labels;
        for (const ChartBar& b : bars)
            labels << b.label;
        return labels;
    }
    QString Open(Window& w, const QByteArray& bytes) {
        // An answer of several files from an earlier call is dropped first, so that the single
        // path is the one the dialog gives.
        w.chooser.answers.reset();
        w.chooser.answer = WriteFile(dir_, QStringLiteral("t.txt"), bytes);
        Click(w.form.btOpen);
        return *w.chooser.answer;
    }
    // Opens the files as the dialog's answer: one, or several at once.
    void OpenFiles(Window& w, const QStringList& names, const QList<QByteArray>& files) {
        // Names and contents are paired by index, so the two lists must be equally long. One file
        // goes through the single answer and several through the list, as the two kinds of opening
        // do.
        QStringList paths;
        for (qsizetype i = 0; i < names.size(); ++i)
            paths << WriteFile(dir_, names[i], files[i]);
        if (paths.size() == 1) {
            w.chooser.answers.reset();
            w.chooser.answer = paths.front();
        } else {
            w.chooser.answers = paths;
        }
        Click(w.form.btOpen);
    }
    // Typographic quotes and a euro sign (above U+00FF) around "kat", paragraphs as
    // lines.
    const std::string kWordDocument =
        test::MakeDocx("<w:p><w:r><w:t>De \xE2\x80\x9Ckat\xE2\x80\x9D zit.</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t>Een KAT van \xE2\x82\xAC 2,50 kat</w:t></w:r></w:p>");

  private Q_SLOTS:
    void initTestCase() {
        // Test mode moves the standard paths away from the user's own configuration, and the
        // organization name gives a default-made QSettings its place. Both must come before the
        // first init, which clears the settings.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("telsom-test"));
    }
    // Runs before each data row too. A minimum count or a hidden kind of entry left by one test
    // would otherwise hide rows in the next.
    void init() { QSettings().clear(); }

    void opening_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("double-click on an entry") << "double-click";
        QTest::newRow("Enter on an entry") << "enter";
        QTest::newRow("Ctrl+E from the window") << "ctrl-e";
    }
    void opening() {
        QFETCH(QString, how);
        Window w;
        OpenExample(w, dir_);
        const QSize designed = w.form.size();
        QListView* list = w.form.ListBox1;
        const QModelIndex kat = list->model()->index(3, 0); // "kat (2x)"
        list->setCurrentIndex(kat);
        if (how == "double-click") {
            // An item view receives its mouse events on the viewport, and visualRect gives
            // viewport coordinates, so the clicks are sent there and not to the list itself.
            const QPoint at = list->visualRect(kat).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else if (how == "enter") {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            // The key goes to a button and not to the list, so the shortcut has to work with no
            // entry involved.
            QTest::keyClick(w.form.btOpen, Qt::Key_E, Qt::ControlModifier);
        }
        ExplorerWindow* e = w.form.Explorer();
        QVERIFY(e);
        QVERIFY(e->isVisible());
        QCOMPARE(e->windowTitle(), QStringLiteral("Telsom - Woordenlijst"));
        QCOMPARE(e->Entries()->Total(), 8);
        // Ctrl+E asks for no particular entry. The other two ways must arrive at the list's
        // current row, "kat (2x)", and so at two occurrences.
        if (how != "ctrl-e") {
            QCOMPARE(e->Entries()->EntryAt(e->EntryView()->currentIndex().row()).word, u"kat");
            e->WaitForOccurrences();
            QCOMPARE(e->Occurrences()->rowCount(), 2);
        }
        // The designed window is as it was.
        QCOMPARE(w.form.size(), designed);
    }

    void followsEveryAnalysisAndKeepsThePasteForItsOccurrences() {
        Window w;
        OpenExample(w, dir_);
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        QCOMPARE(e->Entries()->Total(), 8);
        // The explorer is already open and has to take over the new text without being opened
        // again. A paste splits at the hyphen, which leaves two entries, kat and hond, each
        // occurring twice.
        w.form.PasteText(QStringLiteral("Kat kat-hond. Hond"));
        QCOMPARE(e->Entries()->Total(), 2);
        e->SelectEntry(u"hond");
        e->WaitForOccurrences();
        QCOMPARE(e->Occurrences()->rowCount(), 2);
        // The entry is folded to lower case, but an occurrence shows the word as it stands in the
        // text.
        QCOMPARE(e->Occurrences()->Cell(1, OccurrenceTable::Word), QStringLiteral("Hond"));
        // A pasted text has no file to read again, so the contexts must come from a kept copy.
        // These 14 characters are the whole text before the second hond.
        QCOMPARE(e->Occurrences()->Cell(1, OccurrenceTable::Left),
                 QStringLiteral("Kat kat-hond. "));
    }

    // Type-ahead goes by the Woord column whatever column is current, case ignored;
    // a letter typed again goes on to the next entry beginning with it.
    void typeAheadSelectsTheNextEntryBeginningWithTheTypedLetters() {
        // With the counts falling and ties in the list's order, the rows are hond, kat, huis,
        // kaas, kater. The expected jumps below follow from that order.
        Window w;
        w.form.PasteText(QStringLiteral("Kaas kat kat kater hond hond hond huis"));
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        QTableView* view = e->EntryView();
        const auto current = [&] { return e->Entries()->EntryAt(view->currentIndex().row()).word; };
        QCOMPARE(e->Entries()->EntryAt(0).word, u"hond"); // Aantal descending
        view->setFocus();
        // The current column holds numbers, so a search in the current column would find none of
        // the typed letters.
        view->setCurrentIndex(e->Entries()->index(0, EntryTable::Count));
        // The interval belongs to the whole application, so it is remembered here and put back at
        // the end.
        const int interval = QApplication::keyboardInputInterval();
        // A long interval joins the letters into one search word, however slow the machine is. An
        // interval of 1 ms followed by a wait of 20 ms ends the word, so the next letter starts a
        // new one.
        QApplication::setKeyboardInputInterval(100000);
        QTest::keyClicks(view, QStringLiteral("kat"));
        QCOMPARE(current(), u"kat");
        QTest::keyClicks(view, QStringLiteral("e"));
        QCOMPARE(current(), u"kater");
        QApplication::setKeyboardInputInterval(1);
        QTest::qWait(20);
        QTest::keyClicks(view, QStringLiteral("K"));
        QCOMPARE(current(), u"kat"); // round to the top
        QApplication::setKeyboardInputInterval(100000);
        // This letter joins the K before it. A repeated letter is not sought as "kk" but moves on,
        // from kat in row 1 to kaas in row 3.
        QTest::keyClicks(view, QStringLiteral("k"));
        QCOMPARE(current(), u"kaas");
        QApplication::setKeyboardInputInterval(1);
        QTest::qWait(20);
        QTest::keyClicks(view, QStringLiteral("H"));
        QApplication::setKeyboardInputInterval(100000);
        // The two letters make "hu": H alone goes round to hond in row 0, and U moves on to huis.
        QTest::keyClicks(view, QStringLiteral("U"));
        QCOMPARE(current(), u"huis");
        QTest::keyClicks(view, QStringLiteral("x"));
        QCOMPARE(current(), u"huis"); // no entry begins with "hux"
        QApplication::setKeyboardInputInterval(interval);
        // Enter in the filter goes to the table; to its first row when none is current.
        view->setCurrentIndex({});
        // The filter leaves kat, kaas and kater in count order, so the first row is kat.
        QTest::keyClicks(e->FilterField(), QStringLiteral("ka"));
        QTest::keyClick(e->FilterField(), Qt::Key_Return);
        QCOMPARE(current(), u"kat");
        QVERIFY(view->hasFocus());
    }

    void severalFilesAddInHowManyFilesEachEntryOccurs() {
        Window w;
        w.chooser.answers =
            QStringList{WriteFile(dir_, QStringLiteral("een.txt"), "De kat en de hond.\r\n"),
                        WriteFile(dir_, QStringLiteral("twee.txt"), "Een kat.\r\n")};
        Click(w.form.btOpen);
        w.form.OpenExplorer();
        // The same table object serves later analyses as well; its number of columns changes with
        // the number of files.
        EntryTable* table = w.form.Explorer()->Entries();
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(table->headerData(EntryTable::Files, Qt::Horizontal).toString(),
                 QStringLiteral("Bestanden"));
        // The row numbers hold until the table is sorted, so the cells are read before the sort
        // below.
        const int kat = table->RowOf(u"kat");
        const int hond = table->RowOf(u"hond");
        QCOMPARE(table->Cell(kat, EntryTable::Files), QStringLiteral("2"));
        QCOMPARE(table->Cell(hond, EntryTable::Files), QStringLiteral("1"));
        // Only kat occurs in both files. It therefore takes the first row, and with it the first
        // line of the saved table.
        table->sort(EntryTable::Files, Qt::DescendingOrder);
        QCOMPARE(table->Cell(0, EntryTable::Files), QStringLiteral("2"));
        // The saved table has the column too.
        const QString path = dir_.filePath(QStringLiteral("bestanden.tsv"));
        QVERIFY(w.form.Explorer()->SaveTable(path, ExportForm::Tabs));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Splitting at the LF leaves the CR at the end of each line, which the expected texts
        // include.
        const QList<QByteArray> lines = saved.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("Woord\tAantal\t%\tLengte\tBestanden\r"));
        // Only the start and the end of the line are compared: word and count, then length 3 and 2
        // files. The percentage between them is left open.
        QVERIFY2(lines[1].startsWith("kat\t2\t") && lines[1].endsWith("\t3\t2\r"), lines[1]);
        // One file: no such column.
        w.chooser.answers.reset();
        OpenExample(w, dir_);
        QCOMPARE(table->columnCount(), 4);
    }

    void readabilityTabShowsTheFiguresAndTheLongestSentences() {
        Window w;
        OpenExample(w, dir_);
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        e->ShowReadabilityTab();
        ReadabilityPane* pane = e->Readability();
        // The figures are compared from the start of the text, so their order counts as well as
        // their values.
        QVERIFY2(pane->Figures()->text().startsWith(
                     QStringLiteral("Leesbaarheid:\n2 Zinnen\n2 Alinea's\n12 Woorden\n")),
                 qPrintable(pane->Figures()->text()));
        QCOMPARE(pane->Sentences()->rowCount(), 2);
        // Choosing a row shows that sentence in full with the line it starts on. The points in
        // 08.04.2026 do not end the sentence.
        pane->Sentences()->setCurrentCell(1, 2);
        QCOMPARE(pane->Chosen()->text(),
                 QStringLiteral("Regel 3: Op 08.04.2026 zat de kat er weer."));
        // It follows the main window: a paste's text next.
        w.form.PasteText(QStringLiteral("Kort. Nog een zin van vijf woorden."));
        QVERIFY2(pane->Figures()->text().contains(QStringLiteral("\n2 Zinnen\n")),
                 qPrintable(pane->Figures()->text()));
        // The longest sentence comes first: "Nog een zin van vijf woorden" has 6 words, "Kort" has
        // 1.
        QCOMPARE(pane->Sentences()->item(0, 1)->text(), QStringLiteral("6"));
    }

    void eachEntrysOccurrencesAreAsManyAsItsCount_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QByteArray>>("files");
        // LF, CR and CR LF each end a line in this text, and it mixes numbers, a time and a digit
        // inside a word, the places where two ways of splitting could part.
        QTest::newRow("a text file")
            << QStringList{"t.txt"}
            << QList<QByteArray>{"De kat\nde KAT\rde kat\r\n12:30 ec1ht echt, 12:30. 9 17 123\n"};
        // The byte-order mark is a literal of its own because the C of the next word is a hex
        // digit and would be drawn into the escape. No word may run on from one file into the
        // next.
        QTest::newRow("several files, each from its own start")
            << QStringList{"een.txt", "twee.txt", "drie.txt"}
            << QList<QByteArray>{"De kat\r\nde KAT", "kat-\nhond kat 12:30",
                                 "\xEF\xBB\xBF"
                                 "Caf\xC3\xA9 kat."};
        QTest::newRow("a Word document")
            << QStringList{"t.docx"} << QList<QByteArray>{QByteArray::fromStdString(kWordDocument)};
        QTest::newRow("a document among text files")
            << QStringList{"een.txt", "t.docx"}
            << QList<QByteArray>{"kat en hond\n", QByteArray::fromStdString(kWordDocument)};
    }
    void eachEntrysOccurrencesAreAsManyAsItsCount() {
        QFETCH(QStringList, names);
        QFETCH(QList<QByteArray>, files);
        Window w;
        OpenFiles(w, names, files);
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        // An empty table would let the loop below pass without checking anything.
        QVERIFY(e->Entries()->rowCount() > 0);
        // The count comes from the analysis and the occurrences from a separate search of the
        // text. The two have to split words alike, or some entry shows more or fewer places than
        // its count.
        for (int r = 0; r < e->Entries()->rowCount(); ++r) {
            e->SelectEntry(e->Entries()->EntryAt(r).word);
            e->WaitForOccurrences();
            QCOMPARE(e->Occurrences()->rowCount(),
                     static_cast<int>(e->Entries()->EntryAt(r).count));
            QVERIFY(e->OccurrenceLabel()->text().contains(QStringLiteral("vindplaatsen")));
            // The search reads the files again; with nothing written in between, it must not
            // report a change.
            QVERIFY(!e->ChangedLabel()->isVisible());
        }
    }

    void severalFilesShowTheFileColumnAndABarPerFile() {
        Window w;
        OpenFiles(w, {"een.txt", "twee.txt"}, {"De kat en de kat.\r\n", "Een hond.\r\nkat"});
        w.form.OpenExplorer(u"kat");
        ExplorerWindow* e = w.form.Explorer();
        e->WaitForOccurrences();
        QCOMPARE(e->SourceLabel()->text(), QStringLiteral("2 bestanden in ") + dir_.path());
        OccurrenceTable* rows = e->Occurrences();
        // The file column comes in front of the five that a single file shows.
        QCOMPARE(rows->columnCount(), 6);
        QCOMPARE(rows->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bestand"));
        // index() counts the columns as shown, so 0 is the file. Cell() takes a named column,
        // which stays the same with or without the file column.
        QCOMPARE(rows->index(2, 0).data().toString(), QStringLiteral("twee.txt"));
        // Lines and contexts count in each file on its own.
        QCOMPARE(rows->Cell(2, OccurrenceTable::Line), QStringLiteral("2"));
        // The CR and the LF each show as a blank, hence two after the point. The context stops at
        // the start of its own file and takes nothing from een.txt.
        QCOMPARE(rows->Cell(2, OccurrenceTable::Left), QStringLiteral("Een hond.  "));
        QCOMPARE(rows->Cell(1, OccurrenceTable::Right), QStringLiteral(".  "));
        // A lane a file, each along its own text.
        QCOMPARE(e->Dispersion()->Lanes(), 2);
        QCOMPARE(e->Dispersion()->Marks(0).size(), std::size_t{2});
        QCOMPARE(e->Dispersion()->Marks(1).size(), std::size_t{1});
        // In een.txt the last kat stands at offset 13 of 19 characters, about 0.68 of the way; in
        // twee.txt it stands at 11 of 14, about 0.79. So the second lane's mark lies further
        // right.
        QVERIFY(e->Dispersion()->Marks(1).front() > e->Dispersion()->Marks(0).back());
        // The width holds for both sides and for the saved file: at 3, "Een hond. " and its line
        // end are cut to the point and two blanks.
        e->WidthBox()->setValue(3);
        const QString path = dir_.filePath(QStringLiteral("vind.csv"));
        QVERIFY(e->SaveOccurrences(path, ExportForm::CommaCsv));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Line ends inside a context are written as blanks, so an occurrence stays on one line of
        // the file. The last kat ends its text, which leaves its right context empty.
        QCOMPARE(file.readAll(),
                 QByteArray("Bestand,Regel,Kolom,Links,Woord,Rechts\r\neen.txt,1,4,De ,kat, en\r\n"
                            "een.txt,1,14,de ,kat,.  \r\ntwee.txt,2,1,.  ,kat,\r\n"));
        // One file again: no such column, one lane.
        Open(w, "kat\n");
        e->SelectEntry(u"kat");
        e->WaitForOccurrences();
        QCOMPARE(rows->columnCount(), 5);
        QCOMPARE(e->Dispersion()->Lanes(), 1);
    }

    void aDocumentsOccurrencesShowItsCharacters() {
        Window w;
        OpenFiles(w, {"t.docx"}, {QByteArray::fromStdString(kWordDocument)});
        w.form.OpenExplorer(u"kat");
        ExplorerWindow* e = w.form.Explorer();
        e->WaitForOccurrences();
        // At width 4 the contexts reach exactly over the quote marks and into the amount before
        // the last kat.
        e->WidthBox()->setValue(4);
        OccurrenceTable* rows = e->Occurrences();
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(rows->columnCount(), 5);
        // The typographic quotes lie above U+00FF. They must come through as characters of the
        // document, and each counts as one in the width.
        QCOMPARE(rows->Cell(0, OccurrenceTable::Left), QStringLiteral("De “"));
        QCOMPARE(rows->Cell(0, OccurrenceTable::Right), QStringLiteral("” zi"));
        QCOMPARE(rows->Cell(1, OccurrenceTable::Word), QStringLiteral("KAT"));
        QCOMPARE(rows->Cell(1, OccurrenceTable::Line), QStringLiteral("2"));
        QCOMPARE(rows->Cell(2, OccurrenceTable::Left), QStringLiteral(",50 "));
    }

    // A pipe gave its text to the analysis; opening it again would wait for a writer
    // that never comes: the explorer says so at once instead of hanging.
    void aPipeIsNotWaitedOnForItsTextAgain() {
        Window w;
        const QString pipe = dir_.filePath(QStringLiteral("pijp"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Opening a pipe for writing blocks until a reader opens it, so the writer needs a thread
        // of its own while the click below does the reading.
        std::thread writer([pipe] {
            QFile out(pipe);
            if (out.open(QIODevice::WriteOnly)) out.write("De kat zit.\nkat\n");
        });
        w.chooser.answers.reset();
        w.chooser.answer = pipe;
        Click(w.form.btOpen);
        // No check stands between the start of the thread and this join. A failing check returns
        // from the function, and destroying a thread that was not joined ends the program.
        writer.join();
        QCOMPARE(w.form.ListBox1->model()->rowCount(), 3);
        w.form.OpenExplorer(u"kat");
        ExplorerWindow* e = w.form.Explorer();
        e->WaitForOccurrences();
        // The entry has its count from the first reading, but its places cannot be looked up, so
        // the rows stay empty and the label gives the reason.
        QCOMPARE(e->Occurrences()->rowCount(), 0);
        QVERIFY(e->ChangedLabel()->isVisible());
        QCOMPARE(e->ChangedLabel()->text(),
                 QStringLiteral("Een pijp geeft zijn tekst maar één keer: pijp kan niet "
                                "opnieuw worden gelezen"));
        // The readability figures need the text as well and meet the same pipe, so the tab gives a
        // message in place of figures.
        e->ShowReadabilityTab();
        QCOMPARE(e->Readability()->Figures()->text(),
                 QStringLiteral("Kan \"%1\" niet openen: een pijp geeft zijn tekst maar één keer.")
                     .arg(pipe));
    }

    void aFileChangedSinceItWasReadIsSaid() {
        Window w;
        const QStringList names{"een.txt", "twee.txt"};
        OpenFiles(w, names, {"kat\n", "kat\n"});
        w.form.OpenExplorer(u"kat");
        ExplorerWindow* e = w.form.Explorer();
        e->WaitForOccurrences();
        QVERIFY(!e->ChangedLabel()->isVisible());
        WriteFile(dir_, names[1], "kat kat\n");
        e->SelectEntry(u"de"); // not in the list: the search reads the files again
        e->SelectEntry(u"kat");
        e->WaitForOccurrences();
        QVERIFY(e->ChangedLabel()->isVisible());
        // With several files the message names the one that changed; with one file it leaves the
        // name out, as the last check here shows.
        QCOMPARE(e->ChangedLabel()->text(),
                 QStringLiteral("Het bestand is gewijzigd sinds het lezen: twee.txt"));
        // One from een.txt and two from the rewritten twee.txt.
        QCOMPARE(e->Occurrences()->rowCount(), 3); // what is found now
        // A change that keeps the size and the count, seen by the time of the change.
        Open(w, "kat\n");
        e->SelectEntry(u"kat");
        e->WaitForOccurrences();
        QVERIFY(!e->ChangedLabel()->isVisible());
        WriteFile(dir_, QStringLiteral("t.txt"), "KAT\n");
        QFile rewritten(dir_.filePath(QStringLiteral("t.txt")));
        // ReadWrite keeps the contents, where WriteOnly would cut the file to nothing; setting the
        // time needs an open file.
        QVERIFY(rewritten.open(QIODevice::ReadWrite));
        // "KAT" has the size and the count of "kat", so only the time can tell them apart. It is
        // set a minute ahead because both writes may fall within one step of the file system's
        // clock.
        QVERIFY(rewritten.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                      QFileDevice::FileModificationTime));
        rewritten.close();
        e->SelectEntry(u"de");
        e->SelectEntry(u"kat");
        e->WaitForOccurrences();
        QVERIFY(e->ChangedLabel()->isVisible());
        QCOMPARE(e->Occurrences()->rowCount(), 1);
        // One file, gone since.
        Open(w, "kat\n");
        e->SelectEntry(u"kat");
        e->WaitForOccurrences();
        QVERIFY(!e->ChangedLabel()->isVisible());
        // A file that can no longer be read gets the same message as one with other contents.
        QFile::remove(dir_.filePath(QStringLiteral("t.txt")));
        e->SelectEntry(u"de");
        e->SelectEntry(u"kat");
        e->WaitForOccurrences();
        QCOMPARE(e->ChangedLabel()->text(),
                 QStringLiteral("Het bestand is gewijzigd sinds het lezen"));
        QVERIFY(e->ChangedLabel()->isVisible());
    }

    void sortsByEachColumnWithNumbersInNumericOrder() {
        Window w;
        // Eleven words in seven entries: bb three times, 17 and aa twice, the rest once. The
        // numbers 9, 17 and 123 stand differently by value and as text.
        Open(w, "bb bb bb aa aa cc 123 17 9 17 zeer\n");
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        // First: Aantal descending, ties in the list's order.
        QCOMPARE(Column(*e, EntryTable::Word),
                 QStringList({"bb", "17", "aa", "123", "9", "cc", "zeer"}));
        // By word, numbers come before letters and are ordered by value: 9, 17, 123. As text, 123
        // would be first.
        e->EntryView()->sortByColumn(EntryTable::Word, Qt::AscendingOrder);
        QCOMPARE(Column(*e, EntryTable::Word),
                 QStringList({"9", "17", "123", "aa", "bb", "cc", "zeer"}));
        e->EntryView()->sortByColumn(EntryTable::Length, Qt::DescendingOrder);
        QCOMPARE(Column(*e, EntryTable::Word).first(), QStringLiteral("zeer"));
        e->EntryView()->sortByColumn(EntryTable::Count, Qt::AscendingOrder);
        QCOMPARE(Column(*e, EntryTable::Word).last(), QStringLiteral("bb"));
        // Row 6 is the last in rising count order, so bb: 3 of 11 words is 27,27 percent, written
        // with a decimal comma.
        QCOMPARE(e->Entries()->Cell(6, EntryTable::Percent), QStringLiteral("27,27"));
    }

    void filterWithWildcardsAndOptions_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("stopWords");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("contains, case ignored")
            << "AT" << true << false << 1 << QStringList{"kat", "mat", "zat"};
        QTest::newRow("* any run") << "k*t" << true << false << 1 << QStringList{"kat"};
        QTest::newRow("? one character")
            << "?at" << true << false << 1 << QStringList{"kat", "mat", "zat"};
        QTest::newRow("no numbers")
            << "" << false << false << 2 << QStringList{"de", "kat", "op", "zat"};
        // At a minimum of 2 the entries are de, kat, op and zat; de and op are in the built-in
        // stop list, which leaves two.
        QTest::newRow("stop words hidden") << "" << true << true << 2 << QStringList{"kat", "zat"};
        QTest::newRow("minimum count") << "" << true << false << 3 << QStringList{"de"};
    }
    void filterWithWildcardsAndOptions() {
        QFETCH(QString, pattern);
        QFETCH(bool, numbers);
        QFETCH(bool, stopWords);
        QFETCH(int, minimum);
        QFETCH(QStringList, shown);
        Window w;
        OpenExample(w, dir_);
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        // The expected lists are alphabetical, so the table is sorted by word first; in count
        // order de would precede kat.
        e->EntryView()->sortByColumn(EntryTable::Word, Qt::AscendingOrder);
        QTest::keyClick(e, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(e->FilterField(), pattern);
        e->NumbersBox()->setChecked(numbers);
        e->StopWordsBox()->setChecked(stopWords);
        e->MinimumBox()->setValue(minimum);
        QCOMPARE(Column(*e, EntryTable::Word), shown);
        // The first number follows the filter and options; the 8 is the number of entries without
        // them.
        QCOMPARE(e->ShownLabel()->text(), QStringLiteral("%1 van 8 woorden").arg(shown.size()));
    }

    void optionsAndStopWordsAreKeptBetweenRuns() {
        {
            // The block destroys this first Window before the second is made, so the values found
            // later can come only from the settings.
            Window w;
            w.form.OpenExplorer();
            ExplorerWindow* e = w.form.Explorer();
            e->NumbersBox()->setChecked(false);
            e->MinimumBox()->setValue(4);
            e->SetStopWords({QStringLiteral("Kat"), QStringLiteral("mat")});
            e->close();
        }
        Window w;
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        QCOMPARE(e->NumbersBox()->isChecked(), false);
        QCOMPARE(e->MinimumBox()->value(), 4);
        // The stop words were given as "Kat" and "mat" and come back folded to lower case, the
        // form the entries have.
        QCOMPARE(e->StopWords(), QStringList({"kat", "mat"}));
        // The dialog's "Standaardlijst" puts the built-in list back.
        WhenModal<QDialog>([](QDialog* d) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Standaardlijst")) b->click();
            d->accept();
        });
        // The call returns after the dialog has closed, so the function that presses the button
        // had to be registered before it.
        e->EditStopWords();
        QVERIFY(e->StopWords().contains(QStringLiteral("het")));
        QVERIFY(!e->StopWords().contains(QStringLiteral("kat")));
        // Escape closes.
        e->activateWindow();
        // Activation comes from the window system some time after the request, so the test waits
        // for it before sending Escape.
        QVERIFY(QTest::qWaitForWindowActive(e));
        QTest::keyClick(e->FilterField(), Qt::Key_Escape);
        QVERIFY(!e->isVisible());
        // Closing the main window with the explorer open keeps them too.
        w.form.OpenExplorer();
        // The explorer closed by Escape is the same object when opened again, so e can still be
        // used.
        e->MinimumBox()->setValue(7);
        w.form.close();
        QVERIFY(!e->isVisible());
        QCOMPARE(QSettings().value(QStringLiteral("woordenlijst/minimaalAantal")).toInt(), 7);
    }

    void exportQuotesAndDefusesFormulas_data() {
        // The form travels through the data table as an int and is cast back where the table is
        // saved.
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("expected");
        // With a comma as separator, the commas inside the word and the percentage force quotes
        // around those cells. A semicolon or a tab leaves them bare, as the next rows show. The
        // word is 2 of 3, so 66,67 percent.
        QTest::newRow("comma CSV quotes amounts")
            << int(ExportForm::CommaCsv)
            << QByteArray(
                   "Woord,Aantal,%,Lengte\r\n\"1,50\",2,\"66,67\",4\r\nen,1,\"33,33\",2\r\n");
        QTest::newRow("semicolon CSV with a byte-order mark")
            << int(ExportForm::SemicolonCsv)
            << QByteArray(
                   "\xEF\xBB\xBFWoord;Aantal;%;Lengte\r\n1,50;2;66,67;4\r\nen;1;33,33;2\r\n");
        QTest::newRow("tab-separated")
            << int(ExportForm::Tabs)
            << QByteArray("Woord\tAantal\t%\tLengte\r\n1,50\t2\t66,67\t4\r\nen\t1\t33,33\t2\r\n");
    }
    void exportQuotesAndDefusesFormulas() {
        QFETCH(int, form);
        QFETCH(QByteArray, expected);
        Window w;
        Open(w, "1,50 en 1,50\n");
        w.form.OpenExplorer();
        const QString path = dir_.filePath(QStringLiteral("uit.csv"));
        QVERIFY(w.form.Explorer()->SaveTable(path, static_cast<ExportForm>(form)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
    }

    void savingReplacesAnOldFileAndReportsAFailure() {
        Window w;
        Open(w, "kat en kat\n");
        w.form.OpenExplorer();
        const QString path = dir_.filePath(QStringLiteral("oud.tsv"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is far longer than the table, so any part of it that survived the saving
        // would show behind the new lines.
        old.write(QByteArray(4096, 'x'));
        old.close();
        QVERIFY(w.form.Explorer()->SaveTable(path, ExportForm::Tabs));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("Woord\tAantal\t%\tLengte\r\nkat\t2\t66,67\t3\r\n"
                                           "en\t1\t33,33\t2\r\n"));
        // The directory "geen" does not exist, and SaveTable answers false without creating it.
        QVERIFY(!w.form.Explorer()->SaveTable(dir_.filePath(QStringLiteral("geen/map.tsv")),
                                              ExportForm::Tabs));
        // Through the dialog, a place where nothing can be written is said.
        QString said;
        WhenModal<QFileDialog>([&said](QFileDialog* d) {
            // The message box appears as a result of accepting the file dialog, so the function
            // that will close it is registered before the accept.
            WhenModal<QMessageBox>([&said](QMessageBox* box) {
                said = box->text();
                box->accept();
            });
            // This is the object name of the name field in Qt's own file dialog.
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("/proc/woordenlijst.csv"));
            // accept() is protected in QFileDialog but public in QDialog. The call through the
            // base class is virtual and still runs the file dialog's version.
            static_cast<QDialog*>(d)->accept();
        });
        Click(w.form.Explorer()->SaveButton());
        QCOMPARE(said, QStringLiteral("De woordenlijst kon niet worden opgeslagen in "
                                      "/proc/woordenlijst.csv."));
    }

    void cellsThatASpreadsheetWouldRunAreWrittenAsText() {
        // A cell beginning with =, +, - or @ gets an apostrophe in front, whichever separator is
        // used.
        QCOMPARE(ExportCell(QStringLiteral("=SUM(A1)"), u','), QStringLiteral("'=SUM(A1)"));
        QCOMPARE(ExportCell(QStringLiteral("+31"), u';'), QStringLiteral("'+31"));
        // The apostrophe is added before the quoting, so it stands inside the quotes that the
        // comma calls for. In the other order a spreadsheet would not find it at the start of the
        // cell.
        QCOMPARE(ExportCell(QStringLiteral("-2,5"), u','), QStringLiteral("\"'-2,5\""));
        QCOMPARE(ExportCell(QStringLiteral("@x"), u'\t'), QStringLiteral("'@x"));
        // Quotes inside a cell are doubled and the whole cell is quoted, though it holds no
        // separator.
        QCOMPARE(ExportCell(QStringLiteral("zeg \"ja\""), u','),
                 QStringLiteral("\"zeg \"\"ja\"\"\""));
        QCOMPARE(ExportCell(QStringLiteral("gewoon"), u','), QStringLiteral("gewoon"));
    }

    void occurrencesSortByContextAndExport() {
        Window w;
        Open(w, "b kat x\na kat z\nc kat y\n");
        w.form.OpenExplorer(u"kat");
        ExplorerWindow* e = w.form.Explorer();
        e->WaitForOccurrences();
        e->WidthBox()->setValue(2);
        auto lefts = [&] {
            QStringList cells;
            for (int r = 0; r < e->Occurrences()->rowCount(); ++r)
                cells << e->Occurrences()->Cell(r, OccurrenceTable::Left);
            return cells;
        };
        QCOMPARE(lefts(), QStringList({"b ", "a ", "c "}));
        e->OrderBox()->setCurrentIndex(1);
        QCOMPARE(lefts(), QStringList({"a ", "b ", "c "}));
        e->OrderBox()->setCurrentIndex(2);
        QCOMPARE(e->Occurrences()->Cell(0, OccurrenceTable::Right), QStringLiteral(" x"));
        QCOMPARE(e->Occurrences()->Cell(1, OccurrenceTable::Right), QStringLiteral(" y"));
        const QString path = dir_.filePath(QStringLiteral("vind.csv"));
        QVERIFY(e->SaveOccurrences(path, ExportForm::CommaCsv));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file keeps the order and the width chosen on screen, so the line numbers run 1, 3,
        // 2.
        QCOMPARE(file.readAll(), QByteArray("Regel,Kolom,Links,Woord,Rechts\r\n1,3,b ,kat, x\r\n"
                                            "3,3,c ,kat, y\r\n2,3,a ,kat, z\r\n"));
    }

    void contextMenuOffersTheThreeCommands() {
        Window w;
        OpenExample(w, dir_);
        QListView* list = w.form.ListBox1;
        QStringList texts;
        // An open menu keeps the emit below from returning, so the timer is started first to read
        // the menu and close it. If no menu is up after 50 ms, texts stays empty and the
        // comparison fails.
        QTimer::singleShot(50, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions())
                    texts << a->text();
                menu->close();
            }
        });
        emit list->customContextMenuRequested(
            list->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(texts, QStringList({QStringLiteral("Vindplaatsen van ‘de’"),
                                     QStringLiteral("Woordenlijst openen"),
                                     QStringLiteral("Woordenlijst opslaan als…")}));
    }

    void chartFollowsTheTablesFilterAndOptions() {
        Window w;
        Open(w, "bb bb bb aa aa cc 123 17 9 17 zeer\n");
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        // The table in another order: the chart keeps the count order, ties as listed.
        e->EntryView()->sortByColumn(EntryTable::Word, Qt::AscendingOrder);
        e->ShowChartTab();
        QCOMPARE(Labels(e->Charts()->Words()),
                 QStringList({"bb", "17", "aa", "123", "9", "cc", "zeer"}));
        const std::vector<ChartBar> lengths = e->Charts()->Lengths();
        // Words are weighed by how often they occur: bb 3, aa 2, cc 1 and 17 twice make 8 of
        // length 2. The four bars add up to the 11 words of the text.
        QCOMPARE(lengths, (std::vector<ChartBar>{{"1", 1}, {"2", 8}, {"3", 1}, {"4", 1}}));
        // Horizontal bars run bottom up: the most frequent is the set's last value.
        const auto series = e->Charts()->WordChart()->series();
        QCOMPARE(series.size(), 1);
        QBarSet* set = static_cast<QAbstractBarSeries*>(series[0])->barSets().value(0);
        QCOMPARE(set->count(), 7);
        QCOMPARE(set->at(6), 3.0);
        // Options and filter change the bars while the tab shows; the lengths count all.
        e->NumbersBox()->setChecked(false);
        QCOMPARE(Labels(e->Charts()->Words()), QStringList({"bb", "aa", "cc", "zeer"}));
        e->MinimumBox()->setValue(2);
        QCOMPARE(e->Charts()->Words(), (std::vector<ChartBar>{{"bb", 3}, {"aa", 2}}));
        QTest::keyClicks(e->FilterField(), "a");
        QCOMPARE(e->Charts()->Words(), (std::vector<ChartBar>{{"aa", 2}}));
        // Numbers, minimum and filter are all set by now, and the lengths are still those of the
        // whole text.
        QCOMPARE(e->Charts()->Lengths(), lengths);
        // At most 25 bars.
        QByteArray many = "zz zz";
        // aa to az make 26 entries, 27 with zz. That is more than the chart shows, and zz stays in
        // front through its count of 2.
        for (char c = 'a'; c <= 'z'; ++c)
            many += QByteArray(" a") + c;
        // The minimum and the filter are undone first, or they would hide the words that occur
        // once and those without an a.
        e->MinimumBox()->setValue(1);
        e->FilterField()->clear();
        Open(w, many + "\n");
        QCOMPARE(e->Charts()->Words().size(), std::size_t{25});
        QCOMPARE(e->Charts()->Words().front(), (ChartBar{"zz", 2}));
    }

    void lengthDistributionWeighsEachLengthByItsCount() {
        // At 40 characters this word is longer than the last bar's length and must land in that
        // bar.
        const std::u16string longWord(40, u'x');
        const std::vector<AnalysisResult::Entry> entries{
            {u"de", 5, 0}, {u"kat", 2, 1}, {u"a", 1, 2}, {longWord, 1, 3}, {u"nooit", 0, 4}};
        const std::vector<ChartBar> bars = LengthDistribution(entries);
        // There is a bar for each length from 1 up, also where nothing falls, so a length's bar is
        // at index length minus 1 until the last bar takes the rest.
        QCOMPARE(bars.size(), kLongestLengthBar);
        QCOMPARE(bars[0], (ChartBar{"1", 1}));
        QCOMPARE(bars[1], (ChartBar{"2", 5}));
        QCOMPARE(bars[2], (ChartBar{"3", 2}));
        QCOMPARE(bars[4], (ChartBar{"5", 0})); // a count of 0 counts nothing
        QCOMPARE(bars.back(), (ChartBar{"30+", 1}));
        // Without entries there is no longest length, and the result is no bars rather than a row
        // of empty ones.
        QVERIFY(LengthDistribution({}).empty());
    }

    void chartIsSavedAsAnImage_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "grafiek.png";
        QTest::newRow("SVG by its suffix") << "grafiek.svg";
    }
    void chartIsSavedAsAnImage() {
        QFETCH(QString, name);
        Window w;
        OpenExample(w, dir_);
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        e->ShowChartTab();
        const QString path = dir_.filePath(name);
        QFile::remove(path);
        WhenModal<QFileDialog>([path](QFileDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            static_cast<QDialog*>(d)->accept();
        });
        Click(e->Charts()->SaveButton());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (name.endsWith(QStringLiteral(".svg"))) {
            QVERIFY(bytes.contains("<svg"));
            // The whole word between tags shows that the label was written as text and not
            // shortened to fit.
            QVERIFY(bytes.contains(">kat<")); // the bars' labels, whole
            return;
        }
        QImage image;
        QVERIFY(image.loadFromData(bytes, "PNG"));
        QVERIFY(image.width() > 100 && image.height() > 100);
        // Drawn, not a blank page: some pixels are not the white background.
        bool drawn = false;
        // Looking at one pixel in four each way is enough to find a bar, and both loops stop at
        // the first coloured one.
        for (int y = 0; y < image.height() && !drawn; y += 4)
            for (int x = 0; x < image.width() && !drawn; x += 4)
                drawn = image.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(drawn);
    }

    void dispersionMarksStandAlongTheText_data() {
        QTest::addColumn<QList<qulonglong>>("offsets");
        QTest::addColumn<qulonglong>("length");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("marks");
        // A mark is the offset times the width divided by the length, rounded down: 99 * 10 / 100
        // gives 9, so the last character still falls inside the bar.
        QTest::newRow("start, middle and last character")
            << QList<qulonglong>{0, 50, 99} << 100ull << 10 << QList<int>{0, 5, 9};
        // Offsets 0, 3 and 9 all fall in column 0 and leave a single mark there; 10 starts column
        // 1.
        QTest::newRow("one mark a column")
            << QList<qulonglong>{0, 3, 9, 10} << 100ull << 10 << QList<int>{0, 1};
        QTest::newRow("a bar wider than the text")
            << QList<qulonglong>{0, 2} << 4ull << 100 << QList<int>{0, 50};
        // The offset does not fit in 32 bits, so the sum must be done in 64: just under 1000
        // columns, rounded down to 999.
        QTest::newRow("a text longer than 32 bits")
            << QList<qulonglong>{(1ull << 40) - 1} << (1ull << 40) << 1000 << QList<int>{999};
        // A length of 0 must give no marks and must not be divided by.
        QTest::newRow("no text") << QList<qulonglong>{} << 0ull << 10 << QList<int>{};
    }
    void dispersionMarksStandAlongTheText() {
        QFETCH(QList<qulonglong>, offsets);
        QFETCH(qulonglong, length);
        QFETCH(int, width);
        QFETCH(QList<int>, marks);
        std::vector<Occurrence> places;
        for (qulonglong offset : offsets)
            places.push_back(Occurrence{offset, 3, 1, 1});
        const std::vector<int> got = DispersionMarks(places, length, width);
        QCOMPARE(QList<int>(got.begin(), got.end()), marks);
    }

    void dispersionBarMarksEachOccurrence() {
        // "kat" at offsets 0 and 100 of a text of 104 characters, a file and a paste.
        QByteArray text = "kat ";
        for (int i = 0; i < 48; ++i)
            text += "x ";
        text += "kat";
        Window w;
        Open(w, text + "\n");
        w.form.OpenExplorer(u"kat");
        ExplorerWindow* e = w.form.Explorer();
        e->WaitForOccurrences();
        // With the bar as wide as the text is long, a column is a character and the marks equal
        // the offsets. The file's line end makes 104; the paste has none, hence 103 below.
        e->Dispersion()->resize(104, e->Dispersion()->height());
        QCOMPARE(e->Dispersion()->Marks(), (std::vector<int>{0, 100}));
        w.form.PasteText(QString::fromLatin1(text));
        e->SelectEntry(u"kat");
        e->Dispersion()->resize(103, e->Dispersion()->height());
        QCOMPARE(e->Dispersion()->Marks(), (std::vector<int>{0, 100}));
        e->SelectEntry(u"x");
        // The x words stand two characters apart, so no two share a column.
        QCOMPARE(e->Dispersion()->Marks().size(), std::size_t{48});
    }

    void firstRowsShowWhileTheSearchGoesOn() {
        // 6 MB, "kat" in every block the reader reads.
        QByteArray text;
        for (int i = 0; i < 700000; ++i)
            text += "kat hond ";
        Window w;
        Open(w, text + "\n");
        w.form.OpenExplorer();
        ExplorerWindow* e = w.form.Explorer();
        int firstRows = 0;
        bool endedFirst = false;
        bool ended = false;
        connect(e->Occurrences(), &QAbstractItemModel::rowsInserted, this, [&] {
            // Only the first insertion is recorded, along with whether the search had ended by
            // then.
            if (firstRows == 0) {
                firstRows = e->Occurrences()->rowCount();
                endedFirst = ended;
            }
        });
        connect(e, &ExplorerWindow::OccurrencesFound, this, [&] { ended = true; });
        e->OrderBox()->setCurrentIndex(2); // by the right context
        e->SelectEntry(u"kat");
        // The waiting runs the event loop, without which neither the rows nor the end signal would
        // arrive.
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QVERIFY(!endedFirst);
        // The upper bound matters as much as the lower one: all 700000 rows at once would mean
        // that nothing was shown on the way.
        QVERIFY2(firstRows > 0 && firstRows < 700000, qPrintable(QString::number(firstRows)));
        QCOMPARE(e->Occurrences()->rowCount(), 700000);
        // At the end the rows are in the order chosen, their contexts cut from the whole
        // text: the last occurrence, whose line end shows as a blank, comes first.
        QCOMPARE(e->Occurrences()->Cell(0, OccurrenceTable::Right), QStringLiteral(" hond  "));
        // The last kat starts at 699999 * 9 = 6299991, counted from 0; columns count from 1 and
        // are written with points between the thousands.
        QCOMPARE(e->Occurrences()->Cell(0, OccurrenceTable::Column), QStringLiteral("6.299.992"));
    }

    void everyControlHasAnAccessibleName() {
        Window w;
        w.form.OpenExplorer();
        const auto controls = w.form.Explorer()->findChildren<QWidget*>();
        for (QWidget* c : controls) {
            // The line edits inside spin boxes and combo boxes are skipped, since the box around
            // them carries the name. Controls hidden inside the explorer are not checked either.
            const bool control =
                qobject_cast<QAbstractButton*>(c) || qobject_cast<QSpinBox*>(c) ||
                qobject_cast<QComboBox*>(c) || qobject_cast<QTableView*>(c) ||
                (qobject_cast<QLineEdit*>(c) && !qobject_cast<QSpinBox*>(c->parent()) &&
                 !qobject_cast<QComboBox*>(c->parent()));
            // Buttons inside a table's corner or a line edit's clear button are Qt's own.
            if (control && c->isVisibleTo(w.form.Explorer()) &&
                !qobject_cast<QTableView*>(c->parent()))
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->metaObject()->className()));
        }
    }
};

} // namespace telsom::testing

// The macro defines main, which must be in the global namespace, so it stands outside the braces
// and names the class in full.
QTEST_MAIN(telsom::testing::ExplorerTest)
#include "window_explorer_test.moc"
