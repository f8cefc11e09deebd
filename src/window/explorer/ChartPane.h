#pragma once

#include "window/explorer/ChartData.h"

#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QPushButton;

namespace telsom {

// The "Grafiek" tab: the most frequent entries as horizontal bars (the most frequent
// at the top) and the distribution of word lengths, one chart above the other;
// "Grafiek opslaan…" saves both as one image.
class ChartPane final : public QWidget {
    Q_OBJECT

  public:
    explicit ChartPane(QWidget* parent = nullptr);

    void Show(std::vector<ChartBar> words, std::vector<ChartBar> lengths);
    const std::vector<ChartBar>& Words() const { return words_; }
    const std::vector<ChartBar>& Lengths() const { return lengths_; }
    QChart* WordChart() const { return wordChart_; }
    QChart* LengthChart() const { return lengthChart_; }
    QPushButton* SaveButton() const { return save_; }

    // Writes both charts as SVG when path ends in .svg, otherwise as PNG; false when
    // it cannot.
    bool Save(const QString& path);
    // "Grafiek opslaan…": the dialog, then Save.
    void SaveAs();

  private:
    std::vector<ChartBar> words_;
    std::vector<ChartBar> lengths_;
    QWidget* charts_;
    QChart* wordChart_;
    QChart* lengthChart_;
    QChartView* wordView_;
    QChartView* lengthView_;
    QPushButton* save_;
};

} // namespace telsom
