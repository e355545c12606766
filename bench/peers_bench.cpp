// What other toolkits take to replace a file durably, on the same bytes in the same folders as
// the writer's benchmarks: GLib's g_file_set_contents_full, asked to be consistent and durable,
// and Qt's QSaveFile.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <string>

#include "bench_disk.h"
#include "typical_window.h"
#include "ui/file_messages.h"

#ifdef QX_BENCH_QT
#include <QSaveFile>
#include <QString>
#endif

namespace qx {
namespace {

using bench::Disk;

// The target and the bytes of a typical "Generate" on the disk; false after reporting why not.
bool prepare(benchmark::State& state, Disk disk, std::string& target, std::string& bytes) {
    const bench::BenchDisk& where = bench::benchDisk(disk);
    if (where.folder.empty()) {
        state.SkipWithError(where.kind.c_str());
        return false;
    }
    const bench::TypicalWindow typical(where.folder);
    const Result<std::string, FileError> encoded = typical.bytes();
    if (!encoded) {
        state.SkipWithError(writeFailureMessage(encoded.error()).c_str());
        return false;
    }
    target = typical.target();
    bytes = encoded.value();
    state.SetLabel(where.kind);
    return true;
}

void BM_GLibDurableReplace(benchmark::State& state, Disk disk) {
    std::string target;
    std::string bytes;
    if (!prepare(state, disk, target, bytes)) return;
    const auto flags = static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
    for (auto _ : state) {
        GError* error = nullptr;
        if (!g_file_set_contents_full(target.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), flags, 0666,
                                      &error)) {
            state.SkipWithError(error != nullptr ? error->message : "g_file_set_contents_full failed");
            g_clear_error(&error);
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_GLibDurableReplace, tmpfs, Disk::Tmpfs);
BENCHMARK_CAPTURE(BM_GLibDurableReplace, disk, Disk::Machine);

#ifdef QX_BENCH_QT
void BM_QSaveFile(benchmark::State& state, Disk disk) {
    std::string target;
    std::string bytes;
    if (!prepare(state, disk, target, bytes)) return;
    const QString name = QString::fromStdString(target);
    const auto size = static_cast<qint64>(bytes.size());
    for (auto _ : state) {
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.commit()) {
            state.SkipWithError(file.errorString().toStdString().c_str());
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_QSaveFile, tmpfs, Disk::Tmpfs);
BENCHMARK_CAPTURE(BM_QSaveFile, disk, Disk::Machine);
#endif

}  // namespace
}  // namespace qx
