// The start-up of the calculation test program: the design classes are registered once before
// any test runs, as the calculation libraries do at their start.
#include <gtest/gtest.h>

#include "design/design_registration.h"

namespace pzw {
namespace {

class TCalcEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { RegisterDesignClasses(); }
};

[[maybe_unused]] ::testing::Environment* const gCalcEnvironment =
    ::testing::AddGlobalTestEnvironment(new TCalcEnvironment);

}  // namespace
}  // namespace pzw
