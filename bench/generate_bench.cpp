// "Generate" end to end on the headless window model, beside its floor: the same bytes made
// durable by the fewest system calls that can (a new file written and flushed, renamed over
// the old one, the folder flushed) and nothing else. Between the two, the writer's own file
// step alone shows what the checks around the floor cost, so that the rest of the difference
// is the window and the code-page conversion. Each runs on a tmpfs and on the machine's disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "bench_disk.h"
#include "model/file_system.h"
#include "typical_window.h"
#include "ui/file_messages.h"

namespace qx {
namespace {

constexpr std::string_view kSuccess = "Create configure file success.";

using bench::Disk;

void BM_Generate(benchmark::State& state, Disk disk) {
    const bench::BenchDisk& where = bench::benchDisk(disk);
    if (where.folder.empty()) {
        state.SkipWithError(where.kind.c_str());
        return;
    }
    bench::TypicalWindow typical(where.folder);
    typical.window->clicked(Form5Control::Command2);
    if (typical.platform.messages != std::vector<std::string>{std::string(kSuccess)}) {
        state.SkipWithError(("Generate failed: " + typical.platform.messages.back()).c_str());
        return;
    }
    for (auto _ : state) {
        typical.platform.messages.clear();
        typical.window->clicked(Form5Control::Command2);
    }
    state.SetLabel(where.kind);
}
BENCHMARK_CAPTURE(BM_Generate, tmpfs, Disk::Tmpfs);
BENCHMARK_CAPTURE(BM_Generate, disk, Disk::Machine);

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void BM_GenerateRawFloor(benchmark::State& state, Disk disk) {
    const bench::BenchDisk& where = bench::benchDisk(disk);
    if (where.folder.empty()) {
        state.SkipWithError(where.kind.c_str());
        return;
    }
    const bench::TypicalWindow typical(where.folder);
    const Result<std::string, FileError> bytes = typical.bytes();
    const std::string target = typical.target();
    const std::string temporary = target + ".tmp-floor";
    if (!bytes) {
        state.SkipWithError(writeFailureMessage(bytes.error()).c_str());
        return;
    }
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const bool written = fd >= 0 && writeAll(fd, bytes.value()) && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        const int folder = written && ::rename(temporary.c_str(), target.c_str()) == 0
                               ? ::open(where.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                               : -1;
        const bool flushed = folder >= 0 && ::fsync(folder) == 0;
        if (folder >= 0) ::close(folder);
        if (!flushed) {
            state.SkipWithError("the raw write failed");
            break;
        }
    }
    state.SetLabel(where.kind);
}
BENCHMARK_CAPTURE(BM_GenerateRawFloor, tmpfs, Disk::Tmpfs);
BENCHMARK_CAPTURE(BM_GenerateRawFloor, disk, Disk::Machine);

void BM_ReplaceFileAtomically(benchmark::State& state, Disk disk) {
    const bench::BenchDisk& where = bench::benchDisk(disk);
    if (where.folder.empty()) {
        state.SkipWithError(where.kind.c_str());
        return;
    }
    const bench::TypicalWindow typical(where.folder);
    const Result<std::string, FileError> bytes = typical.bytes();
    const std::string target = typical.target();
    if (!bytes) {
        state.SkipWithError(writeFailureMessage(bytes.error()).c_str());
        return;
    }
    for (auto _ : state) {
        if (!replaceFileAtomically(target, bytes.value())) {
            state.SkipWithError("the replacement failed");
            break;
        }
    }
    state.SetLabel(where.kind);
}
BENCHMARK_CAPTURE(BM_ReplaceFileAtomically, tmpfs, Disk::Tmpfs);
BENCHMARK_CAPTURE(BM_ReplaceFileAtomically, disk, Disk::Machine);

}  // namespace
}  // namespace qx
