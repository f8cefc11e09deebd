#pragma once

// The checks of fuzz_scan and fuzz_scan_large: any bytes as a text file, scanned as
// "Open Tekstbestand" does it. Besides the sanitizers, they check what must hold for
// every file:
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
#include <functional>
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

// Scans the bytes every way above and checks each result.
inline void CheckScan(const std::uint8_t* data, std::size_t size) {
    static const Collation collation;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = TextOf(bytes);

    // The reference: the per-character routines, raw list before the fold.
    Letter driven;
    DriveRoutines(driven, text);
    const std::vector<std::u16string> raw = Items(driven.Words());
    driven.BuildWordList();

    // The scan, with reads split in a way that depends on the input: where the cuts
    // fall, all over it, follows from its bytes.
    const std::size_t seed = std::hash<std::string_view>{}(bytes);
    MemoryFileSystem fs;
    fs.PutInPieces(kFile, bytes, seed);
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

    // LF and CR LF: drop every CR, then give every LF a CR. (A text without CR is
    // its own LF copy: its scan is the one above.) Bytes read one by one only: a CR
    // byte put into UTF-16 would shift every unit after it.
    std::string lf;
    for (const char ch : bytes)
        if (ch != '\r') lf += ch;
    std::string crlf;
    for (const char ch : lf) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    MemoryFileSystem lineFs;
    lineFs.PutInPieces(kFile, lf, seed + 1);
    lineFs.PutInPieces(kOther, crlf, seed + 2);
    Letter lfScan(lineFs);
    const Letter* lfResult = &scanned;
    if (lf.size() != bytes.size()) {
        OpenTextFile(lfScan, kFile);
        lfResult = &lfScan;
    }
    Letter crlfScan(lineFs);
    if (crlf != lf) OpenTextFile(crlfScan, kOther);
    const Letter& crlfResult = crlf != lf ? crlfScan : *lfResult;
    if (!IsUtf16(ReferenceForm(TextEncoding::Auto, lf))) {
        FUZZ_REQUIRE(LabelTexts(lfResult->Labels(), false) ==
                         LabelTexts(crlfResult.Labels(), false),
                     "LF:    " + Joined(LabelTexts(lfResult->Labels(), false)) +
                         "\nCR LF: " + Joined(LabelTexts(crlfResult.Labels(), false)));
        FUZZ_REQUIRE(lfResult->ListText() == crlfResult.ListText());
    }

    // A read failing after some of the bytes: the state and raw list of those bytes,
    // nothing folded, the summary labels those of the scan before, the file closed.
    const std::size_t failAfter = size == 0 ? 0 : data[0] % (size + 1);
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
    if (thrown) {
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
        // And the program goes on: the same file, readable now, gives the full result,
        // whatever the failed scan left behind.
        failing.PutInPieces(kFile, bytes, seed + 4);
        OpenTextFile(broken, kFile);
        FUZZ_REQUIRE(StateAndTable(broken.State()) == StateAndTable(driven.State()));
    }
}

} // namespace telsom::fuzz::scan
