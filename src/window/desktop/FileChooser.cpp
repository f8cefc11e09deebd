#include "window/desktop/FileChooser.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QStringList>

namespace telsom {

std::optional<QString> DialogFileChooser::ChooseFile() {
    const QStringList files = ChooseFiles();
    return files.isEmpty() ? std::nullopt : std::optional(files.constFirst());
}

QStringList DialogFileChooser::ChooseFiles() {
    // A fresh dialog every time: no file is preselected.
    QFileDialog dialog(parent_, QStringLiteral("Open een tekst"));
    dialog.setObjectName(QString::fromLatin1(kObjectName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (!folder_.isEmpty()) dialog.setDirectory(folder_);
    // The second entry stands for every file, as "*.*" does on Windows; Qt's "*.*"
    // would miss names without a dot, so its pattern is "*".
    // A third entry, after the two of old, shows the documents whose text is read.
    dialog.setNameFilters({QStringLiteral("*.txt (*.txt)"), QStringLiteral("(*.*) (*)"),
                           QStringLiteral("Teksten en documenten (*.txt *.text *.docx *.odt "
                                          "*.epub *.html *.htm *.xhtml *.pdf)")});
    // setNameFilters simplifies the shown names, which drops the leading blank.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        types->setItemText(0, QStringLiteral("*.txt"));
        types->setItemText(1, QStringLiteral(" (*.*)"));
        types->setItemText(2, QStringLiteral("Teksten en documenten"));
    }
    dialog.selectNameFilter(dialog.nameFilters().constFirst());
    // Any name may be typed (AnyFile), and several files may be selected in the list,
    // which puts their names in the name field, each in quotes; selectedFiles then
    // gives them all.
    for (const char* view : {"listView", "treeView"})
        if (auto* items = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(view)))
            items->setSelectionMode(QAbstractItemView::ExtendedSelection);

    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList files = dialog.selectedFiles();
    files.removeAll(QString());
    return files;
}

} // namespace telsom
