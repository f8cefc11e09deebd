// "Open Tekstbestand" through the window: the dialog, the scan's figures on the
// labels, the folded list, a cancelled dialog and a file that cannot be read.

#include "WindowTesting.h"

#include "support/MemoryFileSystem.h"

#include "window/desktop/DutchTranslations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

using namespace telsom;
using namespace telsom::testing;

namespace {

// Leaves out the first two label texts, which gives the list that kExampleFigures and
// kResetFigures are compared with. Saved captions have to be cut in the same way, as
// missingFileIsReportedAndTheProgramGoesOn does with mid(2).
QStringList Figures(const TForm1& form) {
    return ReportLabelTexts(form).mid(2);
}

} // namespace

// The tests come in two kinds. Those with a Window script the chooser through its answer and read
// the recorded errors. Those with a bare TForm1 meet a real dialog or error box and handle it in a
// WhenModal callback, which must be set before the click that opens it.
class ScanTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // As the program does at start.
    void initTestCase() { QVERIFY(InstallDutchTranslations(*QCoreApplication::instance())); }
    // The folder is shared by the tests of the class and not emptied in between, so a test that
    // needs a missing file uses a name that no test writes.
    void init() { QVERIFY(dir_.isValid()); }

    void workedExampleFillsLabelsAndList();
    void encodedFileShowsItsWords_data();
    void encodedFileShowsItsWords();
    void longFileNameShowsItsLast50Characters();
    void cancelledDialogShowsAnEmptyRun();
    void missingFileIsReportedAndTheProgramGoesOn();
    void errorBoxShowsTheMessage();
    void realDialogOpensTheTypedFile();
    void realDialogCancelled();
    void realDialogSpeaksDutch();
    void severalFilesShowTheirAnalysisThenOneBoxForThoseNotRead();
    void realDialogTakesSeveralFilesInTheFolderOfTheLastOpened();
    void fileThatIsNotTextIsAskedAbout_data();
    void fileThatIsNotTextIsAskedAbout();
    void htmlDocumentShowsTheFiguresOfItsText();
    void runningOutOfMemoryLeavesTheWindowAsItWas();

  private:
    QTemporaryDir dir_;
};

void ScanTest::workedExampleFillsLabelsAndList() {
    Window w;
    const QString file = OpenExample(w, dir_);

    // One click, one dialog.
    QCOMPARE(w.chooser.calls, 1);
    // On failure the joined messages are printed, which tells why the file was not read.
    QVERIFY2(w.errors.messages.isEmpty(), qPrintable(w.errors.messages.join('\n')));
    QCOMPARE(w.form.Label10->text(), FileLabel(file));
    QCOMPARE(Figures(w.form), kExampleFigures);
    QCOMPARE(ListItems(w.form), kExampleList);
    // Label5 is a heading, not a figure, so a scan must not change it.
    QCOMPARE(w.form.Label5->text(), QStringLiteral("Samenvatting:"));

    // The same file again gives the same figures: nothing is carried over.
    Click(w.form.btOpen);
    QCOMPARE(Figures(w.form), kExampleFigures);
    QCOMPARE(ListItems(w.form), kExampleList);
}

// A sentence saved as UTF-8, UTF-16 or code page 1252 lists the same words; a mark
// is one more character.
void ScanTest::encodedFileShowsItsWords_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("characters");
    const QString sentence =
        QStringLiteral("Het caf\u00E9 in Z\u00FCrich serveert cr\u00E8me br\u00FBl\u00E9e, "
                       "\u00E9\u00E9n keer per week.\r\n");
    // Writes the byte order mark first, then the two bytes of each code unit in the order asked:
    // é, U+00E9, becomes E9 00 in little endian and 00 E9 in big endian.
    auto utf16 = [&](bool bigEndian) {
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar c : sentence) {
            const char hi = static_cast<char>(c.unicode() >> 8);
            const char lo = static_cast<char>(c.unicode() & 0xFF);
            bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
        }
        return bytes;
    };
    // The sentence has 60 characters without its line end, and 67 bytes in UTF-8 because of seven
    // accented letters. Expecting 60 therefore shows that characters are counted, not bytes. The
    // UTF-16 rows add the mark and come to 61.
    QTest::newRow("UTF-8") << sentence.toUtf8() << QStringLiteral("60 Tekens (+ Spc/Tabs)");
    QTest::newRow("UTF-16 LE") << utf16(false) << QStringLiteral("61 Tekens (+ Spc/Tabs)");
    QTest::newRow("UTF-16 BE") << utf16(true) << QStringLiteral("61 Tekens (+ Spc/Tabs)");
    // Latin-1 and code page 1252 differ only in the bytes 0x80 to 0x9F, which this sentence does
    // not use, so toLatin1 gives the right bytes.
    QTest::newRow("code page 1252")
        << sentence.toLatin1() << QStringLiteral("60 Tekens (+ Spc/Tabs)");
}

