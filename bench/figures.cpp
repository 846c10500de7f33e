/*
 * Takes readings that cover a whole process: heap growth while a million dates stay alive, the
 * speedup of eight threads over one, and the run time of a spawned shell. For the speedup,
 * speedup_of hands date_work or icu_work to run_threads, so stack and ICU go through the same
 * timing and the same median. Memory and threads are measured in this process, under whatever
 * fast-path setting the caller has made. The shell is a child process, so startup_ms passes its
 * setting through the environment.
 */
#include "figures.h"

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "icu.h"
#include "stack.h"

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// What a script thread does with dates: read one, shift it, print it.
void date_work(int rounds) {
  tivok9::Interp& in = interp();
  Tag date = tag(u"date"), add = tag(u"add"), format = tag(u"format");
  Args text_arg{text(u"2008-03-01 12:30")}, day{Arg(tag(u"day"), Value::integer(1))};
  Args pattern{text(u"yyyy-MM-dd HH:mm:ss")};
  for (int i = 0; i < rounds; ++i) {
    Value d = in.call_free(date, text_arg);
    in.call_member(d, add, day);
    in.call_member(d, format, pattern);
  }
}

// The same engine work in raw ICU: parse with the winning pattern into a
// fresh calendar, add a day, format.
void icu_work(int rounds) {
  constexpr std::u16string_view kText = u"2008-03-01 12:30";
  UDateFormat* reader = icu::formatter(u"yyyy-MM-dd HH:mm");
  UDateFormat* writer = icu::formatter(u"yyyy-MM-dd HH:mm:ss");
  UCalendar* prototype = icu::calendar_at(0);
  UChar out[64];
  for (int i = 0; i < rounds; ++i) {
    UErrorCode status = U_ZERO_ERROR;
    // The parse and the add write into the calendar, so each round works on a clone and the
    // prototype stays as it was opened.
    UCalendar* calendar = ucal_clone(prototype, &status);
    int32_t position = 0;
    udat_parseCalendar(reader, calendar, kText.data(), static_cast<int32_t>(kText.size()), &position,
                       &status);
    ucal_add(calendar, UCAL_DATE, 1, &status);
    udat_formatCalendar(writer, calendar, out, 64, nullptr, &status);
    // One check covers the whole chain, because ICU calls do nothing once status holds a failure;
    // the first error arrives here unchanged.
    icu::check(status, "icu_work");
    ucal_close(calendar);
  }
  ucal_close(prototype);
}

// Wall time for `threads` threads each doing `rounds` rounds of `work`.
double run_threads(int threads, int rounds, void (*work)(int)) {
  std::vector<std::thread> pool;
  auto start = Clock::now();
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([rounds, work] {
      interp();  // loads the module once, outside anything timed by the caller's ratio
      work(rounds);
    });
  // The clock is read after the last join, so the slowest thread sets the time.
  for (auto& thread : pool) thread.join();
  return seconds_since(start);
}

// Throughput of 8 threads over that of 1, median of three pairs of runs.
double speedup_of(void (*work)(int), int rounds) {
  run_threads(8, rounds / 4, work);  // warms every thread's caches and the allocator
  std::vector<double> one, eight;
  // Runs of one and of eight threads alternate, so a slow spell of the machine is less likely to
  // hit one side alone.
  for (int i = 0; i < 3; ++i) {
    one.push_back(run_threads(1, rounds, work));
    eight.push_back(run_threads(8, rounds, work));
  }
  // Eight threads do eight times the work of one, hence the factor: 1 s for one thread and 2 s for
  // eight gives 8 * 1 / 2 = 4, and equal times give the full 8.
  return 8 * median(one) / median(eight);
}

}  // namespace

// Takes a copy because it sorts. The list must not be empty; 21 runs give index 10, the eleventh
// smallest.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double bytes_per_live_date(MadeFrom made_from) {
  constexpr size_t kDates = 1'000'000;
  tivok9::Interp& in = interp();
  Tag date = tag(u"date");
  Args arguments = made_from == MadeFrom::kParts
                       ? Args{Arg(tag(u"year"), Value::integer(2008)), Arg(tag(u"month"), Value::integer(3))}
                       : Args{text(u"2008-03-01 12:30")};
  std::vector<Value> live;
  // Reserved before the first reading, so the vector's own storage stays out of the difference and
  // never grows during the count.
  live.reserve(kDates);
  in.call_free(date, arguments);  // caches and formatters made before the count starts
  malloc_trim(0);
  size_t before = mallinfo2().uordblks;
  for (size_t i = 0; i < kDates; ++i) live.push_back(in.call_free(date, arguments));
  // Read while `live` still holds every date; once they are released, the difference would no
  // longer be their size.
  size_t after = mallinfo2().uordblks;
  return static_cast<double>(after - before) / kDates;
}

Scaling thread_scaling() {
  constexpr int kRounds = 4000;
  double stack = speedup_of(date_work, kRounds);
  double raw_icu = speedup_of(icu_work, kRounds);
  cpu_set_t set;
  // The affinity mask counts the CPUs this process may use, so a run pinned to 4 of 16 reports 4.
  // The hardware count is only the fallback.
  int cores = sched_getaffinity(0, sizeof set, &set) == 0
                  ? CPU_COUNT(&set)
                  : static_cast<int>(std::thread::hardware_concurrency());
  return {stack, raw_icu, cores};
}

double startup_ms(bool fast_paths) {
  std::vector<std::string> environment;
  // An inherited setting is dropped first, so fast_paths alone decides what the child sees.
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("TIVOK9_NO_FAST_PATHS=")) environment.emplace_back(*e);
  if (!fast_paths) environment.emplace_back("TIVOK9_NO_FAST_PATHS=1");
  std::vector<char*> envp;
  // Pointers are taken only once `environment` is complete, since growing it could move the
  // strings they point into. The list must end in a null pointer.
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  char shell[] = TIVOK9_SHELL_PATH, dash_e[] = "-e", one[] = "1";
  char* argv[] = {shell, dash_e, one, nullptr};

  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<double> runs;
  for (int i = 0; i < 21; ++i) {
    auto start = Clock::now();
    pid_t pid;
    // A failed spawn or an exit other than 0 gives -1, which print_figures shows as a goal not
    // met.
    if (posix_spawn(&pid, shell, &quiet, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    runs.push_back(seconds_since(start) * 1000);
  }
  posix_spawn_file_actions_destroy(&quiet);
  return median(runs);
}

}  // namespace bench
