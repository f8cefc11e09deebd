/*
 * Turns the program's arguments into a StartOptions and carries out its early exits. ArgumentsText
 * makes the text that ParseStartOptions reads; a result with an exit status goes to Finish, which
 * writes the message and gives the status to exit with. A result without one carries the file
 * names for the window.
 */
#include "app/StartOptions.h"

#include "platform/system/FilePath.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

namespace telsom {

namespace {

const QString kUsage = QStringLiteral("Usage: telsom [--help] [--version] [FILE...]\n");

const QString kHelp = QStringLiteral(
    "Usage: telsom [FILE...]\n"
    "\n"
    "Opens Telsom's window, which counts the characters, lines and words of a text file\n"
    "and lists its repeated words. With FILE, opens that file at start, as \"Open\n"
    "Tekstbestand\" does when FILE is chosen in its dialog. Several files, or a folder\n"
    "(its text files, in name order), open as one analysis.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the window closes or after --help or --version, 2 on bad usage.\n");

StartOptions Usage(const QString& problem) {
    return {2, QStringLiteral("telsom: ") + problem + QLatin1Char('\n') + kUsage, {}};
}

} // namespace

StartOptions ParseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    // With this mode -help reads as --help, not as the letters -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the text file to open"));
    // The outcome is kept until help and version have been looked at: "--bogus --help" fails to
    // parse and still gives the help with status 0.
    const bool parsed = parser.parse(arguments);

    if (parser.isSet(help)) return {0, kHelp, {}};
    if (parser.isSet(version))
        return {
            0, QStringLiteral("telsom ") + QStringLiteral(TELSOM_VERSION) + QLatin1Char('\n'), {}};
    if (!parsed) return Usage(parser.errorText());
    const QStringList files = parser.positionalArguments();
    QStringList names;
    for (const QString& file : files) {
        // One empty name refuses the whole line, and the names gathered before it are dropped.
        if (file.isEmpty()) return Usage(QStringLiteral("FILE is empty"));
        const std::string path = DialogPath(FilePathBytes(file.toStdU16String()));
        names << QString::fromStdU16String(FilePathText(path));
    }
    return {std::nullopt, {}, names};
}

QStringList ArgumentsText(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromStdU16String(FilePathText(argv[i]));
    return arguments;
}

int Finish(const StartOptions& options) {
    const QByteArray text = options.message.toUtf8();
    // An unset exitStatus does not compare equal to 0, so it selects stderr.
    std::FILE* stream = options.exitStatus == 0 ? stdout : stderr;
    // The flush belongs to the test: output is buffered, so a full disk may show only there.
    const bool written = std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()),
                                     stream) == static_cast<std::size_t>(text.size()) &&
                         std::fflush(stream) == 0;
    const int status = options.exitStatus.value_or(0);
    // A usage error keeps its 2 even when its message could not be written.
    return written || status != 0 ? status : 1; // a help that was not written is no success
}

} // namespace telsom
