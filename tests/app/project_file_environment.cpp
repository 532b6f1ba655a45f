// The project file service of the program, installed once for the window tests (the rest of
// the start-up is app_test_support.cpp's).
#include <gtest/gtest.h>

#include "data/project_file_io.h"
#include "parameter/model/project.h"

namespace pzw::test {
namespace {

class TProjectFileEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { TProject::SetFileIO(&fFileIO); }
    void TearDown() override { TProject::SetFileIO(nullptr); }

  private:
    TProjectFileIO fFileIO;
};

[[maybe_unused]] ::testing::Environment* const gProjectFileEnvironment =
    ::testing::AddGlobalTestEnvironment(new TProjectFileEnvironment);

}  // namespace
}  // namespace pzw::test
