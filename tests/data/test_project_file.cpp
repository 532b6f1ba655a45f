// The project file: its envelope and header, the save classes, the mapping of the model in both
// directions, the repairs after reading and the refusal of damaged, foreign and newer files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "command_output.h"
#include "data/project_file_io.h"
#include "missing_tool.h"
#include "parameter/dynamic_type.h"
#include "parameter/fake_catalogue.h"
#include "parameter/results/result_eu.h"
#include "persist/json_form.h"
#include "persist/json_parser.h"
#include "persist/persist.h"
#include "persist/storage_files.h"
#include "persist/storage_temp_dir.h"
#include "persist/storage_zlib.h"
#include "project_file_fixture.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

std::string TextOf(const TBytes& aFile) {
    const TBytes text = ZlibDecompress(std::span(aFile).subspan(4));
    return std::string(text.begin(), text.end());
}

TBytes Bytes(const std::string& aText) {
    return TBytes(aText.begin(), aText.end());
}

TBytes Compressed(const std::string& aText) {
    TBytes out = {0xDC, 0x7F, 0x41, 0x02};
    const TBytes body = ZlibCompress(Bytes(aText));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

class ProjectFileTest : public TStorageTempDirTest {
  protected:
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        fs::create_directories(fDir);
        SwitchUnitSystem(false);
        catalogue.AddAnchorEU(testing::cKnownAnchor, 14, 33).fyk.SetValueAndUnit(550, su_N_mm2, true);
    }
    void TearDown() override {
        SwitchUnitSystem(false);
        TStorageTempDirTest::TearDown();
    }

    TBytes Save(TProject& aProject) {
        TFileIOUtils io(aProject);
        return TFileIOUtils::SaveTreeToBytes(*io.WriteProject());
    }
    // Reads file bytes into the project as a load from disk does.
    void Load(TProject& aProject, const TBytes& aBytes) {
        const fs::path file = fDir / "in.pzwc";
        WriteFileReplacing(file, aBytes);
        TFileIOUtils(aProject).LoadFromFile(file);
    }
    // The parsed JSON root of file bytes.
    TPersistValue_Object& Parse(const TBytes& aFile) {
        TPersistValue_Object* root = fPersist.CreateRootObject();
        EXPECT_TRUE(ParseJsonIntoObject(TextOf(aFile), *root));
        return *root;
    }

    TFakeCatalogue catalogue;
    TPersist fPersist;
};

// ---- envelope, header and the empty project ----

TEST_F(ProjectFileTest, AnEmptyProjectIsTheCompressedHeaderWithTwelveRootKeys) {
    TProject project;
    const TBytes file = Save(project);
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(TBytes(file.begin(), file.begin() + 4), (TBytes{0xDC, 0x7F, 0x41, 0x02}));
    // A zlib stream at the fastest level follows (RFC 1950: 0x78 0x01 = 30721 = 31 x 991, the
    // level mark 0 in the top two bits of its second byte).
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(TBytes(file.begin() + 4, file.begin() + 6), (TBytes{0x78, 0x01}));
    TPersistValue_Object& root = Parse(file);
    EXPECT_EQ(root.Keys(),
              (std::vector<std::string>{"FBauteil", "FBauvorhaben", "FProjektnummer", "FAnschrift",
                                        "FBearbeiter", "FDate", "FPositions", "FCurrentPositionID",
                                        "FBestelldaten", "FSoftwareGUID", "FSoftware", "FVersion"}));
    const std::string text = TextOf(file);
    for (const char* pair :
         {R"("FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}")", R"("FSoftware":"stPZW")",
          R"("FVersion":1)", R"("FPositions":{"@Items":[]})", R"("FCurrentPositionID":-1)"})
        EXPECT_NE(text.find(pair), std::string::npos) << pair;
    EXPECT_EQ(text.find("@Type"), std::string::npos);
}

TEST_F(ProjectFileTest, ListItemsCarryTheirTypeLastAndTheAlwaysZeroKeysAreZero) {
    TProject project;
    testing::AddSamplePosition(project, bvEC2, 0, 1);
    TPZWPosition& position = *(*project.FPositions)[0];
    position.FElementdecke->FMontagegittertraeger->FDurchmesserUntergurt = 8;
    TPersistValue_Object& root = Parse(Save(project));
    auto* item = PersistValueAs<TPersistValue_Object>(
        root.Get_Object("FPositions")->Get_Array("@Items")->Get_Value(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Keys().back(), "@Type");
    EXPECT_EQ(item->Get_String("@Type")->Value(), "ParameterSave_V1.TPosition_IOV1");
    EXPECT_EQ(item->Get_Object("FStuetze")->Get_String("@Type"), nullptr);
    EXPECT_EQ(item->Get_Object("FStuetze")->Get_Object("FA")->Keys(),
              (std::vector<std::string>{"FValue", "FUnit"}));
    auto* result = PersistValueAs<TPersistValue_Object>(
        item->Get_Object("FResultList")->Get_Array("@Items")->Get_Value(0));
    EXPECT_EQ(result->Get_String("@Type")->Value(), "ParameterSave_V1.TResult_IOV1");
    // Always written as false and 0.
    EXPECT_FALSE(item->Get_Object("FEinstellung")->GetValueOrDefault<bool>("FAnkerlaengeRunden", true));
    EXPECT_EQ(item->Get_Object("FStahlpilz")->GetValueOrDefault<double>("Fbblerforderlich", -1), 0);
    for (const char* girder : {"FMontagegittertraeger", "FSchubgittertraeger"})
        EXPECT_EQ(
            item->Get_Object("FElementdecke")->Get_Object(girder)->GetValueOrDefault<double>("Ffyd", -1), 0);
    EXPECT_EQ(result->GetValueOrDefault<double>("Fbw", -1), 0);
    EXPECT_EQ(result->GetValueOrDefault<double>("FVd2", -1), 0);
}

TEST_F(ProjectFileTest, TheHeaderCheckAnswersByVersionAndProgram) {
    struct TCase {
        std::string Json;
        TLoadFileResult Expected;
        std::uint32_t Version;  // of the object afterwards
    };
    const std::string header =
        R"("FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stPZW",)";
    const TCase cases[] = {
        {R"({"FBauteil":"x",)" + header + R"("FVersion":2})", lfr_Error_TooNew, 1},
        {"{" + header + R"("FVersion":0})", lfr_Success, 0},
        {"{" + header + R"("FVersion":1,"FBauteil":"Decke"})", lfr_Success, 1},
        {R"({"FSoftware":"stPZW","FVersion":1})", lfr_Error_Invalid, 1},
        {R"({"FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stNone","FVersion":1})",
         lfr_Error_Invalid, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Json);
        TPersist persist;
        TPersistValue_Object* root = persist.CreateRootObject();
        ASSERT_TRUE(ParseJsonIntoObject(c.Json, *root));
        TParameterSave1 save;
        EXPECT_EQ(save.LoadFromJSON(*root), c.Expected);
        EXPECT_EQ(save.FVersion, c.Version);
    }
}

TEST_F(ProjectFileTest, ApprovalItemsOfTheEarlierUnitNameAreReadIntoTheCurrentClass) {
    TPersist strict;
    strict.Options().Diag_TypeNotFound = true;
    TPersistValue_Object* root = strict.CreateRootObject();
    ASSERT_TRUE(ParseJsonIntoObject(
        R"({"@Items":[{"FDirection":"q3","FVrdc":212.5,"@Type":"PZWParameter.TResultEC2_Z90_9_901Item"}]})",
        *root));
    TResultEC2_Z90_9_901ItemList items;
    ASSERT_TRUE(TPersist::Object_LoadFromPersistObject(root, items, SaveCopyInstanceOptions()));
    ASSERT_EQ(items.Count(), 1u);
    EXPECT_EQ(items[0]->FDirection, q3);
    EXPECT_EQ(items[0]->FVrdc, 212.5);
}

// ---- values ----

TEST_F(ProjectFileTest, ALengthIsReadWithItsOwnUnit) {
    const std::string text =
        R"({"FPositions":{"@Items":[{"FBemessungsvorschrift":"bvEC2","FStuetze":{"FA":{"FValue":12,"FUnit":"lu_cm"}},)"
        R"("@Type":"ParameterSave_V1.TPosition_IOV1"}]},"FCurrentPositionID":0,)"
        R"("FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stPZW","FVersion":1})";
    for (const TLengthUnit display : {lu_mm, lu_m, lu_in}) {
        TLengthValue::GlobalUnit = display;
        TProject project;
        Load(project, Bytes(text));  // plain JSON text is read too
        ASSERT_EQ(project.FPositions->Count(), 1u);
        EXPECT_DOUBLE_EQ((*project.FPositions)[0]->FStuetze->FA.GetValueIn(lu_mm), 120);
    }
}

TEST_F(ProjectFileTest, TheConcreteGradesAreStoredByTheirNames) {
    // clang-format off
    const std::vector<std::string> names = {
        "bgC12_15", "bgC16_20", "bgC20_25", "bgC25_30", "bgC30_37", "bgC35_45", "bgC40_50", "bgC45_55",
        "bgC50_60", "bgC55_67", "bgC60_75", "bgC70_85", "bgC80_95", "bgC90_105", "bgCube35", "bgCube40",
        "bgLC12_13", "bgLC16_18", "bgLC20_22", "bgLC25_28", "bgLC30_33", "bgLC35_38", "bgLC40_44",
        "bgLC45_50", "bgLC50_55", "bgLC55_60", "bgLC60_66", "bgLC70_77", "bgLC80_88", "bgC30_37_QRB94",
        "bgLPsi2500", "bgLPsi3000", "bgLPsi3500", "bgLPsi4000", "bgLPsi4500", "bgLPsi5000", "bgLPsi5500",
        "bgLPsi6000", "bgLPsi6500", "bgLPsi7000", "bgLPsi7500", "bgLPsi8000", "bgLPsi8500", "bgLPsi9000",
        "bgLPsi9500", "bgLPsi10000", "bgPsi2500", "bgPsi3000", "bgPsi3500", "bgPsi4000", "bgPsi4500",
        "bgPsi5000", "bgPsi5500", "bgPsi6000", "bgPsi6500", "bgPsi7000", "bgPsi7500", "bgPsi8000",
        "bgPsi8500", "bgPsi9000", "bgPsi9500", "bgPsi10000", "bg15Mpa", "bg20Mpa", "bg25Mpa", "bg28Mpa",
        "bg30Mpa", "bg32Mpa", "bg35Mpa", "bg40Mpa", "bg50Mpa", "bg60Mpa", "bg70Mpa", "bgL15Mpa", "bgL20Mpa",
        "bgL25MPa", "bgL28MPa", "bgL30MPa", "bgL32MPa", "bgL35MPa", "bgL40MPa", "bgL50MPa", "bgL60MPa",
        "bgL70MPa", "bgC28_35", "bgC32_40", "bgC25_30_QRB", "bgC30_37_QRB", "N20", "N25", "N32", "N40",
        "N50", "N65", "N80"};
    // clang-format on
    ASSERT_EQ(names.size(), 95u);
    TProject project;
    for (std::size_t i = 0; i < names.size(); ++i)
        project.FPositions->NewPosition(bvEC2)->FBeton->FBetonGuete = static_cast<TBetonGuete>(i);
    const TBytes file = Save(project);
    const std::string text = TextOf(file);
    TProject loaded;
    Load(loaded, file);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_NE(text.find("\"FBetonGuete\":\"" + names[i] + "\""), std::string::npos) << names[i];
        EXPECT_EQ((*loaded.FPositions)[i]->FBeton->FBetonGuete, static_cast<TBetonGuete>(i)) << names[i];
    }
}

