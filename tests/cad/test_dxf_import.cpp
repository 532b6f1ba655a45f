// Reading DXF files back into a document: the document's LoadFromDXF (header values, layers and
// the model space into the first construction) and the tree's, through our own DXF reader. A DXF
// the program wrote reads back into a document that writes the same entities again, as ezdxf (an
// independent reader) sees both files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/dxf_reader.h"
#include "cad/layer.h"
#include "cad/leader.h"
#include "cad/lwpolyline.h"
#include "cad/text.h"
#include "dwg_readback.h"
#include "export_sample.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

class DxfImport : public ::testing::Test {
  protected:
    void SetUp() override {
        fDir = fs::temp_directory_path() / ("pzw_dxf_import_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(fDir);
        fs::create_directories(fDir);
        for (TCAD_Document* d : {&doc, &back})
            d->OnMessage = [this](TCadMessageKind, const std::string& aText) {
                fMessages.push_back(aText);
                return false;
            };
        doc.New(true);
        back.New(true);
    }
    void TearDown() override { fs::remove_all(fDir); }

    // The lines of ezdxf's reading of the file: the layers and the entities of the kinds the
    // reader takes in.
    static std::vector<std::string> ReadKinds(const fs::path& aFile) {
        std::vector<std::string> out;
        for (const std::string& l : testing::ReadDxfSummary(aFile)) {
            if (l.rfind("layer ", 0) == 0) out.push_back(l);
            for (const char* kind : {" LINE ", " MTEXT ", " LWPOLYLINE ", " DIMENSION ", " LEADER "})
                if (l.rfind("entity *Model_Space", 0) == 0 && l.find(kind) != std::string::npos)
                    out.push_back(l);
        }
        return out;
    }
    static std::size_t Count(const std::vector<std::string>& aLines, const char* aKind) {
        return static_cast<std::size_t>(
            std::count_if(aLines.begin(), aLines.end(),
                          [&](const std::string& l) { return l.find(aKind) != std::string::npos; }));
    }

    TCAD_Document doc, back;
    fs::path fDir;
    std::vector<std::string> fMessages;
};

// The sample drawing (lines on their layers, a multi-line text with formatting, a polyline with a
// bulge, dimensions of every kind and a leader) written, read back and written again: both files
// hold the same layers and the same entities of those kinds, with their layers, colours and
// geometry.
TEST_F(DxfImport, AWrittenDxfReadsBackIntoTheSameEntities) {
    FillSampleDocument(doc);
    FillDimensionsAndLeader(doc);
    const fs::path first = fDir / "first.dxf", second = fDir / "second.dxf";
    ASSERT_EQ(doc.SaveToDXF(first.string(), false, 13, 1), 0) << ::testing::PrintToString(fMessages);
    ASSERT_EQ(back.LoadFromDXF(first.string()), 0) << ::testing::PrintToString(fMessages);
    ASSERT_EQ(back.SaveToDXF(second.string(), false, 13, 1), 0) << ::testing::PrintToString(fMessages);
    const std::vector<std::string> written = ReadKinds(first), again = ReadKinds(second);
    for (const char* kind : {" LINE ", " MTEXT ", " LWPOLYLINE ", " DIMENSION ", " LEADER "})
        EXPECT_GT(Count(written, kind), 0u) << kind;
    EXPECT_EQ(again, written) << testing::DwgDxfDifference(again, written);
    // Everything is read into the first construction of the standard tree.
    const TUniversalCADObject& first_ = back.Floors.Get(0).ChildList()->Get(0).ChildList()->Get(0);
    EXPECT_EQ(static_cast<std::size_t>(first_.Entities()->Count()),
              written.size() - Count(written, "layer "));
    EXPECT_TRUE(back.Layers.GetLayer_ByName("Hidden") != nullptr);
    EXPECT_FALSE(back.Layers.GetLayer_ByName("Hidden")->Visible());
    int zero = 0;
    for (int i = 0; i < back.Layers.Count(); ++i) zero += back.Layers.Items(i).Name() == "0" ? 1 : 0;
    EXPECT_EQ(zero, 1);
}

// The tree's LoadFromDXF on a drawing written by hand: each object of the kinds taken in becomes
// one entity with the file's values; a circle is skipped.
TEST_F(DxfImport, TheTreeReadsLinesTextsAndPolylinesWithTheirValues) {
    const fs::path file = fDir / "hand.dxf";
    {
        std::ofstream out(file);
        out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n9\n$PDMODE\n70\n3\n9\n$PDSIZE\n40\n2.5\n"
               "9\n$DIMSCALE\n40\n2\n9\n$DIMTAD\n70\n1\n9\n$DIMDEC\n70\n2\n9\n$DIMTIX\n70\n1\n9\n$"
               "DIMGAP\n40\n0.5\n"
               "0\nENDSEC\n"
               "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nStatik\n70\n0\n62\n-3\n"
               "370\n25\n0\nENDTAB\n0\nENDSEC\n"
               "0\nSECTION\n2\nENTITIES\n"
               "0\nLINE\n8\nStatik\n62\n3\n10\n1\n20\n2\n30\n0\n11\n4\n21\n6\n31\n0\n"
               "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n"
               "0\nMTEXT\n8\n0\n10\n10\n20\n20\n30\n0\n40\n2.5\n41\n100\n71\n5\n72\n1\n3\nWän\n1\nde\n"
               "11\n0.8660254037844387\n21\n0.5\n31\n0\n"
               "0\nLWPOLYLINE\n8\nStatik\n90\n2\n70\n1\n38\n1.5\n10\n0\n20\n0\n42\n1\n10\n2\n20\n0\n"
               "0\nENDSEC\n0\nEOF\n";
    }
    TDxfReaderApplication reader;
    reader.AddDocument();
    reader.OpenDocument(file.string());
    back.Layers.LoadFromDXF(reader.ActiveDocument().Layers());
    back.Floors.LoadFromDXF(reader);
    const TCAD_EntityList& list = *back.Floors.Get(0).ChildList()->Get(0).ChildList()->Get(0).Entities();
    ASSERT_EQ(list.Count(), 3);
    const TCAD_Layer* statik = back.Layers.GetLayer_ByName("Statik");
    ASSERT_NE(statik, nullptr);
    EXPECT_FALSE(statik->Visible());
    EXPECT_EQ(statik->ColIndex(), 3);

    const auto* line = dynamic_cast<const TLine_*>(list.GetItem(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->FP1, (TPoint3D{1, 2, 0}));
    EXPECT_EQ(line->FP2, (TPoint3D{4, 6, 0}));
    EXPECT_EQ(line->LayerID(), statik->ID());
    EXPECT_EQ(line->ColIndex(), 3);

    // The text's x axis (cos 30, sin 30) gives its rotation of 30 degrees.
    const auto* text = dynamic_cast<const TMText_*>(list.GetItem(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextStr(), "Wände");
    EXPECT_EQ(text->P1(), (TPoint3D{10, 20, 0}));
    EXPECT_DOUBLE_EQ(text->TextHeight(), 2.5);
    EXPECT_DOUBLE_EQ(text->XScale(), 100);
    EXPECT_EQ(text->Flag71(), 5);
    EXPECT_NEAR(text->Angle(), 30, 1e-9);

    const auto* polyline = dynamic_cast<const TLWPolyline_*>(list.GetItem(2));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->Flag70(), 1);
    EXPECT_DOUBLE_EQ(polyline->Flag38(), 1.5);
    ASSERT_EQ(polyline->VertexList().Count(), 2);
    EXPECT_EQ(polyline->VertexList().ToBulgeList(), (TBulgeList{1, 0}));

    // The header values reach the document's globals.
    back.Globals.LoadFromDXF(&reader.ActiveDocument());
    EXPECT_EQ(back.Globals.PDMode, 3);
    EXPECT_DOUBLE_EQ(back.Globals.PDSize, 2.5);
    // A character beyond the code page of the 2000 format, as its files write it: \U+03A3.
    const fs::path old = fDir / "old.dxf";
    std::ofstream(old, std::ios::binary)
        << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\n"
           "ENTITIES\n0\nMTEXT\n10\n0\n20\n0\n40\n1\n1\nW\xE4nde \\U+03A3 \x80\n0\nENDSEC\n"
           "0\nEOF\n";
    reader.OpenDocument(old.string());
    back.Floors.LoadFromDXF(reader);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(static_cast<const TMText_*>(list.GetItem(3))->TextStr(), "Wände Σ €");
}

TEST_F(DxfImport, AFileThatIsNotDxfIsRefusedWithItsReason) {
    const fs::path file = fDir / "broken.dxf";
    std::ofstream(file) << "0\nSECTION\nnot a code\nENTITIES\n";
    doc.CurrentConstruction->Entities()->AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(doc.LoadFromDXF(file.string()), -1);
    EXPECT_EQ(doc.LoadFromDXF((fDir / "missing.dxf").string()), -1);
    ASSERT_EQ(fMessages.size(), 2u);
    EXPECT_NE(fMessages[0].find("not a code"), std::string::npos) << fMessages[0];
    EXPECT_NE(fMessages[1].find("missing.dxf"), std::string::npos) << fMessages[1];
    // The document keeps what it held.
    EXPECT_EQ(doc.CurrentConstruction->Entities()->Count(), 1);
}

}  // namespace
}  // namespace pzw
