// telsom-readability-bench: times the readability analyser over a text file.
//
//   telsom-readability-bench FILE [RUNS]
//
// The file is decoded to UTF-16 once, as the scan reads it (code page 1252 or UTF-8);
// the analyser then runs RUNS times (default 3) over the text in pieces of 64 Ki units,
// the way a reader hands it blocks, and then cut into parts at empty lines on every
// core (AnalyseInParts). The best run of each counts. It prints the decode time, the
// analyser's time and speed in MB of the file (10^6 bytes) per second, and the figures.

#include "platform/text/TextDecoder.h"
#include "readability/AnalyseInParts.h"
#include "readability/ReadabilityAnalyser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr std::size_t kPieceUnits = 1 << 16;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: telsom-readability-bench FILE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "telsom-readability-bench: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    const auto decodeStart = std::chrono::steady_clock::now();
    const std::u16string text = telsom::DecodeText(telsom::TextEncoding::Auto, bytes);
    const double decode = Seconds(std::chrono::steady_clock::now() - decodeStart);

    double best = 0;
    telsom::readability::Readability result;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        telsom::readability::ReadabilityAnalyser analyser;
        const std::u16string_view all(text);
        for (std::size_t at = 0; at < all.size(); at += kPieceUnits)
            analyser.Feed(all.substr(at, kPieceUnits));
        result = analyser.Finish();
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        if (run == 0 || took < best) best = took;
    }

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    double bestParts = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto parts = telsom::readability::AnalyseInParts(text, cores);
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        if (run == 0 || took < bestParts) bestParts = took;
        if (!(parts.counts == result.counts)) {
            std::fprintf(stderr, "telsom-readability-bench: the parts disagree\n");
            return 1;
        }
    }

    const double mb = static_cast<double>(bytes.size()) / 1e6;
    std::printf("file %s: %zu bytes, %zu UTF-16 units\n", argv[1], bytes.size(), text.size());
    std::printf("decode to UTF-16: %.3f s\n", decode);
    std::printf("readability analyser: %.3f s, %.0f MB/s (best of %d)\n", best, mb / best, runs);
    std::printf("in parts on %u cores: %.3f s, %.0f MB/s (best of %d)\n", cores, bestParts,
                mb / bestParts, runs);
    const auto& c = result.counts;
    std::printf("sentences %lld, paragraphs %lld, words %lld, syllables %lld\n",
                static_cast<long long>(c.sentences), static_cast<long long>(c.paragraphs),
                static_cast<long long>(c.words), static_cast<long long>(c.syllables));
    if (result.fleschDouma && result.brouwer)
        std::printf("Flesch-Douma %.1f, Brouwer %.1f\n", *result.fleschDouma, *result.brouwer);
    return 0;
}