// ---- round trips ----

TEST_F(ProjectFileTest, SaveLoadSaveOfEveryCodeWithResultsIsByteIdentical) {
    TProject project;
    testing::FillSampleProject(project, 12, 2);
    project.SetCurrentPosition((*project.FPositions)[3]);
    const TBytes first = Save(project);
    TProject loaded;
    Load(loaded, first);
    EXPECT_EQ(loaded.GetCurrentPosition(), (*loaded.FPositions)[3]);
    const TBytes second = Save(loaded);
    EXPECT_EQ(first, second);
    if (first != second) {
        const std::string a = TextOf(first), b = TextOf(second);
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        ADD_FAILURE() << "first difference: " << a.substr(at > 200 ? at - 200 : 0, 400) << "\n---\n"
                      << b.substr(at > 200 ? at - 200 : 0, 400);
    }
}

TEST_F(ProjectFileTest, ARoundTripKeepsPositionsResultsAndRailsButRecomputesTheEdgeSpans) {
    TProject project;
    testing::FillSampleProject(project, 10, 2);
    TPZWPosition& ec2 = *(*project.FPositions)[1];
    // A stored span at an edge is replaced by A + 2 RandA (left, right) or B + 2 RandB (top).
    ec2.FLoad->FLLinks.SetValueAndUnit(9, lu_m, true);
    ec2.FLoad->FLOben.SetValueAndUnit(9, lu_m, true);
    TProject loaded;
    Load(loaded, Save(project));
    ASSERT_EQ(loaded.FPositions->Count(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const TPZWPosition& a = *(*project.FPositions)[i];
        const TPZWPosition& b = *(*loaded.FPositions)[i];
        SCOPED_TRACE(a.FNumber);
        EXPECT_EQ(b.Bemessungsvorschrift(), a.Bemessungsvorschrift());
        EXPECT_EQ(b.FNumber, a.FNumber);
        EXPECT_EQ(b.FResultList->Count(), a.FResultList->Count());
        EXPECT_EQ(b.FResultListUS->Count(), a.FResultListUS->Count());
        EXPECT_EQ(b.FBeton->FAussparungen.Count(), 1);
        EXPECT_EQ(b.FStuetze->FRaender, a.FStuetze->FRaender);
        EXPECT_DOUBLE_EQ(b.FLoad->FLRechts.GetValueIn(lu_m), 5.5);
        const TCustomResult* result = b.CurrentResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(testing::DynamicType(*result), testing::DynamicType(*a.CurrentResult()));
        const TCustomSchienenstrangList& strings = *result->Stranglist();
        EXPECT_EQ(strings.Count(), a.CurrentResult()->Stranglist()->Count());
        for (const auto& strang : strings.FItems)
            for (const auto& rail : strang->FAnkerschienenList->FItems)
                EXPECT_EQ(rail->FParentStrang, strang.get());
    }
    const TPZWPosition& b = *(*loaded.FPositions)[1];
    EXPECT_DOUBLE_EQ(b.FLoad->FLLinks.GetValueIn(lu_mm), 401 + 2 * 50);
    EXPECT_DOUBLE_EQ(b.FLoad->FLOben.GetValueIn(lu_mm), 300 + 2 * 25);
}

// ---- the bound of a project file ----

// The elements of every array under "@Items" in a parsed text, at any depth.
std::size_t ItemsInText(const TJsonValue& aValue) {
    std::size_t count = 0;
    if (aValue.Kind == TJsonKind::jkObject) {
        for (std::size_t i = 0; i < aValue.Names.size(); ++i) {
            const TJsonValue& member = aValue.Elements[i];
            if (aValue.Names[i] == "@Items" && member.Kind == TJsonKind::jkArray)
                count += member.Elements.size();
            count += ItemsInText(member);
        }
    } else if (aValue.Kind == TJsonKind::jkArray) {
        for (const TJsonValue& element : aValue.Elements) count += ItemsInText(element);
    }
    return count;
}

// A project with every kind of list: the sample of every code (openings with their outline
// points, results with strings, rails and studs, approval checks, beta values), a long column's
// strings of its shear-force zones and a US list.
void FillEveryList(TProject& aProject) {
    testing::FillSampleProject(aProject, 12, 2);
    TPZWPosition* column = aProject.FPositions->NewPosition(bvEC2_Z_90_9_901);
    TCustomResultEU* result = column->FResultList->NewResult(bvEC2_Z_90_9_901, 1200, 300, stEckig, 200);
    auto* stuetze = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(result);
    ASSERT_NE(stuetze, nullptr);
    stuetze->FItems->NewItem(q1);
    FillStrings(*stuetze, 2, 1, 2, testing::cKnownAnchor);
    for (int k = 0; k < 3; ++k)
        stuetze->FStranglistQuerkraft->NewStrang(leaHalfOrthogonal)->FAngle = 90.0 * k;
}

TEST_F(ProjectFileTest, TheWriterCountsTheListItemsTheTextHolds) {
    TProject project;
    FillEveryList(project);
    TFileIOUtils io(project);
    const std::unique_ptr<TParameterSave1> root = io.WriteProject();
    const std::size_t counted = TFileIOUtils::CountListItems(*root);
    const TJsonValue parsed = ParseJson(TextOf(TFileIOUtils::SaveTreeToBytes(*root)));
    EXPECT_EQ(counted, ItemsInText(parsed));
    // Every kind of list is there: 13 positions, their openings and points, 26 results and more.
    EXPECT_GT(counted, 1000u);
}

// One bound for the writer and the reader: at caps just below a project's own amount the writer
// refuses it before making any bytes and the reader refuses the bytes made under larger caps; at
// the amounts themselves both take it.
TEST_F(ProjectFileTest, WriterAndReaderRefuseAtTheSameBound) {
    TProject project;
    FillEveryList(project);
    TFileIOUtils io(project);
    const std::unique_ptr<TParameterSave1> root = io.WriteProject();
    const std::size_t items = TFileIOUtils::CountListItems(*root);
    const TBytes file = TFileIOUtils::SaveTreeToBytes(*root);
    const std::size_t text = TextOf(file).size();
    struct TCase {
        const char* What;
        std::size_t MaxText, MaxItems;
        bool Taken;
        EProjectTooLarge::TMeasure Measure;
    };
    const TCase cases[] = {
        {"the amounts themselves", text, items, true, EProjectTooLarge::TMeasure::ListItems},
        {"one item fewer", text, items - 1, false, EProjectTooLarge::TMeasure::ListItems},
        {"one byte of text fewer", text - 1, items, false, EProjectTooLarge::TMeasure::TextSize},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            const TBytes written = TFileIOUtils::SaveTreeToBytes(*root, c.MaxText, c.MaxItems);
            EXPECT_TRUE(c.Taken);
            EXPECT_EQ(TextOf(written), TextOf(file));
        } catch (const EProjectTooLarge& e) {
            EXPECT_FALSE(c.Taken);
            EXPECT_EQ(e.Measure(), c.Measure);
            EXPECT_EQ(e.Amount(), c.Measure == EProjectTooLarge::TMeasure::ListItems ? items : text);
            EXPECT_EQ(e.Bound(), c.Measure == EProjectTooLarge::TMeasure::ListItems ? items - 1 : text - 1);
            EXPECT_NE(std::string(e.what()).find("Split the project"), std::string::npos) << e.what();
        }
        // Through one tree, and position by position on one, two and eight threads.
        for (const std::size_t threads : {0, 1, 2, 8}) {
            SCOPED_TRACE(threads);
            try {
                const auto read =
                    threads == 0 ? TFileIOUtils::SaveTreeFromBytesThroughTree(
                                       file, c.MaxText, TFileIOUtils::cMaxJsonValues, c.MaxItems)
                                 : TFileIOUtils::SaveTreeFromBytes(
                                       file, c.MaxText, TFileIOUtils::cMaxJsonValues, c.MaxItems, threads);
                EXPECT_EQ(read->FPositions->Count(), 13u);
                EXPECT_TRUE(c.Taken);
            } catch (const EProjectFileError& e) {
                EXPECT_FALSE(c.Taken) << e.what();
            }
        }
    }
}

