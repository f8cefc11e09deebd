#pragma once

#include "words/WordList.h"

#include <QAbstractListModel>

namespace telsom {

// The core's word list as a Qt model: rows are read on demand, so a list of a
// million entries shows at once. The core changes the list directly; Reload tells
// the views afterwards. Rows are read on the window's thread only, so the list must
// not change on another thread while it is shown.
class WordListModel final : public QAbstractListModel {
    Q_OBJECT

  public:
    explicit WordListModel(const WordList& words, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Call after the core changed the list.
    void Reload();
    // Shows another list; nullptr shows an empty one.
    void SetWords(const WordList* words);

  private:
    const WordList* words_;
};

} // namespace telsom
