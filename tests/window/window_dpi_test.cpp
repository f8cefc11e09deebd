// The window on scaled screens. Run once per scale factor (QT_SCALE_FACTOR 1, 1.5, 2)
// and once on two screens of different ratios: at 100 % the bitmap strikes stay; at
// any other ratio every caption is drawn in an outline face; at every ratio each
// caption fits its control; and a move to a screen of another ratio picks the faces
// again.

#include "WindowTesting.h"

#include "window/Controls.h"
#include "window/fonts/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QWindow>

using namespace telsom;
using namespace telsom::testing;

namespace {

bool Scaled(const QWidget& widget) {
    return !qFuzzyCompare(widget.devicePixelRatioF(), qreal(1));
}

bool HasBitmapMsSansSerif() {
    return QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")) &&
           BitmapFace(DesignFont(QStringLiteral("MS Sans Serif"), 13));
}

QString Caption(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

// How far the caption reaches from where it starts: a label's width as it sizes itself
// to its text, elsewhere the right end of the ink (a check box's caption fills its
// room to the last pixel at 100 %, its advance one pixel more).
int CaptionWidth(const QWidget* control) {
    if (auto* label = dynamic_cast<const Label*>(control)) return label->TextWidth();
    return control->fontMetrics().boundingRect(Caption(control)).right() + 1;
}

// Where the control draws its caption.
QRect CaptionRoom(const QWidget* control) {
    if (auto* box = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return control->contentsRect();
}

// The controls with a caption.
QList<QWidget*> CaptionedControls(const TForm1& form) {
    QList<QWidget*> controls;
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!Caption(control).isEmpty()) controls << control;
    }
    return controls;
}

// Checks that every caption fits its control, and that every font is an outline face
// when the screen is scaled.
void CheckFaces(const TForm1& form) {
    const bool scaled = Scaled(form);
    for (const QWidget* control : CaptionedControls(form)) {
        const QString name = control->objectName();
        const QString family = QFontInfo(control->font()).family();
        if (scaled)
            QVERIFY2(QFontDatabase::isSmoothlyScalable(family),
                     qPrintable(name + QStringLiteral(" is drawn in the bitmap ") + family));
        const QRect room = CaptionRoom(control);
        QVERIFY2(CaptionWidth(control) <= room.width(),
                 qPrintable(QStringLiteral("%1: caption %2 px wide, room %3 px")
                                .arg(name)
                                .arg(CaptionWidth(control))
                                .arg(room.width())));
        QVERIFY2(control->fontMetrics().height() <= room.height(),
                 qPrintable(QStringLiteral("%1: a line of %2 px in %3 px")
                                .arg(name)
                                .arg(control->fontMetrics().height())
                                .arg(room.height())));
    }
}

// The fonts of the window's controls, by name.
QMap<QString, QFont> Fonts(const TForm1& form) {
    QMap<QString, QFont> fonts;
    for (const QWidget* control : CaptionedControls(form))
        fonts.insert(control->objectName(), control->font());
    return fonts;
}

QMap<QString, QRect> Geometries(const TForm1& form) {
    QMap<QString, QRect> geometries;
    for (const QWidget* control : CaptionedControls(form))
        geometries.insert(control->objectName(), control->geometry());
    return geometries;
}

// Where each label's text stands: the baseline, in the window.
QMap<QString, int> Baselines(const TForm1& form) {
    QMap<QString, int> baselines;
    for (const QLabel* label : form.findChildren<QLabel*>())
        baselines.insert(label->objectName(),
                         label->y() + label->contentsRect().top() + label->fontMetrics().ascent());
    return baselines;
}

QScreen* ScreenWithRatio(bool scaled) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (!qFuzzyCompare(screen->devicePixelRatio(), qreal(1)) == scaled) return screen;
    }
    return nullptr;
}

void MoveTo(TForm1& form, QScreen* screen) {
    form.move(screen->availableGeometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(form.screen(), screen);
}

} // namespace

class DpiTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { RegisterWindowFonts(); }

    void captionsAreSharpAndFit();
    void figuresFitAfterAScan();
    void labelsOfOneRowShareABaseline();
    void bitmapStrikesStayAtOneHundredPercent();
    void anotherScreenPicksTheFacesAgain();

  private:
    QTemporaryDir dir_;
};