// A position of more openings than a position can have (ten) is refused while the file is read,
// naming the position; ten are read as they are.
TEST_F(ProjectFileTest, APositionOfMoreOpeningsThanAPositionCanHaveIsRefusedByName) {
    for (const int openings : {10, 11, 1000}) {
        SCOPED_TRACE(openings);
        TProject project;
        project.FPositions->NewPosition(bvEC2)->FNumber = "B1";
        TPZWPosition& crowded = *project.FPositions->NewPosition(bvEC2);
        crowded.FNumber = "B2";
        for (int i = 0; i < openings; ++i)
            crowded.FBeton->FAussparungen.NewRect(TPoint3D{0, 600.0 + 300 * i, 0}, 100, 100);
        const TBytes file = Save(project);
        TProject loaded;
        if (openings == 10) {
            Load(loaded, file);
            ASSERT_EQ(loaded.FPositions->Count(), 2u);
            EXPECT_EQ((*loaded.FPositions)[1]->FBeton->FAussparungen.Count(), 10);
            continue;
        }
        try {
            Load(loaded, file);
            ADD_FAILURE() << "read";
        } catch (const EProjectFileError& e) {
            EXPECT_EQ(e.Fault(), TFileFault::TooManyOpenings);
            EXPECT_EQ(e.Detail(), "B2");
        }
    }
}

TEST_F(ProjectFileTest, ACurrentPositionOutOfRangeLeavesTheFirstWithItsUnits) {
    TProject project;
    testing::AddSamplePosition(project, bvEC2, 0, 1);
    testing::AddSamplePosition(project, bvACI318_11_US, 1, 1);
    project.SetCurrentPosition((*project.FPositions)[0]);
    std::string text = TextOf(Save(project));
    const std::string from = R"("FCurrentPositionID":0)";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("FCurrentPositionID":7)");
    TProject loaded;
    Load(loaded, Compressed(text));
    EXPECT_EQ(loaded.GetCurrentPosition(), (*loaded.FPositions)[0]);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
}

TEST_F(ProjectFileTest, USResultsTakeTheirStoredSpacingAndIndex) {
    TProject project;
    TPZWPosition* us = testing::AddSamplePosition(project, bvACI318_11_SI, 0, 3);
    us->FResultListUS->SetCurrentResult((*us->FResultListUS)[1]);
    TPersistValue_Object& root = Parse(Save(project));
    auto* item = PersistValueAs<TPersistValue_Object>(
        root.Get_Object("FPositions")->Get_Array("@Items")->Get_Value(0));
    EXPECT_EQ(item->GetValueOrDefault<int>("FCurrentResultID", -1), 1);
    EXPECT_EQ(item->Get_Object("FResultList")->Get_Array("@Items")->Count(), 0);
    // A file whose "FS" differs from "FErsterAbstand" gives the spacing of "FS".
    std::string text = TextOf(Save(project));
    const std::string from = R"("FS":{"FValue":4.25,"FUnit":"lu_in"})";
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), R"("FS":{"FValue":5,"FUnit":"lu_in"})");
    TProject loaded;
    Load(loaded, Compressed(text));
    const TResultListUS& list = *(*loaded.FPositions)[0]->FResultListUS;
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.CurrentResult(), list[1]);
    EXPECT_DOUBLE_EQ(list[1]->FErsterAbstand.GetValueIn(lu_in), 5);
    EXPECT_EQ((*loaded.FPositions)[0]->FResultList->CurrentResult(), nullptr);
}

