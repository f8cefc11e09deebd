// telsom-explorer-bench: times opening the word explorer on a text's analysis.
//
//   telsom-explorer-bench FILE [RUNS]
//
// The file is analysed once, as "Open Tekstbestand" does; then, RUNS times (default
// 3), a new explorer window takes the analysis, is shown and paints its first
// screen: what Ctrl+E costs the user. The first run (the entries' table worked out
// for the first time) and the best are printed. Run it offscreen
// (QT_QPA_PLATFORM=offscreen, the default here) or on a display.

#include "analysis/Letter.h"
#include "analysis/OpenText.h"
#include "platform/memory/ReleaseMemory.h"
#include "platform/text/Utf.h"
#include "window/explorer/ExplorerWindow.h"

#include <QApplication>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: telsom-explorer-bench FILE [RUNS]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    telsom::MapLargeBlocks();
    QApplication app(argc, argv);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::u16string name = telsom::FromUtf8(argv[1]);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto letter = std::make_shared<telsom::Letter>();
    telsom::OpenText(*letter, name);
    const double analysed = Seconds(Clock::now() - start);

    double best = 1e9, first = 0;
    for (int run = 0; run < runs; ++run) {
        const auto from = Clock::now();
        telsom::ExplorerWindow window;
        window.SetAnalysis(letter,
                           telsom::ExplorerSource::OfFiles({name}, telsom::OpenAs::Detected));
        window.show();
        QApplication::processEvents();
        const QPixmap shown = window.grab(); // the first screen, painted
        const double took = Seconds(Clock::now() - from);
        if (run == 0) first = took;
        best = std::min(best, took);
        window.close();
    }
    std::printf("entries %lld, analysis %.3f s, explorer opened in %.3f s the first time, "
                "%.3f s at best of %d\n",
                static_cast<long long>(letter->Result().Entries().size()), analysed, first, best,
                runs);
    return 0;
}
