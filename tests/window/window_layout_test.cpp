// The main window as designed: every control's place, size, caption, font, colour and
// hint, the tab order, and a window that keeps its size.

#include "WindowTesting.h"
#include "support/LetterTesting.h"

#include "window/Controls.h"
#include "window/fonts/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QToolButton>

using namespace telsom;
using namespace telsom::testing;

namespace {

// Caption colours of the rows in controls_data that differ from the default; a row that names no
// colour carries an invalid QColor instead.
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

// Qt quietly substitutes another family for an absent one, and the widths and strikes measured
// below would then be the substitute's. Asking for the family by name turns that into a message
// about the missing font.
bool HasMsSansSerif() {
    return QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"));
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this once before the first test, so the fonts are registered before a window or
    // a font lookup uses them.
    void initTestCase() { RegisterWindowFonts(); }

    void controls_data();
    void controls();
    void labelsOnlyGrowToTheRight();
    void windowKeepsItsSize();
    void tabOrderFollowsTheDesign();
    void hintsAreTheDesignsAndNameTheShortcuts();
    void speedButtonsAreFlatAndTakeNoFocus();
    void xButtonClosesTheWindow();
    void listShowsTheCoreList();
    void bitmapFontUsesTheStrikeOfTheCharacterHeight_data();
    void bitmapFontUsesTheStrikeOfTheCharacterHeight();
};

void LayoutTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("charHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour"); // invalid: the default text colour

    const QString ms = QStringLiteral("MS Sans Serif");
    // The name serves twice: as the row's tag and as the objectName that controls() searches for,
    // so it has to match the control exactly. A row that leaves out the last arguments expects a
    // plain, upright font in the default colour.
    auto row = [&](const char* name, QRect geometry, const char* caption, const QString& family,
                   int height, bool bold = false, bool italic = false, QColor colour = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << QString::fromUtf8(caption)
                            << family << height << bold << italic << colour;
    };
    // Captions are compared exactly, so trailing blanks count: Label16 has "Waarvan: " at 61
    // pixels where Label9 has "Waarvan:" at 58.
    row("Label10", {9, 11, 400, 16}, "Bestand: ", ms, 13);
    row("btHelp", {445, 5, 23, 26}, "?", QStringLiteral("Times New Roman"), 21, true, false, kRed);
    row("btOpen", {8, 35, 128, 24}, "Open Tekstbestand", ms, 11);
    row("btPlaktxt", {143, 35, 67, 24}, "Plak", ms, 11);
    row("Label5", {224, 39, 116, 20}, "Samenvatting:", ms, 16, true, false, kNavy);
    // The list is neither a label nor a button, so controls() does not compare its empty caption;
    // place, font and colour still count.
    row("ListBox1", {8, 62, 202, 421}, "", QStringLiteral("Courier New"), 13);
    row("Label0", {224, 73, 143, 16}, "Tekens (+Spc/Tabs)", ms, 13, true, false, kNavy);
    row("Label9", {224, 96, 58, 16}, "Waarvan:", ms, 13);
    row("Label1", {287, 96, 121, 16}, "Tekens (-Spc/Tabs)", ms, 13);
    row("Label8", {287, 119, 40, 16}, "Letters", ms, 13);
    row("Label4", {287, 143, 37, 16}, "Cijfers", ms, 13);
    row("Label6", {224, 166, 51, 16}, "Regels", ms, 13, true, false, kNavy);
    row("Label14", {224, 185, 58, 16}, "Waarvan:", ms, 13);
    row("Label3", {287, 185, 81, 16}, "Tekst Regels", ms, 13);
    row("Label13", {287, 208, 78, 16}, "Lege Regels", ms, 13);
    row("Label12", {224, 231, 146, 16}, "Tekens in langste Regel", ms, 13);
    row("Label2", {224, 257, 143, 16}, "Woorden of Getallen", ms, 13, true, false, kNavy);
    row("Label16", {224, 280, 61, 16}, "Waarvan: ", ms, 13);
    row("Label15", {287, 280, 102, 16}, "Unieke Woorden", ms, 13);
    row("Label18", {287, 304, 111, 16}, "Dubbele Woorden", ms, 13);
    row("Label20", {287, 327, 130, 16}, "Getallen / Datums etc.", ms, 13);
    row("Label7", {224, 351, 148, 16}, "Letters in Langste Woord", ms, 13);
    row("Label11", {224, 371, 90, 16}, "Langste Woord ", QStringLiteral("Tahoma"), 13, false, true);
    row("Label19", {224, 402, 39, 16}, "Plus: ", ms, 13, true, false, kNavy);
    row("Label17", {262, 402, 164, 16}, "Div. Tekens of Combinaties", ms, 13);
    row("CheckBox1", {224, 432, 110, 22}, "Sorteer Lengte", ms, 13);
    row("CheckBox2", {339, 435, 110, 17}, "Sorteer Dubbel", ms, 13);
    row("btCopie", {224, 460, 75, 22}, "Copy List", ms, 11);
    row("btCopyInf", {339, 460, 75, 22}, "Copy Info", ms, 11);
    row("SpeedButton1", {445, 463, 23, 22}, "X", ms, 11, true, false, kRed);
}

void LayoutTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, charHeight);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    Window w;
    // The search stops at the window's own children, so an inner part of a control, such as the
    // list's viewport, cannot be found by mistake.
    auto* control = w.form.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // A child counts as visible only while its window is shown, so this check also needs Window to
    // have shown the form.
    QVERIFY(control->isVisible());

    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        // Comparing two booleans checks both ways: Label10 must wrap, and another label must not.
        QCOMPARE(label->wordWrap(), name == QLatin1String("Label10"));
        // A label sized to its text measures its caption at the designed width, so
        // the fonts stand in for the designed ones (scripts/setup.sh installs them).
        if (name != QLatin1String("Label10")) {
            QVERIFY2(HasMsSansSerif(), "the bitmap MS Sans Serif (fonts-wine) is missing");
            // The cast above proves a QLabel only; this one relies on the form's labels being of
            // the project's own Label type, which has TextWidth. Label5, for example, must measure
            // 116 pixels in bold.
            QCOMPARE(static_cast<Label*>(label)->TextWidth(), geometry.width());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), caption);
    }

    const QFont font = control->font();
    // charHeight is a character height, not the pixel size of a QFont, so the expected size comes
    // from DesignFont. QFont::family gives the name asked for, even where Qt shows another, which
    // is why the label branch checks the installed font separately.
    const QFont expected = DesignFont(family, charHeight, bold, italic);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), expected.pixelSize());
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);

    // The text colour sits in a different palette role for a tool button, and the two red rows,
    // btHelp and SpeedButton1, are tool buttons. Reading WindowText there would miss their colour.
    const QPalette::ColorRole role =
        qobject_cast<QToolButton*>(control) ? QPalette::ButtonText : QPalette::WindowText;
    const QColor shown = control->palette().color(role);
    // Without a colour of its own a control must show what the form's palette gives for the same
    // role, so the test does not depend on the desktop's theme.
    if (colour.isValid())
        QCOMPARE(shown, colour);
    else
        QCOMPARE(shown, w.form.palette().color(role));
}

void LayoutTest::labelsOnlyGrowToTheRight() {
    // After a cancelled scan the figures replace the captions: every summary label keeps
    // its left edge and top and fits its new text; Label10 keeps its area.
    Window w;
    // The geometry is saved before the click, because the click replaces the captions and resizes
    // the labels.
    QMap<QLabel*, QRect> before;
    for (QLabel* label : w.form.findChildren<QLabel*>())
        before.insert(label, label->geometry());
    Click(w.form.btOpen);
    QCOMPARE(w.form.Label10->text(), QStringLiteral("Bestand: ..."));
    QCOMPARE(w.form.Label10->geometry(), QRect(9, 11, 400, 16));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QLabel* label = it.key();
        QCOMPARE(label->pos(), it.value().topLeft());
        // Label10 has a fixed area and wraps its text, so its width says nothing about the length
        // of its text.
        if (label == w.form.Label10) continue;
        // The text is measured in the label's own font, and a wider label passes too. The object
        // name in the message tells which label in the loop was too narrow.
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->objectName()));
    }
}

void LayoutTest::windowKeepsItsSize() {
    Window w;
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Telsom - Woorden & Regels Teller - vs4.0"));
    QCOMPARE(w.form.size(), QSize(474, 491));
    // Equal minimum and maximum sizes are what fix the window: Qt clamps a requested size between
    // them, so the resize to 800 by 700 below ends at 474 by 491.
    QCOMPARE(w.form.minimumSize(), QSize(474, 491));
    QCOMPARE(w.form.maximumSize(), QSize(474, 491));
    const Qt::WindowFlags frame = w.form.windowFlags();
    QVERIFY(frame & Qt::WindowSystemMenuHint);
    QVERIFY(frame & Qt::WindowMinimizeButtonHint);
    QVERIFY(frame & Qt::WindowMaximizeButtonHint);

    w.form.resize(800, 700);
    QCOMPARE(w.form.size(), QSize(474, 491));
    w.form.showMaximized();
    // The window system may answer a change of state later. Checking at once could pass before a
    // maximised size arrives.
    QTest::qWait(50);
    QCOMPARE(w.form.size(), QSize(474, 491));
    QVERIFY(!w.form.isMaximized());
}

void LayoutTest::tabOrderFollowsTheDesign() {
    Window w;
    QApplication::setActiveWindow(&w.form);
    // Without an active window QApplication::focusWidget() is null, and the keys below would have
    // no receiver.
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.form.btOpen));

    // The round starts and ends at btOpen, so seven presses of Tab prove the full circle and leave
    // no room for an eighth stop. btHelp and SpeedButton1 are absent because they take no focus.
    const QList<QWidget*> order = {w.form.ListBox1,  w.form.btCopie,   w.form.btCopyInf,
                                   w.form.CheckBox1, w.form.CheckBox2, w.form.btPlaktxt,
                                   w.form.btOpen};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Names are compared instead of pointers, so a failure says which control got the focus.
        QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
    }
}

