// The keyboard shortcuts: each does what a click on its button does, from wherever the
// focus is, the list included, and leaves the focus where it was; Ctrl+C in the list
// still copies the selected entry.

#include "WindowTesting.h"

#include "window/HelpBox.h"

#include <QDialog>
#include <QKeySequence>
#include <QSignalSpy>

using namespace telsom;
using namespace telsom::testing;

namespace {

// What a press of a button leaves behind, as far as the user can see it.
struct Outcome {
    int dialogs = 0; // open dialogs asked
    int helpBoxes = 0;
    bool visible = true;
    QStringList list;
    QStringList labels;
    QString clipboard;

    bool operator==(const Outcome&) const = default;
};

// How the press went.
struct Pressed {
    Outcome outcome;
    int clicks = 0;         // of the button's clicked signal
    bool focusKept = false; // the window's focus stayed where it was (or the window is gone)
};

const QString kClipboardText = QStringLiteral("De kat, de hond.\r\nDe kat!");

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { QVERIFY(dir_.isValid()); }

    void shortcutDoesWhatItsButtonDoes_data();
    void shortcutDoesWhatItsButtonDoes();
    void ctrlCInTheListStillCopiesTheSelectedEntry();

  private:
    enum class Press { Nothing, Click, Keys };
    // A window after a scan of the worked example, the focus on the named control, the
    // clipboard holding a text; then the button pressed as asked.
    Pressed Run(const QString& button, const QKeySequence& keys, const QString& focus, Press press);

    QTemporaryDir dir_;
};

void KeysTest::shortcutDoesWhatItsButtonDoes_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("focus");

    auto row = [](const char* name, QKeySequence keys, const char* button, const char* focus) {
        QTest::newRow(name) << keys << QString::fromLatin1(button) << QString::fromLatin1(focus);
    };
    row("Ctrl+O opens", QKeySequence(Qt::CTRL | Qt::Key_O), "btOpen", "btCopie");
    row("Ctrl+O opens from the list", QKeySequence(Qt::CTRL | Qt::Key_O), "btOpen", "ListBox1");
    row("Ctrl+V pastes", QKeySequence(Qt::CTRL | Qt::Key_V), "btPlaktxt", "btOpen");
    row("Ctrl+V pastes from the list", QKeySequence(Qt::CTRL | Qt::Key_V), "btPlaktxt", "ListBox1");
    row("F1 shows the help", QKeySequence(Qt::Key_F1), "btHelp", "btOpen");
    row("Ctrl+Q closes", QKeySequence(Qt::CTRL | Qt::Key_Q), "SpeedButton1", "ListBox1");
    row("Ctrl+Shift+C copies the summary", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
        "btCopyInf", "ListBox1");
    row("Ctrl+Shift+L copies the list", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), "btCopie",
        "CheckBox1");
}

Pressed KeysTest::Run(const QString& button, const QKeySequence& keys, const QString& focus,
                      Press press) {
    Window w;
    QApplication::setActiveWindow(&w.form);
    if (!QTest::qWaitForWindowActive(&w.form)) qWarning("window not active");
    OpenExample(w, dir_);
    // Another text for "Open Tekstbestand" to find, so that a second scan shows.
    w.chooser.answer = WriteFile(dir_, QStringLiteral("ander.txt"), "een twee twee\r\n");
    w.chooser.calls = 0;
    SetClipboardText(kClipboardText);

    auto* target = w.form.findChild<QAbstractButton*>(button, Qt::FindDirectChildrenOnly);
    auto* focused = w.form.findChild<QWidget*>(focus, Qt::FindDirectChildrenOnly);
    if (!target || !focused) qFatal("no control %s or %s", qPrintable(button), qPrintable(focus));
    focused->setFocus();

    Pressed result;
    if (button == QLatin1String("btHelp") && press != Press::Nothing) {
        WhenModal<QDialog>([&result](QDialog* box) {
            if (box->objectName() == QLatin1String(kHelpBoxName)) ++result.outcome.helpBoxes;
            box->accept();
        });
    }
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    if (press == Press::Click) Click(target);
    if (press == Press::Keys) {
        QTest::keySequence(focused, keys);
        // The button shows itself pressed for a moment, then clicks.
        (void)QTest::qWaitFor([&] { return clicked.count() > 0; });
    }
    QTest::qWait(150); // long enough for a second click, should one come
    result.clicks = static_cast<int>(clicked.count());
    // The window's focus: a modal box closed just now may leave no window active.
    result.focusKept = !w.form.isVisible() || w.form.focusWidget() == focused;
    Outcome& o = result.outcome;
    o.dialogs = w.chooser.calls;
    o.visible = w.form.isVisible();
    o.list = ListItems(w.form);
    o.labels = ReportLabelTexts(w.form);
    o.clipboard = ClipboardText();
    return result;
}

void KeysTest::shortcutDoesWhatItsButtonDoes() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, button);
    QFETCH(QString, focus);

    const Pressed idle = Run(button, keys, focus, Press::Nothing);
    const Pressed clicked = Run(button, keys, focus, Press::Click);
    const Pressed pressed = Run(button, keys, focus, Press::Keys);
    QVERIFY2(!(clicked.outcome == idle.outcome), "the click changed nothing the test can see");
    QCOMPARE(pressed.clicks, 1);
    QCOMPARE(pressed.outcome.dialogs, clicked.outcome.dialogs);
    QCOMPARE(pressed.outcome.helpBoxes, clicked.outcome.helpBoxes);
    QCOMPARE(pressed.outcome.visible, clicked.outcome.visible);
    QCOMPARE(pressed.outcome.list, clicked.outcome.list);
    QCOMPARE(pressed.outcome.labels, clicked.outcome.labels);
    QCOMPARE(pressed.outcome.clipboard, clicked.outcome.clipboard);
    // Unlike a click of the mouse, the keys leave the focus where it was.
    QVERIFY(pressed.focusKept);
}

void KeysTest::ctrlCInTheListStillCopiesTheSelectedEntry() {
    Window w;
    QApplication::setActiveWindow(&w.form);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    OpenExample(w, dir_);
    SetClipboardText(QStringLiteral("iets anders"));
    w.form.ListBox1->setFocus();
    w.form.ListBox1->setCurrentIndex(w.form.ListBox1->model()->index(1, 0));
    QTest::keySequence(w.form.ListBox1, QKeySequence::Copy);
    QCOMPARE(ClipboardText(), QStringLiteral("de (3x)"));
    QCOMPARE(ListItems(w.form), kExampleList);
}

QTEST_MAIN(KeysTest)
#include "window_keys_test.moc"
