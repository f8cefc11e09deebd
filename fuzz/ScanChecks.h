#pragma once

// The checks of the fuzz_scan targets: any bytes as a text file, scanned as "Open
// Tekstbestand" does it. Besides the sanitizers, they check what must hold for every
// file (fuzz_scan the first five, fuzz_scan_lines the sixth, fuzz_scan_failures the
// last, fuzz_scan_large all of them on four threads):
// - the counters equal plain counts of the bytes (characters, blanks, letters,
//   digits, lines);
// - the block scan gives exactly the state and list of the per-character routines,
//   however the file system splits its reads;
// - the fold adds up (UniqueCount + the new duplicates = non-empty raw items) and the
//   frequency list holds each lower-cased word once, with its count;
// - the labels agree with the state, Label17's figure is never negative, and the
//   distinct words, repeated words and numbers make up the total;
// - the file is read as UTF-16 after a byte-order mark, else as UTF-8 where the
//   bytes are well-formed UTF-8 and as code page 1252 elsewhere;
// - the CR LF and the LF copy of a text give equal labels (Label10 aside) and lists;
// - a read that fails midway leaves the raw list of the bytes read, unfolded, and
//   the summary labels untouched, and closes the file; the next scan of the same
//   file gives what a fresh analysis gives.

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace telsom::fuzz::scan {

inline const std::string kFile = "/mem/invoer.txt";
inline const std::string kOther = "/mem/ander.txt";

inline void CheckCounters(const AnalysisState& s, std::u16string_view text) {
    const PlainCounts c(text);
    FUZZ_REQUIRE(s.CharCount == c.chars);
    FUZZ_REQUIRE(s.BlankCount == c.blanks);
    FUZZ_REQUIRE(s.LetterCount == c.letters);
    FUZZ_REQUIRE(s.DigitCount == c.digits);
    FUZZ_REQUIRE(s.LineCount == c.lines); // the end of the text closes one more line
    const std::int64_t lineEnds = c.lineFeeds + c.carriageReturns;
    FUZZ_REQUIRE(s.EmptyLineCount >= 0 && s.EmptyLineCount <= lineEnds + 1);
    // A line's length counts every character but CR and LF, control characters too.
    FUZZ_REQUIRE(s.LongestLineLen <= c.length - lineEnds);
}

inline void CheckLabels(const Letter& l) {
    const AnalysisState& s = l.State();
    const SummaryLabels& t = l.Labels();
    const std::int64_t words = s.UniqueCount + s.DuplicateCount;
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label0]) == s.CharCount);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label1]) == s.CharCount - s.BlankCount);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label6]) == s.LineCount);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label2]) == words);
    // Distinct words, their repeats and the numbers are the parts of the total; a
    // number that came out empty counts among the numbers only.
    const long long unique = LabelFigure(t[LabelId::Label15]);
    const long long repeated = LabelFigure(t[LabelId::Label18]);
    FUZZ_REQUIRE(unique >= 0 && repeated >= 0, t[LabelId::Label15] + t[LabelId::Label18]);
    FUZZ_REQUIRE(unique <= s.UniqueCount && unique + repeated <= words);
    FUZZ_REQUIRE(unique + repeated + LabelFigure(t[LabelId::Label20]) >= words);
    FUZZ_REQUIRE(LabelFigure(t[LabelId::Label7]) ==
                 (s.LongestWordLen == 0 ? 0 : s.LongestWordLen + 1));
    FUZZ_REQUIRE(t[LabelId::Label11] == s.LongestWord + u" ");
    const long long div = LabelFigure(t[LabelId::Label17]);
    FUZZ_REQUIRE(div >= 0, t[LabelId::Label17]);
    FUZZ_REQUIRE(div == std::max<std::int64_t>(0, s.BoundaryCount - words));
}

// fuzz_scan, fuzz_scan_lines and fuzz_scan_failures run on one thread: the lookups
// beside the scan, the shared-out fold and the sort-key warm-up are
// fuzz_scan_large's. None of them applies below 16 Ki words or 20 000 distinct texts,
// and each starts a thread or sizes for a large text, which cost a small input more
// than its scan. The checks of all three in one target ran at 348 executions a second
// on inputs under 130 bytes, the scan's alone at 1500 (2027-01-02, under ASan).
inline void OnOneThread() {
    ::setenv("TELSOM_THREADS", "1", 1);
}

