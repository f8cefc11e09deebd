#include "window/desktop/FileChooser.h"

#include <QComboBox>
#include <QFileDialog>
#include <QStringList>

namespace telsom {

std::optional<QString> DialogFileChooser::ChooseFile() {
    // A fresh dialog every time: no file is preselected.
    QFileDialog dialog(parent_, QStringLiteral("Open een tekst"));
    dialog.setObjectName(QString::fromLatin1(kObjectName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The second entry stands for every file, as "*.*" does on Windows; Qt's "*.*"
    // would miss names without a dot, so its pattern is "*".
    dialog.setNameFilters({QStringLiteral("*.txt (*.txt)"), QStringLiteral("(*.*) (*)")});
    // setNameFilters simplifies the shown names, which drops the leading blank.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        types->setItemText(0, QStringLiteral("*.txt"));
        types->setItemText(1, QStringLiteral(" (*.*)"));
    }
    dialog.selectNameFilter(dialog.nameFilters().constFirst());

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.constFirst().isEmpty()) return std::nullopt;
    return files.constFirst();
}

} // namespace telsom
