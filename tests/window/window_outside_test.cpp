// The window opened from outside: a file named on the command line (TForm1::OpenFile)
// and drops. Each must leave the window exactly as "Open Tekstbestand" or "Plak" would,
// and a refused drop must leave it as it was.

#include "WindowTesting.h"

#include "platform/system/FilePath.h"

#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <fstream>

using namespace telsom;
using namespace telsom::testing;

namespace {

// Everything the window shows that an open or a paste can change, and the errors.
QStringList Shown(const Window& w) {
    // One flat list lets a single QCOMPARE match two whole windows and report the index of the
    // first difference.
    QStringList shown = ReportLabelTexts(w.form) + ListItems(w.form);
    // The prefix makes a mismatch name its control; a checked box reads "CheckBox1 1", an
    // unchecked one "CheckBox1 0".
    shown << QStringLiteral("CheckBox1 %1").arg(w.form.CheckBox1->isChecked())
          << QStringLiteral("CheckBox2 %1").arg(w.form.CheckBox2->isChecked())
          << QStringLiteral("errors: ") + w.errors.messages.join(QStringLiteral(" | "));
    return shown;
}

// The state a drop or an open meets: the worked example in the count view.
void Prepare(Window& w, const QTemporaryDir& dir) {
    // Starting with figures, a list and a ticked box makes a change visible: a fresh window could
    // look the same before and after. Both windows of a comparison must pass through here.
    OpenExample(w, dir);
    Click(w.form.CheckBox2);
    // When this fails it returns from Prepare alone; the calling test is marked as failed but runs
    // on.
    QVERIFY(w.form.CheckBox2->isChecked());
}

// Decides how drops() builds the window to compare with and how it reads the "opened" column: one
// path, several paths split at "|", a text, or nothing.
enum class Outcome { Opens, OpensAll, Pastes, Refused };

// What a drag offers. The defaults let a row name just the fields it is about.
struct Drag {
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QList<QByteArray> urls = {}; // encoded; "%DIR%" stands for the test's folder
    // Optional, because a drag without text differs from one with an empty text: the first gets no
    // text format, the second does.
    std::optional<QString> text = {};
    QByteArray otherFormat = {};
};

// Sends a drag's enter, move and drop to the window as the window system does, at a
// point over the word list; returns whether the window showed it would take the drop.
bool DragAndDrop(TForm1& form, const QMimeData& data, Qt::DropActions actions) {
    // The events go to the native window, not to a widget, so Qt's own search for the control
    // under the pointer takes part. The handle exists only once the window has been created, so
    // the form has to be shown first.
    QWindow* window = form.windowHandle();
    // The list is a direct child, so its geometry is already in window coordinates: (8, 62, 202,
    // 421) gives (108, 272). The shift of 5 pixels below stays inside the list.
    const QPoint at = form.ListBox1->geometry().center();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    // Accepting is not enough: the action must be a copy, because after a move the source may
    // delete what was dragged.
    const bool enterTaken = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    QDragMoveEvent move(at + QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    const bool moveTaken = move.isAccepted() && move.dropAction() == Qt::CopyAction;
    // The drop is sent whatever the enter and the move answered, so a refused drag is tested up to
    // its end.
    QDropEvent drop(at + QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    // The open or paste runs once the drop has returned.
    QCoreApplication::processEvents();
    // The three answers should agree. A split answer is logged here, and the function then returns
    // false, since it asks for all three.
    if (enterTaken != moveTaken || enterTaken != drop.isAccepted())
        qWarning("enter, move and drop disagree: %d %d %d", enterTaken, moveTaken,
                 drop.isAccepted());
    return enterTaken && moveTaken && drop.isAccepted();
}

} // namespace

// Qt Test stores column values in QVariant, which needs these types declared. The macro has to
// stand outside a namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Drag)

class OutsideTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before every test and data row. The folder lasts as long as the test object, so files
    // written for one row are still there for the next.
    void init() { QVERIFY(dir_.isValid()); }

    void openFileIsOpenTekstbestand_data();
    void openFileIsOpenTekstbestand();
    void unreadableFileShowsTheErrorBoxAndTheWindowStays();
    void drops_data();
    void drops();
    void dropsReachTheWindowOverEveryControl();

  private:
    QTemporaryDir dir_;
};

void OutsideTest::openFileIsOpenTekstbestand_data() {
    // The test creates brief.txt and the folder map, but not weg.txt, so the rows cover a success
    // and two different failures.
    QTest::addColumn<QString>("name"); // in the test's folder
    QTest::newRow("a text file") << QStringLiteral("brief.txt");
    QTest::newRow("a missing file") << QStringLiteral("weg.txt");
    QTest::newRow("a folder") << QStringLiteral("map");
}

void OutsideTest::openFileIsOpenTekstbestand() {
    QFETCH(QString, name);
    WriteFile(dir_, QStringLiteral("brief.txt"), "Een brief, een kaart.\r\nNog een brief.");
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("map")));
    const QString path = dir_.filePath(name);

    // The reference: the same path, chosen through the button.
    Window pressed;
    Prepare(pressed, dir_);
    pressed.chooser.answer = path;
    Click(pressed.form.btOpen);

    Window named;
    Prepare(named, dir_);
    // Prepare has already used the chooser, so the count is compared with this value and not with
    // zero.
    const int dialogs = named.chooser.calls;
    named.form.OpenFile(path);

    QCOMPARE(named.chooser.calls, dialogs); // no dialog
    QCOMPARE(named.form.Label10->text(), FileLabel(path));
    // Shown includes the recorded errors, so for the missing file and the folder the message must
    // be the same as well.
    QCOMPARE(Shown(named), Shown(pressed));
    QVERIFY(named.form.isVisible());
}

