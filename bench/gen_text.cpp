// telsom-gen-text: writes a Dutch-like text in code page 1252 for the benchmarks.
//
//   telsom-gen-text [--size=N[K|M|G]] [--seed=N] OUTPUT
//
// The text mixes what the scan has to handle in real prose: a Zipf-distributed
// vocabulary of a few hundred thousand words built from Dutch syllables, capitals,
// accented letters as single 1252 bytes, punctuation, numbers, dates, times and
// amounts, CR LF lines of 60 to 80 characters and empty lines between paragraphs.
// The PRNG and every draw are our own, so a seed gives the same bytes on every run
// and every standard library. Sizes are decimal (100M = 100,000,000 bytes); the
// text stops at the last whole line that fits.

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// xoshiro256** seeded through splitmix64.
class Random final {
  public:
    // Successive additions to the seed give four distinct mixer inputs, and the mixing maps
    // distinct inputs to distinct words. At most one state word can therefore be zero, even for
    // seed 0; xoshiro needs this, because an all-zero state would yield zeros forever.
    explicit Random(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }

    // The result and t are both taken from state_[1] before the XOR steps change it. Those steps
    // feed one another, so reordering them gives a different sequence and a different text for
    // each seed.
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, n); the modulo bias is below 2^-40 for the ranges used here.
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(hi - lo + 1)); }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Unit() < p; }

    // Every slot is equally likely, so a string listed several times is drawn that much more
    // often: "en" fills 3 of the 14 suffix slots and comes up in about 21% of the suffix draws.
    template <typename T, std::size_t N> const T& Pick(const std::array<T, N>& items) {
        return items[Below(N)];
    }

  private:
    // k must lie from 1 to 63, since a shift by 64 is undefined; the callers use 7 and 45.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> state_{};
};

// Repeated entries weight the draw.
constexpr std::array<std::string_view, 44> kOnsets{
    "",   "",   "",   "b",  "d",  "d",  "g",  "h",  "j",  "k",  "l",   "l",  "m",  "n",  "n",
    "p",  "r",  "r",  "s",  "t",  "t",  "v",  "w",  "z",  "st", "sch", "sp", "sl", "sn", "sm",
    "br", "dr", "gr", "kr", "pr", "tr", "bl", "fl", "kl", "pl", "vl",  "zw", "kn", "str"};
// No entry is empty, unlike in the onsets and codas, so every syllable has at least one letter and
// MakeWord never returns an empty word.
constexpr std::array<std::string_view, 26> kNuclei{
    "a",  "a",  "e",  "e",  "e",  "i",  "o",  "o",  "u", "aa", "ee", "oo", "uu",
    "ie", "oe", "eu", "ui", "ij", "ei", "ou", "au", "e", "i",  "a",  "o",  "ee"};
// é ë ï ö è ü á as 1252 bytes.
constexpr std::array<std::string_view, 9> kAccented{"\xE9", "\xE9", "\xEB", "\xEF", "\xF6",
                                                    "\xE8", "\xFC", "\xE1", "e\xEB"};
constexpr std::array<std::string_view, 34> kCodas{
    "",   "",   "",   "",   "",   "n",  "n",  "t",  "t",  "k",  "r",  "r",
    "l",  "s",  "m",  "ng", "nd", "nt", "rd", "rt", "ld", "lt", "st", "cht",
    "ft", "rk", "ns", "ts", "p",  "f",  "d",  "g",  "rm", "mp"};
constexpr std::array<std::string_view, 14> kSuffixes{
    "en", "en", "en", "heid", "lijk", "ing", "tje", "je", "er", "te", "de", "isch", "baar", "ste"};

// The most frequent words of Dutch prose, in about their order.
constexpr std::array<std::string_view, 64> kFunctionWords{
    "de",     "en",    "van",    "het",  "een",  "in",   "is",    "dat",  "op",    "te",   "zijn",
    "met",    "voor",  "niet",   "aan",  "er",   "die",  "maar",  "om",   "ook",   "als",  "dan",
    "bij",    "nog",   "uit",    "wat",  "naar", "kan",  "wordt", "ze",   "zo",    "of",   "hij",
    "je",     "ik",    "we",     "door", "tot",  "over", "wel",   "meer", "geen",  "moet", "al",
    "worden", "heeft", "hebben", "was",  "werd", "na",   "zal",   "deze", "onder", "veel", "waar",
    "hun",    "zij",   "u",      "mijn", "wij",  "jaar", "twee",  "nu",   "wie"};

