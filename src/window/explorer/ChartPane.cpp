/*
 * Draws two bar charts in one container widget and saves that container as a single image. Show
 * keeps the bars it is given and has Fill rebuild both charts from them; Save renders whatever the
 * charts hold at that moment, so the data must be shown first. SaveAs runs the file dialog,
 * settles the suffix and passes the path to Save, which picks the format from it.
 */
#include "window/explorer/ChartPane.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace telsom {

namespace {

QChartView* NewView(QChart* chart, const QString& name, QWidget* parent) {
    chart->legend()->hide();
    // Without animation the bars have their final size at once, so a Save right after Show does
    // not catch them half grown.
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    view->setMinimumHeight(160);
    return view;
}

// Replaces the chart's series and axes by one set of bars; horizontal bars list their
// categories from the bottom up, so they are given in reverse to put the first on top.
void Fill(QChart* chart, const std::vector<ChartBar>& bars, bool horizontal, const QString& what) {
    chart->removeAllSeries();
    // removeAllSeries deletes the series itself, but removeAxis hands ownership back to the
    // caller; without the delete, every refill would leave the old axes behind.
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    auto* set = new QBarSet(what);
    QStringList labels;
    std::int64_t highest = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ChartBar& bar = horizontal ? bars[bars.size() - 1 - i] : bars[i];
        *set << static_cast<qreal>(bar.value);
        labels << bar.label;
        highest = std::max(highest, bar.value);
    }
    QAbstractBarSeries* series =
        horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries) : new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    // Qt Charts cuts labels it finds too long to "...", which says nothing.
    categories->setTruncateLabels(false);
    auto* values = new QValueAxis;
    // At least 1, so that a chart with no bars or only zeros still gets a range of some width.
    values->setRange(0, static_cast<qreal>(std::max<std::int64_t>(highest, 1)));
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->applyNiceNumbers();
    values->setTruncateLabels(false);
    chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // An axis can be attached only once it and the series both belong to the chart, hence
    // addSeries and addAxis come first.
    series->attachAxis(categories);
    series->attachAxis(values);
}

} // namespace

ChartPane::ChartPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // The two views get a container of their own because Save renders this widget, which keeps the
    // button out of the image.
    charts_ = new QWidget(this);
    auto* chartsLayout = new QVBoxLayout(charts_);
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    wordChart_ = new QChart;
    wordChart_->setTitle(
        QStringLiteral("De meest voorkomende woorden (hoogstens %1)").arg(kMostFrequentBars));
    lengthChart_ = new QChart;
    lengthChart_->setTitle(QStringLiteral("Woordlengtes (aantal tekens) over alle woorden"));
    wordView_ = NewView(wordChart_, QStringLiteral("Meest voorkomende woorden"), charts_);
    lengthView_ = NewView(lengthChart_, QStringLiteral("Woordlengtes"), charts_);
    chartsLayout->addWidget(wordView_, 3);
    chartsLayout->addWidget(lengthView_, 2);
    layout->addWidget(charts_, 1);
    auto* bottom = new QHBoxLayout;
    save_ = new QPushButton(QStringLiteral("Grafiek opslaan…"), this);
    save_->setAccessibleName(QStringLiteral("Grafiek opslaan"));
    bottom->addStretch(1);
    bottom->addWidget(save_);
    layout->addLayout(bottom);
    connect(save_, &QPushButton::clicked, this, &ChartPane::SaveAs);
}

void ChartPane::Show(std::vector<ChartBar> words, std::vector<ChartBar> lengths) {
    words_ = std::move(words);
    lengths_ = std::move(lengths);
    Fill(wordChart_, words_, true, QStringLiteral("Aantal"));
    Fill(lengthChart_, lengths_, false, QStringLiteral("Aantal"));
}

// Written beside the target and renamed over it, as the tables are: a failed save
// leaves the file that was there.
bool ChartPane::Save(const QString& path) {
    // A tab never shown has no size yet: the image gets the window's usual one.
    if (!charts_->isVisible() && charts_->size().width() < 200) charts_->resize(740, 520);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(charts_->size());
        svg.setViewBox(charts_->rect());
        // At the generator's own 72 dpi the fonts measure larger and the labels get cut.
        svg.setResolution(charts_->logicalDpiX());
        svg.setTitle(QStringLiteral("Telsom - Grafiek"));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        charts_->render(&painter);
        // The generator completes its document when the painter ends, so end must come before
        // commit; if it fails, commit is skipped and the QSaveFile discards what was written.
        return painter.end() && file.commit();
    }
    // The image has logical size times the screen's ratio: 740 by 520 at a ratio of 2 gives 1480
    // by 1040 pixels. Setting the same ratio on the image lets render keep working in logical
    // units.
    QImage image(charts_->size() * charts_->devicePixelRatioF(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(charts_->devicePixelRatioF());
    // A new QImage starts with uninitialised pixels, so it is filled before anything is painted.
    image.fill(Qt::white);
    {
        // The block destroys the painter, and so ends the painting, before the image is encoded.
        QPainter painter(&image);
        charts_->render(&painter);
    }
    return image.save(&file, "PNG") && file.commit();
}

void ChartPane::SaveAs() {
    const QString png = QStringLiteral("PNG-afbeelding (*.png)");
    const QString svg = QStringLiteral("SVG-afbeelding (*.svg)");
    QString chosen = png;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Grafiek opslaan"), QStringLiteral("grafiek.png"),
        png + QStringLiteral(";;") + svg, &chosen, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return;
    // The chosen filter counts only when the name has neither suffix: "grafiek" under the SVG
    // filter becomes "grafiek.svg", while "grafiek.svg" under the PNG filter stays as it is and is
    // written as SVG.
    const QString suffix = chosen == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) &&
        !path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        path += suffix;
    if (!Save(path))
        QMessageBox::warning(this, QStringLiteral("Grafiek opslaan"),
                             QStringLiteral("De grafiek kon niet worden opgeslagen in %1.")
                                 .arg(QDir::toNativeSeparators(path)));
}

} // namespace telsom
