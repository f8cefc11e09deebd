#pragma once

// Shared pieces of the window tests: fakes for the seams of TForm1 and helpers that
// drive the real widgets.

#include "window/TForm1.h"
#include "window/desktop/ErrorReporter.h"
#include "window/desktop/FileChooser.h"

#include "support/ExampleTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

namespace telsom::testing {

// Answers the open dialog's question without showing it.
class FakeChooser final : public FileChooser {
  public:
    std::optional<QString> answer;
    std::optional<QStringList> answers; // several files chosen at once
    int calls = 0;
    std::optional<QString> ChooseFile() override {
        ++calls;
        return answer;
    }
    QStringList ChooseFiles() override {
        if (!answers) return FileChooser::ChooseFiles();
        ++calls;
        return *answers;
    }
};

// Keeps the messages the error box would show.
class RecordingReporter final : public ErrorReporter {
  public:
    QStringList messages;
    void ShowError(const QString& text) override { messages << text; }
};

// The main window with the dialog and the error box replaced, shown on screen.
struct Window {
    FakeChooser chooser;
    RecordingReporter errors;
    TForm1 form;

    Window() {
        form.SetFileChooser(&chooser);
        form.SetErrorReporter(&errors);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qWarning("window not exposed");
    }
};

inline void Click(QAbstractButton* button) {
    QPoint at = button->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        // On the box itself, wherever the caption ends.
        QStyleOptionButton option;
        option.initFrom(box);
        at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

inline QStringList ListItems(const TForm1& form) {
    const QAbstractItemModel* model = form.ListBox1->model();
    QStringList items;
    for (int row = 0; row < model->rowCount(); ++row)
        items << model->index(row, 0).data().toString();
    return items;
}

// Every line followed by CR LF, as the list's text reads.
inline QString CrLfText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The texts of the 17 labels of the report, in report order.
inline QStringList ReportLabelTexts(const TForm1& form) {
    QStringList texts;
    for (std::size_t i = 0; i < kLabelCount; ++i)
        texts << form.SummaryLabel(static_cast<LabelId>(i))->text();
    return texts;
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}
inline void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// Arms a timer that waits for a modal dialog of type T and runs act on it; act must
// close the dialog. Call before the click that opens the dialog and blocks.
template <class T> void WhenModal(std::function<void(T*)> act, int attemptsLeft = 500) {
    QTimer::singleShot(10, [act, attemptsLeft] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else if (attemptsLeft > 0)
            WhenModal<T>(act, attemptsLeft - 1);
    });
}

inline QStringList QStrings(const test::Texts& texts) {
    QStringList out;
    for (const std::u16string& text : texts)
        out << QString::fromStdU16String(text);
    return out;
}

// The worked example: two sentences around an empty line, CR LF line ends, cp1252.
inline const QByteArray kExampleText = QByteArray::fromStdString(test::kExample);
// Its frequency list.
inline const QStringList kExampleList = QStrings(test::kExampleList);
// Its fifteen summary labels, in report order from Label0.
inline const QStringList kExampleFigures = QStrings(test::kExampleLabels);
// The fifteen summary labels after a run without a text.
inline const QStringList kResetFigures = QStrings(test::kResetLabels);

// Answers the dialog with a file in dir holding the worked example and clicks "Open
// Tekstbestand"; returns the file's path.
inline QString OpenExample(Window& w, const QTemporaryDir& dir) {
    w.chooser.answer = WriteFile(dir, QStringLiteral("kat.txt"), kExampleText);
    Click(w.form.btOpen);
    return *w.chooser.answer;
}

// "Bestand: ..." and the last 50 characters of the name.
inline QString FileLabel(const QString& fileName) {
    return QStringLiteral("Bestand: ...") + fileName.right(50);
}

} // namespace telsom::testing
