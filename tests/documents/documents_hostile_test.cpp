// Hostile and damaged documents fail cleanly, with a kind the window can word, and
// keep the text read before the damage.

#include "DocumentTesting.h"

#include "documents/DocumentKind.h"

#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace telsom::test {
namespace {

using documents::DocumentErrorKind;
using documents::DocumentKind;

// Makes broken, oversized and encrypted documents and checks the error kind that reading them
// gives, together with the text that survives. ReadBytes and ReadPath hand back the error beside
// the partial text, so a single result answers both questions. Paragraphs and ParagraphLines are a
// pair, the input and the text expected from it, while the zip helpers find or patch bytes in an
// archive already made. The PDF tests depend on outside programs and are skipped where those
// aren't installed.
std::string Paragraphs(int count) {
    std::string body;
    // The second number jumps about (0, 7919, 5831, ...) so that the lines differ and don't
    // compress to almost nothing. With the largest count used, 4000, the product stays near 32
    // million, well within an int.
    for (int i = 0; i < count; ++i)
        body += "<w:p><w:r><w:t>Regel " + std::to_string(i) + " met een paar woorden " +
                std::to_string(i * 7919 % 10007) + ".</w:t></w:r></w:p>";
    return body;
}

// Must use the same words and formula as Paragraphs, with a CRLF for each paragraph; a change to
// one needs the same change in the other.
std::string ParagraphLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "Regel " + std::to_string(i) + " met een paar woorden " +
                std::to_string(i * 7919 % 10007) + ".\r\n";
    return text;
}

// The start of a member's data in a zip, from its local header.
std::size_t DataOffset(const std::string& zip, const std::string& name) {
    // Walks the local headers by their signature and returns npos when no member has this name.
    for (std::size_t at = zip.find("PK\3\4"); at != std::string::npos;
         at = zip.find("PK\3\4", at + 4)) {
        // Zip numbers are little-endian. The casts to unsigned char keep bytes from 0x80 up from
        // turning negative and spoiling the sum.
        const auto u16 = [&zip](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(zip[i]) |
                                            static_cast<unsigned char>(zip[i + 1]) << 8);
        };
        const std::size_t nameLength = u16(at + 26);
        // A local header is 30 fixed bytes, then the name, then an extra field whose length stands
        // at offset 28. For "word/document.xml", 17 bytes long, with no extra field, the data
        // starts 47 bytes after the signature.
        if (zip.compare(at + 30, nameLength, name) == 0) return at + 30 + nameLength + u16(at + 28);
    }
    return std::string::npos;
}

// Sets a member's uncompressed size in its local header and its directory entry.
void ClaimSize(std::string& zip, const std::string& name, std::uint32_t size) {
    // Writes the lowest byte first: 1000 becomes E8 03 00 00.
    const auto put = [&zip, size](std::size_t at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = static_cast<char>(size >> (8 * i));
    };
    // The size is stored twice, and both copies must agree on the false claim whichever one a
    // reader trusts. The third signature byte tells the layouts apart: 3 is a local header, 1 a
    // directory entry, whose fields lie at other offsets.
    for (const std::string& signature : {std::string("PK\3\4"), std::string("PK\1\2")}) {
        const std::size_t nameAt = signature[2] == 3 ? 30 : 46;
        const std::size_t sizeAt = signature[2] == 3 ? 22 : 24;
        const std::size_t lengthAt = signature[2] == 3 ? 26 : 28;
        for (std::size_t at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 4)) {
            const std::size_t length = static_cast<unsigned char>(zip[at + lengthAt]) |
                                       static_cast<unsigned char>(zip[at + lengthAt + 1]) << 8;
            if (zip.compare(at + nameAt, length, name) == 0) put(at + sizeAt);
        }
    }
}

// The complete lines of a partial text, which must begin the full text.
void ExpectLinesBegin(const std::string& partial, const std::string& full) {
    // Drops the unfinished last line, which may stop in the middle of a word. The partial text
    // must hold at least one complete line.
    const std::string lines = partial.substr(0, partial.rfind("\r\n") + 2);
    EXPECT_EQ(full.compare(0, lines.size(), lines), 0) << "partial text:\n" << partial;
}

