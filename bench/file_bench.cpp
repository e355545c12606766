// "Generate" end to end on the headless window model, beside its floor and its peers, on a tmpfs
// and on the machine's disk. The floor is the same bytes made durable by the fewest system calls
// that can: a new file written and flushed, renamed over the old one, the folder flushed. Between
// the two, the writer's own file step alone shows what the checks around the floor cost, so that
// the rest of the difference is the window and the code-page conversion. The peers are what
// other toolkits take for the same file: GLib's g_file_set_contents_full, asked to be consistent
// and durable, and Qt's QSaveFile.
//
// A disk shared with other writers makes a flush now and then wait a hundred times as long as
// usual, in bursts that would fall on one benchmark and not on the next. So each round writes the
// file once in each way, the order turning from round to round, and times each write alone; the
// figures are the median times of each way, reported as counters named after it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench_disk.h"
#include "model/code_page.h"
#include "model/config_file_writer.h"
#include "model/file_system.h"
#include "ui/settings/file_messages.h"
#include "ui/headless_platform.h"
#include "ui/settings/settings_fields.h"
#include "ui/start/application.h"

#ifdef QX_BENCH_QT
#include <QSaveFile>
#include <QString>
#endif

namespace qx {
namespace {

using bench::Disk;

constexpr std::string_view kSuccess = "Create configure file success.";

// The settings window of a typical run: Italy's preset, two phones, one e-mail, the mail
// account, and the Path on the benchmark's disk.
struct TypicalWindow {
    HeadlessPlatform platform;
    Application app{platform};
    Form5* window = nullptr;

    explicit TypicalWindow(const std::string& folder) {
        app.start();
        app.startWindow().clicked(Form1Control::Label5);
        window = app.settingsWindow();
        window->pickItem(Form5Control::Combo3, "Italy");
        window->textEdited(Form5Control::Text7, "+39 333 1234567");
        window->textEdited(Form5Control::Text8, "+39 347 7654321");
        window->textEdited(Form5Control::Text12, "me@example.it");
        window->textEdited(Form5Control::Text20, "smtp.example.it");
        window->textEdited(Form5Control::Text21, "25");
        window->textEdited(Form5Control::Text19, "camera@example.it");
        window->textEdited(Form5Control::Text18, "pass word");
        platform.answerFolderBrowser(folder);
        window->clicked(Form5Control::Command4);
    }

    bool generate() {
        platform.messages.clear();
        window->clicked(Form5Control::Command2);
        return platform.messages == std::vector<std::string>{std::string(kSuccess)};
    }
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool rawFloor(const std::string& folder, const std::string& target, std::string_view bytes) {
    const std::string temporary = target + ".tmp-floor";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool written = fd >= 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    const int opened = written && ::rename(temporary.c_str(), target.c_str()) == 0
                           ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                           : -1;
    const bool flushed = opened >= 0 && ::fsync(opened) == 0;
    if (opened >= 0) ::close(opened);
    return flushed;
}

bool glibDurableReplace(const std::string& target, std::string_view bytes) {
    GError* error = nullptr;
    const auto flags = static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
    const bool replaced =
        g_file_set_contents_full(target.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), flags, 0666, &error);
    g_clear_error(&error);
    return replaced;
}

struct Way {
    const char* name;
    std::function<bool()> write;
    std::vector<double> seconds;
};

void BM_FileRound(benchmark::State& state, Disk disk) {
    const bench::BenchDisk& where = bench::benchDisk(disk);
    if (where.folder.empty()) {
        state.SkipWithError(where.kind.c_str());
        return;
    }
    TypicalWindow typical(where.folder);
    const Result<std::string, FileError> encoded =
        encodeConfigurationFile(collectSettings(typical.window->model()), activeCodePage());
    if (!encoded) {
        state.SkipWithError(writeFailureMessage(encoded.error()).c_str());
        return;
    }
    const std::string& bytes = encoded.value();
    const std::string target = configurationFilePath(typical.window->model().text(Form5Control::Text17));
    std::vector<Way> ways = {
        {"Generate", [&] { return typical.generate(); }, {}},
        {"FileStep", [&] { return bool(replaceFileAtomically(target, bytes)); }, {}},
        {"Floor", [&] { return rawFloor(where.folder, target, bytes); }, {}},
        {"GLib", [&] { return glibDurableReplace(target, bytes); }, {}},
    };
#ifdef QX_BENCH_QT
    const QString name = QString::fromStdString(target);
    ways.push_back({"QSaveFile",
                    [&] {
                        QSaveFile file(name);
                        const auto size = static_cast<qint64>(bytes.size());
                        return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size &&
                               file.commit();
                    },
                    {}});
#endif
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < ways.size(); ++i) {
            Way& way = ways[(turn + i) % ways.size()];
            const auto start = std::chrono::steady_clock::now();
            if (!way.write()) {
                state.SkipWithError((std::string(way.name) + " failed").c_str());
                return;
            }
            way.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        ++turn;
    }
    for (Way& way : ways) {
        if (way.seconds.empty()) continue;
        const auto middle = way.seconds.begin() + static_cast<std::ptrdiff_t>(way.seconds.size() / 2);
        std::nth_element(way.seconds.begin(), middle, way.seconds.end());
        state.counters[way.name] = *middle;
    }
    state.SetLabel(where.kind);
}
BENCHMARK_CAPTURE(BM_FileRound, tmpfs, Disk::Tmpfs);
BENCHMARK_CAPTURE(BM_FileRound, disk, Disk::Machine);

}  // namespace
}  // namespace qx
