#pragma once
// The tags of the reference list's entries, by entry index, apart from the entries: a tag from
// -127 to 127 takes a byte in blocks beside the entries' blocks, any other lies in a map (the block
// holds kGrosserTag for it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Markenbloecke {
  public:
    static constexpr int kBlockShift = 16; // as the entries' blocks
    int32_t At(size_t index) const {
        const int8_t tag = bloecke_[index >> kBlockShift][index & kBlockMask];
        return tag == kGrosserTag ? grosse_.at(static_cast<uint32_t>(index)) : tag;
    }
    void Put(size_t index, int32_t tag) {
        int8_t& klein = bloecke_[index >> kBlockShift][index & kBlockMask];
        if (klein == kGrosserTag) grosse_.erase(static_cast<uint32_t>(index));
        if (tag > kGrosserTag && tag <= INT8_MAX) {
            klein = static_cast<int8_t>(tag);
        } else {
            grosse_[static_cast<uint32_t>(index)] = tag;
            klein = kGrosserTag;
        }
    }
    // The tag of the entry appended at `index` (entries are appended in order).
    void Anfuegen(size_t index, int32_t tag) {
        if ((index >> kBlockShift) == bloecke_.size()) bloecke_.emplace_back(new int8_t[size_t{1} << kBlockShift]);
        bloecke_[index >> kBlockShift][index & kBlockMask] = 0;
        Put(index, tag);
    }
    void Clear() {
        bloecke_.clear();
        bloecke_.shrink_to_fit();
        grosse_.clear();
    }

  private:
    static constexpr size_t kBlockMask = (size_t{1} << kBlockShift) - 1;
    static constexpr int8_t kGrosserTag = -128;
    std::vector<std::unique_ptr<int8_t[]>> bloecke_;
    std::unordered_map<uint32_t, int32_t> grosse_; // by entry index
};
