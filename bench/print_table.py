#!/usr/bin/env python3
"""Prints the one table of scripts/bench from Google Benchmark's JSON output and, when given,
the start-up figures of bench/startup/measure-startup, each figure beside the goal it is held to.
    print_table.py CORE_JSON [STARTUP_TSV]"""
import json
import os
import platform
import sys


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = ""
    try:
        with open("/proc/meminfo") as info:
            kib = int(info.readline().split()[1])
            memory = f", {kib / 1024 / 1024:.0f} GiB RAM"
    except (OSError, ValueError, IndexError):
        pass
    load = os.getloadavg()[0] if hasattr(os, "getloadavg") else 0.0
    return f"{os.cpu_count()} cores, {model}{memory}, Linux {platform.release()}, load {load:.1f} at the start"


# The ways in which BM_FileRound writes the file, each reported as a counter of that name.
FILE_WAYS = ("Generate", "FileStep", "Floor", "GLib", "QSaveFile")


def figures_of(path):
    """Each benchmark's repetitions: the wall-clock seconds of each, its label and its counters.
    A round of the file benchmark gives one figure per way of writing the file, named
    BM_FileRound/DISK/WAY, whose repetitions are the median times of that way in each repetition.
    Aggregates are left out: the median and the spread are taken here from the repetitions."""
    with open(path) as f:
        data = json.load(f)
    figures = {}

    def add_run(name, seconds, run):
        entry = figures.setdefault(name, {"runs": [], "label": run.get("label", ""), "keys": run.get("keys")})
        if "runs" in entry:
            entry["runs"].append(seconds)

    for run in data["benchmarks"]:
        if run.get("run_type") == "aggregate":
            continue
        name = run.get("run_name", run["name"])
        if run.get("error_occurred"):
            figures[name] = {"error": run.get("error_message", "failed")}
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run.get("time_unit", "ns")]
        ways = [way for way in FILE_WAYS if way in run]
        for way in ways:
            add_run(f"{name}/{way}", run[way], run)
        if not ways:
            add_run(name, run["real_time"] * scale, run)
    for entry in figures.values():
        if "runs" in entry:
            entry["seconds"] = median(entry["runs"])
    return figures


def duration(seconds):
    if seconds < 1e-6:
        return f"{seconds * 1e9:.0f} ns"
    if seconds < 1e-3:
        return f"{seconds * 1e6:.2f} µs"
    if seconds < 1:
        return f"{seconds * 1e3:.1f} ms"
    return f"{seconds:.2f} s"


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def megabytes(kib):
    return f"{kib / 1024:.1f} MB"


def time_with_spread(times):
    """A median start-up time with the fastest and the slowest start beside it."""
    return f"{duration(median(times))} ({duration(min(times))}–{duration(max(times))})"


def startup(path, add):
    """The rows of bench/startup/measure-startup's figures: per toolkit the median time until
    the start window is mapped and the median peak RSS, each against the least program of the
    same toolkit, then the size of each executable."""
    starts = {}
    sizes = []
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts[0] == "start" and len(parts) == 5:
                starts.setdefault(parts[1], {}).setdefault(parts[2], []).append((float(parts[3]), int(parts[4])))
            elif parts[0] == "size" and len(parts) == 5:
                sizes.append((parts[1], parts[2], int(parts[3]), int(parts[4])))
    for group, runs in starts.items():
        if "real" not in runs or "minimal" not in runs:
            continue
        # The Qt program is held to the goals of its start-up work; the Windows one, under Wine,
        # to the earlier ones.
        qt = group.startswith("Qt")
        time_goal, memory_goal = (1.3, 8) if qt else (1.2, 10)
        times = {kind: [t for t, _ in kind_runs] for kind, kind_runs in runs.items()}
        real_time = median(times["real"])
        add(f"{group}: start window mapped ({len(runs['real'])} runs)", time_with_spread(times["real"]))
        add("  the minimal window", time_with_spread(times["minimal"]))
        if "anchor" in runs:
            add("  the minimal window with a text, the icon and the JPEG", time_with_spread(times["anchor"]))
        ratio = real_time / median(times["minimal"])
        add("  start window / minimal window", f"{ratio:.2f} ×", f"≤ {time_goal} ×",
            "met" if round(ratio, 2) <= time_goal else "MISSED")
        if "anchor" in runs:
            ratio = real_time / median(times["anchor"])
            add("  start window / minimal window with a text, the icon and the JPEG", f"{ratio:.2f} ×", "≤ 1.1 ×",
                "met" if round(ratio, 2) <= 1.1 else "MISSED")
        real_rss = median([k for _, k in runs["real"]])
        minimal_rss = median([k for _, k in runs["minimal"]])
        more = real_rss - minimal_rss
        add(f"{group}: peak RSS, against the minimal window",
            f"{megabytes(real_rss)} against {megabytes(minimal_rss)} (+{megabytes(more)})", f"≤ + {memory_goal} MB",
            "met" if more <= memory_goal * 1024 else "MISSED")
        if "anchor" in runs:
            anchor_rss = median([k for _, k in runs["anchor"]])
            add(f"{group}: peak RSS of the minimal window with a text, the icon and the JPEG",
                f"{megabytes(anchor_rss)} (+{megabytes(anchor_rss - minimal_rss)} on the minimal window)")
    for group, name, built, stripped in sizes:
        group = group.split(",")[0]
        windows = group.startswith("Windows")
        verdict = lambda size: ("met" if size <= 2 * 1024 * 1024 else "MISSED") if windows else ""
        goal = "≤ 2 MB" if windows else ""
        add(f"{group}: size of {name} as built", megabytes(built / 1024), goal, verdict(built))
        add(f"{group}: size of {name} without debug information (strip)", megabytes(stripped / 1024), goal,
            verdict(stripped))