constexpr std::size_t kVocabularySize = 300'000;
// Zipf-Mandelbrot: weight 1 / (rank + 2.7). The offset flattens the head as real
// word counts do; exponent 1 keeps a long tail, so nearly every word of the
// vocabulary occurs in 100 MB.
constexpr double kRankOffset = 2.7;

// Builds each syllable as onset, nucleus and coda, then adds a suffix in 30% of the words. The
// result may be a single letter or a word made before; MakeVocabulary filters those out.
std::string MakeWord(Random& random, std::size_t rank) {
    // Frequent words are short, rare ones long.
    static constexpr std::array<int, 6> kRareSyllables{1, 2, 2, 2, 3, 3};
    // Ranks below 2000 get one syllable and ranks below 20000 one or two. Later ranks get one to
    // three, with two in half of the draws.
    const int syllables = rank < 2000    ? 1
                          : rank < 20000 ? random.Between(1, 2)
                                         : random.Pick(kRareSyllables);
    std::string word;
    for (int s = 0; s < syllables; ++s) {
        word += random.Pick(kOnsets);
        word += random.Chance(0.015) ? random.Pick(kAccented) : random.Pick(kNuclei);
        word += random.Pick(kCodas);
    }
    if (random.Chance(0.3)) word += random.Pick(kSuffixes);
    return word;
}

// The three vectors run parallel: an index is a word's rank, 0 being the most frequent, and must
// mean the same word in each of them.
struct Vocabulary {
    std::vector<std::string> words;
    std::vector<bool> name; // always written with a capital
    // Running sum of the weights up to and including each rank, so it rises strictly and its last
    // element is the total that DrawRank scales to.
    std::vector<double> cumulative;
};

Vocabulary MakeVocabulary(Random& random) {
    Vocabulary v;
    std::unordered_set<std::string> seen;
    // The function words take ranks 0 to 63 and go into the set too, so that no generated word can
    // repeat one at a lower frequency.
    for (const auto w : kFunctionWords) {
        v.words.emplace_back(w);
        seen.emplace(w);
    }
    while (v.words.size() < kVocabularySize) {
        std::string w = MakeWord(random, v.words.size());
        // A rejected word leaves the size unchanged, so the next try is made for the same rank.
        // The set keeps its own copy, which is why w can be moved into the vector afterwards.
        if (w.size() >= 2 && seen.insert(w).second) v.words.push_back(std::move(w));
    }
    v.name.resize(v.words.size());
    // Starting after the function words leaves their flags false, so they get a capital only at
    // the start of a sentence.
    for (std::size_t r = kFunctionWords.size(); r < v.words.size(); ++r)
        v.name[r] = random.Chance(0.04);
    v.cumulative.resize(v.words.size());
    double sum = 0;
    for (std::size_t r = 0; r < v.words.size(); ++r) {
        sum += 1.0 / (static_cast<double>(r) + kRankOffset);
        v.cumulative[r] = sum;
    }
    return v;
}

// Inverts the cumulative weights: the first rank whose sum exceeds x is the one drawn. The sums
// start at 1/2.7 = 0.370 and 0.370 + 1/3.7 = 0.641, so x = 0.5 gives rank 1, "en".
std::size_t DrawRank(Random& random, const Vocabulary& v) {
    const double x = random.Unit() * v.cumulative.back();
    const auto at = std::upper_bound(v.cumulative.begin(), v.cumulative.end(), x);
    // Guards against rounding that brings x up to the total, where upper_bound returns the end,
    // one past the last word.
    return std::min<std::size_t>(at - v.cumulative.begin(), v.cumulative.size() - 1);
}

void Capitalise(std::string& word) {
    // Where plain char is signed, 0xE9 would be negative and fail the range test below. The word
    // must not be empty.
    auto& c = reinterpret_cast<unsigned char&>(word[0]);
    // In both ranges the capital lies 0x20 lower: é 0xE9 becomes É 0xC9. The division sign 0xF7 is
    // no letter, and ÿ 0xFF stays out because its capital is not at 0xDF.
    if (c >= 'a' && c <= 'z')
        c -= 0x20;
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        c -= 0x20; // 1252: é to É, and so on
}