void OutsideTest::unreadableFileShowsTheErrorBoxAndTheWindowStays() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString title, text;
    // Set up before OpenFile, because a modal box holds that call until it is closed. The texts
    // are copied out while the box still exists.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    form.OpenFile(dir_.filePath(QStringLiteral("weg.txt")));
    QCOMPARE(title, QStringLiteral("Telsom Info"));
    QVERIFY2(text.contains(QStringLiteral("weg.txt")), qPrintable(text));
    QVERIFY(form.isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void OutsideTest::drops_data() {
    QTest::addColumn<Drag>("drag");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("opened"); // the file or text an accepted drop brings

    const QString text = QStringLiteral("De kat, de hond.\r\nDe kat!");
    QTest::newRow("one local file opens") << Drag{.urls = {"file://%DIR%/brief.txt"}}
                                          << Outcome::Opens << QStringLiteral("brief.txt");
    QTest::newRow("a file named as on localhost opens")
        << Drag{.urls = {"file://localhost%DIR%/brief.txt"}} << Outcome::Opens
        << QStringLiteral("brief.txt");
    // %EF is the single byte 0xEF, which is not valid UTF-8 by itself. FilePathText gives the text
    // form of such a name, which the expected window needs.
    QTest::newRow("a file whose name is not UTF-8 opens")
        << Drag{.urls = {"file://%DIR%/na%EFme.txt"}} << Outcome::Opens
        << QString::fromStdU16String(FilePathText("na\xEFme.txt"));
    QTest::newRow("a local file that is missing opens, with the error box")
        << Drag{.urls = {"file://%DIR%/weg.txt"}} << Outcome::Opens << QStringLiteral("weg.txt");
    QTest::newRow("text is analysed as Plak analyses it")
        << Drag{.text = text} << Outcome::Pastes << text;
    QTest::newRow("empty text is analysed too")
        << Drag{.text = QString()} << Outcome::Pastes << QString();

    QTest::newRow("several files open as one analysis")
        << Drag{.urls = {"file://%DIR%/brief.txt", "file://%DIR%/na%EFme.txt"}} << Outcome::OpensAll
        << (QStringLiteral("brief.txt|") + QString::fromStdU16String(FilePathText("na\xEFme.txt")));
    // drops() also puts foto.png and .verborgen/x.txt in this folder. Neither is in the expected
    // list, while the subfolder diep is entered.
    QTest::newRow("a folder opens its text files in name order")
        << Drag{.urls = {"file://%DIR%/map"}} << Outcome::OpensAll
        << QStringLiteral("map/a.txt|map/diep/c.txt");
    // The order of the drop is kept: brief.txt comes last, though it sorts before map.
    QTest::newRow("a file and a folder open together")
        << Drag{.urls = {"file://%DIR%/map", "file://%DIR%/brief.txt"}} << Outcome::OpensAll
        << QStringLiteral("map/a.txt|map/diep/c.txt|brief.txt");
    QTest::newRow("a remote address among local files refuses them all")
        << Drag{.urls = {"file://%DIR%/brief.txt", "https://example.org/b.txt"}} << Outcome::Refused
        << QString();
    QTest::newRow("a remote address is refused, also with its text")
        << Drag{.urls = {"https://example.org/brief.txt"},
                .text = QStringLiteral("https://example.org/brief.txt")}
        << Outcome::Refused << QString();
    // A host other than localhost makes the difference with the accepted row above.
    QTest::newRow("a file on another machine is refused")
        << Drag{.urls = {"file://server/share/brief.txt"}} << Outcome::Refused << QString();
    QTest::newRow("a picture is refused")
        << Drag{.otherFormat = "\x89PNG"} << Outcome::Refused << QString();
    // The same text with a copy allowed would be pasted, so the refusal comes from the offered
    // action alone.
    QTest::newRow("a drag that may only move is refused")
        << Drag{.actions = Qt::MoveAction, .text = text} << Outcome::Refused << QString();
}

void OutsideTest::drops() {
    QFETCH(Drag, drag);
    QFETCH(Outcome, outcome);
    QFETCH(QString, opened);
    WriteFile(dir_, QStringLiteral("brief.txt"), "Een brief, een kaart.\r\nNog een brief.");
    // A standard stream takes the name as raw bytes, so 0xEF reaches the disk unchanged. The
    // temporary stream closes at the end of the statement, which completes the file before it is
    // read.
    std::ofstream(dir_.path().toStdString() + "/na\xEFme.txt") << "Twee woorden twee.";
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("map/diep")));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("map/.verborgen")));
    WriteFile(dir_, QStringLiteral("map/a.txt"), "De kat.\r\n");
    WriteFile(dir_, QStringLiteral("map/diep/c.txt"), "De hond en de kat.\r\n");
    WriteFile(dir_, QStringLiteral("map/.verborgen/x.txt"), "geheim");
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    WriteFile(dir_, QStringLiteral("map/foto.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0", 10));

    QMimeData data;
    QList<QUrl> urls;
    // The folder's path is encoded before it goes into the URL, with "/" left alone. The loop
    // copies the address, since replace changes it in place.
    for (QByteArray url : drag.urls)
        urls << QUrl::fromEncoded(url.replace("%DIR%", QUrl::toPercentEncoding(dir_.path(), "/")));
    // Just the formats a row names are set; setting an empty list or text would add a format the
    // row does not mean.
    if (!urls.isEmpty()) data.setUrls(urls);
    if (drag.text) data.setText(*drag.text);
    if (!drag.otherFormat.isEmpty()) data.setData(QStringLiteral("image/png"), drag.otherFormat);

    Window dropped;
    Prepare(dropped, dir_);
    // Needed for a refusal, which has to leave this very state.
    const QStringList before = Shown(dropped);
    const bool taken = DragAndDrop(dropped.form, data, drag.actions);

    Window expected;
    Prepare(expected, dir_);
    switch (outcome) {
    case Outcome::Opens:
        expected.chooser.answer = dir_.path() + QLatin1Char('/') + opened;
        Click(expected.form.btOpen);
        break;
    case Outcome::OpensAll: {
        QStringList files;
        for (const QString& name : opened.split(u'|'))
            files << dir_.path() + QLatin1Char('/') + name;
        expected.chooser.answers = files;
        Click(expected.form.btOpen);
        // The count in the label comes from the expected list: two files for "map", three with
        // brief.txt added.
        QVERIFY2(dropped.form.Label10->text().endsWith(
                     QStringLiteral(" (%1 bestanden)").arg(files.size())),
                 qPrintable(dropped.form.Label10->text()));
        break;
    }
    case Outcome::Pastes:
        // Filled after the drop has run, so the dropped window cannot have taken its text from the
        // clipboard.
        SetClipboardText(opened);
        Click(expected.form.btPlaktxt);
        break;
    // The expected window stays as Prepare left it.
    case Outcome::Refused:
        break;
    }

    QCOMPARE(taken, outcome != Outcome::Refused);
    QCOMPARE(Shown(dropped), Shown(expected));
    if (outcome == Outcome::Refused) QCOMPARE(Shown(dropped), before);
}

void OutsideTest::dropsReachTheWindowOverEveryControl() {
    // No control takes a drag for itself or turns it away: over each one the window
    // answers.
    Window w;
    QMimeData data;
    data.setText(QStringLiteral("kat"));
    for (QWidget* control : w.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QDragEnterEvent enter(control->geometry().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(w.form.windowHandle(), &enter);
        QVERIFY2(enter.isAccepted(), qPrintable(control->objectName()));
        // Ends the drag, so the next control in the loop meets a fresh enter.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(w.form.windowHandle(), &leave);
    }
}

// The class is declared in this .cpp file, so the moc code below has to be included for its slots
// to be found.
QTEST_MAIN(OutsideTest)
#include "window_outside_test.moc"
