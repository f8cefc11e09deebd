// The text-file reader: blocks, the end of the text, names it refuses and failing reads.

#include "platform/system/FileSystem.h"
#include "platform/system/InOutError.h"
#include "platform/text/CodePage1252.h"
#include "platform/text/TextFileReader.h"
#include "platform/text/Utf.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace telsom {
namespace {

namespace fs = std::filesystem;

// Gives the tests real files to read. gtest builds a new fixture for each test, so a file written
// by one test is not in another's dir_.
class TextFileReaderTest : public testing::Test {
  protected:
    std::u16string Write(const std::string& name, const std::string& bytes) {
        return FromUtf8(dir_.Write(name, bytes));
    }
    // Only forms the name and creates nothing, which lets one test ask for a file that is not
    // there and another for a directory it made itself.
    std::u16string PathOf(const std::string& name) const {
        return FromUtf8((dir_.Path() / name).string());
    }

    // Reads as the scan does: block after block, in the scan's byte form, until an
    // empty one.
    static std::string ReadAll(TextFileReader& reader) {
        std::string text;
        // An exception from NextBytes leaves this loop and takes the text gathered so far with it.
        // The failing-read test at the end therefore runs its own loop.
        for (auto bytes = reader.NextBytes(); !bytes.empty(); bytes = reader.NextBytes())
            text += bytes;
        return text;
    }

    test::TempDir dir_;
};

TEST_F(TextFileReaderTest, ReadsEveryByteThatIsNoUtf8AsOneCharacter) {
    TextFileReader reader;
    // Neither high byte is UTF-8 here: 80 is a continuation byte with no lead before it, and E9
    // would need two continuation bytes but is followed by a carriage return.
    reader.Assign(Write("a.txt", "De\x80 \xE9\r\n"));
    reader.Rewind();
    EXPECT_EQ(ReadAll(reader), "De\x80 \xE9\r\n");
}

TEST_F(TextFileReaderTest, CtrlZEndsTheTextAndLaterReadsYieldNothing) {
    TextFileReader reader;
    // The literal is split because a hex escape takes every hex digit after it: c and d would
    // otherwise become part of the escape.
    reader.Assign(Write("z.txt", "ab\x1A"
                                 "cd"));
    reader.Rewind();
    EXPECT_EQ(ReadAll(reader), "ab");
    // The end has to hold: cd still lies behind the mark in the file, and a further read must not
    // bring it up.
    EXPECT_TRUE(reader.NextBytes().empty());
    EXPECT_TRUE(reader.NextBytes().empty());
}

TEST_F(TextFileReaderTest, ReadPastTheLastByteYieldsNothing) {
    TextFileReader reader;
    reader.Assign(Write("e.txt", ""));
    reader.Rewind();
    EXPECT_TRUE(reader.NextBytes().empty());
    EXPECT_TRUE(reader.NextBytes().empty());
}

TEST_F(TextFileReaderTest, RewindReopensAtTheFirstByte) {
    TextFileReader reader;
    reader.Assign(Write("r.txt", "xyz"));
    reader.Rewind();
    EXPECT_EQ(reader.NextBytes(), "xyz");
    EXPECT_EQ(reader.BytesRead(), 3u);
    // Here the reader has not yet returned its empty block, while the Rewind further down comes
    // after it. Both must start over, with the byte count back at 0.
    reader.Rewind();
    EXPECT_EQ(reader.BytesRead(), 0u);
    EXPECT_EQ(ReadAll(reader), "xyz");
    reader.Rewind(); // also after the end
    EXPECT_EQ(ReadAll(reader), "xyz");
    reader.Close();
    EXPECT_EQ(reader.SizeHint(), 0u); // nothing open
}

TEST_F(TextFileReaderTest, ByteOrderMarkIsOneCharacterOrThreeAsCodePage1252) {
    TextFileReader reader;
    reader.Assign(Write("bom.txt", "\xEF\xBB\xBFok"));
    reader.Rewind();
    EXPECT_EQ(ReadAll(reader), std::string(1, static_cast<char>(kStandInByte)) + "ok");
    TextFileReader asCodePage(DefaultFileSystem(), TextEncoding::Windows1252);
    asCodePage.Assign(Write("bom.txt", "\xEF\xBB\xBFok"));
    asCodePage.Rewind();
    EXPECT_EQ(ReadAll(asCodePage), "\xEF\xBB\xBFok");
}

TEST_F(TextFileReaderTest, TextLargerThanOneBlockReadsWhole) {
    std::string bytes(2 * TextFileReader::kBlockSize + 100, 'a');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(i % 251);
        // Byte 26 is Ctrl-Z, the 1A of the tests above. Left in, it would end the text at index
        // 26, long before the block boundary this test is about.
        bytes[i] = static_cast<char>(b == 26 ? 'x' : b);
    }
    // Characters that decode to other codes right at the block boundary.
    bytes[TextFileReader::kBlockSize - 1] = '\x80';
    bytes[TextFileReader::kBlockSize] = '\x9D';
    // No byte here begins a well-formed UTF-8 sequence with the ones after it: each is
    // its own character, its own byte in the scan's form.
    const std::string expected = bytes;

