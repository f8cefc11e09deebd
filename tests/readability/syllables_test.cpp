// The syllable rules on Dutch words whose syllables were checked one by one. Each row
// is the word with its syllables parted by "·" (a hyphen of the word parts them too);
// the word is the row without the dots, its count the parts.

#include "ReadabilityTesting.h"

#include "readability/Syllables.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#ifdef TELSOM_HYPHEN_NL_DIC
#include <hyphen.h>
#endif

namespace telsom::readability {
namespace {

using test::Narrow;

constexpr char16_t kDot = u'\u00B7';

std::u16string WordOf(std::u16string_view parted) {
    std::u16string word;
    for (const char16_t c : parted)
        if (c != kDot) word += c;
    return word;
}

int PartsOf(std::u16string_view parted) {
    int parts = 1;
    for (const char16_t c : parted)
        if (c == kDot || c == u'-') ++parts;
    return parts;
}

void ExpectCounts(const std::vector<std::u16string_view>& rows) {
    for (const std::u16string_view row : rows)
        EXPECT_EQ(CountSyllables(WordOf(row)), PartsOf(row)) << Narrow(row);
}

// Words of one vowel group after another, no digraph in doubt.
const std::vector<std::u16string_view> kPlainWords{
    u"de",
    u"het",
    u"een",
    u"en",
    u"kat",
    u"huis",
    u"boom",
    u"straat",
    u"schrijft",
    u"angst",
    u"schaats",
    u"feest",
    u"ik",
    u"u",
    u"ze",
    u"zij",
    u"jij",
    u"hij",
    u"wij",
    u"twee",
    u"drie",
    u"vier",
    u"vijf",
    u"broer",
    u"zus",
    u"thee",
    u"bloem",
    u"fiets",
    u"geit",
    u"reeds",
    u"ka·mer",
    u"ta·fel",
    u"lo·pen",
    u"wa·ter",
    u"ze·ven",
    u"va·der",
    u"moe·der",
    u"jon·gen",
    u"meis·je",
    u"o·ver",
    u"on·der",
    u"ach·ter",
    u"tus·sen",
    u"men·sen",
    u"hon·derd",
    u"dui·zend",
    u"mil·joen",
    u"mees·tal",
    u"kerst·boom",
    u"bloe·men",
    u"schoe·nen",
    u"brui·loft",
    u"gie·ter",
    u"leu·ke",
    u"zui·nig",
    u"kof·fie",
    u"ju·ni",
    u"ju·li",
    u"eu·ro",
    u"pro·ject",
    u"ge·ko·men",
    u"be·gin·nen",
    u"ver·tel·len",
    u"wis·kun·de",
    u"uit·ge·breid",
    u"on·der·wijs",
    u"kin·de·ren",
    u"leer·lin·gen",
    u"on·der·zoek",
    u"re·ge·ring",
    u"po·li·tie",
    u"po·li·tiek",
    u"fa·mi·lie",
    u"na·tuur",
    u"ge·lo·ven",
    u"be·lang·rijk",
    u"ge·meen·te",
    u"toe·kom·stig",
    u"o·ver·heid",
    u"ein·de·lijk",
    u"mi·nu·ten",
    u"ze·ker·heid",
    u"ka·rak·ter",
    u"ou·de·ren",
    u"ar·chi·tect",
    u"au·gus·tus",
    u"de·cem·ber",
    u"no·vem·ber",
    u"ze·ven·tien",
    u"Am·ster·dam",
    u"Rot·ter·dam",
    u"Eu·ro·pa",
    u"NE·DER·LAND",
    u"ge·schie·de·nis",
    u"ver·ga·de·ring",
    u"fi·lo·so·fie",
    u"e·co·no·mie",
    u"a·ca·de·mie",
    u"mo·ge·lijk·heid",
    u"sa·men·wer·king",
    u"ver·schil·len·de",
    u"u·ni·ver·si·teit",
    u"ver·ant·woor·de·lijk·heid",
};

// Two or three letters that spell one vowel, beside vowels that stay apart.
const std::vector<std::u16string_view> kVowelGroups{
    u"mooi",      u"moo·ie",       u"ooit",         u"gooi·en",     u"haai",
    u"draai·en",  u"groei",        u"groei·en",     u"koei·en",     u"moei·te",
    u"eeuw",      u"eeu·wen",      u"leeuw",        u"nieuw",       u"nieu·we",
    u"kieuw",     u"zee",          u"i·dee",        u"kie·zen",     u"zoe·ken",
    u"neus",      u"reis",         u"tijd",         u"vrij·en",     u"IJs·land",
    u"ui·en",     u"lui·e",        u"ou·der",       u"vrouw",       u"blauw",
    u"au·to",     u"ei·e·ren",     u"op·eens",      u"ui·ter·aard", u"be·oor·de·len",
    u"pi·a·no",   u"ra·di·o",      u"the·a·ter",    u"cre·a·tief",  u"bi·o·scoop",
    u"cha·os",    u"ja·nu·a·ri",   u"fe·bru·a·ri",  u"si·tu·a·tie", u"in·di·vi·du·eel",
    u"ac·tu·eel", u"of·fi·ci·eel", u"ma·te·ri·aal", u"In·di·aan",   u"di·eet",
    u"i·de·aal",  u"re·a·li·teit", u"ge·o·lo·gie",  u"bi·o·lo·gie", u"di·a·loog",
};

// A diaeresis starts a new vowel, even as the first letter of a digraph.
const std::vector<std::u16string_view> kDiaeresis{
    u"i·de·eën",
    u"be·ïn·vloe·den",
    u"co·ö·pe·ra·tie",
    u"knie·ën",
    u"zee·ën",
    u"ru·ï·ne",
    u"na·ïef",
    u"re·ü·nie",
    u"po·ë·zie",
    u"Bel·gi·ë",
    u"I·ta·li·ë",
    u"ge·ïn·te·res·seerd",
    u"fi·nan·ci·ë·le",
    u"pa·ti·ënt",
    u"hy·gi·ë·ne",
    u"ge·ëerd",
    u"e·go·ïs·me",
    u"va·cu·üm",
    u"ge·ü·ni·for·meerd",
};

// y, qu, accents, apostrophes and hyphens inside a word.
const std::vector<std::u16string_view> kLettersAndMarks{
    u"ba·by",       u"ty·pe",   u"sys·teem", u"hob·by",    u"yog·hurt", u"quiz",
    u"a·qua·ri·um", u"ca·fé",   u"één",      u"vóór",      u"hè",       u"cou·pé",
    u"zo'n",        u"au·to's", u"e-mail",   u"zee-e·gel",
};

// Loan words and Latin endings: the extra digraphs and the table of endings.
const std::vector<std::u16string_view> kLoansAndEndings{
    u"mu·se·um", u"mu·se·a", u"mu·se·ums", u"ju·bi·le·um", u"kunst·mu·se·um", u"ca·deau",
    u"bu·reau",  u"ni·veau", u"toi·let",   u"trot·toir",   u"hoc·key",        u"cow·boy",
    u"de·tail",  u"team",    u"web·site",  u"soft·ware",
};

TEST(Syllables, PlainWords) {
    ExpectCounts(kPlainWords);
}
TEST(Syllables, VowelGroups) {
    ExpectCounts(kVowelGroups);
}
TEST(Syllables, DiaeresisStartsAVowel) {
    ExpectCounts(kDiaeresis);
}
TEST(Syllables, LettersAndMarks) {
    ExpectCounts(kLettersAndMarks);
}
TEST(Syllables, LoansAndEndings) {
    ExpectCounts(kLoansAndEndings);
}

TEST(Syllables, EdgesOfTheRule) {
    // A combining diaeresis acts as the precomposed one: "ideeën" in decomposed form.
    EXPECT_EQ(CountSyllables(u"idee\u0308n"), 3);
    // Every word has a syllable, even without a Latin vowel.
    EXPECT_EQ(CountSyllables(u"'s"), 1);
    EXPECT_EQ(CountSyllables(u"btw"), 1);
    EXPECT_EQ(CountSyllables(u"\u043C\u0438\u0440"), 1); // Cyrillic "mir"
    // A word longer than the stack buffer counts all of it.
    std::u16string longWord;
    for (int i = 0; i < 40; ++i)
        longWord += u"ka";
    EXPECT_EQ(CountSyllables(longWord), 40);
}

#ifdef TELSOM_HYPHEN_NL_DIC
// The table words' syllables as the Dutch hyphenation patterns part them, with breaks
// allowed next to the word's edges, counting the parts that hold a vowel; parts of a word joined by
// a hyphen or apostrophe are hyphenated apart. The patterns are ISO-8859-1.
int HyphenParts(HyphenDict* dict, std::u16string_view word) {
    int parts = 0;
    std::string piece;
    // Lower case of Latin-1; the table's words are Latin-1.
    auto flush = [&] {
        if (piece.empty()) return;
        std::vector<char> hyphens(piece.size() + 5);
        char** rep = nullptr;
        int* pos = nullptr;
        int* cut = nullptr;
        hnj_hyphen_hyphenate3(dict, piece.c_str(), static_cast<int>(piece.size()), hyphens.data(),
                              nullptr, &rep, &pos, &cut, 1, 1, 1, 1);
        // A part without a vowel ("n" of "zo'n", "st" of "mee-st-al") is no syllable.
        bool vowel = false;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            vowel = vowel || std::string_view("aeiouy\xE9\xEB\xEF\xF6\xFC").find(piece[i]) !=
                                 std::string_view::npos;
            if (i + 1 == piece.size() || (hyphens[i] & 1)) {
                if (vowel) ++parts;
                vowel = false;
            }
        }
        piece.clear();
    };
    for (char16_t c : word) {
        if (c == u'-' || c == u'\'') {
            flush();
            continue;
        }
        if (c < 0x100) {
            if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
            piece += static_cast<char>(c);
        }
    }
    flush();
    return parts;
}

// The patterns miss syllables next to a word's edges and between two vowels ("i-dee"
// is one break short), so they may count fewer, but outside the loan words they never
// count more; and they agree on most words.
TEST(Syllables, HyphenationPatternsAreASecondOpinion) {
    HyphenDict* dict = hnj_hyphen_load(TELSOM_HYPHEN_NL_DIC);
    ASSERT_NE(dict, nullptr);
    int rows = 0;
    int agree = 0;
    for (const auto* table : {&kPlainWords, &kVowelGroups, &kDiaeresis, &kLettersAndMarks}) {
        for (const std::u16string_view row : *table) {
            const int ours = CountSyllables(WordOf(row));
            const int patterns = HyphenParts(dict, WordOf(row));
            EXPECT_LE(patterns, ours) << Narrow(row);
            ++rows;
            if (patterns == ours) ++agree;
        }
    }
    hnj_hyphen_free(dict);
    EXPECT_GE(agree * 5, rows * 4) << agree << " of " << rows << " agree";
}
#endif

} // namespace
} // namespace telsom::readability
