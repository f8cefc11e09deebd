#pragma once

#include "analysis/Concordance.h"
#include "analysis/Occurrences.h"

#include <QAbstractTableModel>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace telsom {

// Where one entry occurs: the text the occurrences were found in, and the places.
// The text is held one byte a character (HeldText), the places 16 bytes each.
struct FoundOccurrences {
    std::u16string entry;
    std::shared_ptr<const HeldText> heldText;     // a file's text
    std::shared_ptr<const std::u16string> pasted; // or a paste's
    std::vector<Occurrence> places;
    // Held while a search still appends to heldText; none once the text is whole.
    std::shared_ptr<std::mutex> textLock;
};

// The occurrences as a virtual table: Regel, Kolom, Links, Woord, Rechts, the
// contexts cut from the held text as rows are shown. (A column for the file belongs
// first once an analysis holds several texts.)
class OccurrenceTable final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Line, Column, Left, Word, Right, kColumns };
    enum class Order { Text, Left, Right };

    explicit OccurrenceTable(QObject* parent = nullptr);

    void SetFound(FoundOccurrences found);
    // A search's next places, appended as the last rows while it goes on, in any
    // order; then the end of the text, after which the rows are sorted and every
    // context is cut again (the last ones may have been short).
    void AddPlaces(const std::vector<Occurrence>& places);
    void TextComplete();
    void SetWidth(int width);
    void SetOrder(Order order);
    int Width() const { return width_; }
    const FoundOccurrences& Found() const { return found_; }

    ContextRow RowAt(int row) const;
    QString Cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    void Reorder();

    FoundOccurrences found_;
    std::vector<std::uint32_t> order_; // shown row -> place
    int width_ = 40;
    Order sortOrder_ = Order::Text;
};

} // namespace telsom
