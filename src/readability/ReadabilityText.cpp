/*
 * Turns the computed readability figures into Dutch text lines. ReadabilityLines sets the order of
 * the lines; its scores pass through ScoreText to DecimalCommaText, its counts go straight to
 * Decimal, and ReadabilitySection joins the result. Nothing is computed here beyond rounding, the
 * percentage and the split into minutes and seconds, and no state is kept between calls.
 */
#include "readability/ReadabilityText.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace telsom::readability {

namespace {

std::u16string Decimal(long long value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// Copies each byte to one UTF-16 unit, which is right for ASCII only: a multi-byte UTF-8 character
// would come out as several wrong ones.
std::u16string Widen(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

std::u16string WithBand(const std::optional<double>& score, const std::optional<ReadingBand>& band,
                        std::u16string_view caption) {
    std::u16string line = ScoreText(score) + u" " + std::u16string(caption);
    if (band) line += u": " + Widen(BandName(*band));
    return line;
}

} // namespace

std::u16string DecimalCommaText(double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long scaled = std::llround(value * static_cast<double>(scale));
    // Negated as unsigned, because negating the lowest long long would overflow.
    const unsigned long long magnitude =
        scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled) : scaled;
    // The sign comes from the rounded number, so -0.04 at one decimal gives "0,0", while -0.5
    // keeps its minus although its whole part is 0.
    std::u16string text = scaled < 0 ? u"-" : u"";
    text += Decimal(static_cast<long long>(magnitude / scale));
    if (decimals > 0) {
        std::u16string fraction = Decimal(static_cast<long long>(magnitude % scale));
        text += u',';
        // The remainder has lost its leading zeros: 3.05 at two decimals scales to 305, leaves 5,
        // and needs one zero to become "3,05".
        text.append(decimals - fraction.size(), u'0');
        text += fraction;
    }
    return text;
}

std::u16string ScoreText(const std::optional<double>& value, int decimals) {
    return value ? DecimalCommaText(*value, decimals) : std::u16string(u"\u2014");
}

std::u16string DurationText(double seconds) {
    // Rounding before the split carries into the minutes: 59.6 gives "1 min 0 s", not "0 min 60
    // s".
    const long long whole = std::llround(seconds);
    return Decimal(whole / 60) + u" min " + Decimal(whole % 60) + u" s";
}

std::vector<std::u16string> ReadabilityLines(const Readability& r) {
    const ReadabilityCounts& c = r.counts;
    std::vector<std::u16string> lines;
    lines.push_back(u"Leesbaarheid:");
    lines.push_back(Decimal(c.sentences) + u" Zinnen");
    lines.push_back(Decimal(c.paragraphs) + u" Alinea's");
    lines.push_back(Decimal(c.words) + u" Woorden");
    lines.push_back(Decimal(c.syllables) + u" Lettergrepen");
    lines.push_back(ScoreText(r.wordsPerSentence) + u" Woorden per Zin");
    lines.push_back(ScoreText(r.syllablesPerWord, 2) + u" Lettergrepen per Woord");
    lines.push_back(WithBand(r.fleschDouma, r.fleschDoumaBand, u"Flesch-Douma"));
    lines.push_back(WithBand(r.brouwer, r.brouwerBand, u"Brouwer Leesindex"));
    // The share is a fraction, so 0.125 shows as "12,5%"; without a value the dash stands without
    // a percent sign.
    const std::optional<double> percent =
        r.longSentenceShare ? std::optional<double>(*r.longSentenceShare * 100) : std::nullopt;
    lines.push_back(ScoreText(percent) + (percent ? u"%" : u"") +
                    u" Lange Zinnen (meer dan 25 Woorden)");
    lines.push_back(DurationText(r.readingSeconds) + u" Leestijd (220 Woorden per Minuut)");
    lines.push_back(DurationText(r.speakingSeconds) + u" Spreektijd (130 Woorden per Minuut)");
    if (!c.longestSentences.empty()) {
        lines.push_back(u"Langste Zinnen:");
        for (const LongSentence& s : c.longestSentences)
            lines.push_back(Decimal(s.words) + u" Woorden in Regel " + Decimal(s.line) + u": " +
                            s.text);
    }
    return lines;
}

std::u16string ReadabilitySection(const Readability& r) {
    std::u16string text;
    for (const std::u16string& line : ReadabilityLines(r)) {
        // The heading comes first and is not empty, so an empty text means the first line; no
        // break follows the last.
        if (!text.empty()) text += u"\r\n";
        text += line;
    }
    return text;
}

} // namespace telsom::readability
