#pragma once
// A stand-in for the snapshot agent in tests of the copy run: a "snapshot" of a volume is a
// folder the test prepared. Records what the run asked for.
#include "snapshotclient/Snapshotquelle.h"

#include <map>
#include <string>
#include <vector>

class SnapshotquelleDouble : public Snapshotquelle {
  public:
    // Volume (folder prefix) → folder that holds its snapshot.
    std::map<std::string, std::string> Snapshots;
    std::vector<std::string> Aufrufe; // "start <path>", "ende"
    std::string AktivesVolume;

    void Init_VSS_Start(const std::string& quellordner, bool vss) override {
        Aufrufe.push_back("start " + quellordner);
        if (!vss) return;
        AktivesVolume.clear();
        for (const auto& [volume, snapshot] : Snapshots)
            if (Unter(quellordner, volume)) AktivesVolume = volume;
    }
    std::string SnapshotPfad(const std::string& quelldatei) const override {
        if (AktivesVolume.empty() || !Unter(quelldatei, AktivesVolume)) return "";
        return Snapshots.at(AktivesVolume) + quelldatei.substr(AktivesVolume.size());
    }
    void Init_VSS_Ende() override {
        Aufrufe.push_back("ende");
        AktivesVolume.clear();
        QuelleZuruecksetzen();
    }

  private:
    static bool Unter(const std::string& path, const std::string& volume) {
        return path.compare(0, volume.size(), volume) == 0 &&
               (path.size() == volume.size() || path[volume.size()] == '/' || volume.back() == '/');
    }
};
