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

// Googletest builds a new fixture for each test, so each one works in its own TempDir and fixed
// names such as "a.txt" cannot meet a file of another test.
class TextFileReaderTest : public testing::Test {
  protected:
    std::u16string Write(const std::string& name, const std::string& bytes) {
        return FromUtf8(dir_.Write(name, bytes));
    }
    // Gives the name without making the file, which is what the tests of a missing file and of a
    // directory need.
    std::u16string PathOf(const std::string& name) const {
        return FromUtf8((dir_.Path() / name).string());
    }

    // Reads as the scan does: test for the end, then read.
    static std::u16string ReadAll(TextFileReader& reader) {
        std::u16string text;
        // Past the end ReadChar does not fail but goes on yielding 26, so Eof is the only thing
        // that can stop this loop.
        while (!reader.Eof())
            text.push_back(reader.ReadChar());
        return text;
    }

    test::TempDir dir_;
};

TEST_F(TextFileReaderTest, ReadsEveryByteAsOneDecodedCharacter) {
    TextFileReader reader;
    // In code page 1252 the byte 0x80 is the euro sign and 0xE9 is é. CR and LF must come through
    // as two separate characters, not as one line break.
    reader.Assign(Write("a.txt", "De\x80 \xE9\r\n"));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"De\u20AC \u00E9\r\n");
}

TEST_F(TextFileReaderTest, CtrlZEndsTheTextAndLaterReadsYield26) {
    TextFileReader reader;
    // The literal is split because c and d are hex digits: written as one, "\x1Acd" would be read
    // as a single escape.
    reader.Assign(Write("z.txt", "ab\x1A"
                                 "cd"));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"ab");
    EXPECT_TRUE(reader.Eof());
    // The reader stays at the mark: neither read may step over it and deliver the c behind it.
    EXPECT_EQ(reader.ReadChar(), char16_t{26});
    EXPECT_EQ(reader.ReadChar(), char16_t{26});
    EXPECT_TRUE(reader.Eof());
}

TEST_F(TextFileReaderTest, ReadPastTheLastByteYields26) {
    TextFileReader reader;
    reader.Assign(Write("e.txt", ""));
    reader.Reset();
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadChar(), char16_t{26});
}

TEST_F(TextFileReaderTest, ResetReopensAtTheFirstByte) {
    TextFileReader reader;
    reader.Assign(Write("r.txt", "xyz"));
    reader.Reset();
    EXPECT_EQ(reader.ReadChar(), u'x');
    // Reopens while y and z are still unread. What the reader holds of the first pass must be
    // dropped, or the text would come out as yzxyz or without its start.
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"xyz");
    reader.Reset(); // also after the end
    EXPECT_EQ(ReadAll(reader), u"xyz");
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(TextFileReaderTest, ByteOrderMarkIsOneCharacterOrThreeAsCodePage1252) {
    TextFileReader reader;
    reader.Assign(Write("bom.txt", "\xEF\xBB\xBFok"));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"\uFEFFok");
    TextFileReader asCodePage(DefaultFileSystem(), TextEncoding::Windows1252);
    asCodePage.Assign(Write("bom.txt", "\xEF\xBB\xBFok"));
    asCodePage.Reset();
    EXPECT_EQ(ReadAll(asCodePage), u"\u00EF\u00BB\u00BFok");
}

