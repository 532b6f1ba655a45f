// The start-up of the model's own test program: the design layer lies above it, so every code
// gets the base influence area and perimeter classes, which answer none, registered explicitly.
// Without a registration a column cannot be made (ENoDesignClasses).
#include <gtest/gtest.h>

#include "parameter/seams/code_classes.h"

namespace pzw {
namespace {

class TBaseClassesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { TCodeClasses::RegisterBaseClasses(); }
};

[[maybe_unused]] ::testing::Environment* const gBaseClassesEnvironment =
    ::testing::AddGlobalTestEnvironment(new TBaseClassesEnvironment);

}  // namespace
}  // namespace pzw
