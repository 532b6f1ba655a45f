// On a real X display: OpenGL views are made where a context can be had, and the program
// starts with a project file from its command line, shows its window and quits from the File
// menu. The screenshot of the window is left in the test results folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QOpenGLWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/backstage.h"
#include "app/calc_library.h"
#include "app/gl_view_factory.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/ribbon.h"
#include "app/splash.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "data/dm_pzw.h"
#include "data/project_file_io.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stahlpilz.h"
#include "platform/language_texts.h"
#include "units/unit_system.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* aName) {
    const char* value = std::getenv(aName);
    return value ? value : "";
}

TEST(GlViewFactory, MakesARealOpenGLViewOnADisplay) {
    ASSERT_TRUE(CanCreateGlContext())
        << "no OpenGL context on " << QGuiApplication::platformName().toStdString();
    QWidget host;
    host.resize(200, 150);
    QWidget* view = CreateGlView(MakeBlankGlView, &host, "view");
    view->resize(200, 150);
    EXPECT_FALSE(IsGlPlaceholder(view));
    auto* gl = qobject_cast<QOpenGLWidget*>(view);
    ASSERT_NE(gl, nullptr);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QImage frame = gl->grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(Qt::white));
}

// The splash picture (looked at; its fade is tested without a display).
TEST(Splash, PaintsItsPicture) {
    ASSERT_FALSE(Env("PZW_TEST_SHARE_DIR").empty());
    // English texts (stored language 9).
    InitLanguageResources(9, Env("PZW_TEST_SHARE_DIR") + "/lang", nullptr);
    TfrmSplash splash;
    const QImage picture = splash.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(800, 600));
    // The dark background and the light name of the program.
    EXPECT_LT(picture.pixelColor(5, 5).lightness(), 80);
    const fs::path output = Env("PZW_TEST_OUTPUT_DIR");
    if (!output.empty()) {
        fs::create_directories(output);
        EXPECT_TRUE(picture.save(QString::fromStdString((output / "app_splash.png").string())));
    }
    FreeLanguageResources();
}

class ProgramWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        fDir = fs::temp_directory_path() / ("pzw-program-" + std::to_string(random()));
        fs::create_directories(fDir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(fDir, ec);
        SwitchUnitSystem(false);
    }
    fs::path fDir;
};

TEST_F(ProgramWindow, StartsWithAProjectFileAndQuitsFromTheFileMenu) {
    ASSERT_FALSE(Env("PZW_TEST_SHARE_DIR").empty());
    const fs::path file = fDir / "Warehouse B.pzwc";
    {
        RegisterDesignClasses();
        TProjectFileIO io;
        TProject::SetFileIO(&io);
        TProject project;
        project.FPositions->NewPosition(bvEC2)->FNumber = "Column B4";
        project.SaveToFile(file);
        TProject::SetFileIO(nullptr);
    }
    TProgramFolders folders{Env("PZW_TEST_SHARE_DIR"), (fDir / "user.ini").string(), (fDir / "data").string(),
                            Env("PZW_TEST_CALC_DIR")};
    TProgram program(QStringList{"PZWCalculation", QString::fromStdString(file.string())}, folders);
    TPZWMainForm& window = program.MainWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);

    EXPECT_TRUE(window.windowTitle().endsWith(" - Warehouse B.pzwc")) << window.windowTitle().toStdString();
    for (const char* dock : {"dockInput", "dockGraphic", "dockPlausibility"}) {
        auto* found = window.findChild<QDockWidget*>(dock);
        ASSERT_NE(found, nullptr) << dock;
        EXPECT_TRUE(found->isVisible()) << dock;
    }
    EXPECT_FALSE(IsGlPlaceholder(window.GraphicView()));
    // A calculation through the program's libraries, so that the picture shows its messages.
    ASSERT_TRUE(program.CalcLibraries().IsLoaded(TCalcFamily::EU))
        << program.CalcLibraries().LoadError(TCalcFamily::EU);
    window.FormStart()->Commands().ByTag(6)->trigger();
    for (int i = 0; i < 1200 && window.CalculationRunning(); ++i) QTest::qWait(50);
    ASSERT_FALSE(window.CalculationRunning());
    EXPECT_NE(window.Data().GetCurrentPosition()->CurrentResult(), nullptr);
    QTest::qWait(100);

    const QPixmap shot = window.screen()->grabWindow(window.winId());
    ASSERT_FALSE(shot.isNull());
    const fs::path output = Env("PZW_TEST_OUTPUT_DIR").empty() ? fDir : fs::path(Env("PZW_TEST_OUTPUT_DIR"));
    fs::create_directories(output);
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "app_main_window.png").string())));

    // Wide enough for the ribbon's full logo (wider than the virtual screen: the ribbon is
    // painted on its own).
    window.resize(1500, 800);
    QTest::qWait(200);
    EXPECT_TRUE(
        window.Ribbon()->grab().save(QString::fromStdString((output / "app_ribbon_wide.png").string())));

    // File menu (its picture beside the window's), then Exit.
    QTest::mouseClick(window.Ribbon()->ApplicationButton(), Qt::LeftButton);
    ASSERT_TRUE(window.BackstageOpen());
    QTest::qWait(100);
    EXPECT_TRUE(window.screen()
                    ->grabWindow(window.winId())
                    .save(QString::fromStdString((output / "app_backstage.png").string())));
    auto* exit = window.Backstage()->findChild<QToolButton*>("btnactExit");
    ASSERT_NE(exit, nullptr);
    // The calculation's results are unsaved work: Exit asks whether to save them (No).
    bool asked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                asked = true;
                no->click();
            }
    });
    answer.start(50);
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(fs::exists(fDir / "user.ini"));
    EXPECT_TRUE(fs::exists(fDir / "data" / "PZW.recent.files"));
}