def main():
    figures = figures_of(sys.argv[1])
    rows = []

    def time_of(name):
        return figures.get(name, {}).get("seconds")

    def add(figure, value, goal="", verdict=""):
        rows.append((figure, value, goal, verdict))

    def timed(figure, name, goal_seconds=None, per_key=False):
        entry = figures.get(name)
        if entry is None:
            add(figure, "not measured")
            return
        if "error" in entry:
            add(figure, "failed: " + entry["error"])
            return
        seconds = entry["seconds"]
        text = f"{duration(seconds)} ({duration(min(entry['runs']))}–{duration(max(entry['runs']))})"
        if per_key and entry.get("keys"):
            text = f"{duration(seconds / entry['keys'])} per key ({entry['keys']:.0f} keys, {duration(seconds)} in all)"
        if goal_seconds is None:
            add(figure, text)
        else:
            add(figure, text, f"≤ {duration(goal_seconds)}", "met" if seconds <= goal_seconds else "MISSED")

    def ratio(figure, name, against, goal=None):
        mine, theirs = time_of(name), time_of(against)
        if not mine or not theirs:
            add(figure, "not measured")
            return
        value = mine / theirs
        if goal is None:
            add(figure, f"{value:.2f} ×")
        else:
            add(figure, f"{value:.2f} ×", f"≤ {goal:.1f} ×", "met" if value <= goal else "MISSED")

    # The ways of writing the same 25 lines into the same folder, round by round, on a tmpfs and
    # on the disk of the working directory.
    for disk in ("tmpfs", "disk"):
        way = lambda name: f"BM_FileRound/{disk}/{name}"
        error = figures.get(f"BM_FileRound/{disk}", {}).get("error")
        if error:
            add(f"File rounds on the {disk}", "failed: " + error)
            continue
        label = figures.get(way("Generate"), {}).get("label") or disk
        timed(f'"Generate", headless, into a folder on {label}', way("Generate"))
        timed("  the writer's file step alone (replaceFileAtomically)", way("FileStep"))
        timed("  raw floor: write, fsync, rename, fsync of the folder", way("Floor"))
        timed("  GLib g_file_set_contents_full, CONSISTENT | DURABLE", way("GLib"))
        timed("  Qt QSaveFile (flushes the file, not the folder)", way("QSaveFile"))
        ratio("  Generate / GLib", way("Generate"), way("GLib"), 1.1)
        ratio("  file step / GLib", way("FileStep"), way("GLib"), 1.0)
        ratio("  Generate / floor", way("Generate"), way("Floor"))
        ratio("  file step / floor", way("FileStep"), way("Floor"))
        ratio("  QSaveFile / GLib", way("QSaveFile"), way("GLib"))
    timed("Code-page conversion of the record, ASCII (1252)", "BM_EncodeRecord/ascii_1252")
    timed("Country cascade: one pick in \"Country\"", "BM_CountryCascade", 5e-6)
    timed("findCountry over every key", "BM_FindCountryEveryKey", per_key=True)
    timed("findPreset over every key", "BM_FindPresetEveryKey", per_key=True)
    timed("Reader: a whole 25-line file (1252)", "BM_ReadFile")
    timed("Code-page conversion of a full record, Latin (1252)", "BM_EncodeRecord/latin_1252")
    timed("Code-page conversion of a full record, Chinese (936)", "BM_EncodeRecord/chinese_936")

    for path in sys.argv[2:]:
        startup(path, add)

    print(f"Machine: {machine()}")
    print("Wall-clock medians of repetitions run alternately, with the fastest and the slowest repetition in")
    print("brackets. The file figures come from rounds that write the file once in each way, each way's")
    print("repetition counting its median write; each ratio is of two medians measured in this one run.")
    print("Start-up under an Xvfb of its own.")
    widths = [max(len(row[i]) for row in rows + [("Figure", "Value", "Goal", "")]) for i in range(4)]
    header = ("Figure", "Value", "Goal", "")
    for row in [header] + rows:
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip())


if __name__ == "__main__":
    main()
