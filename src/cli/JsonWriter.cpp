#include "cli/PasteLabels.h"
#include "cli/Writer.h"

#include "platform/text/Utf.h"
#include "report/SummaryFigures.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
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

std::vector<std::string> Utf8Items(const WordList& words) {
    std::vector<std::string> items;
    items.reserve(words.ItemCount());
    for (std::size_t i = 0; i < words.ItemCount(); ++i)
        items.push_back(ToUtf8(words.Item(i)));
    return items;
}

std::vector<std::string> Utf8Items(const std::vector<std::u16string>& texts) {
    std::vector<std::string> items;
    items.reserve(texts.size());
    for (const std::u16string& text : texts)
        items.push_back(ToUtf8(text));
    return items;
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

// The frequency list's entries without their count marks, in the list's order or
// by descending count.
nlohmann::ordered_json EntriesJson(const AnalysisResult& result, const Options& options) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const AnalysisResult::Entry& entry : OrderedEntries(result, options))
        entries.push_back({{"text", ToUtf8(entry.word)}, {"count", entry.count}});
    return entries;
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

} // namespace

void WriteJson(const AnalysisResult& result, const Options& options, const Writer& write,
               const ReadabilityResult* readability) {
    // ordered_json keeps the labels in report order.
    nlohmann::ordered_json json;
    auto& labels = json["labels"] = nlohmann::ordered_json::object();
    for (const LabelId id : ShownLabels(options.paste))
        labels[std::string(LabelName(id))] = ToUtf8(result.Labels()[id]);
    json["list"] = Utf8Items(result.List());
    if (options.view != View::None) {
        json["lengthView"] = Utf8Items(result.LengthView());
        json["countView"] = Utf8Items(result.CountView());
    }
    // A paste sets no summary figures and no longest word.
    if (!options.paste) {
        json["figures"] = FiguresJson(result.Figures());
        json["longestWord"] = ToUtf8(result.LongestWord());
    }
    json["entries"] = EntriesJson(result, options);
    if (readability) json["readability"] = ReadabilityJson(readability->combined);
    if (result.Texts().size() > 1) json["files"] = FilesJson(result, readability);
    write(json.dump(2) + '\n');
}

} // namespace telsom::cli
