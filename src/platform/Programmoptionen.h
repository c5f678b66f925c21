#pragma once
// Program options and the size formats.
#include <cstdint>
#include <string>

namespace modGlobalFunctions {

// (Re)loads Ctx().Options from Tolvane.ini and sets the display formats.
void OptionenLaden();

// Sizes: format 0 bytes, 1 KB, 2 MB, 3 GB, 4 automatic, 5 TB; any other format gives "".
std::string FormatBytes(int format, double value, bool withUnit, bool shortUnit = false);
std::string FormatBytesAuto(int64_t value, bool withUnit);

} // namespace modGlobalFunctions

namespace modTranslate {
// The fixed words read at start (run and log words, copy-mode names, conflict-copy patterns).
struct Texte {
    std::string Profil, Profile, Kopiermodus, Quelle, Ziel, VergleicheQuelleZiel;
    std::string Geloescht, Kopiert, Gefiltert, Backup, Dateikonflikt, Strukturkonflikt, Zip;
    std::string KopiereDatei, KomprimiereDatei, LoescheDatei, LoescheOrdner, NichtVerfuegbar, BackupDatei,
        BackupOrdner, WindowsPapierkorb, VerschiebeDatei, Aenderungen;
    std::string Kopiermodi[6];
    std::string KopieDateiendungVorgabe[4]; // {KOPIE}, {QUELLE}, {ZIEL}, {KONFLIKT}
};
void Init_Texte();
const Texte& Text();
std::string GetFehleranzahlHinweis(long n);
} // namespace modTranslate
