// The string pool: dense ids, the seeded hash, Latin-1 and UTF-16 texts, texts
// appended without their index, and dropping the lookups.

#include "platform/system/Workers.h"
#include "platform/text/Utf.h"
#include "words/StringPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace telsom {

// The hash that places a text in the pool's table.
struct StringPoolTesting {
    static std::uint32_t HashOf(const StringPool& pool, std::u16string_view text) {
        return pool.Prepare(text).hash;
    }
};

} // namespace telsom
#include <vector>

namespace telsom {
namespace {

TEST(StringPool, GivesDenseIdsInArrivalOrder) {
    StringPool pool;
    EXPECT_EQ(pool.Intern(u"de"), 0u);
    EXPECT_EQ(pool.Intern(u"kat"), 1u);
    EXPECT_EQ(pool.Intern(u"de"), 0u);
    EXPECT_EQ(pool.Intern(u"De"), 2u); // exact texts: case counts
    EXPECT_EQ(pool.Intern(u""), 3u);
    EXPECT_EQ(pool.Size(), 4u);
    EXPECT_TRUE(pool.Text(2) == u"De");
    EXPECT_TRUE(pool.Text(3).empty());

    pool.Clear();
    EXPECT_EQ(pool.Size(), 0u);
    EXPECT_EQ(pool.Intern(u"kat"), 0u);
}

// Words crafted to share a slot in one pool (the low bits of the hash pick it) must
// not share one in another: otherwise a text of such words makes every lookup walk
// all of them. Short words, words with a tail and long words hash three ways.
TEST(StringPool, WordsThatShareASlotInOnePoolAreSpreadInAnother) {
    constexpr std::uint32_t kSlotBits = 0xFFF;
    constexpr std::size_t kCrafted = 32;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(u'a', u'z');
    for (const std::size_t length : {6u, 12u, 24u}) {
        StringPool target, other;
        std::vector<std::u16string> crafted;
        while (crafted.size() < kCrafted) {
            std::u16string word(length, u' ');
            for (char16_t& c : word)
                c = static_cast<char16_t>(letter(random));
            if ((StringPoolTesting::HashOf(target, word) & kSlotBits) == 0) crafted.push_back(word);
        }
        std::vector<std::uint32_t> slots;
        for (const std::u16string& word : crafted)
            slots.push_back(StringPoolTesting::HashOf(other, word) & kSlotBits);
        std::sort(slots.begin(), slots.end());
        const auto distinct = std::unique(slots.begin(), slots.end()) - slots.begin();
        EXPECT_GE(distinct, 28) << "length " << length;
    }
}

// Texts that agree in their first units, or differ only by trailing NUL units (a
// pasted text may hold them), at every length up to well past any inline storage.
TEST(StringPool, TextsOfEveryLengthAndTrailingNulsStayApart) {
    std::vector<std::u16string> texts;
    for (std::size_t n = 0; n <= 40; ++n) {
        texts.push_back(std::u16string(n, u'a'));
        if (n > 0) texts.push_back(std::u16string(n - 1, u'a') + u'\0');
        if (n > 0) texts.push_back(std::u16string(n - 1, u'a') + u'b');
    }
    StringPool pool;
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(pool.Intern(texts[i]), static_cast<StringPool::Id>(i)) << "text " << i;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(pool.Intern(texts[i]), static_cast<StringPool::Id>(i)) << "text " << i;
        EXPECT_TRUE(pool.Text(static_cast<StringPool::Id>(i)) == texts[i]) << "text " << i;
    }
}

TEST(StringPool, KeepsTextsAcrossGrowth) {
    constexpr int kTexts = 50000;
    auto text = [](int i) {
        return std::u16string(static_cast<std::size_t>(i % 17), u'x') + DecimalText(i);
    };
    StringPool pool;
    pool.Reserve(100);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kTexts; ++i)
            ASSERT_EQ(pool.Intern(text(i)), static_cast<StringPool::Id>(i)) << "round " << round;
    ASSERT_EQ(pool.Size(), static_cast<std::size_t>(kTexts));
    for (int i = 0; i < kTexts; i += 97)
        EXPECT_TRUE(pool.Text(i) == text(i)) << i;
}

