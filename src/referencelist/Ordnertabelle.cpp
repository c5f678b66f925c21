#include "referencelist/Ordnertabelle.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

uint32_t Ordnertabelle::Nummer(std::string_view pfad) const {
    // A walk asks for the same two folders (a file's and its counterpart's) many times in a row:
    // comparing with those is cheaper than hashing the path.
    for (const uint32_t n : zuletzt_)
        if (n != kKeiner && Pfad(n) == pfad) return n;
    if (slots_.empty()) return kKeiner;
    for (size_t i = Start(pfad);; i = i + 1 == slots_.size() ? 0 : i + 1) {
        const uint32_t slot = slots_[i];
        if (slot == 0) return kKeiner;
        if (Pfad(slot - 1) != pfad) continue;
        zuletzt_[naechsterZuletzt_] = slot - 1;
        naechsterZuletzt_ ^= 1u;
        return slot - 1;
    }
}

uint32_t Ordnertabelle::Aufnehmen(std::string_view pfad) {
    if (const uint32_t n = Nummer(pfad); n != kKeiner) return n;
    if (ordner_.size() >= kHoechsteNummer || pfad.size() > kLaengsterPfad)
        throw std::length_error("reference list: too many folders");
    ordner_.push_back(Ablegen(pfad));
    const auto n = static_cast<uint32_t>(ordner_.size() - 1);
    // At most 70 % of the slots in use: else the table is built again, twice the folders' size.
    if ((ordner_.size() + 1) * 10 > slots_.size() * 7)
        SlotsNeu(std::max<size_t>(1024, ordner_.size() * 2));
    else
        SlotSetzen(n);
    return n;
}

void Ordnertabelle::Leeren() {
    ordner_.clear();
    ordner_.shrink_to_fit();
    pfade_.Clear();
    slots_.clear();
    slots_.shrink_to_fit();
    zuletzt_[0] = zuletzt_[1] = kKeiner;
}

Ordnertabelle::Ordner Ordnertabelle::Ablegen(std::string_view pfad) {
    Ordner o{0, static_cast<uint32_t>(pfad.size())};
    if (!pfad.empty()) std::memcpy(pfade_.Platz(pfad.size(), o.off), pfad.data(), pfad.size());
    return o;
}

size_t Ordnertabelle::Start(std::string_view pfad) const {
    const auto h = static_cast<uint32_t>(std::hash<std::string_view>{}(pfad));
    return static_cast<size_t>((static_cast<uint64_t>(h) * slots_.size()) >> 32);
}

void Ordnertabelle::SlotSetzen(uint32_t nummer) {
    size_t s = Start(Pfad(nummer));
    while (slots_[s] != 0)
        s = s + 1 == slots_.size() ? 0 : s + 1;
    slots_[s] = nummer + 1;
}

void Ordnertabelle::SlotsNeu(size_t slots) {
    std::vector<uint32_t>().swap(slots_);
    slots_.assign(slots, 0);
    for (uint32_t i = 0; i < ordner_.size(); ++i)
        SlotSetzen(i);
    zuletzt_[0] = zuletzt_[1] = kKeiner;
}
