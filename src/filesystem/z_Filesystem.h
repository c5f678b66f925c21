#pragma once
#include <sys/stat.h>
// The file-system toolbox: every place of the program that takes a path apart, tests, measures,
// reads, moves, deletes, creates, dates or gives attributes to a file or folder goes through here.
//
// Paths are native: "/" is the only separator these operations know, there are no drive letters.
// A "drive" is the mounted volume that holds a path (see MountTable.h). Paths that begin with two
// slashes ("//server/share/...") are taken apart like network paths. Sizes are whole bytes in an
// int64_t, dates are local date serials (DateSerial.h), attributes are the Windows bit values
// (mapping: R = owner may not write, H = name starts with ".", D = folder, L = symbolic link, the
// others from the extended attribute user.DOSATTRIB, see DosAttrib.h).
//
// Expected failures come back as false, 0 or an error text ("" = success) worded as
// z_API_Helper_Functions::GetAPIErrorText does ("#" + Windows error number + " - " + message).
// Unexpected errors are handed to modMain::FehlerReport and the operation returns its neutral
// value. Operations whose Windows twins had an "_W" (wide) and an 8-bit member exist under both
// names; on this system they are the same operation.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace z_Filesystem {

// Windows attribute bits as the program's texts and rules use them.
enum FileAttribute : uint32_t {
    FILE_ATTRIBUTE_READONLY = 0x1,
    FILE_ATTRIBUTE_HIDDEN = 0x2,
    FILE_ATTRIBUTE_SYSTEM = 0x4,
    FILE_ATTRIBUTE_DIRECTORY = 0x10,
    FILE_ATTRIBUTE_ARCHIVE = 0x20,
    FILE_ATTRIBUTE_NORMAL = 0x80,
    FILE_ATTRIBUTE_TEMPORARY = 0x100,
    FILE_ATTRIBUTE_SPARSE_FILE = 0x200,
    FILE_ATTRIBUTE_REPARSE_POINT = 0x400,
    FILE_ATTRIBUTE_COMPRESSED = 0x800,
    FILE_ATTRIBUTE_OFFLINE = 0x1000,
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED = 0x2000,
    FILE_ATTRIBUTE_ENCRYPTED = 0x4000,
    FILE_ATTRIBUTE_VIRTUAL = 0x10000,
};

// What a find returns for one entry (the entry itself; a symbolic link is not followed).
// Times are POSIX times (UTC) with nanoseconds; the creation time is the birth time where the
// file system keeps one, else the modification time.
struct FindData {
    uint32_t dwFileAttributes = 0;
    timespec ftCreationTime{};
    timespec ftLastAccessTime{};
    timespec ftLastWriteTime{};
    int64_t nFileSize = 0;
    std::string cFileName; // the name as the file system stores it, without folder
    uint32_t nFileSizeHigh() const { return static_cast<uint32_t>(static_cast<uint64_t>(nFileSize) >> 32); }
    uint32_t nFileSizeLow() const { return static_cast<uint32_t>(static_cast<uint64_t>(nFileSize)); }
};

// The largest size the program's size type carries (922,337,203,685,477 bytes).
constexpr int64_t kMaxSize = 922337203685477LL;

