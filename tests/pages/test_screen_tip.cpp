// The screen tips of the pages: resting the mouse on a linked control shows the header over the
// picture, leaving the control hides it; the loads page links the wall tip by the support and
// the member, the result page the tip of the chosen spacer. The pictures are kept as golden
// pictures.
#include <gtest/gtest.h>

#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "golden_picture.h"
#include "page_test_fixture.h"
#include "pages/eingabe_belastung.h"
#include "pages/screen_tip.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// Rests the mouse on aControl as Qt reports it: a tool-tip help event.
void RestMouseOn(QWidget& aControl) {
    // The event carries the same spot twice, in the control's own coordinates and on the screen.
    // sendEvent delivers at once, so the tip is open when this function returns.
    const QPoint at(4, 4);
    QHelpEvent event(QEvent::ToolTip, at, aControl.mapToGlobal(at));
    QApplication::sendEvent(&aControl, &event);
}

TEST(ScreenTip, RestingOnALinkedControlShowsHeaderAndPictureUntilTheMouseLeaves) {
    QLineEdit edit;
    edit.setToolTip(QStringLiteral("plain"));
    edit.show();
    TScreenTipController tips;
    tips.Link(&edit, {QStringLiteral("DS-KV"), TScreenTipPicture::AbstandhalterDSKV, 275});
    // the plain tool tip gives way
    EXPECT_TRUE(edit.toolTip().isEmpty());
    RestMouseOn(edit);
    // ShownTip gives null while no tip is open, so the pointer is asserted before the labels are
    // looked up in it.
    QFrame* shown = tips.ShownTip();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->findChild<QLabel*>("lblHeader")->text(), QStringLiteral("DS-KV"));
    const QPixmap picture = shown->findChild<QLabel*>("lblPicture")->pixmap();
    EXPECT_EQ(picture.width(), 275);
    // Link is given only the width; the height follows from it, 275 wide giving 165 high.
    EXPECT_EQ(picture.height(), 165);
    // Keeping a copy of the tip is optional: without the variable the step is skipped and the
    // result of the test is the same.
    if (const char* out = std::getenv("PZW_TEST_OUTPUT_DIR"))
        shown->grab().save(QString::fromUtf8(out) + "/screen_tip_dskv.png");
    // No real mouse moves here, so the leave event is sent by hand. From here on the pointer in
    // shown must not be used, because the controller has given up that tip.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&edit, &leave);
    EXPECT_EQ(tips.ShownTip(), nullptr);
    // unlinked: no tip any more
    tips.Unlink(&edit);
    // The same event that opened the tip above must now have no effect, which shows that Unlink
    // removed the link and did not just close a tip.
    RestMouseOn(edit);
    EXPECT_EQ(tips.ShownTip(), nullptr);
}

// The fourth value of the tip is its description. With Keines as picture the picture label is not
// created at all, so the lookup by name gives null rather than an empty label.
TEST(ScreenTip, ATipOfTextShowsHeaderAndTextWithoutPicture) {
    QLineEdit edit;
    edit.show();
    TScreenTipController tips;
    tips.Link(&edit, {QStringLiteral("Outer perimeter"), TScreenTipPicture::Keines, 250,
                      QStringLiteral("Checks the perimeter outside the studs.")});
    RestMouseOn(edit);
    QFrame* shown = tips.ShownTip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QLabel*>("lblHeader")->text(), QStringLiteral("Outer perimeter"));
    EXPECT_EQ(shown->findChild<QLabel*>("lblDescription")->text(),
              QStringLiteral("Checks the perimeter outside the studs."));
    EXPECT_EQ(shown->findChild<QLabel*>("lblPicture"), nullptr);
    // Closes the tip by a direct call, the second way besides the leave event. It happens while
    // both the controller and the linked control still exist.
    tips.HideTip();
}