void ScanTest::encodedFileShowsItsWords() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, characters);
    Window w;
    w.chooser.answer = WriteFile(dir_, QStringLiteral("zin.txt"), bytes);
    Click(w.form.btOpen);
    QVERIFY2(w.errors.messages.isEmpty(), qPrintable(w.errors.messages.join('\n')));
    QCOMPARE(w.form.Label0->text(), characters);
    QCOMPARE(w.form.Label2->text(), QStringLiteral("11 Woorden of Getallen"));
    // Accented letters sort with their base letters: één stands between crème and het. Capitals
    // are folded, so Zürich is listed in lower case. The 11 words are all different, which is why
    // no entry carries a count.
    QCOMPARE(ListItems(w.form),
             (QStringList{QStringLiteral("br\u00FBl\u00E9e"), QStringLiteral("caf\u00E9"),
                          QStringLiteral("cr\u00E8me"), QStringLiteral("\u00E9\u00E9n"),
                          QStringLiteral("het"), QStringLiteral("in"), QStringLiteral("keer"),
                          QStringLiteral("per"), QStringLiteral("serveert"), QStringLiteral("week"),
                          QStringLiteral("z\u00FCrich")}));
}

void ScanTest::longFileNameShowsItsLast50Characters() {
    Window w;
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("een/heel/lange/map/met/veel/delen")));
    const QString file =
        WriteFile(dir_, QStringLiteral("een/heel/lange/map/met/veel/delen/brief.txt"), "ab");
    // Guards the test itself: with a path of 50 characters or fewer, right(50) would give the
    // whole path and nothing would be cut. The folders and the name add 43 characters to the path
    // of the temporary folder.
    QVERIFY(file.size() > 50);
    w.chooser.answer = file;
    Click(w.form.btOpen);
    QCOMPARE(w.form.Label10->text(), QStringLiteral("Bestand: ...") + file.right(50));
    // Even at full length the text must not stretch the label.
    QCOMPARE(w.form.Label10->geometry(), QRect(9, 11, 400, 16));
}

void ScanTest::cancelledDialogShowsAnEmptyRun() {
    Window w;
    // A scan first, so that the cancelled one has figures and a list to clear.
    OpenExample(w, dir_);
    QCOMPARE(Figures(w.form), kExampleFigures);

    // A chooser without an answer stands for a dialog that was cancelled.
    w.chooser.answer.reset();
    Click(w.form.btOpen);
    QCOMPARE(w.form.Label10->text(), QStringLiteral("Bestand: ..."));
    // A cancelled dialog clears the summary, unlike a file that cannot be opened, which leaves the
    // earlier figures standing.
    QCOMPARE(Figures(w.form), kResetFigures);
    QVERIFY(ListItems(w.form).isEmpty());
    QVERIFY(w.errors.messages.isEmpty());
}

void ScanTest::missingFileIsReportedAndTheProgramGoesOn() {
    Window w;
    const QString good = WriteFile(dir_, QStringLiteral("kat.txt"), kExampleText);
    w.chooser.answer = good;
    Click(w.form.btCopie); // a no-op handler first: the labels still show their captions
    const QStringList captions = ReportLabelTexts(w.form);

    const QString missing = dir_.filePath(QStringLiteral("bestaat-niet.txt"));
    w.chooser.answer = missing;
    Click(w.form.btOpen);
    // Comparing the whole list also proves that there was exactly one message.
    QCOMPARE(w.errors.messages,
             QStringList{QStringLiteral("Kan \"") + missing +
                         QStringLiteral("\" niet openen: het bestand bestaat niet")});
    // The name is shown already; the summary keeps what it showed.
    QCOMPARE(w.form.Label10->text(), FileLabel(missing));
    // No scan has succeeded yet, so the labels must still show their captions and not zeros.
    QCOMPARE(Figures(w.form), captions.mid(2));
    QVERIFY(ListItems(w.form).isEmpty());

    // After a scan, a failing one leaves the previous figures on the labels.
    w.chooser.answer = good;
    Click(w.form.btOpen);
    QCOMPARE(Figures(w.form), kExampleFigures);
    w.chooser.answer = dir_.path(); // a folder cannot be read as a text
    Click(w.form.btOpen);
    // The second failure adds one message to the first.
    QCOMPARE(w.errors.messages.size(), 2);
    QCOMPARE(w.errors.messages.last(), QStringLiteral("Kan \"") + dir_.path() +
                                           QStringLiteral("\" niet openen: het is een map"));
    QCOMPARE(w.form.Label10->text(), FileLabel(dir_.path()));
    QCOMPARE(Figures(w.form), kExampleFigures);
    QVERIFY(!w.form.CheckBox1->isChecked());
    QVERIFY(!w.form.CheckBox2->isChecked());

    // The program goes on.
    w.chooser.answer = good;
    Click(w.form.btOpen);
    // Still two: the good file adds no message, and the earlier failures have not disturbed the
    // scan.
    QCOMPARE(w.errors.messages.size(), 2);
    QCOMPARE(ListItems(w.form), kExampleList);
}

