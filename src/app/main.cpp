// Program entry: the application object, the main window, the event loop.

#include "app/StartOptions.h"

#include "window/TForm1.h"
#include "window/desktop/DutchTranslations.h"
#include "window/fonts/Fonts.h"

#include "platform/memory/ReleaseMemory.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QIcon AppIcon() {
    QIcon icon;
    // The scalable picture needs Qt's SVG plugin; the PNG is the same picture at 256 px.
    if (QImageReader::supportedImageFormats().contains("svg"))
        icon.addFile(QStringLiteral(":/icons/telsom.svg"));
    icon.addFile(QStringLiteral(":/icons/telsom.png"));
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    telsom::MapLargeBlocks(); // the scan's big buffers go back to the system when freed
    telsom::BoundMemoryUnderLimit();
    // --help and --version are answered before Qt starts, so they need no display.
    if (const auto early = telsom::ParseStartOptions(telsom::ArgumentsText(argc, argv));
        early.exitStatus == 0)
        return telsom::Finish(early);
    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...) out of argv
    const auto options = telsom::ParseStartOptions(telsom::ArgumentsText(argc, argv));
    if (options.exitStatus) return telsom::Finish(options);
    telsom::InstallDutchTranslations(app);
    QApplication::setApplicationName(QStringLiteral("telsom"));
    QApplication::setApplicationVersion(QStringLiteral(TELSOM_VERSION));
    // The title is not set as Qt's application display name: X11 would append it to
    // every window caption. The error box takes it as its caption (AppTitle).
    QApplication::setWindowIcon(AppIcon());
    // The program keeps no settings, but Qt's file dialog stores its history and
    // view state in the user's configuration folder; send that to a folder that
    // lives only as long as the process.
    QTemporaryDir scratch;
    if (scratch.isValid()) {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, scratch.path());
    }
    telsom::RegisterWindowFonts();

    telsom::TForm1 form;
    form.show();
    // Once the window shows: an error box then stands over it, as after the dialog.
    if (!options.fileNames.isEmpty())
        QTimer::singleShot(0, &form, [&form, &options] { form.OpenFiles(options.fileNames); });
    const int status = QApplication::exec();
    return status;
}
