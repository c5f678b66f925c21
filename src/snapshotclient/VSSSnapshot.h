#pragma once
// The copy run's snapshot of a source volume, made through the snapshot agent: at most one at a
// time, kept across folder pairs, profiles and chained profiles while the source volume stays
// the same, released at the end of the run. The run window's Init_VSS_Start, Init_VSS_Ende and
// VSS_GetErrorText live here.
#include "snapshotclient/Snapshotquelle.h"
#include "snapshotclient/VSSClass.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class VSSSnapshot : public Snapshotquelle {
  public:
    struct Umgebung {
        // The volume (mount point) of a path, and its drive type (3 fixed); default: mount table.
        std::function<std::string(const std::string&)> Laufwerk;
        std::function<int(const std::string&)> Laufwerkstyp;
        VSSAgentOptionen Agent;
    };
    explicit VSSSnapshot(Umgebung umgebung = {});
    ~VSSSnapshot() override;

    void Init_VSS_Start(const std::string& quellordner, bool vss) override;
    std::string SnapshotPfad(const std::string& quelldatei) const override;
    void Init_VSS_Ende() override;

    // The name of a status for the log.
    static std::string VSS_GetErrorText(int32_t status);

    std::unique_ptr<VSSClass> VSSInstanz;
    uint8_t VSSAktiv = 0;
    std::string VSSPfad;     // the folder the snapshot is read under
    std::string VSSLaufwerk; // the snapshotted volume's mount point

  private:
    void FehlerLoggen(const std::string& text);
    Umgebung u_;
};
