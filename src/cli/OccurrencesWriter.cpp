#include "cli/Writer.h"

#include "analysis/Concordance.h"
#include "platform/text/Utf.h"

#include <string>

namespace telsom::cli {

namespace {

// Rows go out in pieces as they are found: the most frequent word of a large text has
// millions of them.
class RowWriter final {
  public:
    RowWriter(std::string file, const Writer& write) : file_(std::move(file)), write_(write) {}
    ~RowWriter() = default;

    void Add(const ContextRow& row) {
        out_ += file_;
        out_ += '\t';
        out_ += std::to_string(row.at.line);
        out_ += '\t';
        out_ += std::to_string(row.at.column);
        out_ += '\t';
        AppendUtf8(out_, row.left);
        out_ += '\t';
        AppendUtf8(out_, row.word);
        out_ += '\t';
        AppendUtf8(out_, row.right);
        out_ += '\n';
        ++rows_;
        if (out_.size() >= kPieceBytes) Flush();
    }
    void Flush() {
        if (!out_.empty()) write_(out_);
        out_.clear();
    }
    std::uint64_t Rows() const { return rows_; }

  private:
    std::string file_;
    const Writer& write_;
    std::string out_;
    std::uint64_t rows_ = 0;
};

// The file column: the name as given, with its tabs and line ends as blanks so that
// a row stays a row.
std::string FileColumn(const Options& options) {
    std::string name = options.paste ? std::string(kStandardInputName) : options.files.front();
    for (char& c : name)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return name;
}

} // namespace

std::uint64_t WriteOccurrences(const Options& options, TextFileReader& reader,
                               ScanProgress* progress, const Writer& write) {
    RowWriter rows(FileColumn(options), write);
    ContextFinder finder(FromUtf8(options.word), options.context,
                         [&](const ContextRow& row) { rows.Add(row); });
    for (auto chars = reader.NextChars(); !chars.empty(); chars = reader.NextChars()) {
        finder.Feed(chars);
        ReportProgress(progress, reader.BytesRead(), reader.SizeHint());
    }
    finder.Finish();
    rows.Flush();
    return rows.Rows();
}

std::uint64_t WritePastedOccurrences(const Options& options, std::u16string_view text,
                                     const Writer& write) {
    RowWriter rows(FileColumn(options), write);
    FindPastedOccurrences(text, FromUtf8(options.word), [&](const Occurrence& o) {
        rows.Add(ContextOf(text, o, options.context));
    });
    rows.Flush();
    return rows.Rows();
}

} // namespace telsom::cli
