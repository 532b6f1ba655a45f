// The pictures of a report made in the program, on a real display: the design views of a
// calculated position drawn for the report (cropped to their content), the European report as PDF
// carrying those drawings and the built-in logo (pdfimages lists them; the pages are written as
// PNG beside the same report with framed empty pictures, to look at and to compare).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/common_utils.h"
#include "cad/document.h"
#include "calc_eu_fixtures.h"
#include "design/design_registration.h"
#include "graphics/cad_pictures.h"
#include "graphics/design_views.h"
#include "pages/ergebnis_rules.h"
#include "parameter/model/project.h"
#include "parameter/results/result_eu.h"
#include "pdf_output.h"
#include "platform/language_texts.h"
#include "reports/archive_render.h"
#include "reports/report_archive.h"
#include "reports/report_eu_generator.h"
#include "reports/report_factory.h"
#include "reports/report_pictures.h"
#include "reports/report_templates.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;
using namespace pzw::testing;

struct TImageEntry {
    int Page;
    int Width;
    int Height;
};

// The images of a PDF as pdfimages lists them (page, width, height).
std::vector<TImageEntry> ListImages(const fs::path& aPdf) {
    std::istringstream lines(RunCommand("pdfimages -list '" + aPdf.string() + "'"));
    std::vector<TImageEntry> images;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        TImageEntry e{};
        int number = 0;
        std::string type;
        if (fields >> e.Page >> number >> type >> e.Width >> e.Height && type == "image") images.push_back(e);
    }
    return images;
}

bool HasImage(const std::vector<TImageEntry>& aImages, int aWidth, int aHeight) {
    for (const TImageEntry& e : aImages)
        if (e.Width == aWidth && e.Height == aHeight) return true;
    return false;
}

// The share of pixels that are not white, inside a border of aBorder pixels.
double DrawnShare(const QImage& aImage, int aBorder) {
    long drawn = 0;
    long all = 0;
    for (int y = aBorder; y < aImage.height() - aBorder; ++y)
        for (int x = aBorder; x < aImage.width() - aBorder; ++x) {
            ++all;
            if (aImage.pixel(x, y) != qRgb(255, 255, 255)) ++drawn;
        }
    return all ? static_cast<double>(drawn) / static_cast<double>(all) : 0;
}

QImage Decoded(const std::optional<TStorePicture>& aPicture) {
    QImage image;
    if (aPicture) image.loadFromData(aPicture->Data.data(), static_cast<int>(aPicture->Data.size()));
    return image;
}

class ReportPicturesTest : public CalcSessionTest {
  protected:
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        CalcSessionTest::SetUp();
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
        fSavedFormat = FormatSettings();
        FormatSettings().DecimalSeparator = ".";
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareDir() + "lang", nullptr);
        TSlab interior;
        interior.Vd = 700;
        fPosition = fProject.FPositions->NewPosition(bvEC2);
        FillPosition(*fPosition, interior);
        fPosition->FNumber = "A1";
        ASSERT_EQ(CallEntry(fModule.Calc, *fPosition, *fPosition->FResultList), PZW_CALC_OK);
        for (std::size_t i = 0; i < fPosition->FResultList->Count(); ++i)
            if ((*fPosition->FResultList)[i]->FResultKind == rkPZWErforderlich) {
                fPosition->FResultList->SetCurrentResult((*fPosition->FResultList)[i]);
                break;
            }
        ASSERT_NE(fPosition->FResultList->CurrentResult(), nullptr);
        ergebnispage::CollectProjectRailTypes(fProject, dmPZWDB());
    }
    void TearDown() override {
        FreeLanguageResources();
        FormatSettings() = fSavedFormat;
        CalcSessionTest::TearDown();
    }

    // The short report made as the program makes it, written as PDF and as page pictures.
    fs::path Report(bool aDrawings, const std::string& aName) {
        const fs::path dir = OutputDir("report_pictures_output");
        const TReportGeneratorFactory factory =
            ProgramReportFactory(EnvOrEmpty("PZW_TEST_PRINT_DIR"), (dir / "user.ini").string(), ShareDir(),
                                 aDrawings ? &fMaterials : nullptr);
        std::unique_ptr<IReportGenerator> generator = factory(fProject, true, nullptr);
        generator->BuildReport(nullptr, rtKurz);
        EXPECT_FALSE(generator->Stream().empty()) << generator->Problem();
        const TReportArchive archive = ReadReportArchive(generator->Stream());
        const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
        std::ofstream(dir / (aName + ".rtf"), std::ios::binary) << RenderArchiveRtf(archive);
        const fs::path file = dir / (aName + ".pdf");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(aName + "-", 0) == 0) fs::remove(e.path());
        EXPECT_TRUE(WritePagePictures(file.string(), dir / aName, 50)) << aName;
        return file;
    }

    // The page pictures pdftoppm wrote for the report aName, in page order.
    static std::vector<QImage> Pages(const std::string& aName) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(OutputDir("report_pictures_output")))
            if (e.path().filename().string().rfind(aName + "-", 0) == 0 && e.path().extension() == ".png")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<QImage> pages;
        for (const fs::path& f : files) pages.emplace_back(QString::fromStdString(f.string()));
        return pages;
    }

    TCalcModule fModule;
    TFormatSettings fSavedFormat;
    const TMaterialLibrary fMaterials = DrawingMaterials();
    TProject fProject;
    TPZWPosition* fPosition = nullptr;
};

