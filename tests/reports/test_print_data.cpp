/*
 * Fills the report data containers and the option list through their public calls, then compares
 * what they would send with expected text. SentText joins the two halves: it saves a list to a
 * byte stream and has those bytes described as text, so one comparison covers names, numbers,
 * fields and records. Order matters in these calls, because data goes to the module and sub-report
 * opened last, and data given before a module is open is dropped without an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "objectstore/byte_stream.h"
#include "reports/print_data.h"
#include "reports/report_stream_text.h"

namespace pzw {
namespace {

// The list as the print library receives it (version 17, unpacked), decoded again.
std::string SentText(TUniversalList& aList) {
    TByteStream stream;
    EXPECT_TRUE(aList.SaveTo_ExternMemoryStream(stream, false, "", 17));
    return DescribeReportStream(stream.Bytes());
}

TEST(PipeData, TwoModulesOfOneNameAndTheirRecords) {
    TPipeDataContainer data(nullptr);
    data.AddSubReport("SubReport_Nothing");  // no module: ignored
    data.AddField("ignored", dtText);
    data.AddValues({"ignored"});
    EXPECT_EQ(data.CurrentRecordIndex(), 0);

    // The form with two names opens the module and its sub-report in one call.
    data.AddSubReport("Common", "SubReport_H1");
    data.SetStaticText("H1_Title", "1. Input");
    data.AddModule("PZW");
    data.AddSubReport("SubReport_EingabenSechsspaltig");
    for (int i = 1; i <= 6; ++i) data.AddField("EingabenSechsspaltig_F" + std::to_string(i), dtText);
    // Seven values meet six fields: the seventh is dropped and does not spill into the next
    // record.
    data.AddValues({"Label", "V", "=", "5 mm", "/", "6 mm", "too many"});
    data.AddValues({"", "b", "="}, 1);  // high index 1: the third value is not written
    data.AddValues({"c"});
    // The index is that of the next record: 3 after records 0, 1 and 2. It belongs to the
    // sub-report, so "Text" below lands in record 0 again.
    EXPECT_EQ(data.CurrentRecordIndex(), 3);
    data.AddModule("PZW");
    data.AddSubReport("SubReport_Text");
    data.AddField("Text_F1", dtText);
    data.AddValues({"Text"});

    // Module numbers count down through the list (-2, -3, -4), while sub-reports start again at -2
    // in each module. An empty string written to a field shows as "", a field never written as -.
    EXPECT_EQ(SentText(data.UniList()),
              "module Common #-2\n"
              "  subreport SubReport_H1 #-2\n"
              "    static H1_Title = \"1. Input\"\n"
              "module PZW #-3\n"
              "  subreport SubReport_EingabenSechsspaltig #-2\n"
              "    field 0 EingabenSechsspaltig_F1 text\n"
              "    field 1 EingabenSechsspaltig_F2 text\n"
              "    field 2 EingabenSechsspaltig_F3 text\n"
              "    field 3 EingabenSechsspaltig_F4 text\n"
              "    field 4 EingabenSechsspaltig_F5 text\n"
              "    field 5 EingabenSechsspaltig_F6 text\n"
              "    record 0: \"Label\" | \"V\" | \"=\" | \"5 mm\" | \"/\" | \"6 mm\"\n"
              "    record 1: \"\" | \"b\" | - | - | - | -\n"
              "    record 2: \"c\" | - | - | - | - | -\n"
              "module PZW #-4\n"
              "  subreport SubReport_Text #-2\n"
              "    field 0 Text_F1 text\n"
              "    record 0: \"Text\"\n");
}

TEST(PipeData, FieldsHoldPrototypeAndRecordProperties) {
    TPipeDataContainer data(nullptr);
    data.AddSubReport("PZW", "SubReport_T");
    data.AddField("T_F1", dtText);
    data.AddField("T_I1", dtPicture);
    data.AddField("T_F3", dtText);
    data.AddValues({"a", "skipped: picture field", "c"});
    TUniversalObject* field = data.CurrentFields()[0].UniObject;
    // Property -1 is the field's prototype, and properties from 0 up are its records.
    ASSERT_NE(field->GetShortProperty(-1), nullptr);
    ASSERT_NE(field->GetShortProperty(0), nullptr);
    // The picture field takes no text but still uses up its place in the values, so "c" reaches
    // the third field and not the second.
    EXPECT_EQ(data.CurrentFields()[1].UniObject->GetShortProperty(0), nullptr);

    // The first static value after three fields: StaticKeys and StaticValues are the 4th and 5th child.
    data.SetStaticText("T_TH1", "Head");
    // The path runs from the first module to its first sub-report and on to that sub-report's
    // children.
    const TUniversalList* children = data.UniList().Get(0)->ChildList()->Get(0)->ChildList();
    ASSERT_EQ(children->Count(), 5);
    EXPECT_EQ(children->Get(3)->Name(), "StaticKeys");
    EXPECT_EQ(children->Get(3)->ID(), -1);
    EXPECT_EQ(children->Get(4)->Name(), "StaticValues");
    EXPECT_EQ(children->Get(4)->ID(), -2);

    const TStorePicture picture{1, {1, 2, 3}};
    data.AddPictures("t_i1", {});                   // nothing
    data.AddPictures("T_F1", {&picture});           // a text field: nothing
    // Pictures count their records from 0 on their own: the first joins "a" and "c" in record 0,
    // the second creates record 1, where the text fields stay unset.
    data.AddPictures("T_I1", {&picture, nullptr});  // ignoring case; a nil entry is an empty picture
    data.SetStaticPicture("T_I9", &picture);
    EXPECT_EQ(SentText(data.UniList()),
              "module PZW #-2\n"
              "  subreport SubReport_T #-2\n"
              "    field 0 T_F1 text\n"
              "    field 1 T_I1 picture\n"
              "    field 2 T_F3 text\n"
              "    static T_TH1 = \"Head\"\n"
              "    static T_I9 = <picture kind 1, 3 bytes>\n"
              "    record 0: \"a\" | <picture kind 1, 3 bytes> | \"c\"\n"
              "    record 1: - | <no picture> | -\n");
}

TEST(StaticData, ComponentsNeedAModule) {
    TStaticDataContainer data(nullptr);
    data.AddText("Header_Firma", "ignored");
    data.AddModule("Master");
    data.AddText("Header_Firma", "Stud & Co \"Nord\"");
    // Unlike the text before the module, a null picture is kept, as a component without a picture.
    data.AddPicture("Header_Logo", nullptr);
    EXPECT_EQ(SentText(data.UniList()),
              "module Master #-2\n"
              "  component Header_Firma = \"Stud & Co \\\"Nord\\\"\"\n"
              "  component Header_Logo = <no picture>\n");
}

TEST(Options, OneObjectWithTwoTexts) {
    // Both setters write to the same object, so the second text must not add a second OptionsData.
    TOptionList options;
    options.SetPositionNames("P1, P2");
    options.SetWatermark("Draft");
    EXPECT_EQ(SentText(options.UniList()),
              "module OptionsData #1\n"
              "  option 14 = \"P1, P2\"\n"
              "  option 15 = \"Draft\"\n");
}

TEST(ReportStreamText, RefusesBytesThatAreNoList) {
    EXPECT_THROW(DescribeReportStream({1, 2, 3}), std::runtime_error);
}

}  // namespace
}  // namespace pzw
