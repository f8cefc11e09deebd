/*
 * Runs a critical message box in its own event loop and returns once it is closed.
 */
#include "window/desktop/ErrorReporter.h"

#include "window/AppTitle.h"

#include <QMessageBox>

namespace telsom {

void MessageBoxErrorReporter::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, AppTitle(), text, QMessageBox::Ok, parent_);
    box.exec();
}

} // namespace telsom
