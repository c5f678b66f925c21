#pragma once
// Filter matching: is a file or folder of the running profile filtered.
#include "runsupport/Laufprofil.h"
#include "runsupport/modVorgang.h"

#include <cstdint>
#include <string>

// What a filter test knows of the entry besides the caller's values: the directory record from
// which missing dates and attributes are taken (0 = unknown).
struct Verzeichniseintrag {
    double Geaendert = 0, Erstellt = 0, Zugriff = 0;
    uint32_t Attribute = 0;
};

// The folder pair being worked on and the direction of the run.
struct Filterumgebung {
    const Ordnerpaar* Paar = nullptr;
    uint8_t Rueckrichtung = 0;
};

namespace modFilter {

// Prepares the loaded profile's filters once per run: placeholders expanded, case folded, the
// kinds fixed anew, unticked entries removed, long age units turned into days.
void Init_All_Filters(Laufprofil& profil);
// The kind of one stored filter text.
uint8_t FilterTyp_Festlegen(const std::string& text, uint8_t platzhalterIgnorieren);
bool Check_Filter_Dateien(const Laufprofil& profil, const std::string& name, const std::string& pfad);
// 1 when the file is filtered; `attribute` is filled from the record when a rule needs it.
int Check_Filter_Datei(const Laufprofil& profil, const Filterumgebung& umgebung, const std::string& pfad,
                       const std::string& name, double geaendert, int64_t groesse, double erstellt,
                       const Verzeichniseintrag& wfd, double zugriff, uint32_t& attribute);
// True when the folder is filtered; `geaendert` and `attribute` are filled from the record when
// a rule needs them. `zweiterPfad` is the partner's path ("" for none).
bool Check_Filter_Ordner(const Laufprofil& profil, const std::string& name, const std::string& pfad,
                         double erstellt, double& geaendert, const Verzeichniseintrag& wfd, double zugriff,
                         const std::string& zweiterPfad, uint32_t& attribute);

// The age of a date in whole unit boundaries up to `jetzt` (both local serials).
int64_t Alter(const std::string& intervall, double datum, double jetzt);
// Lower-case text in the case-insensitive mode.
std::string Klein(const std::string& text);
// Pattern matching ("?", "*", "#", "[list]", "[!list]"); nullopt for an invalid pattern.
std::optional<bool> Like(const std::string& text, const std::string& muster, bool grossKlein);
bool MusterGueltig(const std::string& muster);

} // namespace modFilter

namespace modFilterBinary {
bool LikeBinary(const std::string& text, const std::string& muster);
bool EqualBinary(const std::string& a, const std::string& b);
} // namespace modFilterBinary
