// The figures of whole texts: a text worked out by hand, the bands' edges, the scores
// against their formulas, the same text in other line ends and pieces, several texts
// combined, and the text section.

#include "ReadabilityTesting.h"

#include "readability/AnalyseInParts.h"
#include "readability/ReadabilityAnalyser.h"
#include "readability/ReadabilityText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::readability {
namespace {

using test::Analyse;

// Checks the figures of whole texts by feeding the same text to the analyser in several ways and
// comparing the results. One text has figures worked out by hand; generated texts have their
// scores recomputed from their own counts. The streaming tests take the counts of one whole Feed
// as the reference for other line ends, pieces of other sizes and analysis in parts. The remaining
// tests cover the bands, the merging of several results and the Dutch text of the report.
Readability AnalyseInPieces(std::u16string_view text, std::size_t piece) {
    ReadabilityAnalyser analyser;
    // The last piece may be shorter, as substr stops at the end of the text. The piece size must
    // be at least 1, because the loop advances by it.
    for (std::size_t at = 0; at < text.size(); at += piece)
        analyser.Feed(text.substr(at, piece));
    return analyser.Finish();
}

// Expects text whose line ends are all LF, since a CR already in it would be copied as it is. With
// CR LF, "a\n\nb" becomes "a\r\n\r\nb".
std::u16string WithLineEnds(std::u16string_view text, std::u16string_view lineEnd) {
    std::u16string out;
    for (const char16_t c : text) {
        if (c == u'\n')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

// Worked out by hand, word by word (syllables in brackets):
//   De(1) gemeenteraad(4) bespreekt(2) vandaag(2) de(1) begroting(3)        6 words, 13
//   Volgens(2) de(1) wethouder(3) is(1) extra(2) geld(1) nodig(2) voor(1)
//   onderwijs(3), zorg(1) en(1) veiligheid(3)                              12 words, 21
//   De(1) oppositie(4) is(1) kritisch(2)                                    4 words,  8
// 3 sentences, 2 paragraphs, 22 words, 42 syllables; 22/3 words per sentence, 42/22
// syllables per word. Flesch-Douma: 206.835 - 0.93 x 22/3 - 77 x 42/22 = 206.835 - 6.82
// - 147 = 53.015. Brouwer: 195 - 2 x 22/3 - 0.67 x 4200/22 = 195 - 14.6667 - 127.9091
// = 52.4242. Reading 22 words at 220 a minute: 6 s; speaking at 130: 10.15 s.
constexpr std::u16string_view kCouncil =
    u"De gemeenteraad bespreekt vandaag de begroting. Volgens de wethouder is extra\n"
    u"geld nodig voor onderwijs, zorg en veiligheid.\n"
    u"\n"
    u"De oppositie is kritisch.\n";

// Checks the counts first and then the values derived from them, so a wrong score with right
// counts points to a formula.
TEST(Figures, TextWorkedOutByHand) {
    const Readability r = Analyse(kCouncil);
    EXPECT_EQ(r.counts.sentences, 3);
    EXPECT_EQ(r.counts.paragraphs, 2);
    EXPECT_EQ(r.counts.words, 22);
    EXPECT_EQ(r.counts.syllables, 42);
    EXPECT_EQ(r.counts.longSentences, 0);
    // The derived values are optional and are filled here because the text has words; the test for
    // texts without a word covers the empty case.
    EXPECT_DOUBLE_EQ(*r.wordsPerSentence, 22.0 / 3);
    EXPECT_DOUBLE_EQ(*r.syllablesPerWord, 42.0 / 22);
    // Compared with a small tolerance, since the expected value is a rounded decimal and the score
    // is a floating-point sum.
    EXPECT_NEAR(*r.fleschDouma, 53.015, 1e-9);
    EXPECT_EQ(*r.fleschDoumaBand, ReadingBand::FairlyDifficult);
    EXPECT_NEAR(*r.brouwer, 52.424242, 1e-6);
    EXPECT_EQ(*r.brouwerBand, ReadingBand::FairlyDifficult);
    EXPECT_DOUBLE_EQ(*r.longSentenceShare, 0);
    EXPECT_DOUBLE_EQ(r.readingSeconds, 6);
    EXPECT_NEAR(r.speakingSeconds, 10.1538, 1e-4);
    // ASSERT rather than EXPECT: it ends the test on a wrong size, before the lines below index
    // the vector.
    ASSERT_EQ(r.counts.longestSentences.size(), 3u);
    EXPECT_EQ(r.counts.longestSentences[0].line, 1);
    EXPECT_EQ(r.counts.longestSentences[0].words, 12);
    EXPECT_EQ(r.counts.longestSentences[2].line, 4);
}

// Fixes the report's wording, order and rounding for the text worked out by hand: 22/3 is shown as
// 7,3, 42/22 as 1,91 and 10.15 seconds as 10 s. The longest sentences appear on one line each,
// with the line break inside the first turned into a blank.
TEST(Figures, TextSectionInTheReportsStyle) {
    const std::vector<std::u16string> want{
        u"Leesbaarheid:",
        u"3 Zinnen",
        u"2 Alinea's",
        u"22 Woorden",
        u"42 Lettergrepen",
        u"7,3 Woorden per Zin",
        u"1,91 Lettergrepen per Woord",
        u"53,0 Flesch-Douma: vrij moeilijk",
        u"52,4 Brouwer Leesindex: vrij moeilijk",
        u"0,0% Lange Zinnen (meer dan 25 Woorden)",
        u"0 min 6 s Leestijd (220 Woorden per Minuut)",
        u"0 min 10 s Spreektijd (130 Woorden per Minuut)",
        u"Langste Zinnen:",
        u"12 Woorden in Regel 1: Volgens de wethouder is extra geld nodig voor onderwijs, zorg "
        u"en veiligheid.",
        u"6 Woorden in Regel 1: De gemeenteraad bespreekt vandaag de begroting.",
        u"4 Woorden in Regel 4: De oppositie is kritisch.",
    };
    EXPECT_EQ(ReadabilityLines(Analyse(kCouncil)), want);
    // The section joins the lines with CR LF. The 23 characters are 13 for the heading, 2 for the
    // line end and 8 for "1 Zinnen"; the plural stays even for a count of one.
    EXPECT_EQ(ReadabilitySection(Analyse(u"Ja.")).substr(0, 23), u"Leesbaarheid:\r\n1 Zinnen");
}

// The three texts are empty, only white space, and only numbers and stops. All give zero words, so
// every average would divide by zero and is left empty instead.
TEST(Figures, NoWordGivesNoScoresAndDividesByNothing) {
    for (const std::u16string_view text : {u"", u"  \r\n\r\n", u"12:30 08.04.2026 1.250,00 ..."}) {
        const Readability r = Analyse(text);
        // Equal to a fresh set of counts, so a text of numbers and stops leaves no sentence or
        // paragraph behind either.
        EXPECT_EQ(r.counts, ReadabilityCounts{});
        EXPECT_FALSE(r.wordsPerSentence || r.syllablesPerWord || r.fleschDouma ||
                     r.fleschDoumaBand || r.brouwer || r.brouwerBand || r.longSentenceShare);
        EXPECT_EQ(r.readingSeconds, 0);
        const std::vector<std::u16string> lines = ReadabilityLines(r);
        EXPECT_EQ(lines[5], u"\u2014 Woorden per Zin");
        // Without a score the band name and its colon go as well, leaving only a dash and the
        // label.
        EXPECT_EQ(lines[7], u"\u2014 Flesch-Douma");
        EXPECT_EQ(lines[9], u"\u2014 Lange Zinnen (meer dan 25 Woorden)");
        EXPECT_EQ(lines.size(), 12u); // no heading for longest sentences
    }
}

// Each band includes its lower edge. The pair 29.94 and 29.96 shows that the band follows the
// score as displayed with one decimal: 29.9 is still very difficult, 30.0 is difficult. Scores
// below 0 and above 100 fall in the outermost bands.
TEST(Bands, EdgesBelongToTheBandAbove) {
    struct Edge {
        double score;
        ReadingBand band;
    };
    const Edge edges[] = {
        {-12.0, ReadingBand::VeryDifficult},
        {0.0, ReadingBand::VeryDifficult},
        {29.94, ReadingBand::VeryDifficult},
        {29.96, ReadingBand::Difficult},
        {30.0, ReadingBand::Difficult},
        {44.9, ReadingBand::Difficult},
        {45.0, ReadingBand::FairlyDifficult},
        {59.9, ReadingBand::FairlyDifficult},
        {60.0, ReadingBand::Normal},
        {69.9, ReadingBand::Normal},
        {70.0, ReadingBand::FairlyEasy},
        {79.9, ReadingBand::FairlyEasy},
        {80.0, ReadingBand::Easy},
        {89.9, ReadingBand::Easy},
        {90.0, ReadingBand::VeryEasy},
        {100.0, ReadingBand::VeryEasy},
        {131.5, ReadingBand::VeryEasy},
    };
    for (const Edge& e : edges)
        EXPECT_EQ(BandOf(e.score), e.band) << e.score;
    EXPECT_EQ(BandName(ReadingBand::VeryDifficult), "zeer moeilijk");
    EXPECT_EQ(BandName(ReadingBand::Normal), "normaal");
    EXPECT_EQ(BandName(ReadingBand::VeryEasy), "zeer makkelijk");
}

// A generated text: words of one to four syllables, stops, abbreviations, numbers,
// quotes, empty lines, and letters beyond the BMP.
std::u16string GeneratedText(unsigned seed) {
    // Chosen to meet the hard cases side by side: abbreviations and numbers with inner stops, a
    // leading apostrophe, quotes after a stop, and a letter of two UTF-16 units.
    static const std::u16string_view kPieces[] = {
        u"de",
        u"kat",
        u"gemeente",
        u"ideeën",
        u"bijv.",
        u"J.",
        u"12.30",
        u"1.250,00",
        u"zo'n",
        u"e-mail",
        u"'s",
        u"Morgens",
        u"auto's",
        u"\U0001D400bc",
        u"Huis.",
        u"enz.",
        u"Klaar!",
        u"\"Ja?\"",
        u"(zie",
        u"hier).",
        u"...",
        u"Nee\u2026",
        u"museum",
        u"\n",
        u"\n\n",
        u"A4-formaat",
        u"d.w.z.",
        u"2.",
        u"Einde.",
        u"vandaag",
        u"\u00E9\u00E9n",
    };
    // The seed fixes the engine's sequence, but the standard leaves the distribution's algorithm
    // to the library. The tests therefore compare results with each other and don't expect fixed
    // figures for a seed.
    std::mt19937 random(seed);
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::u16string text;
    for (int i = 0; i < 400; ++i) {
        // Every piece gets a blank after it, so two "\n" pieces in a row make a line that holds
        // just a blank, which also counts as empty.
        text += kPieces[pick(random)];
        text += u' ';
    }
    return text;
}

// Recomputes each score from the counts in the same result, so it tests the formulas and not the
// counting.
TEST(Figures, ScoresFollowTheirFormulasFromTheCounts) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Readability r = Analyse(GeneratedText(seed));
        const auto& c = r.counts;
        // Both are divisors below, so the test stops here if either is zero.
        ASSERT_GT(c.words, 0);
        ASSERT_GT(c.sentences, 0);
        const double wps = static_cast<double>(c.words) / static_cast<double>(c.sentences);
        const double spw = static_cast<double>(c.syllables) / static_cast<double>(c.words);
        EXPECT_NEAR(*r.fleschDouma, 206.835 - 0.93 * wps - 77 * spw, 1e-9);
        // Brouwer uses syllables per 100 words, hence the factor 100.
        EXPECT_NEAR(*r.brouwer, 195 - 2 * wps - 0.67 * (100 * spw), 1e-9);
        EXPECT_EQ(*r.fleschDoumaBand, BandOf(*r.fleschDouma));
        EXPECT_EQ(*r.brouwerBand, BandOf(*r.brouwer));
        EXPECT_NEAR(*r.longSentenceShare,
                    static_cast<double>(c.longSentences) / static_cast<double>(c.sentences), 1e-12);
        EXPECT_NEAR(r.readingSeconds, static_cast<double>(c.words) * 60 / 220, 1e-9);
        EXPECT_NEAR(r.speakingSeconds, static_cast<double>(c.words) * 60 / 130, 1e-9);
        // A paragraph counts only if it has a sentence, and a sentence only if it has a word,
        // which gives this order for any text.
        EXPECT_LE(c.paragraphs, c.sentences);
        EXPECT_LE(c.sentences, c.words);
    }
}

TEST(Streaming, OtherLineEndsGiveTheSameFigures) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        // The generated text has LF only, as WithLineEnds needs.
        const std::u16string lf = GeneratedText(seed);
        const Readability want = Analyse(lf);
        EXPECT_EQ(Analyse(WithLineEnds(lf, u"\r\n")).counts, want.counts) << seed;
        EXPECT_EQ(Analyse(WithLineEnds(lf, u"\r")).counts, want.counts) << seed;
    }
}

