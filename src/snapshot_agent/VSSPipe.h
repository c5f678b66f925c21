#pragma once
// The snapshot agent's pipe: a Unix stream socket named "VSSPipe" in the runtime folder
// ($XDG_RUNTIME_DIR/tolvane, else /tmp/tolvane-<uid>, mode 0700). One request per connection:
// the client writes the request and shuts its sending side down (the end of the message), the
// agent answers and closes. Requests and the SnapshotReply keep their byte layout:
//   "start drive " + volume + NUL     the volume is the mount path (or folder) to snapshot
//   "freevss" NUL NUL                 release the snapshot; answered with the byte "1"
//   SnapshotReply                     int32 status (little-endian) + UTF-16LE text without NUL
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace VSSPipe {

constexpr const char* kStartDrive = "start drive ";
constexpr const char* kFreeVss = "freevss";
constexpr const char* kSocketName = "VSSPipe";
constexpr size_t kMaxMessage = 1024; // the agent's request buffer
constexpr size_t kReplyBuffer = 512; // the agent's reply buffer
constexpr size_t kClientReply = 800; // what the client reads at most
// Folder (inside the snapshotted volume) that holds the snapshots the agent makes.
constexpr const char* kSnapshotFolder = ".tolvane-snapshots";

// The runtime folder, created with mode 0700 when missing. A folder that is not a real folder
// owned by this user, or that others may enter, is refused: "" with errno set.
std::string Laufzeitordner();
// The socket's path in the runtime folder ("" when the folder is refused).
std::string SocketPfad();

// The snapshot area of a volume: where every snapshot of it lies, one folder level below.
std::string SnapshotBereich(const std::string& volume);
// The snapshot area the agent uses for `volume`: that of the top folder of its btrfs file system
// where the volume is a subvolume nested in another (an area inside the volume would lie inside
// what is copied from it), else SnapshotBereich(volume).
std::string SnapshotBereichFuer(const std::string& volume);

// Request texts, with their terminating NUL bytes.
std::string StartAnfrage(const std::string& volume);
std::string FreigabeAnfrage();
// The text of a received message: up to its first NUL, never past its length.
std::string NachrichtText(const char* data, size_t length);
// The volume named by a "start drive " message ("" when the message holds none).
std::string VolumeAusAnfrage(const std::string& text);

struct SnapshotReply {
    int32_t status = 0;
    std::string text; // UTF-8
};
// The reply bytes: status and the text as UTF-16LE without NUL.
std::string EncodeReply(int32_t status, const std::string& textUtf8);
// Status from bytes 0-3, text from byte 4 up to the first NUL with blanks trimmed at both ends.
// A reply shorter than 4 bytes gives status 0 and an empty text.
SnapshotReply DecodeReply(const std::string& bytes);

std::u16string Utf8ToUtf16(const std::string& s);
std::string Utf16ToUtf8(const std::u16string& s);

// The uid of the process at the other end of a connected Unix socket; false when unknown.
bool PeerUid(int fd, uid_t& uid);

} // namespace VSSPipe