// ---- Path and file-name strings (pure text functions; "/" separates) ----
std::string xGetFileName(const std::string& path);
std::string xGetFileNameWithoutExtension(const std::string& path);
std::string xGetExtension(const std::string& text);
// True when the name ends in `ext` (given with its dot), ASCII letters in either case.
bool xHasExtension(std::string_view name, std::string_view ext);
std::string xRemoveExtensionTemp(const std::string& text);
std::string xGetPath(const std::string& path);
std::string xGetLastPathname(const std::string& path);
// Parent folder: "/a/b" and "/a/b/" give "/a"; "/a" gives "/"; "/" gives "".
std::string xGetParentFolder(const std::string& path);
// Root: "/" for an absolute path; "//server/share" for a network path.
std::string xGetRootPath(const std::string& path);
// Drive: "/" for an absolute path; "//server/share/" for a network path; "" for anything else.
std::string xGetDrive(const std::string& path);
// The root turned into a folder name: "//server/share/a" gives "server/share/a", "/a/b" "a/b".
std::string xGetPathWithRootAsPath(const std::string& path);
// Without root: "/a/b/" gives "a/b"; "//server/share/a" gives "share/a".
std::string xGetPathWithoutRoot(const std::string& path);
// Adds "/" when missing (after trimming blanks); changes the caller's text and returns it.
std::string xAddBackslash(std::string& path);
std::string xWithBackslash(const std::string& path);
// Removes one closing "/" and trims blanks; the root "/" stays "/". Changes the caller's text.
std::string xRemoveBackslash(std::string& path);
std::string xWithoutBackslash(const std::string& path);
// Without any closing "/" (no blanks trimmed); the root "/" stays "/".
std::string xNoTrailingSlash(std::string path);
// With a closing "/" where it has none (no blanks trimmed); "" becomes "/".
std::string xWithTrailingSlash(std::string path);
// False when the name holds one of \ / : * ? " < > |.
bool xFileNameOK(const std::string& name);
// The name of the entry as the file system stores it (wildcards: first match); "" when none.
std::string xGetFileNameFromFile(const std::string& path);
inline intptr_t xFarProc(intptr_t value) { return value; }

// ---- File tests, sizes and content ----
// True when an entry (file, folder or link) exists; a name pattern (* ?) matches case-insensitively.
bool xExistFile_W(const std::string& path);
bool xExistFile(const std::string& path);
bool xExistFileWFD_W(const std::string& path, FindData& fd);
// True when the file cannot be opened for reading; the error text is then "#" code " - " message.
bool xFileOpenError(const std::string& path, std::string& errorText);
// Opens a regular file for reading (close-on-exec, plus `flags`) without ever blocking: a FIFO, a
// socket or a device is refused (-1, errno EINVAL) instead of waiting for a writer. `st` (when
// given) receives the open file's status. The descriptor keeps O_NONBLOCK, which means nothing for
// a regular file.
int xOpenRegularForReading(const std::string& path, int flags = 0, struct stat* st = nullptr);
// The process id in the name of a temporary file of the program
// (".<name>.<pid>.<n>.h<host>.<mark>.tvpart", or the older ".<name>.<pid>.<n>.<mark>.tvpart"); 0
// when the name is not one. The mark is a check sum of the rest of the name that only the program
// writes: a user's file that merely looks like one of these is no temporary file, is copied as any
// other and never cleaned up.
int xCopyTempPid(std::string_view name);
// Whose temporary file a name is: none (no temporary name of the program), this machine's, another
// machine's (written into a shared folder there: its process number means nothing here), or
// unknown (the older form, which names no machine).
enum class TempOwner { None, Own, Foreign, Unknown };
// The folder a letter-case rename moves an entry into between its two steps, where a volume keeps
// the old spelling on a plain rename (".<name>.<pid>.<n>.h<host>.<mark>.tvcasedir" beside it; the
// entry keeps its own name in it), and the process id in such a name of this machine (0 for any
// other name: a user's, another machine's, or a temporary file's). The older form
// (".<name>….tvcase", the entry itself under that name) counts too: `alteForm` tells it, and
// `eingebettet` gets the name in it (cut to kTempNameLength bytes).
std::string xCaseTempNameFor(const std::string& name);
std::string xCaseTempNameOf(std::string_view name, int pid, unsigned counter);
int xCaseTempPid(std::string_view name, bool* alteForm = nullptr, std::string* eingebettet = nullptr);
TempOwner xTempOwner(std::string_view name);
// The host part of this machine's temporary names ("h" and 12 hex digits of a check sum of
// /etc/machine-id, else of the host name).
const std::string& xTempHost();
// The mark of a temporary name whose part before it is `stamm` (".<name>.<pid>.<n>[.h<host>]").
std::string xTempTag(std::string_view stamm);
// The name every temporary file of the program is written under until it is complete:
// "<folder>/.<name>.<pid>.<n>.h<host>.<mark>.tvpart" beside `path` (the name cut to
// kTempNameLength bytes). One pattern, so that one clean-up rule (xCopyTempPid, xTempOwner) finds
// the leftovers of every interrupted copy or move.
constexpr size_t kTempNameLength = 186;
std::string xTempPathFor(const std::string& path);
std::string xTempNameFor(const std::string& name);
// The temporary name of process `pid`'s copy number `counter` of `name` (tests make leftovers so):
// of this machine, of the machine with host part `host`, or ("" ) in the older form.
std::string xTempNameOf(std::string_view name, int pid, unsigned counter);
std::string xTempNameOf(std::string_view name, int pid, unsigned counter, std::string_view host);