// Without the steel-shear-head catalogue the program tells at start which file it misses, opens
// its main window with what it has, and says so again when a position with a steel shear head
// is to be calculated.
TEST_F(ProgramWindow, StartsWithoutTheSteelHeadCatalogueAndSaysWhichFileIsMissing) {
    ASSERT_FALSE(Env("PZW_TEST_SHARE_DIR").empty());
    const fs::path share = fDir / "share";
    fs::copy(Env("PZW_TEST_SHARE_DIR"), share, fs::copy_options::recursive);
    const fs::path missing = share / "data" / "VStahlPilz.db";
    ASSERT_TRUE(fs::remove(missing));
    TProgramFolders folders{share.string(), (fDir / "user.ini").string(), (fDir / "data").string(),
                            Env("PZW_TEST_CALC_DIR")};
    TProgram program(QStringList{"PZWCalculation"}, folders);
    ASSERT_EQ(program.CatalogueMessages().size(), 1u);

    TMessageBoxReader box;
    box.Expect();
    program.ShowMainWindow();
    TPZWMainForm& window = program.MainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A first start speaks German; the message names the file, says why and what it means.
    EXPECT_EQ(box.Text().toStdString(), "Der Stahlpilzkatalog „" + missing.string() +
                                            "“ konnte nicht gelesen werden.\nDie Datei existiert nicht.\n"
                                            "Das Programm läuft ohne ihn, es können aber keine Stahlpilze "
                                            "gewählt oder bemessen werden. Installieren Sie das Programm "
                                            "erneut, um den Katalog wiederherzustellen.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowTitle().startsWith("PZW Berechnung")) << window.windowTitle().toStdString();

    // A position of the approval code with a steel shear head chosen: the run is refused with
    // the file named, and no result appears.
    TPZWPosition& position = *window.Data().GetCurrentPosition();
    position.SetBemessungsvorschrift(bvEC2_Z_90_9_901);
    position.FStahlpilz->FIsChecked = true;
    ASSERT_TRUE(position.CanStahlpilz());
    box.Expect();
    window.FormStart()->Commands().ByTag(6)->trigger();
    for (int i = 0; i < 100 && box.Text().isEmpty(); ++i) QTest::qWait(20);
    EXPECT_EQ(box.Text().toStdString(), "Die Position kann nicht berechnet werden: Der Stahlpilzkatalog „" +
                                            missing.string() + "“ konnte nicht geöffnet werden.");
    EXPECT_FALSE(window.CalculationRunning());
    EXPECT_EQ(position.CurrentResult(), nullptr);
    window.close();
}

// Each catalogue that is missing, damaged or unreadable is named at start with its reason; the
// others are read.
TEST_F(ProgramWindow, EachCatalogueThatCannotBeReadIsNamedWithItsReason) {
    ASSERT_FALSE(Env("PZW_TEST_SHARE_DIR").empty());
    struct TCase {
        const char* File;
        const char* Damage;  // nullptr: the file is removed
        const char* Task;    // the first line without the file name
        const char* Reason;
    };
    const TCase cases[] = {
        {"VPZW.db", nullptr, "Der Dübelkatalog", "Die Datei existiert nicht."},
        {"VPZW.db", "no database", "Der Dübelkatalog", "Die Datei ist beschädigt."},
        {"VStahlPilz.db", "no catalogue", "Der Stahlpilzkatalog", "Die Datei ist beschädigt."},
        {"VPZWGT.db", nullptr, "Der Gitterträgerkatalog", "Die Datei existiert nicht."},
        {"VPZWGT.db", "{\"MGT\":", "Der Gitterträgerkatalog", "Die Datei ist beschädigt."},
    };
    for (const TCase& c : cases) {
        const fs::path share = fDir / "share";
        fs::remove_all(share);
        fs::copy(Env("PZW_TEST_SHARE_DIR"), share, fs::copy_options::recursive);
        const fs::path file = share / "data" / c.File;
        fs::remove(file);
        if (c.Damage) std::ofstream(file) << c.Damage;
        TProgramFolders folders{share.string(), (fDir / "user.ini").string(), (fDir / "data").string(),
                                Env("PZW_TEST_CALC_DIR")};
        TProgram program(QStringList{"PZWCalculation"}, folders);
        ASSERT_EQ(program.CatalogueMessages().size(), 1u) << c.File << " " << (c.Damage ? c.Damage : "");
        const std::string& message = program.CatalogueMessages().front();
        EXPECT_EQ(
            message.rfind(std::string(c.Task) + " „" + file.string() + "“ konnte nicht gelesen werden.\n" +
                              c.Reason + "\nDas Programm läuft ohne ihn",
                          0),
            0u)
            << message;
    }
}

}  // namespace
}  // namespace pzw::test
