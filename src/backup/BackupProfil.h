#pragma once
// The profile keys and run state that backup generations and ZIP names read (filled from the
// loaded profile and by the copy run at each folder pair). Cleared with the run context.
#include <cstdint>
#include <functional>
#include <string>

struct BackupProfil {
    // Name patterns.
    std::string SicherungName = "%p% (yy_mm_dd hh_mm_ss)";
    std::string ZipdateiName = "%p% (yy_mm_dd hh_mm_ss)";
    std::string Backupordner; // placeholders allowed; "" gives no backup folder
    uint8_t BackupordnerUnterordner = 1;
    std::string BackupordnerUnterordnerText = "yymmdd_hhnnss";
    std::string BackupZippenDateiname = "yymmdd hhnnss";

    // The backup folder for replaced and deleted data.
    uint8_t DatenLoeschen = 2; // 0 delete, 1 trash, 2 backup folder
    uint8_t BackupordnerCopyNTFS = 0;
    uint8_t BackupordnerWasSichern = 7;
    uint8_t BackupZippen = 0;
    uint8_t BackupordnerGenerationen = 0;
    uint8_t BackupordnerGenerationenTyp = 0; // 0 by count, 1 by age
    int32_t BackupordnerGenerationenAnzahl = 10;
    int32_t BackupordnerGenerationenAnzahlTage = 14;
    // Derived by the profile reader: generations per file (BackupordnerGenerationen 1,
    // BackupordnerUnterordner 0, BackupZippen 0).
    bool BackupordnerDateiGenerationen = false;
    // The resolved backup folder of this profile run, without trailing "/".
    std::string AktuellerBackupordner;

    // Full backups (copy mode 5).
    int32_t Kopiermodus = 0;
    uint8_t SicherungGenerationen = 0;
    uint8_t SicherungGenerationenTyp = 0;
    int32_t SicherungGenerationenAnzahl = 10;
    int32_t SicherungGenerationenAnzahlTage = 14;
    uint8_t SicherungGenerationenAlteDatenVerwenden = 0;
    uint8_t SicherungOrdner = 0;
    uint8_t ZipSichern = 0;
    uint8_t SicherungsordnerReihenfolge = 0;
    uint8_t OrdnerProQuelleNeuErstellen = 0;
    uint8_t QuelleImZielErstellen = 0, QuelleImZielErstellenWie = 0, QuelleImZielErstellenInklusiveLW = 0;
};

// The folder pair being run (set by the copy run at each pair), with trailing "/".
struct BackupLauf {
    std::string AktuellerQuellordner, AktuellerZielordner;
    int32_t AnzahlOrdnerpaare = 0;
    int32_t OrdnerpaarIndex = 0;
};

namespace modBackup {

BackupProfil& Profil();
BackupLauf& Lauf();
// Registers the reset of this layer's state with the run context. Idempotent.
void Install();

} // namespace modBackup
