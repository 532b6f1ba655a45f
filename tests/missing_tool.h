// A test that needs something from outside the build (an independent reader, a locale, an
// off-screen OpenGL context) and does not find it: on a developer's machine it is skipped with
// the reason; under CI (CI=true) it fails, since CI installs everything the tests need
// (scripts/install-deps.sh) and a skipped check there is a check that never runs.
//
//   if (!found) PZW_MISSING_TOOL("no DWG readers under " << dir);
#pragma once

#include <gtest/gtest.h>

#include "missing_tool.h"

#include <cstdlib>
#include <cstring>

namespace pzw::testing {

inline bool RunningInCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace pzw::testing

#define PZW_MISSING_TOOL(message)                                                         \
    do {                                                                                  \
        if (::pzw::testing::RunningInCi())                                                \
            GTEST_FAIL() << message                                                       \
                         << " (CI=true: scripts/install-deps.sh installs what the tests " \
                            "need)";                                                      \
        else                                                                              \
            GTEST_SKIP() << message;                                                      \
    } while (false)
