#pragma once

#include <string>

namespace qx::bench {

// Where the file benchmarks write: a tmpfs of their own, which measures the program and the
// system calls rather than a disk, and a folder on the disk of the working directory, which
// measures what a user waits for.
enum class Disk { Tmpfs, Machine };

struct BenchDisk {
    std::string folder;  // empty when there is none
    std::string kind;    // what it is, or why there is none
};

const BenchDisk& benchDisk(Disk disk);

}  // namespace qx::bench
