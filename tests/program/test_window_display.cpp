// The whole window as a user sees it on a screen of 1280 x 720 and of 1920 x 1080, in English and
// in German, with a calculated position opened (golden pictures; PZW_UPDATE_GOLDEN=1 rewrites
// them, then look at them), and the drawing fitted into its view again after the window changed
// its size.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "../pages/golden_picture.h"
#include "calc_eu_fixtures.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_view_widget.h"
#include "graphics/reference_positions.h"
#include "program_window_fixture.h"

namespace pzw::test {
namespace {

using testing::CallEntry;
using testing::MakePosition;
using testing::PickFirstCalculated;
using testing::TCalcModule;
using testing::TSlab;

// The part of a picture that is not background: its bounding box.
QRect DrawnBox(const QImage& aImage) {
    const QRgb background = aImage.pixel(0, 0);
    int left = aImage.width(), top = aImage.height(), right = -1, bottom = -1;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

class WindowDisplay : public TProgramWindowTest {
  protected:
    // A project of one interior column, calculated by the built library.
    std::filesystem::path SaveCalculatedProject() {
        TProject project;
        project.Initialize();
        TCalcModule module;
        EXPECT_TRUE(module.Loaded()) << module.Error();
        while (project.FPositions->Count() > 0) project.FPositions->Remove((*project.FPositions)[0]);
        TSlab interior;
        interior.Vd = 600;
        TPZWPosition& position = *project.FPositions->NewPosition(interior.Code);
        position.Assign(*MakePosition(interior));
        position.FNumber = "Position 1";
        if (module.Loaded()) {
            EXPECT_EQ(CallEntry(module.Calc, position, *position.FResultList), 0);
            EXPECT_TRUE(PickFirstCalculated(*position.FResultList));
        }
        project.SetCurrentPosition(&position);
        const std::filesystem::path file = fDir / "calculated.pzwc";
        project.SaveToFile(file);
        return file;
    }

    static void Settle() {
        for (int i = 0; i < 4; ++i) {
            ProcessEvents();
            QTest::qWait(30);
        }
    }

    static QImage Frame(TfrmPZWGraphic& aGraphic) {
        Settle();
        aGraphic.ViewForm(aGraphic.GrafikAnsicht()).ViewWidget()->Viewer()->update();
        QTest::qWait(50);
        return aGraphic.ViewForm(aGraphic.GrafikAnsicht()).ViewWidget()->GrabFrame();
    }
};

TEST_F(WindowDisplay, PicturesAt1280x720And1920x1080InEnglishAndGerman) {
    const std::filesystem::path file = SaveCalculatedProject();
    struct TCase {
        TLanguageSelect Language;
        QSize Size;
        const char* Name;
    };
    for (const TCase& c : {TCase{lsEN_GB, {1280, 720}, "window_en_1280x720"},
                           TCase{lsDE_DE, {1280, 720}, "window_de_1280x720"},
                           TCase{lsEN_GB, {1920, 1080}, "window_en_1920x1080"},
                           TCase{lsDE_DE, {1920, 1080}, "window_de_1920x1080"}}) {
        SCOPED_TRACE(c.Name);
        LanguageResources()->SetLanguageselect(c.Language);
        TPZWMainForm& window = ShowWindowWith(file);
        ASSERT_FALSE(HasFailure());
        // The minimum a screen of 720 lines leaves the window.
        window.setMinimumSize(1024, std::min(768, c.Size.height()));
        window.resize(c.Size);
        Settle();
        ASSERT_EQ(window.size(), c.Size);
        // No editor has the keyboard (no cursor blinks in the picture).
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        Frame(Graphic(window));
        ExpectGoldenPicture(window.grab().toImage(), QString::fromLatin1(c.Name));
    }
}

TEST_F(WindowDisplay, TheDrawingFitsItsViewAgainAfterTheWindowChangedItsSize) {
    TPZWMainForm& window = ShowWindowWith(SaveCalculatedProject());
    ASSERT_FALSE(HasFailure());
    TfrmPZWGraphic& graphic = Graphic(window);
    // The share of the view's width and height the drawing takes: at least one of them nearly
    // whole (the fit), whatever the view's size.
    const auto filled = [](const QImage& aFrame) {
        const QRect box = DrawnBox(aFrame);
        return std::max(static_cast<double>(box.width()) / aFrame.width(),
                        static_cast<double>(box.height()) / aFrame.height());
    };
    const double first = filled(Frame(graphic));
    EXPECT_GT(first, 0.7);
    for (const QSize size : {QSize(1900, 1000), QSize(1024, 768), QSize(1280, 1000)}) {
        window.resize(size);
        const QImage frame = Frame(graphic);
        EXPECT_NEAR(filled(frame), first, 0.05) << size.width() << " x " << size.height();
        // The drawing in the middle of the view.
        const QRect box = DrawnBox(frame);
        EXPECT_NEAR(box.center().x(), frame.width() / 2, frame.width() / 10) << size.width();
        EXPECT_NEAR(box.center().y(), frame.height() / 2, frame.height() / 10) << size.width();
    }
}

}  // namespace
}  // namespace pzw::test
