#include "cli/PasteLabels.h"
#include "cli/Writer.h"

#include "platform/text/Utf.h"
#include "report/SummaryFigures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::cli {

namespace {

std::vector<LabelId> ShownLabels(bool paste) {
    if (paste) return {kPasteLabels.begin(), kPasteLabels.end()};
    std::vector<LabelId> all;
    for (std::size_t i = 0; i < kLabelCount; ++i)
        all.push_back(static_cast<LabelId>(i));
    return all;
}

// The figures' JSON keys: stable English names for scripts, in report order.
struct FigureKey {
    const char* key;
    std::int64_t SummaryFigures::*figure;
};
constexpr FigureKey kFigureKeys[] = {
    {"characters", &SummaryFigures::characters},
    {"charactersWithoutBlanks", &SummaryFigures::charactersWithoutBlanks},
    {"letters", &SummaryFigures::letters},
    {"digits", &SummaryFigures::digits},
    {"lines", &SummaryFigures::lines},
    {"textLines", &SummaryFigures::textLines},
    {"emptyLines", &SummaryFigures::emptyLines},
    {"longestLineLength", &SummaryFigures::longestLineLength},
    {"longestLineNumber", &SummaryFigures::longestLineNumber},
    {"wordsAndNumbers", &SummaryFigures::wordsAndNumbers},
    {"uniqueWords", &SummaryFigures::uniqueWords},
    {"repeatedWords", &SummaryFigures::repeatedWords},
    {"numbers", &SummaryFigures::numbers},
    {"longestWordLength", &SummaryFigures::longestWordLength},
    {"otherSigns", &SummaryFigures::otherSigns},
};

nlohmann::ordered_json FiguresJson(const SummaryFigures& figures) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const FigureKey& k : kFigureKeys)
        json[k.key] = figures.*k.figure;
    return json;
}

nlohmann::ordered_json Number(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Band(const std::optional<readability::ReadingBand>& band) {
    return band ? nlohmann::ordered_json(std::string(readability::BandName(*band)))
                : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json ReadabilityJson(const readability::Readability& r) {
    nlohmann::ordered_json json;
    json["sentences"] = r.counts.sentences;
    json["paragraphs"] = r.counts.paragraphs;
    json["words"] = r.counts.words;
    json["syllables"] = r.counts.syllables;
    json["wordsPerSentence"] = Number(r.wordsPerSentence);
    json["syllablesPerWord"] = Number(r.syllablesPerWord);
    json["fleschDouma"] = Number(r.fleschDouma);
    json["fleschDoumaBand"] = Band(r.fleschDoumaBand);
    json["brouwer"] = Number(r.brouwer);
    json["brouwerBand"] = Band(r.brouwerBand);
    json["longSentenceShare"] = Number(r.longSentenceShare);
    json["readingSeconds"] = r.readingSeconds;
    json["speakingSeconds"] = r.speakingSeconds;
    auto& longest = json["longestSentences"] = nlohmann::ordered_json::array();
    for (const readability::LongSentence& s : r.counts.longestSentences)
        longest.push_back({{"line", s.line}, {"words", s.words}, {"text", ToUtf8(s.text)}});
    return json;
}

// Each file's own figures and longest word, or why it could not be read.
nlohmann::ordered_json FilesJson(const AnalysisResult& result,
                                 const ReadabilityResult* readability) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < result.Texts().size(); ++k) {
        const TextRecord& text = result.Texts()[k];
        nlohmann::ordered_json file;
        file["name"] = ToUtf8(text.name);
        if (text.failure) {
            try {
                std::rethrow_exception(text.failure);
            } catch (const std::exception& e) {
                file["error"] = e.what();
            }
        } else {
            file["figures"] = FiguresJson(result.FiguresOf(text));
            file["longestWord"] = ToUtf8(text.counts.LongestWord);
            if (readability && k < readability->files.size() && readability->files[k])
                file["readability"] = ReadabilityJson(*readability->files[k]);
        }
        files.push_back(std::move(file));
    }
    return files;
}

