// The error box's Dutch wording of a failed file step, and the English text that
// telsom-scan prints for the same failure.

#include "platform/system/FileSystem.h"
#include "platform/system/InOutError.h"
#include "platform/text/TextFileReader.h"
#include "platform/text/Utf.h"
#include "report/DutchErrorText.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

namespace telsom {
namespace {

// One errno value at one step, with the reason it must map to and the Dutch words expected for it.
struct ReasonRow {
    const char* name;
    InOutStep step;
    int errorNumber;
    InOutReason reason;
    std::string dutch; // the reason's Dutch words; empty: the system's text
};
void PrintTo(const ReasonRow& row, std::ostream* os) {
    *os << row.name;
}

class DutchErrorTextTest : public testing::TestWithParam<ReasonRow> {};

// Each row goes from errno to reason to both wordings. ENOENT on opening, for instance, must give
// NotFound and 'Kan "/teksten/brief.txt" niet openen: het bestand bestaat niet', while what()
// keeps the system's words.
TEST_P(DutchErrorTextTest, CommonReasonsReadDutchOthersKeepTheSystemText) {
    const ReasonRow& row = GetParam();
    const std::string path = "/teksten/brief.txt";
    const InOutError error = InOutError::FromErrno(row.step, path, row.errorNumber);
    EXPECT_EQ(error.Reason(), row.reason);

    // Copied into a string at once, because a later strerror call may overwrite the buffer it
    // returns. Asking the system here also keeps the expectation right where its messages differ.
    const std::string system = std::strerror(row.errorNumber);
    const bool read = row.step == InOutStep::Read;
    // A row without Dutch words, such as ENOTDIR, expects the Dutch sentence around the system's
    // own reason.
    const std::string reason = row.dutch.empty() ? system : row.dutch;
    EXPECT_EQ(DutchErrorText(error),
              "Kan \"" + path + "\" niet " + (read ? "lezen" : "openen") + ": " + reason);
    // The English text, for the command line, is the same as ever.
    EXPECT_EQ(std::string(error.what()),
              std::string(read ? "Cannot read" : "Cannot open") + " \"" + path + "\": " + system);
}

// EACCES and EPERM share one reason and one wording; ENOTDIR and EOVERFLOW stand for the errors
// that map to Other. The names are used as they are, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Reasons, DutchErrorTextTest,
    testing::Values(ReasonRow{"NotFound", InOutStep::Open, ENOENT, InOutReason::NotFound,
                              "het bestand bestaat niet"},
                    ReasonRow{"NoPermission", InOutStep::Open, EACCES, InOutReason::NoPermission,
                              "u hebt geen toestemming om het te lezen"},
                    ReasonRow{"NotPermittedReadsTheSame", InOutStep::Open, EPERM,
                              InOutReason::NoPermission, "u hebt geen toestemming om het te lezen"},
                    ReasonRow{"Folder", InOutStep::Open, EISDIR, InOutReason::Folder,
                              "het is een map"},
                    ReasonRow{"ReadError", InOutStep::Read, EIO, InOutReason::ReadFailed,
                              "er trad een leesfout op"},
                    ReasonRow{"NameTooLongForTheSystem", InOutStep::Open, ENAMETOOLONG,
                              InOutReason::NameTooLong, "de naam is te lang"},
                    ReasonRow{"VanishedWhileRead", InOutStep::Read, ESTALE, InOutReason::Vanished,
                              "het bestand is verdwenen"},
                    ReasonRow{"OtherReasonKeepsTheSystemText", InOutStep::Open, ENOTDIR,
                              InOutReason::Other, ""},
                    ReasonRow{"OtherReadReasonKeepsTheSystemText", InOutStep::Read, EOVERFLOW,
                              InOutReason::Other, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader's own failures carry their reason, so the window words them too.
TEST(DutchErrorTextFromReader, MissingFileFolderAndOverlongNameReadDutch) {
    test::TempDir dir;
    const std::string missing = (dir.Path() / "weg.txt").string();
    const std::string folder = dir.Path().string();
    // The last part is 255 bytes, which common file systems still accept, and 260 is far below the
    // system's path limit. The expected "te lang" therefore rests on the reader's own limit, not
    // on ENAMETOOLONG.
    const std::string overlong = "/tmp/" + std::string(255, 'n'); // 260 units
    const struct {
        std::string path;
        std::string reason;
    } rows[] = {{missing, "het bestand bestaat niet"},
                {folder, "het is een map"},
                {overlong, "de naam is te lang"}};
    for (const auto& row : rows) {
        TextFileReader reader;
        // Assign and Rewind share the try block, so the test accepts the error from either. If
        // neither throws, ADD_FAILURE records it and the loop still goes on to the next path.
        try {
            reader.Assign(FromUtf8(row.path));
            reader.Rewind();
            ADD_FAILURE() << row.path << " opened";
        } catch (const InOutError& e) {
            // The path went in as UTF-16 through FromUtf8, and the message must give back the same
            // UTF-8 text.
            EXPECT_EQ(DutchErrorText(e), "Kan \"" + row.path + "\" niet openen: " + row.reason);
        }
    }
}

// Reading a text again: a pipe, whose bytes went to the analysis, is refused at once
// (opening it would wait for a writer); files open as ever, and fail as ever.
TEST(RereadingFileSystem, RefusesAPipeAndOpensFilesAsEver) {
    test::TempDir dir;
    const std::string pipe = (dir.Path() / "pijp").string();
    // An assertion that stops the test: without the pipe, OpenRead would meet a missing file and
    // the checks on ReadOnce would say nothing about pipes.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    try {
        RereadingFileSystem().OpenRead(pipe);
        ADD_FAILURE() << "the pipe opened";
    } catch (const InOutError& e) {
        // ReadOnce has a wording of its own in both languages, without any system text; the
        // English one also puts "again" after the path.
        EXPECT_EQ(e.Reason(), InOutReason::ReadOnce);
        EXPECT_EQ(DutchErrorText(e),
                  "Kan \"" + pipe + "\" niet openen: een pijp geeft zijn tekst maar één keer");
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open \"" + pipe + "\" again: a pipe gives its text only once");
    }
    const std::string file = (dir.Path() / "brief.txt").string();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("kat", out);
    // Closing flushes the three bytes to disk; before that, the read below could find the file
    // empty.
    std::fclose(out);
    char bytes[8] = {};
    // Asking for 8 bytes of a 3-byte file returns the number really read.
    EXPECT_EQ(RereadingFileSystem().OpenRead(file)->Read(bytes, sizeof bytes), 3u);
    // A missing path must still report NotFound: the check for a pipe may not hide the ordinary
    // failure to open.
    try {
        RereadingFileSystem().OpenRead((dir.Path() / "weg.txt").string());
        ADD_FAILURE() << "a missing file opened";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.Reason(), InOutReason::NotFound);
    }
}

// An error made from a message alone has no step or errno to translate, so DutchErrorText must
// hand the text back unchanged, English included.
TEST(DutchErrorTextFromMessage, AnErrorKnownOnlyByItsTextKeepsIt) {
    EXPECT_EQ(DutchErrorText(InOutError("File not open: \"x.txt\"")), "File not open: \"x.txt\"");
}

} // namespace
} // namespace telsom