// Each entity refers ten times to the one before it, so expanding l9 would give 10^9 copies of
// "ha", about 2 GB. The parser has to stop at the declarations, before the body, which is why the
// text is empty.
TEST(HostileXml, BillionLaughsFailsAtItsFirstEntityDeclaration) {
    std::string laughs = "<!DOCTYPE w:document [<!ENTITY l0 \"ha\">";
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
            // For i = 1 this gives "&l0;" ten times.
            std::string refs;
            for (int j = 0; j < 10; ++j)
                refs += "&l" + std::to_string(i - 1) + ";";
            return refs;
        }() + "\">";
    laughs += "]>";
    const std::string docx = MakeZip(
        {{"[Content_Types].xml",
          "<Types><Override PartName=\"/word/document.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
         {"word/document.xml", "<?xml version=\"1.0\"?>" + laughs + "<w:document " +
                                   kWordNamespaces +
                                   "><w:body><w:p><w:r><w:t>&l9;</w:t></w:r></w:p>"
                                   "</w:body></w:document>"}});
    const ReadResult r = ReadBytes(docx, DocumentKind::Docx);
    EXPECT_EQ(r.error, DocumentErrorKind::MalformedXml) << r.message;
    // "entit" matches both "entity" and "entities", so the exact wording may change.
    EXPECT_NE(r.message.find("entit"), std::string::npos) << r.message;
    EXPECT_EQ(r.text, "");
}

TEST(HostileXml, ExternalEntitiesAreNeverLoaded) {
    const std::string odt =
        MakeZip({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                 {"content.xml",
                  "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                  "<office:document-content "
                  "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                  "<office:text><text:p>&e;</text:p></office:text></office:body>"
                  "</office:document-content>"}});
    const ReadResult r = ReadBytes(odt, DocumentKind::Odt);
    EXPECT_EQ(r.error, DocumentErrorKind::MalformedXml) << r.message;
    // The account file names root on a Linux system, so finding that word would mean the entity
    // had been loaded.
    EXPECT_EQ(r.text.find("root"), std::string::npos);
}

TEST(HostileXml, MalformedXmlKeepsTheParagraphsBeforeIt) {
    // The last paragraph closes its run while the text element is still open, so the error comes
    // after three whole paragraphs.
    const std::string docx = MakeDocx(Paragraphs(3) + "<w:p><w:r><w:t>kapot</w:r></w:p>");
    const ReadResult r = ReadBytes(docx, DocumentKind::Docx);
    EXPECT_EQ(r.error, DocumentErrorKind::MalformedXml);
    EXPECT_NE(r.message.find("word/document.xml"), std::string::npos) << r.message;
    EXPECT_EQ(r.text, ParagraphLines(3));
}

TEST(ZipBomb, AMemberThatClaimsMoreThan100TimesItsCompressedSizeIsRefused) {
    // 4 MiB of a single letter deflates far beyond 100 to 1, and the headers state the true size,
    // so the claim alone is reason to refuse.
    const std::string docx =
        MakeDocx("<w:p><w:r><w:t>" + std::string(4 << 20, 'a') + "</w:t></w:r></w:p>");
    const ReadResult r = ReadBytes(docx, DocumentKind::Docx);
    EXPECT_EQ(r.error, DocumentErrorKind::TooLarge) << r.message;
}

TEST(ZipBomb, AMemberThatInflatesPastItsClaimIsRefusedWhileInflating) {
    // With the claim lowered to 1000 bytes, a check of the headers passes; only counting the bytes
    // as they come out can stop this member.
    std::string docx = MakeDocx(Paragraphs(5) + "<w:p><w:r><w:t>" + std::string(4 << 20, 'a') +
                                "</w:t></w:r></w:p>");
    // The headers now claim no more than the compressed size.
    ClaimSize(docx, "word/document.xml", 1000);
    const ReadResult r = ReadBytes(docx, DocumentKind::Docx);
    EXPECT_EQ(r.error, DocumentErrorKind::TooLarge) << r.message;
    // Under 1 MiB of the 4 MiB may come through, which shows that the read stopped early and
    // didn't inflate everything first.
    EXPECT_LT(r.text.size(), std::size_t{1} << 20);
}

TEST(DamagedZip, NoCentralDirectoryIsADamagedArchive) {
    std::string odt = MakeOdt("<text:p>a</text:p>");
    // The record that ends a zip takes 22 bytes when it has no comment, so cutting 30 removes it
    // and the tail of the directory before it.
    odt.resize(odt.size() - 30);
    EXPECT_EQ(ReadBytes(odt, DocumentKind::Odt).error, DocumentErrorKind::DamagedArchive);
}

