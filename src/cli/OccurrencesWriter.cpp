#include "cli/Writer.h"

#include "analysis/Concordance.h"
#include "analysis/ReadCharacters.h"
#include "platform/text/Utf.h"

#include <memory>
#include <string>

namespace telsom::cli {

namespace {

// The file column: the name as given, with its tabs and line ends as blanks so that
// a row stays a row.
std::string FileColumn(std::string name) {
    for (char& c : name)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return name;
}

// Rows go out in pieces as they are found: the most frequent word of a large text has
// millions of them.
class RowWriter final {
  public:
    explicit RowWriter(const Writer& write) : write_(write) {}

    void SetFile(const std::string& name) { file_ = FileColumn(name); }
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

// Each text's rows from a finder of its own: its lines and columns count from its
// start, and no context reaches into the text beside it.
class RowsOfTexts final : public CharacterSink {
  public:
    RowsOfTexts(const Options& options, std::span<const std::string> files, RowWriter& rows)
        : entry_(FromUtf8(options.word)), width_(options.context), files_(files), rows_(rows),
          failures_(files.size()) {}

    void Begin(std::size_t k) override {
        k_ = k;
        rows_.SetFile(files_[k]);
        finder_ = std::make_unique<ContextFinder>(
            entry_, width_, [this](const ContextRow& row) { rows_.Add(row); });
    }
    void Feed(std::u16string_view chars) override { finder_->Feed(chars); }
    void Finish() override { finder_->Finish(); }
    // Not finished, as the scan does not finish a failed read: the rows found so far
    // go out with the context read so far, the item pending is left out.
    void Failed(std::exception_ptr failure) override {
        if (finder_) finder_->Abandon();
        finder_.reset();
        failures_[k_] = std::move(failure);
    }
    std::vector<std::exception_ptr>& Failures() { return failures_; }

  private:
    std::u16string entry_;
    std::size_t width_;
    std::span<const std::string> files_;
    RowWriter& rows_;
    std::size_t k_ = 0;
    std::unique_ptr<ContextFinder> finder_;
    std::vector<std::exception_ptr> failures_;
};

} // namespace

OccurrencesWritten WriteOccurrences(const Options& options, std::span<const std::string> files,
                                    std::span<TextSource* const> sources, ScanProgress* progress,
                                    const Writer& write) {
    RowWriter rows(write);
    RowsOfTexts texts(options, files, rows);
    ReadCharacters(sources, texts, progress);
    rows.Flush();
    return {rows.Rows(), std::move(texts.Failures())};
}

std::uint64_t WritePastedOccurrences(const Options& options, std::u16string_view text,
                                     const Writer& write) {
    RowWriter rows(write);
    rows.SetFile(std::string(kStandardInputName));
    FindPastedOccurrences(text, FromUtf8(options.word), [&](const Occurrence& o) {
        rows.Add(ContextOf(text, o, options.context));
    });
    rows.Flush();
    return rows.Rows();
}

} // namespace telsom::cli
