#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace telsom {

// What the command line asks of the program:
//   telsom [FILE...]     the window, with FILE opened at start; several files or a
//                        folder open as one analysis
//   telsom --help        this usage, then exit 0 (also -h)
//   telsom --version     the version, then exit 0 (also -v)
// An empty FILE or an unknown option is bad usage: a message and the usage on
// standard error, exit 2. --help and --version win over everything else on the line,
// as in most tools. Options are words after one dash or two, as Qt's own are
// ("-style fusion"), so a Qt option is never read as a bundle of letters.
struct StartOptions {
    // Set when the program ends without a window: its exit status, and the text for
    // standard output (status 0) or standard error (otherwise).
    std::optional<int> exitStatus;
    QString message;
    // The files to open at start as the open dialog would name them (absolute); none
    // for none.
    QStringList fileNames;
};

// arguments: the program's, its name first, as ArgumentsText gives them.
StartOptions ParseStartOptions(const QStringList& arguments);

// The arguments as text that turns back into the same bytes (FilePathText), so that
// any file name opens, also one that is not UTF-8.
QStringList ArgumentsText(int argc, const char* const* argv);

// Writes the message where it belongs and returns the exit status.
int Finish(const StartOptions& options);

} // namespace telsom
