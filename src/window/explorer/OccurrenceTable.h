#pragma once

#include "analysis/Concordance.h"
#include "analysis/Occurrences.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace telsom {

// The characters of the texts an entry was searched in, one after another, one byte
// a character (HeldText), and where each text begins. A search appends to it under
// its lock while the window reads it.
class HeldTexts final {
  public:
    // The next text begins here.
    void BeginText() { starts_.push_back(chars_.Size()); }
    void Append(std::u16string_view chars) { chars_.Append(chars); }
    std::size_t Texts() const { return starts_.size(); }
    // The length of text k so far, and its characters [from, to), clamped to it.
    std::uint64_t Length(std::size_t k) const;
    std::u16string Slice(std::size_t k, std::uint64_t from, std::uint64_t to) const;

  private:
    HeldText chars_;
    std::vector<std::uint64_t> starts_;
};

// Where one entry occurs: the texts the occurrences were found in, and the places,
// 16 bytes each, text after text, each at its offset, line and column in its own
// text.
struct FoundOccurrences {
    std::u16string entry;
    std::shared_ptr<const HeldTexts> heldText;    // the files' texts
    std::shared_ptr<const std::u16string> pasted; // or a paste's
    std::vector<Occurrence> places;
    // Of each text begun: the index of its first place (its places run up to the next
    // text's first).
    std::vector<std::size_t> firstPlace;
    // The files' names as the table shows them; with more than one, a column names
    // each row's file.
    QStringList names;
    // Held while a search still appends to heldText; none once the texts are whole.
    std::shared_ptr<std::mutex> textLock;

    // The text that place p lies in.
    std::size_t TextOf(std::size_t p) const;
    // The places of text k: [first, second).
    std::pair<std::size_t, std::size_t> PlacesOf(std::size_t k) const;
};

class OccurrenceTable final : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The columns by meaning; File shows first, and only for several files.
    enum Column { Line, Column, Left, Word, Right, File, kColumns };
    enum class Order { Text, Left, Right };

    explicit OccurrenceTable(QObject* parent = nullptr);

    void SetFound(FoundOccurrences found);
    // A search's next places, appended as the last rows while it goes on, in any
    // order, with the first place of each text begun since the last (firstPlace);
    // then the end of the texts, after which the rows are sorted and every context is
    // cut again (the last ones may have been short).
    void AddPlaces(const std::vector<Occurrence>& places,
                   const std::vector<std::size_t>& firstPlaces = {});
    void TextComplete();
    void SetWidth(int width);
    void SetOrder(Order order);
    int Width() const { return width_; }
    const FoundOccurrences& Found() const { return found_; }

    ContextRow RowAt(int row) const;
    // The file of a row: its index among the found texts.
    std::size_t FileAt(int row) const;
    bool ShowsFiles() const { return found_.names.size() > 1; }
    QString Cell(int row, int column) const;
    // The column (Column) that a section of the view shows.
    int ColumnAt(int section) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    void Reorder();

    FoundOccurrences found_;
    // The place a shown row shows.
    std::size_t PlaceAt(int row) const {
        const auto r = static_cast<std::size_t>(row);
        return order_.empty() ? r : order_[r];
    }

    // Shown row -> place, when sorted by a context; empty in the text's order, so that
    // a place costs its 16 bytes and no more.
    std::vector<std::uint32_t> order_;
    int width_ = 40;
    Order sortOrder_ = Order::Text;
};

// Cuts the left context at its far end when it does not fit, so that the words next
// to the entry stay in sight.
class ContextDelegate final : public QStyledItemDelegate {
  public:
    ContextDelegate(const OccurrenceTable* table, QObject* parent)
        : QStyledItemDelegate(parent), table_(table) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (table_->ColumnAt(index.column()) == OccurrenceTable::Left)
            option->textElideMode = Qt::ElideLeft;
    }

  private:
    const OccurrenceTable* table_;
};

} // namespace telsom
