// "Sorteer Lengte" and "Sorteer Dubbel" through the window: every order of ticking
// and unticking, what "Open Tekstbestand" does to an active view, and labels that
// never change.

#include "WindowTesting.h"

#include <QScrollBar>

using namespace telsom;
using namespace telsom::testing;

namespace {

// The worked example's views.
const QStringList kLengthView = {
    QStringLiteral("08.04.2026"), QStringLiteral("weer"), QStringLiteral("kat"),
    QStringLiteral("mat"),        QStringLiteral("zat"),  QStringLiteral("de"),
    QStringLiteral("er"),         QStringLiteral("op"),
};
// A repeated word carries its count, right-aligned in four places. A space sorts before any digit
// or letter, so plain text order puts the counted words first, 2 before 3, and then the words that
// occur once, which carry no count.
const QStringList kCountView = {
    QStringLiteral("   2: kat"), QStringLiteral("   2: op"),   QStringLiteral("   2: zat"),
    QStringLiteral("   3: de"),  QStringLiteral("08.04.2026"), QStringLiteral("er"),
    QStringLiteral("mat"),       QStringLiteral("weer"),
};

enum class View { Frequency, Length, Count };

// One click on a box and the view that shows afterwards.
struct Step {
    int box; // 1 or 2
    View expected;
};

} // namespace

// Makes the list of steps a type that QVariant can hold, as addColumn and QFETCH need for the
// "steps" column. The macro must stand at global scope, so outside the unnamed namespace above.
Q_DECLARE_METATYPE(QList<Step>)

class ViewsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this before each test function and each data row; if the folder could not be
    // made, the test body is skipped.
    void init() { QVERIFY(dir_.isValid()); }

    // Qt Test pairs a slot with its "_data" slot by name and runs it once per row, so renaming one
    // means renaming both.
    void stateTable_data();
    void stateTable();
    void openLeavesAnActiveView_data();
    void openLeavesAnActiveView();
    void viewsOfAnEmptyList();
    void aChangedListStartsAtTheTop_data();
    void aChangedListStartsAtTheTop();

  private:
    // One folder for all tests of the class: files written by one test are still there for the
    // next.
    QTemporaryDir dir_;
};

void ViewsTest::stateTable_data() {
    QTest::addColumn<QList<Step>>("steps");
    const View F = View::Frequency, L = View::Length, C = View::Count;
    QTest::newRow("length view and back") << QList<Step>{{1, L}, {1, F}};
    QTest::newRow("count view and back") << QList<Step>{{2, C}, {2, F}};
    // Box 1 is still ticked when box 2 is clicked. The expected C means box 1 has lost its tick by
    // itself, so that the next click on box 2 leads to F and not back to L.
    QTest::newRow("count view ticked in the length view") << QList<Step>{{1, L}, {2, C}, {2, F}};
    QTest::newRow("length view ticked in the count view") << QList<Step>{{2, C}, {1, L}, {1, F}};
    QTest::newRow("switching back and forth") << QList<Step>{
        {1, L}, {2, C}, {1, L}, {2, C}, {1, L}, {1, F}, {2, C}, {2, F}, {1, L}, {1, F}};
}

// Each row starts with a fresh window on the example, takes the labels before the first click, and
// checks list, boxes and labels after every step. A failing check ends the row, so the click it
// names is the first that went wrong.
void ViewsTest::stateTable() {
    QFETCH(QList<Step>, steps);
    Window w;
    OpenExample(w, dir_);
    QCOMPARE(ListItems(w.form), kExampleList);
    const QStringList labels = ReportLabelTexts(w.form);

    int n = 0;
    for (const Step& step : steps) {
        ++n;
        Click(step.box == 1 ? w.form.CheckBox1 : w.form.CheckBox2);
        const QStringList expected = step.expected == View::Length  ? kLengthView
                                     : step.expected == View::Count ? kCountView
                                                                    : kExampleList;
        const QByteArray where = "after click " + QByteArray::number(n);
        QVERIFY2(ListItems(w.form) == expected,
                 where + ": " + ListItems(w.form).join(QStringLiteral(" | ")).toUtf8());
        // Together the two checks allow at most one ticked box: in the frequency view both must be
        // unticked.
        QVERIFY2(w.form.CheckBox1->isChecked() == (step.expected == View::Length), where);
        QVERIFY2(w.form.CheckBox2->isChecked() == (step.expected == View::Count), where);
        QVERIFY2(ReportLabelTexts(w.form) == labels, where);
    }
    QVERIFY(w.errors.messages.isEmpty());
}

