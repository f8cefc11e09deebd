#pragma once

#include "readability/Readability.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QTableWidget;

namespace telsom {

// The explorer's "Leesbaarheid" tab: the Dutch readability figures of the shown
// analysis, the two scores on a scale with their band, and the longest sentences; a
// click on a sentence shows it whole, with its line.
class ReadabilityPane final : public QWidget {
  public:
    explicit ReadabilityPane(QWidget* parent);

    // The figures to show; none when the texts could not be read again.
    void Show(const std::optional<readability::Readability>& figures, const QString& problem);

    QTableWidget* Sentences() const { return sentences_; }
    QLabel* Chosen() const { return chosen_; }
    QLabel* Figures() const { return figures_; }

  private:
    void ShowScore(QProgressBar* bar, const std::optional<double>& score,
                   const std::optional<readability::ReadingBand>& band, const QString& name);

    QLabel* figures_;
    QProgressBar* douma_;
    QProgressBar* brouwer_;
    QTableWidget* sentences_;
    QLabel* chosen_;
};

} // namespace telsom
