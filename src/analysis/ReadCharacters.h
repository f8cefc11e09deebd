#pragma once

#include "platform/system/ScanProgress.h"
#include "platform/text/TextSource.h"

#include <cstddef>
#include <exception>
#include <span>
#include <string_view>

namespace telsom {

// Where a reading of texts again hands their characters (TextSource::NextChars): for
// the occurrences of an entry and their contexts, which need every character as it
// stands where the scan needed only the byte form. For each text, Begin first, then
// its characters, then Finish or Failed.
class CharacterSink {
  public:
    virtual ~CharacterSink() = default;
    // Text k of the sources begins.
    virtual void Begin(std::size_t k) = 0;
    // Its next characters.
    virtual void Feed(std::u16string_view chars) = 0;
    // Its end, when it was read to its end: to be finished as the scan finishes a text.
    virtual void Finish() = 0;
    // It could not be opened or read on (failure: the InOutError or NotTextFile). What
    // was fed of it stands, unfinished, as a failed read keeps what it read.
    virtual void Failed(std::exception_ptr failure) = 0;
};

// Reads the sources again one after another, as OpenTexts scanned them, and hands
// each text's characters to the sink; a text that cannot be opened or read does not
// stop the others. progress: hears of every block (the bytes read of all the texts,
// as the scan reports them: TextsProgress) and may stop the reading (ScanStopped). Each source
// is closed after its text. Throws only what is not a failed read.
void ReadCharacters(std::span<TextSource* const> sources, CharacterSink& sink,
                    ScanProgress* progress = nullptr);

} // namespace telsom