void ViewsTest::openLeavesAnActiveView_data() {
    QTest::addColumn<int>("box");
    QTest::newRow("from the length view") << 1;
    QTest::newRow("from the count view") << 2;
}

void ViewsTest::openLeavesAnActiveView() {
    QFETCH(int, box);
    Window w;
    OpenExample(w, dir_);
    Click(box == 1 ? w.form.CheckBox1 : w.form.CheckBox2);

    // A different file: the frequency list of the new file, both boxes unticked.
    w.chooser.answer = WriteFile(dir_, QStringLiteral("hond.txt"), "Hond hond kat\r\n");
    Click(w.form.btOpen);
    QVERIFY(!w.form.CheckBox1->isChecked());
    QVERIFY(!w.form.CheckBox2->isChecked());
    // "Hond" and "hond" count as one word, listed in lower case with its count; "kat" occurs once
    // and gets no count.
    QCOMPARE(ListItems(w.form), (QStringList{QStringLiteral("hond (2x)"), QStringLiteral("kat")}));

    // Cancelling the dialog from a view leaves the empty list.
    Click(box == 1 ? w.form.CheckBox1 : w.form.CheckBox2);
    // An answer without a value stands for a cancelled dialog.
    w.chooser.answer.reset();
    Click(w.form.btOpen);
    QVERIFY(!w.form.CheckBox1->isChecked());
    QVERIFY(!w.form.CheckBox2->isChecked());
    QVERIFY(ListItems(w.form).isEmpty());
}

void ViewsTest::viewsOfAnEmptyList() {
    Window w;
    const QStringList labels = ReportLabelTexts(w.form);
    // The order 1, 2, 2, 1 ticks the length view, switches to the count view, unticks that and
    // ticks the length view again, all without any file opened.
    for (QCheckBox* box :
         {w.form.CheckBox1, w.form.CheckBox2, w.form.CheckBox2, w.form.CheckBox1}) {
        Click(box);
        QVERIFY(ListItems(w.form).isEmpty());
    }
    QCOMPARE(ReportLabelTexts(w.form), labels);
    QVERIFY(w.errors.messages.isEmpty());
}

void ViewsTest::aChangedListStartsAtTheTop_data() {
    QTest::addColumn<int>("box");
    QTest::newRow("Sorteer Lengte ticked") << 1;
    QTest::newRow("Sorteer Dubbel ticked") << 2;
    // 0 stands for no box: the test clicks btOpen a second time instead, with the chooser's answer
    // unchanged.
    QTest::newRow("another file opened") << 0;
}

void ViewsTest::aChangedListStartsAtTheTop() {
    QFETCH(int, box);
    Window w;
    w.form.show();
    // The list must really be on screen, since its scroll ranges depend on its laid-out size.
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QByteArray text; // some hundred words, a few wider than the list
    for (int i = 0; i < 400; ++i) {
        QByteArray word = "w";
        // Appends the base-26 digits of i as letters, lowest first. For i = 39 that is "n" (13)
        // and "b" (1); with 39 times "e" and the "r" the word has 43 characters. For i = 0 the
        // loop adds nothing and the word is "wr".
        for (int n = i; n > 0; n /= 26)
            word += static_cast<char>('a' + n % 26);
        text += word + QByteArray(i % 40, 'e') + "r\r\n";
    }
    w.chooser.answer = WriteFile(dir_, QStringLiteral("lang.txt"), text);
    Click(w.form.btOpen);
    // Lets pending layout work run, so that the scroll bars have their ranges before these are
    // read.
    QCoreApplication::processEvents();
    QScrollBar* down = w.form.ListBox1->verticalScrollBar();
    QScrollBar* across = w.form.ListBox1->horizontalScrollBar();
    // Without a vertical range the bar would stay at 0 throughout, and the check for 0 at the end
    // would prove nothing.
    QVERIFY(down->maximum() > 0);
    down->setValue(down->maximum());
    across->setValue(across->maximum());
    if (box == 0)
        Click(w.form.btOpen);
    else
        Click(box == 1 ? w.form.CheckBox1 : w.form.CheckBox2);
    // Scrolling or layout that was put off until the event loop runs must be done before the
    // positions are compared.
    QCoreApplication::processEvents();
    QCOMPARE(down->value(), 0);
    QCOMPARE(across->value(), 0);
}

QTEST_MAIN(ViewsTest)
#include "window_views_test.moc"
