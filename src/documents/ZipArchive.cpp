/*
 * Opens zip archives with libzip and inflates their members under size limits, throwing
 * DocumentError when an open or a read fails. Find gives a member's index; ReadMember takes it and
 * reads a small member whole through a ZipMember, which can also be used directly to read in
 * pieces. ZipMember tests its limit twice, on the declared size before the member is opened and on
 * the running total as bytes come out.
 */
#include "documents/ZipArchive.h"

#include "documents/DocumentError.h"

#include <zip.h>

#include <algorithm>
#include <string>

namespace telsom::documents {
namespace {

[[noreturn]] void ThrowDamaged(const std::string& what) {
    throw DocumentError(DocumentErrorKind::DamagedArchive, "Damaged archive: " + what);
}

std::string ErrorText(zip_error_t* error) {
    return zip_error_strerror(error);
}

// The open failed: the file's fault or the system's.
[[noreturn]] void ThrowOpenFailed(zip_error_t* error, const std::string& path) {
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        throw DocumentError(DocumentErrorKind::Unreadable,
                            "Cannot read \"" + path + "\": " + ErrorText(error));
    // Any other code, such as the one for a file that is no zip at all, counts as damage.
    default:
        ThrowDamaged(ErrorText(error));
    }
}

} // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path) {
    int code = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        try {
            ThrowOpenFailed(&error, path.string());
        } catch (...) {
            // The message is copied into the exception before this frees the error that owns it.
            zip_error_fini(&error);
            throw;
        }
    }
}

ZipArchive::ZipArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes with the caller: libzip neither copies nor frees them, so they must
    // outlive this object.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
        // Only a successful open takes the source over; after a failed one it is still ours to
        // free.
        if (source) zip_source_free(source);
        const std::string text = ErrorText(&error);
        zip_error_fini(&error);
        ThrowDamaged(text);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

std::optional<std::uint64_t> ZipArchive::Find(std::string_view name) const {
    // libzip wants a NUL at the end, which a string_view does not promise.
    const std::string terminated(name);
    const zip_int64_t index = zip_name_locate(archive_, terminated.c_str(), 0);
    if (index < 0) return std::nullopt;
    return static_cast<std::uint64_t>(index);
}

std::uint64_t ZipArchive::CompressedSize(std::uint64_t index) const {
    zip_stat_t st;
    // 0 stands for an unknown size as well as for an empty member.
    if (zip_stat_index(archive_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_COMP_SIZE)) return 0;
    return st.comp_size;
}

std::string ZipArchive::ReadMember(std::uint64_t index, std::uint64_t maxBytes) const {
    ZipMember member(*this, index);
    std::string bytes;
    char buffer[16384];
    while (const std::size_t n = member.Read(buffer, sizeof buffer)) {
        // Tested before the append, so the string never grows past maxBytes; a member of exactly
        // that size is accepted.
        if (bytes.size() + n > maxBytes)
            ThrowDamaged("a small member is larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, n);
    }
    return bytes;
}

ZipMember::ZipMember(const ZipArchive& archive, std::uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.Handle(), index, 0, &st) != 0)
        ThrowDamaged(ErrorText(zip_get_error(archive.Handle())));
    name_ = (st.valid & ZIP_STAT_NAME) ? st.name : "?";
    compressedSize_ = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    declaredSize_ = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    // The smaller of a fixed cap and a multiple of the compressed size. An unknown compressed size
    // counts as 0 and makes the limit 0, so any output from such a member is refused.
    limit_ = std::min(kMaxInflatedBytes, compressedSize_ * kMaxInflateRatio);
    if (declaredSize_ > limit_)
        throw DocumentError(DocumentErrorKind::TooLarge,
                            "Damaged archive: member \"" + name_ + "\" claims " +
                                std::to_string(declaredSize_) + " bytes from " +
                                std::to_string(compressedSize_) + " compressed");
    file_ = zip_fopen_index(archive.Handle(), index, 0);
    if (!file_)
        ThrowDamaged("member \"" + name_ + "\": " + ErrorText(zip_get_error(archive.Handle())));
}

ZipMember::~ZipMember() {
    if (file_) zip_fclose(file_);
}

std::size_t ZipMember::Read(char* buffer, std::size_t size) {
    // Gives 0 at the end of the member, which ends the loop in ReadMember.
    const zip_int64_t n = zip_fread(file_, buffer, size);
    if (n < 0) ThrowDamaged("member \"" + name_ + "\": " + ErrorText(zip_file_get_error(file_)));
    inflated_ += static_cast<std::uint64_t>(n);
    // Checked on the bytes that really come out: a header may lie about the size.
    if (inflated_ > limit_)
        throw DocumentError(DocumentErrorKind::TooLarge,
                            "Damaged archive: member \"" + name_ + "\" inflates past " +
                                std::to_string(limit_) + " bytes from " +
                                std::to_string(compressedSize_) + " compressed");
    return static_cast<std::size_t>(n);
}

} // namespace telsom::documents