TEST_F(TextFileReaderTest, TextLargerThanOneBlockReadsWhole) {
    // Two full blocks and 100 bytes more, so the text crosses two block boundaries and ends inside
    // a block.
    std::string bytes(2 * TextFileReader::kBlockSize + 100, 'a');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats every 251 bytes, so a block lost or read twice shifts it and shows,
        // unless the block size is a multiple of 251. Byte 26 is replaced because it would end the
        // text early.
        const auto b = static_cast<unsigned char>(i % 251);
        bytes[i] = static_cast<char>(b == 26 ? 'x' : b);
    }
    // Characters that decode to other codes right at the block boundary.
    bytes[TextFileReader::kBlockSize - 1] = '\x80';
    bytes[TextFileReader::kBlockSize] = '\x9D';
    std::u16string expected;
    for (char b : bytes)
        expected.push_back(CodePage1252()[static_cast<unsigned char>(b)]);

    TextFileReader reader;
    reader.Assign(Write("big.txt", bytes));
    reader.Reset();
    EXPECT_TRUE(ReadAll(reader) == expected);

    reader.Reset();
    std::u16string blocks;
    // An empty result is the end mark of NextChars. Read in blocks, the text must equal the one
    // read character by character above.
    for (auto chars = reader.NextChars(); !chars.empty(); chars = reader.NextChars())
        blocks += chars;
    EXPECT_TRUE(blocks == expected);
}

TEST_F(TextFileReaderTest, CtrlZInALaterBlockEndsTheText) {
    std::string bytes(TextFileReader::kBlockSize + 50, 'q');
    // The mark is the sixth character of the second block, so the whole first block and five
    // characters more are text.
    bytes[TextFileReader::kBlockSize + 5] = '\x1A';
    TextFileReader reader;
    reader.Assign(Write("late.txt", bytes));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader).size(), TextFileReader::kBlockSize + 5);
}

TEST_F(TextFileReaderTest, NameOver259UnitsIsRefusedOnAssignNamingTheFile) {
    const std::u16string longName = u"/tmp/" + std::u16string(255, u'n'); // 260 units
    TextFileReader reader;
    try {
        reader.Assign(longName);
        FAIL() << "a 260-unit name was accepted";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(longName)), std::string::npos) << e.what();
    }
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(TextFileReaderTest, NameOf259UnitsIsAssigned) {
    TextFileReader reader;
    // Five units of "/tmp/" and 254 more make 259, the longest name taken. Assign does not open
    // the file, so it need not exist.
    EXPECT_NO_THROW(reader.Assign(u"/tmp/" + std::u16string(254, u'n')));
}

TEST_F(TextFileReaderTest, MissingFileIsRefusedOnOpenNamingTheFile) {
    const std::u16string name = PathOf("missing.txt");
    TextFileReader reader;
    // Assign takes the name of a file that is not there; the refusal comes from Reset.
    reader.Assign(name);
    try {
        reader.Reset();
        FAIL() << "a missing file was opened";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(name)), std::string::npos) << e.what();
    }
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(TextFileReaderTest, DirectoryIsRefusedNamingIt) {
    fs::create_directory(dir_.Path() / "sub");
    const std::u16string name = PathOf("sub");
    TextFileReader reader;
    reader.Assign(name);
    try {
        // Some systems open a directory and fail only on the first read, so opening and reading
        // both stand in the try block and either may raise the error.
        reader.Reset();
        while (!reader.Eof())
            reader.ReadChar();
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
            // The first call delivers at most two bytes and the next one throws, so the stream
            // never reaches a normal end.
            if (served_) throw InOutError("read failed: broken.txt");
            served_ = true;
            const std::string bytes = "ab";
            const std::size_t n = std::min(size, bytes.size());
            bytes.copy(buffer, n);
            return n;
        }

      private:
        bool served_ = false;
    };

  public:
    std::unique_ptr<ByteStream> OpenRead(const std::string&) override {
        return std::make_unique<Stream>();
    }
};

TEST(TextFileReaderFailure, ReadFailingMidwayRaisesInOutErrorAfterTheBytesRead) {
    FailingFileSystem failing;
    TextFileReader reader(failing);
    reader.Assign(u"broken.txt");
    reader.Reset();
    std::u16string got;
    EXPECT_THROW(
        {
            while (!reader.Eof())
                got.push_back(reader.ReadChar());
        },
        InOutError);
    // The two bytes delivered before the failure must not be lost with it.
    EXPECT_EQ(got, u"ab");
}

} // namespace
} // namespace telsom
