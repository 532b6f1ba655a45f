// The document's DWG export through our own DWG writer: the frame of the file checked against the
// published description of the format by an independent checker (tests/cad/check_dwg.py), and
// the drawing read back by two independent DWG readers (WebAssembly builds of LibreDWG and
// libdxfrw, run with node), each of which must find what ezdxf finds in the DXF of the same
// document: the same layers, viewport, dimension style, blocks and entities (dimensions and
// leaders included) with the same coordinates, measurements and texts, and the same layouts with
// their plot settings and handles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "cad/dwg_writer.h"
#include "command_output.h"
#include "dwg_readback.h"
#include "export_sample.h"
#include "missing_tool.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

// The output lines of a command, with a line for a non-zero exit status.
std::vector<std::string> CommandLines(const std::string& aCommand) {
    return testing::OutputLines(testing::RunShell(aCommand + " 2>&1"));
}

std::string Quoted(const fs::path& aPath) {
    return "'" + aPath.string() + "'";
}

std::string ReadersDir() {
    return testing::DwgReadersDir();
}

std::vector<std::string> ReadDwg(const std::string& aReader, const fs::path& aFile) {
    return testing::ReadDwgWith(aReader, aFile);
}

std::vector<std::string> ReadDxf(const fs::path& aFile) {
    return testing::ReadDxfSummary(aFile);
}

std::vector<std::uint8_t> FileBytes(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DwgExport : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        fDir = fs::temp_directory_path() / ("pzw_dwg_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(fDir);
        fs::create_directories(fDir);
        doc.OnMessage = [this](TCadMessageKind, const std::string& aText) {
            fMessages.push_back(aText);
            return false;
        };
        doc.New(true);
    }
    void TearDown() override {
        // For a person to look at: PZW_KEEP_DWG names a folder the files are copied to.
        if (const char* keep = std::getenv("PZW_KEEP_DWG"))
            for (const auto& f : fs::directory_iterator(fDir))
                fs::copy_file(f.path(), fs::path(keep) / f.path().filename(),
                              fs::copy_options::overwrite_existing);
        fs::remove_all(fDir);
    }

    // The sample document with blocks, inserts and hatches as DWG (aDwgCode) and as the DXF of
    // the same version (aDwgCode + 1).
    void WriteSample(int aDwgCode) {
        FillSampleDocument(doc);
        FillBlocksAndHatches(doc);
        FillDimensionsAndLeader(doc);
        ASSERT_EQ(doc.SaveToDXF(Dwg().string(), true, aDwgCode, 1), 0) << ::testing::PrintToString(fMessages);
        ASSERT_EQ(doc.SaveToDXF(Dxf().string(), true, aDwgCode + 1, 1), 0)
            << ::testing::PrintToString(fMessages);
    }
    fs::path Dwg() const { return fDir / "sample.dwg"; }
    fs::path Dxf() const { return fDir / "sample.dxf"; }

    TCAD_Document doc;
    fs::path fDir;
    std::vector<std::string> fMessages;
};

// ---- the frame of the file ----

TEST_F(DwgExport, FrameOfThe2000FormatChecksOutIndependently) {
    WriteSample(12);
    const std::vector<std::string> out =
        CommandLines("command -p python3 '" PZW_CHECK_DWG_SCRIPT "' " + Quoted(Dwg()));
    ASSERT_EQ(out.size(), 1u) << ::testing::PrintToString(out);
    EXPECT_EQ(out[0].rfind("ok locators=3 objects=", 0), 0u) << out[0];
    const std::vector<std::uint8_t> bytes = FileBytes(Dwg());
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "AC1015");
}

TEST_F(DwgExport, PagesOfThePagedFormatsCheckOutIndependently) {
    // The 2004 format, the 2007 format with its own pages, and the 2010 and 2013 formats with the
    // object encoding of the 2007 format. Sections: header, classes, object map, objects,
    // auxiliary header and application section; the 2007 format adds free space, template,
    // revision and application history.
    struct TCase {
        int Code;
        const char* Version;
        const char* Sections;
    };
    const TCase cases[] = {{24, "AC1018", "sections=6"},
                           {36, "AC1021", "sections=10"},
                           {48, "AC1024", "sections=6"},
                           {60, "AC1027", "sections=6"}};
    for (const auto& [code, version, sections] : cases) {
        WriteSample(code);
        const std::vector<std::string> out =
            CommandLines("command -p python3 '" PZW_CHECK_DWG_SCRIPT "' " + Quoted(Dwg()));
        ASSERT_EQ(out.size(), 1u) << version << ::testing::PrintToString(out);
        EXPECT_EQ(out[0].rfind("ok objects=", 0), 0u) << version << out[0];
        EXPECT_NE(out[0].find(sections), std::string::npos) << version << out[0];
        const std::vector<std::uint8_t> bytes = FileBytes(Dwg());
        ASSERT_GT(bytes.size(), 0x200u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), version);
    }
}

