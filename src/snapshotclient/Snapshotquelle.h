#pragma once
// What the copy run needs of snapshots: per folder pair make, keep or give up the snapshot of the
// source volume; map a source file to the path it can be read under from that snapshot; release
// at the end of the run. VSSSnapshot does it with the snapshot agent, SnapshotquelleDouble in
// tests.
#include <cstdint>
#include <string>

class Snapshotquelle {
  public:
    virtual ~Snapshotquelle() = default;

    // Per folder pair, before its walk: `quellordner` is the pair's source root, `vss` the
    // profile's option.
    virtual void Init_VSS_Start(const std::string& quellordner, bool vss) = 0;
    // The path under which a source file can be read from the active snapshot; "" when no
    // snapshot of the file's volume is active.
    virtual std::string SnapshotPfad(const std::string& quelldatei) const = 0;
    // At the end of the run (also a stopped one): releases the snapshot.
    virtual void Init_VSS_Ende() = 0;

    // Set by the copy routines when the last copy read its source from the snapshot; cleared
    // before each copy and by Init_VSS_Ende.
    int16_t VSSQuelleBenutzt = 0;
    std::string VSSQuelldatei;

    void QuelleZuruecksetzen() {
        VSSQuelleBenutzt = 0;
        VSSQuelldatei.clear();
    }
    void QuelleAusSnapshot(const std::string& snapshotPfad) {
        VSSQuelleBenutzt = -1;
        VSSQuelldatei = snapshotPfad;
    }
    // A move may remove its source only when the copy read the live file: content read from
    // the snapshot may be older than the file that stays behind.
    bool QuelleEntfernbar() const { return VSSQuelleBenutzt == 0; }
};
