#pragma once
// Where the agent's snapshots come from. A provider snapshots the volume that a path names and
// gives back the path under which the snapshot can be read. Every snapshot lies one folder below
// the volume's snapshot area (VSSPipe::SnapshotBereich).
#include <cstdint>
#include <memory>
#include <string>

class SnapshotProvider {
  public:
    virtual ~SnapshotProvider() = default;
    // Whether the volume can be snapshotted: 0, or the result code of the refusal.
    virtual int32_t VolumeAufnehmen(const std::string& volume) = 0;
    // Makes the snapshot: 0 and the path to read it under, or a result code.
    virtual int32_t SnapshotErstellen(const std::string& volume, std::string& pfad) = 0;
    // Releases the snapshot made last, if there is one: "" or what went wrong.
    virtual std::string SnapshotFreigeben() = 0;
    // Removes what agents that no longer run left in the volume's snapshot area (an agent that
    // was killed holds its snapshot beyond its end); the number removed. Never a snapshot that a
    // running agent holds, nor anything the agents did not make.
    virtual int32_t ResteEntfernen(const std::string& volume) {
        (void)volume;
        return 0;
    }
};

// A read-only btrfs snapshot of a btrfs subvolume (the caller must be allowed to make one).
std::unique_ptr<SnapshotProvider> BtrfsProvider();
// A copy of a folder, made read-only; used by the tests.
std::unique_ptr<SnapshotProvider> KopierProvider();
// The provider the agent runs with: "copy" in TOLVANE_SNAPSHOT_PROVIDER selects the copying one.
std::unique_ptr<SnapshotProvider> ProviderAusUmgebung();
