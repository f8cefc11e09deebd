// The help window: built on every press of "?", its text and layout, closed by "OK",
// by its close box or by Escape, and gone afterwards.

#include "WindowTesting.h"

#include "window/HelpBox.h"
#include "window/HelpText.h"

#include <QDialog>
#include <QFontInfo>

using namespace telsom;
using namespace telsom::testing;

namespace {

// The help text as the label shows it: one line per line.
const QStringList kHelpLines = {
    QStringLiteral("-- Een programma om dubbele woorden te zoeken."),
    QStringLiteral("   Telt dubbele woorden + sorteert ze op aantal  of lengte."),
    QString::fromUtf8("Woorden met een streepje worden als \xC3\xA9\xC3\xA9n woord beschouwd."),
    QStringLiteral("Woordscheidening bij punt, komma, apostrophe, haakjes etc.."),
    QStringLiteral("Getallen worden niet gescheiden bij een . , : - / dit om getallen in,"),
    QStringLiteral("datums, tijd, bedragen, telefoonnummers e.d. bij elkaar te houden."),
    QStringLiteral("Woorden van 1 letter of 3 of meer dezelfde niet-letters worden wel"),
    QStringLiteral("geteld maar niet vermeld, getallen van 1 of 2 cijfers wel."),
    QStringLiteral("Getallen in een woord of andere speciale tekens worden eruit"),
    QStringLiteral("gefilterd, behalve dus het '-'. Getallen worden apart vermeld."),
    QStringLiteral("Met de lengte van getallen wordt geen rekening gehouden."),
    QStringLiteral("Voor een beter resultaat om dubbele woorden te tellen en omdat ik"),
    QStringLiteral("dat handiger vind wordt elk woord omgezet naar kleine letters."),
    QStringLiteral("Een combinatie is een set van dezelfde of vreemde tekens."),
    QStringLiteral("Woorden van 1 of alleen dezelfde letters worden niet getoond."),
    QStringLiteral("Regeleindes (Ctrl+LF) worden niet meegeteld."),
    QStringLiteral("- PLAK: het klembord, toont alleen woordenlijst. Woorden"),
    QStringLiteral("  + getallen worden hierbij zonder uitzondering gescheiden."),
    QString(),
    QStringLiteral("vs 4.0 / 08.04.2026"),
};

// What the test saw of a help window.
struct Seen {
    // A QPointer turns null by itself when the dialog is destroyed, so it can be tested after
    // closing. The other fields are copies, because by the time the tests compare them the dialog
    // is gone.
    QPointer<QDialog> box;
    QString title;
    QSize size, minimum, maximum;
    Qt::WindowFlags flags;
    QString text;
    QRect labelGeometry;
    QSize labelHint;
    QString fontFamily;
    int fontPoints = 0;
    QRect okGeometry;
    QString okCaption;
    bool okHasFocus = false;
    QPoint position;
};

// One value for each way a user can leave the window; closingWays runs through all three.
enum class Close { Ok, CloseBox, Escape };

// Arms the timer that records the help window and closes it the given way.
void SeeAndClose(Seen& seen, Close how) {
    // Runs while the help window is blocking its caller. It holds seen by reference, so the
    // caller's Seen must live until the window has closed; how is copied because this function has
    // returned by then.
    WhenModal<QDialog>([&seen, how](QDialog* box) {
        seen.box = box;
        seen.title = box->windowTitle();
        seen.size = box->size();
        seen.minimum = box->minimumSize();
        seen.maximum = box->maximumSize();
        seen.flags = box->windowFlags();
        seen.position = box->pos();
        auto* label = box->findChild<QLabel*>(QString::fromLatin1(kHelpLabelName));
        auto* ok = box->findChild<QPushButton*>(QString::fromLatin1(kHelpOkName));
        // Without the label or the button there is nothing to press. Closing here lets the blocked
        // call return, and the fields left at their defaults then fail the comparisons.
        if (!label || !ok) {
            box->reject();
            return;
        }
        seen.text = label->text();
        seen.labelGeometry = label->geometry();
        seen.labelHint = label->sizeHint();
        seen.fontFamily = label->font().family();
        seen.fontPoints = label->font().pointSize();
        seen.okGeometry = ok->geometry();
        seen.okCaption = ok->text();
        // Asks the dialog which of its widgets holds the focus, which does not depend on the
        // window being the active one on the desktop.
        seen.okHasFocus = box->focusWidget() == ok;
        switch (how) {
        case Close::Ok:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Close::CloseBox:
            box->close();
            break;
        case Close::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        }
        // Reached with the window still visible only if the chosen way did not close it. For the
        // OK row of closingWays the result is then Rejected instead of Accepted, so the failure
        // still shows.
        if (box->isVisible()) box->reject(); // never leave the test blocked
    });
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in this order. A slot
// ending in _data is not a test itself but supplies the rows for the one it is named after.
class HelpTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void helpTextIsTwentyLinesSeparatedByCr();
    void helpButtonShowsTheHelpWindow();
    void closingWays_data();
    void closingWays();
    void eachPressBuildsAFreshWindow();
};

// The text is read up to its terminating zero. Twenty lines mean nineteen CRs and none at the end,
// since split keeps empty parts: the blank nineteenth line counts, and a trailing CR would add a
// twenty-first entry.
void HelpTest::helpTextIsTwentyLinesSeparatedByCr() {
    const QString text = QString::fromUtf16(kHelpText);
    QVERIFY(!text.contains(u'\n'));
    QCOMPARE(text.split(u'\r'), kHelpLines);
}

void HelpTest::helpButtonShowsTheHelpWindow() {
    Window w;
    Seen seen;
    // Must come before the click, which returns only once the window has closed.
    SeeAndClose(seen, Close::Ok);
    Click(w.form.btHelp);

    // A default QString is null, so this shows that the window was really seen. The later check
    // for a null box would also hold if no window had ever appeared.
    QVERIFY(!seen.title.isNull());
    QCOMPARE(seen.title, QStringLiteral("Help"));
    // Equal size, minimum and maximum mean that the user cannot resize the window.
    QCOMPARE(seen.size, QSize(470, 460));
    QCOMPARE(seen.minimum, QSize(470, 460));
    QCOMPARE(seen.maximum, QSize(470, 460));
    QVERIFY(!(seen.flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(seen.flags & Qt::WindowMinimizeButtonHint));
    // The source text separates lines with CR, while the label has to hold LF.
    QCOMPARE(seen.text.split(u'\n'), kHelpLines);
    QCOMPARE(seen.labelGeometry.topLeft(), QPoint(20, 20));
    QCOMPARE(seen.labelGeometry.size(), seen.labelHint); // sized to its text
    QCOMPARE(seen.fontFamily, QStringLiteral("Arial"));
    QCOMPARE(seen.fontPoints, 11);
    QCOMPARE(seen.okCaption, QStringLiteral("OK"));
    // Centred horizontally: (470 - 80) / 2 = 195. The bottom edge is at 420 + 25 = 445, which
    // leaves 15 pixels below the button.
    QCOMPARE(seen.okGeometry, QRect(195, 420, 80, 25));
    QVERIFY(seen.okHasFocus);

    QVERIFY(seen.box.isNull()); // destroyed when it closed
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(w.errors.messages.isEmpty());
}

void HelpTest::closingWays_data() {
    QTest::addColumn<Close>("how");
    QTest::addColumn<int>("result");
    // The casts matter: QFETCH needs the exact type of the column, and QDialog::Accepted is an
    // enum value, not an int.
    QTest::newRow("OK button") << Close::Ok << int(QDialog::Accepted);
    QTest::newRow("close box") << Close::CloseBox << int(QDialog::Rejected);
    QTest::newRow("Escape") << Close::Escape << int(QDialog::Rejected);
}

void HelpTest::closingWays() {
    QFETCH(Close, how);
    QFETCH(int, result);
    Seen seen;
    SeeAndClose(seen, how);
    // Calls the function directly, without a main window, to get at the dialog's result code. The
    // short text with a single CR also shows the change to LF.
    QCOMPARE(ShowHelpBox(QStringLiteral("a\rb"), QStringLiteral("Arial"), 11), result);
    QCOMPARE(seen.text, QStringLiteral("a\nb"));
    QVERIFY(seen.box.isNull());
}

void HelpTest::eachPressBuildsAFreshWindow() {
    Window w;
    Seen first, second;
    SeeAndClose(first, Close::CloseBox);
    Click(w.form.btHelp);
    // Each press needs its own arming beforehand. The two windows are closed in different ways, so
    // the second must look the same however the first one ended.
    SeeAndClose(second, Close::Ok);
    Click(w.form.btHelp);

    QVERIFY(!first.title.isNull());
    QVERIFY(!second.title.isNull());
    QVERIFY(first.box.isNull());
    QVERIFY(second.box.isNull());
    QCOMPARE(second.text, first.text);
    // The second window opens at the same spot, not shifted from where the first one was.
    QCOMPARE(second.position, first.position);
    // Closing the help must leave the main window open.
    QVERIFY(w.form.isVisible());
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(HelpTest)
#include "window_help_test.moc"
