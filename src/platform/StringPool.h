#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace telsom {

// Interns UTF-16 texts: each distinct text is stored once in one arena and gets a
// dense id in order of first arrival. Counts how often each text was added, so a
// list of millions of occurrences costs four bytes an occurrence, not a string.
class StringPool final {
public:
    using Id = std::uint32_t;

    // Adds one occurrence of text; returns its id.
    Id Add(std::u16string_view text);
    // Interns without counting an occurrence.
    Id Intern(std::u16string_view text);

    std::size_t Size() const { return spans_.size(); }
    std::u16string_view Text(Id id) const {
        const Span& s = spans_[id];
        return {arena_.data() + s.offset, s.length};
    }
    std::uint64_t Occurrences(Id id) const { return counts_[id]; }
    std::uint64_t TotalOccurrences() const { return total_; }
    void Clear();

private:
    struct Span {
        std::uint64_t offset;
        std::uint32_t length;
        std::uint32_t hash;
    };
    Id Find(std::u16string_view text, std::uint32_t hash, bool& found) const;
    void Grow();

    std::vector<char16_t> arena_;
    std::vector<Span> spans_;
    std::vector<std::uint64_t> counts_;
    std::vector<Id> slots_; // open addressing; kEmpty marks a free slot
    std::uint64_t total_ = 0;
};

} // namespace telsom