// Each view asked for by the report, at three times its template box, comes back drawn and
// cropped to what it shows; the framed empty picture keeps the full size and is empty inside.
TEST_F(ReportPicturesTest, DesignViewsAreDrawnAndCropped) {
    struct TCase {
        TGrafikAnsichtPZW View;
        const char* Picture;
        double MinDrawn;
    };
    const TCase cases[] = {
        {ga2D_Draufsicht, "Draufsicht_I1", 0.005},
        {ga2D_Schnitt, "Schnitt_I1", 0.005},
        {ga3D, "Bild_I1", 0.05},
    };
    TDesignViewPictureSource drawings(fMaterials);
    TFramedPictureSource framed;
    const fs::path dir = OutputDir("report_pictures_output");
    for (const TCase& c : cases) {
        const std::optional<TPictureSize> box = FindPictureTemplate("PZW", c.Picture);
        ASSERT_TRUE(box) << c.Picture;
        const int w = 3 * box->Width;
        const int h = 3 * box->Height;
        const QImage drawn = Decoded(drawings.DrawView(*fPosition, c.View, gdResult, w, h, {}));
        ASSERT_FALSE(drawn.isNull()) << c.Picture;
        drawn.save(QString::fromStdString((dir / (std::string(c.Picture) + ".png")).string()));
        EXPECT_LE(drawn.width(), w) << c.Picture;
        EXPECT_LE(drawn.height(), h) << c.Picture;
        // Zoomed to three quarters after the fit: a white margin is cropped away.
        EXPECT_TRUE(drawn.width() < w || drawn.height() < h) << c.Picture;
        EXPECT_GT(DrawnShare(drawn, 0), c.MinDrawn) << c.Picture;
        const QImage empty = Decoded(framed.DrawView(*fPosition, c.View, gdResult, w, h, {}));
        EXPECT_EQ(empty.size(), QSize(w, h));
        EXPECT_EQ(DrawnShare(empty, 10), 0.0) << c.Picture;
    }
}

// A series takes its window's events while a picture is drawn: the drawing asks the caller's step
// between its parts. The step may paint elsewhere meanwhile (here into an OpenGL context of its
// own, as a window's design view would): the picture is the very picture drawn without a step. A
// step that answers stop ends the drawing there, with no picture and no further question.
TEST_F(ReportPicturesTest, APictureAsksTheCallersStepBetweenItsParts) {
    const std::optional<TPictureSize> box = FindPictureTemplate("PZW", "Draufsicht_I1");
    ASSERT_TRUE(box);
    const int w = 3 * box->Width;
    const int h = 3 * box->Height;
    TDesignViewPictureSource drawings(fMaterials);
    const std::optional<TStorePicture> alone =
        drawings.DrawView(*fPosition, ga2D_Draufsicht, gdResult, w, h, {});
    ASSERT_TRUE(alone);

    QOffscreenSurface elsewhereSurface;
    elsewhereSurface.create();
    QOpenGLContext elsewhere;
    ASSERT_TRUE(elsewhere.create());
    int asked = 0;
    const TDrawStep paintElsewhere = [&] {
        ++asked;
        QCoreApplication::processEvents();
        if (!elsewhere.makeCurrent(&elsewhereSurface)) return false;
        elsewhere.functions()->glClearColor(1, 0, 0, 1);
        elsewhere.functions()->glClear(GL_COLOR_BUFFER_BIT);
        return true;
    };
    const std::optional<TStorePicture> stepped =
        drawings.DrawView(*fPosition, ga2D_Draufsicht, gdResult, w, h, paintElsewhere);
    ASSERT_TRUE(stepped);
    EXPECT_TRUE(stepped->Data == alone->Data);
    // The context made, the drawing fitted, its framebuffer made, the drawing drawn, read back.
    EXPECT_EQ(asked, 5);

    for (int stopAt = 1; stopAt <= 5; ++stopAt) {
        SCOPED_TRACE(stopAt);
        int questions = 0;
        const TDrawStep stop = [&] { return ++questions < stopAt; };
        EXPECT_FALSE(drawings.DrawView(*fPosition, ga2D_Draufsicht, gdResult, w, h, stop));
        EXPECT_EQ(questions, stopAt);
    }
}