// Where the reads of a copy of the bytes are cut follows from the bytes.
inline std::size_t PieceSeed(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

// The reference: the per-character routines' state and table, folded.
inline std::string RoutinesResult(std::u16string_view text) {
    Letter driven;
    DriveRoutines(driven, text);
    driven.BuildWordList();
    return StateAndTable(driven.State());
}

// The scan against the per-character routines: state, raw list, counters, fold and
// labels.
inline void CheckScan(std::string_view bytes) {
    static const Collation collation;
    const std::u16string text = TextOf(bytes);

    // The reference: the per-character routines, raw list before the fold.
    Letter driven;
    DriveRoutines(driven, text);
    const std::vector<std::u16string> raw = Items(driven.Words());
    driven.BuildWordList();

    MemoryFileSystem fs;
    fs.PutInPieces(kFile, bytes, PieceSeed(bytes));
    Letter scanned(fs);
    OpenTextFile(scanned, kFile);
    FUZZ_REQUIRE(fs.OpenStreams() == 0);
    FUZZ_REQUIRE(StateAndTable(scanned.State()) == StateAndTable(driven.State()),
                 "scan:     " + StateAndTable(scanned.State()) +
                     "\nroutines: " + StateAndTable(driven.State()));
    FUZZ_REQUIRE(Items(scanned.Words()) == Items(driven.Words()));
    CheckCounters(scanned.State(), text);
    CheckFold(scanned, raw, 0, collation);
    CheckLabels(scanned);
}

// LF and CR LF: drop every CR, then give every LF a CR; both copies give equal
// labels (Label10 aside) and lists. A text without CR is its own LF copy, and one
// without CR and LF its own CR LF copy too. Bytes read one by one only: a CR byte
// put into UTF-16 would shift every unit after it.
inline void CheckLineEnds(std::string_view bytes) {
    std::string lf;
    for (const char ch : bytes)
        if (ch != '\r') lf += ch;
    std::string crlf;
    for (const char ch : lf) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    if (crlf == bytes && lf == bytes) return; // no line end: nothing to compare
    const std::size_t seed = PieceSeed(bytes);
    MemoryFileSystem lineFs;
    lineFs.PutInPieces(kFile, lf, seed + 1);
    lineFs.PutInPieces(kOther, crlf, seed + 2);
    Letter lfScan(lineFs);
    OpenTextFile(lfScan, kFile);
    Letter crlfScan(lineFs);
    if (crlf != lf) OpenTextFile(crlfScan, kOther);
    const Letter& crlfResult = crlf != lf ? crlfScan : lfScan;
    if (!IsUtf16(ReferenceForm(TextEncoding::Auto, lf))) {
        FUZZ_REQUIRE(LabelTexts(lfScan.Labels(), false) == LabelTexts(crlfResult.Labels(), false),
                     "LF:    " + Joined(LabelTexts(lfScan.Labels(), false)) +
                         "\nCR LF: " + Joined(LabelTexts(crlfResult.Labels(), false)));
        FUZZ_REQUIRE(lfScan.ListText() == crlfResult.ListText());
    }
}

// A read failing after failAfter bytes: the state and raw list of those bytes,
// nothing folded, the summary labels those of the scan before, the file closed; then
// the same file, readable now, gives the routines' result.
inline void CheckFailedRead(std::string_view bytes, std::size_t failAfter) {
    const std::size_t seed = PieceSeed(bytes);
    MemoryFileSystem failing;
    failing.PutInPieces(kFile, bytes, seed + 3, failAfter);
    Letter broken(failing);
    broken.PasteWords(u"een twee twee"); // a fold and labels from before
    const auto before = LabelTexts(broken.Labels(), false);
    bool thrown = false;
    try {
        OpenTextFile(broken, kFile);
    } catch (const InOutError& e) {
        thrown = true;
        FUZZ_REQUIRE(std::string_view(e.what()).find(kFile) != std::string_view::npos, e.what());
    }
    FUZZ_REQUIRE(failing.OpenStreams() == 0);
    FUZZ_REQUIRE(thrown == !EndsWithin(bytes, failAfter));
    if (!thrown) return;
    Letter partial(failing);
    partial.PasteWords(u"een twee twee"); // the fold a failed scan leaves alone
    DriveRoutines(partial, TextReadBefore(bytes, failAfter), false);
    FUZZ_REQUIRE(StateAndTable(broken.State()) == StateAndTable(partial.State()),
                 "failed: " + StateAndTable(broken.State()) +
                     "\nprefix: " + StateAndTable(partial.State()));
    FUZZ_REQUIRE(!broken.Words().Sorted());
    FUZZ_REQUIRE(Items(broken.Words()) == Items(partial.Words()));
    FUZZ_REQUIRE(LabelTexts(broken.Labels(), false) == before);
    FUZZ_REQUIRE(broken.Labels()[LabelId::Label10] == FileLabel(kFile));
    // And the program goes on, whatever the failed scan left behind.
    failing.PutInPieces(kFile, bytes, seed + 4);
    OpenTextFile(broken, kFile);
    FUZZ_REQUIRE(StateAndTable(broken.State()) == RoutinesResult(TextOf(bytes)));
}

// Where a read fails: anywhere in the bytes, or nowhere, as their first byte says.
inline std::size_t FailurePoint(std::string_view bytes) {
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
}

// The bytes of a fuzz input.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace telsom::fuzz::scan