TEST_F(ProjectFileTest, EachResultKindFillsItsOwnKeys) {
    TProject project;
    testing::AddSamplePosition(project, bvEC2, 0, 1);
    testing::AddSamplePosition(project, bvSIA262_2013, 1, 1);
    testing::AddSamplePosition(project, bvEC2_Z_90_9_901, 2, 1);
    project.FPositions->NewPosition(bvEC2);
    TPersistValue_Object& root = Parse(Save(project));
    TPersistValue_Array& positions = *root.Get_Object("FPositions")->Get_Array("@Items");
    auto result = [&](int aPosition) {
        auto* item = PersistValueAs<TPersistValue_Object>(positions.Get_Value(aPosition));
        return PersistValueAs<TPersistValue_Object>(
            item->Get_Object("FResultList")->Get_Array("@Items")->Get_Value(0));
    };
    TPersistValue_Object& ec2 = *result(0)->Get_Object("FStahlpilzResult");
    EXPECT_EQ(ec2.GetValueOrDefault<double>("FGammaM0", 0), 1.05);
    EXPECT_EQ(ec2.GetValueOrDefault<double>("Fkrmin", -1), 0);
    EXPECT_EQ(ec2.GetValueOrDefault<double>("Fry", -1), 0);
    EXPECT_EQ(result(0)
                  ->Get_Object("FElementdeckenresult")
                  ->Get_Object("Fbetavalues")
                  ->Get_Array("@Items")
                  ->Count(),
              2);
    TPersistValue_Object& sia = *result(1)->Get_Object("FStahlpilzResult");
    EXPECT_EQ(sia.GetValueOrDefault<double>("Fkrmin", 0), 0.5);
    EXPECT_EQ(sia.GetValueOrDefault<double>("FGammaM0", -1), 0);
    EXPECT_EQ(result(1)->GetValueOrDefault<double>("FFsd", 0), 435);
    // The approval wall result is no Eurocode 2 result: its head and slab values stay zero.
    TPersistValue_Object& wall = *result(2);
    EXPECT_EQ(wall.GetValueOrDefault<double>("Fz", 0), 180.5);
    EXPECT_EQ(wall.Get_Object("FEC_ZResultList")->Get_Array("@Items")->Count(), 1);
    EXPECT_EQ(wall.Get_Object("FStahlpilzResult")->GetValueOrDefault<double>("FGammaM0", -1), 0);
    EXPECT_EQ(
        wall.Get_Object("FElementdeckenresult")->Get_Object("Fbetavalues")->Get_Array("@Items")->Count(), 0);
    // A position without results: both lists empty and result index 0.
    auto* empty = PersistValueAs<TPersistValue_Object>(positions.Get_Value(3));
    EXPECT_EQ(empty->Get_Object("FResultList")->Get_Array("@Items")->Count(), 0);
    EXPECT_EQ(empty->Get_Object("FResultListUS")->Get_Array("@Items")->Count(), 0);
    EXPECT_EQ(empty->GetValueOrDefault<int>("FCurrentResultID", -1), 0);
}

// The approval result of a long column keeps its items and the rail strings of its shear-force
// zones, each rail with its string.
TEST_F(ProjectFileTest, ALongColumnApprovalResultKeepsItsItemsAndZoneStrings) {
    TProject project;
    TPZWPosition* p = project.FPositions->NewPosition(bvEC2_Z_90_9_901);
    p->UpdateUnitSystem();
    TCustomStuetze& s = *p->FStuetze;
    s.FTyp = stEckig;
    s.FA.SetValueAndUnit(1200, lu_mm, true);
    s.FB.SetValueAndUnit(300, lu_mm, true);
    p->FBeton->FNutzhoehe_dx.SetValueAndUnit(250, lu_mm, true);
    p->FBeton->FNutzhoehe_dy.SetValueAndUnit(250, lu_mm, true);
    // Influence lengths at d = 250: min(300, 3 d) = 300 and min(1200, 2 * 300, 6 d - 300) = 600;
    // A = 1200 exceeds 600: a long column.
    auto* column = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(
        p->FResultList->NewResult(bvEC2_Z_90_9_901, 1200, 300, stEckig, 250));
    ASSERT_NE(column, nullptr);
    column->Fz = 190.5;
    column->FItems->NewItem(q3)->FVrdc = 205.25;
    column->FItems->NewItem(qRight)->FVrdsy = 98.5;
    FillStrings(*column, 4, 1, 3, testing::cKnownAnchor);
    for (int i = 0; i < 2; ++i) {
        TSchienenstrang* zone = column->FStranglistQuerkraft->NewStrang(leaOrthogonal);
        zone->FAngle = 90.0 * i;
        for (int r = 0; r < 2; ++r) {
            TAnkerschiene* rail = zone->SchienenList().NewRail(zone);
            rail->FStart = 60.0 + 300.0 * r;
            rail->FAnkertyp = testing::cKnownAnchor;
            rail->AnkerList().NewAnker()->FPosition = 40.0;
        }
    }
    p->FResultList->SetCurrentResult(column);
    TProject loaded;
    Load(loaded, Save(project));
    const TResultListEU& list = *(*loaded.FPositions)[0]->FResultList;
    ASSERT_EQ(list.Count(), 1u);
    const auto* read = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(list[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Fz, 190.5);
    ASSERT_EQ(read->FItems->Count(), 2u);
    EXPECT_EQ((*read->FItems)[0]->FDirection, q3);
    EXPECT_EQ((*read->FItems)[0]->FVrdc, 205.25);
    EXPECT_EQ((*read->FItems)[1]->FDirection, qRight);
    EXPECT_EQ((*read->FItems)[1]->FVrdsy, 98.5);
    EXPECT_EQ(read->Stranglist()->Count(), 4u);
    const TSchienenstrangListECWand& zones = *read->FStranglistQuerkraft;
    ASSERT_EQ(zones.Count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TSchienenstrang& zone = *zones.FItems[i];
        EXPECT_EQ(zone.FAngle, 90.0 * static_cast<double>(i));
        EXPECT_EQ(zone.FLeistenanordnung, leaOrthogonal);
        ASSERT_EQ(zone.FAnkerschienenList->Count(), 2u);
        for (const auto& rail : zone.FAnkerschienenList->FItems) {
            EXPECT_EQ(rail->FParentStrang, &zone);
            EXPECT_EQ(rail->FAnkerList->Count(), 1u);
        }
        EXPECT_EQ(zone.FAnkerschienenList->FItems[1]->FStart, 360.0);
    }
}

// ---- repairs after reading ----

TEST_F(ProjectFileTest, ZeroDesignStrengthsOfSIA2013ResultsAreRepaired) {
    struct TCase {
        TStahlsorteType Steel;
        const char* Anchor;
        double Fsd, FsdPZW;
    };
    const TCase cases[] = {
        {sstB500BQRB, "{00000000-0000-0000-0000-000000000001}", 600 / 1.0, 500 / 1.0},
        {sstB500B, "{00000000-0000-0000-0000-000000000001}", 500 / 1.15, 500 / 1.15},
        {sstB500B, "not a GUID", 500 / 1.15, 500 / 1.15},
        {sstB500B, testing::cKnownAnchor, 550 / 1.15, 550 / 1.15},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Anchor);
        TProject project;
        TPZWPosition* p = project.FPositions->NewPosition(bvSIA262_2013);
        p->FBewehrung->FStahlsorte = c.Steel;
        auto* r = dynamic_cast<TCustomResultSIA2013*>(
            p->FResultList->NewResult(bvSIA262_2013, 400, 400, stEckig, 250));
        r->FAnkertyp = c.Anchor;
        TProject loaded;
        Load(loaded, Save(project));
        auto* read = dynamic_cast<TCustomResultSIA2013*>((*(*loaded.FPositions)[0]->FResultList)[0]);
        ASSERT_NE(read, nullptr);
        EXPECT_DOUBLE_EQ(read->FFsd, c.Fsd);
        EXPECT_DOUBLE_EQ(read->Ffsd_PZW, c.FsdPZW);
    }
}

// An arrangement the position's code does not lay out, as older files hold it, is read as the
// code's own (the half-orthogonal one; at a wall the wall's); one the code lays out is read as
// stored, and the North American codes keep what is stored (they lay their own).
TEST_F(ProjectFileTest, AnArrangementTheCodeDoesNotLayOutIsReadAsTheCodesOwn) {
    const struct {
        TBemessungsvorschriftPZW Code;
        TStuetzentyp Typ;
        TLeistenanordnung Stored, Read;
    } cases[] = {
        {bvEC2, stEckig, leaOrthogonal, leaHalfOrthogonal},
        {bvEC2, stRund, leaHalfOrthogonalWand, leaHalfOrthogonal},
        {bvSIA262_2013, stEckig, leaOrthogonal, leaHalfOrthogonal},
        {bvEC2_Z_90_9_901, stWandEinseitig, leaOrthogonal, leaHalfOrthogonalWand},
        {bvEC2_Z_90_9_901, stWandEinseitig, leaHalfOrthogonalWand, leaHalfOrthogonalWand},
        {bvEC2, stEckig, leaAngular, leaAngular},
        {bvEC2, stWandEnde, leaHalfOrthogonal, leaHalfOrthogonal},
        {bvACI318_11_US, stEckig, leaAngular, leaAngular},
        {bvACI318_11_SI, stEckig, leaOrthogonal, leaOrthogonal},
    };
    TProject project;
    for (const auto& c : cases) {
        TPZWPosition* p = project.FPositions->NewPosition(c.Code);
        p->FStuetze->FTyp = c.Typ;
        p->FEinstellung->FLeistenanordnung = c.Stored;
    }
    TProject loaded;
    Load(loaded, Save(project));
    ASSERT_EQ(loaded.FPositions->Count(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*loaded.FPositions)[i]->FEinstellung->FLeistenanordnung, cases[i].Read);
    }
}

