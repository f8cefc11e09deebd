#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace telsom {

// How a text file's bytes become characters.
//
// Windows1252 reads every byte as one character of code page 1252, marks included.
// Utf8Or1252 reads byte by byte: a well-formed UTF-8 sequence of two to four bytes is
// one character (beyond U+FFFF: its two UTF-16 units), every other byte is one
// character of code page 1252. So a code page 1252 file reads as before, and a UTF-8
// file (its mark EF BB BF is U+FEFF) reads right. Utf16LE and Utf16BE: every two
// bytes are one character, a mark among them (as U+FEFF), and an odd last byte is
// U+FFFD.
//
// Auto, the default, reads the files people have today: a file that begins with the
// bytes FF FE or FE FF as UTF-16 (little- or big-endian), any other as Utf8Or1252.
enum class TextEncoding { Auto, Windows1252, Utf8Or1252, Utf16LE, Utf16BE };

// The reading of one text: encoding itself, or for Auto the one its first bytes
// call for. firstBytes: at least two bytes, unless the text is shorter.
TextEncoding ResolveEncoding(TextEncoding encoding, std::string_view firstBytes);

// form: a resolved encoding (not Auto), as are the ones below.
// The length of the text in bytes: up to the first Ctrl+Z (the byte 26, or the unit 26
// in UTF-16), which ends it.
std::size_t TextEnd(TextEncoding form, std::string_view bytes);

// The scan's byte form: one byte a character, as code page 1252 would give it. A
// character from 0x00 to 0xFF is its own byte; every other character (above 0xFF,
// and each unit of one beyond U+FFFF) is kStandInByte. The scan can work on it as
// on code page 1252 bytes, because every character a word or number keeps is at
// most 0xFF, and every character above 0xFF behaves as the bytes 0x80-0x9F do.
inline constexpr unsigned char kStandInByte = 0x81;

// The result of decoding a block: the length of what was written, and how many of
// the block's bytes that took; the rest begin a character that the next block ends.
struct Decoded {
    std::size_t length;
    std::size_t consumed;
};

// Turns a block of the text into the scan's byte form in place (never longer than
// the bytes it comes from). final: no more bytes follow, so a cut-off sequence
// decodes byte by byte.
Decoded ToScanBytes(TextEncoding form, char* block, std::size_t size, bool final);

// A whole text (read up to its Ctrl+Z) as UTF-16, for the passes that need every
// character as it is (the readability's letters of any script); the scan itself reads
// the byte form.
std::u16string DecodeText(TextEncoding encoding, std::string_view bytes);

// The same block as its characters, appended to out: one UTF-16 unit for each byte
// ToScanBytes would write, so that an offset into the one is an offset into the
// other, with every character kept (code page 1252 bytes as their characters).
// Returns how many of the block's bytes that took.
std::size_t AppendCharacters(TextEncoding form, const char* block, std::size_t size, bool final,
                             std::u16string& out);

} // namespace telsom