// The first chunks are small and grow: a text larger than the next chunk's size (the
// first is 4 Ki units, the third 16 Ki) or than the room left still comes whole,
// and so do the texts around it (AddressSanitizer sees a text stored past its chunk).
TEST(StringPool, TextsLargerThanTheNextChunkStayWhole) {
    std::vector<std::u16string> texts;
    for (const std::size_t length : {6000u, 3u, 20000u, 2u, 9000u, 7u, 33000u, 40000u, 1u})
        texts.push_back(std::u16string(length, static_cast<char16_t>(u'a' + texts.size())) +
                        DecimalText(static_cast<int>(texts.size())));
    StringPool pool;
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(pool.Intern(texts[i]), static_cast<StringPool::Id>(i)) << "text " << i;
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(pool.Text(static_cast<StringPool::Id>(i)) == texts[i]) << "text " << i;
}

// A scan hands over Latin-1 bytes: they must meet the same texts as their UTF-16
// forms, bytes from 0x80 up (no sign extension) and texts that differ only past
// their eighth or sixteenth unit included.
TEST(StringPool, Latin1TextsGetTheIdsOfTheirUtf16Forms) {
    std::vector<std::string> texts;
    for (std::size_t n = 0; n <= 20; ++n) {
        texts.push_back(std::string(n, 'a'));
        if (n > 0) texts.push_back(std::string(n - 1, 'a') + "\xE9");
        if (n > 0) texts.push_back(std::string(n - 1, 'a') + '\0');
    }
    texts.push_back("\xFF\xC0\x80");
    auto wide = [](const std::string& text) {
        std::u16string out;
        for (const char c : text)
            out.push_back(static_cast<unsigned char>(c));
        return out;
    };
    // One buffer, as a scan's batch holds them: the texts one after another, then the
    // padding the lookups may read into.
    std::string batch;
    for (const std::string& text : texts)
        batch += text;
    batch.append(StringPool::kReadAhead, '\xAA');
    std::vector<std::string_view> views;
    std::size_t at = 0;
    for (const std::string& text : texts) {
        views.emplace_back(batch.data() + at, text.size());
        at += text.size();
    }
    std::vector<StringPool::Id> ids(views.size());

    StringPool bytesFirst;
    bytesFirst.InternAll(views.data(), views.size(), ids.data());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(ids[i], static_cast<StringPool::Id>(i)) << "text " << i;
        EXPECT_TRUE(bytesFirst.Text(ids[i]) == wide(texts[i])) << "text " << i;
        EXPECT_EQ(bytesFirst.Lookup(wide(texts[i])), ids[i]) << "text " << i;
    }

    StringPool wideFirst;
    for (const std::string& text : texts)
        wideFirst.Intern(wide(text));
    wideFirst.InternAll(views.data(), views.size(), ids.data());
    EXPECT_EQ(wideFirst.Size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(ids[i], static_cast<StringPool::Id>(i)) << "text " << i;
}