TEST_F(ProjectFileTest, ASteelHeadOfProfileZeroLoadsTheStandardProfile) {
    TProject project;
    project.FPositions->NewPosition(bvEC2)->FStahlpilz->FProfilID = 0;
    TProject loaded;
    Load(loaded, Save(project));
    const TStahlpilz& head = *(*loaded.FPositions)[0]->FStahlpilz;
    EXPECT_EQ(head.FProfilID, 0);
    EXPECT_EQ(head.FUProfil->FProfil_ID, 3);
    ASSERT_NE(head.FKonturLists, nullptr);
    EXPECT_EQ(head.FKonturLists->FProfil_ID, 3);
}

TEST_F(ProjectFileTest, AChosenHeadTakesTheProfileOfTheCurrentResultAndIsSizedAgain) {
    TProject project;
    TPZWPosition* p = testing::AddSamplePosition(project, bvEC2, 0, 1);
    p->FStuetze->FRaender = TStuetzeRaenderSet{};
    p->FStahlpilz->FIsChecked = true;
    auto* result = dynamic_cast<TResultEC2*>(p->FResultList->CurrentResult());
    ASSERT_NE(result, nullptr);
    result->FStahlpilzResult->FIsVorhanden = true;
    result->FStahlpilzResult->FProfilID = 5;
    TProject loaded;
    Load(loaded, Save(project));
    const TStahlpilz& head = *(*loaded.FPositions)[0]->FStahlpilz;
    EXPECT_EQ(head.FProfilID, 4);
    EXPECT_EQ(head.FUProfil->FProfil_ID, 5);
    EXPECT_GT(head.Fx.GetValueIn(lu_mm), 0);
    EXPECT_GT(head.Fy.GetValueIn(lu_mm), 0);
}

// ---- consumers and locales ----

TEST_F(ProjectFileTest, PythonsZlibAndJsonReadTheFile) {
    if (std::system("command -p python3 -c 'import zlib, json' >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("python3 is not available");
    TProject project;
    testing::FillSampleProject(project, 10, 1);
    TFileIOUtils(project).SaveToFile(fDir / "p.pzwc");
    {
        std::ofstream script(fDir / "check.py");
        script << "import json, sys, zlib\n"
                  "data = open(sys.argv[1], 'rb').read()\n"
                  "assert data[:4] == bytes([0xDC, 0x7F, 0x41, 0x02]), data[:4]\n"
                  "obj = json.loads(zlib.decompress(data[4:]).decode('utf-8'), strict=False)\n"
                  "print(','.join(obj.keys()), len(obj['FPositions']['@Items']), obj['FSoftwareGUID'],\n"
                  "      obj['FPositions']['@Items'][1]['FStuetze']['FA']['FValue'], end='')\n";
    }
    const std::string command =
        "command -p python3 '" + (fDir / "check.py").string() + "' '" + (fDir / "p.pzwc").string() + "' 2>&1";
    const testing::TCommandRun run = testing::RunShell(command);
    const std::string& output = run.Output;
    EXPECT_EQ(run.ExitCode, 0) << output;
    EXPECT_EQ(
        output,
        "FBauteil,FBauvorhaben,FProjektnummer,FAnschrift,FBearbeiter,FDate,FPositions,FCurrentPositionID,"
        "FBestelldaten,FSoftwareGUID,FSoftware,FVersion 10 {F2F6FB00-B470-4BBE-BE50-F772277E31D6} 401");
}

TEST_F(ProjectFileTest, AFileSavedUnderAGermanLocaleIsTheSame) {
    TProject project;
    testing::FillSampleProject(project, 10, 1);
    const TBytes plain = Save(project);
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
    // Without an installed German locale, one is compiled from the system's locale sources.
    const std::string compile =
        "command -p localedef -i de_DE -f UTF-8 '" + (fDir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (!german && std::system(compile.c_str()) == 0) {
        ::setenv("LOCPATH", fDir.c_str(), 1);
        german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    if (!german) {
        ::unsetenv("LOCPATH");
        PZW_MISSING_TOOL("no German locale installed");
    }
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    const TBytes germanFile = Save(project);
    std::setlocale(LC_ALL, saved.c_str());
    ::unsetenv("LOCPATH");
    EXPECT_EQ(germanFile, plain);
}

// A save of the project that is killed during its write (the file size limit ends the process
// with SIGXFSZ) leaves its temporary file beside the project; the next save removes it, and so
// does the next open.
TEST_F(ProjectFileTest, TheNextSaveOrOpenRemovesTheTemporaryFileOfASaveKilledDuringItsWrite) {
    TProjectFileIO io;
    TProject project;
    testing::FillSampleProject(project, 3, 1);
    const fs::path file = fDir / "Hall 4.pzwc";
    io.SaveToFile(project, file);
    const TBytes saved = *ReadFileBytes(file);
    const auto temporaries = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(fDir))
            if (entry.path().filename().string().starts_with("Hall 4.pzwc.tmp"))
                found.push_back(entry.path());
        return found;
    };
    const auto killedSave = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            struct rlimit limit {};
            limit.rlim_cur = limit.rlim_max = 64;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            struct rlimit noCore {};
            ::setrlimit(RLIMIT_CORE, &noCore);
            io.SaveToFile(project, file);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    };
    for (const bool open : {false, true}) {
        ASSERT_TRUE(killedSave()) << open;
        ASSERT_EQ(temporaries().size(), 1u) << open;
        EXPECT_EQ(*ReadFileBytes(file), saved) << open;
        if (open) {
            TProject opened;
            io.LoadFromFile(opened, file);
            EXPECT_EQ(opened.FPositions->Count(), 3u);
        } else {
            io.SaveToFile(project, file);
        }
        EXPECT_TRUE(temporaries().empty()) << open;
        EXPECT_EQ(*ReadFileBytes(file), saved) << open;
    }
}

// ---- bad files ----

// The positions' save objects and texts are written on threads of their own and the text is packed
// in pieces on threads: on one thread (all item after item), two and eight, a project gives the
// same text and the same file, and the file reads back to the text on the threads. The cases: an empty
// project, one position, every code, every kind of list, the committed golden files as read, and a sample
// large enough for several pieces.
TEST_F(ProjectFileTest, ThreadsWriteTheSameTextAndTheSameFile) {
    struct TCase {
        const char* Name;
        std::function<void(TProject&)> Fill;
    };
    const auto golden = [](const char* aName) {
        return [aName](TProject& aProject) {
            TFileIOUtils(aProject).LoadFromFile(fs::path(PZW_TEST_SOURCE_DIR) / "golden" / aName);
        };
    };
    const TCase cases[] = {
        {"an empty project", [](TProject&) {}},
        {"one position", [](TProject& aProject) { testing::AddSamplePosition(aProject, bvEC2, 0, 2); }},
        {"every code", [](TProject& aProject) { testing::FillSampleProject(aProject, 12, 2); }},
        {"every kind of list", [](TProject& aProject) { FillEveryList(aProject); }},
        {"ec2.pzwc", golden("ec2.pzwc")},
        {"sia262.pzwc", golden("sia262.pzwc")},
        {"us.pzwc", golden("us.pzwc")},
        {"approval_wall.pzwc", golden("approval_wall.pzwc")},
        {"a sample of several pieces",
         [](TProject& aProject) { testing::FillSampleProject(aProject, 400, 3); }},
    };
    std::size_t largest = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProject project;
        c.Fill(project);
        TFileIOUtils io(project);
        const std::unique_ptr<TParameterSave1> root = io.WriteProject(1);
        const std::string text = TFileIOUtils::SaveTreeToText(*root, 1);
        const TBytes file = TFileIOUtils::SaveTreeToBytes(*root, TFileIOUtils::cMaxProjectTextSize,
                                                          TFileIOUtils::cMaxListItems, 1);
        EXPECT_EQ(TextOf(file), text);
        for (const std::size_t threads : {2, 8}) {
            SCOPED_TRACE(threads);
            EXPECT_TRUE(TFileIOUtils::SaveTreeToText(*root, threads) == text);
            // The positions' save objects written on the threads too.
            EXPECT_TRUE(TFileIOUtils::SaveTreeToText(*io.WriteProject(threads), 1) == text);
            EXPECT_TRUE(TFileIOUtils::SaveTreeToBytes(*root, TFileIOUtils::cMaxProjectTextSize,
                                                      TFileIOUtils::cMaxListItems, threads) == file);
            // The save of the program, whose tree is freed on the threads as the file is written.
            io.SaveToFile(fDir / "threads.pzwc", threads);
            EXPECT_TRUE(*ReadFileBytes(fDir / "threads.pzwc") == file);
            // The file reads back to the same text, a text of several pieces inflated on the
            // threads and two positions or more read on them.
            TFileIOUtils::TReadWay way;
            const auto read = TFileIOUtils::SaveTreeFromBytes(file, TFileIOUtils::cMaxProjectTextSize,
                                                              TFileIOUtils::cMaxJsonValues,
                                                              TFileIOUtils::cMaxListItems, threads, &way);
            EXPECT_TRUE(TFileIOUtils::SaveTreeToText(*read, 1) == text);
            EXPECT_EQ(way.InflatedOnThreads, text.size() > cZlibPieceBytes);
            EXPECT_EQ(way.PositionsOnThreads, project.FPositions->Count() > 1) << way.PositionsGaveWay;
        }
        largest = std::max(largest, text.size());
    }
    EXPECT_GT(largest, 3 * cZlibPieceBytes);
}

