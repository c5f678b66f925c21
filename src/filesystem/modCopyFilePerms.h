#pragma once
// Permission copy: gives a copied file or a created folder the POSIX access-control list of its
// source (for folders also the default list that new entries inherit) with its extended
// attributes of the user namespace and, when asked, the source's owner and group, carried by
// name as far as the system lets this process set them.
#include <string>

namespace modCopyFilePerms {

// The two profile fields that decide the owner step (the caller passes them from its profile).
struct OwnerOptions {
    bool Besitzer = false;            // carry the owner over
    bool BesitzerShowNoError = false; // an owner that cannot be determined is no error
};

// "" on success, else the system's error text followed by the failed step in brackets, e.g.
// "#5 - Access is denied. [acl_set_file]". A source whose permissions cannot be read is an error
// (never silently "copied"). A symbolic link has no permissions of its own and gives "".
// `sourceAsIs` has no meaning on this system.
std::string CopyAcl(const std::string& source, const std::string& target, bool sourceAsIs = true,
                    const OwnerOptions& owner = {});

// Gives `target` the permission bits and access-control lists of `source` and, when this process
// may, its owner and group (by number). Used where a whole entry is carried over (backup folder).
// "" or the error text of the first failed step.
std::string CopyPermissions(const std::string& source, const std::string& target);

// The account name of the entry's owner; "" with the error text (ending in the failed step in
// braces) when the entry or the account cannot be found.
std::string GetFileOwner(const std::string& path, std::string& errorText);

} // namespace modCopyFilePerms
