#pragma once
// The reference lists of a copy preview, one per profile of the preview that watches two-way
// conflicts, kept until the preview is carried out or a new preview starts. The copy preview
// creates and loads them and marks what its scan meets; carrying out the preview marks what it
// settles, writes each profile's list back and releases it.
#include "referencelist/Referenzliste.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Referenzlisten {
  public:
    // The lists and, in parallel, each list's profile path without extension (profile folder and
    // profile name). A released list is null.
    std::vector<std::unique_ptr<Referenzliste>> m_Referenzlisten;
    std::vector<std::string> m_ReferenzlistenProfile;
    // The current profile's list, -1 when there is none.
    int32_t m_ReferenzlisteIndex = -1;
    // 1 while the current profile's list holds entries loaded from a non-empty file.
    uint8_t ReferenzlisteGeladen = 0;

    // Drops every list (a new preview starts, or carrying it out ended).
    void Leeren();
    // Adds a new, empty list for a profile and makes it the current one.
    Referenzliste& Neu(const std::string& profilePathWithoutExtension);
    // Makes the list of a profile the current one; false (index -1) when the preview made none.
    bool Waehlen(const std::string& profilePathWithoutExtension);
    // The current list, or null.
    Referenzliste* Aktuelle();

    // Fills the current list from the profile's ".ar2" file; sets ReferenzlisteGeladen when the
    // list then holds entries. Nothing happens without a current list.
    void ReferenzlisteLaden(const std::vector<Referenzliste::Ordnerpaar>& pairs,
                            const Referenzliste::Anzeige& anzeige = {});
    // Writes the current list to the profile's ".ar2" file and empties it. Without a current list
    // nothing is written and the old file stays. Returns "" or the error text.
    std::string ReferenzlisteSpeichern(const std::vector<Referenzliste::Ordnerpaar>& pairs,
                                       const Referenzliste::Anzeige& anzeige = {});
    // Releases the current list's element (after it was written).
    void Freigeben();
};