// The document as json.dump(2) writes it, in pieces: the members that may hold
// millions of rows (the list, the views, the entries) are written row by row, so that
// no tree of them is built; the others are dumped as they are.
class JsonOut final {
  public:
    explicit JsonOut(const Writer& write) : write_(write) { out_ = "{"; }

    // A member of the top-level object, its value a dumped JSON value.
    void Member(std::string_view key, const nlohmann::ordered_json& value) {
        Key(key);
        // Its own lines indented one level, as inside the object.
        const std::string dumped = value.dump(2);
        for (const char c : dumped) {
            out_ += c;
            if (c == '\n') out_ += "  ";
        }
        Flow();
    }
    // A member whose value is an array of n rows; row(i) appends row i's value at the
    // array's depth through String and Entry.
    template <typename Row> void Array(std::string_view key, std::size_t n, Row row) {
        Key(key);
        if (n == 0) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        for (std::size_t i = 0; i < n; ++i) {
            out_ += i == 0 ? "\n    " : ",\n    ";
            row(i);
            Flow();
        }
        out_ += "\n  ]";
    }
    void String(std::string_view text) {
        // Plain ASCII goes as it is; anything to escape or beyond ASCII, as the library
        // escapes (and checks) it.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
        });
        if (plain) {
            out_ += '"';
            out_ += text;
            out_ += '"';
        } else {
            out_ += nlohmann::ordered_json(std::string(text)).dump();
        }
    }
    void Entry(std::string_view text, std::int64_t count) {
        out_ += "{\n      \"text\": ";
        String(text);
        out_ += ",\n      \"count\": ";
        out_ += std::to_string(count);
        out_ += "\n    }";
    }
    void End() {
        out_ += members_ ? "\n}\n" : "}\n";
        write_(out_);
        out_.clear();
    }

  private:
    void Key(std::string_view key) {
        out_ += members_++ ? ",\n  " : "\n  ";
        String(key);
        out_ += ": ";
    }
    void Flow() {
        if (out_.size() >= kPieceBytes) {
            write_(out_);
            out_.clear();
        }
    }

    const Writer& write_;
    std::string out_;
    std::size_t members_ = 0;
};

void ItemsArray(JsonOut& out, std::string_view key, const WordList& words) {
    out.Array(key, words.ItemCount(), [&](std::size_t i) { out.String(ToUtf8(words.Item(i))); });
}
void ItemsArray(JsonOut& out, std::string_view key, const std::vector<std::u16string>& texts) {
    out.Array(key, texts.size(), [&](std::size_t i) { out.String(ToUtf8(texts[i])); });
}

} // namespace

void WriteJson(const AnalysisResult& result, const Options& options, const Writer& write,
               const ReadabilityResult* readability) {
    JsonOut out(write);
    // ordered_json keeps the labels in report order.
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    for (const LabelId id : ShownLabels(options.paste))
        labels[std::string(LabelName(id))] = ToUtf8(result.Labels()[id]);
    out.Member("labels", labels);
    ItemsArray(out, "list", result.List());
    if (options.view != View::None) {
        ItemsArray(out, "lengthView", result.LengthView());
        ItemsArray(out, "countView", result.CountView());
    }
    // A paste sets no summary figures and no longest word.
    if (!options.paste) {
        out.Member("figures", FiguresJson(result.Figures()));
        out.Member("longestWord", ToUtf8(result.LongestWord()));
    }
    // The frequency list's entries without their count marks, in the list's order or
    // by descending count.
    const std::vector<AnalysisResult::Entry> entries = OrderedEntries(result, options);
    out.Array("entries", entries.size(),
              [&](std::size_t i) { out.Entry(ToUtf8(entries[i].word), entries[i].count); });
    if (readability) out.Member("readability", ReadabilityJson(readability->combined));
    if (result.Texts().size() > 1) out.Member("files", FilesJson(result, readability));
    out.End();
}

} // namespace telsom::cli
