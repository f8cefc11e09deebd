#include "documents/DocumentReader.h"

#include "documents/ByteInput.h"
#include "documents/EpubPackage.h"
#include "documents/HtmlText.h"
#include "documents/LineWriter.h"
#include "documents/MarkupParser.h"
#include "documents/OdfText.h"
#include "documents/WordText.h"
#include "documents/ZipArchive.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <vector>

namespace telsom::documents {
namespace {

// The input of one step: 64 KiB, a block of text of about 20 KiB from XML.
constexpr std::size_t kStepBytes = 64 * 1024;

class HtmlReader final : public DocumentReader {
  public:
    explicit HtmlReader(ByteInput in)
        : DocumentReader(in.Size()), in_(std::move(in)), document_(writer_, "HTML"),
          buffer_(kStepBytes) {}

  private:
    bool Step(std::string& out) override {
        writer_.SetTarget(&out);
        const std::size_t n = in_.Read(buffer_.data(), buffer_.size());
        SetConsumed(in_.Position());
        if (n == 0) {
            document_.Finish();
            return false;
        }
        document_.Feed(std::string_view(buffer_.data(), n));
        return true;
    }

    ByteInput in_;
    LineWriter writer_;
    HtmlDocument document_;
    std::vector<char> buffer_;
};

// A zip opened from a file or from bytes that it keeps.
struct ZipSource {
    std::string bytes;
    std::unique_ptr<ZipArchive> archive;
    std::uint64_t size = 0;
};

std::unique_ptr<ZipSource> OpenZip(const std::filesystem::path* path, std::string bytes) {
    auto source = std::make_unique<ZipSource>();
    if (path) {
        std::error_code error;
        source->size = std::filesystem::file_size(*path, error);
        if (error) ThrowUnreadable(*path, error.value());
        source->archive = std::make_unique<ZipArchive>(*path);
    } else {
        source->bytes = std::move(bytes);
        source->size = source->bytes.size();
        source->archive = std::make_unique<ZipArchive>(std::string_view(source->bytes));
    }
    return source;
}

// The text of one member, fed its inflated bytes.
class PartText {
  public:
    virtual ~PartText() = default;
    virtual void Feed(std::string_view bytes) = 0;
    // The end of the member; may append what it kept back.
    virtual void Finish(std::string& out) = 0;
};

class WordPart final : public PartText {
  public:
    WordPart(LineWriter& writer, const std::string& name)
        : text_(writer), parser_(MarkupParser::Syntax::Xml, text_, name) {}
    void Feed(std::string_view bytes) override { parser_.Feed(bytes); }
    void Finish(std::string&) override { parser_.Finish(); }

  private:
    WordText text_;
    MarkupParser parser_;
};

class OdfPart final : public PartText {
  public:
    OdfPart(LineWriter& writer, const std::string& name)
        : writer_(writer), text_(writer), parser_(MarkupParser::Syntax::Xml, text_, name) {}
    void Feed(std::string_view bytes) override { parser_.Feed(bytes); }
    void Finish(std::string& out) override {
        parser_.Finish();
        writer_.EndBlock();
        out.append(text_.Notes());
    }

  private:
    LineWriter& writer_;
    OdfText text_;
    MarkupParser parser_;
};

class HtmlPart final : public PartText {
  public:
    HtmlPart(LineWriter& writer, const std::string& name) : document_(writer, name) {}
    void Feed(std::string_view bytes) override { document_.Feed(bytes); }
    void Finish(std::string&) override { document_.Finish(); }

  private:
    HtmlDocument document_;
};

using PartFactory = std::function<std::unique_ptr<PartText>(LineWriter&, const std::string&)>;

// The text of some members of a zip, one after the other.
class ZipPartsReader final : public DocumentReader {
  public:
    ZipPartsReader(std::unique_ptr<ZipSource> source, std::vector<std::string> parts,
                   PartFactory factory)
        : DocumentReader(source->size), source_(std::move(source)), parts_(std::move(parts)),
          factory_(std::move(factory)), buffer_(kStepBytes) {}

  private:
    bool Step(std::string& out) override {
        writer_.SetTarget(&out);
        if (!member_) {
            if (next_ == parts_.size()) return false;
            const std::string& name = parts_[next_++];
            const auto index = source_->archive->Find(name);
            if (!index)
                throw DocumentError(DocumentErrorKind::DamagedArchive,
                                    "Damaged archive: the member \"" + name + "\" is missing");
            member_ = std::make_unique<ZipMember>(*source_->archive, *index);
            part_ = factory_(writer_, name);
        }
        const std::size_t n = member_->Read(buffer_.data(), buffer_.size());
        if (n == 0) {
            part_->Finish(out);
            done_ += member_->CompressedSize();
            member_.reset();
            part_.reset();
            SetConsumed(done_);
            return true;
        }
        part_->Feed(std::string_view(buffer_.data(), n));
        // The share of the member inflated, in its compressed bytes.
        const std::uint64_t declared = member_->DeclaredSize();
        const double share = declared ? static_cast<double>(member_->Inflated()) / declared : 0;
        SetConsumed(done_ + static_cast<std::uint64_t>(share < 1 ? share * member_->CompressedSize()
                                                                 : member_->CompressedSize()));
        return true;
    }

