/*
 * Turns a document into a stream of text blocks, as scan bytes or as characters. Rewind opens the
 * reader, and Next then moves extracted UTF-8 from it through pending_ into the decoder that
 * NextBytes or NextChars supplies. Both draw on the same pending_ and reader, so a pass should use
 * one of them. Errors of the document reader leave as InOutError with a step and a reason.
 */
#include "analysis/DocumentSource.h"

#include "documents/DocumentError.h"

#include "platform/system/InOutError.h"
#include "platform/text/TextDecoder.h"

#include <utility>

namespace telsom {

namespace {

InOutReason ReasonOf(documents::DocumentErrorKind kind) {
    using documents::DocumentErrorKind;
    switch (kind) {
    case DocumentErrorKind::Unreadable:
        return InOutReason::ReadFailed;
    case DocumentErrorKind::EncryptedPdf:
        return InOutReason::Encrypted;
    case DocumentErrorKind::PdfWithoutText:
        return InOutReason::NoText;
    case DocumentErrorKind::DamagedArchive:
    case DocumentErrorKind::MalformedXml:
    case DocumentErrorKind::TooLarge:
    case DocumentErrorKind::DamagedPdf:
        break;
    }
    return InOutReason::Damaged;
}

} // namespace

// Always throws. An exception that is not a DocumentError gets the reason Other.
void DocumentSource::Fail(const std::exception& e, bool opening) const {
    const auto* document = dynamic_cast<const documents::DocumentError*>(&e);
    const InOutReason reason = document ? ReasonOf(document->Kind()) : InOutReason::Other;
    const InOutStep step = opening ? InOutStep::Open : InOutStep::Read;
    throw InOutError(std::string(opening ? "Cannot open \"" : "Cannot read \"") + path_ +
                         "\": " + e.what(),
                     step, reason, path_, e.what());
}

void DocumentSource::Rewind() {
    // Cleared before opening, so that after a failed open reader_ is null and Next reports a
    // document that is not open.
    reader_.reset();
    pending_.clear();
    ended_ = false;
    failure_ = nullptr;
    try {
        reader_ = documents::OpenDocument(path_, kind_);
    } catch (const documents::DocumentError& e) {
        Fail(e, true);
    }
}

template <class Decode> bool DocumentSource::Next(Decode decode) {
    if (!reader_) throw InOutError("Document not open: \"" + path_ + "\"");
    // The exchange empties failure_, so a stored failure is thrown once; ended_ is already set by
    // then, and later calls return false.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    while (!ended_) {
        try {
            ended_ = !reader_->Read(pending_);
        } catch (const documents::DocumentError& e) {
            // The text extracted before the damage goes out first; the failure follows.
            try {
                // Throwing and catching at once is how the translated error gets into an
                // exception_ptr.
                Fail(e, false);
            } catch (const InOutError&) {
                failure_ = std::current_exception();
            }
            ended_ = true;
            if (pending_.empty()) std::rethrow_exception(std::exchange(failure_, nullptr));
        }
        if (pending_.empty()) continue;
        // decode learns whether more text can follow. Bytes it does not consume stay in pending_,
        // and a round that gives nothing reads on, since an empty result would look like the end
        // to the caller.
        const auto [consumed, gave] = decode(ended_);
        pending_.erase(0, consumed);
        if (gave) return true;
    }
    return false;
}

// The extracted text is UTF-8 throughout: decoded as a file's bytes are.
std::string_view DocumentSource::NextBytes() {
    const bool gave = Next([this](bool final) {
        // The conversion works on a copy, because consumed counts bytes of pending_ while d.length
        // counts those left in block_. The view returned points into block_ and holds until the
        // next call.
        block_ = pending_;
        const Decoded d =
            ToScanBytes(TextEncoding::Utf8Or1252, block_.data(), block_.size(), final);
        block_.resize(d.length);
        return std::pair{d.consumed, d.length > 0};
    });
    return gave ? std::string_view(block_) : std::string_view();
}

std::u16string_view DocumentSource::NextChars() {
    const bool gave = Next([this](bool final) {
        chars_.clear();
        const std::size_t consumed = AppendCharacters(TextEncoding::Utf8Or1252, pending_.data(),
                                                      pending_.size(), final, chars_);
        return std::pair{consumed, !chars_.empty()};
    });
    return gave ? std::u16string_view(chars_) : std::u16string_view();
}

} // namespace telsom