class ProjectFileRefusalTest : public ProjectFileTest {
  protected:
    // The file is refused with a message naming the fault, left as it was, and the project is
    // a new unnamed one.
    void ExpectRefused(const TBytes& aFile, const std::string& aWord) {
        const fs::path file = fDir / "bad.pzwc";
        WriteFileReplacing(file, aFile);
        TProject project;
        testing::AddSamplePosition(project, bvEC2, 0, 1);
        project.FBauteil = "Keller";
        project.FFileName = file.string();
        try {
            TFileIOUtils(project).LoadFromFile(file);
            ADD_FAILURE() << "no error for " << aWord;
        } catch (const EProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find(aWord), std::string::npos) << e.what();
        }
        EXPECT_EQ(*ReadFileBytes(file), aFile);
        EXPECT_TRUE(project.FFileName.empty());
        EXPECT_TRUE(project.FBauteil.empty());
        EXPECT_EQ(project.FPositions->Count(), 1u);
        EXPECT_NE(project.GetCurrentPosition(), nullptr);
    }
    std::string Header(int aVersion) {
        return R"("FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stPZW","FVersion":)" +
               std::to_string(aVersion);
    }
};

TEST_F(ProjectFileRefusalTest, TruncatedFile) {
    TProject project;
    testing::FillSampleProject(project, 3, 1);
    TBytes file = Save(project);
    file.resize(file.size() / 2);
    ExpectRefused(file, "damaged");
}

TEST_F(ProjectFileRefusalTest, ZlibBomb) {
    // 300 MB of blanks unpack beyond a cap of 256 MiB (the program's cap is larger; a bomb beyond
    // it would take more memory than a test should).
    const TBytes blanks(std::size_t{300} * 1024 * 1024, ' ');
    TBytes file = {0xDC, 0x7F, 0x41, 0x02};
    const TBytes body = ZlibCompress(blanks);
    file.insert(file.end(), body.begin(), body.end());
    try {
        TFileIOUtils::SaveTreeFromBytes(file, std::size_t{256} * 1024 * 1024);
        ADD_FAILURE() << "no error";
    } catch (const EProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

// A project file whose zlib stream holds nothing in 1,199 empty stored blocks: the four bytes that
// end a piece of a stream packed on the threads (00 00 FF FF), 1,199 times in 6,005 bytes. On
// several threads the file is refused as on one, "not a project file" (it holds no text), and so
// it is when the process may map no more than 512 MiB beyond what it maps now (the read on the
// threads took a mebibyte for every mark first, 1.2 GiB, and ended in a lack of memory).
TEST_F(ProjectFileRefusalTest, AStreamOfManyPieceMarksIsRefusedAsOnOneThreadWhateverTheMemory) {
    TBytes file = {0xDC, 0x7F, 0x41, 0x02, 0x78, 0x01};
    for (int i = 0; i < 1198; ++i) file.insert(file.end(), {0x00, 0x00, 0x00, 0xFF, 0xFF});
    file.insert(file.end(), {0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01});
    ASSERT_EQ(file.size(), 6005u);
    const auto outcome = [&file](std::size_t aThreads) -> std::string {
        try {
            TFileIOUtils::SaveTreeFromBytes(file, TFileIOUtils::cMaxProjectTextSize,
                                            TFileIOUtils::cMaxJsonValues, TFileIOUtils::cMaxListItems,
                                            aThreads);
            return "read";
        } catch (const EProjectFileError& e) {
            return std::string("refused: ") + e.what();
        } catch (const std::bad_alloc&) {
            return "not enough memory";
        }
    };
    const std::string alone = outcome(1);
    EXPECT_EQ(alone, "refused: The file is not a project file: it holds no JSON object.");
    EXPECT_EQ(outcome(8), alone);
    // The same in a child process under an address-space limit; its outcome comes back through a pipe.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    ASSERT_GT(pages, 0);
    const rlim_t limit =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{512} << 20);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        struct rlimit space {};
        space.rlim_cur = space.rlim_max = limit;
        const std::string limited = ::setrlimit(RLIMIT_AS, &space) == 0 ? outcome(8) : "no limit set";
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], limited.data(), limited.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string limited;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        limited.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(limited, alone);
}

TEST_F(ProjectFileRefusalTest, MillionDeepArray) {
    std::string text = R"({"FBauteil":)";
    text.append(1000000, '[');
    text.append(1000000, ']');
    text += "," + Header(1) + "}";
    ExpectRefused(Compressed(text), "nesting");
}

// Two bytes of text make one value of the parsed tree, some fifty bytes of memory: a text of
// more values than a project file's text holds at its size cap is refused while it is read.
TEST_F(ProjectFileRefusalTest, MoreValuesThanAProjectTextHolds) {
    std::string zeros;
    for (int i = 0; i < 1000; ++i) zeros += "0,";
    zeros.pop_back();
    const std::string text = R"({"FBauteil":[)" + zeros + "]," + Header(1) + "}";
    // 1,000 elements, the key "FBauteil" and the three header keys.
    EXPECT_NO_THROW(
        TFileIOUtils::SaveTreeFromBytes(Compressed(text), TFileIOUtils::cMaxProjectTextSize, 1004));
    try {
        TFileIOUtils::SaveTreeFromBytes(Compressed(text), TFileIOUtils::cMaxProjectTextSize, 1003);
        ADD_FAILURE() << "no error";
    } catch (const EProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("more values"), std::string::npos) << e.what();
    }
    // A project's text holds about one value in 16 bytes; the cap admits one in 8 up to the
    // size cap.
    EXPECT_EQ(TFileIOUtils::cMaxJsonValues, TFileIOUtils::cMaxProjectTextSize / 8);
}

