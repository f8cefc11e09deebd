// The ways from the designed window to the word explorer. None adds a control or
// changes one: a double-click or Enter on an entry of the list, the list's context
// menu, and two keys of the window's own (Ctrl+E, Ctrl+S) that no button had.

#include "window/TForm1.h"

#include "window/WordListModel.h"

#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QShortcut>

namespace telsom {

namespace {

bool AllDigits(std::u16string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// An item as a view shows it: "de (3x)" in the list and the length view, "   3: de"
// in the count view.
std::u16string ItemEntry(std::u16string item) {
    const std::size_t colon = item.find(u": ");
    const std::size_t first = item.find_first_not_of(u' ');
    if (colon != std::u16string::npos && first != std::u16string::npos && first < colon &&
        AllDigits(std::u16string_view(item).substr(first, colon - first)))
        return item.substr(colon + 2);
    if (item.ends_with(u"x)")) {
        const std::size_t open = item.rfind(u" (");
        if (open != std::u16string::npos &&
            AllDigits(std::u16string_view(item).substr(open + 2, item.size() - open - 4)))
            return item.substr(0, open);
    }
    return item;
}

} // namespace

std::u16string TForm1::EntryOfRow(int row) const {
    const WordList& list = core_->Result().List();
    if (row < 0 || static_cast<std::size_t>(row) >= list.ItemCount()) return {};
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked()) {
        try {
            return std::u16string(core_->Result().Entries()[static_cast<std::size_t>(row)].word);
        } catch (const std::logic_error&) {
            // A list left by a failed read: its items as they stand.
        }
    }
    return ItemEntry(std::u16string(list.Item(static_cast<std::size_t>(row))));
}

void TForm1::OpenExplorer(const std::u16string& entry) {
    if (!explorer_) {
        explorer_ = std::make_unique<ExplorerWindow>(this);
        explorer_->SetAnalysis(core_, source_);
    }
    explorer_->show();
    explorer_->raise();
    explorer_->activateWindow();
    if (!entry.empty()) explorer_->SelectEntry(entry);
}

void TForm1::BindExplorer() {
    // activated: a double-click, or Enter on the current entry.
    connect(ListBox1, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { OpenExplorer(EntryOfRow(index.row())); });
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = ListBox1->indexAt(at);
        const std::u16string entry = index.isValid() ? EntryOfRow(index.row()) : std::u16string();
        QMenu menu(this);
        QAction* where = menu.addAction(
            QStringLiteral("Vindplaatsen van ‘%1’").arg(QString::fromStdU16String(entry)));
        where->setEnabled(!entry.empty());
        connect(where, &QAction::triggered, this, [this, entry] { OpenExplorer(entry); });
        QAction* open = menu.addAction(QStringLiteral("Woordenlijst openen"));
        open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        connect(open, &QAction::triggered, this, [this] { OpenExplorer(); });
        QAction* save = menu.addAction(QStringLiteral("Woordenlijst opslaan als…"));
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        connect(save, &QAction::triggered, this, [this] {
            OpenExplorer();
            explorer_->SaveTableAs();
        });
        menu.exec(ListBox1->viewport()->mapToGlobal(at));
    });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] { OpenExplorer(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] {
        OpenExplorer();
        explorer_->SaveTableAs();
    });
}

} // namespace telsom
