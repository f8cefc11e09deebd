#pragma once

#include "analysis/AnalysisState.h"
#include "analysis/TextRecord.h"

#include "report/SummaryLabels.h"
#include "scan/CharClass.h"
#include "scan/ScanRules.h"
#include "words/WordList.h"

#include "platform/system/Clipboard.h"
#include "platform/system/FileSystem.h"
#include "platform/system/ScanProgress.h"
#include "platform/system/Workers.h"
#include "platform/text/Collation.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/TextSource.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace telsom {

class AnalysisResult;

// One analysis: the shared state, the word list (the window's list items) and the
// texts of the summary labels, with the steps that work on them in the design's
// order. The work itself is done by the layers below: the scan's rules and byte
// scanner (scan), the fold and the views' entries (words), the figures and texts
// (report). The window owns the one the program uses; tests and the command-line
// companion make their own. Its data is read through the accessors; only its steps
// change it.
//
// The per-character routines are defined inline in the header, so that a loop over
// them folds into one; the file scan runs the same rules on whole blocks (TextScan).
class Letter final {
  public:
    explicit Letter(FileSystem& fs = DefaultFileSystem());
    Letter(const Letter&) = delete;
    Letter& operator=(const Letter&) = delete;

    const AnalysisState& State() const { return state_; }
    // The list box's items.
    const WordList& Words() const { return words_; }
    const SummaryLabels& Labels() const { return labels_; }
    // What the front ends read after a scan or a paste (AnalysisResult.h).
    AnalysisResult Result() const;

    // --- File scan ---------------------------------------------------------------
    // Resets the state for a new file (everything a file's figures depend on).
    void ResetForNewFile();
    // Sorted mode off, items cleared: the list a scan appends to.
    void ClearListForScan();
    // Scans the named file (UTF-16 path, as a file dialog returns it) and writes the
    // labels; an empty name is a cancelled dialog. Throws InOutError with the state
    // left as described for a failed scan: raw list in reading order, no fold, the
    // summary labels untouched. encoding: how the file's bytes become characters.
    // progress, if given, hears of every block read (after a failed read, also of the
    // text read again for the list) and may stop the scan (ScanStopped).
    void ScanFile(const std::u16string& fileName, TextEncoding encoding = TextEncoding::Auto,
                  ScanProgress* progress = nullptr);
    // The same for one text of any source (a document's text), named by its source.
    void ScanFile(TextSource& source, ScanProgress* progress = nullptr);
    // The same in its three steps, for texts from any source and for several texts
    // in one analysis. Begin: ready for texts of about sizeHint bytes in all (0:
    // unknown). Scan: one text, from its source's first byte to its end, finished as a
    // file's text is at its end; the counts add up over the texts, each text's lines
    // numbered from its own start. A failed read throws as ScanFile does, with the
    // text's words before the failure in reading order if the source gives them again.
    // Finish: the fold over every text's words, and the labels. countEachText: also
    // count each text's words apart (TextRecord::rows), for figures per text.
    void BeginScan(std::uint64_t sizeHint, bool countEachText = false);
    // Label10's text for the texts being opened (ScanFile writes it from the name).
    void SetFileLabel(std::u16string text) { labels_[LabelId::Label10] = std::move(text); }
    void ScanText(TextSource& source, ScanProgress* progress = nullptr);
    // A text that could not be opened: named among the texts, with nothing of it.
    void SkipText(const std::u16string& name, std::exception_ptr failure);
    void FinishScan(ScanProgress* progress = nullptr);
    // The text of Label10 for a file of that name: "Bestand: ..." and the name's end.
    static std::u16string FileNameLabel(const std::u16string& fileName);
    // The same for the files of one analysis: for one, its name; for several, the
    // folder they all lie in and how many there are ("Bestand: ...Teksten/hoofdstukken
    // (12 bestanden)"), cut in the same way.
    static std::u16string FilesLabel(const std::vector<std::u16string>& fileNames);

    // --- Per-character analysers (PrevChar holds the character before c) ---------
    void CountChar(char16_t c);
    void CountLetter(char16_t c);
    void CountDigit(char16_t c);
    void CountBlank(char16_t c);
    void CollectNumber(char16_t c);
    void CollectWord(char16_t c);
    void TrackLine(char16_t c);
    void CloseLine();
    // Runs the seven analysers on c in the scan's order.
    void AnalyseChar(char16_t c);

