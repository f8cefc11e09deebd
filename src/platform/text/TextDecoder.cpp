/*
 * Turns blocks of file bytes into the scan's bytes, written over the input, or into UTF-16
 * characters. The decoding loops are templates over a sink, so both outputs follow the same
 * decisions about where a character ends, which keeps their offsets equal. The encoding is
 * resolved first, the text is then cut at its Ctrl+Z, and the decoder runs on what is left. It
 * returns how many bytes it used; the caller puts the rest in front of the next block.
 */
#include "platform/text/TextDecoder.h"

#include "platform/text/CodePage1252.h"

#include <cstdint>
#include <cstring>

namespace telsom {

namespace {

constexpr unsigned char kCtrlZ = 26;

// Writes the scan's byte form over the block it reads: every character takes at most
// as many bytes as it came from, so the writing never overtakes the reading.
class ScanBytesSink final {
  public:
    explicit ScanBytesSink(char* block) : out_(reinterpret_cast<unsigned char*>(block)) {}
    void Ascii(const unsigned char* from, std::size_t n) {
        // Until some character shrinks, the reading and writing positions are equal and ASCII
        // needs no copy. After that the two ranges can overlap, which memcpy does not allow.
        if (from != out_ + at_) std::memmove(out_ + at_, from, n);
        at_ += n;
    }
    void Byte(unsigned char b) { out_[at_++] = b; }
    void Unit(char16_t u) {
        out_[at_++] = u <= 0xFF ? static_cast<unsigned char>(u) : kStandInByte;
    }
    void CodePoint(char32_t cp) {
        if (cp > 0xFFFF) {
            out_[at_++] = kStandInByte; // two units: a surrogate pair
            out_[at_++] = kStandInByte;
        } else {
            Unit(static_cast<char16_t>(cp));
        }
    }
    std::size_t Length() const { return at_; }

  private:
    unsigned char* out_;
    std::size_t at_ = 0;
};

// Appends the characters themselves, unit for unit where ScanBytesSink writes bytes.
class CharactersSink final {
  public:
    explicit CharactersSink(std::u16string& out) : out_(out) {}
    void Ascii(const unsigned char* from, std::size_t n) { out_.append(from, from + n); }
    void Byte(unsigned char b) { out_.push_back(CodePage1252()[b]); }
    void Unit(char16_t u) { out_.push_back(u); }
    void CodePoint(char32_t cp) {
        if (cp > 0xFFFF) {
            // U+1F600 leaves 0xF600: its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200,
            // give 0xDE00.
            cp -= 0x10000;
            out_.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out_.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out_.push_back(static_cast<char16_t>(cp));
        }
    }

  private:
    std::u16string& out_;
};

// Returns the index of the first byte from i on that is 0x80 or above, or n. The mask is the same
// for each of the eight bytes, so byte order does not matter, and memcpy allows any alignment. A
// word with a high bit set is left to the byte loop, which finds the exact place.
std::size_t AsciiRunEnd(const unsigned char* in, std::size_t i, std::size_t n) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, in + i, 8);
        if (w & kHighBits) break;
        i += 8;
    }
    while (i < n && in[i] < 0x80)
        ++i;
    return i;
}

// Well-formed UTF-8 as Unicode defines it: shortest form, no surrogates, nothing above
// U+10FFFF. The lead byte gives the length and the range of the second byte.
struct Lead {
    unsigned length; // 0: no lead byte
    unsigned char low, high;
};