// The picture as the report's rule makes it: the view drawn into a bitmap of the whole size asked
// for, fitted and zoomed by 0.75, then cropped to what is not white.
QImage WholeAndCropped(TPZWPosition& aPosition, TGrafikAnsichtPZW aView, TGrafikDetail aDetail,
                       const TMaterialLibrary& aMaterials, int aWidth, int aHeight) {
    TCAD_Document document;
    document.Initialize();
    document.New(true);
    TPZWPosition* position = &aPosition;
    std::unique_ptr<TVelnorCustomGrafik> view;
    if (aView == ga2D_Schnitt)
        view = std::make_unique<TVelnorGrafik_2D_Schnitt>(document, [position] { return position; });
    else if (aView == ga3D)
        view = std::make_unique<TVelnorGrafik_3D>(document, [position] { return position; });
    else
        view = std::make_unique<TVelnorGrafik_2D_Draufsicht>(document, [position] { return position; });
    view->SetMaterialLibrary(aMaterials);
    view->SetGrafikDetail(aDetail);
    view->ReBuildAll();
    view->InitView();
    QImage bitmap(aWidth, aHeight, QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    DrawBitmap2(document, bitmap, 0.75, true);
    TCommonUtils::CropBitmap(bitmap);
    return bitmap;
}

// The share of pixels of aA (32 bits) that have no pixel of like colour (no channel off by more
// than a quarter of the range) at the same place or beside it in aB (32 bits): a line drawn half a
// pixel off matches, a line missing or moved further does not.
double UnmatchedShare(const QImage& aA, const QImage& aB) {
    const auto like = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 64 && std::abs(qGreen(a) - qGreen(b)) <= 64 &&
               std::abs(qBlue(a) - qBlue(b)) <= 64;
    };
    long unmatched = 0;
    for (int y = 0; y < aA.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(aA.constScanLine(y));
        for (int x = 0; x < aA.width(); ++x) {
            bool found = false;
            for (int by = std::max(0, y - 1); by <= std::min(aB.height() - 1, y + 1) && !found; ++by) {
                const auto* b = reinterpret_cast<const QRgb*>(aB.constScanLine(by));
                for (int bx = std::max(0, x - 1); bx <= std::min(aB.width() - 1, x + 1) && !found; ++bx)
                    found = like(a[x], b[bx]);
            }
            if (!found) ++unmatched;
        }
    }
    return aA.isNull() ? 1.0
                       : static_cast<double>(unmatched) / (static_cast<double>(aA.width()) * aA.height());
}

