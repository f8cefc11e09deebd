#pragma once

#include "analysis/AnalysisResult.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace telsom {

class Letter;

// What the table leaves out, as the explorer's options set it.
struct EntryFilter {
    QString pattern;                    // kept: entries containing it; * and ? are wildcards
    bool showNumbers = true;            // "Getallen tonen"
    bool hideStopWords = false;         // "Stopwoorden verbergen"
    std::set<std::u16string> stopWords; // lower-cased
    std::int64_t minimumCount = 1;      // "Minimaal aantal"
};

// The frequency list's entries as a virtual table: Woord, Aantal, % (of all words
// and numbers) and Lengte, filtered and sorted. Only an index a row is held beside
// the analysis, so ten million entries scroll at once. The first order is Aantal
// descending with ties in the list's order; Woord sorts in the list's collation with
// digit runs by their value (ICU's numeric collation: 9 < 17 < 123). Figures show
// the Dutch digit grouping (45.678). An analysis of several texts has one more
// column, Bestanden: in how many of them the entry occurs.
class EntryTable final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Word, Count, Percent, Length, Files, kColumns };

    explicit EntryTable(QObject* parent = nullptr);
    ~EntryTable() override;

    // The analysis to show, kept alive while shown; nullptr shows nothing.
    void SetAnalysis(std::shared_ptr<const Letter> letter);
    void SetFilter(EntryFilter filter);
    const EntryFilter& Filter() const { return filter_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The entry of a shown row, and the row that shows an entry (-1: not shown).
    const AnalysisResult::Entry& EntryAt(int row) const { return entries_[rows_[row]]; }
    // Where a shown row's entry stands in the list (ties of a count order keep it).
    std::uint32_t ListIndexAt(int row) const { return rows_[row]; }
    // Every entry of the analysis, shown or not, in the list's order.
    const std::vector<AnalysisResult::Entry>& AllEntries() const { return entries_; }
    int RowOf(std::u16string_view word) const;
    // The first shown row from `from` on, round to the top, whose entry begins with
    // prefix (lower-cased); -1: none.
    int RowStartingWith(std::u16string_view prefix, int from) const;
    // Entries shown and in all.
    std::int64_t Shown() const { return static_cast<std::int64_t>(rows_.size()); }
    std::int64_t Total() const { return static_cast<std::int64_t>(entries_.size()); }
    std::int64_t AllOccurrences() const { return allOccurrences_; }
    // The "1.234 van 45.678 woorden" line.
    QString ShownLine() const;
    // A cell's text as shown.
    QString Cell(int row, int column) const;

  private:
    void Rebuild();
    void SortRows();
    bool Keeps(const AnalysisResult::Entry& entry) const;

    std::shared_ptr<const Letter> letter_;
    std::vector<AnalysisResult::Entry> entries_; // in the list's order
    std::vector<std::uint32_t> rows_;            // shown entries, in shown order
    std::vector<std::uint32_t> files_;           // several texts: in how many, by entry
    std::vector<std::string> wordKeys_;          // numeric sort keys, made on first use
    std::int64_t allOccurrences_ = 0;
    EntryFilter filter_;
    std::u16string loweredPattern_;
    int sortColumn_ = Count;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

// True when text contains a match of pattern, where * matches any run and ? any one
// character; both lower-cased by the caller.
bool ContainsWildcard(std::u16string_view text, std::u16string_view pattern);

// Dutch digit grouping: 45678 as "45.678".
QString DutchNumber(std::int64_t n);

} // namespace telsom
