// telsom-scan: the window's file scan and paste analysis without the window, for
// batch use, tests and benchmarks.

#include "cli/CommandLine.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/SignalCleanup.h"
#include "cli/StandardInputFile.h"
#include "cli/Writer.h"

#include "analysis/AnalysisResult.h"
#include "analysis/FileSources.h"
#include "analysis/OpenText.h"
#include "analysis/TextReadability.h"
#include "platform/memory/ReleaseMemory.h"
#include "platform/system/FileList.h"
#include "platform/system/FilePath.h"
#include "platform/system/InOutError.h"
#include "platform/system/Workers.h"
#include "platform/text/Utf.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace telsom::cli;

// Messages go on one line, whatever the text of the error holds: a control character
// of a name shows as U+FFFD.
std::string OneLine(const std::string& message) {
    return telsom::OneLineUtf8(message);
}

std::string ReadStandardInput(telsom::ScanProgress* progress) {
    // A file redirected to standard input has a size; a pipe has none.
    struct stat st {};
    const std::uint64_t size = ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode)
                                   ? static_cast<std::uint64_t>(st.st_size)
                                   : 0;
    std::string text;
    char buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        text.append(buffer, n);
        telsom::ReportProgress(progress, text.size(), size);
    }
    if (std::ferror(stdin))
        throw std::runtime_error(std::string("standard input: ") + std::strerror(errno));
    // Editors on Windows start UTF-8 files with a byte-order mark; a clipboard's
    // text never holds one, so it is not part of the text to analyse.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

void Write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw std::runtime_error(std::string("write error: ") + std::strerror(errno));
}

// A file named as the dialog would name it. Standard input is shown by its name "-",
// which no dialog would return.
std::u16string ShownName(const std::string& file) {
    return telsom::FilePathText(file == kStandardInputName ? file : telsom::DialogPath(file));
}

// Standard input is always read as text: no name of a file on disk stands for it.
telsom::OpenAs OpenAsFor(const std::string& file, const Options& options) {
    return options.asText || file == kStandardInputName ? telsom::OpenAs::Text
                                                        : telsom::OpenAs::Detected;
}

// The files that FILE... stand for, folders expanded as the open step takes them;
// with --verbose the files a folder held that are not text are named. Throws when
// there is none.
telsom::FileList ExpandedFiles(const Options& options) {
    telsom::FileList list =
        telsom::ExpandFolders(options.files, kStandardInputName, telsom::IsReadAsText);
    if (options.verbose) {
        for (const std::string& skipped : list.skipped)
            std::fprintf(stderr, "telsom-scan: skipped, not a text file: %s\n",
                         OneLine(skipped).c_str());
        if (list.anyFolder)
            std::fprintf(stderr, "telsom-scan: %zu files read, %zu skipped\n", list.files.size(),
                         list.skipped.size());
    }
    if (list.files.empty())
        throw std::runtime_error("Cannot open \"" + options.files.front() +
                                 "\": no text file in it");
    return list;
}

// Each file's source, read as the open step reads it (SourceForFile).
struct Sources {
    std::vector<std::unique_ptr<telsom::TextSource>> owned;
    std::vector<telsom::TextSource*> sources;
    std::vector<std::u16string> names;
};
Sources SourcesOf(telsom::FileSystem& fs, const std::vector<std::string>& files,
                  const Options& options) {
    Sources made;
    for (const std::string& file : files) {
        made.names.push_back(ShownName(file));
        made.owned.push_back(telsom::SourceForFile(fs, made.names.back(), options.encoding,
                                                   OpenAsFor(file, options)));
        made.sources.push_back(made.owned.back().get());
    }
    return made;
}

// Names a file that could not be read on standard error.
void ReportUnread(const std::exception_ptr& failure, ProgressLine* progress) {
    if (progress) progress->Clear();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "telsom-scan: %s\n", OneLine(e.what()).c_str());
    }
}

// Several files, or a folder's, as one analysis. Returns 1 when one could not be read
// (each named on standard error), else 0.
int OpenFiles(telsom::Letter& l, telsom::FileSystem& fs, const std::vector<std::string>& files,
              const Options& options, ProgressLine* progress) {
    Sources made = SourcesOf(fs, files, options);
    telsom::OpenTexts(l, telsom::Letter::FilesLabel(made.names), made.sources, progress);
    int status = 0;
    for (const telsom::TextRecord& text : l.Result().Texts()) {
        if (!text.failure) continue;
        ReportUnread(text.failure, progress);
        status = 1;
    }
    return status;
}

