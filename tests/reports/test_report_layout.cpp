#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objectstore/media_kinds.h"
#include "reports/print_data.h"
#include "reports/report_layout.h"

namespace pzw {
namespace {

// Every character half as wide as the font size; every picture 100 x 50 pixels.
class TFixedMetrics : public ILayoutMetrics {
  public:
    double Advance(std::string_view aText, double aSize, bool, bool) override {
        const auto chars =
            std::count_if(aText.begin(), aText.end(), [](char c) { return (c & 0xC0) != 0x80; });
        return static_cast<double>(chars) * aSize * 0.5;
    }
    bool PictureSize(const std::vector<std::uint8_t>& aData, double& aWidth, double& aHeight) override {
        aWidth = 100;
        aHeight = 50;
        return !aData.empty();
    }
};

TReportJob SampleJob(int aOpenings) {
    TReportJob job;
    TStaticDataContainer master(nullptr);
    master.AddModule("Master");
    master.AddText("Header_Firma", "Engineering Ltd");
    master.AddText("Header_Position", "Pos. 1");
    master.AddText("Footer_LanguageSeite", "Page");
    master.AddText("Footer_LanguageVon", "of");
    job.AssignStaticValues(master.UniList());

    TPipeDataContainer body(nullptr);
    body.AddSubReport("Common", "SubReport_H1");
    body.SetStaticText("H1_Title", "1. Openings");
    body.AddSubReport("PZW", "SubReport_TabelleAussparungen");
    for (int c = 1; c <= 6; ++c) body.AddField("TabelleAussparungen_F" + std::to_string(c), dtText);
    for (int c = 1; c <= 6; ++c)
        body.SetStaticText("TabelleAussparungen_TH" + std::to_string(c), "Head" + std::to_string(c));
    for (int r = 0; r < aOpenings; ++r) body.AddValues({"row" + std::to_string(r), "b", "c", "d", "e", "f"});
    body.AddSubReport("Common", "SubReport_PageBreak");
    body.AddSubReport("PZW", "SubReport_Text");
    body.AddField("Text_F1", dtText);
    body.AddValues({"Closing words"});
    job.AddPipeline(body.UniList());
    return job;
}

std::vector<std::string> PageText(const TReportArchive& aArchive, std::size_t aPage) {
    return ArchivePageLines(aArchive.Pages.at(aPage));
}

bool HasLine(const std::vector<std::string>& aLines, const std::string& aText) {
    return std::find(aLines.begin(), aLines.end(), aText) != aLines.end();
}

TEST(ReportLayout, LongTablesRepeatTheirHeadOnTheNextPage) {
    TFixedMetrics metrics;
    const TReportArchive archive = LayoutReport(SampleJob(60), metrics);
    // 60 rows of 16.2 points (10 point text, 2 points padding) do not fit on one page (651 points
    // of body: 37 rows below the heading and the head row).
    ASSERT_EQ(archive.Pages.size(), 3u);
    const auto first = PageText(archive, 0);
    EXPECT_TRUE(HasLine(first, "1. Openings"));
    EXPECT_TRUE(HasLine(first, "Head1 Head2 Head3 Head4 Head5 Head6"));
    EXPECT_TRUE(HasLine(first, "row0 b c d e f"));
    EXPECT_TRUE(HasLine(first, "Engineering Ltd"));
    EXPECT_TRUE(HasLine(first, "Page 1 of 3"));
    const auto second = PageText(archive, 1);
    EXPECT_TRUE(HasLine(second, "Head1 Head2 Head3 Head4 Head5 Head6"));
    EXPECT_TRUE(HasLine(second, "row59 b c d e f"));
    EXPECT_TRUE(HasLine(second, "row37 b c d e f"));
    EXPECT_TRUE(HasLine(first, "row36 b c d e f"));
    EXPECT_TRUE(HasLine(second, "Page 2 of 3"));
    // The page break puts the text on a page of its own.
    const auto third = PageText(archive, 2);
    EXPECT_TRUE(HasLine(third, "Closing words"));
    EXPECT_FALSE(HasLine(third, "row59 b c d e f"));
    for (const TArchivePage& page : archive.Pages)
        for (const TArchiveItem& item : page.Items)
            if (item.Kind == TArchiveItemKind::Text && item.Angle == 0) {
                EXPECT_GE(item.Y, 0);
                EXPECT_LE(item.Y, archive.PageHeight);
                EXPECT_LE(item.X + item.W, archive.PageWidth - 42.5 + 0.01) << item.Text;
            }
}

// A list table: the group key is no column; a key that names a position stands above its rows;
// heads by row and column, with a caption over the span of columns 2 to 4.
TEST(ReportLayout, ListTableWithGroupKeysAndHeadsByRowAndColumn) {
    TFixedMetrics metrics;
    TReportJob job = SampleJob(0);
    TPipeDataContainer body(nullptr);
    body.AddSubReport("PZW", "SubReport_DatenzusammenstellungUS");
    body.AddField("DatenzusammenstellungUS_H1", dtText);
    for (int c = 1; c <= 12; ++c) body.AddField("DatenzusammenstellungUS_F" + std::to_string(c), dtText);
    body.SetStaticText("DatenzusammenstellungUS_TH2", "Column");
    body.SetStaticText("DatenzusammenstellungUS_TH11", "Qty");
    body.SetStaticText("DatenzusammenstellungUS_TH112", "Rails");
    body.SetStaticText("DatenzusammenstellungUS_TH32", "[t]");
    body.AddValues({"Position: A", "1", "t"}, 2);
    body.AddValues({"Position: A", "2", "u"}, 2);
    body.AddValues({"Position: B", "3", "v"}, 2);
    body.AddSubReport("PZW", "SubReport_TabelleStuecklisteMenge");
    for (const char* field :
         {"TabelleStuecklisteMenge_H1", "TabelleStuecklisteMenge_F1", "TabelleStuecklisteMenge_F2"})
        body.AddField(field, dtText);
    body.SetStaticText("TabelleStuecklisteMenge_TH1", "Quantity");
    body.AddValues({"Group", "8", "Rail"}, 2);
    job.AddPipeline(body.UniList());
    const TReportArchive archive = LayoutReport(job, metrics);
    const auto lines = PageText(archive, archive.Pages.size() - 1);  // each body starts a page
    EXPECT_TRUE(HasLine(lines, "Column")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasLine(lines, "Qty Rails"));
    EXPECT_TRUE(HasLine(lines, "[t]"));
    EXPECT_TRUE(HasLine(lines, "Position: A"));
    EXPECT_TRUE(HasLine(lines, "1 t"));
    EXPECT_TRUE(HasLine(lines, "2 u"));
    EXPECT_TRUE(HasLine(lines, "Position: B"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Position: A")), 1);
    // "Group" keys are not written; the quantity stands in the first column.
    EXPECT_TRUE(HasLine(lines, "8 Rail"));
    EXPECT_FALSE(HasLine(lines, "Group 8 Rail"));
}

TEST(ReportLayout, WatermarkGoesBehindAndLongTextWraps) {
    TFixedMetrics metrics;
    TReportJob job = SampleJob(1);
    job.SetWatermark("DRAFT");
    TPipeDataContainer body(nullptr);
    body.AddSubReport("PZW", "SubReport_Text");
    body.AddField("Text_F1", dtText);
    std::string text;
    for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + " ";
    body.AddValues({text});
    job.AddPipeline(body.UniList());
    const TReportArchive archive = LayoutReport(job, metrics);
    ASSERT_EQ(archive.Pages.size(), 3u);
    EXPECT_EQ(archive.Pages[0].Items.front().Text, "DRAFT");
    EXPECT_EQ(archive.Pages[0].Items.front().Angle, 45);
    // Characters of 5 points in a 496 point column: "word0".."word9" take 25 points, the others
    // 30, a blank 5. Line 1: ten short and five long words, 400 + 14 blanks = 470 (a sixteenth
    // word would need 505); line 2: fourteen long words, 420 + 13 blanks = 485 (520 with one more).
    const auto lines = PageText(archive, 2);
    auto words = [](int aFrom, int aTo) {
        std::string text;
        for (int i = aFrom; i <= aTo; ++i) text += (i > aFrom ? " word" : "word") + std::to_string(i);
        return text;
    };
    EXPECT_TRUE(HasLine(lines, words(0, 14))) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasLine(lines, words(15, 28)));
    EXPECT_TRUE(HasLine(lines, words(57, 59)));  // no trailing blank
}

// Pages as an engineer expects them (fixed metrics: 10 point text rows of 16.2 points in a table,
// text records of 12.2 + 3 points; the body runs from 108.35 to 759.54 points on A4).
TEST(ReportLayout, AHeadingStaysWithWhatFollowsIt) {
    TFixedMetrics metrics;
    TReportJob job = SampleJob(0);
    TPipeDataContainer body(nullptr);
    body.AddSubReport("PZW", "SubReport_Text");
    body.AddField("Text_F1", dtText);
    // 41 records end at 108.35 + 41 * 15.2 = 731.55: the heading (10 before, 15.86, 4 after)
    // still fits, the table's head and two rows (3 * 16.2) no longer do.
    for (int i = 0; i < 41; ++i) body.AddValues({"line" + std::to_string(i)});
    body.AddSubReport("Common", "SubReport_H1");
    body.SetStaticText("H1_Title", "2. Openings");
    body.AddSubReport("PZW", "SubReport_TabelleAussparungen");
    for (int c = 1; c <= 6; ++c) body.AddField("TabelleAussparungen_F" + std::to_string(c), dtText);
    for (int c = 1; c <= 6; ++c)
        body.SetStaticText("TabelleAussparungen_TH" + std::to_string(c), "Head" + std::to_string(c));
    body.AddValues({"1", "b", "c", "d", "e", "f"});
    body.AddValues({"2", "b", "c", "d", "e", "f"});
    job.Bodies().clear();
    job.AddPipeline(body.UniList());
    const TReportArchive archive = LayoutReport(job, metrics);
    ASSERT_EQ(archive.Pages.size(), 2u);
    const auto first = PageText(archive, 0);
    const auto second = PageText(archive, 1);
    EXPECT_TRUE(HasLine(first, "line40"));
    EXPECT_FALSE(HasLine(first, "2. Openings")) << ::testing::PrintToString(first);
    EXPECT_TRUE(HasLine(second, "2. Openings"));
    EXPECT_TRUE(HasLine(second, "Head1 Head2 Head3 Head4 Head5 Head6"));
    EXPECT_TRUE(HasLine(second, "1 b c d e f"));
    // The heading moved up to the top of the body.
    for (const TArchiveItem& item : archive.Pages[1].Items)
        if (item.Text == "2. Openings") {
            EXPECT_NEAR(item.Y, 108.35 + 13 * 0.9, 0.01);
        }
}

// A chapter's heading followed at once by its first section's heading: where the chapter heading
// still fits at the page's foot (as above) and the section heading no longer does, both go on.
TEST(ReportLayout, AHeadingFollowedByAHeadingStaysWithIt) {
    TFixedMetrics metrics;
    TReportJob job = SampleJob(0);
    TPipeDataContainer body(nullptr);
    body.AddSubReport("PZW", "SubReport_Text");
    body.AddField("Text_F1", dtText);
    for (int i = 0; i < 41; ++i) body.AddValues({"line" + std::to_string(i)});
    body.AddSubReport("Common", "SubReport_H1");
    body.SetStaticText("H1_Title", "4. Steel head");
    body.AddSubReport("Common", "SubReport_H2");
    body.SetStaticText("H2_Title", "4.1 Edge beams");
    body.AddSubReport("PZW", "SubReport_Text");
    body.AddField("Text_F1", dtText);
    body.AddValues({"first proof"});
    job.Bodies().clear();
    job.AddPipeline(body.UniList());
    const TReportArchive archive = LayoutReport(job, metrics);
    ASSERT_EQ(archive.Pages.size(), 2u);
    const auto first = PageText(archive, 0);
    const auto second = PageText(archive, 1);
    EXPECT_TRUE(HasLine(first, "line40"));
    EXPECT_FALSE(HasLine(first, "4. Steel head")) << ::testing::PrintToString(first);
    EXPECT_TRUE(HasLine(second, "4. Steel head"));
    EXPECT_TRUE(HasLine(second, "4.1 Edge beams"));
    EXPECT_TRUE(HasLine(second, "first proof"));
    // The chapter heading at the top of the body, the section heading below it.
    for (const TArchiveItem& item : archive.Pages[1].Items)
        if (item.Text == "4. Steel head") {
            EXPECT_NEAR(item.Y, 108.35 + 13 * 0.9, 0.01);
        }
}

// The notes: a heading and a list of bullet rows (16.2 points each) in one table, the closing
// note in a second list straight after it. After 36 text lines (to 655.55) the heading ends at
// 685.41 (10 before, 15.86, 4 after); four rows would still fit above the body's foot at 759.54.
// A list that fits on a page is not broken there: the heading and both lists go on together. A
// list longer than a page breaks as any table, below its heading.
TEST(ReportLayout, AListThatFitsOnAPageIsNotBroken) {
    struct TCase {
        int LinesBefore;
        int Bullets;
        std::size_t Pages;
        std::size_t HeadingPage;  // the page of "5. Notes"
        int LastBulletOnItsPage;  // the last note on the heading's page
    };
    const TCase cases[] = {
        {36, 6, 2, 1, 5},   // 6 + 1 rows (113.4 points) go to the next page whole
        {10, 6, 1, 0, 5},   // room for all of them: they stay
        {36, 50, 3, 0, 3},  // 51 rows (826.2 points) are longer than the body (651.19)
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.LinesBefore << " lines, " << c.Bullets << " bullets");
        TFixedMetrics metrics;
        TReportJob job = SampleJob(0);
        TPipeDataContainer body(nullptr);
        body.AddSubReport("PZW", "SubReport_Text");
        body.AddField("Text_F1", dtText);
        for (int i = 0; i < c.LinesBefore; ++i) body.AddValues({"line" + std::to_string(i)});
        body.AddSubReport("Common", "SubReport_H1");
        body.SetStaticText("H1_Title", "5. Notes");
        body.AddSubReport("PZW", "SubReport_Hinweise");
        body.AddField("Hinweise_F1", dtText);
        body.AddField("Hinweise_F2", dtText);
        for (int i = 0; i < c.Bullets; ++i) body.AddValues({"\xE2\x80\xA2", "note" + std::to_string(i)});
        body.AddSubReport("PZW", "SubReport_Hinweise");
        body.AddField("Hinweise_F1", dtText);
        body.AddField("Hinweise_F2", dtText);
        body.AddValues({"\xE2\x80\xA2", "closing note"});
        job.Bodies().clear();
        job.AddPipeline(body.UniList());
        const TReportArchive archive = LayoutReport(job, metrics);
        ASSERT_EQ(archive.Pages.size(), c.Pages);
        const auto page = PageText(archive, c.HeadingPage);
        EXPECT_TRUE(HasLine(page, "5. Notes")) << ::testing::PrintToString(page);
        EXPECT_TRUE(HasLine(page, "\xE2\x80\xA2 note0"));
        EXPECT_TRUE(HasLine(page, "\xE2\x80\xA2 note" + std::to_string(c.LastBulletOnItsPage)));
        if (c.LastBulletOnItsPage + 1 < c.Bullets) {
            EXPECT_FALSE(HasLine(page, "\xE2\x80\xA2 note" + std::to_string(c.LastBulletOnItsPage + 1)));
        } else {
            EXPECT_TRUE(HasLine(page, "\xE2\x80\xA2 closing note"));
        }
        if (c.HeadingPage > 0) {
            const auto before = PageText(archive, c.HeadingPage - 1);
            EXPECT_TRUE(HasLine(before, "line" + std::to_string(c.LinesBefore - 1)));
            EXPECT_FALSE(HasLine(before, "5. Notes"));
        }
        EXPECT_TRUE(HasLine(PageText(archive, c.Pages - 1), "\xE2\x80\xA2 closing note"));
    }
}

TEST(ReportLayout, NoRowOfATableStandsAloneOnAPage) {
    TFixedMetrics metrics;
    // Below the heading (ending at 128.21) a head row and 37 rows fit (38 * 16.2 = 615.6 of 631.33
    // points). Of 38 rows the last would stand alone on the next page: the one before goes along.
    const TReportArchive archive = LayoutReport(SampleJob(38), metrics);
    ASSERT_EQ(archive.Pages.size(), 3u);
    const auto first = PageText(archive, 0);
    const auto second = PageText(archive, 1);
    EXPECT_TRUE(HasLine(first, "row35 b c d e f"));
    EXPECT_FALSE(HasLine(first, "row36 b c d e f"));
    EXPECT_TRUE(HasLine(second, "Head1 Head2 Head3 Head4 Head5 Head6"));
    EXPECT_TRUE(HasLine(second, "row36 b c d e f"));
    EXPECT_TRUE(HasLine(second, "row37 b c d e f"));
}

// A plan picture (100 x 50 pixels into the plan's box of 661 x 560 pixels, 495.75 x 420 points:
// 495.75 x 247.875 points) after k text lines of 15.2 points from 108.35: it is drawn smaller in
// the rest of the page when that holds at least 60 % of it (148.725 points), else it goes to the
// next page whole.
TEST(ReportLayout, APictureThatNearlyFitsIsDrawnSmallerOnItsPage) {
    TFixedMetrics metrics;
    const auto layout = [&](int aLines) {
        TReportJob job = SampleJob(0);
        TPipeDataContainer body(nullptr);
        body.AddSubReport("PZW", "SubReport_Text");
        body.AddField("Text_F1", dtText);
        for (int i = 0; i < aLines; ++i) body.AddValues({"line" + std::to_string(i)});
        body.AddSubReport("PZW", "SubReport_Draufsicht");
        body.SetStaticPicture("Draufsicht_I1", TStorePicture{1, {1, 2, 3}});
        job.Bodies().clear();
        job.AddPipeline(body.UniList());
        return LayoutReport(job, metrics);
    };
    const double bottom = layout(0).Pages.at(0).BodyBottom;
    // The picture starts 2 points below the last line and leaves 4 points in all.
    const auto room = [&](int aLines) { return bottom - (108.35 + aLines * 15.2) - 4; };
    int shrinks = 0, moves = 0;
    for (int k = 1; k < 45; ++k) {
        if (room(k) < 247.875 && room(k) >= 148.725 && !shrinks) shrinks = k;
        if (room(k) < 148.725 && room(k) > 0 && !moves) moves = k;
    }
    ASSERT_GT(shrinks, 0);
    ASSERT_GT(moves, shrinks);
    const auto picture = [](const TReportArchive& aArchive, std::size_t& aPage) -> const TArchiveItem* {
        for (aPage = 0; aPage < aArchive.Pages.size(); ++aPage)
            for (const TArchiveItem& item : aArchive.Pages[aPage].Items)
                if (item.Kind == TArchiveItemKind::Picture) return &item;
        return nullptr;
    };
    std::size_t page = 0;
    const TReportArchive smaller = layout(shrinks);
    const TArchiveItem* drawn = picture(smaller, page);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(page, 0u);
    EXPECT_NEAR(drawn->H, room(shrinks), 0.01);
    EXPECT_NEAR(drawn->W, room(shrinks) * 2, 0.01);
    EXPECT_LE(drawn->Y + drawn->H, bottom);
    const TReportArchive moved = layout(moves);
    drawn = picture(moved, page);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(page, 1u);
    EXPECT_NEAR(drawn->H, 247.875, 0.01);
}

TEST(ReportLayout, TheTitleOfASeriesNamesItsFirstAndLastPosition) {
    EXPECT_EQ(SeriesTitle({}), "");
    EXPECT_EQ(SeriesTitle({"Position: A1"}), "Position: A1");
    EXPECT_EQ(SeriesTitle({"Position: A1", "Position: B2"}), "Position: A1, Position: B2");
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back("Position: P" + std::to_string(i));
    EXPECT_EQ(SeriesTitle(twenty), "Position: P1 \xE2\x80\x93 Position: P20");
}

TEST(ReportArchive, RoundTripAndDamagedBytes) {
    TFixedMetrics metrics;
    TReportJob job = SampleJob(3);
    job.SetWatermark("W");
    const TReportArchive archive = LayoutReport(job, metrics);
    const std::vector<std::uint8_t> bytes = WriteReportArchive(archive);
    const TReportArchive back = ReadReportArchive(bytes);
    EXPECT_EQ(WriteReportArchive(back), bytes);
    ASSERT_EQ(back.Pages.size(), archive.Pages.size());
    EXPECT_EQ(ArchivePageLines(back.Pages[0]), ArchivePageLines(archive.Pages[0]));

    for (const std::size_t cut : {std::size_t{3}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_THROW(ReadReportArchive({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)}),
                     EReportArchiveError);
    std::vector<std::uint8_t> huge = bytes;
    // The page count (after magic, six doubles and the title) claims far more pages than bytes.
    const std::size_t pageCount = 6 + 48 + 4 + archive.Title.size();
    huge[pageCount] = 0xFF;
    huge[pageCount + 1] = 0xFF;
    EXPECT_THROW(ReadReportArchive(huge), EReportArchiveError);
}

// A picture is held once: the letterhead's logo of a series of two bodies is one buffer on every
// page, the body's plan is moved out of the list it came in (nothing of it stays there), and the
// archive read back shares the logo's bytes among its pages again while the plan keeps its own.
TEST(ReportArchive, EachPictureIsHeldOnce) {
    const std::vector<std::uint8_t> logo = {1, 2, 3, 4};
    const std::vector<std::uint8_t> plan = {9, 8, 7, 6, 5};
    TReportJob job;
    TPipeDataContainer lastBody(nullptr);
    for (int b = 0; b < 2; ++b) {
        TStaticDataContainer master(nullptr);
        master.AddModule("Master");
        const TStorePicture logoPicture{1, logo};
        master.AddPicture("Header_Logo", &logoPicture);
        job.AssignStaticValues(master.UniList());
        TPipeDataContainer body(nullptr);
        body.AddSubReport("PZW", "SubReport_Draufsicht");
        body.SetStaticPicture("Draufsicht_I1", TStorePicture{1, plan});
        job.AddPipeline(body.UniList());
        const TUniversalObject* values = body.UniList().Get(0)->ChildList()->Get(0)->ChildList()->Get(1);
        ASSERT_EQ(values->Name(), "StaticValues");
        const auto* moved = dynamic_cast<const TPr_Image_Short*>(values->GetShortProperty(0));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->Value_Image(), nullptr) << "the plan's bytes stayed in the list";
    }
    TFixedMetrics metrics;
    const TReportArchive archive = LayoutReport(job, metrics);
    const TReportArchive back = ReadReportArchive(WriteReportArchive(archive));
    for (const TReportArchive* a : {&archive, &back}) {
        std::vector<const TArchiveItem*> logos, plans;
        for (const TArchivePage& page : a->Pages)
            for (const TArchiveItem& item : page.Items)
                if (item.Kind == TArchiveItemKind::Picture)
                    (item.PictureBytes() == logo ? logos : plans).push_back(&item);
        ASSERT_EQ(logos.size(), a->Pages.size());
        ASSERT_GE(logos.size(), 2u);
        ASSERT_EQ(plans.size(), 2u);
        for (const TArchiveItem* item : logos)
            EXPECT_EQ(item->PictureData.get(), logos[0]->PictureData.get());
        EXPECT_EQ(plans[0]->PictureBytes(), plan);
        EXPECT_NE(plans[0]->PictureData.get(), logos[0]->PictureData.get());
    }
}

}  // namespace
}  // namespace pzw
