/*
 * Serves the found places as a flat table, cutting each row's context from the pasted or held text
 * when it is asked for. The places stay in the order they were found, and a sorted view is a
 * separate list of place numbers, order_, that is rebuilt after a change of width, order or
 * contents. During a search AddPlaces appends batches, and TextComplete then ends the locking and
 * sorts once. A place's text is not stored with it but follows from firstPlace, the number of the
 * first place in each text.
 */
#include "window/explorer/OccurrenceTable.h"

#include "window/explorer/EntryTable.h"

#include "platform/text/LowerCase.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

#include <algorithm>
#include <numeric>

namespace telsom {

// The last text has no successor to bound it, so it runs to the end of chars_ and its length grows
// while text is appended.
std::uint64_t HeldTexts::Length(std::size_t k) const {
    if (k >= starts_.size()) return 0;
    const std::uint64_t end = k + 1 < starts_.size() ? starts_[k + 1] : chars_.Size();
    return end - starts_[k];
}

std::u16string HeldTexts::Slice(std::size_t k, std::uint64_t from, std::uint64_t to) const {
    const std::uint64_t length = Length(k);
    to = std::min(to, length);
    // Clamped after `to`, so a range beyond the text comes out empty. With a length of 50, 40 to
    // 80 becomes 40 to 50, and 60 to 80 becomes 50 to 50.
    from = std::min(from, to);
    const std::uint64_t start = k < starts_.size() ? starts_[k] : 0;
    return chars_.Slice(start + from, start + to);
}

std::size_t FoundOccurrences::TextOf(std::size_t p) const {
    // A text without places shares its first place with the next: the last of those
    // that begin at or before p holds it.
    const auto after = std::upper_bound(firstPlace.begin(), firstPlace.end(), p);
    // With firstPlace {0, 3, 3} and p = 3 the bound is the end, index 3, which gives text 2; text
    // 1 has no places.
    return after == firstPlace.begin() ? 0
                                       : static_cast<std::size_t>(after - firstPlace.begin() - 1);
}

// A half-open range: with firstPlace {0, 3, 3} and 5 places, text 0 has {0, 3}, text 1 the empty
// {3, 3} and text 2 {3, 5}.
std::pair<std::size_t, std::size_t> FoundOccurrences::PlacesOf(std::size_t k) const {
    if (k >= firstPlace.size()) return {places.size(), places.size()};
    return {firstPlace[k], k + 1 < firstPlace.size() ? firstPlace[k + 1] : places.size()};
}

OccurrenceTable::OccurrenceTable(QObject* parent) : QAbstractTableModel(parent) {}

void OccurrenceTable::SetFound(FoundOccurrences found) {
    beginResetModel();
    found_ = std::move(found);
    Reorder();
    endResetModel();
}

// Appended at the end whatever the order: sorting every row again for each batch of a
// large file would cost more than the search. TextComplete puts them in order.
void OccurrenceTable::AddPlaces(const std::vector<Occurrence>& places,
                                const std::vector<std::size_t>& firstPlaces) {
    // Done before the early return: a text without places still needs its entry, or the texts
    // after it would get the wrong number.
    found_.firstPlace.insert(found_.firstPlace.end(), firstPlaces.begin(), firstPlaces.end());
    if (places.empty()) return;
    const auto first = static_cast<int>(found_.places.size());
    // Qt takes the last row inclusively: 3 places added to 10 are rows 10 to 12.
    beginInsertRows({}, first, first + static_cast<int>(places.size()) - 1);
    found_.places.insert(found_.places.end(), places.begin(), places.end());
    if (!order_.empty())
        for (std::size_t i = static_cast<std::size_t>(first); i < found_.places.size(); ++i)
            order_.push_back(static_cast<std::uint32_t>(i));
    endInsertRows();
}

void OccurrenceTable::TextComplete() {
    beginResetModel();
    // Dropped before Reorder, which cuts a context for each place when sorting. From here on the
    // held text is read without a lock, so nothing may be appended to it any more.
    found_.textLock.reset();
    found_.places.shrink_to_fit();
    Reorder();
    endResetModel();
}

void OccurrenceTable::SetWidth(int width) {
    beginResetModel();
    width_ = width;
    // The sort keys are the contexts at this width, so another width can change the order too.
    Reorder();
    endResetModel();
}

void OccurrenceTable::SetOrder(Order order) {
    beginResetModel();
    sortOrder_ = order;
    Reorder();
    endResetModel();
}

ContextRow OccurrenceTable::RowAt(int row) const {
    const Occurrence& o = found_.places[PlaceAt(row)];
    const auto width = static_cast<std::size_t>(width_);
    if (found_.pasted) return ContextOf(*found_.pasted, o, width);
    if (found_.heldText) {
        // Declared outside the condition so that the lock lasts through the return: the length and
        // the slices must come from the same state of the text. The callback runs under it and
        // must not lock again.
        std::unique_lock<std::mutex> held;
        if (found_.textLock) held = std::unique_lock(*found_.textLock);
        const HeldTexts& texts = *found_.heldText;
        const std::size_t k = FileAt(row);
        return ContextOf(o, width, texts.Length(k), [&](std::uint64_t from, std::uint64_t to) {
            return texts.Slice(k, from, to);
        });
    }
    return ContextRow{o, {}, {}, {}};
}

std::size_t OccurrenceTable::FileAt(int row) const {
    return found_.TextOf(PlaceAt(row));
}

// With files shown, File moves to the front and the others shift by one: section 0 is File,
// section 3 is column 2.
int OccurrenceTable::ColumnAt(int section) const {
    if (!ShowsFiles()) return section;
    return section == 0 ? File : section - 1;
}

// A concordance sorts by the words next to the entry: the left context read from the
// entry outwards, the right one as it stands; case ignored; ties in the text's order.
void OccurrenceTable::Reorder() {
    order_.clear();
    if (sortOrder_ == Order::Text) {
        order_.shrink_to_fit();
        return;
    }
    order_.resize(found_.places.size());
    std::iota(order_.begin(), order_.end(), 0u);
    // Indexed by place number, not by row, so the keys stay valid while order_ is being sorted.
    std::vector<std::u16string> keys(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const ContextRow row = RowAt(static_cast<int>(i)); // order_ is still the text's order
        std::u16string key = LowerCase(sortOrder_ == Order::Left ? row.left : row.right);
        // "rode" becomes "edor" and "oude" becomes "eduo", so "rode" comes first: words with the
        // same ending stand together.
        if (sortOrder_ == Order::Left) std::reverse(key.begin(), key.end());
        keys[i] = std::move(key);
    }
    // Keys compare by UTF-16 code unit, not by Dutch collation: "é" sorts after "z".
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
}

QString OccurrenceTable::Cell(int row, int column) const {
    const ContextRow r = RowAt(row);
    switch (column) {
    case Line:
        return DutchNumber(r.at.line);
    case Column:
        return DutchNumber(r.at.column);
    case Left:
        return QString::fromStdU16String(r.left);
    case Word:
        return QString::fromStdU16String(r.word);
    case Right:
        return QString::fromStdU16String(r.right);
    case File:
        // value() gives an empty string where there is no name for the text.
        return found_.names.value(static_cast<qsizetype>(FileAt(row)));
    default:
        return {};
    }
}

int OccurrenceTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(found_.places.size());
}

int OccurrenceTable::columnCount(const QModelIndex& parent) const {
    // File must stay the last column: its number doubles as the count of the columns without it.
    return parent.isValid() ? 0 : ShowsFiles() ? kColumns : File;
}

QVariant OccurrenceTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int column = ColumnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return Cell(index.row(), column);
    case Qt::TextAlignmentRole:
        // The entry stands in the middle: its left context ends against it.
        return QVariant::fromValue(column == Left || column == Line || column == Column
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (column == Word) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        if (column == Word) return QBrush(QPalette().color(QPalette::Highlight).lighter(170));
        return {};
    default:
        return {};
    }
}

QVariant OccurrenceTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kNames[kColumns] = {"Regel", "Kolom",  "Links",
                                                 "Woord", "Rechts", "Bestand"};
    // Checked before ColumnAt, whose result indexes kNames.
    if (section < 0 || section >= columnCount()) return {};
    return QString::fromUtf8(kNames[ColumnAt(section)]);
}

} // namespace telsom
