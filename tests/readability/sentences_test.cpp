// Where sentences and paragraphs end. Each row gives a text and its sentences as the
// analyser keeps their texts (white space as one blank); a row names what it shows.

#include "ReadabilityTesting.h"

#include "readability/ReadabilityAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::readability {
namespace {

using test::Analyse;
using test::Narrow;

// The kept sentences in text order (the texts here have at most ten).
std::vector<std::string> SentenceTexts(const Readability& r) {
    // A copy, because the result is const and its list is ordered by word count, not by place.
    std::vector<LongSentence> kept = r.counts.longestSentences;
    // The stable sort leaves sentences that start on the same line in the analyser's order, most
    // words first, since only the line is known and not the place within it.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const LongSentence& a, const LongSentence& b) { return a.line < b.line; });
    std::vector<std::string> texts;
    // Converted to UTF-8 so that expected texts can be plain strings and a failure prints
    // readably.
    for (const LongSentence& s : kept)
        texts.push_back(Narrow(s.text));
    return texts;
}

// One rule per row. A row may have at most ten sentences, because the analyser keeps no more texts
// than that and the comparison would miss the rest.
struct SentenceCase {
    // Used as the test's name, so it must be unique among the rows and hold only letters, digits
    // and underscores.
    const char* name;
    // A view that owns nothing; the rows point it at string literals, which live as long as the
    // program.
    std::u16string_view text;
    std::vector<std::string> sentences; // sorted as SentenceTexts sorts: by line, then words
};

// Carries only the row; each test makes its own analyser through Analyse, so rows can't affect
// each other.
class Sentences : public testing::TestWithParam<SentenceCase> {};

// A stop ends a sentence only if what follows can start one. "Hij kwam. 12 mensen ook." splits
// before the number, while "wachtte... en" goes on before a lower-case letter. A listed
// abbreviation goes on even before a capital, so "enz. Daarna" stays one sentence. An empty line
// ends a sentence without any stop, which is how a title becomes a sentence of its own.
TEST_P(Sentences, EndWhereTheRulesSay) {
    const SentenceCase& c = GetParam();
    const Readability r = Analyse(c.text);
    std::vector<std::string> got = SentenceTexts(r);
    // Copied because it is sorted below, while the row itself is const.
    std::vector<std::string> want = c.sentences;
    // Sentences of one line come out longest first: compare those as sets.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // The count is checked apart from the texts, as it comes from the analyser's own counter and
    // not from the kept list.
    EXPECT_EQ(r.counts.sentences, static_cast<std::int64_t>(c.sentences.size()));
}

// clang-format off
const SentenceCase kCases[] = {
    {"FullStops", u"Dit is een zin. Dit is er nog een.",
     {"Dit is een zin.", "Dit is er nog een."}},
    {"AbbreviationBeforeACapital", u"Neem bijv. Jan mee. Hij komt.",
     {"Neem bijv. Jan mee.", "Hij komt."}},
    {"TitlesAndAbbreviationsInCapitals", u"Dhr. Jansen en Mevr. De Vries komen. Prof. Dr. Ir. Bakker ook.",
     {"Dhr. Jansen en Mevr. De Vries komen.", "Prof. Dr. Ir. Bakker ook."}},
    {"AbbreviationWithInnerStops", u"Het kan, d.w.z. Piet mag het. Ga m.b.t. Het Plan verder.",
     {"Het kan, d.w.z. Piet mag het.", "Ga m.b.t. Het Plan verder."}},
    {"Initials", u"J. de Vries schreef het. J.P. Balkenende las het.",
     {"J. de Vries schreef het.", "J.P. Balkenende las het."}},
    {"TimeDateAmountKeepTheirStops", u"Om 12.30 uur op 08.04.2026 betaalde hij \u20AC 1.250,00. Daarna ging hij.",
     {"Om 12.30 uur op 08.04.2026 betaalde hij \xE2\x82\xAC 1.250,00.", "Daarna ging hij."}},
    {"NumberBeforeTheEnd", u"Het gebeurde in 2020. Toen kwam hij.",
     {"Het gebeurde in 2020.", "Toen kwam hij."}},
    {"SentenceStartsWithANumber", u"Hij kwam. 12 mensen ook.", {"Hij kwam.", "12 mensen ook."}},
    {"WebAddressKeepsItsStops", u"Zie www.voorbeeld.nl voor meer. Dank.",
     {"Zie www.voorbeeld.nl voor meer.", "Dank."}},
    {"EllipsisBeforeLowerCase", u"Hij wachtte... en wachtte. Toen ging hij.",
     {"Hij wachtte... en wachtte.", "Toen ging hij."}},
    {"EllipsisBeforeCapital", u"Hij wachtte... Toen ging hij.", {"Hij wachtte...", "Toen ging hij."}},
    {"EllipsisCharacter", u"Misschien\u2026 of niet. Ja\u2026 Dan toch.",
     {"Misschien\xE2\x80\xA6 of niet.", "Ja\xE2\x80\xA6", "Dan toch."}},
    {"ClosingQuoteStaysWithTheStop", u"Hij zei: \"Ik kom.\" Toen ging hij.",
     {"Hij zei: \"Ik kom.\"", "Toen ging hij."}},
    {"QuestionInQuotesBeforeLowerCase", u"\u201EKom je?\u201D vroeg zij. Ik knikte.",
     {"\xE2\x80\x9EKom je?\xE2\x80\x9D vroeg zij.", "Ik knikte."}},
    {"OpeningQuoteBeforeACapital", u"Hij ging. \"Nee,\" zei ik.", {"Hij ging.", "\"Nee,\" zei ik."}},
    {"Brackets", u"(Zie hieronder.) Het kan (zie bijv. blz. 4) beter. Echt.",
     {"(Zie hieronder.)", "Het kan (zie bijv. blz. 4) beter.", "Echt."}},
    {"QuestionAndExclamationRuns", u"Wat?! Echt waar? Ja!", {"Wat?!", "Echt waar?", "Ja!"}},
    {"ColonAndSemicolonGoOn", u"Let op: dit telt; dat ook. Klaar.",
     {"Let op: dit telt; dat ook.", "Klaar."}},
    {"DashBeforeASentence", u"Einde. \u2013 Nieuw begin.", {"Einde.", "\xE2\x80\x93 Nieuw begin."}},
    {"TitleEndsAtAnEmptyLine", u"Inleiding\n\nDit is de tekst.", {"Inleiding", "Dit is de tekst."}},
    {"EmptyLineOfBlanks", u"Kop\n  \t \nTekst hier.", {"Kop", "Tekst hier."}},
    {"OneLineBreakGoesOn", u"Dit is\neen zin.", {"Dit is een zin."}},
    {"ListUnderAColon", u"Neem mee:\n- brood\n- kaas\n\nDat is alles.",
     {"Neem mee: - brood - kaas", "Dat is alles."}},
    {"NumberedList", u"Stappen:\n1. Open het bestand.\n2. Kies een map.\n",
     {"Stappen: 1. Open het bestand.", "2. Kies een map."}},
    {"ApostropheSBeginsASentence", u"Ik slaap. 's Morgens werk ik.", {"Ik slaap.", "'s Morgens werk ik."}},
    {"ApostropheTBeginsASentence", u"Hij riep. \u2019t Is klaar.", {"Hij riep.", "\xE2\x80\x99t Is klaar."}},
    {"QuotedLowerCaseWordGoesOn", u"Hij zei het. 'sommige' mensen lachten.",
     {"Hij zei het. 'sommige' mensen lachten."}},
    {"LowerCaseAfterAStopGoesOn", u"Het was 5 uur p.m. en nog licht.", {"Het was 5 uur p.m. en nog licht."}},
    {"ListedAbbreviationBeforeACapital", u"Appels, peren enz. Daarna gingen we.",
     {"Appels, peren enz. Daarna gingen we."}},
    {"EtceteraAndTheLike", u"Boeken, e.d. Films etc. Muziek.", {"Boeken, e.d. Films etc. Muziek."}},
    {"CrLfLfAndCrLines", u"Eerste zin.\r\nTweede zin.\rDerde zin.\nVierde",
     {"Eerste zin.", "Tweede zin.", "Derde zin.", "Vierde"}},
    {"NoWordNoSentence", u"2026\n\n...\n\nTekst.", {"Tekst."}},
    {"StopsBeforeTheFirstWord", u"... Dus. Goed.", {"... Dus.", "Goed."}},
    {"LettersWithoutCaseStartASentence", u"Hij zei \u4F60\u597D. \u4F60\u597D is Chinees.",
     {"Hij zei \xE4\xBD\xA0\xE5\xA5\xBD.", "\xE4\xBD\xA0\xE5\xA5\xBD is Chinees."}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, Sentences, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SentenceCase>& info) {
                             // Without this function the rows would be numbered, and the rule that
                             // broke would not show in the test's name.
                             return std::string(info.param.name);
                         });

// Mixes the two ways a paragraph can end: a call of EndParagraph, which a document reader needs
// when the text has no line break, and an empty line in the text. Both must close an open sentence
// that has no stop.
TEST(Paragraphs, EndAtEmptyLinesDocumentEndsAndTheTextEnd) {
    ReadabilityAnalyser analyser;
    // The title has no stop and no line end, so without the call that follows it would run into
    // the next text as one sentence.
    analyser.Feed(u"Titel");
    analyser.EndParagraph(); // a document's paragraph end, no line break in the text
    analyser.Feed(u"Eerste alinea zonder punt");
    analyser.EndParagraph();
    analyser.EndParagraph(); // an empty document paragraph counts nothing
    // The line "2026" stands between empty lines but has no word, so it adds neither a sentence
    // nor a paragraph.
    analyser.Feed(u"\n\n\n2026\n\nLaatste alinea. Met twee zinnen.");
    const Readability r = analyser.Finish();
    // The title, the paragraph without a stop and the last one.
    EXPECT_EQ(r.counts.paragraphs, 3);
    EXPECT_EQ(r.counts.sentences, 4);
    std::vector<std::string> texts = SentenceTexts(r);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Eerste alinea zonder punt", "Laatste alinea.",
                                               "Met twee zinnen.", "Titel"}));
}