// Whether the file system of `folder` takes names that differ only in letter case for one name
// (exFAT, FAT, most SMB shares): a file of the program's temporary name is made there and looked
// for in capitals; where nothing can be made, an entry that is there is looked for so. Tests
// install a rule of their own (an empty function restores the probe).
bool xFoldsCase(const std::string& folder);
void SetFoldsCaseRule(std::function<bool(const std::string&)> rule);
// The name with its letters in lower case (Unicode letters, independent of the process locale):
// two names with one key are one name where the file system folds case.
std::string xCaseKey(std::string_view name);
// Attribute bits; 0 when the entry cannot be read (also for patterns).
uint32_t xGetFileAttributesWide(const std::string& path);
int64_t xGetFileSizeByPath_W(const std::string& path);
int64_t xGetFileSizeByPath(const std::string& path);
int64_t xGetFileSizeByWFD_W(const FindData& fd);
int64_t xGetFileSizeByWFD(const FindData& fd);
// Size of an open file (descriptor); 0 and the error text (logged as well) after a failure.
int64_t xGetFileSizeByHandle(int fileDescriptor, const std::string& fileName, std::string& errorText);
// Size from two 32-bit halves by the size rule; low half -1 gives 0.
int64_t xGetFileSizeByValues(int32_t low, int32_t high, const std::string& fileName = "");
// Moves the position (method 0 start, 1 current, 2 end); returns the low 32 bits of the new
// position, or 0xFFFFFFFF on failure. low/high receive the halves the position was split into.
uint32_t xSetFilePointerPos(int fileDescriptor, int64_t position, int moveMethod, int32_t& low, int32_t& high);
// Reads a whole UTF-8 text file and appends it to `text`. False when the file cannot be opened,
// its size cannot be read, a read fails (text replaced by the message) or the run asks to stop
// (`stopped` set, text left as it was).
bool XGetFileContentW(const std::string& path, std::string& text, bool* stopped = nullptr);

// ---- Single entries (links never followed), the safe copy and moves ----
// The error text of an errno as every operation here words it.
std::string xErrnoText(int err);
bool xEntryExists(const std::string& path);   // any entry, also a dangling link
bool xIsFolderEntry(const std::string& path); // a folder, not a link to one
// Gives the folder `target` the permission bits of the folder `source` (the owner keeps read,
// write and search, so that the folder can be filled); "" or the error text.
std::string xCopyFolderMode(const std::string& source, const std::string& target);
// A folder that is the root of a mount (another file system, or a bind mount), which recursive
// deletions, copies and moves never enter.
bool xIsMountPoint(const std::string& path);
// The text that reports such a folder as left alone.
std::string xMountedFolderText(const std::string& path);
int64_t xEntrySize(const std::string& path);  // -1 when the entry cannot be read
// The last-write time as a local date serial; 0 when the entry cannot be read.
double xEntryDate(const std::string& path);
// The entry's creation date: its birth time where the file system keeps one, else its last-write
// date (0 when the entry cannot be read).
double xEntryCreationDate(const std::string& path);
// Tests: creation dates of their own for the paths the rule answers (a result below 0 leaves the
// path's own); an empty function restores the file system's.
void SetCreationDateRule(std::function<double(const std::string&)> rule);
// Progress of one transfer: total and done bytes; false cancels (the copy is then removed).
using CopyProgress = std::function<bool(int64_t total, int64_t done)>;
// Copies a regular file under a temporary name beside `target` (xTempPathFor) and renames it over
// `target` when complete and synced; mode, times and stored attributes go along. A source that is
// no regular file is refused without being opened for long. "" or the error text.
std::string xCopyFileSafe(const std::string& source, const std::string& target, const CopyProgress& progress = {});
// Copies the rest of an open file into another from their current offsets (copy_file_range, else
// a plain loop). 0 or an errno.
int xCopyContent(int in, int out);
// Moves an entry, replacing `target`: a rename; across volumes, and where the file system cannot
// rename between the two places (GVfs shares), the safe copy (a link as a link) and then the
// deletion of the source. Folders are only renamed. "" or the error text.
std::string xMoveEntry(const std::string& source, const std::string& target, const CopyProgress& progress = {});
// Deletes a file or link, or a folder with everything below it (links removed, never followed).
// A missing entry counts as deleted. "" or the error text.
std::string xDeleteEntry(const std::string& path);
// One entry of a folder listing.
struct FolderEntry {
    std::string name;
    bool folder = false; // a folder itself, not a link to one
    bool hidden = false; // the name begins with "."
};
// The entries of a folder (without "." and ".."). False with the error text when the folder
// cannot be listed, so that an unreadable folder is never taken for an empty one.
bool xListFolder(const std::string& folder, std::vector<FolderEntry>& entries, std::string& errorText);