TEST(DamagedZip, GarbageInAMemberKeepsTheTextBeforeIt) {
    // Enough paragraphs for the compressed member to reach past the damaged stretch; with far
    // fewer, the garbage would land behind it.
    const int count = 4000;
    std::string docx = MakeDocx(Paragraphs(count));
    const std::size_t data = DataOffset(docx, "word/document.xml");
    ASSERT_NE(data, std::string::npos);
    // The offset counts compressed bytes, so the text packed into the first 20000 can still be
    // read.
    const std::size_t middle = data + 20000;
    for (std::size_t i = 0; i < 64; ++i)
        docx[middle + i] = static_cast<char>(i * 37 + 11);
    const ReadResult r = ReadBytes(docx, DocumentKind::Docx);
    ASSERT_TRUE(r.error);
    // Garbage can break the compressed stream itself, or inflate to characters that the XML parser
    // rejects first; either error is right.
    EXPECT_TRUE(*r.error == DocumentErrorKind::DamagedArchive ||
                *r.error == DocumentErrorKind::MalformedXml)
        << r.message;
    EXPECT_GT(r.text.size(), 1000u) << "the text before the damage is kept";
    ExpectLinesBegin(r.text, ParagraphLines(count));
}

TEST(DamagedZip, AMissingPartIsADamagedArchive) {
    // The archive itself is whole but lacks the part that says where the book's content is, so the
    // message has to name that part.
    const std::string epub = MakeZip({{"mimetype", "application/epub+zip", true}});
    const ReadResult r = ReadBytes(epub, DocumentKind::Epub);
    EXPECT_EQ(r.error, DocumentErrorKind::DamagedArchive);
    EXPECT_NE(r.message.find("META-INF/container.xml"), std::string::npos) << r.message;
}

// The name goes into a shell command as it is, so pass a plain program name.
bool HasTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A PDF that groff makes from this input.
std::string GroffPdf(const std::string& roff) {
    const ScratchFile in(".roff", roff);
    const ScratchFile out(".pdf");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string.
    EXPECT_EQ(std::system(
                  ("groff -Tpdf " + Quote(in.Path().string()) + " > " + Quote(out.Path().string()))
                      .c_str()),
              0);
    // The bytes are read before the scratch files go out of scope and are removed.
    return out.Bytes();
}

TEST(DamagedPdf, ATruncatedPdfIsDamaged) {
    if (!HasTool("groff")) GTEST_SKIP() << "groff is not installed";
    std::string pdf = GroffPdf("Een regel tekst.\n");
    ASSERT_EQ(documents::DetectBytesKind(pdf).kind, DocumentKind::Pdf);
    // The first third keeps the %PDF marker but loses the cross-reference data at the end.
    pdf.resize(pdf.size() / 3);
    EXPECT_EQ(ReadBytes(pdf, DocumentKind::Pdf).error, DocumentErrorKind::DamagedPdf);
}

TEST(DamagedPdf, APdfWithoutTextSaysSo) {
    if (!HasTool("groff")) GTEST_SKIP() << "groff is not installed";
    // The input only breaks the page, so the PDF is valid but has no text to extract.
    const ReadResult r = ReadBytes(GroffPdf(".bp\n"), DocumentKind::Pdf);
    EXPECT_EQ(r.error, DocumentErrorKind::PdfWithoutText) << r.message;
}

TEST(DamagedPdf, AnEncryptedPdfNeedsItsPassword) {
    if (!HasTool("groff") || !HasTool("qpdf")) GTEST_SKIP() << "groff or qpdf is not installed";
    const ScratchFile plain(".pdf", GroffPdf("Geheime tekst.\n"));
    const ScratchFile encrypted(".pdf");
    // The first password is the one needed to open the file, the second the owner's. An owner
    // password alone would let the file open without asking.
    ASSERT_EQ(std::system(("qpdf --encrypt geheim eigenaar 256 -- " + Quote(plain.Path().string()) +
                           " " + Quote(encrypted.Path().string()))
                              .c_str()),
              0);
    const ReadResult r = ReadPath(encrypted.Path(), DocumentKind::Pdf);
    EXPECT_EQ(r.error, DocumentErrorKind::EncryptedPdf) << r.message;
}

} // namespace
} // namespace telsom::test
