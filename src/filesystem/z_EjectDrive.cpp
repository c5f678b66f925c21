/*
 * Ejects the disk behind a path by running udisksctl, and classifies the volume that holds it.
 * xEjectDrive looks the path up in the mount table, lets xGetDriveType decide whether removal is
 * allowed, then unmounts the disk's volumes before powering it off. Commands, waits and the
 * device-to-disk lookup go through the replaceable backend. Throughout, an empty string from a
 * backend step means success and any other text is the failure reason.
 */
#include "filesystem/z_EjectDrive.h"
#include "filesystem/FsDetail.h"
#include "filesystem/MountTable.h"
#include "filesystem/ShellLauncher.h"
#include "platform/Austauschbar.h"
#include "platform/Programmlog.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace z_EjectDrive {
namespace {

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

class UdisksBackend : public Backend {
public:
    std::string Unmount(const std::string& device) override {
        return Call({"udisksctl", "unmount", "--no-user-interaction", "-b", device});
    }
    std::string PowerOff(const std::string& disk) override {
        return Call({"udisksctl", "power-off", "--no-user-interaction", "-b", disk});
    }
    void Wait(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    std::string DiskOf(const std::string& device) override { return z_MountTable::DiskOf(device); }

private:
    static std::string Call(const std::vector<std::string>& argv) {
        std::string out;
        const int rc = z_ShellLauncher::Current().Run(argv, &out);
        if (rc == 0) return "";
        out = Trim(out);
        // A silent failure still needs a text, since "" would read as success: exit code 1 without
        // output gives "udisksctl unmount: exit code 1".
        return out.empty() ? argv[0] + " " + argv[1] + ": exit code " + std::to_string(rc) : out;
    }
};

Austauschbar<Backend> g_backend{&Herstellen<UdisksBackend, Backend>};

} // namespace

Backend& Current() {
    return *g_backend.Holen();
}

void SetBackend(std::shared_ptr<Backend> backend) {
    g_backend.Setzen(std::move(backend));
}

int32_t xGetDriveType(const std::string& path) {
    try {
        const auto v = z_MountTable::VolumeOf(path);
        if (!v) return z_MountTable::DRIVE_NO_ROOT_DIR;
        // A fixed type with the removable flag becomes 2 instead of 3, which is what lets
        // xEjectDrive accept such a disk.
        if (v->Type == z_MountTable::DRIVE_FIXED && v->Removable) return z_MountTable::DRIVE_REMOVABLE;
        return v->Type;
    } catch (const std::exception& e) {
        modMain::FehlerReport("xGetDriveType", "z_EjectDrive", e, {path});
        return 0;
    }
}

bool xEjectDrive(const std::string& path, std::string& reason) {
    try {
        const auto v = z_MountTable::VolumeOf(path);
        // The prefix test turns away volumes without a device node, such as network mounts, before
        // any command runs.
        if (!v || v->Device.rfind("/dev/", 0) != 0) {
            reason = z_Filesystem::detail::ErrText(ENODEV) + " (" + path + ")";
            return false;
        }
        const int32_t type = xGetDriveType(path);
        if (type != z_MountTable::DRIVE_REMOVABLE && type != z_MountTable::DRIVE_CDROM) {
            reason = z_Filesystem::detail::ErrText(ENOTSUP) + " (" + v->Device + ")";
            return false;
        }
        Backend& backend = Current();
        std::string disk = backend.DiskOf(v->Device);
        // With no parent disk known, the volume's own device is the one unmounted and powered off.
        if (disk.empty()) disk = v->Device;
        std::string last;
        // Four failing tries wait three times, 1500 ms in all.
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (attempt > 0) backend.Wait(500);
            // A message left from the previous try would otherwise block the power-off below.
            last.clear();
            // Every volume of that disk that is still mounted goes first.
            for (const auto& e : z_MountTable::Current().Entries()) {
                if (e.Device.rfind("/dev/", 0) != 0) continue;
                if (e.Device != disk && backend.DiskOf(e.Device) != disk) continue;
                last = backend.Unmount(e.Device);
                // One volume that stays mounted ends this pass, and the non-empty text skips the
                // power-off.
                if (!last.empty()) break;
            }
            if (last.empty()) last = backend.PowerOff(disk);
            if (last.empty()) return true;
        }
        reason = last;
        return false;
    } catch (const std::exception& e) {
        modMain::FehlerReport("xEjectDrive", "z_EjectDrive", e, {path, reason});
        return false;
    }
}

} // namespace z_EjectDrive