// ---- Moving and deleting files ----
// Move or rename, replacing an existing target file; across volumes it copies and deletes.
std::string xMoveFile_W(const std::string& source, const std::string& target);
// Renames a file or folder within its volume and never replaces: an existing target (file,
// folder, even an empty one, or a link) refuses with the system's "file exists" text. "" = success.
std::string xRenameNoReplace(const std::string& source, const std::string& target);
// The same, and the target keeps the source's times and attributes. lastError gets the Windows
// error number of a failed step.
std::string xMoveFileWithDate_W(const std::string& source, const std::string& target, long& lastError);
// True when the file is gone (a missing file or folder counts as gone). With `force` a write
// protection is cleared and the deletion tried once more.
bool xDeleteFile_W(const std::string& path, bool force, std::string& errorText);
bool xDeleteFile(const std::string& path, bool force, std::string& errorText, bool notFoundIsError = false);
// Moves a file or folder (one closing "/" removed from each path): into `target` when that is an
// existing folder, else to the name `target`; across volumes by copy and delete. "" = success.
std::string xMoveSH(const std::string& source, const std::string& target);
// Deletes a file or a whole folder, with `recycle` into the Trash (never deleted for good when
// the Trash cannot take it). 0 on success, else a shell code for xGetErrorTextFromSH; `detail`
// receives the system's error text.
long xDeleteFolderSHwide(const std::string& path, bool recycle, std::string* detail = nullptr);
long xDeleteFileSHwide(const std::string& path, bool recycle, std::string* detail = nullptr);
std::string xGetErrorTextFromSH(long code, bool withCode);

// ---- Folders ----
// True only when the path is a folder (or a link to one); a closing "/" does not matter.
bool xExistFolder_W(const std::string& path);
bool xExistFolder(const std::string& path);
bool xExistFolder_W2(const std::string& path, FindData& fd);
// The folder itself or, for one not made yet (or a file's path), the nearest folder above it;
// "/" at the most.
std::string xExistingFolderOrAbove(std::string path);
// True when the folder holds no entry; a missing folder counts as empty, one that cannot be
// listed does not.
bool xDirEmpty_W(const std::string& path);
bool xDirEmpty(const std::string& path);
bool xDirHaveSubFolders_W(const std::string& path);
// Creates every missing level of an absolute path: 1 when all exist afterwards, else 0 and the
// error text.
int32_t xCreatePath(const std::string& path, std::string& errorText);
// Creates one folder, after the template's attributes when one is given. 1 on success, 0 on
// failure; `lastError` (when given) receives the Windows error number (183 = already exists).
int32_t xCreateDirectory_W(const std::string& path, const std::string& templateFolder, long* lastError = nullptr);
// Removes an empty folder, clearing a write protection when needed; non-zero on success.
int32_t RemoveDirectoryForce_W(const std::string& path);
int32_t RemoveDirectoryForce(const std::string& path);
// Deletes a folder tree. Symbolic links are removed as links and never followed. True only when
// the folder is gone afterwards; the error text lists one piece per entry that stayed.
bool xDeleteFolder_W(const std::string& path, std::string& errorText, bool unused = false);
// Copies the content of `source` into the existing folder `target`, overwriting files of the same
// name; links are copied as links. "" on success, else one piece per entry that failed.
std::string xCopyFilesRekurisv_W(const std::string& source, const std::string& target);
std::string xCopyFilesRekurisv(const std::string& source, const std::string& target);

