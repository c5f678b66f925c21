#include "filesystem/Wurzelvolumes.h"

#include "filesystem/MountTable.h"
#include "platform/AtomicFile.h"

#include <sys/stat.h>

namespace wurzelvolumes {

std::string DateiPfad(const std::string& profilordner, const std::string& profilname) {
    return profilordner + profilname + ".volumes";
}

// One record a root: root, mount point and file system, each ended by a NUL (no path holds one).
Tabelle Lesen(const std::string& datei) {
    Tabelle t;
    std::string text;
    if (!AtomicFile::Read(datei, text)) return t;
    std::string felder[3];
    int feld = 0;
    size_t anfang = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\0') continue;
        felder[feld++] = text.substr(anfang, i - anfang);
        anfang = i + 1;
        if (feld == 3) {
            if (!felder[0].empty() && !felder[1].empty()) t[felder[0]] = Volume{felder[1], felder[2]};
            feld = 0;
        }
    }
    return t;
}

std::string Schreiben(const std::string& datei, const Tabelle& tabelle) {
    std::string text;
    for (const auto& [wurzel, v] : tabelle) {
        for (const std::string* s : {&wurzel, &v.MountPoint, &v.FsType}) {
            text += *s;
            text += '\0';
        }
    }
    return AtomicFile::Write(datei, text, 0600);
}

std::optional<Volume> Jetzt(const std::string& pfad) {
    const auto v = z_MountTable::VolumeOf(pfad);
    if (!v) return std::nullopt;
    return Volume{v->MountPoint, v->FsType};
}

bool NichtBereit(const std::string& wurzel, const Volume& damals) {
    const auto jetzt = Jetzt(wurzel);
    if (!jetzt) return false; // nothing to tell
    if (jetzt->MountPoint != damals.MountPoint) {
        // A volume mounted since at or below the root's old one is the user's: it holds the root
        // now. Only a volume that is gone leaves the path to the one above it.
        for (const auto& e : z_MountTable::Current().Entries())
            if (e.MountPoint == damals.MountPoint) return false;
        return true;
    }
    struct stat st {};
    const bool da = ::stat(wurzel.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return !da && jetzt->FsType != damals.FsType;
}

} // namespace wurzelvolumes