// Every view of the report comes out as the whole picture drawn and cropped would: the same size
// (to two pixels) and the same pixels (to half a pixel), though only the part the crop keeps is rendered.
TEST_F(ReportPicturesTest, EachViewIsThePictureTheWholeBitmapCroppedGives) {
    struct TCase {
        TGrafikAnsichtPZW View;
        TGrafikDetail Detail;
        const char* Picture;
        int Scale;
        double Unmatched;
        int Pixels;  // the difference of the sizes
        int Reduce;  // the pixels compared at 1 / Reduce of the size
    };
    // The 3D view's coplanar faces (the slab's edges, the column's inside) fight in the depth
    // buffer in stripes that change from one render to the next, at the edges of the picture as
    // well: that view's size matches to a little more, and its pixels are compared as the page
    // shows them at 96 dpi (a third of the size, each pixel the mean of nine).
    const TCase cases[] = {
        {ga2D_Draufsicht, gdResult, "Draufsicht_I1", 3, 0.001, 2, 1},
        {ga2D_Schnitt, gdResult, "Schnitt_I1", 3, 0.001, 2, 1},
        {ga3D, gdResult, "Bild_I1", 3, 0.015, 8, 3},
        {ga2D_Bewehrung, gdBewehrung, "Draufsicht_I1", 3, 0.001, 2, 1},
        {ga2D_Draufsicht, gdResult, "BildKleiner_Draufsicht", 2, 0.001, 2, 1},
        {ga2D_Schnitt, gdResult, "BildKleiner_Schnitt", 2, 0.001, 2, 1},
    };
    TDesignViewPictureSource drawings(fMaterials);
    const fs::path dir = OutputDir("report_pictures_output");
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Picture) + " x" + std::to_string(c.Scale));
        const std::optional<TPictureSize> box = FindPictureTemplate("PZW", c.Picture);
        ASSERT_TRUE(box);
        const int w = c.Scale * box->Width;
        const int h = c.Scale * box->Height;
        const QImage drawn = Decoded(drawings.DrawView(*fPosition, c.View, c.Detail, w, h, {}));
        const QImage whole = WholeAndCropped(*fPosition, c.View, c.Detail, fMaterials, w, h);
        ASSERT_FALSE(drawn.isNull());
        ASSERT_TRUE(whole.width() < w || whole.height() < h);
        whole.save(QString::fromStdString((dir / (std::string(c.Picture) + "_whole.png")).string()));
        drawn.save(QString::fromStdString((dir / (std::string(c.Picture) + "_drawn.png")).string()));
        EXPECT_NEAR(drawn.width(), whole.width(), c.Pixels);
        EXPECT_NEAR(drawn.height(), whole.height(), c.Pixels);
        const auto reduced = [&](const QImage& aImage) {
            const QImage image = aImage.convertToFormat(QImage::Format_RGB32);
            if (c.Reduce == 1) return image;
            return image.scaled(image.width() / c.Reduce, image.height() / c.Reduce, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
        };
        const QImage a = reduced(drawn);
        const QImage b = reduced(whole);
        EXPECT_LT(UnmatchedShare(a, b), c.Unmatched);
        EXPECT_LT(UnmatchedShare(b, a), c.Unmatched);
    }
}

// The bitmap file of a part of a picture: 24 bits, rows bottom up and padded, read back by Qt's
// own reader pixel for pixel; a whole picture of any format is converted first.
TEST(ReportPictureFiles, ABitmapFileOfAPartOfThePicture) {
    QImage picture(7, 5, QImage::Format_RGB888);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) picture.setPixel(x, y, qRgb(30 * x, 40 * y, 200 - 20 * x));
    struct TCase {
        QRect Box;
        QImage::Format Format;
    };
    // Widths 3 (9 bytes a row, 3 of padding) and 7 (21 bytes, 3 of padding), 4 (no padding).
    const TCase cases[] = {{QRect(2, 1, 3, 2), QImage::Format_RGB888},
                           {QRect(0, 0, 7, 5), QImage::Format_RGB888},
                           {QRect(1, 0, 4, 5), QImage::Format_RGB32}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Box.width());
        const QImage source = picture.convertToFormat(c.Format);
        const TStorePicture file = BitmapPicture(source, c.Box);
        ASSERT_GE(file.Data.size(), 54u);
        EXPECT_EQ(file.Data[0], 'B');
        EXPECT_EQ(file.Data[1], 'M');
        EXPECT_EQ(file.Data[28], 24);  // bits per pixel
        const int row = (c.Box.width() * 3 + 3) / 4 * 4;
        EXPECT_EQ(file.Data.size(), 54u + static_cast<std::size_t>(row * c.Box.height()));
        QImage read;
        ASSERT_TRUE(read.loadFromData(file.Data.data(), static_cast<int>(file.Data.size()), "BMP"));
        ASSERT_EQ(read.size(), c.Box.size());
        for (int y = 0; y < c.Box.height(); ++y)
            for (int x = 0; x < c.Box.width(); ++x)
                EXPECT_EQ(read.pixel(x, y) & 0xFFFFFF, picture.pixel(c.Box.x() + x, c.Box.y() + y) & 0xFFFFFF)
                    << x << ", " << y;
    }
}