    // --- One text, a character at a time (TextScan does the same on blocks) -------
    // The first character opens a word and a number at once when it is above the
    // blank, and is its own predecessor in the first round.
    void StartText(char16_t first);
    // Analyses c with the character read before it as PrevChar.
    void NextChar(char16_t c);
    // The end-of-text finishing after the last character read (LastChar).
    void FinishText();

    // --- Word list ---------------------------------------------------------------
    // Folds the raw list into the frequency list (FoldWordList); fills WordTable,
    // WordCounts and ListRows. progress may stop it between its stages (ScanStopped).
    void BuildWordList(ScanProgress* progress = nullptr);
    // The two views; each saves the list text in ListBackup first.
    void SortByLength();
    void SortByCount();
    // Puts the saved list back (a view's box was unticked).
    void RestoreList();
    // The paste analysis of a clipboard text. progress hears of the characters cut so
    // far and may stop it (ScanStopped).
    void PasteWords(std::u16string_view text, ScanProgress* progress = nullptr);
    void PasteWords(Clipboard& clipboard);
    // A paste's first steps, before the clipboard is read: no backup, an empty list,
    // no longest piece. All that a clipboard that cannot be read leaves changed.
    void StartPaste();

    // --- Work on a Letter of its own ---------------------------------------------
    // The window runs a scan or a paste on a fresh Letter, away from the one it shows,
    // and shows the fresh one unless the work was stopped. These give the fresh Letter
    // what the same work on the shown one would have found there.
    // Before a scan: the labels, which a failed scan leaves as they were.
    void PrepareScanAfter(const Letter& shown);
    // After a failed scan: the shown Letter's folded table, which a failed scan leaves
    // as it was too. Taken over, not copied.
    void KeepFoldOf(Letter& shown);
    // Before a paste: the state (a paste keeps the last scan's figures) but for the
    // folded table, which the paste builds anew, and the labels.
    void PreparePasteAfter(Letter& shown);

    // --- Output ------------------------------------------------------------------
    // The list's whole text, every item followed by CR LF.
    std::u16string ListText() const { return words_.Text(); }
    // Builds the 18-line report from label texts as they stand, stores it in
    // ReportText and returns it.
    const std::u16string& BuildReport(const SummaryLabels& shown);

    // True from the first character of a scan until the second: the first character
    // is its own predecessor there.
    bool FirstCall() const { return firstCall_; }
    // The character read last; Ctrl+Z (what a read at the end gives) before the first.
    char16_t LastChar() const { return lastChar_; }

  private:
    friend class TextScan;       // the scan's block loop, which runs the same steps
    friend class AnalysisResult; // reads the list's collation and the texts
    friend struct LetterTesting; // the tests' set-up of a state to fold or show

    // Where the rules put finished items: the word list and the longest word.
    struct ListOut {
        Letter& l;
        void AddItem(std::u16string_view item) { l.words_.Add(item); }
        void SetLongestWord(std::u16string_view word) { l.state_.LongestWord.assign(word); }
    };

    void WriteSummary();
    // With countEachText_: the occurrences the last text added, by raw text.
    void CountLastText();
    // After the fold: each text's raw texts as the table's rows.
    void MapTextsToRows(const BigVector<std::uint32_t>& rowOfRaw);
    // After a failed read: the raw list of the first `fed` bytes of the text in
    // reading order, if the source gives them again. Throws only ScanStopped.
    void RecoverReadingOrder(TextSource& source, std::uint64_t fed, ScanProgress* progress);

    Collation collation_; // before words_, which sorts with it
    AnalysisState state_;
    WordList words_;
    SummaryLabels labels_;
    std::vector<TextRecord> texts_; // scanned since the reset
    bool countEachText_ = false;
    // With countEachText_: the list's occurrences by raw text after the text before,
    // and each text's own, by raw text id.
    BigVector<std::uint64_t> occurrencesBefore_;
    std::vector<std::vector<std::pair<std::uint32_t, std::uint64_t>>> rawOfText_;
    bool firstCall_ = false;
    char16_t lastChar_ = cc::kCtrlZ;
    FileSystem* fs_;
    Worker warmUp_; // makes the fold's sort-key table while a scan runs
};

} // namespace telsom

#include "analysis/Analysers.inl"
