// Shared by the shortcuts: two of them rely on ICU's internal layout, which
// its API does not promise: held_state.h reads a calendar's protected members,
// and shared_zone.h relies on the order in which ICU's calendar tries its zone
// classes. They compile only against the ICU major versions they were tested
// on, which the build lists (TIVOK9_ICU_TESTED_MAJORS in the top
// CMakeLists.txt, which also refuses any other ICU when configuring).
#pragma once

#include <unicode/uvernum.h>

#ifndef TIVOK9_ICU_TESTED_MAJORS
#error "TIVOK9_ICU_TESTED_MAJORS (the ICU major versions the engine was tested on) comes from the build"
#endif

namespace tivok9::engine {

inline constexpr int kIcuTestedMajors[] = {TIVOK9_ICU_TESTED_MAJORS};

constexpr bool icu_layout_is_tested() {
  for (int major : kIcuTestedMajors)
    if (major == U_ICU_VERSION_MAJOR_NUM) return true;
  return false;
}

static_assert(icu_layout_is_tested(),
              "this ICU's internal layout is untested: run the tests of the fast paths against it before "
              "adding its major version to TIVOK9_ICU_TESTED_MAJORS");

}  // namespace tivok9::engine
