// Any bytes as a text file, scanned as "Open Tekstbestand" does it. Besides the
// sanitizers, it checks what must hold for every file:
// - the counters equal plain counts of the bytes (characters, blanks, letters,
//   digits, lines);
// - the block scan gives exactly the state and list of the per-character routines,
//   however the file system splits its reads;
// - the fold adds up (UniqueCount + the new duplicates = non-empty raw items) and the
//   frequency list holds each lower-cased word once, with its count;
// - the labels agree with the state, and Label17's figure is never negative;
// - the CR LF and the LF copy of a text give equal labels (Label10 aside) and lists;
// - a read that fails midway leaves the raw list of the bytes read, unfolded, and
//   the summary labels untouched, and closes the file; the next scan of the same
//   file gives what a fresh analysis gives.

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

using namespace telsom;
using namespace telsom::fuzz;

namespace {

const std::string kFile = "/mem/invoer.txt";
const std::string kOther = "/mem/ander.txt";

void ScanFile(Letter& l, const std::string& path) {
    l.ResetForNewFile();
    l.ClearListForScan();
    l.ScanFile(FromUtf8(path));
}

void CheckCounters(const AnalysisState& s, std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::int64_t chars = 0, blanks = 0, letters = 0, digits = 0, lfs = 0, crs = 0;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        chars += b >= 0x20 || b == '\t';
        blanks += b == ' ' || b == '\t';
        letters += (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        digits += b >= '0' && b <= '9';
        lfs += b == '\n';
        crs += b == '\r';
    }
    FUZZ_REQUIRE(s.CharCount == chars);
    FUZZ_REQUIRE(s.BlankCount == blanks);
    FUZZ_REQUIRE(s.LetterCount == letters);
    FUZZ_REQUIRE(s.DigitCount == digits);
    FUZZ_REQUIRE(s.LineCount == lfs + 1); // the end of the text closes one more line
    FUZZ_REQUIRE(s.EmptyLineCount >= 0 && s.EmptyLineCount <= lfs + crs + 1);
    // A line's length counts every character but CR and LF, control characters too.
    FUZZ_REQUIRE(s.LongestLineLen <= static_cast<std::int64_t>(bytes.size()) - lfs - crs);
}

void CheckLabels(const Letter& l) {
    const AnalysisState& s = l.State;
    const SummaryLabels& t = l.Labels;
    const std::int64_t words = s.UniqueCount + s.DuplicateCount;
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label0]) == s.CharCount);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label1]) == s.CharCount - s.BlankCount);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label6]) == s.LineCount);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label2]) == words);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label15]) == s.UniqueCount - s.NumberCount);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label7]) == s.LongestWordLen + 1);
    FUZZ_REQUIRE(t[LabelId::Label11] == s.LongestWord + u" ");
    const long long div = LabelFigure(t[LabelId::Label17]);
    FUZZ_REQUIRE(div >= 0, t[LabelId::Label17]);
    FUZZ_REQUIRE(div == std::max<std::int64_t>(0, s.BoundaryCount - words));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Collation collation;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = TextOf(bytes);

    // The reference: the per-character routines, raw list before the fold.
    Letter driven;
    Drive(driven, text, true);
    const std::vector<std::u16string> raw = Items(driven.Words);
    driven.BuildWordList();

    // The scan, with reads split in a way that depends on the input.
    MemoryFiles fs;
    fs.Put(kFile, bytes, size);
    Letter scanned(fs);
    ScanFile(scanned, kFile);
    FUZZ_REQUIRE(fs.Open() == 0);
    FUZZ_REQUIRE(StateText(scanned.State) == StateText(driven.State),
                 "scan:     " + StateText(scanned.State) +
                     "\nroutines: " + StateText(driven.State));
    FUZZ_REQUIRE(Items(scanned.Words) == Items(driven.Words));
    CheckCounters(scanned.State, bytes);
    CheckFold(scanned, raw, 0, collation);
    CheckLabels(scanned);

    // LF and CR LF: drop every CR, then give every LF a CR. (A text without CR is
    // its own LF copy: its scan is the one above.)
    std::string lf;
    for (const char ch : bytes)
        if (ch != '\r') lf += ch;
    std::string crlf;
    for (const char ch : lf) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    MemoryFiles lineFs;
    lineFs.Put(kFile, lf);
    lineFs.Put(kOther, crlf);
    Letter lfScan(lineFs);
    const Letter* lfResult = &scanned;
    if (lf.size() != bytes.size()) {
        ScanFile(lfScan, kFile);
        lfResult = &lfScan;
    }
    Letter crlfScan(lineFs);
    if (crlf != lf) ScanFile(crlfScan, kOther);
    const Letter& crlfResult = crlf != lf ? crlfScan : *lfResult;
    FUZZ_REQUIRE(LabelTexts(lfResult->Labels, false) == LabelTexts(crlfResult.Labels, false),
                 "LF:    " + Joined(LabelTexts(lfResult->Labels, false)) +
                     "\nCR LF: " + Joined(LabelTexts(crlfResult.Labels, false)));
    FUZZ_REQUIRE(lfResult->ListText() == crlfResult.ListText());

    // A read failing after some of the bytes: the state and raw list of those bytes,
    // nothing folded, the summary labels those of the scan before, the file closed.
    const std::size_t failAfter = size == 0 ? 0 : data[0] % (size + 1);
    MemoryFiles failing;
    failing.Put(kFile, bytes, size / 3, failAfter);
    Letter broken(failing);
    broken.PasteWords(u"een twee twee"); // a fold and labels from before
    const auto before = LabelTexts(broken.Labels, false);
    bool thrown = false;
    try {
        ScanFile(broken, kFile);
    } catch (const InOutError& e) {
        thrown = true;
        FUZZ_REQUIRE(std::string_view(e.what()).find(kFile) != std::string_view::npos, e.what());
    }
    FUZZ_REQUIRE(failing.Open() == 0);
    const std::size_t ctrlZ = bytes.find('\x1A');
    const bool endsFirst = ctrlZ != std::string_view::npos && ctrlZ < failAfter;
    FUZZ_REQUIRE(thrown == !endsFirst);
    if (thrown) {
        Letter partial(failing);
        partial.PasteWords(u"een twee twee"); // the fold a failed scan leaves alone
        Drive(partial, TextOf(bytes.substr(0, failAfter)), false);
        FUZZ_REQUIRE(StateText(broken.State) == StateText(partial.State),
                     "failed: " + StateText(broken.State) +
                         "\nprefix: " + StateText(partial.State));
        FUZZ_REQUIRE(!broken.Words.Sorted());
        FUZZ_REQUIRE(Items(broken.Words) == Items(partial.Words));
        FUZZ_REQUIRE(LabelTexts(broken.Labels, false) == before);
        FUZZ_REQUIRE(broken.Labels[LabelId::Label10] == u"Bestand: ..." + FromUtf8(kFile));
        // And the program goes on: the same file, readable now, gives the full result,
        // whatever the failed scan left behind.
        failing.Put(kFile, bytes);
        ScanFile(broken, kFile);
        FUZZ_REQUIRE(StateText(broken.State) == StateText(driven.State));
    }
    return 0;
}
