#pragma once
// The attribute store: the Windows attribute bits that a POSIX file has no place for (archive,
// system, temporary, offline, not content-indexed, ...) kept in the extended attribute
// user.DOSATTRIB as Samba keeps them (the value begins with "0x" and the bits in hexadecimal).
// Where the file system allows no extended attributes nothing is stored and nothing is an error.
#include <cstdint>
#include <string>

namespace z_DosAttrib {

// Bits that come from the entry itself and are never taken from the store.
constexpr uint32_t kDerivedBits = 0x1 | 0x2 | 0x10 | 0x400 | 0x80;

// The stored bits (without the derived ones); 0 when there is no store value.
uint32_t Read(const std::string& path);
// Stores the bits (derived ones dropped). An entry without value gets none when the bits are 0.
// Returns 0, or the errno of a failure other than "not supported here".
int Write(const std::string& path, uint32_t attributes);
// Text form written to the store: "0x" + lower-case hexadecimal + NUL.
std::string Encode(uint32_t attributes);
// Bits of a stored value; 0 when it is not in the text form.
uint32_t Decode(const std::string& value);

} // namespace z_DosAttrib
