#include "backup/ZipErgebnis.h"

#include "backup/BackupNamen.h"
#include "platform/z_Translate.h"

namespace modGlobalFunctions {

using z_Translate::TL;

std::string ZipFehlerbeschreibung(int32_t code) {
    switch (code) {
    case XceedZip::kNichtsZuTun: return TL(20950, "Nichts zu tun");
    case XceedZip::kFehlerArchiv: return TL(20951, "Die ZIP-Datei konnte nicht geöffnet oder angelegt werden");
    case XceedZip::kFehlerSchreiben: return TL(20952, "Fehler beim Schreiben der ZIP-Datei");
    case XceedZip::kFehlerTeilen: return TL(20953, "Die ZIP-Datei konnte nicht in Teilen geschrieben werden");
    case XceedZip::kFehlerLesen:
        return TL(20954, "Die ZIP-Datei konnte nicht gelesen werden (keine ZIP-Datei, beschädigt oder unvollständig)");
    case XceedZip::kFehlerEntpacken: return TL(20955, "Eine Datei konnte nicht entpackt werden");
    case XceedZip::kEintragUnzulaessig:
        return TL(20956, "Die ZIP-Datei enthält einen Eintrag, der nicht entpackt werden darf (ein Pfad außerhalb "
                         "des Zielordners oder eine Verknüpfung)");
    default: return XceedZip::GetErrorDescription(0, code);
    }
}

std::string GetZipErgebnisText(const XceedZip& zip, int32_t code) {
    switch (code) {
    case XceedZip::kAbgebrochen:
        return TL(594, "Der Zipvorgang wurde vom Anwender abgebrochen.");
    case XceedZip::kWarnungen:
        return TL(593, "Beim Zipvorgang der Datei '%1' sind Warnungen aufgetreten.", zip.ZipFilename);
    case XceedZip::kUebersprungen:
        return TL(595, "Beim Zipvorgang der Datei '%1' wurden Dateien übersprungen.", zip.ZipFilename);
    default: {
        const std::string detail = zip.Fehlerdetail.empty() ? "" : ": " + zip.Fehlerdetail;
        LogZipMessages("Error: " + zip.ZipFilename + " (" + std::to_string(code) + " - " +
                       XceedZip::GetErrorDescription(0, code) + detail + ")");
        return TL(596, "Beim Zipvorgang der Datei '%1' ist ein Fehler aufgetreten: %2", zip.ZipFilename,
                  std::to_string(code) + " - " + ZipFehlerbeschreibung(code) + detail);
    }
    }
}

} // namespace modGlobalFunctions