// --occurrences: the rows, written as they are found, from one reading of the texts
// the scan would read (the same files, in the same order, each read as the scan reads
// it). Returns the exit status: 1 when there are none (the word is not in the list)
// or a file could not be read (named on standard error; with one FILE, as the scan
// names it).
int FindOccurrences(const Options& options, ProgressLine* progress) {
    std::uint64_t rows = 0;
    int status = 0;
    if (options.paste) {
        const std::u16string text = telsom::FromUtf8AsClipboard(ReadStandardInput(progress));
        if (progress) progress->Clear();
        rows = WritePastedOccurrences(options, text, Write);
    } else {
        StandardInputFileSystem fs;
        const telsom::FileList list = ExpandedFiles(options);
        Sources made = SourcesOf(fs, list.files, options);
        // The progress line is cleared before each piece of rows goes out.
        const OccurrencesWritten written = WriteOccurrences(options, list.files, made.sources,
                                                            progress, [&](std::string_view text) {
                                                                if (progress) progress->Clear();
                                                                Write(text);
                                                            });
        rows = written.rows;
        for (const std::exception_ptr& failure : written.failures) {
            if (!failure) continue;
            if (list.files.size() == 1 && !list.anyFolder) std::rethrow_exception(failure);
            ReportUnread(failure, progress);
            status = 1;
        }
    }
    if (progress) progress->Clear();
    return rows > 0 ? status : 1;
}

// Writes nothing unless the analysis succeeds (of several files: unless none could be
// read). progress: the line on a terminal, if any. Returns the exit status.
// --readability: the figures of the files (each read a second time, on the cores the
// scan leaves; standard input from memory), combined over those that could be read.
ReadabilityResult FilesReadability(telsom::FileSystem& fs, const std::vector<std::string>& files,
                                   const Options& options) {
    ReadabilityResult result;
    std::vector<telsom::readability::Readability> read;
    const unsigned parts = telsom::Workers::Available();
    for (std::size_t k = 0; k < files.size(); ++k) {
        try {
            read.push_back(telsom::FileReadability(fs, ShownName(files[k]), options.encoding,
                                                   OpenAsFor(files[k], options), k, parts));
            result.files.push_back(read.back());
        } catch (const std::exception&) {
            result.files.push_back(std::nullopt); // the scan names the failure
        }
    }
    result.combined = telsom::readability::Combine(read);
    if (files.size() < 2) result.files.clear();
    return result;
}

int Analyse(const Options& options, ProgressLine* progress) {
    StandardInputFileSystem files(options.readability);
    telsom::Letter l(files);
    int status = 0;
    std::optional<ReadabilityResult> readability;
    // What the readability pass reads: made before it, so that they outlive it.
    std::u16string text;
    telsom::FileList list;
    telsom::Worker beside; // the readability pass, beside the scan; joined before the rest goes
    if (options.paste) {
        text = telsom::FromUtf8AsClipboard(ReadStandardInput(progress));
        if (progress) progress->SetUnit(ProgressLine::Unit::Characters);
        if (options.readability)
            beside.Start([&] {
                readability = ReadabilityResult{
                    telsom::PastedReadability(text, telsom::Workers::Available()), {}};
            });
        l.PasteWords(text, progress);
    } else {
        list = ExpandedFiles(options);
        if (options.readability)
            beside.Start([&] { readability = FilesReadability(files, list.files, options); });
        if (list.files.size() == 1 && !list.anyFolder && !options.perFile)
            // "Open Tekstbestand" with the dialog's answer given.
            telsom::OpenText(l, ShownName(list.files.front()), options.encoding, progress,
                             OpenAsFor(list.files.front(), options));
        else
            status = OpenFiles(l, files, list.files, options, progress);
    }
    beside.Join();
    if (progress) progress->Clear(); // before the output, which may go to the same terminal
    WriteResult(l.Result(), options, Write, readability ? &*readability : nullptr);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    telsom::MapLargeBlocks(); // the scan's big buffers go back to the system when freed
    telsom::BoundMemoryUnderLimit();
    Options options;
    try {
        options = ParseCommandLine(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "telsom-scan: %s\n%.*s\n", e.what(), static_cast<int>(kUsage.size()),
                     kUsage.data());
        return 2;
    }
    try {
        if (options.help)
            Write(HelpText());
        else if (options.version)
            Write("telsom-scan " TELSOM_VERSION "\n");
        else {
            // The progress line goes to standard error only when a person watches it.
            std::optional<ProgressLine> progress;
            if (::isatty(STDERR_FILENO)) {
                progress.emplace(WriteProgress);
                ClearProgressOnSignals();
            }
            try {
                if (options.occurrences)
                    return FindOccurrences(options, progress ? &*progress : nullptr);
                return Analyse(options, progress ? &*progress : nullptr);
            } catch (...) {
                if (progress) progress->Clear();
                throw;
            }
        }
        return 0;
    } catch (const std::bad_alloc&) {
        const std::string what = options.paste               ? std::string("standard input")
                                 : options.files.size() == 1 ? OneLine(options.files.front())
                                                             : std::string("the files");
        std::fprintf(stderr, "telsom-scan: Cannot read \"%s\": out of memory\n", what.c_str());
        return 1;
    } catch (const telsom::NotTextFile& e) {
        std::fprintf(stderr, "telsom-scan: %s; --as-text reads its bytes anyway\n",
                     OneLine(e.what()).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "telsom-scan: %s\n", OneLine(e.what()).c_str());
        return 1;
    }
}
