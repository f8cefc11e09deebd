/*
 * Builds a tab of labels, two score bars and a sentence table, and fills it from one set of
 * readability figures. The constructor makes the widgets once and connects the table's current row
 * to the label below it. Each call of Show empties the table and that label first, then writes
 * either the problem text or the new figures, with ShowScore setting both bars. The label later
 * reads its text back from the table's items, so no copy of the figures is kept.
 */
#include "window/explorer/ReadabilityPane.h"

#include "readability/ReadabilityText.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace telsom {

namespace {

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

ReadabilityPane::ReadabilityPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    figures_ = new QLabel(this);
    figures_->setAccessibleName(QStringLiteral("Leesbaarheidscijfers"));
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    douma_ = new QProgressBar(this);
    douma_->setAccessibleName(QStringLiteral("Flesch-Douma"));
    brouwer_ = new QProgressBar(this);
    brouwer_->setAccessibleName(QStringLiteral("Brouwer Leesindex"));
    for (QProgressBar* bar : {douma_, brouwer_}) {
        bar->setRange(0, 100); // the scale of both scores, zeer moeilijk to zeer makkelijk
        bar->setTextVisible(true);
    }
    sentences_ = new QTableWidget(0, 3, this);
    sentences_->setAccessibleName(QStringLiteral("Langste zinnen"));
    sentences_->setHorizontalHeaderLabels(
        {QStringLiteral("Regel"), QStringLiteral("Woorden"), QStringLiteral("Zin")});
    sentences_->horizontalHeader()->setStretchLastSection(true);
    sentences_->verticalHeader()->hide();
    sentences_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sentences_->setSelectionBehavior(QAbstractItemView::SelectRows);
    chosen_ = new QLabel(this);
    chosen_->setAccessibleName(QStringLiteral("Gekozen zin"));
    chosen_->setWordWrap(true);
    chosen_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(figures_);
    layout->addWidget(douma_);
    layout->addWidget(brouwer_);
    layout->addWidget(sentences_, 1);
    layout->addWidget(chosen_);
    // The row is -1 when the table loses its current cell, as when Show empties it. Both texts go
    // into one arg call, which fills the places in a single pass, so a "%1" inside a sentence
    // stays as written.
    connect(sentences_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0) return chosen_->clear();
        chosen_->setText(
            QStringLiteral("Regel %1: %2")
                .arg(sentences_->item(row, 0)->text(), sentences_->item(row, 2)->text()));
    });
}

void ReadabilityPane::ShowScore(QProgressBar* bar, const std::optional<double>& score,
                                const std::optional<readability::ReadingBand>& band,
                                const QString& name) {
    // Only the bar is clamped and cut to a whole number: 104.7 fills it to 100 and 63.9 to 63,
    // while the caption gets the score as it is. Without a score the bar stands at 0, and without
    // a band the caption ends after the name.
    bar->setValue(score ? static_cast<int>(std::clamp(*score, 0.0, 100.0)) : 0);
    bar->setFormat(
        Text(readability::ScoreText(score)) + QLatin1Char(' ') + name +
        (band ? QStringLiteral(": ") +
                    QString::fromLatin1(readability::BandName(*band).data(),
                                        static_cast<qsizetype>(readability::BandName(*band).size()))
              : QString()));
}

void ReadabilityPane::Show(const std::optional<readability::Readability>& figures,
                           const QString& problem) {
    // Removing the rows also deletes their items, which the table owns.
    sentences_->setRowCount(0);
    chosen_->clear();
    if (!figures) {
        figures_->setText(problem);
        douma_->setFormat(QString());
        brouwer_->setFormat(QString());
        douma_->setValue(0);
        brouwer_->setValue(0);
        return;
    }
    QStringList lines;
    for (const std::u16string& line : readability::ReadabilityLines(*figures))
        lines << Text(line);
    // The figures without the longest sentences, which the table shows.
    const qsizetype longest = lines.indexOf(QStringLiteral("Langste Zinnen:"));
    figures_->setText((longest < 0 ? lines : lines.mid(0, longest)).join(u'\n'));
    ShowScore(douma_, figures->fleschDouma, figures->fleschDoumaBand,
              QStringLiteral("Flesch-Douma"));
    ShowScore(brouwer_, figures->brouwer, figures->brouwerBand, QStringLiteral("Brouwer"));
    const auto& sentences = figures->counts.longestSentences;
    // The rows must exist before setItem can place anything in them.
    sentences_->setRowCount(static_cast<int>(sentences.size()));
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const int row = static_cast<int>(i);
        sentences_->setItem(row, 0, new QTableWidgetItem(QString::number(sentences[i].line)));
        sentences_->setItem(row, 1, new QTableWidgetItem(QString::number(sentences[i].words)));
        sentences_->setItem(row, 2, new QTableWidgetItem(Text(sentences[i].text)));
    }
}

} // namespace telsom
