#include "window/WordListModel.h"

#include <algorithm>
#include <limits>

namespace telsom {

WordListModel::WordListModel(const WordList& words, QObject* parent)
    : QAbstractListModel(parent), words_(&words) {}

int WordListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !words_) return 0;
    // A view cannot address more rows than an int holds.
    constexpr std::size_t kMaxRows = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(words_->ItemCount(), kMaxRows));
}

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.column() != 0 || !words_) return {};
    // The core may have changed the list since the view last asked for the row count
    // (a modal dialog repaints the window in the middle of a handler).
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= words_->ItemCount()) return {};
    const std::u16string_view item = words_->Item(row);
    return QString::fromUtf16(item.data(), static_cast<qsizetype>(item.size()));
}

void WordListModel::Reload() {
    beginResetModel();
    endResetModel();
}

void WordListModel::SetWords(const WordList* words) {
    beginResetModel();
    words_ = words;
    endResetModel();
}

} // namespace telsom