void DpiTest::captionsAreSharpAndFit() {
    Window w;
    qInfo("device-pixel ratio %g", w.form.devicePixelRatioF());
    CheckFaces(w.form);
    // The labels keep their places, and a label that sits before another on its row
    // ends before it as it does at 100 %.
    for (QLabel* label : w.form.findChildren<QLabel*>()) {
        const QWidget* next = nullptr;
        for (QWidget* other : w.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other->y() == label->y() && other->x() > label->x() &&
                (!next || other->x() < next->x()))
                next = other;
        }
        if (next)
            QVERIFY2(label->x() + CaptionWidth(label) <= next->x() + 1,
                     qPrintable(label->objectName() + QStringLiteral(" runs into ") +
                                next->objectName()));
    }
}

void DpiTest::figuresFitAfterAScan() {
    // The figures replace the captions in the face the screen calls for.
    QVERIFY(dir_.isValid());
    Window w;
    OpenExample(w, dir_);
    QCOMPARE(ListItems(w.form), kExampleList);
    CheckFaces(w.form);
}

void DpiTest::labelsOfOneRowShareABaseline() {
    // Also where the faces differ: "Plus: " is bold, the text after it regular.
    Window w;
    const QMap<QString, int> baselines = Baselines(w.form);
    const std::pair<const char*, const char*> rows[] = {{"Label9", "Label1"},
                                                        {"Label14", "Label3"},
                                                        {"Label16", "Label15"},
                                                        {"Label19", "Label17"}};
    for (const auto& [first, second] : rows) {
        const int a = baselines.value(QLatin1String(first));
        const int b = baselines.value(QLatin1String(second));
        QVERIFY2(qAbs(a - b) <= 1, qPrintable(QStringLiteral("%1 at %2, %3 at %4")
                                                  .arg(QLatin1String(first))
                                                  .arg(a)
                                                  .arg(QLatin1String(second))
                                                  .arg(b)));
    }
}

void DpiTest::bitmapStrikesStayAtOneHundredPercent() {
    Window w;
    if (Scaled(w.form)) QSKIP("the screen is scaled");
    QVERIFY2(HasBitmapMsSansSerif(), "the bitmap MS Sans Serif (fonts-wine) is missing");
    for (const QWidget* control : CaptionedControls(w.form)) {
        if (control->font().family() == QLatin1String("MS Sans Serif"))
            QVERIFY2(BitmapFace(control->font()), qPrintable(control->objectName()));
    }
}

void DpiTest::anotherScreenPicksTheFacesAgain() {
    QScreen* plain = ScreenWithRatio(false);
    QScreen* scaled = ScreenWithRatio(true);
    if (!plain || !scaled) QSKIP("needs two screens, one at 100 % and one scaled");

    // A window made on the first screen, at 100 %, has the design fonts.
    Window w;
    MoveTo(w.form, plain);
    const QMap<QString, QFont> design = Fonts(w.form);
    const QMap<QString, QRect> geometries = Geometries(w.form);
    const QMap<QString, int> baselines = Baselines(w.form);

    MoveTo(w.form, scaled);
    QVERIFY(Scaled(w.form));
    CheckFaces(w.form);
    QVERIFY2(HasBitmapMsSansSerif(), "the bitmap MS Sans Serif (fonts-wine) is missing");
    QVERIFY(Fonts(w.form) != design);
    // Each text stands where it stood at 100 %.
    const QMap<QString, int> scaledBaselines = Baselines(w.form);
    for (auto it = baselines.cbegin(); it != baselines.cend(); ++it)
        QVERIFY2(qAbs(scaledBaselines.value(it.key()) - it.value()) <= 1,
                 qPrintable(QStringLiteral("%1 at %2, at 100 % %3")
                                .arg(it.key())
                                .arg(scaledBaselines.value(it.key()))
                                .arg(it.value())));

    // Back at 100 %: the design fonts and the design widths again.
    MoveTo(w.form, plain);
    QVERIFY(!Scaled(w.form));
    QVERIFY(Fonts(w.form) == design);
    QCOMPARE(Geometries(w.form), geometries);
}

QTEST_MAIN(DpiTest)
#include "window_dpi_test.moc"
