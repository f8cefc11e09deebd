#pragma once

// A zip archive read member by member into memory, never onto disk, with every member
// held to the inflation limits below while it inflates.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace telsom::documents {

// A member may inflate to at most this many times its compressed size (real
// documents' XML reaches about 10) and never beyond 4 GiB: past either, it is a zip
// bomb or damage.
inline constexpr std::uint64_t kMaxInflateRatio = 100;
inline constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t{4} << 30;

class ZipArchive final {
  public:
    // Throws DocumentError: Unreadable when the file cannot be read, DamagedArchive
    // when it is no valid zip.
    explicit ZipArchive(const std::filesystem::path& path);
    // The bytes must outlive the archive.
    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The member of exactly this name.
    std::optional<std::uint64_t> Find(std::string_view name) const;
    std::uint64_t CompressedSize(std::uint64_t index) const;
    // The whole member (at most maxBytes of it: more is DamagedArchive).
    std::string ReadMember(std::uint64_t index, std::uint64_t maxBytes) const;

    zip* Handle() const { return archive_; }

  private:
    zip* archive_ = nullptr;
};

// One member inflating, block by block.
class ZipMember final {
  public:
    // Throws DocumentError (DamagedArchive) when the member cannot be opened
    // (encrypted, an unknown method), TooLarge when its header claims more than the
    // limits allow.
    ZipMember(const ZipArchive& archive, std::uint64_t index);
    ~ZipMember();
    ZipMember(const ZipMember&) = delete;
    ZipMember& operator=(const ZipMember&) = delete;

    // Up to `size` inflated bytes; 0 at the end. Throws DocumentError: DamagedArchive
    // for bad data (a zlib or CRC error), TooLarge past the limits.
    std::size_t Read(char* buffer, std::size_t size);

    std::uint64_t Inflated() const { return inflated_; }
    // The size its header gives, for progress.
    std::uint64_t DeclaredSize() const { return declaredSize_; }
    std::uint64_t CompressedSize() const { return compressedSize_; }

  private:
    zip_file* file_ = nullptr;
    std::string name_;
    std::uint64_t inflated_ = 0;
    std::uint64_t limit_ = 0;
    std::uint64_t declaredSize_ = 0;
    std::uint64_t compressedSize_ = 0;
};

} // namespace telsom::documents