// After a stop, 's is undecided until the next word arrives: before a capital it opens a sentence,
// as in "'s Morgens". Here the paragraph ends first, so EndParagraph has to settle it. It becomes
// a sentence of one word, giving 3 + 1 words in 2 sentences.
TEST(Paragraphs, ApostropheSAtADocumentParagraphEnd) {
    ReadabilityAnalyser analyser;
    analyser.Feed(u"Het is laat. 's");
    analyser.EndParagraph();
    const Readability r = analyser.Finish();
    EXPECT_EQ(r.counts.sentences, 2);
    EXPECT_EQ(r.counts.words, 4);
}

TEST(Words, ReadabilityWordsSkipNumbersAndKeepInnerMarks) {
    // zo'n, A4-formaat (a number, then "formaat"), H2O (a number), e-mail, 's-Hertogenbosch,
    // auto's, d.w.z, 't; the quotes around 'kijk' are no part of it.
    const Readability r = Analyse(u"Zo'n A4-formaat, H2O en e-mail in 's-Hertogenbosch: "
                                  u"auto's, d.w.z. 't -- 'kijk' 12 3e.");
    // Zo'n, formaat, en, e-mail, in, 's-Hertogenbosch, auto's, d.w.z, 't and kijk. H2O, 12 and 3e
    // contain digits and are skipped.
    EXPECT_EQ(r.counts.words, 10);
    // The stops in d.w.z. don't end the sentence; only the last one does.
    EXPECT_EQ(r.counts.sentences, 1);
}

