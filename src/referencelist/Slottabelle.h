#pragma once
// The reference list's look-up table of its entries: open addressing over the entries' hashes.
// A slot holds the entry index + 1 in its low bits (as many as the entries need, see Neu; all of
// them set: a tombstone) and as many of the upper half of the entry's hash as are left in its high
// bits, so that a probe meets the entry itself only when those agree.
#include <cstddef>
#include <cstdint>
#include <vector>

class Slottabelle {
  public:
    static constexpr uint32_t kEmptySlot = 0;

    bool Leer() const { return slots_.empty(); }
    uint32_t& operator[](size_t i) { return slots_[i]; }
    const uint32_t& operator[](size_t i) const { return slots_[i]; }

    uint32_t Check(size_t hash) const {
        return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32) & ~indexMask_;
    }
    uint32_t Slot(uint32_t entry, size_t hash) const { return Check(hash) | entry; }
    uint32_t SlotEntry(uint32_t slot) const { return slot & indexMask_; }
    uint32_t SlotCheck(uint32_t slot) const { return slot & ~indexMask_; }
    uint32_t Tombstone() const { return indexMask_; }
    // Where the search for a hash starts (its low half scaled to the table: any table size) and
    // the slot after `i`.
    size_t Start(size_t hash) const {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(hash)) * slots_.size()) >>
                                   32);
    }
    size_t Next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }

    // Whether `more` entries more fit, the list holding `count` entries ever added: at most 70 % of
    // the slots in use (tombstones included), and entry numbers within the bits the slots keep.
    bool Passt(size_t more, size_t count) const {
        return !slots_.empty() && (usedSlots_ + more + 1) * 10 < slots_.size() * 7 && count + more + 1 < indexMask_;
    }
    // An empty table of `size` slots whose entry numbers take the bits of `indexMask`; the old one
    // goes first, so that the two are never held at once.
    void Neu(size_t size, uint32_t indexMask) {
        indexMask_ = indexMask;
        std::vector<uint32_t>().swap(slots_);
        slots_.assign(size, kEmptySlot);
        usedSlots_ = 0;
    }
    // Puts the slot at `i`, which was empty or a tombstone.
    void Setzen(size_t i, uint32_t entry, size_t hash) {
        if (slots_[i] == kEmptySlot) ++usedSlots_;
        slots_[i] = Slot(entry, hash);
    }
    void Leeren() {
        slots_.clear();
        slots_.shrink_to_fit();
        indexMask_ = 0;
        usedSlots_ = 0;
    }

  private:
    std::vector<uint32_t> slots_;
    uint32_t indexMask_ = 0;
    size_t usedSlots_ = 0; // entries and tombstones in slots_
};