void ScanTest::errorBoxShowsTheMessage() {
    // The real error box: the error's text, "Telsom Info", an error icon, one OK button.
    FakeChooser chooser;
    TForm1 form;
    form.SetFileChooser(&chooser);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    chooser.answer = dir_.filePath(QStringLiteral("weg.txt"));

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    // Tells whether the callback ran at all. The checks stand after the click, because a failing
    // QVERIFY inside the lambda would leave only the lambda.
    bool shown = false;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        // Closes the box as a user would. Until that happens the click on btOpen does not return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Click(form.btOpen);

    QVERIFY(shown);
    QCOMPARE(title, QStringLiteral("Telsom Info"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(text, QStringLiteral("Kan \"") + *chooser.answer +
                       QStringLiteral("\" niet openen: het bestand bestaat niet"));
    // OK is the only button, so the user has nothing to decide.
    QCOMPARE(buttons.size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(form.Label10->text(), FileLabel(chooser.answer.value()));
}

void ScanTest::realDialogOpensTheTypedFile() {
    // The real dialog: its title, its two filters with "*.txt" selected, no preselected
    // name; a name typed without extension gets ".txt".
    TForm1 form;
    RecordingReporter errors;
    // Errors are recorded instead of shown, so a failed open cannot block the test with a second
    // modal box.
    form.SetErrorReporter(&errors);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString file = WriteFile(dir_, QStringLiteral("brief.txt"), kExampleText);

    QString title, typedBefore, suffix;
    QStringList filterNames;
    int selectedFilter = -1;
    bool shown = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = true;
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        // The child names are those of Qt's own file dialog, so these lookups need that dialog and
        // not the one of the desktop. If the combo box is missing, the list stays empty and the
        // comparison below reports it.
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count(); ++i)
                filterNames << types->itemText(i);
            selectedFilter = types->currentIndex();
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without the name field nothing can be typed. Rejecting the dialog lets the click return,
        // and the checks below then fail instead of the test hanging.
        if (!name) {
            dialog->reject();
            return;
        }
        // Read before the test types its own name.
        typedBefore = name->text();
        name->setText(dir_.filePath(QStringLiteral("brief")));
        // Return accepts the dialog, which adds the default suffix: "brief" becomes "brief.txt",
        // the file written above.
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject(); // never leave the test blocked
    });
    Click(form.btOpen);

    QVERIFY(shown);
    QCOMPARE(title, QStringLiteral("Open een tekst"));
    // The filter texts are compared as the user sees them, so the blank at the start of " (*.*)"
    // counts.
    QCOMPARE(filterNames, (QStringList{QStringLiteral("*.txt"), QStringLiteral(" (*.*)"),
                                       QStringLiteral("Teksten en documenten")}));
    QCOMPARE(selectedFilter, 0);
    QCOMPARE(suffix, QStringLiteral("txt"));
    QVERIFY(typedBefore.isEmpty());
    QVERIFY2(errors.messages.isEmpty(), qPrintable(errors.messages.join('\n')));
    QCOMPARE(form.Label10->text(), FileLabel(file));
    QCOMPARE(Figures(form), kExampleFigures);
}

void ScanTest::realDialogCancelled() {
    TForm1 form;
    RecordingReporter errors;
    form.SetErrorReporter(&errors);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    bool shown = false;
    // The results must equal those of cancelledDialogShowsAnEmptyRun, which shows that the
    // scripted chooser without an answer behaves like the real dialog.
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = true;
        dialog->reject();
    });
    Click(form.btOpen);
    QVERIFY(shown);
    QCOMPARE(form.Label10->text(), QStringLiteral("Bestand: ..."));
    QCOMPARE(Figures(form), kResetFigures);
    QVERIFY(errors.messages.isEmpty());
}