// The third word starts with a letter of two UTF-16 units, which must be joined before asking
// whether it is a letter; either half alone is none.
TEST(Words, LettersOfAnyScript) {
    // Greek, Cyrillic and a letter beyond the BMP (MATHEMATICAL BOLD CAPITAL A).
    const Readability r =
        Analyse(u"\u03BB\u03CC\u03B3\u03BF\u03C2 \u043C\u0438\u0440 \U0001D400bc.");
    EXPECT_EQ(r.counts.words, 3);
}

// Covers two things at once: the line kept for a sentence is the one where it starts, even in the
// middle of a line, and only the kept text is cut, not the word count.
TEST(LongestSentences, LineWhereEachStartsAndTextCutAt200) {
    std::u16string text = u"Kort.\r\n\r\nDeze zin\r\nloopt over twee regels. ";
    std::u16string longOne = u"Nu ";
    for (int i = 0; i < 60; ++i)
        longOne += u"woord ";
    text += longOne + u"eind.\r\n";
    const Readability r = Analyse(text);
    ASSERT_EQ(r.counts.longestSentences.size(), 3u);
    const LongSentence& longest = r.counts.longestSentences[0];
    // "Nu", 60 times "woord" and "eind", so words past the cut still count.
    EXPECT_EQ(longest.words, 62);
    EXPECT_EQ(longest.line, 4);
    EXPECT_EQ(longest.text.size(), 200u);
    // "Nu " takes 3 units and 32 times "woord " takes 192, so the cut at 200 falls exactly after
    // the 33rd "woord".
    EXPECT_EQ(longest.text, longOne.substr(0, 200));
    EXPECT_EQ(r.counts.longestSentences[1].line, 3);
    // The CR LF inside the sentence is kept as one blank.
    EXPECT_EQ(Narrow(r.counts.longestSentences[1].text), "Deze zin loopt over twee regels.");
    // Only the sentence of 62 words is over the limit of 25.
    EXPECT_EQ(r.counts.longSentences, 1);
}

