// The start-up of the design test program: the design classes are registered once before any
// test runs, as the program and the calculation libraries do at their start.
#include <gtest/gtest.h>

#include "design/design_registration.h"

namespace pzw {
namespace {

class TDesignEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { RegisterDesignClasses(); }
};

[[maybe_unused]] ::testing::Environment* const gDesignEnvironment =
    ::testing::AddGlobalTestEnvironment(new TDesignEnvironment);

}  // namespace
}  // namespace pzw