    TextFileReader reader;
    reader.Assign(Write("big.txt", bytes));
    reader.Rewind();
    EXPECT_TRUE(ReadAll(reader) == expected);
}

TEST_F(TextFileReaderTest, CtrlZInALaterBlockEndsTheText) {
    std::string bytes(TextFileReader::kBlockSize + 50, 'q');
    bytes[TextFileReader::kBlockSize + 5] = '\x1A';
    TextFileReader reader;
    reader.Assign(Write("late.txt", bytes));
    reader.Rewind();
    // The whole first block and the five q before the mark are left; the mark and the 44 bytes
    // after it are not delivered.
    EXPECT_EQ(ReadAll(reader).size(), TextFileReader::kBlockSize + 5);
}

TEST_F(TextFileReaderTest, NameOver259UnitsIsRefusedOnAssignNamingTheFile) {
    const std::u16string longName = u"/tmp/" + std::u16string(255, u'n'); // 260 units
    TextFileReader reader;
    try {
        reader.Assign(longName);
        // FAIL returns from the test, so the check after the try block is reached only when the
        // exception was caught.
        FAIL() << "a 260-unit name was accepted";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(longName)), std::string::npos) << e.what();
    }
    EXPECT_EQ(reader.SizeHint(), 0u); // nothing open
}

TEST_F(TextFileReaderTest, NameOf259UnitsIsAssigned) {
    TextFileReader reader;
    // 5 units of path and 254 of name make 259, the longest length accepted. No such file is
    // created: Assign does not open anything.
    EXPECT_NO_THROW(reader.Assign(u"/tmp/" + std::u16string(254, u'n')));
}

TEST_F(TextFileReaderTest, MissingFileIsRefusedOnOpenNamingTheFile) {
    const std::u16string name = PathOf("missing.txt");
    TextFileReader reader;
    reader.Assign(name);
    try {
        reader.Rewind();
        FAIL() << "a missing file was opened";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(name)), std::string::npos) << e.what();
    }
    EXPECT_EQ(reader.SizeHint(), 0u); // nothing open
}

TEST_F(TextFileReaderTest, DirectoryIsRefusedNamingIt) {
    fs::create_directory(dir_.Path() / "sub");
    const std::u16string name = PathOf("sub");
    TextFileReader reader;
    reader.Assign(name);
    try {
        // Opening and reading both stand in the try block, so the refusal may come from either
        // one, as long as it is an InOutError that names the directory.
        reader.Rewind();
        ReadAll(reader);
        FAIL() << "a directory was read as a text";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(name)), std::string::npos) << e.what();
    }
}

// A stream that delivers a few bytes and then fails, as a disk read can midway.
class FailingFileSystem final : public FileSystem {
    class Stream final : public ByteStream {
      public:
        std::size_t Read(char* buffer, std::size_t size) override {
            if (served_) throw InOutError("read failed: broken.txt");
            served_ = true;
            const std::string bytes = "ab";
            // Keeps the copy within the caller's buffer. served_ is already set, so bytes that did
            // not fit would not be delivered later.
            const std::size_t n = std::min(size, bytes.size());
            bytes.copy(buffer, n);
            return n;
        }

      private:
        bool served_ = false;
    };

  public:
    // Ignores the name. Each open gets its own Stream with served_ false, so a reopened text
    // delivers its bytes again before it fails.
    std::unique_ptr<ByteStream> OpenRead(const std::string&) override {
        return std::make_unique<Stream>();
    }
};

TEST(TextFileReaderFailure, ReadFailingMidwayRaisesInOutErrorAfterTheBytesRead) {
    // Declared before the reader, so it is destroyed after it.
    FailingFileSystem failing;
    TextFileReader reader(failing);
    reader.Assign(u"broken.txt");
    reader.Rewind();
    // Declared outside the throwing statement so that it outlives the exception. It holds ab only
    // if one NextBytes call returned those bytes normally and a later one threw.
    std::string got;
    EXPECT_THROW(
        {
            for (auto bytes = reader.NextBytes(); !bytes.empty(); bytes = reader.NextBytes())
                got += bytes;
        },
        InOutError);
    EXPECT_EQ(got, "ab");
}

} // namespace
} // namespace telsom
