// On a real X display: the CAD view shows a drawing fitted to the window (golden picture), its
// zoom button reaches the document, and the document's off-screen pictures: two large renders
// alike, the document's view untouched, and the vector picture read back by rsvg-convert.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "../pages/golden_picture.h"
#include "cad/cad_view.h"
#include "cad/document.h"
#include "cad/zoom_control.h"
#include "cad_test_document.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_pictures.h"
#include "graphics/cad_view_widget.h"
#include "graphics/grafik_host_form.h"
#include "graphics/pzw_custom_grafik.h"
#include "missing_tool.h"

namespace pzw {
namespace {

QString OutputDir() {
    const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
    return out ? QString::fromUtf8(out) : QDir::tempPath();
}

bool IsReddish(QColor c) {
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

bool IsGreenish(QColor c) {
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
}

struct Shown : ::testing::Test {
    TCADMainForm form;
    TCAD_Document* doc = nullptr;
    void SetUp() override {
        form.ChangeToDrawing(false);
        doc = form.Document();
        test::FillTestDrawing(*doc);
        form.resize(440, 260);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    QImage Frame() { return form.ViewWidget()->GrabFrame(); }
};

TEST_F(Shown, ZoomedToEverythingTheDrawingFillsTheWindow) {
    doc->Zoom_Alles();
    const QImage frame = Frame();
    ASSERT_FALSE(frame.isNull());
    const TCAD_View& view = *doc->CADView();
    EXPECT_EQ(frame.width(), view.ViewerWidth());
    // The diagonals cross in the middle of the window.
    bool red = false;
    for (int dx = -2; dx <= 2 && !red; ++dx)
        for (int dy = -2; dy <= 2 && !red; ++dy)
            red = IsReddish(frame.pixelColor(frame.width() / 2 + dx, frame.height() / 2 + dy));
    EXPECT_TRUE(red);
    // The filled square sits at the lower left: y grows upwards.
    EXPECT_TRUE(
        IsGreenish(frame.pixelColor(frame.width() * 45 / 400, frame.height() - frame.height() * 45 / 200)));
    test::ExpectGoldenPicture(frame, "cad_view_zoom_all");
}

TEST_F(Shown, TheViewSmoothsItsEdgesWithSeveralSamplesAPixel) {
    doc->Zoom_Alles();
    const QImage frame = Frame();
    ASSERT_FALSE(frame.isNull());
    // The red diagonals on white: a pixel the line covers only partly mixes the two, red stays
    // near full and green and blue come out alike between the two ends. Drawn with one sample a
    // pixel, every pixel is either the line's red or the white.
    int mixed = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 40 && c.green() < 215 && std::abs(c.green() - c.blue()) < 12)
                ++mixed;
        }
    EXPECT_GT(mixed, 50);
}

TEST_F(Shown, ZoomButtonEnlargesTheView) {
    doc->Zoom_Alles();
    const float before = doc->CADView()->ClientAreaCamera.SceneScale;
    QTest::mouseClick(form.ViewWidget()->Button(vbZoomGroesser), Qt::LeftButton);
    EXPECT_FLOAT_EQ(doc->CADView()->ClientAreaCamera.SceneScale, before * 1.25f);
    QTest::mouseClick(form.ViewWidget()->Button(vbZoomVorher), Qt::LeftButton);
    EXPECT_FLOAT_EQ(doc->CADView()->ClientAreaCamera.SceneScale, before);
}

// The rotate tool as the user drives it: the rotate button, a click into the drawing, a move to
// the right. While it drags, the arcball's circle is drawn over the drawing in its light blue
// (0.5, 0.5, 1) through the points where the unit circle meets the middle lines of the view; the
// click that ends the tool takes it away.
TEST_F(Shown, TheArcballIsShownWhileTheRotateToolDrags) {
    doc->Zoom_Alles();
    doc->ZoomControl().ArcballRotateTool = true;
    TCADViewWidget& widget = *form.ViewWidget();
    QWidget* viewer = widget.Viewer();
    widget.View().SetVisibleZoomButtons(widget.View().VisibleZoomButtons() | (1 << vbRotate));
    ASSERT_NE(widget.Button(vbRotate), nullptr);
    const auto bluish = [](const QImage& aFrame) {
        // The top of the circle, in the middle of the upper edge, within the width of its line.
        int found = 0;
        for (int y = 0; y < 4; ++y)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = aFrame.pixelColor(aFrame.width() / 2 + dx, y);
                if (c.blue() > 200 && c.red() > 90 && c.red() < 170 && c.green() > 90 && c.green() < 170)
                    ++found;
            }
        return found > 0;
    };
    EXPECT_FALSE(bluish(Frame()));
    QTest::mouseClick(widget.Button(vbRotate), Qt::LeftButton);
    const QPoint middle = viewer->rect().center();
    QTest::mouseClick(viewer, Qt::LeftButton, {}, middle);
    QTest::mouseMove(viewer, middle + QPoint(40, 0));
    QTest::mouseMove(viewer, middle + QPoint(60, 0));
    ASSERT_TRUE(doc->CADView()->ClientAreaCamera.Arcball.Dragging());
    const QImage dragging = Frame();
    EXPECT_TRUE(bluish(dragging));
    dragging.save(OutputDir() + "/arcball_dragging.png");
    QTest::mouseClick(viewer, Qt::LeftButton, {}, middle + QPoint(60, 0));
    EXPECT_FALSE(doc->CADView()->ClientAreaCamera.Arcball.Dragging());
    EXPECT_FALSE(bluish(Frame()));
}

TEST_F(Shown, LargePicturesRepeatAndLeaveTheViewAsItWas) {
    doc->Zoom_Alles();
    doc->CADView()->Zoom(0.5);
    const TCADCamera& camera = doc->CADView()->ClientAreaCamera;
    const TVector4 position = camera.Position;
    const float scale = camera.SceneScale;
    const int stored = camera.Viewmemory().Count();
    const Matrix ocs = doc->CADView()->GetCurrentOCS();

    QImage first(5000, 5000, QImage::Format_RGB888), second(5000, 5000, QImage::Format_RGB888);
    DrawBitmap2(*doc, first, 1.0, true);
    DrawBitmap2(*doc, second, 1.0, true);
    ASSERT_EQ(first.size(), QSize(5000, 5000));
    EXPECT_EQ(first.format(), QImage::Format_RGB888);
    EXPECT_TRUE(first == second);
    EXPECT_NEAR(first.dotsPerMeterX() * 0.0254, 300, 0.5);
    EXPECT_TRUE(IsReddish(first.pixelColor(2500, 2500)) || IsReddish(first.pixelColor(2501, 2500)) ||
                IsReddish(first.pixelColor(2499, 2500)));

    EXPECT_EQ(camera.Position, position);
    EXPECT_EQ(camera.SceneScale, scale);
    EXPECT_EQ(camera.Viewmemory().Count(), stored);
    const Matrix after = doc->CADView()->GetCurrentOCS();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(after.val[i][j], ocs.val[i][j]);
    first.scaled(500, 500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(OutputDir() + "/cad_picture_5000.png");
}

// Each picture is rendered in a context of its own: the second of two pictures in a row shows the
// texts the first shows (their glyph lists are made again in the second context).
TEST_F(Shown, TwoPicturesWithTextsInARowBothShowTheTexts) {
    doc->Zoom_Alles();
    QImage plain(400, 200, QImage::Format_RGB888);
    DrawBitmap2(*doc, plain, 1.0, true);
    doc->CurrentColIndex = 5;
    doc->CurrentConstruction->Entities()->AddMText(0, 1, 0, {0, 0, 1}, 0, 0, {80, 150, 0}, {80, 150, 0},
                                                   "Text 42", "Standard", 30, 1000, 1, 1, 1, 0, 1, 0, 0);
    doc->CurrentColIndex = 256;
    QImage first(400, 200, QImage::Format_RGB888), second(400, 200, QImage::Format_RGB888);
    DrawBitmap2(*doc, first, 1.0, true);
    DrawBitmap2(*doc, second, 1.0, true);
    EXPECT_GT(test::DifferentPixels(first, plain), 200);
    EXPECT_EQ(test::DifferentPixels(second, first), 0);
    second.save(OutputDir() + "/cad_picture_second_with_text.png");
}

TEST_F(Shown, VectorPictureShowsTheSameDrawing) {
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty()) PZW_MISSING_TOOL("rsvg-convert (librsvg2-bin) is not installed");
    const QString svg = OutputDir() + "/cad_picture.svg", png = OutputDir() + "/cad_picture_svg.png";
    QFile::remove(png);
    ASSERT_TRUE(DrawMetafile(*doc, svg, 400, 200, 1.0));
    QImage bitmap(400, 200, QImage::Format_RGB888);
    DrawBitmap2(*doc, bitmap, 1.0, true);
    QProcess process;
    process.start(rsvg, {"--width", "400", "--height", "200", "-o", png, svg});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage read(png);
    ASSERT_EQ(read.size(), QSize(400, 200));
    const QImage a = read.convertToFormat(QImage::Format_RGB32),
                 b = bitmap.convertToFormat(QImage::Format_RGB32);
    EXPECT_LE(test::DifferentPixels(a, b), 400 * 200 / 200);
    EXPECT_TRUE(IsReddish(a.pixelColor(200, 100)) || IsReddish(a.pixelColor(199, 100)));
    // The filled shape (20..60 of 400 x 200 drawing units) lies at the lower left, as on screen:
    // its point (55, 25) at 10 + 0.95 x 55 across and 5 + 0.95 x 25 up.
    EXPECT_TRUE(IsGreenish(a.pixelColor(62, 200 - 29)));
    EXPECT_FALSE(IsGreenish(a.pixelColor(45, 45)));
}

// One picture over four metafiles, two across and two down: each tile, read back by
// rsvg-convert, is its quarter of the whole picture, in the order row by row.
TEST_F(Shown, TiledMetafilesHoldTheQuartersOfThePicture) {
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is not installed";
    TMetafilePrint tiles;
    for (const char* name : {"tile_top_left", "tile_top_right", "tile_bottom_left", "tile_bottom_right"})
        tiles.mfiles.push_back(OutputDir() + "/cad_" + name + ".svg");
    tiles.mcols = 2;
    tiles.mrows = 2;
    tiles.Width = 200;
    tiles.Height = 100;
    ASSERT_TRUE(DrawMetafile(*doc, tiles, 1.0));
    QImage whole(400, 200, QImage::Format_RGB888);
    DrawBitmap2(*doc, whole, 1.0, true);
    const QImage wholeRgb = whole.convertToFormat(QImage::Format_RGB32);
    const QPoint corners[] = {{0, 0}, {200, 0}, {0, 100}, {200, 100}};
    for (int i = 0; i < 4; ++i) {
        const QString png = tiles.mfiles[static_cast<std::size_t>(i)] + ".png";
        QFile::remove(png);
        QProcess process;
        process.start(rsvg, {"--width", "200", "--height", "100", "-o", png,
                             tiles.mfiles[static_cast<std::size_t>(i)]});
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QImage read = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(read.size(), QSize(200, 100)) << i;
        EXPECT_LE(test::DifferentPixels(read, wholeRgb.copy(QRect(corners[i], QSize(200, 100)))),
                  200 * 100 / 200)
            << i;
    }
    // The red diagonals cross at the middle of the picture: the corner of each tile.
    const QImage bottomLeft = QImage(tiles.mfiles[2] + ".png");
    EXPECT_TRUE(IsReddish(bottomLeft.pixelColor(199, 0)) || IsReddish(bottomLeft.pixelColor(198, 0)) ||
                IsReddish(bottomLeft.pixelColor(199, 1)));
    tiles.mfiles.pop_back();
    EXPECT_FALSE(DrawMetafile(*doc, tiles, 1.0));
}

// A picture of the view as it stands at a resolution: a line of width 1 is one pixel high at the
// screen's 96 dpi and three at 288 dpi (widths grow by dpi / 96), and the picture records its
// resolution (dots per metre = dpi / 0.0254).
TEST(CadBitmap, DrawnAtTheResolutionAskedFor) {
    TCAD_Document doc;
    doc.Initialize();
    doc.New(true);
    doc.CADView()->Resize(400, 200);
    doc.CurrentColIndex = 1;
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    list.AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 100, 0}, {400, 100, 0});
    list.AddLine(0, 1, 0, {0, 0, 1}, 0, {200, 0, 0}, {200, 0, 0});
    list.AddLine(0, 1, 0, {0, 0, 1}, 0, {200, 200, 0}, {200, 200, 0});
    doc.Zoom_Alles();
    struct TCase {
        int Dpi;
        int Rows;
        int DotsPerMeter;
    };
    for (const TCase c : {TCase{96, 1, 3780}, TCase{288, 3, 11339}, TCase{192, 2, 7559}}) {
        QImage picture(400, 200, QImage::Format_RGB888);
        DrawBitmap(doc, &picture, c.Dpi);
        EXPECT_EQ(picture.format(), QImage::Format_RGB888);
        int rows = 0;
        for (int y = 0; y < 200; ++y) rows += IsReddish(picture.pixelColor(100, y)) ? 1 : 0;
        EXPECT_EQ(rows, c.Rows) << c.Dpi;
        EXPECT_EQ(picture.dotsPerMeterX(), c.DotsPerMeter) << c.Dpi;
    }
    DrawBitmap(doc, nullptr, 300);
}

