#include "cli/Output.h"

#include "cli/Csv.h"
#include "cli/FrequencyRows.h"

#include "letter/analysis/Letter.h"
#include "letter/output/SummaryFigures.h"
#include "platform/text/Utf.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace telsom::cli {

namespace {

// A paste rewrites only these two labels; the others would show design captions.
constexpr std::array kPasteLabels{LabelId::Label6, LabelId::Label2};

std::vector<LabelId> ShownLabels(bool paste) {
    if (paste) return {kPasteLabels.begin(), kPasteLabels.end()};
    std::vector<LabelId> all;
    for (std::size_t i = 0; i < kLabelCount; ++i)
        all.push_back(static_cast<LabelId>(i));
    return all;
}

std::vector<std::string> ListItems(const WordList& words) {
    std::vector<std::string> items;
    items.reserve(words.ItemCount());
    for (std::size_t i = 0; i < words.ItemCount(); ++i)
        items.push_back(ToUtf8(words.Item(i)));
    return items;
}

std::vector<std::string> ViewItems(Letter& l, View view) {
    if (view == View::Length)
        l.SortByLength();
    else
        l.SortByCount();
    auto items = ListItems(l.Words);
    l.RestoreList();
    return items;
}

// The report as "Copy Info" builds it, with LF for its CR LF line breaks.
std::string ReportText(Letter& l) {
    const std::string crlf = ToUtf8(l.BuildReport(l.Labels));
    std::string text;
    text.reserve(crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') continue;
        text += crlf[i];
    }
    return text;
}

// The text formats go out in pieces of about this size: a list of a million entries
// never stands in memory twice, and the one buffer, reserved once, stays in cache.
constexpr std::size_t kPieceBytes = 1 << 18;

void WriteText(Letter& l, const Options& options, const Writer& write) {
    std::string out;
    out.reserve(kPieceBytes + kPieceBytes / 4);
    if (options.paste) {
        for (const LabelId id : kPasteLabels)
            out += ToUtf8(l.Labels[id]) + '\n';
    } else {
        out += ReportText(l) + '\n';
    }
    out += '\n';
    // Straight into the output: a string per item would cost more than the list itself.
    auto append = [&](const WordList& words) {
        for (std::size_t i = 0; i < words.ItemCount(); ++i) {
            AppendUtf8(out, words.Item(i));
            out += '\n';
            if (out.size() >= kPieceBytes) {
                write(out);
                out.clear();
            }
        }
    };
    if (options.view == View::None) {
        append(l.Words);
    } else {
        if (options.view == View::Length)
            l.SortByLength();
        else
            l.SortByCount();
        append(l.Words);
        l.RestoreList();
    }
    write(out);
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

nlohmann::ordered_json FiguresJson(const AnalysisState& state) {
    const SummaryFigures figures = ComputeSummaryFigures(state);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const FigureKey& k : kFigureKeys)
        json[k.key] = figures.*k.figure;
    return json;
}

// The frequency list's entries without their count marks, in the list's order.
nlohmann::ordered_json EntriesJson(const Letter& l) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const FrequencyRow& row : FrequencyRows(l))
        entries.push_back({{"text", ToUtf8(row.word)}, {"count", row.count}});
    return entries;
}

std::string FormatJson(Letter& l, const Options& options) {
    // ordered_json keeps the labels in report order.
    nlohmann::ordered_json result;
    auto& labels = result["labels"] = nlohmann::ordered_json::object();
    for (const LabelId id : ShownLabels(options.paste))
        labels[std::string(LabelName(id))] = ToUtf8(l.Labels[id]);
    result["list"] = ListItems(l.Words);
    if (options.view != View::None) {
        result["lengthView"] = ViewItems(l, View::Length);
        result["countView"] = ViewItems(l, View::Count);
    }
    // A paste sets no summary figures and no longest word.
    if (!options.paste) {
        result["figures"] = FiguresJson(l.State);
        result["longestWord"] = ToUtf8(l.State.LongestWord);
    }
    result["entries"] = EntriesJson(l);
    return result.dump(2) + '\n';
}

void WriteCsv(const Letter& l, char delimiter, const Writer& write) {
    std::string out = std::string("woord") + delimiter + "aantal\r\n";
    for (const FrequencyRow& row : FrequencyRows(l)) {
        out += CsvField(ToUtf8(row.word), delimiter);
        out += delimiter;
        out += std::to_string(row.count);
        out += "\r\n";
        if (out.size() >= kPieceBytes) {
            write(out);
            out.clear();
        }
    }
    write(out);
}

} // namespace

void WriteResult(Letter& l, const Options& options, const Writer& write) {
    switch (options.format) {
    case Format::Json:
        write(FormatJson(l, options));
        return;
    case Format::Csv:
        WriteCsv(l, options.delimiter, write);
        return;
    case Format::Text:
        break;
    }
    WriteText(l, options, write);
}

} // namespace telsom::cli