// Takes 0 to 99 and keeps the leading zero: 7 gives "07".
std::string TwoDigits(int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string MakeNumber(Random& random) {
    switch (random.Below(8)) {
    case 0: // date
        // Stopping at day 28 keeps the date valid in every month.
        return TwoDigits(random.Between(1, 28)) + "." + TwoDigits(random.Between(1, 12)) + "." +
               std::to_string(random.Between(1990, 2030));
    case 1: // time
        // The minutes are a quarter hour plus 0 or 5, so they run from 00 to 50: 3 * 15 + 5 = 50.
        return TwoDigits(random.Between(0, 23)) + ":" +
               TwoDigits(random.Below(4) * 15 + random.Between(0, 1) * 5);
    case 2: // amount
        return std::to_string(random.Between(0, 250)) + "," + TwoDigits(random.Between(0, 99));
    case 3: // year
        return std::to_string(random.Between(1900, 2030));
    case 4: // percentage
        return std::to_string(random.Between(1, 100)) + "%";
    case 5: // telephone number
        return "0" + std::to_string(random.Between(10, 99)) + "-" +
               std::to_string(random.Between(1000000, 9999999));
    case 6: // euro amount
        // Byte 0x80 is the euro sign in code page 1252. The space belongs to the token, so the
        // sign and its amount stay on one line.
        return "\x80 " + std::to_string(random.Between(1, 999)) + ",-";
    default: // small count
        return std::to_string(random.Between(1, 100));
    }
}

// Tokens gather in line_, finished lines in buffer_, and the buffer goes to the file in large
// pieces. No destructor writes what is left, so Finish must be the last call. Line widths and tabs
// come from the caller's generator, so the writer's draws are interleaved with those for the
// words.
class TextWriter final {
  public:
    TextWriter(std::FILE* out, std::uint64_t size, Random& random)
        : out_(out), size_(size), random_(random) {}

    bool Full() const { return full_; }

    void Token(std::string_view token) {
        // The 1 is the space before the token. A token is never split: one wider than the line
        // would stand alone on a line that is too long.
        if (!line_.empty() && line_.size() + 1 + token.size() > lineWidth_) EndLine();
        // A line holding only the paragraph's tab gets no space, so the first word follows the tab
        // directly.
        if (!line_.empty() && line_ != "\t") line_ += ' ';
        line_ += token;
    }

    // An empty line; now and then the next paragraph starts with a tab.
    void EndParagraph() {
        if (!line_.empty()) EndLine();
        Emit("\r\n");
        if (random_.Chance(0.1)) line_ = "\t";
    }

    void Finish() {
        if (!line_.empty()) EndLine();
        Flush();
    }

  private:
    void EndLine() {
        line_ += "\r\n";
        Emit(line_);
        line_.clear();
        // Each line gets its own width: a ragged margin of 60 to 80 characters.
        lineWidth_ = static_cast<std::size_t>(random_.Between(60, 80));
    }

    // Takes a piece whole or not at all, line end included. With a size of 100 and 70 bytes
    // accepted, a line of 32 is refused. full_ then stays set, so that a shorter line cannot slip
    // in after the gap.
    void Emit(std::string_view text) {
        if (full_ || written_ + buffer_.size() + text.size() > size_) {
            full_ = true;
            return;
        }
        buffer_ += text;
        if (buffer_.size() >= (1u << 20)) Flush();
    }

    // written_ grows only as the buffer empties, so the sum of the two, which Emit tests, remains
    // the number of bytes accepted.
    void Flush() {
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
            std::fprintf(stderr, "telsom-gen-text: write error: %s\n", std::strerror(errno));
            std::exit(1);
        }
        written_ += buffer_.size();
        buffer_.clear();
    }

    std::FILE* out_;
    std::uint64_t size_;
    std::uint64_t written_ = 0;
    std::string buffer_;
    std::string line_;
    Random& random_;
    std::size_t lineWidth_ = 72;
    bool full_ = false;
};

