#include "snapshotclient/VSSSnapshot.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/Fehlerlog.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "snapshot_agent/VSSCodes.h"
#include "snapshotclient/Datentraeger.h"

#include <utility>

namespace {

bool Unter(const std::string& path, const std::string& volume) {
    if (volume.empty()) return false;
    if (volume == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, volume.size(), volume) == 0 &&
           (path.size() == volume.size() || path[volume.size()] == '/');
}

} // namespace

VSSSnapshot::VSSSnapshot(Umgebung umgebung) : u_(std::move(umgebung)) {
    if (!u_.Laufwerk) u_.Laufwerk = [](const std::string& p) { return Datentraeger::Laufwerk(p); };
    if (!u_.Laufwerkstyp)
        u_.Laufwerkstyp = [](const std::string& p) { return Datentraeger::Laufwerkstyp(p); };
}

VSSSnapshot::~VSSSnapshot() {
    // Nothing may keep a snapshot or an agent alive beyond its run.
    if (VSSInstanz) VSSInstanz->ReleaseVSS();
}

void VSSSnapshot::FehlerLoggen(const std::string& text) {
    modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
    z_MainInit::LogFehler(text, true, true);
}

void VSSSnapshot::Init_VSS_Start(const std::string& quellordner, bool vss) {
    try {
        if (z_System::IsWin2000() || !vss) return;
        const std::string laufwerk = Datentraeger::Snapshotvolume(quellordner, u_.Laufwerk(quellordner));
        if (VSSAktiv == 1) {
            if (!laufwerk.empty() && laufwerk == VSSLaufwerk) return;
            Init_VSS_Ende();
        }
        if (laufwerk.empty() || u_.Laufwerkstyp(quellordner) != Datentraeger::kFest) {
            modMain::LogProtokoll(TL(3668,
                                     "Der Schnappschussdienst kann nicht genutzt werden, da sich der "
                                     "Quellordner auf keinem lokalen Laufwerk befindet."),
                                  false, 0, false, true, Protokollkategorie::Info);
            return;
        }
        modMain::LogProtokoll(TL(3664, "Starte Schnappschussdienst für Laufwerk %1...", laufwerk),
                              false, 0, false, true, Protokollkategorie::Info);
        VSSInstanz = std::make_unique<VSSClass>(u_.Agent);
        std::string pfad = laufwerk, fehler;
        const int32_t status = VSSInstanz->CopyVSS(pfad, fehler);
        if (status != 0) {
            FehlerLoggen(TL(3665, "Schnappschuss: %1 (%2)", fehler, VSS_GetErrorText(status)));
            Init_VSS_Ende();
            return;
        }
        if (pfad == laufwerk) {
            FehlerLoggen(TL(3667, "Schnappschuss: %1", fehler));
            Init_VSS_Ende();
            return;
        }
        VSSAktiv = 1;
        VSSPfad = pfad;
        VSSLaufwerk = laufwerk;
        modMain::LogProtokoll(
            TL(4095, "Der Schnappschussdienst wurde erfolgreich für Laufwerk %1 initialisiert.",
               VSSLaufwerk),
            false, 0, false, true, Protokollkategorie::Info);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_VSS_Start", "frmKV", e, {quellordner});
    }
}

std::string VSSSnapshot::SnapshotPfad(const std::string& quelldatei) const {
    if (VSSAktiv != 1 || !Unter(quelldatei, VSSLaufwerk)) return "";
    return VSSPfad + (VSSLaufwerk == "/" ? quelldatei : quelldatei.substr(VSSLaufwerk.size()));
}

void VSSSnapshot::Init_VSS_Ende() {
    if (VSSAktiv == 1 || VSSInstanz) {
        if (VSSInstanz) VSSInstanz->ReleaseVSS();
        VSSInstanz.reset();
        if (!VSSLaufwerk.empty())
            modMain::LogProtokoll(TL(3669, "Der Schnappschuss des Laufwerks %1 wurde beendet.", VSSLaufwerk));
    }
    VSSPfad.clear();
    VSSLaufwerk.clear();
    VSSAktiv = 0;
    QuelleZuruecksetzen();
}

