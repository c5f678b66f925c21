#pragma once
// The folders of a reference list: each folder's path (ending in "/", or empty for the top) stored
// once and numbered in the order the folders came, so that the list's entries name their folder by
// a number. A path finds its number by open addressing over the paths' hashes.
#include "referencelist/Bloecke.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Ordnertabelle {
  public:
    static constexpr uint32_t kKeiner = 0xFFFFFFFFu;
    // Folder numbers stay below the bits the list's entries keep beside them; a path is at most
    // as long as a name may be.
    static constexpr uint32_t kHoechsteNummer = 0x3FFFFFFFu;
    static constexpr size_t kLaengsterPfad = 0xFFFF;

    // The number of the folder, kKeiner when the table does not hold it.
    uint32_t Nummer(std::string_view pfad) const;
    // The number of the folder, taken into the table where it is not yet.
    uint32_t Aufnehmen(std::string_view pfad);
    std::string_view Pfad(uint32_t nummer) const {
        const Ordner& o = ordner_[nummer];
        return o.laenge == 0 ? std::string_view{} : std::string_view(pfade_.At(o.off), o.laenge);
    }
    size_t Anzahl() const { return ordner_.size(); }
    bool Leer() const { return ordner_.empty(); }
    // Gives each folder of `nummern` the path `neu(alter Pfad)` (none longer than kLaengsterPfad);
    // the numbers stay.
    template <class Neu>
    void Umbenennen(const std::vector<uint32_t>& nummern, Neu&& neu) {
        for (const uint32_t n : nummern) {
            const auto pfad = neu(Pfad(n));
            ordner_[n] = Ablegen(pfad);
        }
        SlotsNeu(slots_.size());
    }
    void Leeren();

  private:
    struct Ordner {
        uint32_t off;
        uint32_t laenge;
    };
    Ordner Ablegen(std::string_view pfad);
    size_t Start(std::string_view pfad) const;
    void SlotSetzen(uint32_t nummer);
    // Every folder entered again in a table of `slots` slots.
    void SlotsNeu(size_t slots);

    std::vector<Ordner> ordner_;
    Bloecke pfade_;
    // Folder numbers + 1 by path (0: an empty slot).
    std::vector<uint32_t> slots_;
    // The two folders found last by path (kKeiner: none), the one to replace next.
    mutable uint32_t zuletzt_[2] = {kKeiner, kKeiner};
    mutable uint32_t naechsterZuletzt_ = 0;
};