TEST(Streaming, PiecesOfEverySizeGiveTheSameFigures) {
    // CR LF lines, so that a piece also ends between CR and LF, and surrogate pairs.
    const std::u16string text = WithLineEnds(GeneratedText(7), u"\r\n").substr(0, 900);
    // The whole text in a single Feed is the reference for every piece size.
    const Readability want = Analyse(text);
    // Makes sure that the cut text still has enough sentences for the comparison to mean
    // something.
    ASSERT_GT(want.counts.sentences, 5);
    for (std::size_t piece = 1; piece <= text.size(); ++piece)
        ASSERT_EQ(AnalyseInPieces(text, piece).counts, want.counts) << "pieces of " << piece;
}

// The first text ends without a stop and with 's, which may still open a new sentence. Finish has
// to drop that open state along with the counts, or it would leak into the next text.
TEST(Streaming, FinishStartsAfresh) {
    ReadabilityAnalyser analyser;
    analyser.Feed(u"Eerst een heel andere tekst zonder einde en met 's");
    (void)analyser.Finish();
    analyser.Feed(kCouncil);
    EXPECT_EQ(analyser.Finish().counts, Analyse(kCouncil).counts);
}

// Splitting must not change a figure, whatever the number of parts. The added "\n \t\n" guarantees
// at least one empty line to split at, and the leading line end puts one at the very start.
TEST(Streaming, PartsOnThreadsGiveTheSameFigures) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (const std::u16string_view lineEnd : {u"\n", u"\r\n", u"\r"}) {
            // Empty lines with blanks on them too, and a text that starts with one.
            std::u16string text =
                u"\n" + GeneratedText(seed) + u"\n \t\n" + GeneratedText(seed + 50);
            text = WithLineEnds(text, lineEnd);
            const Readability want = Analyse(text);
            for (unsigned parts = 1; parts <= 8; ++parts)
                ASSERT_EQ(AnalyseInParts(text, parts).counts, want.counts)
                    << "seed " << seed << ", " << parts << " parts";
        }
    }
    // Without an empty line there is nowhere to split, so asking for four parts must still give
    // the result of one.
    EXPECT_EQ(AnalyseInParts(u"Geen lege regel, een deel.", 4).counts,
              Analyse(u"Geen lege regel, een deel.").counts);
}

