// The utilisation bar, the link label and the picture and file helpers.
#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>
#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/common_utils.h"
#include "pages/auslastungs_bar.h"
#include "pages/link_label.h"

// This test program carries a version stamp of its own, as the program does.
PZW_FILE_VERSION_NOTE(4, 2, 0, 17);

namespace pzw {
namespace {

// ---- utilisation bar --------------------------------------------------------------------------

struct TWidthCase {
    // The utilisation is in percent; the two widths are in pixels, first the whole bar and then
    // the part to be filled.
    double Auslastung;
    int Width;
    int Expected;
};

// Holds no state of its own; it only hands one TWidthCase to each run of the test.
class BarWidth : public ::testing::TestWithParam<TWidthCase> {};

TEST_P(BarWidth, ShareRoundedUp) {
    EXPECT_EQ(AuslastungsBarWidth(GetParam().Auslastung, GetParam().Width), GetParam().Expected);
}

// Inside the range the share is rounded up to whole pixels: 50.2 % of 200 is 100.4 and gives 101,
// and 0.1 % is 0.2 and gives 1. Zero, negative values and values above 100 give the whole width.
INSTANTIATE_TEST_SUITE_P(Values, BarWidth,
                         ::testing::Values(TWidthCase{85, 200, 170}, TWidthCase{120, 200, 200},
                                           TWidthCase{100, 200, 200}, TWidthCase{-5, 200, 200},
                                           TWidthCase{0, 200, 200}, TWidthCase{0.1, 200, 1},
                                           TWidthCase{50.2, 200, 101}));

TEST(BarGradient, LinesRunFromTheFirstColourToTheLast) {
    // Two colours form one segment, so 18 lines run from position 0 to 17 and the last line has
    // exactly the second colour.
    const std::vector<TGradientLine> lines = GradientLines({barcolor::kGreenTop, barcolor::kGreenBottom}, 18);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines.front().P, 0);
    EXPECT_EQ(lines.back().P, 17);
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ((std::array{lines.front().R, lines.front().G, lines.front().B}), (std::array{172, 237, 58}));
    EXPECT_EQ((std::array{lines.back().R, lines.back().G, lines.back().B}), (std::array{122, 197, 20}));
    // line 8 of 17: 172 + (122 - 172) * 8 / 17 = 148.47 -> 148
    EXPECT_EQ(lines[8].R, 148);
    // three colours over 10: segments of 5, the first with 6 lines, the last with 5
    const auto three = GradientLines({0x000000, 0x0000FF, 0x00FF00}, 10);
    // Position 5 occurs twice, as the end of the first segment and the start of the second, hence
    // 6 + 5 = 11 lines for a height of 10. The colour values hold red in the lowest byte: 0x0000FF
    // gives R = 255.
    ASSERT_EQ(three.size(), 11u);
    EXPECT_EQ(three[5].P, 5);
    EXPECT_EQ(three[5].R, 255);
    EXPECT_EQ(three[6].P, 5);
    EXPECT_EQ(three.back().P, 9);
    EXPECT_EQ(three.back().G, 255);
    // A single colour has no second one to run to, so there is no segment and no line.
    EXPECT_TRUE(GradientLines({0x0000FF}, 10).empty());
}

// Draws the bar into an image of its own size without showing it on the screen, so that single
// pixels can be compared.
QImage Render(TAuslastungsBar& aBar) {
    QImage image(aBar.size(), QImage::Format_RGB32);
    aBar.render(&image);
    return image;
}

QColor At(const QImage& aImage, int x, int y) {
    return QColor(aImage.pixel(x, y));
}

// Before the first SetAuslastung there is no gradient at all, which differs from a bar that was
// explicitly set to 0.
TEST(AuslastungsBar, ANewBarIsWhiteInABlackFrame) {
    TAuslastungsBar bar;
    bar.resize(200, 20);
    const QImage image = Render(bar);
    EXPECT_EQ(At(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(At(image, 199, 19), QColor(Qt::black));
    EXPECT_EQ(At(image, 100, 10), QColor(Qt::white));
    EXPECT_EQ(bar.GradientColors(), nullptr);
}

TEST(AuslastungsBar, EightyFivePercentFillsOneHundredSeventyPixels) {
    TAuslastungsBar bar;
    bar.resize(200, 20);
    bar.SetAuslastung(85);
    const QImage image = Render(bar);
    EXPECT_EQ(At(image, 0, 0), QColor(93, 164, 1));
    EXPECT_EQ(At(image, 1, 1), QColor(172, 237, 58));
    EXPECT_EQ(At(image, 168, 1), QColor(172, 237, 58));
    EXPECT_EQ(At(image, 168, 18), QColor(122, 197, 20));
    EXPECT_EQ(At(image, 169, 10), QColor(Qt::white));
    // The frame takes the green of the value around the whole bar, also beside the white part.
    EXPECT_EQ(At(image, 199, 10), QColor(93, 164, 1));
}

// Column 198 is the last one inside the frame, so red there shows that the fill reaches the full
// width for values above 100 and below 0 alike.
TEST(AuslastungsBar, OutsideTheRangeTheWholeWidthIsRed) {
    for (double value : {120.0, -5.0}) {
        TAuslastungsBar bar;
        bar.resize(200, 20);
        bar.SetAuslastung(value);
        const QImage image = Render(bar);
        EXPECT_EQ(At(image, 0, 0), QColor(160, 0, 0)) << value;
        EXPECT_EQ(At(image, 198, 1), QColor(254, 65, 0)) << value;
        EXPECT_EQ(At(image, 198, 18), QColor(222, 2, 0)) << value;
    }
}

// Zero also fills the whole width, as in the width table, but counts as inside the range and stays
// green. The value of 85 set before must leave no trace.
TEST(AuslastungsBar, ZeroAfterAValueIsGreenOverTheWholeWidth) {
    TAuslastungsBar bar;
    bar.resize(200, 20);
    bar.SetAuslastung(85);
    bar.SetAuslastung(0);
    const QImage image = Render(bar);
    EXPECT_EQ(At(image, 198, 1), QColor(172, 237, 58));
    EXPECT_EQ(bar.BorderColor(), barcolor::kGreenFrame);
}

// The width is rounded up to 1 pixel, and that pixel lies under the frame, so the first inner
// column stays white.
TEST(AuslastungsBar, ATenthOfAPercentShowsNoLine) {
    TAuslastungsBar bar;
    bar.resize(200, 20);
    bar.SetAuslastung(0.1);
    const QImage image = Render(bar);
    EXPECT_EQ(At(image, 1, 10), QColor(Qt::white));
}

// ---- link label -------------------------------------------------------------------------------

// Receives what QDesktopServices opens for the test's scheme.
class TUrlRecorder : public QObject {
    Q_OBJECT
  public slots:
    // QDesktopServices calls this by its name, so it must be a slot of a class with Q_OBJECT. It
    // only records the address, and no browser is started.
    void open(const QUrl& aUrl) { Opened.push_back(aUrl); }

  public:
    std::vector<QUrl> Opened;
};

TEST(LinkLabel, LooksLikeALink) {
    TQMTLinkLabel label;
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.FontColor(), QColor(0, 102, 204));
    EXPECT_EQ(label.HoverColor(), QColor(51, 153, 255));
    EXPECT_TRUE(label.UnderlineOnHover());
}

// Leaving must undo both changes, the colour and the underline, not just one of them.
TEST(LinkLabel, HoverColoursAndUnderlinesAndBack) {
    TQMTLinkLabel label;
    label.SetLinkHovered(true);
    EXPECT_EQ(label.FontColor(), QColor(51, 153, 255));
    EXPECT_TRUE(label.font().underline());
    label.SetLinkHovered(false);
    EXPECT_EQ(label.FontColor(), QColor(0, 102, 204));
    EXPECT_FALSE(label.font().underline());
}

// The hover state and the look are kept apart: a disabled label stores the state but does not
// change colour or font.
TEST(LinkLabel, ADisabledLabelOnlyRecordsTheHover) {
    TQMTLinkLabel label;
    label.setEnabled(false);
    label.SetLinkHovered(true);
    EXPECT_TRUE(label.Hovered());
    EXPECT_EQ(label.FontColor(), QColor(0, 102, 204));
    EXPECT_FALSE(label.font().underline());
    // enabled while the mouse is over it: nothing until the mouse leaves and comes back
    label.setEnabled(true);
    EXPECT_EQ(label.FontColor(), QColor(0, 102, 204));
    // Enabling alone does not repaint the label as hovered. The state has to go to false first, so
    // that the next true is a new entry of the mouse.
    label.SetLinkHovered(false);
    label.SetLinkHovered(true);
    EXPECT_EQ(label.FontColor(), QColor(51, 153, 255));
}

TEST(LinkLabel, AClickOpensTheTargetThroughTheDesktopServices) {
    TUrlRecorder recorder;
    // The handler applies to the whole process, not just to this label, and it points to a local
    // object.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    TQMTLinkLabel label;
    label.setText(QStringLiteral("www.example.invalid"));
    label.resize(150, 20);
    // The target differs from the shown text by its path, so the recorded address proves that the
    // link is opened and not the text.
    label.SetLink(QUrl(QStringLiteral("https://www.example.invalid/pzw")));
    int clicks = 0;
    QObject::connect(&label, &TQMTLinkLabel::clicked, [&] { ++clicks; });
    QTest::mouseClick(&label, Qt::LeftButton);
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // handler registered for a destroyed recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(recorder.Opened.size(), 1u);
    EXPECT_EQ(recorder.Opened.front().toString(), "https://www.example.invalid/pzw");
}

// ---- pictures and files -----------------------------------------------------------------------

TEST(CommonUtils, CropKeepsTheBoxOfThePixelsThatAreNotWhite) {
    QImage white(10, 10, QImage::Format_RGB888);
    white.fill(Qt::white);
    // A picture that is white all over has no box; it must keep its size instead of shrinking to
    // nothing.
    QImage same = white;
    TCommonUtils::CropBitmap(same);
    EXPECT_EQ(same.size(), QSize(10, 10));

    QImage one = white;
    one.setPixelColor(5, 7, Qt::black);
    TCommonUtils::CropBitmap(one);
    EXPECT_EQ(one.size(), QSize(1, 1));
    EXPECT_EQ(one.pixelColor(0, 0), QColor(Qt::black));

    QImage two = white;
    two.setPixelColor(2, 3, QColor(254, 255, 255));
    two.setPixelColor(6, 8, Qt::red);
    TCommonUtils::CropBitmap(two);
    EXPECT_EQ(two.size(), QSize(5, 6));
    EXPECT_EQ(two.pixelColor(4, 5), QColor(Qt::red));
}

// The box on pictures of both kinds the program crops (24-bit, and 32-bit through the general
// path): pixels at the first and last column and line, and pixels that differ from white in one
// channel by one step.
TEST(CommonUtils, CropFindsTheBoxAtEveryEdgeOfThePicture) {
    struct TPixel {
        int X, Y;
        QColor Color;
    };
    struct TCase {
        const char* What;
        std::vector<TPixel> Pixels;
        QRect Box;
    };
    const TCase cases[] = {
        {"the last pixel, blue one step off white", {{6, 4, QColor(255, 255, 254)}}, QRect(6, 4, 1, 1)},
        {"the first and the last pixel", {{0, 0, Qt::black}, {6, 4, Qt::red}}, QRect(0, 0, 7, 5)},
        {"one column, first and last line",
         {{3, 0, QColor(255, 0, 255)}, {3, 4, Qt::blue}},
         QRect(3, 0, 1, 5)},
        {"red one step off white at two corners",
         {{2, 1, QColor(254, 255, 255)}, {5, 3, QColor(254, 255, 255)}},
         QRect(2, 1, 4, 3)},
        {"a line whose last pixel is the only one",
         {{0, 2, Qt::green}, {6, 2, Qt::green}},
         QRect(0, 2, 7, 1)},
    };
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        for (const TCase& c : cases) {
            // Names the case and the format in failure messages, because the same checks run ten
            // times in this double loop.
            SCOPED_TRACE(std::string(c.What) + (format == QImage::Format_RGB888 ? " (24 bit)" : " (32 bit)"));
            QImage picture(7, 5, format);
            picture.fill(Qt::white);
            for (const TPixel& p : c.Pixels) picture.setPixelColor(p.X, p.Y, p.Color);
            // CropBitmap changes the picture it is given, so a copy is kept to cut out the
            // expected part with Qt's own function.
            const QImage original = picture;
            TCommonUtils::CropBitmap(picture);
            ASSERT_EQ(picture.size(), c.Box.size());
            EXPECT_EQ(picture, original.copy(c.Box));
        }
    }
}

// Sizes are meant for 96 dots per inch and rounded up: 20 * 120 / 96 is exactly 25, while 10 * 100
// / 96 is 10.4 and gives 11.
TEST(CommonUtils, PixelSizesScaledToTheScreen) {
    EXPECT_EQ(TCommonUtils::ScaleToResolution(20, 120), 25);
    EXPECT_EQ(TCommonUtils::ScaleToResolution(20, 96), 20);
    EXPECT_EQ(TCommonUtils::ScaleToResolution(26, 144), 39);
    EXPECT_EQ(TCommonUtils::ScaleToResolution(10, 100), 11);
}

TEST(CommonUtils, VersionStampOfAProgramFile) {
    // Reads the running test program itself; the four numbers are those of the stamp near the top
    // of this file.
    EXPECT_EQ(TCommonUtils::FileVersionAsString("/proc/self/exe"), "4.2.0.17");
    // The process number in the name keeps test programs running at the same time out of each
    // other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pzw_pages_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // a text file, a cut-off copy of this program, a missing file: no stamp
    const std::filesystem::path text = dir / "pzw_pages_version.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the version is read.
    std::ofstream(text) << "no program";
    EXPECT_EQ(TCommonUtils::FileVersionAsString(text), "");
    const std::filesystem::path cut = dir / "pzw_pages_version.bin";
    {
        // 200 bytes keep the beginning of a real program file but end before its stamp. The block
        // closes the input before the copy is examined.
        std::ifstream in("/proc/self/exe", std::ios::binary);
        std::vector<char> head(200);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(cut, std::ios::binary).write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    // The values start at -1, which is no number from the stamp, so the check below can tell that
    // a failed read left main untouched.
    int main = -1, branch = -1, edition = -1, compilation = -1;
    EXPECT_FALSE(TCommonUtils::GetFileVersion(cut, main, branch, edition, compilation));
    EXPECT_EQ(main, -1);
    EXPECT_EQ(TCommonUtils::FileVersionAsString(dir / "pzw_pages_no_such_file"), "");
    std::filesystem::remove_all(dir);
}

TEST(CommonUtils, GraphicAsBitmapBytes) {
    QImage picture(16, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixelColor(3, 4, Qt::blue);
    const QByteArray bytes = TCommonUtils::GraphicToString(picture);
    ASSERT_GE(bytes.size(), 2);
    // A bitmap file starts with the letters BM; reading the bytes back then proves that the rest
    // is a whole picture too.
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    const QImage back = QImage::fromData(bytes, "BMP");
    EXPECT_EQ(back.size(), QSize(16, 8));
    // rgb() leaves out the transparency, so the comparison holds whether or not the bitmap format
    // keeps it.
    EXPECT_EQ(back.pixelColor(3, 4).rgb(), QColor(Qt::blue).rgb());
}

}  // namespace
}  // namespace pzw

#include "test_small_widgets.moc"
