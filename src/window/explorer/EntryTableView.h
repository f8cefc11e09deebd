#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTableView>

#include <string>

namespace telsom {

// The entries' table view, with type-ahead on the Woord column whichever column is
// current or sorted: the letters typed in quick succession select the next row whose
// entry begins with them, case ignored as in the list. Qt's own search asks the model
// for every row's text in turn, too slow for millions of entries.
class EntryTableView final : public QTableView {
    Q_OBJECT

  public:
    explicit EntryTableView(QWidget* parent = nullptr) : QTableView(parent) {}

    void keyboardSearch(const QString& search) override;

  private:
    std::u16string typed_; // lower-cased
    QElapsedTimer sinceTyped_;
};

} // namespace telsom
