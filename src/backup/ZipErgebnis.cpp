#include "backup/ZipErgebnis.h"

#include "backup/BackupNamen.h"
#include "platform/z_Translate.h"

namespace modGlobalFunctions {

using z_Translate::TL;

std::string GetZipErgebnisText(const XceedZip& zip, int32_t code) {
    switch (code) {
    case XceedZip::kAbgebrochen:
        return TL(594, "Der Zipvorgang wurde vom Anwender abgebrochen.");
    case XceedZip::kWarnungen:
        return TL(593, "Beim Zipvorgang der Datei '%1' sind Warnungen aufgetreten.", zip.ZipFilename);
    case XceedZip::kUebersprungen:
        return TL(595, "Beim Zipvorgang der Datei '%1' wurden Dateien übersprungen.", zip.ZipFilename);
    default: {
        std::string beschreibung = std::to_string(code) + " - " + XceedZip::GetErrorDescription(0, code);
        if (!zip.Fehlerdetail.empty()) beschreibung += ": " + zip.Fehlerdetail;
        LogZipMessages("Error: " + zip.ZipFilename + " (" + beschreibung + ")");
        return TL(596, "Beim Zipvorgang der Datei '%1' ist ein Fehler aufgetreten: %2", zip.ZipFilename,
                  beschreibung);
    }
    }
}

} // namespace modGlobalFunctions