// The vocabulary is drawn first and the text continues from the same generator state. Adding or
// removing a draw anywhere changes everything after it for a given seed.
void WriteText(std::FILE* out, std::uint64_t size, std::uint64_t seed) {
    Random random(seed);
    const Vocabulary v = MakeVocabulary(random);
    TextWriter text(out, size, random);

    auto word = [&](bool capital) {
        const std::size_t rank = DrawRank(random, v);
        // A copy, because Capitalise changes the word in place and the vocabulary must keep its
        // lower-case form.
        std::string w = v.words[rank];
        if (capital || v.name[rank]) Capitalise(w);
        return w;
    };

    while (!text.Full()) {
        const int sentenceLength = random.Between(4, 20);
        bool quoteOpen = false;
        bool parenOpen = false;
        // Full is tested for each token as well, so a sentence is abandoned as soon as a line has
        // been refused.
        for (int i = 0; i < sentenceLength && !text.Full(); ++i) {
            std::string token;
            if (random.Chance(0.035)) {
                token = MakeNumber(random);
            } else {
                token = word(i == 0);
                const double r = random.Unit();
                // The limits are cumulative: 1.2% compounds, 0.4% with 's and 0.2% zo'n.
                if (r < 0.012) {
                    token += "-" + word(false); // compound: noord-zuid
                } else if (r < 0.016) {
                    token += "'s"; // auto's
                } else if (r < 0.018) {
                    token = "zo'n";
                }
            }
            // Only one quote or parenthesis is open at a time, and none opens on the last token.
            // Closing sits in the else branch, so it comes at the earliest on the next token.
            if (!quoteOpen && !parenOpen && i + 1 < sentenceLength) {
                if (random.Chance(0.012)) {
                    token = "\"" + token;
                    quoteOpen = true;
                } else if (random.Chance(0.01)) {
                    token = "(" + token;
                    parenOpen = true;
                }
            } else if ((quoteOpen || parenOpen) && random.Chance(0.35)) {
                token += quoteOpen ? "\"" : ")";
                quoteOpen = parenOpen = false;
            }
            // Whatever is still open closes here, before the end mark. A pair closed just above
            // has cleared its flag and is not closed twice.
            if (i + 1 == sentenceLength) {
                if (quoteOpen) token += '"';
                if (parenOpen) token += ')';
                const double r = random.Unit();
                token += r < 0.85 ? '.' : r < 0.93 ? '?' : '!';
            } else {
                const double r = random.Unit();
                if (r < 0.08)
                    token += ',';
                else if (r < 0.085)
                    token += ';';
                else if (r < 0.09)
                    token += ':';
                else if (r < 0.095)
                    token += " -";
            }
            text.Token(token);
        }
        // A paragraph averages about eight sentences (1 / 0.12).
        if (random.Chance(0.12)) text.EndParagraph();
    }
    text.Finish();
}

// "100M" gives the unit 1,000,000 and the digits "100", so 100,000,000. On failure size keeps its
// old value.
bool ParseSize(std::string_view text, std::uint64_t& size) {
    std::uint64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'K':
            unit = 1'000;
            break;
        case 'M':
            unit = 1'000'000;
            break;
        case 'G':
            unit = 1'000'000'000;
            break;
        default:
            break;
        }
        if (unit != 1) text.remove_suffix(1);
    }
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be digits: "12x" stops early, and "M" alone leaves nothing to read.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    size = n * unit;
    return true;
}

constexpr const char* kUsage = "Usage: telsom-gen-text [--size=N[K|M|G]] [--seed=N] OUTPUT\n";

} // namespace

int main(int argc, char** argv) {
    std::uint64_t size = 100'000'000;
    std::uint64_t seed = 1;
    const char* output = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::uint64_t value = 0;
        // A value that does not parse falls through to the usage message, since the argument's
        // leading dash also keeps it from being taken as the output name.
        if (arg.starts_with("--size=") && ParseSize(arg.substr(7), value)) {
            size = value;
        } else if (arg.starts_with("--seed=") && ParseSize(arg.substr(7), value)) {
            seed = value;
        } else if (!arg.starts_with("-") && output == nullptr) {
            output = argv[i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (output == nullptr) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Binary mode keeps a Windows runtime from turning each LF of the CR LF pairs into another CR
    // LF.
    std::FILE* out = std::fopen(output, "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "telsom-gen-text: %s: %s\n", output, std::strerror(errno));
        return 1;
    }
    WriteText(out, size, seed);
    // stdio may hold the last bytes until the close, so a full disk can show up only here.
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "telsom-gen-text: %s: %s\n", output, std::strerror(errno));
        return 1;
    }
    return 0;
}
