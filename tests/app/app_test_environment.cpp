// The start-up of the application test program, as the program does it: design classes, the
// language texts (English) and the catalogues of the build tree's share folder, the project
// file service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app_fixture.h"
#include "data/project_file_io.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"

namespace pzw::test {

std::string ShareFolder() {
    const char* share = std::getenv("PZW_TEST_SHARE_DIR");
    return share ? std::string(share) + "/" : std::string();
}

namespace {

class TAppEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        ASSERT_FALSE(ShareFolder().empty()) << "PZW_TEST_SHARE_DIR is not set";
        RegisterDesignClasses();
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareFolder() + "lang", nullptr);
        fMachine = std::make_unique<TIniSettings>(ShareFolder() + "pzw.ini", TIniSettings::TAccess::ReadOnly);
        auto catalogues = std::make_unique<TdmPZWDB>(ShareFolder() + "data", *fMachine);
        catalogues->ConnectStahlPilzDB();
        catalogues->LoadPZWDB(true);
        SetdmPZWDB(std::move(catalogues));
        InstallParameterServices(dmPZWDB());
        TProject::SetFileIO(&fFileIO);
    }
    void TearDown() override {
        TProject::SetFileIO(nullptr);
        InstallParameterServices(nullptr);
        SetdmPZWDB(nullptr);
        FreeLanguageResources();
    }

  private:
    std::unique_ptr<TIniSettings> fMachine;
    TProjectFileIO fFileIO;
};

[[maybe_unused]] ::testing::Environment* const gAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TAppEnvironment);

}  // namespace
}  // namespace pzw::test
