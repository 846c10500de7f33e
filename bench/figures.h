// The figures that are not one operation timed in a loop: memory of a live
// date, throughput of 8 threads against 1, and the shell's start-up.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The middle value (of an even count, the upper of the two middle ones).
double median(std::vector<double> values);

// How the dates whose memory is counted are made: from named parts (their
// fields resolved), or from text (the fields the parse wrote still pending).
enum class MadeFrom { kParts, kText };

// Heap bytes a live date takes, ICU's calendar included, over a million dates.
double bytes_per_live_date(MadeFrom made_from);

struct Scaling {
  double speedup;      // throughput of 8 threads over that of 1
  double icu_speedup;  // the same for raw ICU doing the engine's part of the work
  int cores;           // CPUs this process may run on
};
Scaling thread_scaling();

// Median wall time of `tivok9 -e '1'`, in milliseconds; `fast_paths` picks
// the environment the shell runs with.
double startup_ms(bool fast_paths);

}  // namespace bench