void LayoutTest::hintsAreTheDesignsAndNameTheShortcuts() {
    // The four hints of the design, extended with the keys where a shortcut exists; the
    // other buttons with a shortcut name it; no other control has a hint.
    Window w;
    // Hints are compared exactly, the blank at the end of the one for CheckBox1 included.
    const QMap<QString, QString> hints = {
        {QStringLiteral("btOpen"), QStringLiteral("Open een tekstbestand (Ctrl+O)")},
        {QStringLiteral("btPlaktxt"), QStringLiteral("Alleen voor Dubbele woorden (Ctrl+V)")},
        {QStringLiteral("btHelp"), QStringLiteral("Help (F1)")},
        {QStringLiteral("btCopie"), QStringLiteral("Kopieer de woordenlijst (Ctrl+Shift+L)")},
        {QStringLiteral("btCopyInf"), QStringLiteral("Kopieer de samenvatting (Ctrl+Shift+C)")},
        {QStringLiteral("CheckBox1"),
         QStringLiteral("Sorteer op woordlengte zonder dubbelaantal ")},
        {QStringLiteral("CheckBox2"), QStringLiteral("Sorteer op aantal dubbele woorden")},
        {QStringLiteral("SpeedButton1"), QStringLiteral("Close (Ctrl+Q)")},
    };
    const QList<QWidget*> controls = w.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Equal to the number of rows in controls_data, so a control added to the form is noticed here
    // even if it gets no row there.
    QCOMPARE(controls.size(), 30);
    // QMap::value gives an empty string for a name that is not in the map, so the 22 controls
    // without an entry must have no tool tip.
    for (QWidget* control : controls)
        QCOMPARE(control->toolTip(), hints.value(control->objectName()));
}

void LayoutTest::speedButtonsAreFlatAndTakeNoFocus() {
    Window w;
    for (QToolButton* button : {w.form.btHelp, w.form.SpeedButton1}) {
        QVERIFY(button->autoRaise());
        // With this policy neither Tab nor a click moves the focus to the button, so the control
        // in use keeps it.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    for (QLabel* label : w.form.findChildren<QLabel*>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void LayoutTest::xButtonClosesTheWindow() {
    Window w;
    w.chooser.answer.reset();
    Click(w.form.btOpen); // also right after a scan, nothing is asked
    Click(w.form.SpeedButton1);
    // Closing hides the form; the object itself lives until w goes out of scope, so it can still
    // be asked.
    QVERIFY(!w.form.isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void LayoutTest::listShowsTheCoreList() {
    // The list box is a view of the core's list: no items of its own, rows of one height,
    // no type-ahead jump.
    Window w;
    QVERIFY(w.form.ListBox1->uniformItemSizes());
    // The words go straight into the core, past the window, so the list has no news of them until
    // a handler runs.
    LetterTesting::Words(w.form.Core()).Add(u"kat");
    LetterTesting::Words(w.form.Core()).Add(u"hond");
    Click(w.form.btCopie); // any handler shows the core's state afterwards
    // The words appear in the order they were added, not by alphabet.
    QCOMPARE(ListItems(w.form), (QStringList{QStringLiteral("kat"), QStringLiteral("hond")}));

    w.form.ListBox1->setFocus();
    // Row 0 is "kat". A type-ahead search for "h" would move the current row to "hond", row 1.
    w.form.ListBox1->setCurrentIndex(w.form.ListBox1->model()->index(0, 0));
    QTest::keyClicks(w.form.ListBox1, QStringLiteral("h"));
    QCOMPARE(w.form.ListBox1->currentIndex().row(), 0);
}

void LayoutTest::bitmapFontUsesTheStrikeOfTheCharacterHeight_data() {
    QTest::addColumn<int>("charHeight");
    QTest::addColumn<int>("strike");
    // At 96 dots per inch 8 points are 8 * 96 / 72 = 10.7, rounded to 11 pixels of character
    // height; the strike is taller, 13.
    QTest::newRow("8 pt: 11 px characters") << 11 << 13;
    QTest::newRow("10 pt: 13 px characters") << 13 << 16;
    QTest::newRow("12 pt: 16 px characters") << 16 << 20;
}

void LayoutTest::bitmapFontUsesTheStrikeOfTheCharacterHeight() {
    QFETCH(int, charHeight);
    QFETCH(int, strike);
    QVERIFY2(HasMsSansSerif(), "the bitmap MS Sans Serif (fonts-wine) is missing");
    // QFontInfo describes the font Qt really picked, whereas QFont would only repeat the request.
    const QFontInfo shown(DesignFont(QStringLiteral("MS Sans Serif"), charHeight));
    QCOMPARE(shown.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(shown.pixelSize(), strike);
}

QTEST_MAIN(LayoutTest)
#include "window_layout_test.moc"