TEST(ScreenTip, PicturesOfEveryTip) {
    using P = TScreenTipPicture;
    // Each picture is paired with the name of its golden picture; the name also identifies the
    // entry when a check fails.
    const std::pair<P, const char*> pictures[] = {
        {P::EinspannmomentX, "tip_moment_x"},
        {P::EinspannmomentY, "tip_moment_y"},
        {P::DeckeWand1, "tip_slab_wall_1"},
        {P::FundamentWand1, "tip_plate_wall_1"},
        {P::DeckeWand2, "tip_slab_wall_2"},
        {P::FundamentWand2, "tip_plate_wall_2"},
        {P::AbstandhalterDSKV, "tip_spacer_dskv"},
        {P::AbstandhalterDSLW, "tip_spacer_dslw"},
        {P::AbstandhalterRQT, "tip_spacer_rqt"},
        {P::AbstandhalterDSMX, "tip_spacer_dsmx"},
        {P::IntegritaetDint, "tip_integrity_dint"},
        {P::IntegritaetSint, "tip_integrity_sint"},
        {P::IntegritaetBeta, "tip_integrity_beta"},
        {P::VerlegungStandardGeteilt, "tip_laying_standard_divided"},
        {P::VerlegungOptimiertGeteilt, "tip_laying_optimised_divided"},
        {P::VerlegungOptimiertDurchgehend, "tip_laying_optimised_continuous"},
        {P::VerlegungStandardDurchgehend, "tip_laying_standard_continuous"}};
    for (const auto& [picture, name] : pictures) {
        // The picture is drawn without a control or a controller, so this test covers the drawing
        // alone.
        const QImage image = ScreenTipPicture(picture, 275);
        // A wrong size ends the test at this entry, and the pictures after it in the table are not
        // compared.
        ASSERT_EQ(image.size(), QSize(275, 165)) << name;
        test::ExpectGoldenPicture(image, QString::fromLatin1(name));
    }
}

// Loads the English texts around each test, because the tip headers are compared with what GetRes
// returns. The texts are set up after the base fixture and freed before it.
class ScreenTipPageTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
    }
    void TearDown() override {
        FreeLanguageResources();
        PageTest::TearDown();
    }
};

// The wall tip follows the support and the member: one-sided or two-sided wall, slab or
// foundation plate; the clamping moments have their own tips.
TEST_F(ScreenTipPageTest, TheLoadsPageLinksTheWallTipOfItsSupport) {
    // The new project brings its own position, so the module is pointed at it before the model is
    // changed and a page is built.
    fModule->Project().New(bvEC2_Z_90_9_901);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    struct Case {
        TStuetzentyp Typ;
        TBauteilposition Bauteil;
        TScreenTipPicture Picture;
        int Width;
        int Header;
    };
    using P = TScreenTipPicture;
    // The picture depends on both support and member, while width and header follow the support
    // alone: 200 for the one-sided wall, 275 for the two-sided one.
    for (const Case& c :
         {Case{stWandEinseitig, btMassivDecke, P::DeckeWand1, 200, belastungtext::kWandEinseitig},
          Case{stWandEinseitig, btFundamentPlatte, P::FundamentWand1, 200, belastungtext::kWandEinseitig},
          Case{stWandZweiseitig, btMassivDecke, P::DeckeWand2, 275, belastungtext::kWandZweiseitig},
          Case{stWandZweiseitig, btFundamentPlatte, P::FundamentWand2, 275,
               belastungtext::kWandZweiseitig}}) {
        // The model is set before the page is created, and each case gets a new page, so no link
        // from the case before can satisfy the checks.
        Position().FStuetze->FTyp = c.Typ;
        Position().FBeton->FBauteilposition = c.Bauteil;
        auto page = CreateForm<TfrmEingabeBelastung>(*fModule);
        page->Init();
        page->UpdateVisibilities();
        // Both shear force fields must carry the same wall tip. The casts give the list one
        // element type.
        for (QWidget* edit :
             {static_cast<QWidget*>(page->edtQuerkraft1), static_cast<QWidget*>(page->edtQuerkraft2)}) {
            const TScreenTip* tip = page->hscMain->TipOf(edit);
            ASSERT_NE(tip, nullptr) << c.Typ;
            EXPECT_EQ(tip->Picture, c.Picture) << c.Typ << " " << c.Bauteil;
            EXPECT_EQ(tip->Width, c.Width);
            EXPECT_EQ(tip->Header.toStdString(), GetRes(c.Header));
        }
        // Checked in all four cases with the same expectation, since the moment tip must not
        // change with the wall or the member.
        const TScreenTip* moment = page->hscMain->TipOf(page->edtEinspannmoment_My);
        ASSERT_NE(moment, nullptr);
        EXPECT_EQ(moment->Picture, P::EinspannmomentY);
        EXPECT_EQ(moment->Header.toStdString(), GetRes(belastungtext::kEinspannmoment) + " Y");
    }
}

}  // namespace
}  // namespace pzw
