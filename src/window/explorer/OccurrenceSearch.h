#pragma once

#include "window/explorer/OccurrenceTable.h"

#include "analysis/FileSources.h"
#include "analysis/Occurrences.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// What a search hands on as it goes: the places found since the last batch, with the
// first place of each text begun since, and how far it got.
struct SearchBatch {
    std::vector<Occurrence> places;
    std::vector<std::size_t> firstPlaces;
    int percent = 0;          // of all the texts
    std::uint64_t size = 0;   // of the text being read, in bytes: an estimate of its length
    bool ended = false;       // the last batch
    std::vector<bool> unread; // with the last: each text that could not be read to its end
};

// Finds an entry's occurrences in the files of an analysis, each read again as the
// analysis read it (SourceForFile with the same `as`), one after another: each text's
// characters are appended to held under lock and fed to a finder of its own, so that
// its places count from its own start. Runs until done or stop is set (then no last
// batch). post gets the batches: the first as soon as there are places, then one
// about every 4 MiB read, then the last.
void SearchFiles(const std::vector<std::u16string>& files, OpenAs as, std::u16string_view entry,
                 HeldTexts& held, std::mutex& lock, const std::atomic<bool>& stop,
                 const std::function<void(SearchBatch)>& post);

} // namespace telsom
