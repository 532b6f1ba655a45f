// The formula label: its settings, sizing and scaling, the engraved look, and a golden picture
// of three design formulas rendered off screen.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "golden_picture.h"
#include "pages/formel_canvas_qt.h"
#include "pages/formel_editor.h"
#include "recording_canvas.h"

namespace pzw {
namespace {

// The label on a parent, so that its settings take effect at once.
struct TPlacedLabel {
    // Parent is declared first because Label's initialiser takes its address. Parent owns the
    // label as its Qt child and deletes it, so the raw pointer needs no delete.
    QWidget Parent;
    TFormelEditor* Label = new TFormelEditor(&Parent);
};

TEST(FormelEditor, ANewLabelShowsFormelCentred) {
    TFormelEditor label;
    EXPECT_EQ(label.Formel(), "Formel");
    EXPECT_EQ(label.Alignment(), TFormelAlignment::taCenter);
    EXPECT_EQ(label.VerticalAlignment(), TFormelVerticalAlignment::taVerticalCenter);
    EXPECT_EQ(label.SubscriptSize(), 0.6);
    EXPECT_EQ(label.SupscriptSize(), 0.6);
    EXPECT_FALSE(label.AutoSize());
    EXPECT_FALSE(label.Scaled());
    EXPECT_TRUE(label.ParentBackground());
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
}

TEST(FormelEditor, IndexFactorsStayWithinZeroAndOne) {
    TFormelEditor label;
    label.SetSubscriptSize(1.5);
    EXPECT_EQ(label.SubscriptSize(), 1.0);
    label.SetSubscriptSize(-0.2);
    EXPECT_EQ(label.SubscriptSize(), 0.0);
    label.SetSupscriptSize(0.9);
    EXPECT_EQ(label.SupscriptSize(), 0.9);
}

// The setter called last wins: switching one mode on switches the other off, in both directions.
TEST(FormelEditor, AutoSizeAndScaledExcludeEachOther) {
    TFormelEditor label;
    label.SetScaled(true);
    label.SetAutoSize(true);
    EXPECT_TRUE(label.AutoSize());
    EXPECT_FALSE(label.Scaled());
    label.SetScaled(true);
    EXPECT_TRUE(label.Scaled());
    EXPECT_FALSE(label.AutoSize());
}

TEST(FormelEditor, AutoSizeTakesTheMeasuredSize) {
    TPlacedLabel placed;
    // Starts at a size unlike the formula's, so that the equalities below can hold only if the
    // label was resized.
    placed.Label->resize(200, 100);
    placed.Label->SetFormel("{{V}_{Ed}}over{{u}_{1}}");
    placed.Label->SetAutoSize(true);
    TQtFormelCanvas canvas(placed.Label, nullptr);
    const TFormelExtent size = placed.Label->GetRect(canvas);
    // Rules out an empty measurement, with which equal widths would prove little.
    EXPECT_GT(size.Width, 0);
    EXPECT_EQ(placed.Label->width(), size.Width);
    EXPECT_EQ(placed.Label->height(), size.Height);
}

TEST(FormelEditor, ScaledGrowsTheFontOnlyBeyondTenPercent) {
    TPlacedLabel placed;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    placed.Label->setFont(font);
    placed.Label->SetFormel("{h}_{ }");
    TQtFormelCanvas canvas(placed.Label, nullptr);
    // Measured at 8 points before any scaling; both label sizes below are derived from this
    // extent.
    const TFormelExtent at8 = placed.Label->GetRect(canvas);
    // the label exactly as large as the formula: nothing to do
    placed.Label->resize(at8.Width, at8.Height);
    placed.Label->SetScaled(true);
    EXPECT_EQ(placed.Label->FormelFont().pointSize(), 8);
    // three times as high: the font grows
    placed.Label->resize(at8.Width * 3, at8.Height * 3);
    // Switching the mode off and on again makes the label fit its font to the new size.
    placed.Label->SetScaled(false);
    placed.Label->SetScaled(true);
    EXPECT_GT(placed.Label->FormelFont().pointSize(), 8);
    // The size from before the growth is still reported, although the formula font is now larger.
    EXPECT_EQ(placed.Label->LastFontSize(), 8);
}

// The engraved look comes from two passes: the highlight one pixel right and down, then the shadow
// at the start point, which therefore lies on top.
TEST(FormelEditor, ADisabledLabelDrawsTwice) {
    TPlacedLabel placed;
    placed.Label->resize(60, 30);
    placed.Label->SetFormel("h");
    placed.Label->setEnabled(false);
    test::TRecordingCanvas canvas;
    placed.Label->RenderFormel(canvas);
    // Must stop the test on failure, since both entries are indexed below.
    ASSERT_EQ(canvas.Ops.size(), 2u);
    const TFormelPoint start = placed.Label->StartPunkt();
    const std::string highlightAt = std::to_string(start.x + 1) + "," + std::to_string(start.y + 1);
    const std::string shadowAt = std::to_string(start.x) + "," + std::to_string(start.y);
    // rfind with position 0 is a prefix test. For a start point of 20,7 the entry has to begin
    // with "T 21,8 "; the font size, text and colour after it are left open.
    EXPECT_EQ(canvas.Ops[0].rfind("T " + highlightAt + " ", 0), 0u) << canvas.Ops[0];
    EXPECT_EQ(canvas.Ops[1].rfind("T " + shadowAt + " ", 0), 0u) << canvas.Ops[1];
}

TEST(FormelEditor, AnEmptyFormulaDrawsNothing) {
    TPlacedLabel placed;
    // The text has to be cleared explicitly, because a new label already holds "Formel".
    placed.Label->SetFormel("");
    test::TRecordingCanvas canvas;
    placed.Label->RenderFormel(canvas);
    EXPECT_TRUE(canvas.Ops.empty());
}

// ---- golden picture -------------------------------------------------------------------------

QImage RenderThreeFormulas() {
    const char* formulas[] = {
        // design shear stress
        "{{v}_{Ed}}={{{β}.{{V}_{Ed}}}over{{{u}_{1}}.{d}}}",
        // size factor with its cap
        "{k}={Min({{{1}+{sqrt{{200}over{d}}}},{2.0}}}",
        // mean reinforcement ratio
        "{{ρ}_{l}}={sqrt{{{ρ}_{lx}}.{{ρ}_{ly}}}}",
    };
    QWidget sheet;
    sheet.setAttribute(Qt::WA_DontShowOnScreen);
    sheet.resize(320, 210);
    // Fixed colours keep the picture independent of the desktop's theme.
    QPalette white = sheet.palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    sheet.setPalette(white);
    sheet.setAutoFillBackground(true);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(14);
    int top = 5;
    for (const char* f : formulas) {
        auto* label = new TFormelEditor(&sheet);
        label->setFont(font);
        label->SetGreekSymbols(true);
        // Rows are 65 high with a gap of 3: the tops lie at 5, 73 and 141, and the last row ends
        // at 206, inside the sheet's 210.
        label->setGeometry(5, top, 310, 65);
        label->SetAlignment(TFormelAlignment::taLeftJustify);
        label->SetFormel(f);
        top += 68;
    }
    QImage image(sheet.size(), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before drawing.
    image.fill(Qt::white);
    sheet.render(&image);
    return image;
}

TEST(FormelEditor, GoldenPictureOfThreeFormulas) {
    test::ExpectGoldenPicture(RenderThreeFormulas(), QStringLiteral("formulas"));
}

}  // namespace
}  // namespace pzw
