#include "letter/analysis/Letter.h"

#include "letter/analysis/TextScan.h"

#include "platform/system/InOutError.h"
#include "platform/system/Workers.h"
#include "platform/text/Latin1SortKeys.h"
#include "platform/text/TextFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace telsom {

namespace {

// The label shows at most the last 50 UTF-16 units of the path.
constexpr std::size_t kShownNameLength = 50;

} // namespace

std::u16string Letter::FileNameLabel(const std::u16string& fileName) {
    const std::size_t tail =
        fileName.size() > kShownNameLength ? fileName.size() - kShownNameLength : 0;
    return u"Bestand: ..." + fileName.substr(tail);
}

void Letter::ScanFile(const std::u16string& fileName, TextEncoding encoding,
                      ScanProgress* progress) {
    Labels[LabelId::Label10] = FileNameLabel(fileName);

    // The fold's sort-key table takes ICU a few milliseconds to make, once a process;
    // a second core has nothing to do until the first batch of words is found. (A
    // failure here is left to the fold, which makes the table again; the destructor
    // joins without rethrowing.)
    Worker table;
    if (Workers::Available() > 1) table.Start([] { (void)Latin1SortKeys::Get(); });

    if (!fileName.empty()) {
        TextFileReader reader(*fs_, encoding);
        reader.Assign(fileName);
        reader.Reset();
        // The fold needs the counts of the words alone; their reading order only
        // matters when a read fails, and is then read again (RecoverReadingOrder).
        if (Words.ItemCount() == 0 && !Words.Sorted()) Words.KeepCountsOnly();

        // For a list that keeps the order: a word or number takes at least two bytes of
        // text, in practice six or more: reserving a quarter of the size spares the
        // list's regrowth copies, and pages never touched cost no memory (a block under
        // 4 MiB is faulted in whole, which costs a small text little).
        Words.Reserve(static_cast<std::size_t>(reader.SizeHint() / 4));
        // The lookup table doubles as different words come in, each time into fresh
        // memory. A text's vocabulary grows about with the square root of its length
        // (Heaps' law): 70 spellings times the root of the size in bytes came within a
        // tenth from 10 MB to 100 MB of Dutch-like text (at 1 MB it reserves half as
        // much again, which costs little), and reserving that spares the doublings.
        // At most a table of 2^20 slots (24 MB), so that a huge text of few words does
        // not pay for a table it never fills.
        constexpr double kSpellingsPerRootByte = 70;
        constexpr double kMaxReserved = (std::uint64_t{1} << 20) / 4 * 3;
        const double expected =
            kSpellingsPerRootByte * std::sqrt(static_cast<double>(reader.SizeHint()));
        Words.ReserveDistinct(static_cast<std::size_t>(std::min(expected, kMaxReserved)));

        std::uint64_t fed = 0; // bytes of the text analysed
        std::exception_ptr readFailure;
        {
            TextScan scan(*this);
            try {
                // A block may hold a single character (a pipe or a slow file system can
                // deliver one byte at a time): the text goes on until NextBytes finds its
                // end. One call per block (256 KiB of a file, less from a pipe): nothing
                // beside the block's analysis.
                for (auto bytes = reader.NextBytes(); !bytes.empty(); bytes = reader.NextBytes()) {
                    scan.Feed(bytes);
                    fed += bytes.size();
                    ReportProgress(progress, reader.BytesRead(), reader.SizeHint());
                }
            } catch (const InOutError&) {
                scan.Abandon(); // a failed read keeps what the characters before it added
                readFailure = std::current_exception();
            } catch (...) {
                scan.Abandon();
                throw;
            }
            if (!readFailure) scan.Finish();
        }
        reader.Close();
        if (readFailure) {
            RecoverReadingOrder(fileName, encoding, fed, progress);
            std::rethrow_exception(readFailure);
        }
    }

    BuildWordList(progress);
    WriteSummary();
}

} // namespace telsom
