/*
 * Finds the folder that the file benchmarks write in for each Disk: a small tmpfs mounted through
 * test::ScopedTmpfs, or a fresh mkdtemp folder in the working directory labelled with its file
 * system. Each is made on the first call for its Disk and kept in function-local statics, so later
 * calls return the same BenchDisk. When one cannot be had, folder is empty and kind says why.
 */
#include "bench_disk.h"

#include <sys/statfs.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "support/scoped_mount.h"

namespace qx::bench {
namespace {

// Reads the type with statfs. A failed call gives a fixed text instead of an error, and an
// unlisted type is shown as its number in hex.
std::string fileSystemName(const std::string& folder) {
    struct statfs system = {};
    if (::statfs(folder.c_str(), &system) != 0) return "unknown file system";
    switch (static_cast<unsigned long>(system.f_type)) {
        case 0xEF53:
            return "ext4";
        case 0x01021994:
            return "tmpfs";
        case 0x58465342:
            return "xfs";
        case 0x9123683E:
            return "btrfs";
        case 0x794C7630:
            return "overlayfs";
        default: {
            char hex[32];
            std::snprintf(hex, sizeof hex, "file system 0x%lx", static_cast<unsigned long>(system.f_type));
            return hex;
        }
    }
}

// A fresh folder in the working directory, removed when the process ends.
class WorkingFolder {
public:
    WorkingFolder() {
        // mkdtemp rewrites the trailing six X's in place, so the name must stay writable and end
        // with them. On failure path_ stays empty, which benchDisk reports as no folder.
        std::string name = (std::filesystem::current_path() / "qx-bench-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) path_ = name;
    }
    ~WorkingFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, so only one object ever removes the folder.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const BenchDisk& benchDisk(Disk disk) {
    // Both live until the process ends: every file benchmark of the run shares them.
    if (disk == Disk::Tmpfs) {
        static const std::unique_ptr<test::ScopedTmpfs> tmpfs = std::make_unique<test::ScopedTmpfs>(4u << 20);
        static const BenchDisk mounted = tmpfs->mounted() ? BenchDisk{tmpfs->path().string(), "tmpfs"}
                                                          : BenchDisk{"", "no tmpfs (" + tmpfs->why() + ")"};
        return mounted;
    }
    static const std::unique_ptr<WorkingFolder> folder = std::make_unique<WorkingFolder>();
    static const BenchDisk machine = folder->path().empty() ? BenchDisk{"", "no folder in the working directory"}
                                                            : BenchDisk{folder->path(), fileSystemName(folder->path())};
    return machine;
}

}  // namespace qx::bench