// The letter beyond the BMP takes units 199 and 200, counted from 0. A cut at 200 would keep half
// of it and leave invalid UTF-16, so the text stops at 199 units instead.
TEST(LongestSentences, CutNeverSplitsASurrogatePair) {
    std::u16string text(199, u'a');
    text += u"\U0001D400 b.";
    const Readability r = Analyse(text);
    ASSERT_EQ(r.counts.longestSentences.size(), 1u);
    EXPECT_EQ(r.counts.longestSentences[0].text, std::u16string(199, u'a'));
}

// The sentences grow longer, so once ten are kept each new one has to push out the shortest. That
// leaves 12, 12 and then 11 down to 4 words.
TEST(LongestSentences, TenKeptMostWordsFirstEarlierOnTies) {
    std::u16string text;
    // Sentences of 1 to 12 words, then another of 12 words.
    for (int n = 1; n <= 12; ++n) {
        // The capital makes each line start a new sentence after the stop before it, so a sentence
        // of n words is on line n.
        text += u"Zin";
        for (int i = 1; i < n; ++i)
            text += u" en";
        text += u".\n";
    }
    text += u"Laatste en en en en en en en en en en en.\n";
    const Readability r = Analyse(text);
    ASSERT_EQ(r.counts.longestSentences.size(), kLongestSentencesKept);
    EXPECT_EQ(r.counts.longestSentences[0].line, 12);
    EXPECT_EQ(r.counts.longestSentences[1].line, 13);
    EXPECT_EQ(r.counts.longestSentences[1].words, 12);
    // Thirteen sentences minus the three shortest, of 1, 2 and 3 words, leaves 4 as the smallest.
    EXPECT_EQ(r.counts.longestSentences.back().words, 4);
}

} // namespace
} // namespace telsom::readability