// The bound on list items, at a small cap (the program's bound of millions would make the test
// build a tree of that many objects): one item over it is refused, the cap itself is not.
TEST_F(ProjectFileRefusalTest, MoreItemsThanAProjectCanHold) {
    constexpr std::size_t cap = 10'000;
    const auto file = [this](std::size_t aBorderPoints) {
        std::string items;
        for (std::size_t i = 0; i < aBorderPoints; ++i) items += "{},";
        items.pop_back();
        return Compressed(
            R"({"FPositions":{"@Items":[{"FBeton":{"FAussparungen":{"@Items":[{"FBorder":{"@Items":[)" +
            items +
            R"(]},"@Type":"ParameterSave_V1.TAussparung_IOV1"}]}},"@Type":"ParameterSave_V1.TPosition_IOV1"}]},)" +
            Header(1) + "}");
    };
    // One position, one opening and its outline points.
    const TBytes over = file(cap - 1);
    try {
        TFileIOUtils::SaveTreeFromBytes(over, TFileIOUtils::cMaxProjectTextSize, TFileIOUtils::cMaxJsonValues,
                                        cap);
        ADD_FAILURE() << "no error";
    } catch (const EProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("more items"), std::string::npos) << e.what();
    }
    const TBytes at = file(cap - 2);
    try {
        TFileIOUtils::SaveTreeFromBytes(at, TFileIOUtils::cMaxProjectTextSize, TFileIOUtils::cMaxJsonValues,
                                        cap);
    } catch (const EProjectFileError& e) {
        EXPECT_EQ(std::string(e.what()).find("more items"), std::string::npos) << e.what();
    }
}

// A repeated "@Items" keeps one of its arrays: only what the tree keeps counts against the bound.
TEST_F(ProjectFileRefusalTest, ItemsOfARepeatedKeyCountOnce) {
    constexpr std::size_t cap = 10'000;
    std::string items;
    const std::size_t half = cap / 2 + 1;
    for (std::size_t i = 0; i < half; ++i) items += "{},";
    items.pop_back();
    const TBytes file = Compressed(R"({"FPositions":{"@Items":[{"FBeton":{"FAussparungen":{"@Items":[)"
                                   R"({"FBorder":{"@Items":[)" +
                                   items + R"(],"@Items":[)" + items + "]}}]}}}]}," + Header(1) + "}");
    try {
        TFileIOUtils::SaveTreeFromBytes(file, TFileIOUtils::cMaxProjectTextSize, TFileIOUtils::cMaxJsonValues,
                                        cap);
    } catch (const EProjectFileError& e) {
        EXPECT_EQ(std::string(e.what()).find("more items"), std::string::npos) << e.what();
    }
}

TEST_F(ProjectFileRefusalTest, NewerVersion) {
    ExpectRefused(Compressed("{" + Header(2) + "}"), "newer version");
}

// A file of this program without a format version of its own (key missing, not a number, or 0,
// the format before the first that held a project) would read as an empty project, which a
// later save would write over the file.
TEST_F(ProjectFileRefusalTest, NoFormatVersion) {
    const std::string program =
        R"("FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stPZW")";
    const std::string positions =
        R"({"FPositions":{"@Items":[{"FBemessungsvorschrift":"bvEC2","@Type":"ParameterSave_V1.TPosition_IOV1"}]},)";
    for (const std::string version : {"", R"(,"FVersion":"1")", R"(,"FVersion":0)", R"(,"FVersio_":1)"}) {
        SCOPED_TRACE(version);
        ExpectRefused(Compressed(positions + program + version + "}"), "format version");
    }
}

TEST_F(ProjectFileRefusalTest, ForeignJson) {
    ExpectRefused(Compressed(R"({"name":"package","version":"1.0.0"})"), "not a project file");
    ExpectRefused(Bytes(R"([1,2,3])"), "not a project file");
    ExpectRefused(Bytes("PK\x03\x04 not json"), "not a project file");
}

TEST_F(ProjectFileRefusalTest, UnknownOrMisplacedType) {
    ExpectRefused(
        Compressed(R"({"FPositions":{"@Items":[{"@Type":"ParameterSave_V1.TEvil"}]},)" + Header(1) + "}"),
        "ParameterSave_V1.TEvil");
    // A registered save class in the wrong list.
    ExpectRefused(Compressed(R"({"FPositions":{"@Items":[{"@Type":"ParameterSave_V1.TResult_IOV1"}]},)" +
                             Header(1) + "}"),
                  "does not fit");
}

TEST_F(ProjectFileRefusalTest, EnumerationValuesOutsideTheirType) {
    const std::string item = R"({"FPositions":{"@Items":[{"FBemessungsvorschrift":)";
    ExpectRefused(Compressed(item + R"("bvEC3"}]},)" + Header(1) + "}"), "outside");
    ExpectRefused(Compressed(item + R"(10}]},)" + Header(1) + "}"), "outside");
    ExpectRefused(Compressed(item + R"(-1}]},)" + Header(1) + "}"), "outside");
}

TEST_F(ProjectFileRefusalTest, MissingFile) {
    TProject project;
    EXPECT_THROW(TFileIOUtils(project).LoadFromFile(fDir / "none.pzwc"), EProjectFileError);
    EXPECT_FALSE(fs::exists(fDir / "none.pzwc"));
}

// A null in place of a nested object or list leaves the object as its constructor made it.
TEST_F(ProjectFileRefusalTest, NullsInPlaceOfObjectsReadAsMissingKeys) {
    const std::string cases[] = {
        R"("FPositions":null,"FBestelldaten":null,)",
        R"("FPositions":{"@Items":[null,{"FStuetze":null,"FBeton":null,"FResultList":null,"FStahlpilz":null,)"
        R"("FElementdecke":{"FMontagegittertraeger":null},"FResultListUS":{"@Items":[{"FSchienenstrangList":null,)"
        R"("FInnerCriticalSection":null,"FStahlpilzResult":null}]}}]},)",
        R"("FPositions":{"@Items":[{"FBemessungsvorschrift":"bvEC2","FResultList":{"@Items":[{"FSchienenstrangList":)"
        R"({"@Items":[{"FAnkerschienenList":null}]},"FElementdeckenresult":{"Fbetavalues":null},"FStahlpilzResult":)"
        R"({"FMomentenverlauf":null},"FEC_ZResultList":null}]},"FBeton":{"FAussparungen":{"@Items":[{"FBorder":null}]}}}]},)",
    };
    const std::size_t positions[] = {0, 1, 1};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i]);
        TProject project;
        Load(project, Bytes("{" + cases[i] + Header(1) + "}"));
        EXPECT_EQ(project.FPositions->Count(), positions[i]);
    }
}

// Cut and damaged files are refused with the project file error or read, never anything else.
TEST_F(ProjectFileRefusalTest, TruncationsAndByteFlipsNeverGetThrough) {
    TProject project;
    testing::FillSampleProject(project, 4, 1);
    const TBytes file = Save(project);
    const TBytes plain = Bytes(TextOf(file));
    std::uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    // True when the reader refused the bytes with its own error; any other failure fails the test.
    auto refused = [](const TBytes& aBytes) {
        try {
            TFileIOUtils::SaveTreeFromBytes(aBytes);
        } catch (const EProjectFileError&) {
            return true;
        }
        return false;
    };
    for (const TBytes* source : {&file, &plain}) {
        ASSERT_FALSE(refused(*source));
        // A file cut anywhere is incomplete: the compressed form misses its end, the text its
        // closing braces.
        for (std::size_t length = 0; length < source->size(); length += 1 + source->size() / 97)
            EXPECT_TRUE(
                refused(TBytes(source->begin(), source->begin() + static_cast<std::ptrdiff_t>(length))))
                << "cut at " << length << (source == &file ? " of the compressed file" : " of the text");
        // A changed byte is refused or reads as some project; it never ends in another failure.
        int refusals = 0;
        for (int i = 0; i < 150; ++i) {
            TBytes damaged = *source;
            damaged[next() % damaged.size()] ^= static_cast<std::uint8_t>(1 + next() % 255);
            refusals += refused(damaged) ? 1 : 0;
        }
        EXPECT_GT(refusals, 0);
    }
    // The first byte of either form decides what the file is: changed, the file is no project.
    for (const TBytes* source : {&file, &plain}) {
        TBytes damaged = *source;
        damaged[0] ^= 0x40;
        EXPECT_TRUE(refused(damaged));
    }
}

