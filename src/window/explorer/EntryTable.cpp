/*
 * Turns the entries of an analysis into the rows and cells of a table view, filtered and sorted.
 * SetAnalysis takes in the entries, their total and their file counts; Rebuild then picks the
 * entries that Keeps lets through, and SortRows orders them. A new filter or sort order goes
 * through the same Rebuild. entries_, files_ and wordKeys_ are indexed by an entry's place in the
 * list, so a shown row must first pass through rows_. Each change of rows_ stands between
 * beginResetModel and endResetModel, as views hold row numbers.
 */
#include "window/explorer/EntryTable.h"

#include "analysis/Letter.h"
#include "platform/text/LowerCase.h"

#include <QLocale>

#include <unicode/coll.h>

#include <algorithm>
#include <numeric>

namespace telsom {

namespace {

bool HoldsDigit(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The whole of text against pattern: * any run, ? any one character. One step back
// to the last star on a mismatch, as shells do.
bool GlobMatches(std::u16string_view text, std::u16string_view pattern) {
    std::size_t t = 0, p = 0, star = std::u16string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // The star matches nothing at first; its place and the text's are kept for a retry.
            star = p++;
            mark = t;
        } else if (star != std::u16string_view::npos) {
            // The star takes one character more and the rest is tried again. For aab against *ab
            // the first a fits, the second a fails on b, so the star takes one a and ab then fits.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // With the text used up, only stars can still match, as the empty run: ab* fits ab, ab? does
    // not.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool ContainsWildcard(std::u16string_view text, std::u16string_view pattern) {
    if (pattern.empty()) return true;
    // "Contains": the pattern anywhere in the text.
    std::u16string anywhere = u"*";
    anywhere += pattern;
    anywhere += u'*';
    return GlobMatches(text, anywhere);
}

QString DutchNumber(std::int64_t n) {
    static const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    return dutch.toString(static_cast<qlonglong>(n));
}

EntryTable::EntryTable(QObject* parent) : QAbstractTableModel(parent) {}
EntryTable::~EntryTable() = default;

void EntryTable::SetAnalysis(std::shared_ptr<const Letter> letter) {
    beginResetModel();
    letter_ = std::move(letter);
    entries_.clear();
    // The keys go by list index, so those of the former entries would sort the new ones wrongly.
    wordKeys_.clear();
    allOccurrences_ = 0;
    if (letter_) {
        try {
            entries_ = letter_->Result().Entries();
        } catch (const std::logic_error&) {
            // A view shown on the list: the list's entries follow when it is restored.
        }
    }
    // Summed before any filter, so a percentage stays a share of the whole analysis.
    for (const AnalysisResult::Entry& e : entries_)
        allOccurrences_ += e.count;
    files_.clear();
    // With a single text files_ stays empty, which columnCount, Cell and SortRows take as the sign
    // that there is no Bestanden column.
    if (letter_ && letter_->Result().Texts().size() > 1) {
        // Counted by word table row first, then put in list order: a text adds one for a row it
        // holds, however often the word occurs in it.
        std::vector<std::uint32_t> ofRow(letter_->State().WordTable.size(), 0);
        for (const TextRecord& text : letter_->Result().Texts())
            for (const RowCount& r : text.rows)
                ++ofRow[r.row];
        files_.reserve(entries_.size());
        for (const AnalysisResult::Entry& e : entries_)
            files_.push_back(ofRow[e.row]);
    }
    Rebuild();
    endResetModel();
}

void EntryTable::SetFilter(EntryFilter filter) {
    beginResetModel();
    filter_ = std::move(filter);
    // Lowered once here, since ContainsWildcard compares characters as they stand.
    loweredPattern_ = LowerCase(filter_.pattern.toStdU16String());
    Rebuild();
    endResetModel();
}

bool EntryTable::Keeps(const AnalysisResult::Entry& e) const {
    if (e.count < filter_.minimumCount) return false;
    // One digit anywhere is enough: mp3 goes as well as 1984.
    if (!filter_.showNumbers && HoldsDigit(e.word)) return false;
    if (filter_.hideStopWords && filter_.stopWords.contains(std::u16string(e.word))) return false;
    return ContainsWildcard(e.word, loweredPattern_);
}

void EntryTable::Rebuild() {
    // Filled in list order, which is what the stable sort falls back on for ties.
    rows_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        if (Keeps(entries_[i])) rows_.push_back(i);
    SortRows();
}

// Every order is stable over the list's order, so ties keep it.
void EntryTable::SortRows() {
    // Descending swaps the operands instead of reversing the result: entries 2 and 7 with equal
    // counts stand as 2, 7 either way.
    const bool down = sortOrder_ == Qt::DescendingOrder;
    auto by = [&](auto key) {
        std::stable_sort(rows_.begin(), rows_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return down ? key(b) < key(a) : key(a) < key(b);
        });
    };
    switch (sortColumn_) {
    // A percentage is the count over one fixed total, so both columns have the same order.
    case Count:
    case Percent:
        by([&](std::uint32_t i) { return entries_[i].count; });
        break;
    case Length:
        by([&](std::uint32_t i) { return entries_[i].word.size(); });
        break;
    case Files:
        if (!files_.empty()) by([&](std::uint32_t i) { return files_[i]; });
        break;
    case Word: {
        // Keys are made for all entries, not just the shown ones, so a later filter can reuse
        // them.
        if (wordKeys_.empty() && !entries_.empty() && letter_) {
            UErrorCode status = U_ZERO_ERROR;
            // A clone, because the numeric setting would otherwise change the analysis's own
            // collator.
            std::unique_ptr<icu::Collator> numeric(
                letter_->Result().ListCollation().Native().clone());
            numeric->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
            wordKeys_.resize(entries_.size());
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                // Refers to the entry's characters without copying them; false says that no zero
                // need follow them.
                const icu::UnicodeString text(false, entries_[i].word.data(),
                                              static_cast<int32_t>(entries_[i].word.size()));
                // The first call only asks for the key's length. std::string compares bytes as
                // unsigned, as ICU's keys require.
                const int32_t need = numeric->getSortKey(text, nullptr, 0);
                wordKeys_[i].resize(static_cast<std::size_t>(need));
                numeric->getSortKey(text, reinterpret_cast<uint8_t*>(wordKeys_[i].data()), need);
            }
        }
        if (wordKeys_.empty()) break;
        by([&](std::uint32_t i) -> const std::string& { return wordKeys_[i]; });
        break;
    }
    default:
        break;
    }
}

void EntryTable::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    // Rebuild and not just SortRows: ties must fall back on the list's order, not on that of the
    // previous sort.
    Rebuild();
    endResetModel();
}