void ScanTest::realDialogSpeaksDutch() {
    // Qt's own texts in the dialog are Dutch, whatever the system's language.
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString cancel, lookIn, fileName;
    bool shown = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = true;
        // Qt marks the access key with "&", so it is removed before the comparison. A child that
        // is not found leaves its text empty, and the comparison after the click fails.
        if (auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            if (QPushButton* button = box->button(QDialogButtonBox::Cancel))
                cancel = button->text().remove(u'&');
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            lookIn = label->text().remove(u'&');
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
            fileName = label->text().remove(u'&');
        dialog->reject();
    });
    Click(form.btOpen);

    QVERIFY(shown);
    QCOMPARE(cancel, QStringLiteral("Annuleren"));
    QCOMPARE(lookIn, QStringLiteral("Zoeken in:"));
    QCOMPARE(fileName, QStringLiteral("Bestandsnaam:"));
}

void ScanTest::severalFilesShowTheirAnalysisThenOneBoxForThoseNotRead() {
    Window w;
    const QString a = WriteFile(dir_, QStringLiteral("a.txt"), kExampleText);
    const QString b = WriteFile(dir_, QStringLiteral("b.txt"), "De hond.\r\n");
    const QString missing = dir_.filePath(QStringLiteral("weg.txt"));
    // The missing file stands in the middle, so the test also shows that reading goes on after a
    // failure.
    w.chooser.answers = QStringList{a, missing, b};
    Click(w.form.btOpen);

    // One box for the whole choice, not one per file.
    QCOMPARE(w.errors.messages.size(), 1);
    const QString& box = w.errors.messages.constFirst();
    QVERIFY2(box.startsWith(QStringLiteral("Niet alle bestanden konden worden gelezen:\n")),
             qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("Kan \"") + missing +
                          QStringLiteral("\" niet openen: het bestand bestaat niet")),
             qPrintable(box));
    // A file that was read must not be named among the failures.
    QVERIFY(!box.contains(a));
    // The example has 13 words and "De hond." adds 2. Its "De" also raises the example's count for
    // "de" from 3 to 4, as the last check shows.
    QCOMPARE(w.form.Label2->text(), QStringLiteral("15 Woorden of Getallen"));
    // The label counts the three files chosen, the missing one included.
    QVERIFY2(w.form.Label10->text().endsWith(QStringLiteral(" (3 bestanden)")),
             qPrintable(w.form.Label10->text()));
    QVERIFY(ListItems(w.form).contains(QStringLiteral("de (4x)")));
}

void ScanTest::realDialogTakesSeveralFilesInTheFolderOfTheLastOpened() {
    TForm1 form;
    RecordingReporter errors;
    form.SetErrorReporter(&errors);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A folder of its own keeps files of other tests out of the dialog's list.
    QTemporaryDir own; // only the two files
    const QString a = WriteFile(own, QStringLiteral("a.txt"), kExampleText);
    WriteFile(own, QStringLiteral("b.txt"), "De hond.\r\n");
    form.OpenFile(a); // from outside: the dialog starts in its folder next time

    QString startedIn;
    bool selected = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        // Read first, before the typed names can have an effect on the dialog.
        startedIn = dialog->directory().absolutePath();
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!list || !name) {
            dialog->reject();
            return;
        }
        // The list takes several files; picking them there writes their names, each
        // in quotes, into the name field, as typed here.
        selected = list->selectionMode() == QAbstractItemView::ExtendedSelection;
        // The names carry no folder, so they are found only if the dialog really started in the
        // folder of a.txt.
        name->setText(QStringLiteral("\"a.txt\" \"b.txt\""));
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject(); // never leave the test blocked
    });
    Click(form.btOpen);

    QCOMPARE(startedIn, QFileInfo(a).absolutePath());
    QVERIFY(selected);
    QVERIFY2(errors.messages.isEmpty(), qPrintable(errors.messages.join('\n')));
    // Two files and 15 words, 13 from a.txt and 2 from b.txt, prove that both quoted names were
    // taken.
    QVERIFY2(form.Label10->text().endsWith(QStringLiteral(" (2 bestanden)")),
             qPrintable(form.Label10->text()));
    QCOMPARE(form.Label2->text(), QStringLiteral("15 Woorden of Getallen"));
}

void ScanTest::fileThatIsNotTextIsAskedAbout_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no, the default, is a cancelled dialog") << false;
    QTest::newRow("yes reads its bytes as text") << true;
}

