/*
 * Reads and writes the clipboard as UTF-16 text, reaching it through one helper that throws when
 * there is none.
 */
#include "window/desktop/QtClipboard.h"

#include "platform/system/InOutError.h"

#include <QClipboard>
#include <QGuiApplication>

namespace telsom {

namespace {

QClipboard& SystemClipboard() {
    // The cast gives null both without an application object and with a console-only one, so
    // clipboard() is asked only under a GUI application.
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard) throw ClipboardError("Cannot open clipboard");
    return *clipboard;
}

} // namespace

std::u16string QtClipboard::GetText() {
    // A clipboard without text gives the empty text.
    return SystemClipboard().text().toStdU16String();
}

void QtClipboard::SetText(std::u16string_view text) {
    SystemClipboard().setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace telsom
