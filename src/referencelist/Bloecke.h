#pragma once
// Bytes in blocks of a fixed size that never move (a piece never crosses the end of one): what
// grows neither copies what it holds nor keeps room for twice its size, and a block's memory is
// used only as far as it is filled. The reference list keeps its names and its folders' paths in
// them; a piece is found again by its 32-bit offset.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class Bloecke {
  public:
    // Room for a piece of `bytes` bytes (at most a block) and its offset.
    char* Platz(size_t bytes, uint32_t& off) {
        if ((ende_ & kMask) + bytes > kMask + 1) ende_ = (ende_ | kMask) + 1;
        if (bytes > kMask + 1 || ende_ + bytes >= kKeinOffset)
            throw std::length_error("reference list: too many entries");
        if ((ende_ >> kShift) == bloecke_.size()) bloecke_.emplace_back(new char[size_t{1} << kShift]);
        off = static_cast<uint32_t>(ende_);
        ende_ += bytes;
        return bloecke_[off >> kShift].get() + (off & kMask);
    }
    const char* At(uint32_t off) const { return bloecke_[off >> kShift].get() + (off & kMask); }
    void Clear() {
        bloecke_.clear();
        bloecke_.shrink_to_fit();
        ende_ = 0;
    }

  private:
    static constexpr int kShift = 20;
    static constexpr uint64_t kMask = (uint64_t{1} << kShift) - 1;
    // The highest offset, which no piece reaches (the list's "none").
    static constexpr uint64_t kKeinOffset = 0xFFFFFFFFu;
    std::vector<std::unique_ptr<char[]>> bloecke_;
    uint64_t ende_ = 0; // where the next piece goes
};