// Texts appended without a lookup each (a fold's entries) must meet later lookups
// and interns as if they had been interned: short, long (stored apart) and empty
// ones, enough of them to outgrow the table the pool had; appended in one call, or
// made in place in ranges on one core or on eight.
TEST(StringPool, TextsAppendedUnindexedAreFoundOnceIndexed) {
    std::vector<std::u16string> texts = {u"hond", u"een woord van meer dan zestien tekens", u""};
    for (int i = 0; i < 3000; ++i)
        texts.push_back(u"w" + DecimalText(i));
    for (const unsigned made : {0u, 1u, 8u}) { // 0: AppendDistinct
        SCOPED_TRACE(made);
        StringPool pool;
        pool.Intern(u"kat");
        if (made == 0) {
            std::vector<std::u16string_view> views(texts.begin(), texts.end());
            std::vector<StringPool::Id> ids(views.size());
            pool.AppendDistinct(views.data(), views.size(), ids.data());
            for (std::size_t i = 0; i < texts.size(); ++i)
                ASSERT_EQ(ids[i], static_cast<StringPool::Id>(i + 1));
        } else {
            pool.AppendDistinctMade(
                texts.size(), Workers(made), [&](std::size_t i) { return texts[i].size(); },
                [&](std::size_t i, char16_t* out) {
                    std::copy(texts[i].begin(), texts[i].end(), out);
                });
        }
        ASSERT_EQ(pool.Size(), texts.size() + 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(pool.Text(static_cast<StringPool::Id>(i + 1)) == texts[i]) << i;
        EXPECT_THROW(pool.Lookup(u"hond"), std::logic_error);

        EXPECT_EQ(pool.Intern(u"hond"), 1u); // interning indexes first
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(pool.Lookup(texts[i]), static_cast<StringPool::Id>(i + 1)) << i;
        EXPECT_EQ(pool.Lookup(u"kat"), 0u);
        EXPECT_EQ(pool.Intern(u"muis"), static_cast<StringPool::Id>(texts.size() + 1));
    }
}

// A fold drops the lookup table once its lookups are done, and still reads the texts.
TEST(StringPool, WithoutItsLookupsKeepsTextsAndIdsAndRebuildsThemToIntern) {
    StringPool pool;
    std::vector<std::u16string> texts = {u"hond", u"een woord van meer dan zestien tekens", u""};
    for (int i = 0; i < 3000; ++i)
        texts.push_back(u"w" + DecimalText(i));
    for (const std::u16string& text : texts)
        pool.Intern(text);
    pool.DropLookups();
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(pool.Text(static_cast<StringPool::Id>(i)) == texts[i]) << i;
    EXPECT_THROW(pool.Lookup(u"hond"), std::logic_error);

    EXPECT_EQ(pool.Intern(u"w2999"), 3002u);
    EXPECT_EQ(pool.Intern(u"muis"), static_cast<StringPool::Id>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(pool.Lookup(texts[i]), i) << i;
}

// A pool's text chunks and the tails beside its slots are not cleared when made:
// made from the memory of a pool before it (freed blocks are reused), its texts and
// lookups must come out as in fresh memory. Words of every length class: short,
// with a tail (9 to 16 units), long (compared in full), and some the first pool had.
TEST(StringPool, TextsAndLookupsAreRightInMemoryAnEarlierPoolFilled) {
    auto text = [](const char16_t* stem, int i) {
        std::u16string word = stem + DecimalText(i);
        return word;
    };
    const char16_t* const stems[] = {u"k", u"staartwoord", u"een woord van ver over zestien "};
    {
        StringPool earlier;
        for (int i = 0; i < 60000; ++i)
            earlier.Intern(text(stems[i % 3], i));
    }
    StringPool pool;
    std::vector<std::u16string> texts;
    for (int i = 0; i < 60000; ++i)
        texts.push_back(text(stems[i % 3], 2 * i + 1)); // half of them the earlier pool's
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(pool.Intern(texts[i]), static_cast<StringPool::Id>(i)) << i;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(pool.Text(static_cast<StringPool::Id>(i)) == texts[i]) << i;
        ASSERT_EQ(pool.Lookup(texts[i]), i) << i;
        ASSERT_EQ(pool.Lookup(text(stems[i % 3], 2 * static_cast<int>(i))), std::nullopt) << i;
    }
}

TEST(StringPool, ATextAppendedTwiceIsCaughtWhenIndexed) {
    StringPool pool;
    pool.Intern(u"kat");
    const std::u16string_view again[] = {u"hond", u"kat"};
    StringPool::Id ids[2];
    pool.AppendDistinct(again, 2, ids);
    EXPECT_THROW(pool.Index(), std::logic_error);
}

} // namespace
} // namespace telsom
