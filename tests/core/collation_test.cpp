// The list's order: the collation, the table keys that stand in for its own keys, and
// the choice between the two.

#include "platform/text/Collation.h"
#include "platform/text/Latin1SortKeys.h"
#include "platform/text/SortKeys.h"
#include "platform/text/Utf.h"

#include "support/DefaultLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace telsom {
namespace {

using test::DefaultLocaleTest;

TEST(Collation, IgnoresCaseKeepsAccentsAndOrdersBlankColonDigitLetter) {
    Collation coll;
    EXPECT_EQ(coll.Compare(u"Kat", u"kAT"), 0);
    EXPECT_LT(coll.Compare(u"b", u"C"), 0);
    EXPECT_LT(coll.Compare(u"een", u"één"), 0);
    EXPECT_LT(coll.Compare(u"één", u"eeo"), 0); // accents weigh less than letters
    EXPECT_LT(coll.Compare(u" ", u":"), 0);
    EXPECT_LT(coll.Compare(u":", u"0"), 0);
    EXPECT_LT(coll.Compare(u"9", u"a"), 0);
    EXPECT_LT(coll.Compare(u"10", u"2"), 0); // digits compare one at a time
    EXPECT_LT(coll.SortKey(u"a b"), coll.SortKey(u"a1"));
    EXPECT_EQ(coll.SortKey(u"DE"), coll.SortKey(u"de"));
}

// The table keys must order texts exactly as the collation's own keys do, equal
// where those are equal. Sorted by the collation's keys, every neighbouring pair must
// then compare the same way by table keys: the two orders are one.
void ExpectTableKeysSortLikeCollation(const std::vector<std::u16string>& texts) {
    const Latin1SortKeys* table = Latin1SortKeys::Get();
    ASSERT_NE(table, nullptr) << "ICU's weights no longer fit the table";
    Collation coll;
    std::vector<std::string> own(texts.size()), native(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!table->Covers(texts[i])) continue; // sorts with the collation's keys
        table->Append(texts[i], own[i]);
        coll.AppendSortKey(texts[i], native[i]);
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (table->Covers(texts[i])) order.push_back(i);
    // Only the middle dot is left out: a contraction joins it to an L before it.
    EXPECT_GT(order.size(), texts.size() * 99 / 100);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return native[a] < native[b]; });
    std::size_t wrong = 0;
    for (std::size_t k = 1; k < order.size() && wrong < 5; ++k) {
        const std::size_t a = order[k - 1], b = order[k];
        if (native[a] == native[b] ? own[a] == own[b] : own[a] < own[b]) continue;
        ++wrong;
        ADD_FAILURE() << ToUtf8(texts[a]) << " (" << a << ") and " << ToUtf8(texts[b]) << " (" << b
                      << ") sort apart from the collation";
    }
}

TEST(Latin1SortKeys, EveryTextOfUpToTwoCharactersSortsLikeTheCollation) {
    std::vector<std::u16string> texts{u""};
    for (char16_t a = 0; a <= 0xFF; ++a) {
        texts.emplace_back(1, a);
        for (char16_t b = 0; b <= 0xFF; ++b)
            texts.push_back({a, b});
    }
    ExpectTableKeysSortLikeCollation(texts);
}

// Longer texts that share long prefixes and differ in case, accents, expansions
// (ß, æ, the fractions), ignorable controls and signs.
TEST(Latin1SortKeys, LongerTextsSortLikeTheCollation) {
    const std::u16string alphabet =
        u"aAeEéÉèêëiïoOöuUsSßæÆøåyÿzZ0129½¼ -.,:'@()\t\r\x01\xAD\xA0\x85";
    std::mt19937 random(11);
    std::vector<std::u16string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::u16string text =
            texts.empty() || random() % 3 == 0 ? u"" : texts[random() % texts.size()];
        text.resize(std::min<std::size_t>(text.size(), random() % 12));
        for (int extra = static_cast<int>(random() % 5); extra > 0; --extra)
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(random() % (text.size() + 1)),
                        alphabet[random() % alphabet.size()]);
        texts.push_back(text);
    }
    ExpectTableKeysSortLikeCollation(texts);
}

// One text beyond the table gives the whole set the collation's keys: table keys and
// collation keys never meet in one comparison. Either way the keys sort as the
// collation does.
TEST(SortKeys, OneTextBeyondTheTableGivesEveryTextTheCollationKeys) {
    const Collation coll;
    const std::vector<std::u16string> latin1 = {u"één", u"Een", u"e-n", u"eén", u"12", u"ß"};
    for (const bool beyond : {false, true}) {
        std::vector<std::u16string> texts = latin1;
        if (beyond) texts.push_back(u"\u0436");
        SortKeys keys;
        for (const std::u16string& text : texts)
            keys.Admit(text);
        EXPECT_EQ(keys.FromTable(), !beyond);
        std::vector<std::string> made(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            keys.Append(coll, texts[i], made[i]);
        if (beyond) {
            for (std::size_t i = 0; i < texts.size(); ++i)
                EXPECT_EQ(made[i], coll.SortKey(texts[i]));
        }
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = 0; b < texts.size(); ++b) {
                const int order = coll.Compare(texts[a], texts[b]);
                EXPECT_EQ(made[a] < made[b], order < 0)
                    << ToUtf8(texts[a]) << " " << ToUtf8(texts[b]);
                EXPECT_EQ(made[a] == made[b], order == 0)
                    << ToUtf8(texts[a]) << " " << ToUtf8(texts[b]);
            }
    }
}

// ICU takes its default locale from the environment; the order must not follow it.
TEST_F(DefaultLocaleTest, DanishDefaultDoesNotMoveAaAfterZ) {
    SetLocale("da_DK");
    Collation coll;
    EXPECT_LT(coll.Compare(u"aa", u"z"), 0);
}

} // namespace
} // namespace telsom
