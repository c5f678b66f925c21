// An empty profile means one thing everywhere: the reader of a profile file without keys, a new
// profile as the profile list writes it, and the run without a profile hold the same options.
#include "runsupport/Laufprofil.h"

#include "TestSupport.h"
#include "platform/RunContext.h"
#include "profiles/ProfilDatei.h"
#include "profiles/ProfilSchluessel.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <type_traits>

using namespace testsupport;

namespace {

class Profilvorgabe : public DataFolderTest {};

// The stored form of a record's field, for the messages.
std::string Wert(const profiles::FeldZeiger& f) {
    std::ostringstream s;
    std::visit(
        [&](auto* z) {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(z)>, std::string>)
                s << '"' << *z << '"';
            else
                s << +*z;
        },
        f);
    return s.str();
}

// The keys whose fields differ between `a` and `b`, with both values.
std::string Unterschiede(profiles::ProfilEinstellungen a, profiles::ProfilEinstellungen b) {
    std::string text;
    for (const auto* tabelle : {&profiles::KopieroptionSchluessel(), &profiles::WeitereSchluessel()})
        for (const auto& s : *tabelle) {
            // A missing date means the moment it is read: no two records made one after the other
            // need agree on it.
            if (s.Kodierung == profiles::Art::Datum) continue;
            const std::string x = Wert(s.Feld(a)), y = Wert(s.Feld(b));
            if (x != y) text += std::string(s.Name) + ": " + x + " / " + y + "\n";
        }
    return text;
}

TEST_F(Profilvorgabe, LeereDateiNeuesProfilUndLaufStimmenUeberein) {
    const std::string ordner = Ctx().ProfilOrdner;
    profiles::ProfilEinstellungen gelesen;
    ASSERT_EQ(modGlobalFunctions::ProfilTextLesenIn("", ordner + "Leer.pas", gelesen), "");

    // A new profile: the profile list writes the defaults, and the editor reads the file back.
    auto neu = profiles::Profilvorgabe();
    modGlobalFunctions::ProfilLadenUeberpruefen(neu);
    ASSERT_EQ(modGlobalFunctions::ProfilDateiSchreibenAus(ordner + "Neu.pas", neu), "");
    profiles::ProfilEinstellungen neuGelesen;
    ASSERT_EQ(modGlobalFunctions::ProfilDateiLesenIn(ordner + "Neu.pas", neuGelesen), "");

    EXPECT_EQ(Unterschiede(gelesen, neu), "") << "an empty file / a new profile";
    EXPECT_EQ(Unterschiede(gelesen, neuGelesen), "") << "an empty file / a new profile read back";
    EXPECT_EQ(Unterschiede(gelesen, Laufvorgabe()), "") << "an empty file / the run's default";

    // What the three once disagreed on: an empty profile is a "1:1 Kopie" that overwrites by
    // date or size, copies missing files, and keeps what it deletes or overwrites in the data
    // safety folder.
    for (const auto* p : std::array<const profiles::ProfilEinstellungen*, 3>{&gelesen, &neu, &Laufvorgabe()}) {
        EXPECT_EQ(p->Kopiermodus, profiles::KM_1zu1);
        EXPECT_EQ(p->ZieldateiBehandeln.Art, 3);
        EXPECT_EQ(p->Kopierregeln.NichtvorhandeneDatenKopieren, 1);
        EXPECT_EQ(p->Backup.DatenLoeschen, 2);
        EXPECT_EQ(p->Kopierroutine.Cbytes, 300000);
        EXPECT_EQ(p->ZieldateiBehandeln.ZeitunterschiedIgnorierenZeit, 3600);
    }
}

} // namespace