// ---- Drives, volumes and temporary files (the volume that holds a path) ----
// Type text of the volume; driveType receives 0 unknown, 1 none, 2 removable, 3 fixed, 4 remote,
// 5 CD/DVD, 6 RAM disk.
std::string xGetDriveTypeString(const std::string& drive, int32_t& driveType);
// Volume label, "(no label)" when it has none; "" and the error text on failure.
std::string xGetDriveLabel(const std::string& drive, std::string& errorText);
// File-system name (ext4, btrfs, vfat, ...); "?" and the error text on failure.
std::string xGetFileSystemName_W(const std::string& drive, std::string& errorText);
bool xExistDrive(const std::string& drive);
// Free bytes of the volume (all free blocks, not the caller's quota); 0 on failure.
int64_t xGetFreeDiskSize(const std::string& path);
// Mount points of the mounted volumes, each with closing "/", separated by one blank
// (`withoutSlash`: without the closing "/").
std::string GetAllDriveString(bool withoutSlash = false);
std::string GetWinDir();
// Temporary folder with closing "/"; "" on failure (logged).
std::string xGetTempDir();
// Creates an empty file TVN<unique>.tmp in the folder (unique 0: chosen here) and returns its
// path; "" on failure (logged).
std::string xGetTempFileName(std::string& folder, uint32_t unique = 0);

// ---- File dates and attributes ----
constexpr double kInvalidDate = 62133.874988426; // 9 Feb 2070 20:59:59
double xGetFileDateCreationByWFD(const FindData& fd, const std::string& name);
double xGetFileDateLastWriteByWFD(const FindData& fd, const std::string& name);
double xGetFileDateLastAccessByWFD(const FindData& fd, const std::string& name);
double xGetFileDateCreationByPath_W(const std::string& path);
double xGetFileDateLastWriteByPath_W(const std::string& path);
// Copies access and modification time (nanoseconds kept) and the attributes of source to target.
std::string xCopyFileDate_W(const std::string& source, const std::string& target);
// The step, in seconds, in which the file system of `folder` keeps modification times as the
// comparison of two dates sees them (never below a whole second): 2 for FAT, else 1. Known file
// system types are looked up in the mount table; for other FUSE volumes a file of the program's
// temporary name is given a date and read back (1 where nothing can be made). Tests install a
// rule of their own (an empty function restores the look-up).
int xDateStep(const std::string& folder);
void SetDateStepRule(std::function<int(const std::string&)> rule);
// Whether the file system of `folder` refuses or alters names a Windows share cannot hold (see
// xNameRefused): SMB and CIFS mounts, GVfs SMB shares, exFAT and FAT. Known types are looked up in
// the mount table (GVfs by its share's folder); for FUSE block volumes (exFAT through FUSE shows
// as fuseblk) a file of the program's temporary name with a colon is tried once per volume. Tests
// install a rule of their own (an empty function restores the look-up).
bool xRestrictsNames(const std::string& folder);
void SetRestrictsNamesRule(std::function<bool(const std::string&)> rule);
// A name such a file system cannot hold as it stands: one ending in a dot or a blank, or with a
// control character or one of : * ? " < > | \ in it.
bool xNameRefused(std::string_view name);
// After a copy took its name: 0 when its modification time is the source's as the volume keeps it
// (cut to at most 2 s); 1 when the file system dropped it and it is kept now that it was set again
// by path; 2 when it cannot be kept there. `dir` is a folder descriptor or AT_FDCWD. With `seen`,
// the file's status as last looked at there (when 0 or 1).
int xConfirmCopyDate(int dir, const std::string& name, const struct stat& source, struct stat* seen = nullptr);
// Whether the file system of `folder` keeps the times a copy was given on its open file (futimens)
// through close and rename, so that they need no look after the rename: the local file systems of
// the kernel (ext4, XFS, btrfs, tmpfs and the like) with no other volume mounted below `folder`.
// Tests install a rule of their own (an empty function restores the look-up).
bool xKeepsCopyDates(const std::string& folder);
void SetKeepsCopyDatesRule(std::function<bool(const std::string&)> rule);
// Whether the file system of `folder` may give a file a modification time of its own after
// close() returned: the server closes the file some time later and then sets the time of its
// last write, so that a time set before is lost (an SMB share through GVfs, CIFS, NFS and the
// other network file systems, every FUSE file system but the block drivers, whose release the
// kernel waits for). Also where such a volume is mounted below `folder`. Tests install a rule of
// their own (an empty function restores the look-up).
bool xDatesMoveAfterClose(const std::string& folder);
void SetDatesMoveAfterCloseRule(std::function<bool(const std::string&)> rule);
// Where below `folder` that is so, each ending in '/': `folder` itself when its volume is such a
// file system, else the mount points of such volumes below it (none: every copy there keeps the
// date it was given). Under a test rule `folder` when the rule says so.
std::vector<std::string> xPlacesDatesMoveAfterClose(const std::string& folder);
// Sets the times of the entry to the local date (0 = now).
std::string xChangeFileDate_W(const std::string& path, double date);
// Gives the target the source's attributes.
std::string xCopyFileAttributeW(const std::string& source, const std::string& target);
// Sets attribute bits on an entry (R, and the stored bits); "" on success.
std::string xSetFileAttributesW(const std::string& path, uint32_t attributes);
std::string xFormatFileAttribute(int64_t attributes, bool withPrefix = false, const std::string& prefix = "");
// unit 0 bytes, 1 KB, 2 MB, 3 GB, 5 TB; decimals 1 = two places.
std::string xFormatFileSizeWithSpacer(int32_t unit, int64_t size, int32_t width, bool showUnit, uint8_t decimals);