// The drawing host's metafile: the drawing fitted into an SVG picture of the size asked for,
// read back by rsvg-convert; the red line lies across the middle.
TEST(GrafikMetafile, HoldsTheFittedDrawing) {
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty()) PZW_MISSING_TOOL("rsvg-convert (librsvg2-bin) is not installed");
    QWidget panel;
    panel.resize(300, 200);
    TGrafikInPanel<TPZWCustomGrafik> grafik(panel);
    grafik.Grafik().NewConstruction("G", "C", 1, false);
    grafik.Grafik().AddLine({0, 0, 0}, {1000, 0, 0}, 1, 5);
    grafik.Grafik().AddLine({0, -250, 0}, {0, 250, 0}, 5, 1);
    const QString svg = OutputDir() + "/grafik_metafile.svg", png = OutputDir() + "/grafik_metafile.png";
    QFile::remove(png);
    ASSERT_TRUE(grafik.Grafik().DrawToMetafile(svg.toStdString(), 300, 200));
    QProcess process;
    process.start(rsvg, {"--width", "300", "--height", "200", "-o", png, svg});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage read = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(read.size(), QSize(300, 200));
    int red = 0;
    for (int x = 0; x < 300; ++x)
        for (int y = 95; y <= 105; ++y) red += IsReddish(read.pixelColor(x, y)) ? 1 : 0;
    EXPECT_GT(red, 100);
    EXPECT_FALSE(grafik.Grafik().DrawToMetafile("/nonexistent-folder/x.svg", 300, 200));
}

}  // namespace
}  // namespace pzw
