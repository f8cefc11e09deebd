#include "Letter.h"

#include "ByteScanner.h"

#include "../../platform/TextFileReader.h"

#include <algorithm>
#include <cstdint>

namespace telsom {

namespace {

// The label shows at most the last 50 UTF-16 units of the path.
constexpr std::size_t kShownNameLength = 50;

} // namespace

void Letter::ScanFile(const std::u16string& fileName) {
    const std::size_t tail =
        fileName.size() > kShownNameLength ? fileName.size() - kShownNameLength : 0;
    Labels[LabelId::Label10] = u"Bestand: ..." + fileName.substr(tail);

    if (!fileName.empty()) {
        TextFileReader reader(*fs_);
        reader.Assign(fileName);
        reader.Reset();
        // A word or number takes at least two bytes of text, in practice six or more:
        // reserving a quarter of the size spares the list's regrowth copies, and pages
        // never touched cost no memory.
        Words.Reserve(static_cast<std::size_t>(reader.SizeHint() / 4));
        // The lookup table doubles as different words come in, each time into fresh
        // memory: room for about one new spelling per 160 bytes (what a large text
        // runs to) spares the early doublings. At most a table of 2^20 slots (24 MB),
        // so that a huge text of few words does not pay for a table it never fills.
        constexpr std::uint64_t kBytesPerSpelling = 160;
        constexpr std::uint64_t kMaxReserved = (std::uint64_t{1} << 20) / 4 * 3;
        Words.ReserveDistinct(
            static_cast<std::size_t>(std::min(reader.SizeHint() / kBytesPerSpelling, kMaxReserved)));

        // The first character decides whether a word or number may start at once, and
        // is its own predecessor in the first round. Taking it from the first block and
        // going on from there is the same as reading it and reopening the file.
        std::string_view bytes = reader.NextBytes();
        char16_t current =
            bytes.empty() ? cc::kCtrlZ : CodePage1252()[static_cast<unsigned char>(bytes[0])];
        if (current > cc::kBlank) {
            State.WordOpen = true;
            State.NumberOpen = true;
        }
        if (!bytes.empty()) {
            FirstCall = true;
            State.PrevChar = current;
            AnalyseChar(current);
            FirstCall = false;
            State.PrevChar = current;
            bytes.remove_prefix(1);

            ByteScanner scanner(State, Words, current);
            try {
                // The first block may hold only the first character (a pipe or a slow
                // file system can deliver a single byte): the text goes on until
                // NextBytes finds its end.
                do {
                    scanner.Scan(bytes);
                    bytes = reader.NextBytes();
                } while (!bytes.empty());
            } catch (...) {
                scanner.Store(); // a failed read keeps what the characters before it added
                throw;
            }
            scanner.Store();
            current = scanner.Last();
        }
        FinishText(current);
        reader.Close();
    }

    BuildWordList();
    WriteSummary();
}

} // namespace telsom