// A frame read back with 32 bits a pixel gives the bitmap file and the crop box that its
// conversion to 24 bits by Qt gives: opaque and translucent pixels, premultiplied or not, and a
// translucent white at the edge, which counts as white.
TEST(ReportPictureFiles, A32BitFrameGivesTheFileAndBoxOfIts24BitConversion) {
    QImage frame(9, 6, QImage::Format_ARGB32);
    frame.fill(Qt::white);
    for (int y = 1; y < 5; ++y)
        for (int x = 2; x < 7; ++x)
            frame.setPixel(x, y, qRgba(25 * x, 40 * y, 230 - 30 * x, y == 3 ? 128 : 255));
    frame.setPixel(4, 4, qRgba(200, 10, 90, 3));
    frame.setPixel(8, 5, qRgba(255, 255, 255, 100));
    frame.setPixel(0, 0, qRgba(255, 255, 255, 1));
    frame.setDotsPerMeterX(11811);
    frame.setDotsPerMeterY(11811);
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB32}) {
        SCOPED_TRACE(static_cast<int>(format));
        const QImage source = frame.convertToFormat(format);
        const QImage converted = source.convertToFormat(QImage::Format_RGB888);
        const QRect box = TCommonUtils::ContentBox(source);
        EXPECT_EQ(box, TCommonUtils::ContentBox(converted));
        EXPECT_EQ(box, QRect(2, 1, 5, 4));
        EXPECT_EQ(BitmapPicture(source, box).Data, BitmapPicture(converted, box).Data);
        EXPECT_EQ(BitmapPicture(source).Data, BitmapPicture(converted).Data);
    }
}

// The report made in the program holds the plan and the section as drawn and the built-in logo on
// every page; made without drawings, it holds framed pictures of the template size instead, and its
// pages look different.
TEST_F(ReportPicturesTest, ReportPdfCarriesTheDrawingsAndTheLogo) {
    const std::optional<TPictureSize> planBox = FindPictureTemplate("PZW", "Draufsicht_I1");
    const std::optional<TPictureSize> sectionBox = FindPictureTemplate("PZW", "Schnitt_I1");
    ASSERT_TRUE(planBox && sectionBox);
    TDesignViewPictureSource drawings(fMaterials);
    const QImage plan = Decoded(drawings.DrawView(*fPosition, ga2D_Draufsicht, gdResult, 3 * planBox->Width,
                                                  3 * planBox->Height, {}));
    const QImage section = Decoded(drawings.DrawView(*fPosition, ga2D_Schnitt, gdResult,
                                                     3 * sectionBox->Width, 3 * sectionBox->Height, {}));
    ASSERT_FALSE(plan.isNull() || section.isNull());

    const fs::path withDrawings = Report(true, "drawings");
    const fs::path withFrames = Report(false, "frames");
    ASSERT_FALSE(RunCommand("pdfinfo '" + withDrawings.string() + "'").empty());

    const std::vector<TImageEntry> drawn = ListImages(withDrawings);
    EXPECT_TRUE(HasImage(drawn, plan.width(), plan.height()))
        << "plan " << plan.width() << " x " << plan.height();
    EXPECT_TRUE(HasImage(drawn, section.width(), section.height()))
        << "section " << section.width() << " x " << section.height();
    EXPECT_FALSE(HasImage(drawn, 3 * planBox->Width, 3 * planBox->Height));
    const std::vector<TImageEntry> framed = ListImages(withFrames);
    EXPECT_TRUE(HasImage(framed, 3 * planBox->Width, 3 * planBox->Height));
    EXPECT_TRUE(HasImage(framed, 3 * sectionBox->Width, 3 * sectionBox->Height));

    // The logo on each page of both reports.
    const int pages = static_cast<int>(Pages("drawings").size());
    ASSERT_GE(pages, 1);
    for (int page = 1; page <= pages; ++page) {
        bool logo = false;
        for (const TImageEntry& e : drawn)
            logo = logo || (e.Page == page && e.Width == kReportLogoWidth && e.Height == kReportLogoHeight);
        EXPECT_TRUE(logo) << "page " << page;
    }
    EXPECT_TRUE(HasImage(framed, kReportLogoWidth, kReportLogoHeight));

    // The page with the plan differs visibly from the one with the framed picture.
    const std::vector<QImage> a = Pages("drawings");
    const std::vector<QImage> b = Pages("frames");
    double most = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].size() != b[i].size()) continue;
        long differ = 0;
        for (int y = 0; y < a[i].height(); ++y)
            for (int x = 0; x < a[i].width(); ++x)
                if (a[i].pixel(x, y) != b[i].pixel(x, y)) ++differ;
        most = std::max(most, static_cast<double>(differ) / (a[i].width() * a[i].height()));
    }
    EXPECT_GT(most, 0.01);
}