    std::unique_ptr<ZipSource> source_;
    std::vector<std::string> parts_;
    PartFactory factory_;
    std::vector<char> buffer_;
    LineWriter writer_;
    std::size_t next_ = 0;
    std::uint64_t done_ = 0; // the compressed bytes of the members read
    std::unique_ptr<ZipMember> member_;
    std::unique_ptr<PartText> part_;
};

std::unique_ptr<DocumentReader> OpenZipDocument(std::unique_ptr<ZipSource> source,
                                                DocumentKind kind) {
    const ZipArchive& archive = *source->archive;
    std::vector<std::string> parts;
    PartFactory factory;
    switch (kind) {
    case DocumentKind::Docx: {
        PackageParts package = ReadPackageParts(archive);
        if (package.main.empty())
            throw DocumentError(DocumentErrorKind::DamagedArchive,
                                "Damaged archive: no Word main document in [Content_Types].xml");
        parts.push_back(package.main);
        for (std::string* notes : {&package.footnotes, &package.endnotes})
            if (!notes->empty()) parts.push_back(*notes);
        factory = [](LineWriter& w, const std::string& name) {
            return std::make_unique<WordPart>(w, name);
        };
        break;
    }
    case DocumentKind::Odt:
        parts.emplace_back("content.xml");
        factory = [](LineWriter& w, const std::string& name) {
            return std::make_unique<OdfPart>(w, name);
        };
        break;
    default:
        parts = ReadSpine(archive);
        factory = [](LineWriter& w, const std::string& name) {
            return std::make_unique<HtmlPart>(w, name);
        };
        break;
    }
    return std::make_unique<ZipPartsReader>(std::move(source), std::move(parts),
                                            std::move(factory));
}

void QuietPoppler() {
    // poppler reports damage on stderr by default; the reader reports it itself.
    static const bool done = [] {
        poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
        return true;
    }();
    (void)done;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

class PdfReader final : public DocumentReader {
  public:
    PdfReader(const std::filesystem::path* path, std::string bytes, std::uint64_t size)
        : DocumentReader(size), bytes_(std::move(bytes)) {
        QuietPoppler();
        if (path) {
            document_.reset(poppler::document::load_from_file(path->string()));
        } else {
            if (bytes_.size() > static_cast<std::size_t>(INT_MAX))
                throw DocumentError(DocumentErrorKind::TooLarge, "PDF in memory larger than 2 GiB");
            document_.reset(poppler::document::load_from_raw_data(bytes_.data(),
                                                                  static_cast<int>(bytes_.size())));
        }
        if (!document_)
            throw DocumentError(DocumentErrorKind::DamagedPdf,
                                "Damaged PDF: the PDF library cannot load it");
        if (document_->is_locked())
            throw DocumentError(DocumentErrorKind::EncryptedPdf,
                                "Encrypted PDF: it cannot be read without its password");
        pages_ = document_->pages();
    }

  private:
    bool Step(std::string& out) override {
        if (next_ >= pages_) {
            if (!anyText_)
                throw DocumentError(DocumentErrorKind::PdfWithoutText,
                                    "PDF without text: no page holds any (a scan?)");
            return false;
        }
        const std::unique_ptr<poppler::page> page(document_->create_page(next_++));
        if (page) {
            const poppler::byte_array text =
                page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
            // poppler ends a page with a blank line and a form feed: one line end.
            std::size_t end = text.size();
            while (end > 0 && IsBlank(text[end - 1]))
                --end;
            for (std::size_t i = 0; i < end; ++i) {
                const char c = text[i];
                if (c == '\n')
                    out.append("\r\n");
                else if (c != '\r' && c != '\f')
                    out.push_back(c);
            }
            if (end > 0) {
                out.append("\r\n");
                anyText_ = true;
            }
        }
        SetConsumed(Size() * static_cast<std::uint64_t>(next_) /
                    static_cast<std::uint64_t>(pages_));
        return true;
    }

    std::string bytes_; // the document reads them in place
    std::unique_ptr<poppler::document> document_;
    int pages_ = 0;
    int next_ = 0;
    bool anyText_ = false;
};

std::unique_ptr<DocumentReader> Open(const std::filesystem::path* path, std::string bytes,
                                     DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Html:
        return std::make_unique<HtmlReader>(path ? ByteInput::File(*path)
                                                 : ByteInput::Memory(std::move(bytes)));
    case DocumentKind::Pdf: {
        std::uint64_t size = bytes.size();
        if (path) {
            // Opened first for the error a missing or unreadable file deserves.
            size = ByteInput::File(*path).Size();
        }
        return std::make_unique<PdfReader>(path, std::move(bytes), size);
    }
    case DocumentKind::Docx:
    case DocumentKind::Odt:
    case DocumentKind::Epub:
        return OpenZipDocument(OpenZip(path, std::move(bytes)), kind);
    default:
        throw std::invalid_argument("OpenDocument: not a document kind");
    }
}

} // namespace

bool DocumentReader::Read(std::string& out) {
    if (done_) return false;
    const std::size_t before = out.size();
    try {
        while (out.size() == before) {
            if (!Step(out)) {
                done_ = true;
                consumed_ = size_;
                break;
            }
        }
    } catch (...) {
        done_ = true;
        throw;
    }
    return out.size() != before;
}

std::unique_ptr<DocumentReader> OpenDocument(const std::filesystem::path& path, DocumentKind kind) {
    return Open(&path, {}, kind);
}

std::unique_ptr<DocumentReader> OpenDocumentBytes(std::string bytes, DocumentKind kind) {
    return Open(nullptr, std::move(bytes), kind);
}

void ReadAll(DocumentReader& reader, std::string& out) {
    while (reader.Read(out)) {
    }
}

} // namespace telsom::documents