TEST(DwgCrc, MatchesTheCheckSumOfTheFormat) {
    // The 16-bit check sum with the reflected polynomial 0xA001 (the CRC-16/ARC of the bytes
    // "123456789" is 0xBB3D), and the seed the sections use.
    const std::string digits = "123456789";
    const auto* p = reinterpret_cast<const std::uint8_t*>(digits.data());
    EXPECT_EQ(DwgCrc16(p, digits.size(), 0), 0xBB3D);
    EXPECT_EQ(DwgCrc16(p, 0, 0xC0C1), 0xC0C1);
}

// ---- read back by two independent readers ----

class DwgReaders : public DwgExport, public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(DwgReaders, ReadTheSameLayersBlocksAndEntitiesAsTheDxf) {
    // The readers come from the npm registry (pinned by tests/cad/dwg-readers/package-lock.json);
    // scripts/install-deps.sh installs them with Debian's node.js and npm, PZW_DWG_READERS points
    // elsewhere.
    if (!fs::is_directory(fs::path(ReadersDir()) / "@mlightcad") ||
        std::system("command -v node >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("no DWG readers under " << ReadersDir());
    const std::string reader = std::get<0>(GetParam());
    const int version = std::get<1>(GetParam());
    WriteSample(version);
    std::vector<std::string> dwg = ReadDwg(reader, Dwg());
    // Each reader says whether it found a fault in the file.
    EXPECT_TRUE(testing::TakeReadOk(dwg, reader, version)) << ::testing::PrintToString(dwg);
    std::vector<std::string> dxf = ReadDxf(Dxf());
    // The model and the paper layout of every format; libdxfrw reads those of the 2007 encoding on
    // wrongly (see AlignDwgAndDxf), LibreDWG reads them all.
    if (std::string(reader) == "libredwg" || version < 36) {
        EXPECT_EQ(std::count_if(dwg.begin(), dwg.end(),
                                [](const std::string& l) { return l.rfind("layout ", 0) == 0; }),
                  2)
            << ::testing::PrintToString(dwg);
    }
    testing::AlignDwgAndDxf(reader, version, dwg, dxf);
    ASSERT_GT(dxf.size(), 30u) << ::testing::PrintToString(dxf);
    EXPECT_EQ(dwg, dxf) << testing::DwgDxfDifference(dwg, dxf);
    // What the sample holds, as a reminder of what the comparison covers.
    for (const char* kind : {" LINE ", " POINT ", " TEXT ", " MTEXT ", " SOLID ", " CIRCLE ", " ARC ",
                             " LWPOLYLINE ", " INSERT ", " HATCH ", " DIMENSION ", " LEADER "})
        EXPECT_TRUE(std::any_of(dwg.begin(), dwg.end(), [&](const std::string& l) {
            return l.find(kind) != std::string::npos;
        })) << kind;
}

INSTANTIATE_TEST_SUITE_P(Readers, DwgReaders,
                         ::testing::Combine(::testing::Values("libredwg", "libdxfrw"),
                                            ::testing::Values(12, 24, 36, 48, 60)),
                         [](const auto& aInfo) {
                             return std::string(std::get<0>(aInfo.param)) + "_" +
                                    std::to_string(std::get<1>(aInfo.param));
                         });

// A drawing whose objects fill several pages of the 2007 format (each page compressed and coded
// on its own): both readers find every entity with its place, as the DXF has them.
TEST_F(DwgExport, ObjectsOverSeveralPagesOfThe2007FormatAreReadWhole) {
    if (!fs::is_directory(fs::path(ReadersDir()) / "@mlightcad") ||
        std::system("command -v node >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("no DWG readers under " << ReadersDir());
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    for (int i = 0; i < 3000; ++i) {
        const double x = i * 0.25;
        if (i % 2 == 0)
            list.AddLine(0, 1, 0, TPoint3D{0, 0, 1}, 0, TPoint3D{x, 0, 0}, TPoint3D{x, 1.5 + i, 0});
        else
            list.AddPoint(1, 0, TPoint3D{0, 0, 1}, 0, 0, TPoint3D{x, 2, -x});
    }
    ASSERT_EQ(doc.SaveToDXF(Dwg().string(), false, 36, 1), 0) << ::testing::PrintToString(fMessages);
    ASSERT_EQ(doc.SaveToDXF(Dxf().string(), false, 37, 1), 0) << ::testing::PrintToString(fMessages);
    const std::vector<std::string> check =
        CommandLines("command -p python3 '" PZW_CHECK_DWG_SCRIPT "' " + Quoted(Dwg()));
    ASSERT_EQ(check.size(), 1u) << ::testing::PrintToString(check);
    EXPECT_EQ(check[0].rfind("ok objects=", 0), 0u) << check[0];
    // The entities and the reader's status (the tables are compared on the sample above).
    auto entities = [](std::vector<std::string> aLines) {
        std::erase_if(aLines, [](const std::string& l) {
            return l.rfind("entity ", 0) != 0 && l.rfind("read ", 0) != 0;
        });
        return aLines;
    };
    std::vector<std::string> dxf = entities(ReadDxf(Dxf()));
    dxf.push_back("read ok");
    std::sort(dxf.begin(), dxf.end());
    ASSERT_GT(dxf.size(), 3000u);
    for (const char* reader : {"libredwg", "libdxfrw"}) {
        std::vector<std::string> dwg = entities(ReadDwg(reader, Dwg()));
        // The status as the reader gives it for a sound file (libdxfrw: its fault on the layouts).
        EXPECT_TRUE(testing::TakeReadOk(dwg, reader, 36)) << reader << ::testing::PrintToString(dwg);
        dwg.push_back("read ok");
        std::sort(dwg.begin(), dwg.end());
        EXPECT_EQ(dwg.size(), dxf.size()) << reader;
        std::vector<std::string> onlyDwg, onlyDxf;
        std::set_difference(dwg.begin(), dwg.end(), dxf.begin(), dxf.end(), std::back_inserter(onlyDwg));
        std::set_difference(dxf.begin(), dxf.end(), dwg.begin(), dwg.end(), std::back_inserter(onlyDxf));
        EXPECT_TRUE(onlyDwg.empty() && onlyDxf.empty())
            << reader << " only in the DWG: " << ::testing::PrintToString(onlyDwg)
            << "\nonly in the DXF: " << ::testing::PrintToString(onlyDxf);
    }
}

// A text whose stream of UTF-16 texts takes more than 0x7FFF bits: its size is then stored in two
// words, the high one 16 bits before the low one. LibreDWG must find the whole text. (libdxfrw
// looks for the high word one bit further ahead and reads such texts wrong: not compared.)
TEST_F(DwgExport, ATextOfMoreThan32767BitsIsReadWhole) {
    if (!fs::is_directory(fs::path(ReadersDir()) / "@mlightcad") ||
        std::system("command -v node >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("no DWG readers under " << ReadersDir());
    std::string text;
    for (int i = 0; i < 300; ++i) text += "Wände 90° ";
    doc.CurrentConstruction->Entities()->AddMText(0, 1, 0, {0, 0, 1}, 0, 0, {1, 2, 0}, {1, 2, 0}, text,
                                                  "Standard", 2.5, 0, 0, 0, 1, 0, 1, 1, 0);
    ASSERT_EQ(doc.SaveToDXF(Dwg().string(), false, 60, 1), 0) << ::testing::PrintToString(fMessages);
    ASSERT_EQ(doc.SaveToDXF(Dxf().string(), false, 61, 1), 0) << ::testing::PrintToString(fMessages);
    auto mtext = [](const std::vector<std::string>& aLines) {
        std::vector<std::string> out;
        for (const std::string& l : aLines)
            if (l.find(" MTEXT ") != std::string::npos || l.rfind("read ", 0) == 0) out.push_back(l);
        return out;
    };
    const std::vector<std::string> dwg = mtext(ReadDwg("libredwg", Dwg()));
    std::vector<std::string> dxf = mtext(ReadDxf(Dxf()));
    ASSERT_EQ(dxf.size(), 1u) << ::testing::PrintToString(dxf);
    EXPECT_NE(dxf[0].find(text), std::string::npos);
    dxf.push_back("read ok");
    EXPECT_EQ(dwg, dxf);
}

// ---- refusals and failures ----

TEST_F(DwgExport, AnUnknownFormatIsRefusedWithoutTouchingTheFile) {
    // Every DWG code of the exchange interface is written; a code beyond them is refused.
    const fs::path file = fDir / "plan.dwg";
    std::ofstream(file) << "previous";
    FillSampleDocument(doc);
    EXPECT_EQ(doc.SaveToDXF(file.string(), false, 72, 1), -1);
    ASSERT_EQ(fMessages.size(), 1u);
    EXPECT_NE(fMessages[0].find("72"), std::string::npos) << fMessages[0];
    for (int code : {12, 24, 36, 48, 60}) EXPECT_TRUE(IsWrittenDwgSaveFormat(code)) << code;
    try {
        DwgFromDxf("", 72);
        ADD_FAILURE() << "format 72 written";
    } catch (const TCadExchangeError& e) {
        EXPECT_NE(std::string(e.what()).find("DWG"), std::string::npos) << e.what();
    }
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "previous");
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);
}

TEST_F(DwgExport, ADrawingTheFormatCannotHoldIsRefusedWithItsReason) {
    // The DXF text of the sample with one group changed to what the DWG writer does not write: a
    // radius dimension (kind 4) and extended data with an entity handle (group 1005).
    struct TCase {
        const char* After;
        const char* Group;
        const char* Replacement;
        const char* Reason;
    };
    const TCase cases[] = {
        {"AcDbDimension\n", "\n 70\n33\n", "\n 70\n36\n", "dimension of kind 4"},
        {"DSTYLE\n", "\n1040\n", "\n1005\n", "extended data of group 1005"},
    };
    WriteSample(12);
    std::ifstream in(Dxf(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const TCase& c : cases) {
        std::string changed = text;
        const std::size_t from = changed.find(c.After);
        ASSERT_NE(from, std::string::npos) << c.After;
        const std::size_t at = changed.find(c.Group, from);
        ASSERT_NE(at, std::string::npos) << c.Group;
        changed.replace(at, std::strlen(c.Group), c.Replacement);
        try {
            DwgFromDxf(changed, 12);
            ADD_FAILURE() << "written: " << c.Reason;
        } catch (const TCadExchangeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
    }
}

// A DXF text whose table section lacks the LAYER table (and others) is refused with the
// writer's own error, not an error of the library underneath.
TEST_F(DwgExport, ADrawingWithoutItsLayerTableIsRefusedWithTheWritersError) {
    std::ifstream in(fs::path(PZW_CAD_CRAFTED_DIR) / "dxf_without_layer_table.bin", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.find("LAYER"), std::string::npos);
    for (int code : {12, 24, 36, 48, 60}) {
        try {
            DwgFromDxf(text, code);
            ADD_FAILURE() << "written as " << code;
        } catch (const TCadExchangeError& e) {
            EXPECT_NE(std::string(e.what()).find("the drawing lacks its table"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(DwgExport, AFileThatCannotBeWrittenGivesMinusOneAndLeavesNothing) {
    std::ofstream(fDir / "not_a_folder") << "x";
    for (int code : {12, 36}) {
        fMessages.clear();
        EXPECT_EQ(doc.SaveToDXF((fDir / "not_a_folder" / "plan.dwg").string(), false, code, 1), -1) << code;
        ASSERT_EQ(fMessages.size(), 1u) << code;
        EXPECT_NE(fMessages[0].find("DWG"), std::string::npos) << fMessages[0];
        EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1) << code;
    }
}

TEST_F(DwgExport, AnExistingFileIsReplacedWhole) {
    std::ofstream(Dwg()) << std::string(100000, 'x');
    FillSampleDocument(doc);
    ASSERT_EQ(doc.SaveToDXF(Dwg().string(), false, 12, 1), 0) << ::testing::PrintToString(fMessages);
    const std::vector<std::uint8_t> bytes = FileBytes(Dwg());
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_LT(bytes.size(), 100000u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "AC1015");
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace pzw