// The RTF of the report holds the plan as drawn, embedded in the flowing text below the heading of
// the arrangement scheme: unrtf writes it out as a PNG of the plan's own pixels, which Pillow reads.
TEST_F(ReportPicturesTest, RtfCarriesThePlanInTheText) {
    const std::optional<TPictureSize> planBox = FindPictureTemplate("PZW", "Draufsicht_I1");
    ASSERT_TRUE(planBox);
    TDesignViewPictureSource drawings(fMaterials);
    const QImage plan = Decoded(drawings.DrawView(*fPosition, ga2D_Draufsicht, gdResult, 3 * planBox->Width,
                                                  3 * planBox->Height, {}));
    ASSERT_FALSE(plan.isNull());
    Report(true, "drawings_rtf");
    const fs::path dir = OutputDir("report_pictures_output") / "drawings_rtf_unrtf";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(OutputDir("report_pictures_output") / "drawings_rtf.rtf", dir / "report.rtf");
    const std::string html = RunCommand("cd '" + dir.string() + "' && unrtf --html report.rtf 2>/dev/null");
    const std::size_t heading = html.find(GetRes(20000226));
    ASSERT_NE(heading, std::string::npos) << html;
    const std::string sizes = RunCommand("cd '" + dir.string() +
                                         "' && command -p python3 -c 'import glob; from PIL import Image\n"
                                         "for f in sorted(glob.glob(\"pict*.png\")): i = Image.open(f); "
                                         "print(f, i.format, i.size[0], i.size[1])'");
    const std::string planLine = " PNG " + std::to_string(plan.width()) + " " + std::to_string(plan.height());
    std::string name;
    std::istringstream lines(sizes);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > planLine.size() &&
            line.compare(line.size() - planLine.size(), planLine.size(), planLine) == 0)
            name = line.substr(0, line.find(' '));
    ASSERT_FALSE(name.empty()) << planLine << "\n" << sizes;
    // The plan's file is named in the text after the heading.
    const std::size_t named = html.find("<img src=\"" + name + "\">");
    ASSERT_NE(named, std::string::npos) << name << "\n" << html.substr(0, 2000);
    EXPECT_LT(heading, named);
}