// A part may start only after an empty line, because no sentence or paragraph runs across one.
// From offset 10 the text has just a single CR, which ends a line but leaves none empty, so the
// result is the text's size.
TEST(Streaming, PartsStartAfterAnEmptyLine) {
    const std::u16string_view text = u"a\r\n\r\nb\n  \nc\rd";
    EXPECT_EQ(NextPartStart(text, 0), 5u);  // after the CR LF of the empty line
    EXPECT_EQ(NextPartStart(text, 5), 10u); // after a line of blanks
    EXPECT_EQ(NextPartStart(text, 10), text.size());
}

// The numbers 0 and 1 given to the analysers come back as the source of each kept sentence, which
// tells the texts apart after merging.
TEST(Combine, SumsTheCountsAndKeepsTheLongestOfAll) {
    ReadabilityAnalyser first(0);
    first.Feed(kCouncil);
    ReadabilityAnalyser second(1);
    second.Feed(u"Een zin van precies zes woorden.\n\nKort.\n");
    const std::vector<Readability> parts{first.Finish(), second.Finish()};
    const Readability all = Combine(parts);
    EXPECT_EQ(all.counts.sentences, 5);
    EXPECT_EQ(all.counts.paragraphs, 4);
    EXPECT_EQ(all.counts.words, 22 + 7);
    EXPECT_EQ(all.counts.syllables, 42 + parts[1].counts.syllables);
    // Recomputed from the summed counts: 29/5 is 5.8, whereas the mean of the two averages, 22/3
    // and 7/2, would be about 5.42.
    EXPECT_DOUBLE_EQ(*all.wordsPerSentence, 29.0 / 5);
    ASSERT_EQ(all.counts.longestSentences.size(), 5u);
    // 12 words, then the two of 6: the first text's before the second's.
    EXPECT_EQ(all.counts.longestSentences[0].words, 12);
    EXPECT_EQ(all.counts.longestSentences[1].source, 0u);
    EXPECT_EQ(all.counts.longestSentences[2].source, 1u);
    EXPECT_EQ(all.counts.longestSentences[2].words, 6);
    // Lines stay those of the sentence's own text and are not shifted by the length of the texts
    // before it.
    EXPECT_EQ(all.counts.longestSentences[2].line, 1);

    // Many texts: still ten, the longest of all.
    std::vector<Readability> many;
    for (unsigned seed = 1; seed <= 5; ++seed)
        many.push_back(Analyse(GeneratedText(seed)));
    const Readability combined = Combine(many);
    ASSERT_EQ(combined.counts.longestSentences.size(), kLongestSentencesKept);
    // The first kept sentence of each text is its longest, so the largest of these must lead the
    // combined list.
    std::int64_t longest = 0;
    for (const Readability& r : many)
        longest = std::max(longest, r.counts.longestSentences[0].words);
    EXPECT_EQ(combined.counts.longestSentences[0].words, longest);
    EXPECT_TRUE(std::is_sorted(
        combined.counts.longestSentences.begin(), combined.counts.longestSentences.end(),
        [](const LongSentence& a, const LongSentence& b) { return a.words > b.words; }));
}

TEST(Text, NumbersInDutchStyle) {
    // 64.25 is exact in binary, so this is a true half and shows rounding away from zero; rounding
    // to even would give 64,2.
    EXPECT_EQ(DecimalCommaText(64.25, 1), u"64,3");
    EXPECT_EQ(DecimalCommaText(-3, 1), u"-3,0");
    // A small negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(DecimalCommaText(-0.04, 1), u"0,0");
    EXPECT_EQ(DecimalCommaText(1.5, 2), u"1,50");
    EXPECT_EQ(DecimalCommaText(7, 0), u"7");
    EXPECT_EQ(ScoreText(std::nullopt), u"\u2014");
    EXPECT_EQ(DurationText(0), u"0 min 0 s");
    // Rounded to whole seconds before the split into minutes, so 59.6 never shows as "0 min 60 s".
    EXPECT_EQ(DurationText(59.6), u"1 min 0 s");
    EXPECT_EQ(DurationText(125), u"2 min 5 s");
    // Minutes run on past 60, with no hours: 3725 is 62 x 60 + 5.
    EXPECT_EQ(DurationText(3725.2), u"62 min 5 s");
}

} // namespace
} // namespace telsom::readability
