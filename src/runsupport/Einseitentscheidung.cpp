#include "runsupport/Einseitentscheidung.h"

#include "filesystem/z_Filesystem.h"
#include "profiles/AktuellesProfil.h"

namespace modVorgang {

bool MasterSeiteGilt(const profiles::ProfilEinstellungen& profil, bool rueckrichtung) {
    const uint8_t m = profil.Master;
    return m == 2 || (m == 0 && rueckrichtung) || (m == 1 && !rueckrichtung);
}

bool SeiteGilt(uint8_t wo, bool rueckrichtung) {
    return wo == 0 || (wo == 1 && !rueckrichtung) || (wo == 2 && rueckrichtung);
}

Einseitloeschung DateiLoeschregel(const profiles::ProfilEinstellungen& profil, bool rueckrichtung,
                                  bool listeNutzbar) {
    if (profil.MasterDatenLoeschen == 1)
        return (profil.MasterDateiOrdner == 0 || profil.MasterDateiOrdner == 1) &&
                       MasterSeiteGilt(profil, rueckrichtung)
                   ? Einseitloeschung::Master
                   : Einseitloeschung::Keine;
    return profil.GegenueberLoeschen == 1 && SeiteGilt(profil.GegenueberLoeschenWO, rueckrichtung) &&
                   listeNutzbar
               ? Einseitloeschung::Gegenueber
               : Einseitloeschung::Keine;
}

uint8_t Loeschgrund(Einseitloeschung regel) {
    return regel == Einseitloeschung::Master ? 10 : regel == Einseitloeschung::Gegenueber ? 9 : 0;
}

Neukopie NeukopieRegel(const profiles::ProfilEinstellungen& profil) {
    if (profil.NichtvorhandeneDatenKopieren != 1) return Neukopie::Nein;
    if (profil.SicherungDifferenziell == 1) return Neukopie::NachVollsicherung;
    if (profil.DateiArchivKopieren == 1) return Neukopie::NachArchivbit;
    return Neukopie::Ja;
}

bool ArchivbitGesetzt(uint32_t attribute) {
    return (attribute & z_Filesystem::FILE_ATTRIBUTE_ARCHIVE) != 0;
}

} // namespace modVorgang
