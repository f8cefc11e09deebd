#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace telsom {

// A fixed-size array of trivially copyable elements, zero-filled, that asks the
// system for huge pages when it is large. The string pool's hash table is probed at
// random, once a word: with ordinary 4 KiB pages nearly every probe of a table of
// tens of megabytes also misses the TLB, which under a virtual machine's nested
// paging costs more than the cache miss itself (measured: 285 ns a lookup).
template <typename T> class HugeArray final {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    HugeArray() = default;
    explicit HugeArray(std::size_t size);
    // Elements left as the memory holds them, for an array whose every element is
    // written before it is read: a block reused from a freed one is then not cleared
    // for nothing (fresh memory comes zero-filled either way). The string pools of a
    // 100 MB text's scan and fold had 19 MiB of texts and tails cleared so.
    struct Unset {};
    HugeArray(std::size_t size, Unset);
    ~HugeArray();
    HugeArray(HugeArray&& other) noexcept { Swap(other); }
    HugeArray& operator=(HugeArray&& other) noexcept {
        HugeArray(std::move(other)).Swap(*this);
        return *this;
    }
    HugeArray(const HugeArray&) = delete;
    HugeArray& operator=(const HugeArray&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

  private:
    void Swap(HugeArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(bytes_, other.bytes_);
        std::swap(mapped_, other.mapped_);
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
    bool mapped_ = false;
};

// Raw storage behind HugeArray; zero-filled unless zeroed is false. A block is
// mapped (and freed with mapped true) exactly when MapsHuge says so for its size.
// A freed mapped block stays with the process for the next ones until
// ReturnFreedMappings, or until a block comes that none of them fits.
void* AllocateHuge(std::size_t bytes, bool& mapped, bool zeroed = true);
void FreeHuge(void* data, std::size_t bytes, bool mapped);
bool MapsHuge(std::size_t bytes);
void ReturnFreedMappings();

template <typename T>
HugeArray<T>::HugeArray(std::size_t size) : size_(size), bytes_(size * sizeof(T)) {
    if (size == 0) return;
    data_ = static_cast<T*>(AllocateHuge(bytes_, mapped_));
}

template <typename T>
HugeArray<T>::HugeArray(std::size_t size, Unset) : size_(size), bytes_(size * sizeof(T)) {
    if (size == 0) return;
    data_ = static_cast<T*>(AllocateHuge(bytes_, mapped_, false));
}

template <typename T> HugeArray<T>::~HugeArray() {
    if (data_) FreeHuge(data_, bytes_, mapped_);
}

} // namespace telsom