std::string VSSSnapshot::VSS_GetErrorText(int32_t status) {
    using namespace VSSCodes;
    struct Name {
        int32_t code;
        const char* name;
    };
    static constexpr Name kNamen[] = {
        {-99, "VSS_OS_NOT_SUPPORTED"},
        {VSS_E_BAD_STATE, "VSS_E_BAD_STATE"},
        {VSS_E_PROVIDER_ALREADY_REGISTERED, "VSS_E_PROVIDER_ALREADY_REGISTERED"},
        {VSS_E_PROVIDER_NOT_REGISTERED, "VSS_E_PROVIDER_NOT_REGISTERED"},
        {VSS_E_PROVIDER_VETO, "VSS_E_PROVIDER_VETO"},
        {VSS_E_PROVIDER_IN_USE, "VSS_E_PROVIDER_IN_USE"},
        {VSS_E_OBJECT_NOT_FOUND, "VSS_E_OBJECT_NOT_FOUND"},
        {VSS_S_ASYNC_PENDING, "VSS_S_ASYNC_PENDING"},
        {VSS_S_ASYNC_FINISHED, "VSS_S_ASYNC_FINISHED"},
        {VSS_S_ASYNC_CANCELLED, "VSS_S_ASYNC_CANCELLED"},
        {VSS_E_VOLUME_NOT_SUPPORTED, "VSS_E_VOLUME_NOT_SUPPORTED"},
        {VSS_E_OBJECT_ALREADY_EXISTS, "VSS_E_OBJECT_ALREADY_EXISTS"},
        {VSS_E_VOLUME_NOT_SUPPORTED_BY_PROVIDER, "VSS_E_VOLUME_NOT_SUPPORTED_BY_PROVIDER"},
        {VSS_E_UNEXPECTED_PROVIDER_ERROR, "VSS_E_UNEXPECTED_PROVIDER_ERROR"},
        {VSS_E_CORRUPT_XML_DOCUMENT, "VSS_E_CORRUPT_XML_DOCUMENT"},
        {VSS_E_INVALID_XML_DOCUMENT, "VSS_E_INVALID_XML_DOCUMENT"},
        {VSS_E_MAXIMUM_NUMBER_OF_VOLUMES_REACHED, "VSS_E_MAXIMUM_NUMBER_OF_VOLUMES_REACHED"},
        {VSS_E_FLUSH_WRITES_TIMEOUT, "VSS_E_FLUSH_WRITES_TIMEOUT"},
        {VSS_E_HOLD_WRITES_TIMEOUT, "VSS_E_HOLD_WRITES_TIMEOUT"},
        {VSS_E_UNEXPECTED_WRITER_ERROR, "VSS_E_UNEXPECTED_WRITER_ERROR"},
        {VSS_E_SNAPSHOT_SET_IN_PROGRESS, "VSS_E_SNAPSHOT_SET_IN_PROGRESS"},
        {VSS_E_MAXIMUM_NUMBER_OF_SNAPSHOTS_REACHED, "VSS_E_MAXIMUM_NUMBER_OF_SNAPSHOTS_REACHED"},
        {VSS_E_WRITER_INFRASTRUCTURE, "VSS_E_WRITER_INFRASTRUCTURE"},
        {VSS_E_WRITER_NOT_RESPONDING, "VSS_E_WRITER_NOT_RESPONDING"},
        {VSS_E_WRITER_ALREADY_SUBSCRIBED, "VSS_E_WRITER_ALREADY_SUBSCRIBED"},
        {VSS_E_UNSUPPORTED_CONTEXT, "VSS_E_UNSUPPORTED_CONTEXT"},
        {VSS_E_VOLUME_IN_USE, "VSS_E_VOLUME_IN_USE"},
        {VSS_E_MAXIMUM_DIFFAREA_ASSOCIATIONS_REACHED, "VSS_E_MAXIMUM_DIFFAREA_ASSOCIATIONS_REACHED"},
        {VSS_E_INSUFFICIENT_STORAGE, "VSS_E_INSUFFICIENT_STORAGE"},
        {VSS_E_NO_SNAPSHOTS_IMPORTED, "VSS_E_NO_SNAPSHOTS_IMPORTED"},
        {VSS_S_SOME_SNAPSHOTS_NOT_IMPORTED, "VSS_S_SOME_SNAPSHOTS_NOT_IMPORTED"},
    };
    for (const auto& n : kNamen)
        if (n.code == status) return n.name;
    return z_API_Helper_Functions::GetAPIErrorText(true, status);
}