// ---- position by position ----

// The usual file is read position by position, the tree never holding more than one of them;
// whatever else a file holds is read through one tree of the whole text. What a file gives, a
// save tree or a refusal, is the same either way.
TEST_F(ProjectFileRefusalTest, PositionByPositionGivesWhatTheWholeTreeGives) {
    // aThreads 0: through one tree; else position by position, the positions read on that many
    // threads (one: all on the calling thread).
    // aOnThreads: on several threads, the positions are read there (else on the calling thread,
    // which gives every message).
    auto outcome = [](const TBytes& aBytes, std::size_t aThreads, bool aOnThreads = false) -> std::string {
        TFileIOUtils::TReadWay way;
        std::string got;
        try {
            const auto root =
                aThreads == 0 ? TFileIOUtils::SaveTreeFromBytesThroughTree(aBytes)
                              : TFileIOUtils::SaveTreeFromBytes(aBytes, TFileIOUtils::cMaxProjectTextSize,
                                                                TFileIOUtils::cMaxJsonValues,
                                                                TFileIOUtils::cMaxListItems, aThreads, &way);
            got = "read " + std::to_string(root->FPositions->Count()) + " " + root->GetJSON();
        } catch (const EProjectFileError& e) {
            got = std::string("refused: ") + e.what();
        }
        EXPECT_EQ(way.PositionsOnThreads, aThreads > 1 && aOnThreads) << way.PositionsGaveWay;
        return got;
    };
    TProject project;
    testing::FillSampleProject(project, 12, 2);
    const TBytes sample = Save(project);
    const std::string text = TextOf(sample);
    // The sample's text with its positions array (or what follows it) changed.
    const std::string items = R"("FPositions":{"@Items":[)";
    const std::size_t at = text.find(items);
    ASSERT_NE(at, std::string::npos);
    auto edited = [&](const std::string& aBefore, const std::string& aAfter) {
        return text.substr(0, at) + aBefore + text.substr(at, items.size()) + aAfter +
               text.substr(at + items.size());
    };
    const std::string firstCode = R"("FBemessungsvorschrift":")";
    std::string badCode = text;
    badCode.replace(text.find(firstCode, text.find(firstCode) + 1) + firstCode.size(), 3, "bvX");
    std::string newer = text;
    newer.replace(newer.find(R"("FVersion":1)"), 12, R"("FVersion":2)");
    // A number of the seventh position made two.
    std::string damaged = text;
    std::size_t seventh = at;
    for (int i = 0; i < 7; ++i)
        seventh = text.find(R"("@Type":"ParameterSave_V1.TPosition_IOV1")", seventh + 1);
    const std::size_t number = text.find(R"("FValue":)", seventh) + 9;
    damaged.insert(number, "1.5 ");
    // The positions' array with a blank before an item, and an item's names in another order.
    std::string blank = text;
    blank.insert(text.find(R"(,{"FAnzahl")", at), " ");
    std::string reordered = text;
    const std::size_t fourth = text.find(R"({"FAnzahl":)", text.find(R"({"FAnzahl":)", at) + 1);
    reordered.insert(fourth + 1, R"("FNumber":"4a",)");
    std::string newerAndBadCode = badCode;
    newerAndBadCode.replace(newerAndBadCode.find(R"("FVersion":1)"), 12, R"("FVersion":2)");
    // OnThreads: the usual file (however it is spaced), of two positions or more, read on the
    // threads; anything else and every refusal on the calling thread.
    struct TCase {
        const char* Name;
        TBytes File;
        bool Read;
        bool OnThreads;
    };
    const TCase cases[] = {
        {"the sample of every code", sample, true, true},
        {"its text uncompressed", Bytes(text), true, true},
        {"a repeated positions key", Bytes(edited(R"("FPositions":{"@Items":[{}]},)", "")), true, false},
        {"a repeated items key", Bytes(edited("", R"({"FAnzahl":3}],"@Items":[)")), true, false},
        {"no position at all", Compressed("{" + Header(1) + "}"), true, false},
        {"items that are no objects", Bytes(edited("", "null,7,[],")), true, false},
        {"a position of an unknown code", Bytes(badCode), false, false},
        {"a newer version", Bytes(newer), false, false},
        {"a newer version with a position of an unknown code", Bytes(newerAndBadCode), false, false},
        {"a position of another class", Bytes(edited("", R"({"@Type":"ParameterSave_V1.TResult_IOV1"},)")),
         false, false},
        {"a text cut within a position", Bytes(text.substr(0, at + text.size() / 3)), false, false},
        {"a text cut after the positions", Bytes(text.substr(0, text.size() - 2)), false, false},
        {"a damaged seventh position", Compressed(damaged), false, false},
        {"a blank before an item", Compressed(blank), true, true},
        {"an item's names in another order", Compressed(reordered), true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string whole = outcome(c.File, 0);
        EXPECT_EQ(whole.starts_with("read"), c.Read) << whole.substr(0, 300);
        for (const std::size_t threads : {1, 2, 8})
            EXPECT_EQ(outcome(c.File, threads, c.OnThreads), whole) << threads;
    }
    // The committed files: one of a single position, three of several.
    const std::pair<const char*, bool> goldens[] = {
        {"ec2.pzwc", true}, {"sia262.pzwc", true}, {"us.pzwc", true}, {"approval_wall.pzwc", false}};
    for (const auto& [name, onThreads] : goldens) {
        SCOPED_TRACE(name);
        const TBytes golden = *ReadFileBytes(fs::path(PZW_TEST_SOURCE_DIR) / "golden" / name);
        const std::string whole = outcome(golden, 0);
        EXPECT_TRUE(whole.starts_with("read")) << whole.substr(0, 300);
        for (const std::size_t threads : {1, 2, 8})
            EXPECT_EQ(outcome(golden, threads, onThreads), whole) << threads;
    }
}

// ---- the project's own load and save ----

TEST_F(ProjectFileTest, TheProjectReadsAndWritesThroughTheInstalledService) {
    TProjectFileIO service;
    TProject::SetFileIO(&service);
    TProject project;
    testing::FillSampleProject(project, 3, 1);
    project.SaveToFile(fDir / "sub" / "p.pzwc");
    TProject loaded;
    EXPECT_EQ(loaded.LoadFromFile(fDir / "sub" / "p.pzwc"), TProjectLoadResult::Loaded);
    EXPECT_EQ(loaded.FPositions->Count(), 3u);
    EXPECT_EQ(loaded.FBauteil, "Decke über EG");
    WriteFileReplacing(fDir / "bad.pzwc", Bytes("{}"));
    EXPECT_THROW(loaded.LoadFromFile(fDir / "bad.pzwc"), EProjectFileError);
    TProject::SetFileIO(nullptr);
}

// A file that cannot be opened leaves a new project whose position is current with the display
// units of its code, whichever position was current before.
TEST_F(ProjectFileTest, AFailedOpenLeavesTheUnitsOfTheNewPosition) {
    TProjectFileIO service;
    TProject::SetFileIO(&service);
    TProject project;
    testing::AddSamplePosition(project, bvEC2, 0, 1);
    project.SetCurrentPosition(testing::AddSamplePosition(project, bvACI318_11_US, 1, 1));
    ASSERT_EQ(TLengthValue::GlobalUnit, lu_in);
    WriteFileReplacing(fDir / "bad.pzwc", Bytes("{}"));
    EXPECT_THROW(project.LoadFromFile(fDir / "bad.pzwc"), EProjectFileError);
    TProject::SetFileIO(nullptr);
    ASSERT_EQ(project.FPositions->Count(), 1u);
    const TPZWPosition* current = project.GetCurrentPosition();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(TLengthValue::GlobalUnit, IsUSCustomaryCode(current->Bemessungsvorschrift()) ? lu_in : lu_mm);
}

}  // namespace
}  // namespace pzw