// ---- Shell folders and the desktop ----
// Special folder by Windows number (0 desktop, 5 documents, 7 autostart, 26 application data,
// 28 local application data, 35 common application data, ...) from the XDG folders; "" if none.
std::string xGetSystemFolderPathSH(int32_t csidl);
// Known folder by its identifier text "{GUID}"; "" when unknown.
std::string xGetKnownFolderPath(const std::string& guidText);
inline std::string xGetKnownFolderPathV(const std::string& guidText) { return xGetKnownFolderPath(guidText); }
std::string StringFromPointerW(const char* text);
// Opens a file with the desktop's program for it (a program is started with `parameters`). With
// `openWith`, or when no program is associated with the file's type, the chooser of a program
// is shown instead.
void xShellExecuteW(const std::string& operation, const std::string& file, const std::string& parameters,
                    const std::string& workingFolder, int windowStyle, bool openWith);
void xOpenFileW(const std::string& file, const std::string& parameters, bool openWith);
// Opens a file with the desktop's program for its type and never runs the file itself, even when
// it is executable (a file of the compared folders, a download); the chooser when none is
// associated.
void xOpenDocumentW(const std::string& file);
// The chooser of a program for a file, set by the windows: whether a program is associated with
// the file's type, and showing the chooser. Without it every file goes to the desktop's opener.
struct Programmwahl {
    std::function<bool(const std::string& file)> HatProgramm;
    std::function<void(const std::string& file)> Waehlen;
};
void SetProgrammwahl(Programmwahl wahl);
void xExploreFolderW(const std::string& folder);
inline void xShellExecute(const std::string& operation, const std::string& file, const std::string& parameters,
                          const std::string& workingFolder, int windowStyle) {
    xShellExecuteW(operation, file, parameters, workingFolder, windowStyle, false);
}
inline void xExploreFolder(const std::string& folder) { xExploreFolderW(folder); }
void xSelectInExplorerW(const std::string& file);
void xShowFileAttributesWide(const std::string& path);

} // namespace z_Filesystem