int EntryTable::RowOf(std::u16string_view word) const {
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (entries_[rows_[r]].word == word) return static_cast<int>(r);
    return -1;
}

int EntryTable::RowStartingWith(std::u16string_view prefix, int from) const {
    const std::size_t n = rows_.size();
    if (n == 0) return -1;
    // Past the last row the search starts at the top: from 5 in 5 rows gives 0.
    const std::size_t start = from < 0 ? 0 : static_cast<std::size_t>(from) % n;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t r = (start + k) % n;
        if (entries_[rows_[r]].word.starts_with(prefix)) return static_cast<int>(r);
    }
    return -1;
}

int EntryTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EntryTable::columnCount(const QModelIndex& parent) const {
    // Files is the last column, so its number equals the count of the columns before it.
    return parent.isValid() ? 0 : files_.empty() ? Files : kColumns;
}

QString EntryTable::Cell(int row, int column) const {
    const AnalysisResult::Entry& e = EntryAt(row);
    switch (column) {
    case Word:
        return QString::fromStdU16String(std::u16string(e.word));
    case Count:
        return DutchNumber(e.count);
    case Percent: {
        static const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        const double share = allOccurrences_ ? 100.0 * static_cast<double>(e.count) /
                                                   static_cast<double>(allOccurrences_)
                                             : 0.0;
        return dutch.toString(share, 'f', 2);
    }
    case Length:
        return DutchNumber(static_cast<std::int64_t>(e.word.size()));
    case Files:
        return files_.empty() ? QString() : DutchNumber(files_[rows_[row]]);
    default:
        return {};
    }
}

QVariant EntryTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    if (role == Qt::DisplayRole) return Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() != Word)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant EntryTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kNames[kColumns] = {"Woord", "Aantal", "%", "Lengte", "Bestanden"};
    return section >= 0 && section < kColumns ? QString::fromUtf8(kNames[section]) : QVariant();
}

QString EntryTable::ShownLine() const {
    return QStringLiteral("%1 van %2 woorden").arg(DutchNumber(Shown()), DutchNumber(Total()));
}

} // namespace telsom