// Without the share folder's picture there is no built-in logo; with it, a picture of three times
// the header's box that is not blank.
// The plan of a calculated single footing as the report draws it: a 400 x 400 column with
// overhangs of 1200 mm, a footing of 2.8 x 2.8 m as the calculation takes it.
TEST_F(ReportPicturesTest, ASingleFootingsPlanShowsTheCalculationsOutline) {
    TPZWPosition& footing = *fProject.FPositions->NewPosition(bvEC2);
    FillFooting(footing, btEinzelfundament, 2000, 2000 / 7.84);
    auto& beton = dynamic_cast<TBetonEU&>(*footing.FBeton);
    SetMm(beton.FFundamentueberstand_x, 1200);
    SetMm(beton.FFundamentueberstand_y, 1200);
    SetMm(beton.FPlattendicke, 500);
    SetMm(beton.FNutzhoehe_dx, 420);
    SetMm(beton.FNutzhoehe_dy, 420);
    ASSERT_EQ(CallEntry(fModule.Calc, footing, *footing.FResultList), PZW_CALC_OK);
    TResultListEU& results = *footing.FResultList;
    for (std::size_t i = 0; i < results.Count() && !results.CurrentResult(); ++i)
        if (results[i]->FResultKind == rkPZWErforderlich) results.SetCurrentResult(results[i]);
    ASSERT_NE(results.CurrentResult(), nullptr);
    const std::optional<TPictureSize> box = FindPictureTemplate("PZW", "Draufsicht_I1");
    ASSERT_TRUE(box);
    TDesignViewPictureSource drawings(fMaterials);
    const QImage plan =
        Decoded(drawings.DrawView(footing, ga2D_Draufsicht, gdResult, 3 * box->Width, 3 * box->Height, {}));
    ASSERT_FALSE(plan.isNull());
    plan.save(QString::fromStdString((OutputDir("report_pictures_output") / "footing_plan.png").string()));
    // The edges of the footing and the column are drawn in black (colour 7 of the edge layer), the
    // control perimeters and result sections in their dark red; nothing else is black.
    const auto black = [&](int x, int y) { return (plan.pixel(x, y) & 0xFFFFFF) == 0; };
    int x0 = plan.width(), x1 = -1, y0 = plan.height(), y1 = -1;
    for (int y = 0; y < plan.height(); ++y)
        for (int x = 0; x < plan.width(); ++x)
            if (black(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GT(x1, x0);
    // The outline is one square (2.8 x 2.8 m) of continuous edges: the middle row of its top edge
    // has no white pixel from its left edge to its right one (the y axis crosses it).
    EXPECT_NEAR(x1 - x0, y1 - y0, 2);
    int edge = 0;
    while (black(x0 + (x1 - x0) / 4, y0 + edge)) ++edge;
    ASSERT_GT(edge, 0);
    int gaps = 0;
    for (int x = x0 + edge; x <= x1 - edge; ++x)
        gaps += (plan.pixel(x, y0 + edge / 2) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    EXPECT_EQ(gaps, 0);
    // The column's edges, found from the footing's centre outward along the first row above the x
    // axis where both are crossed whole (as wide as the footing's edges): the footing is seven
    // times as wide as the column (2800 / 400), both measured between the middles of their edges.
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    struct TRun {
        int First = 0, Last = 0;
    };
    const auto run = [&](int y, int aStep) {
        TRun r;
        int x = cx;
        while (x > x0 && x < x1 && !black(x, y)) x += aStep;
        r.First = x;
        while (black(x, y)) x += aStep;
        r.Last = x - aStep;
        return r;
    };
    double column = 0;
    for (int y = cy - 1; y > cy - (x1 - x0) / 14 && column == 0; --y) {
        const TRun left = run(y, -1), right = run(y, 1);
        if (std::abs(left.First - left.Last + 1 - edge) <= 2 &&
            std::abs(right.Last - right.First + 1 - edge) <= 2)
            column = (right.First + right.Last) / 2.0 - (left.First + left.Last) / 2.0;
    }
    ASSERT_GT(column, 0);
    const double outline = (x1 - edge / 2.0) - (x0 + edge / 2.0);
    EXPECT_NEAR(outline / column, 7.0, 0.1) << outline << " / " << column << ", edges " << edge;
    // The perimeters and sections lie inside the footing.
    for (int y = 0; y < plan.height(); ++y)
        for (int x = 0; x < plan.width(); ++x)
            if ((plan.pixel(x, y) & 0xFFFFFF) == 0x4C1300 && (x < x0 || x > x1 || y < y0 || y > y1))
                ADD_FAILURE() << "perimeter outside the footing at " << x << ", " << y;
}

TEST_F(ReportPicturesTest, BuiltInLogo) {
    EXPECT_FALSE(BuiltInReportLogo(""));
    EXPECT_FALSE(BuiltInReportLogo(OutputDir("report_pictures_empty_share").string()));
    const QImage logo = Decoded(BuiltInReportLogo(ShareDir()));
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(kReportLogoWidth, kReportLogoHeight));
    EXPECT_GT(DrawnShare(logo, 0), 0.1);

    // Asked for by every report, the logo follows its drawing: another folder's, and a drawing
    // written anew (a black area) give their own logos, the first folder its own again.
    const fs::path other = OutputDir("report_pictures_other_logo");
    fs::create_directories(other / "pictures");
    const fs::path drawing = other / kBuiltInLogoFile;
    fs::copy_file(fs::path(ShareDir()) / kBuiltInLogoFile, drawing, fs::copy_options::overwrite_existing);
    EXPECT_EQ(Decoded(BuiltInReportLogo(other.string())), logo);
    std::ofstream(drawing, std::ios::trunc)
        << "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='100'>"
           "<rect width='300' height='100' fill='black'/></svg>";
    fs::last_write_time(drawing, fs::last_write_time(drawing) + std::chrono::seconds(2));
    const QImage black = Decoded(BuiltInReportLogo(other.string()));
    ASSERT_FALSE(black.isNull());
    EXPECT_GT(DrawnShare(black, 0), 0.9);
    EXPECT_EQ(Decoded(BuiltInReportLogo(ShareDir())), logo);
}

}  // namespace
}  // namespace pzw
