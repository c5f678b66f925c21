#pragma once
// The keys of a task file ("<n>.task"), spelled once for every reader and writer of it: the
// scheduler's reader and its single-key updates, and the task editor's reader and writer.
// [Task] holds the settings and the scheduler's bookkeeping, [Profile] the profile list
// ("Profil<n>" with its tick "ProfilAktiv<n>", n from 0).
namespace TaskSchluessel {

inline constexpr const char* Task = "Task";
inline constexpr const char* Profile = "Profile";
inline constexpr const char* Profil = "Profil";
inline constexpr const char* ProfilAktiv = "ProfilAktiv";

// [Task]: name, active flag and the scheduler's bookkeeping.
inline constexpr const char* Name = "Name";
inline constexpr const char* Aktiv = "Aktiv";
inline constexpr const char* LastCheck = "LastCheck";
inline constexpr const char* LastCheckSoll = "LastCheckSoll";

// [Task]: the schedule.
inline constexpr const char* Mode = "Mode";
inline constexpr const char* Datum = "Datum";
inline constexpr const char* Endzeit = "Endzeit";
inline constexpr const char* Intervall = "Intervall";
inline constexpr const char* Toleranz = "Toleranz";
inline constexpr const char* WT = "WT";
inline constexpr const char* Weeks = "Weeks";
inline constexpr const char* Monate = "Monate";
inline constexpr const char* TagAm = "TagAm";
// The old monthly keys, read only to migrate them into TagAm.
inline constexpr const char* TagAktiv = "TagAktiv";
inline constexpr const char* Tag = "Tag";
inline constexpr const char* TagWelcher = "TagWelcher";
inline constexpr const char* TagName = "TagName";
inline constexpr const char* LW = "LW";
inline constexpr const char* OrdnerErreichbar = "OrdnerErreichbar";
inline constexpr const char* OrdnerErreichbarOrdner = "OrdnerErreichbarOrdner";
inline constexpr const char* WindowsendeTyp = "WindowsendeTyp";
inline constexpr const char* UberwachungFlags = "UberwachungFlags";
inline constexpr const char* UberwachungUnterordner = "UberwachungUnterordner";
inline constexpr const char* UberwachungKVbeenden = "UberwachungKVbeenden";
inline constexpr const char* UberwachungCount = "UberwachungCount";
inline constexpr const char* UberwachungNextVersuch = "UberwachungNextVersuch";
inline constexpr const char* AusschlusszeitAktiv = "AusschlusszeitAktiv";
inline constexpr const char* AusschlusszeitArt = "AusschlusszeitArt";
inline constexpr const char* AusschlusszeitBeenden = "AusschlusszeitBeenden";
inline constexpr const char* AusschlusszeitBeendenKopieraktion = "AusschlusszeitBeendenKopieraktion";
inline constexpr const char* Ausschlusszeit1 = "Ausschlusszeit1";
inline constexpr const char* Ausschlusszeit2 = "Ausschlusszeit2";
inline constexpr const char* AusschlusszeitWT = "AusschlusszeitWT";

// [Task]: what happens around a run.
inline constexpr const char* ProfilverkettungNichtAnwenden = "ProfilverkettungNichtAnwenden";
inline constexpr const char* WindowsBeenden = "WindowsBeenden";
inline constexpr const char* WindowsBeendenTyp = "WindowsBeendenTyp";
inline constexpr const char* WindowsBeendenTypForce = "WindowsBeendenTypForce";
inline constexpr const char* KonfliktNachfrage = "KonfliktNachfrage";
inline constexpr const char* TaskSofortStarten = "TaskSofortStarten";
inline constexpr const char* TaskSofortStartenTage = "TaskSofortStartenTage";
inline constexpr const char* CutLogFile = "CutLogFile";
inline constexpr const char* CutLogFileDays = "CutLogFileDays";
inline constexpr const char* WaittimeProfilstart = "WaittimeProfilstart";
inline constexpr const char* ConfirmTaskstart = "ConfirmTaskstart";
inline constexpr const char* ShowInfoAfterTask = "ShowInfoAfterTask";
inline constexpr const char* ShowTaskState = "ShowTaskState";
inline constexpr const char* SchedulerfensterStart = "SchedulerfensterStart";
inline constexpr const char* SchedulerfensterStartState = "SchedulerfensterStartState";
inline constexpr const char* SchedulerfensterEnde = "SchedulerfensterEnde";
inline constexpr const char* SchedulerfensterEndeState = "SchedulerfensterEndeState";

// [Task]: mail.
inline constexpr const char* EmailSenden = "EmailSenden";
inline constexpr const char* EmailEmpfaengerBenutzen = "EmailEmpfängerBenutzen";
inline constexpr const char* EmailEmpfaenger = "EmailEmpfänger";
inline constexpr const char* EmailVersendenRule = "EmailVersendenRule";
inline constexpr const char* ProProfilEmailVersenden = "ProProfilEmailVersenden";
inline constexpr const char* AktionenVersenden = "AktionenVersenden";
inline constexpr const char* EmailAttachment = "EmailAttachment";
inline constexpr const char* EmailAttachmentFiles = "EmailAttachmentFiles";

} // namespace TaskSchluessel
