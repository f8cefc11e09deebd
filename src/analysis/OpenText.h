#pragma once

#include "analysis/FileSources.h"
#include "analysis/Letter.h"

#include "platform/system/ScanProgress.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/TextSource.h"

#include <span>
#include <string>

namespace telsom {

// What "Open Tekstbestand" does once the dialog has answered: a fresh start (the reset
// and the cleared list, whose views are then off), the scan of the chosen file, the
// fold and the labels. The one way the window, telsom-scan, the tests and the fuzz
// targets open a text. fileName: as the dialog gave it, empty for a cancelled dialog.
// as: a document's text or the file's bytes (FileSources.h). Throws as
// Letter::ScanFile does, and NotTextFile, before anything changes, for a file that is
// not text with OpenAs::Detected.
void OpenText(Letter& l, const std::u16string& fileName, TextEncoding encoding = TextEncoding::Auto,
              ScanProgress* progress = nullptr, OpenAs as = OpenAs::Detected);

// The same for texts from sources of any kind, scanned one after another into one
// analysis (each finished at its end, as a file's text, its lines numbered from its
// start), folded once, with each text's own figures (AnalysisResult::Texts). label:
// Label10's text. A source that cannot be read does not stop the others: it adds
// what it read before the failure, and its record holds the failure. progress hears
// of all the texts as one figure (TextsProgress.h). Throws only what is not a failed
// read (ScanStopped, out of memory).
void OpenTexts(Letter& l, const std::u16string& label, std::span<TextSource* const> sources,
               ScanProgress* progress = nullptr);

} // namespace telsom