void ScanTest::fileThatIsNotTextIsAskedAbout() {
    QFETCH(bool, yes);
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // Gives the window figures of an earlier file, so that answering "no" has something to clear.
    OpenExample(w, dir_);
    // The length is given because the 16 bytes contain zeros: 8 of signature, 4 more, and then
    // "IHDR".
    w.chooser.answer = WriteFile(dir_, QStringLiteral("foto.png"),
                                 QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        // The default is what the Enter key picks, so a hasty Enter must not read the picture as
        // text.
        defaultButton = box->standardButton(box->defaultButton());
        // Closes the question and lets the click on btOpen return with the chosen answer.
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    Click(w.form.btOpen);

    QCOMPARE(text, QStringLiteral("\u201C"
                                  "foto.png\u201D lijkt geen tekstbestand (PNG-afbeelding). "
                                  "Toch als tekst lezen?"));
    QCOMPARE(defaultButton, QMessageBox::No);
    QVERIFY(w.errors.messages.isEmpty());
    // The four characters are the byte 0x89 and the letters P, N and G. The CR and LF after them
    // end the line and are not counted, and the byte 0x1A that follows ends the text, so the rest
    // of the file adds nothing.
    if (yes) {
        QCOMPARE(w.form.Label10->text(), FileLabel(*w.chooser.answer));
        // As a text file: its Ctrl+Z (the signature's fifth byte) ends the text.
        QCOMPARE(w.form.Label0->text(), QStringLiteral("4 Tekens (+ Spc/Tabs)"));
    } else {
        // Exactly the state after a cancelled dialog: the picture's name is not shown and the
        // example's figures are gone.
        QCOMPARE(w.form.Label10->text(), QStringLiteral("Bestand: ..."));
        QCOMPARE(Figures(w.form), kResetFigures);
    }
}

void ScanTest::htmlDocumentShowsTheFiguresOfItsText() {
    // Read as its text: a line a paragraph, the markup, the head and the script
    // left out, the character reference decoded.
    Window w;
    // The title and the script hold words that the example lacks, "Titel" and "var", so reading
    // either by mistake would show in the list.
    const QString page = WriteFile(
        dir_, QStringLiteral("brief.html"),
        "<!DOCTYPE html><html><head><title>Titel</title><script>var x;</script></head>"
        "<body><p>De kat zat op de mat.</p><p></p><p>Op 08.04.2026 zat de kat er weer.</p>"
        "</body></html>");
    w.chooser.answer = page;
    Click(w.form.btOpen);
    QVERIFY2(w.errors.messages.isEmpty(), qPrintable(w.errors.messages.join('\n')));
    // The reference is a second window that reads the example as plain text. Just the list, the
    // word count and the unique words are compared; the page's line structure may differ.
    Window plain;
    OpenExample(plain, dir_);
    QCOMPARE(ListItems(w.form), ListItems(plain.form));
    QCOMPARE(w.form.Label2->text(), plain.form.Label2->text());
    QCOMPARE(w.form.Label15->text(), plain.form.Label15->text());
}

void ScanTest::runningOutOfMemoryLeavesTheWindowAsItWas() {
    // Declared before the window, which gets a pointer to it, so it outlives the window.
    test::MemoryFileSystem files;
    files.Put("/mem/kat.txt", kExampleText.toStdString());
    files.PutRunningOutOfMemory("/mem/groot.txt", std::string(4096, 'a') + " b c d", 10);
    Window w;
    // From here the window reads from memory, so the /mem paths need not exist on disk.
    w.form.SetFileSystem(&files);
    w.chooser.answer = QStringLiteral("/mem/kat.txt");
    Click(w.form.btOpen);
    // Saved after a good scan, so that the state to be kept is not an empty one.
    const QStringList figures = Figures(w.form);
    const QStringList list = ListItems(w.form);
    const QString label = w.form.Label10->text();

    w.chooser.answer = QStringLiteral("/mem/groot.txt");
    Click(w.form.btOpen);
    // As after Annuleren, with the reason in Dutch.
    QCOMPARE(w.errors.messages.size(), 1);
    // The reason is "niet lezen", not "niet openen": the file was found and the failure came while
    // reading it.
    QCOMPARE(w.errors.messages.constFirst(),
             QStringLiteral("Kan \"/mem/groot.txt\" niet lezen: niet genoeg geheugen"));
    QCOMPARE(Figures(w.form), figures);
    QCOMPARE(ListItems(w.form), list);
    // A missing file puts its name on Label10 although it cannot be read. After running out of
    // memory the label must still show the earlier file, in step with the figures and the list.
    QCOMPARE(w.form.Label10->text(), label);
}

// The class is declared in this .cpp file, so its moc code is included below.
QTEST_MAIN(ScanTest)
#include "window_scan_test.moc"