// C0 and C1 could only begin overlong forms, so they are no leads. The narrowed ranges refuse
// overlong forms after E0 and F0, surrogates after ED and values above U+10FFFF after F4. ED must
// be tested before the E1-EF range that contains it.
constexpr Lead LeadOf(unsigned b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

template <typename Sink>
std::size_t DecodeUtf8Or1252(const unsigned char* in, std::size_t n, bool final, Sink& sink) {
    std::size_t i = 0;
    while (i < n) {
        const std::size_t ascii = AsciiRunEnd(in, i, n);
        if (ascii > i) {
            sink.Ascii(in + i, ascii - i);
            i = ascii;
            if (i == n) break;
        }
        const unsigned b = in[i];
        const Lead lead = LeadOf(b);
        std::size_t k = 1;
        bool wellFormed = lead.length != 0;
        for (; wellFormed && k < lead.length && i + k < n; ++k) {
            const unsigned x = in[i + k];
            wellFormed = k == 1 ? (x >= lead.low && x <= lead.high) : (x >= 0x80 && x <= 0xBF);
        }
        // The bytes so far fit, but the input ends first. E2 82 at a block's end returns the index
        // of E2, so that AC in the next block can complete U+20AC; with final set, E2 and 82
        // become two single characters.
        if (wellFormed && k < lead.length) {
            if (!final) return i; // the next block ends it
            wellFormed = false;
        }
        if (!wellFormed) {
            // Only the lead byte is spent, since a byte after it may begin a character itself: in
            // E2 C3 A9, E2 stands alone and C3 A9 is U+00E9.
            sink.Byte(static_cast<unsigned char>(b));
            ++i;
            continue;
        }
        // The shift leaves the lead's own value bits. For E2 82 AC, 0xE2 & 0x0F is 2, and the loop
        // makes it 0x82, then 0x20AC.
        char32_t cp = b & (0x7F >> lead.length);
        for (k = 1; k < lead.length; ++k)
            cp = (cp << 6) | (in[i + k] & 0x3F);
        sink.CodePoint(cp);
        i += lead.length;
    }
    return n;
}

// Surrogates are not paired here: each unit goes to the sink alone, so a pair gives two elements,
// as CodePoint does for UTF-8.
template <typename Sink>
std::size_t DecodeUtf16(bool bigEndian, const unsigned char* in, std::size_t n, bool final,
                        Sink& sink) {
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const unsigned hi = bigEndian ? in[i] : in[i + 1];
        const unsigned lo = bigEndian ? in[i + 1] : in[i];
        sink.Unit(static_cast<char16_t>(hi << 8 | lo));
    }
    if (i == n) return n;
    if (!final) return i;
    sink.Unit(u'\xFFFD'); // an odd last byte
    return n;
}

template <typename Sink>
std::size_t Decode(TextEncoding form, const unsigned char* in, std::size_t n, bool final,
                   Sink& sink) {
    switch (form) {
    case TextEncoding::Windows1252:
        for (std::size_t i = 0; i < n; ++i)
            sink.Byte(in[i]);
        return n;
    case TextEncoding::Auto: // resolved before: as its most common resolution
    case TextEncoding::Utf8Or1252:
        return DecodeUtf8Or1252(in, n, final, sink);
    case TextEncoding::Utf16LE:
        return DecodeUtf16(false, in, n, final, sink);
    case TextEncoding::Utf16BE:
        return DecodeUtf16(true, in, n, final, sink);
    }
    return n;
}

} // namespace

TextEncoding ResolveEncoding(TextEncoding encoding, std::string_view firstBytes) {
    if (encoding != TextEncoding::Auto) return encoding;
    if (firstBytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(firstBytes[0]);
        const auto b1 = static_cast<unsigned char>(firstBytes[1]);
        if (b0 == 0xFF && b1 == 0xFE) return TextEncoding::Utf16LE;
        if (b0 == 0xFE && b1 == 0xFF) return TextEncoding::Utf16BE;
    }
    return TextEncoding::Utf8Or1252;
}

std::size_t TextEnd(TextEncoding form, std::string_view bytes) {
    if (form == TextEncoding::Utf16LE || form == TextEncoding::Utf16BE) {
        // Stepping by whole units keeps U+1A00, in little-endian the bytes 00 1A, from ending the
        // text. The bytes must therefore begin on a unit boundary.
        const std::size_t low = form == TextEncoding::Utf16LE ? 0 : 1;
        for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2)
            if (bytes[i + low] == kCtrlZ && bytes[i + 1 - low] == 0) return i;
        return bytes.size();
    }
    // Byte 26 is never part of a longer UTF-8 sequence, so a plain search cannot cut a character.
    const void* z = std::memchr(bytes.data(), kCtrlZ, bytes.size());
    return z ? static_cast<std::size_t>(static_cast<const char*>(z) - bytes.data()) : bytes.size();
}

Decoded ToScanBytes(TextEncoding form, char* block, std::size_t size, bool final) {
    if (form == TextEncoding::Windows1252) return {size, size}; // already the scan's form
    ScanBytesSink sink(block);
    // The bytes from consumed on are still intact afterwards, because writing stays behind
    // reading.
    const std::size_t consumed =
        Decode(form, reinterpret_cast<const unsigned char*>(block), size, final, sink);
    return {sink.Length(), consumed};
}

std::u16string DecodeText(TextEncoding encoding, std::string_view bytes) {
    const TextEncoding form = ResolveEncoding(encoding, bytes);
    std::u16string out;
    CharactersSink sink(out);
    const std::string_view text = bytes.substr(0, TextEnd(form, bytes));
    Decode(form, reinterpret_cast<const unsigned char*>(text.data()), text.size(), true, sink);
    return out;
}

std::size_t AppendCharacters(TextEncoding form, const char* block, std::size_t size, bool final,
                             std::u16string& out) {
    CharactersSink sink(out);
    return Decode(form, reinterpret_cast<const unsigned char*>(block), size, final, sink);
}

} // namespace telsom
