// The import of projects of the older program generation. There are no sample files of that
// generation: every container here is built with the object store from the property ids of the
// older project layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/unilist_file_io_utils.h"
#include "objectstore/media_kinds.h"
#include "objectstore/property_kinds.h"
#include "objectstore/universal_list.h"
#include "parameter/fake_catalogue.h"
#include "parameter/metric_units_fixture.h"
#include "parameter/model/project.h"
#include "persist/storage_files.h"
#include "persist/storage_temp_dir.h"

namespace pzw {
namespace {

using K = TPropertyKind;

// ---- short properties of a synthetic container ----

void PutLong(TUniversalObject* o, std::int32_t id, std::int32_t v) {
    // The cast to a reference throws std::bad_cast when the store hands back a property of another
    // class, so a wrong kind fails the test here instead of writing through a null pointer. The
    // other typed helpers follow the same pattern.
    dynamic_cast<TPr_LongInt_Short&>(*o->PrepareShortProperty(K::pkLongInt, id)).SetValue_LongInt(v);
}
void PutSmall(TUniversalObject* o, std::int32_t id, std::int16_t v) {
    dynamic_cast<TPr_SmallInt_Short&>(*o->PrepareShortProperty(K::pkSmallInt, id)).SetValue_SmallInt(v);
}
void PutByte(TUniversalObject* o, std::int32_t id, std::uint8_t v) {
    dynamic_cast<TPr_Byte_Short&>(*o->PrepareShortProperty(K::pkByte, id)).SetValue_Byte(v);
}
void PutDouble(TUniversalObject* o, std::int32_t id, double v) {
    dynamic_cast<TPr_Double_Short&>(*o->PrepareShortProperty(K::pkDouble, id)).SetValue_Double(v);
}
void PutBool(TUniversalObject* o, std::int32_t id, bool v) {
    dynamic_cast<TPr_Boolean_Short&>(*o->PrepareShortProperty(K::pkBoolean, id)).SetValue_Boolean(v);
}
void PutText(TUniversalObject* o, std::int32_t id, const std::string& v) {
    o->SetShortProperty_Text(v, id);
}
void PutDate(TUniversalObject* o, std::int32_t id, double v) {
    dynamic_cast<TPr_Date_Short&>(*o->PrepareShortProperty(K::pkDate, id)).SetValue_Date(v);
}
void PutStream(TUniversalObject* o, std::int32_t id, const std::vector<std::uint8_t>& v) {
    // The wrapper is a local that ends with this function, so the property has to take over the
    // bytes during the call below.
    const TByteStream bytes(v);
    dynamic_cast<TPr_Stream_Short&>(*o->PrepareShortProperty(K::pkStream, id)).SetValue_Stream(&bytes);
}

// Little-endian point-list stream: the count, then x, y, z of each point.
std::vector<std::uint8_t> OutlineStream(std::int32_t aCount, const std::vector<double>& aCoordinates) {
    // Four bytes for the count and eight per coordinate: two points are six doubles, giving 4 + 48
    // = 52 bytes. aCount is written as given and not compared with the coordinates, which lets a
    // test announce more points than the stream holds.
    std::vector<std::uint8_t> out(4 + 8 * aCoordinates.size());
    // memcpy keeps the byte order of the host, so the stream is little-endian only on a
    // little-endian machine.
    std::memcpy(out.data(), &aCount, 4);
    std::memcpy(out.data() + 4, aCoordinates.data(), 8 * aCoordinates.size());
    return out;
}

// Type ids of the older project layout.
enum : std::int32_t {
    // These ids tell apart the direct children of a position. They have a meaning only below that
    // parent: below the project, type 2 is the positions object, and below a result, type 1 is the
    // list of rail strings.
    tStuetze = 1,
    tBeton = 2,
    tLoad = 3,
    tBewehrung = 4,
    tResults = 5,
    tElementdecke = 6,
    tEinstellung = 7,
    tStahlpilz = 8
};

// 2026-12-17 as a day count.
constexpr double kProjectDay = 46373.0;

// Builds the object tree of an older project in memory and serialises it with Bytes. The
// constructor makes the project object with its header data, and the tests hang further objects
// below it. The pointers handed out are not owned by the caller and are used only while the
// container lives. Object ids come from one counter, so no two objects of a container share one.
class TLegacyContainer {
  public:
    explicit TLegacyContainer(std::int16_t aUpdateNr, const std::string& aProjectName = "Project")
        : fList(nullptr) {
        // The update number tells the importer which layout to expect: up to 2 the positions lie
        // directly below the project, from 3 on below a positions object.
        fList.SetUpdateNr(aUpdateNr);
        // The name is a parameter because the importer looks at it: a container whose project
        // object is called "project" in lower case is refused in a test below.
        fProject = fList.NewItem(NextID(), 0, 1, aProjectName);
        PutText(fProject, 1, "Wohnbau Seefeld");
        PutText(fProject, 2, "P-4711");
        PutText(fProject, 3, "Ingenieure AG");
        PutText(fProject, 4, "A. Muster");
        PutDate(fProject, 5, kProjectDay);
        // This path differs from the name the fixture passes to the import, so a test can tell
        // that the stored one ends up in FFileName.
        PutText(fProject, 6, "C:\\Projekte\\seefeld.pzw");
        PutText(fProject, 7, "Decke über EG");
    }

    TUniversalList& List() { return fList; }
    TUniversalObject* Project() { return fProject; }
    // The positions object, made on first use.
    TUniversalObject* Positionen() {
        // Made lazily, so a container whose positions all go below the project contains no
        // positions object, as the layout of the early update numbers requires.
        if (!fPositionen) fPositionen = Child(fProject, 2, "Positionen");
        return fPositionen;
    }
    TUniversalObject* Child(TUniversalObject* aParent, std::int32_t aTypID, const std::string& aName = "") {
        // The child list of the parent is requested through its Prepare method, so callers can add
        // a first child without any set-up of their own.
        return aParent->PrepareChildList()->NewItem(NextID(), 0, aTypID, aName);
    }
    // A position of the code below the positions object, or (update numbers 0 to 2) below the
    // project as an object of type 0.
    TUniversalObject* AddPosition(TBemessungsvorschriftPZW aCode, const std::string& aNumber,
                                  bool aBelowProject = false) {
        // The number is used twice, as the name of the object and as property 1 below. Both
        // layouts use type 0 for a position, and only the parent differs.
        TUniversalObject* p = aBelowProject ? Child(fProject, 0, aNumber) : Child(Positionen(), 0, aNumber);
        // A test may put property 100 again afterwards to damage the design code, as the refusal
        // cases do.
        PutLong(p, 100, aCode);
        PutText(p, 1, aNumber);
        PutLong(p, 2, 3);
        return p;
    }
    // Serialises the tree as it stands at the time of the call. Objects and properties added later
    // do not reach a vector already returned, so a test completes the tree first.
    std::vector<std::uint8_t> Bytes(bool aPacked = false) { return fList.SaveTo_OleVariant(aPacked, "", 17); }

  private:
    // Counts up before returning, so the project object gets id 1. The initialiser of fNextID has
    // run by the time the constructor body asks for the first id, although the member is declared
    // last.
    std::int32_t NextID() { return ++fNextID; }

    TUniversalList fList;
    TUniversalObject* fProject = nullptr;
    TUniversalObject* fPositionen = nullptr;
    std::int32_t fNextID = 0;
};

// An SIA 262:2013 interior column of 300 x 400 mm under a 260 mm slab with the edges top and
// left, loads, reinforcement, settings and one required result of two rail strings (as type-0
// children of the result, or in its rail-string list).
TUniversalObject* AddSamplePosition(TLegacyContainer& c, bool aBelowProject, bool aStringsInList) {
    TUniversalObject* p = c.AddPosition(bvSIA262_2013, "S1", aBelowProject);
    // Rotation ordinal 1, which the model shows as gr90. The refusal test uses 4 as a value that
    // has no member.
    PutLong(p, 101, 1);
    PutBool(p, 102, true);
    PutLong(p, 104, 0);
    TUniversalObject* s = c.Child(p, tStuetze);
    PutLong(s, 1, stEckig);
    PutLong(s, 7, 0x105);  // low byte 0x05: srtOben, srtLinks; the high byte is not an edge
    PutDouble(s, 2, 300);
    PutDouble(s, 3, 400);
    PutDouble(s, 4, 450);
    // The edge distances 150 and 100 matter beyond the column: together with its sides they
    // replace the spans towards the slab edges, 300 + 2 * 150 = 600 and 400 + 2 * 100 = 600.
    PutDouble(s, 5, 150);
    PutDouble(s, 6, 100);
    TUniversalObject* b = c.Child(p, tBeton);
    PutLong(b, 1, btMassivDecke);
    PutLong(b, 3, bgC30_37);
    PutDouble(b, 2, 260);
    PutDouble(b, 4, 30);
    PutDouble(b, 5, 25);
    PutDouble(b, 11, 215);
    PutDouble(b, 12, 205);
    PutDouble(b, 16, 32);
    PutLong(b, 17, ewdt1_2);
    TUniversalObject* l = c.Child(p, tLoad);
    PutDouble(l, 1, 850);
    // Four different spans in metres, so a mix-up of directions shows. As the column lies at the
    // top and left edges, 6.0 and 7.0 are replaced by the edge rule on import, and only 6.5 and
    // 7.5 come through, as 6500 and 7500 mm.
    PutDouble(l, 2, 6.0);
    PutDouble(l, 3, 6.5);
    PutDouble(l, 4, 7.0);
    PutDouble(l, 5, 7.5);
    PutDouble(l, 18, 95);
    PutLong(l, 22, prtNaeherungsstufe3);
    TUniversalObject* r = c.Child(p, tBewehrung);
    PutBool(r, 2, true);
    PutDouble(r, 10, 16);
    PutDouble(r, 11, 150);
    PutDouble(r, 6, 1340.5);
    PutLong(r, 28, sstB500C);
    PutLong(r, 3, mstQ335A);
    PutDouble(r, 19, 0.9);
    PutLong(r, 27, eatAnzahlGesamt);
    TUniversalObject* e = c.Child(p, tEinstellung);
    PutLong(e, 1, vaGeteiltOptimiert);
    // This property is a small integer, unlike the enumerations around it, which are stored as
    // long integers.
    PutSmall(e, 3, 3);
    PutLong(e, 9, leaAngular);  // not the default of a new position of the code
    PutLong(e, 13, ahtDSLW);
    TUniversalObject* results = c.Child(p, tResults);
    TUniversalObject* result = c.Child(results, 0, "R1");
    // A required result keeps this kind only if it has rail strings. Without the strings added
    // below it would be read as not calculated.
    PutLong(result, 8, rkPZWErforderlich);
    PutText(result, 22, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    PutLong(result, 25, 2);
    PutDouble(result, 115, 14);
    // A length stored as a whole number, whereas the diameter above is a double. The model gives
    // both back as lengths in millimetres.
    PutLong(result, 16, 245);
    PutDouble(result, 7, 850);
    PutDouble(result, 20, 1.05);
    // The two layouts differ only in the parent of the strings. Everything below a string is built
    // alike, which is what makes the imported positions comparable byte by byte.
    TUniversalObject* strings = aStringsInList ? c.Child(result, 1, "Stranglist") : result;
    for (int i = 0; i < 2; ++i) {
        TUniversalObject* st = c.Child(strings, 0);
        // The angles are 0 and 180 degrees, and the next property is mirrored to match, 200 and
        // -200.
        PutDouble(st, 2, 180.0 * i);
        PutDouble(st, 3, i == 0 ? 200 : -200);
        // Differs from the angular arrangement in the settings of the position, so a string that
        // took over the settings instead of its own value would be noticed.
        PutLong(st, 9, leaHalfOrthogonal);
        TUniversalObject* rail = c.Child(st, 0);
        PutDouble(rail, 5, 50);
        PutDouble(rail, 6, 480);
        PutText(rail, 7, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        for (int k = 0; k < 3; ++k) {
            TUniversalObject* stud = c.Child(rail, 0);
            // Stud positions 60, 210 and 360 along the rail of length 480.
            PutDouble(stud, 1, 60.0 + 150.0 * k);
            PutDouble(stud, 2, 205);
            // The first two studs lie in zone C (value 0) and the last one in zone D (value 1), so
            // both zones are covered by one rail.
            PutByte(stud, 3, k == 2 ? 1 : 0);
            PutDouble(stud, 4, 33);
        }
    }
    return p;
}

// ---- the project before an import ----

class UnilistImportTest : public MetricUnitsTest {
  protected:
    // Leaves recognisable traces in the project: a text, and one position whose address is kept.
    // ExpectUnchanged looks for exactly these after an import that must not have changed anything.
    void SetUp() override {
        MetricUnitsTest::SetUp();
        fProject.FBauteil = "vorher";
        fBefore = fProject.FPositions->NewPosition(bvEC2);
        fBefore->FNumber = "P-alt";
    }

    bool Import(std::vector<std::uint8_t> aBytes) {
        // A new importer is made for every call, so two imports in one test share nothing but
        // fProject. The result is false for data that is no older project, while a container that
        // is one but cannot be read throws EUnilistImportError.
        return TUnilistFileIOUtils(fProject).ConvertFromUnilistBytes(std::move(aBytes), "alt.pzw");
    }
    // The project as it was before a refused or declined import.
    void ExpectUnchanged() const {
        // Valid only as long as no import has succeeded since fBefore was set. A successful import
        // replaces the positions, and fBefore then no longer points to one of the project.
        EXPECT_EQ(fProject.FBauteil, "vorher");
        // A failed ASSERT leaves just this helper and not the calling test, but it keeps the index
        // access below within the list.
        ASSERT_EQ(fProject.FPositions->Count(), 1u);
        // Compares addresses, so a position that was rebuilt with equal contents would not pass as
        // unchanged.
        EXPECT_EQ((*fProject.FPositions)[0], fBefore);
        EXPECT_EQ(fBefore->FNumber, "P-alt");
    }
    // The reference holds until the next import, which replaces the positions of the project.
    TPZWPosition& Position(std::size_t i) const { return *(*fProject.FPositions)[i]; }

    TProject fProject;
    TPZWPosition* fBefore = nullptr;
};

// ---- the layouts of the update numbers ----

TEST_F(UnilistImportTest, UpdateNumbersTwoAndThreeImportAlike) {
    // Update number 2: positions below the project, rail strings below the result.
    TLegacyContainer two(2);
    AddSamplePosition(two, true, false);
    two.AddPosition(bvEC2, "E1", true);
    // Update number 3: a positions object and rail-string lists.
    TLegacyContainer three(3);
    AddSamplePosition(three, false, true);
    three.AddPosition(bvEC2, "E1");

    ASSERT_TRUE(Import(two.Bytes()));
    // The positions are kept as bytes because the second import replaces them in the same project.
    std::vector<TBytes> fromTwo;
    for (std::size_t i = 0; i < fProject.FPositions->Count(); ++i)
        fromTwo.push_back(Position(i).SaveToBytes());
    ASSERT_TRUE(Import(three.Bytes()));
    // Equal counts also show that an import replaces the positions and does not append to them.
    // The ASSERT keeps the indices of the loop below within the list.
    ASSERT_EQ(fProject.FPositions->Count(), fromTwo.size());
    for (std::size_t i = 0; i < fromTwo.size(); ++i) EXPECT_EQ(Position(i).SaveToBytes(), fromTwo[i]) << i;
    // Guards against a comparison of two empty lists, which would pass the loop without checking
    // anything. The two checks after it do the same for the results and rail strings.
    EXPECT_EQ(fromTwo.size(), 2u);
    EXPECT_EQ(Position(0).FResultList->Count(), 1u);
    EXPECT_EQ(Position(0).FResultList->CurrentResult()->FSchienenstrangList->Count(), 2u);
}

TEST_F(UnilistImportTest, PackedContainerImportsLikeThePlainOne) {
    TLegacyContainer c(4);
    AddSamplePosition(c, false, true);
    ASSERT_TRUE(Import(c.Bytes(false)));
    // Taken before the packed import, which replaces the position. The comparison covers
    // everything the position saves, not selected fields.
    const TBytes plain = Position(0).SaveToBytes();
    ASSERT_TRUE(Import(c.Bytes(true)));
    EXPECT_EQ(Position(0).SaveToBytes(), plain);
}

TEST_F(UnilistImportTest, FirstPositionIsCurrentWithTheUnitsOfItsCode) {
    struct TCase {
        TBemessungsvorschriftPZW First, Second;
        TLengthUnit Expected;
    };
    // Each pair mixes a metric and a US customary code, in opposite order. The units of the
    // position read last would give inches in the first case and millimetres in the second, so
    // only the units of the first position satisfy both.
    for (const TCase& t : {TCase{bvEC2, bvACI318_11_US, lu_mm}, TCase{bvCSAA23_3_04_US, bvSIA, lu_in}}) {
        TLegacyContainer c(4);
        c.AddPosition(t.First, "1");
        c.AddPosition(t.Second, "2");
        ASSERT_TRUE(Import(c.Bytes()));
        EXPECT_EQ(fProject.GetCurrentPosition(), &Position(0));
        // GlobalUnit is a static member and therefore shared by the whole process. The second case
        // leaves it at inches when the test body ends.
        EXPECT_EQ(TLengthValue::GlobalUnit, t.Expected) << t.First;
    }
}

// ---- the property tables ----

TEST_F(UnilistImportTest, PropertyValuesReachTheModel) {
    TLegacyContainer c(4);
    AddSamplePosition(c, false, true);
    // The order data sits next to the positions below the same parent and is told apart by its
    // type, 1 instead of 0. A reader that ignored the type would count it as a second position.
    TUniversalObject* order = c.Child(c.Positionen(), 1, "Bestelldaten");
    PutText(order, 1, "Büro Nord");
    PutText(order, 6, "B. Beispiel");
    PutDate(order, 7, kProjectDay + 14);
    PutBool(order, 11, true);
    ASSERT_TRUE(Import(c.Bytes()));

    EXPECT_EQ(fProject.FBauteil, "Decke über EG");
    EXPECT_EQ(fProject.FBauvorhaben, "Wohnbau Seefeld");
    EXPECT_EQ(fProject.FProjektnummer, "P-4711");
    EXPECT_EQ(fProject.FAnschrift, "Ingenieure AG");
    EXPECT_EQ(fProject.FBearbeiter, "A. Muster");
    EXPECT_EQ(fProject.FFileName, "C:\\Projekte\\seefeld.pzw");
    EXPECT_EQ(fProject.FDate.Value, kProjectDay);
    EXPECT_EQ(fProject.FBestelldaten->FIngenieurbuero, "Büro Nord");
    EXPECT_EQ(fProject.FBestelldaten->FBestelltDurch, "B. Beispiel");
    EXPECT_EQ(fProject.FBestelldaten->FLiefertermin.Value, kProjectDay + 14);
    EXPECT_TRUE(fProject.FBestelldaten->FLieferdatumEnabled);
    // The flag for the order date was not put into the container, so this shows the value of a
    // missing property, next to the delivery flag that was set.
    EXPECT_FALSE(fProject.FBestelldaten->FBestelldatumEnabled);
    // The order data is no position.
    ASSERT_EQ(fProject.FPositions->Count(), 1u);

    TPZWPosition& p = Position(0);
    EXPECT_EQ(p.Bemessungsvorschrift(), bvSIA262_2013);
    EXPECT_EQ(p.FNumber, "S1");
    EXPECT_EQ(p.FAnzahl, 3);
    EXPECT_EQ(p.FGrafikRotation, gr90);
    // The sample sets property 102 and leaves out the one for manual placement, so the pair shows
    // that one flag does not spill into the other.
    EXPECT_TRUE(p.FKonstruktiveLeisten);
    EXPECT_FALSE(p.FManuellAnordnen);

    const TCustomStuetze& s = *p.FStuetze;
    EXPECT_EQ(s.FRaender, (TStuetzeRaenderSet{srtOben, srtLinks}));
    EXPECT_DOUBLE_EQ(s.FA.GetValueIn(lu_mm), 300);
    EXPECT_DOUBLE_EQ(s.FB.GetValueIn(lu_mm), 400);
    EXPECT_DOUBLE_EQ(s.FC.GetValueIn(lu_mm), 450);

    const auto& b = dynamic_cast<const TBetonEU&>(*p.FBeton);
    EXPECT_EQ(b.FBetonGuete, bgC30_37);
    EXPECT_DOUBLE_EQ(b.FPlattendicke.GetValueIn(lu_mm), 260);
    EXPECT_DOUBLE_EQ(b.FNutzhoehe_dy.GetValueIn(lu_mm), 205);
    EXPECT_DOUBLE_EQ(b.FGroesstkorn.GetValueIn(lu_mm), 32);
    EXPECT_EQ(b.FEinwirkungsdauer, ewdt1_2);

    // Spans are stored in metres; the sides at a slab edge become A + 2 RandA (left) and
    // B + 2 RandB (top): 300 + 2 * 150 and 400 + 2 * 100.
    const auto& l = dynamic_cast<const TLoadSIA2013&>(*p.FLoad);
    EXPECT_DOUBLE_EQ(l.FLLinks.GetValueIn(lu_mm), 600);
    EXPECT_DOUBLE_EQ(l.FLRechts.GetValueIn(lu_mm), 6500);
    EXPECT_DOUBLE_EQ(l.FLOben.GetValueIn(lu_mm), 600);
    EXPECT_DOUBLE_EQ(l.FLUnten.GetValueIn(lu_mm), 7500);
    EXPECT_DOUBLE_EQ(l.FVd, 850);
    EXPECT_DOUBLE_EQ(l.FMsdx, 95);
    EXPECT_EQ(l.FPlattenrotation, prtNaeherungsstufe3);

    const auto& r = dynamic_cast<const TBewehrungEU&>(*p.FBewehrung);
    EXPECT_TRUE(r.FStabbewehrung);
    EXPECT_DOUBLE_EQ(r.FStabbewehrung1_dx.GetValueIn(lu_mm), 16);
    EXPECT_DOUBLE_EQ(r.FStabbewehrung1_Asx.GetValueIn(su_mm2), 1340.5);
    EXPECT_EQ(r.FStahlsorte, sstB500C);
    EXPECT_EQ(r.FMattensorte, mstQ335A);
    EXPECT_DOUBLE_EQ(r.FRho, 0.9);
    EXPECT_EQ(r.FEingabeAbstand2, eatAnzahlGesamt);

    EXPECT_EQ(p.FEinstellung->FVerlegeart, vaGeteiltOptimiert);
    EXPECT_EQ(p.FEinstellung->FLeistenanordnung, leaAngular);
    EXPECT_EQ(p.FEinstellung->FAbstandhalter, ahtDSLW);

    const TCustomResultEU* result = p.FResultList->CurrentResult();
    ASSERT_NE(result, nullptr);
    // The object made for a result follows the design code of its position. The container itself
    // stores results of all codes as plain type-0 objects.
    ASSERT_NE(dynamic_cast<const TResultSIA2013*>(result), nullptr);
    EXPECT_EQ(result->FResultKind, rkPZWErforderlich);
    EXPECT_EQ(result->FAnkertyp, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_EQ(result->FAnzahlStraenge, 2);
    EXPECT_DOUBLE_EQ(result->FAnkerdurchmesser.GetValueIn(lu_mm), 14);
    EXPECT_DOUBLE_EQ(result->Fls.GetValueIn(lu_mm), 245);
    EXPECT_DOUBLE_EQ(result->FVd, 850);
    EXPECT_DOUBLE_EQ(result->Fke, 1.05);
    // Strings sorted by angle; each with the stored arrangement, one rail of three studs.
    const TCustomSchienenstrangList& strings = *result->FSchienenstrangList;
    ASSERT_EQ(strings.Count(), 2u);
    EXPECT_DOUBLE_EQ(strings[0]->FAngle, 0);
    EXPECT_DOUBLE_EQ(strings[1]->FAngle, 180);
    EXPECT_EQ(strings[0]->FLeistenanordnung, leaHalfOrthogonal);
    ASSERT_EQ(strings[0]->SchienenList().Count(), 1u);
    const TAnkerschiene& rail = *strings[0]->SchienenList()[0];
    EXPECT_EQ(rail.FParentStrang, strings[0]);
    EXPECT_DOUBLE_EQ(rail.FLength, 480);
    ASSERT_EQ(rail.AnkerList().Count(), 3u);
    // The third stud, 60 + 150 * 2 = 360.
    EXPECT_DOUBLE_EQ(rail.AnkerList()[2]->FPosition, 360);
    EXPECT_EQ(rail.AnkerList()[1]->FBereich, beC);
    EXPECT_EQ(rail.AnkerList()[2]->FBereich, beD);
}

TEST_F(UnilistImportTest, RequiredResultWithoutStringsIsNotCalculated) {
    struct TCase {
        TResultKind Stored;
        bool WithStrings;
        TResultKind Expected;
    };
    // Of the three rows only the first changes its kind. The last one shows that missing strings
    // are no reason to touch a result that says no reinforcement is required.
    for (const TCase& t : {TCase{rkPZWErforderlich, false, rkNichtBerechnet},
                           TCase{rkPZWErforderlich, true, rkPZWErforderlich},
                           TCase{rkPZWNichtErforderlich, false, rkPZWNichtErforderlich}}) {
        TLegacyContainer c(4);
        TUniversalObject* p = c.AddPosition(bvEC2, "E1");
        TUniversalObject* result = c.Child(c.Child(p, tResults), 0);
        PutLong(result, 8, t.Stored);
        // The list object exists in all three cases, so the first one shows that an empty list
        // counts as no strings.
        TUniversalObject* list = c.Child(result, 1, "Stranglist");
        // A bare string without rails or studs is enough to keep the result as required.
        if (t.WithStrings) c.Child(list, 0);
        ASSERT_TRUE(Import(c.Bytes()));
        ASSERT_EQ(Position(0).FResultList->Count(), 1u);
        EXPECT_EQ((*Position(0).FResultList)[0]->FResultKind, t.Expected) << t.Stored << " " << t.WithStrings;
    }
}

// The orthogonal arrangement of the North American codes stored with a European or Swiss
// position is read as the code's own, the half-orthogonal one; a North American position keeps it.
TEST_F(UnilistImportTest, AnArrangementTheCodeDoesNotLayOutIsReadAsTheCodesOwn) {
    // All three containers store the same value. Only the design code varies, so the difference in
    // the outcome comes from the code alone.
    const std::pair<TBemessungsvorschriftPZW, TLeistenanordnung> cases[] = {
        {bvSIA, leaHalfOrthogonal}, {bvEC2, leaHalfOrthogonal}, {bvACI318_11_US, leaOrthogonal}};
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(EnumOrdinal(code));
        TLegacyContainer c(4);
        TUniversalObject* settings = c.Child(c.AddPosition(code, "P1"), tEinstellung);
        PutLong(settings, 9, leaOrthogonal);
        ASSERT_TRUE(Import(c.Bytes()));
        EXPECT_EQ(Position(0).FEinstellung->FLeistenanordnung, expected);
    }
}

TEST_F(UnilistImportTest, AnchorsInZoneC) {
    struct TCase {
        bool Stored;
        std::int16_t Value;
        std::int16_t Expected;
    };
    // A count of 0 and a missing property both give 2, while 3 is kept. Stored and Value are
    // separate because a missing property and a stored zero are different containers.
    for (const TCase& t : {TCase{true, 0, 2}, TCase{false, 0, 2}, TCase{true, 3, 3}}) {
        TLegacyContainer c(4);
        TUniversalObject* settings = c.Child(c.AddPosition(bvEC2, "E1"), tEinstellung);
        if (t.Stored) PutSmall(settings, 3, t.Value);
        ASSERT_TRUE(Import(c.Bytes()));
        EXPECT_EQ(Position(0).FEinstellung->FAnkeranzahlC, t.Expected) << t.Stored << " " << t.Value;
    }
}

TEST_F(UnilistImportTest, RailStringWithoutPropertySixIsAStandardRail) {
    struct TCase {
        int Stored;  // -1: no property 6
        bool Expected;
    };
    // Three states, since a boolean property can also be missing. A missing one reads as true, so
    // only an explicit false gives a rail that is not a standard one.
    for (const TCase& t : {TCase{-1, true}, TCase{0, false}, TCase{1, true}}) {
        TLegacyContainer c(4);
        TUniversalObject* result = c.Child(c.Child(c.AddPosition(bvSIA, "S1"), tResults), 0);
        TUniversalObject* string = c.Child(c.Child(result, 1, "Stranglist"), 0);
        if (t.Stored >= 0) PutBool(string, 6, t.Stored == 1);
        ASSERT_TRUE(Import(c.Bytes()));
        const TCustomResultEU& r = *(*Position(0).FResultList)[0];
        ASSERT_EQ(r.FSchienenstrangList->Count(), 1u);
        EXPECT_EQ((*r.FSchienenstrangList)[0]->FStandardschiene, t.Expected) << t.Stored;
    }
}

TEST_F(UnilistImportTest, KeOfTheSwissLoads) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        bool Stored;
        double Expected;
    };
    // Without property 17 the value is 0.9, and a stored 0.75 is kept. The rows spread both
    // situations over four Swiss codes.
    for (const TCase& t : {TCase{bvSIA, false, 0.9}, TCase{bvSIA262_2013, false, 0.9},
                           TCase{bvSIA262_2013Gutachten, true, 0.75}, TCase{bvGutachten, true, 0.75}}) {
        TLegacyContainer c(4);
        TUniversalObject* load = c.Child(c.AddPosition(t.Code, "S1"), tLoad);
        if (t.Stored) PutDouble(load, 17, 0.75);
        ASSERT_TRUE(Import(c.Bytes()));
        // The cast throws if the load made for the code does not derive from the common Swiss load
        // class, so it checks the class as well.
        EXPECT_DOUBLE_EQ(dynamic_cast<const TCustomLoadSIA&>(*Position(0).FLoad).FKe, t.Expected) << t.Code;
    }
}

// ---- repairs after reading ----

TEST_F(UnilistImportTest, StripFootingWithUnequalLineLoadsGetsHalves) {
    // V_d 300 and V_d,dyn 100 kN/m in halves; soil pressure 2 * 150 / (0.002 * 500 + 0.001 * 250)
    // = 240 on both sides; the results are gone.
    struct TCase {
        double Right, Left;
        double ExpectedRight, ExpectedLeft, ExpectedSoil;
        std::size_t ExpectedResults;
    };
    // In the second row the sides are equal, and nothing is repaired: 120 stays although half of
    // 300 would be 150, the soil pressure stays 77 and the result survives. Unequal sides are the
    // trigger, not a sum that differs from the total.
    for (const TCase& t : {TCase{200, 100, 150, 150, 240, 0}, TCase{120, 120, 120, 120, 77, 1}}) {
        TLegacyContainer c(4);
        TUniversalObject* p = c.AddPosition(bvEC2, "F1");
        TUniversalObject* s = c.Child(p, tStuetze);
        PutLong(s, 1, stWandEinseitig);
        PutDouble(s, 2, 250);
        // This width of 250 and the 500 put into the concrete object are the lengths in the soil
        // pressure formula: 300 / (1.0 + 0.25) = 240. The other side of 1000 does not enter it.
        PutDouble(s, 3, 1000);
        TUniversalObject* b = c.Child(p, tBeton);
        PutLong(b, 1, btStreifenFundament);
        PutDouble(b, 14, 500);
        TUniversalObject* l = c.Child(p, tLoad);
        PutDouble(l, 1, 300);
        PutDouble(l, 7, 100);
        PutDouble(l, 23, t.Right);
        PutDouble(l, 24, t.Left);
        PutDouble(l, 27, 77);
        PutDouble(l, 28, 77);
        // A result of this kind stays valid without rail strings, so when it is missing after the
        // import, the repair has removed it.
        PutLong(c.Child(c.Child(p, tResults), 0), 8, rkPZWNichtErforderlich);
        ASSERT_TRUE(Import(c.Bytes()));
        const auto& load = dynamic_cast<const TLoadEC2&>(*Position(0).FLoad);
        EXPECT_DOUBLE_EQ(load.Fvd_r, t.ExpectedRight);
        EXPECT_DOUBLE_EQ(load.Fvd_l, t.ExpectedLeft);
        EXPECT_DOUBLE_EQ(load.FBodenpressung_r, t.ExpectedSoil);
        EXPECT_DOUBLE_EQ(load.FBodenpressung_l, t.ExpectedSoil);
        // The dynamic halves are 100 / 2 = 50. In the other row no halves are formed, so there is
        // nothing to compare.
        if (t.ExpectedResults == 0) {
            EXPECT_DOUBLE_EQ(load.Fvddyn_r, 50);
            EXPECT_DOUBLE_EQ(load.Fvddyn_l, 50);
        }
        EXPECT_EQ(Position(0).FResultList->Count(), t.ExpectedResults);
        if (t.ExpectedResults == 0) {
            // The current result must be cleared together with the list, otherwise it would point
            // to a result that is gone.
            EXPECT_EQ(Position(0).FResultList->CurrentResult(), nullptr);
        }
    }
}

TEST_F(UnilistImportTest, ElementSlabResultsOfTheFirstUpdateAreDropped) {
    struct TCase {
        std::int16_t UpdateNr;
        TBauteilposition Member;
        std::size_t ExpectedResults;
    };
    // The first row is the one that loses its results. The others change one condition each, the
    // member type or the update number, to show that both are needed.
    for (const TCase& t :
         {TCase{1, btElementDecke, 0}, TCase{1, btMassivDecke, 1}, TCase{2, btElementDecke, 1}}) {
        TLegacyContainer c(t.UpdateNr);
        // Placed below the project because the update numbers used here, 1 and 2, belong to the
        // layout without a positions object.
        TUniversalObject* p = c.AddPosition(bvEC2, "E1", true);
        PutLong(c.Child(p, tBeton), 1, t.Member);
        PutLong(c.Child(c.Child(p, tResults), 0), 8, rkPZWNichtErforderlich);
        ASSERT_TRUE(Import(c.Bytes()));
        EXPECT_EQ(Position(0).FResultList->Count(), t.ExpectedResults) << t.UpdateNr << " " << t.Member;
    }
}

// ---- steel head, openings and JSON texts ----

TEST_F(UnilistImportTest, SteelHeadObjectFeedsTheResultsOfItsPosition) {
    TLegacyContainer c(4);
    TUniversalObject* p = c.AddPosition(bvSIA262_2013, "S1");
    TUniversalObject* head = c.Child(p, tStahlpilz);
    PutLong(head, 3, vsp2);
    PutDouble(head, 11, 80);
    // Properties 16, 15, 6 and 7 of the head are checked in the steel-head result of the position
    // further down, not in the head itself.
    PutBool(head, 16, true);
    PutDouble(head, 15, 120);
    PutDouble(head, 6, 8.6);
    PutDouble(head, 7, 9.5);
    TUniversalObject* result = c.Child(c.Child(p, tResults), 0);
    // The text contradicts the head object on purpose: it says not present and a web thickness of
    // 1. The expected true and 8.6 show that the head's values win over the text, while Fhp, which
    // the test does not put into the head, keeps the 180 from the text.
    PutText(result, 86, R"({"Fhp":180,"FIsVorhanden":false,"FStegdickeX":1})");
    // A second position without a steel-head object takes nothing of the first one.
    c.Child(c.Child(c.AddPosition(bvSIA262_2013, "S2"), tResults), 0);
    ASSERT_TRUE(Import(c.Bytes()));

    const TStahlpilz& s = *Position(0).FStahlpilz;
    EXPECT_EQ(s.FVSPTyp, vsp2);
    EXPECT_DOUBLE_EQ(s.Fbbl.GetValueIn(lu_mm), 80);
    // Neither flag was put into the container, so both are expected to read as false.
    EXPECT_FALSE(s.FIsUserParameter);
    EXPECT_FALSE(s.FForceStahlpilz);
    ASSERT_NE(s.FKonturLists, nullptr);
    EXPECT_EQ(s.FKonturLists->FProfil_ID, 3);  // profile id 0 stands for profile 3
    const auto& r = dynamic_cast<const TCustomResultSIA2013&>(*(*Position(0).FResultList)[0]);
    EXPECT_DOUBLE_EQ(r.FStahlpilzResult->Fhp, 180);
    EXPECT_TRUE(r.FStahlpilzResult->FIsVorhanden);
    EXPECT_DOUBLE_EQ(r.FStahlpilzResult->Fbblerforderlich, 120);
    EXPECT_DOUBLE_EQ(r.FStahlpilzResult->FStegdickeX, 8.6);
    EXPECT_DOUBLE_EQ(r.FStahlpilzResult->FStegdickeY, 9.5);
    const auto& second = dynamic_cast<const TCustomResultSIA2013&>(*(*Position(1).FResultList)[0]);
    EXPECT_FALSE(second.FStahlpilzResult->FIsVorhanden);
    // If values of the first head were carried over to the next position, this would be 120.
    EXPECT_DOUBLE_EQ(second.FStahlpilzResult->Fbblerforderlich, 0);
}

TEST_F(UnilistImportTest, SteelHeadProfilesFromTheCatalogue) {
    // Nothing below refers to this object by name. It is here for its construction and has to live
    // until the profiles have been looked up.
    TFakeCatalogue catalogue;
    struct TCase {
        std::int32_t StoredProfile;
        bool Checked;
        std::int32_t ResultProfile;  // of the current result's steel-head result
        double ExpectedHeight;       // of the head's profile, mm
    };
    // Profile 0 stands for profile 3 (UNP 120); a checked SIA 262:2013 head takes the profile of
    // its current result (UNP 180 for id 6).
    for (const TCase& t : {TCase{0, false, 6, 120}, TCase{5, false, 6, 160}, TCase{5, true, 6, 180}}) {
        TLegacyContainer c(4);
        TUniversalObject* p = c.AddPosition(bvSIA262_2013, "S1");
        TUniversalObject* head = c.Child(p, tStahlpilz);
        PutBool(head, 1, t.Checked);
        PutLong(head, 2, t.StoredProfile);
        TUniversalObject* result = c.Child(c.Child(p, tResults), 0);
        PutText(result, 86, "{\"FProfilID\":" + std::to_string(t.ResultProfile) + "}");
        ASSERT_TRUE(Import(c.Bytes()));
        const TStahlpilz& s = *Position(0).FStahlpilz;
        // The stored id stays in the head even when the profile object comes from somewhere else:
        // it is still 0 in the first case and 5 in the checked one.
        EXPECT_EQ(s.FProfilID, t.StoredProfile);
        EXPECT_DOUBLE_EQ(s.ProfilObject().Fgw_h, t.ExpectedHeight) << t.StoredProfile << " " << t.Checked;
        ASSERT_NE(s.FKonturLists, nullptr);
        EXPECT_EQ(s.FKonturLists->Count(), 1u);
    }
}

TEST_F(UnilistImportTest, ApprovalItemsOfAWallResult) {
    // Items of the current class and of the unit that held it in the older generation.
    for (const std::string type :
         {"ResultEU.TResultEC2_Z90_9_901Item", "PZWParameter.TResultEC2_Z90_9_901Item"}) {
        // The raw strings leave the quotes unescaped. The type name is inserted between the two
        // pieces, so both runs differ in nothing but that name.
        const std::string items =
            R"({"@Items":[{"FVed":12.5,"FDirection":"qTop","@Type":")" + type + R"("}]})";
        TLegacyContainer c(4);
        TUniversalObject* p = c.AddPosition(bvEC2_Z_90_9_901, "W1");
        // The wall type goes with the cast below, which expects the wall form of the result and
        // throws for another class.
        PutLong(c.Child(p, tStuetze), 1, stWandZweiseitig);
        TUniversalObject* result = c.Child(c.Child(p, tResults), 0);
        PutDouble(result, 100, 0.21);
        PutText(result, 120, items);
        ASSERT_TRUE(Import(c.Bytes()));
        const auto& wall = dynamic_cast<const TResultEC2_Z90_9_901Wand&>(*(*Position(0).FResultList)[0]);
        EXPECT_DOUBLE_EQ(wall.Fz, 0.21);
        // The text is kept exactly as stored, including the older type name in the second run, in
        // addition to the items that are read from it.
        EXPECT_EQ(wall.FEC_ZResult, items);
        ASSERT_EQ(wall.FItems->Count(), 1u);
        EXPECT_DOUBLE_EQ((*wall.FItems)[0]->FVed, 12.5);
        EXPECT_EQ((*wall.FItems)[0]->FDirection, qTop);
    }
}

TEST_F(UnilistImportTest, OpeningOutlinesInMillimetres) {
    TLegacyContainer c(4);
    // Openings hang in a type-1 list below the concrete object, and each opening is a type-0 child
    // of that list.
    TUniversalObject* openings = c.Child(c.Child(c.AddPosition(bvEC2, "E1"), tBeton), 1);
    TUniversalObject* o = c.Child(openings, 0);
    PutLong(o, 1, atRect);
    PutStream(o, 2, OutlineStream(2, {400, 300, 0, 700, 500, 0}));
    ASSERT_TRUE(Import(c.Bytes()));
    const TAussparungList& list = Position(0).FBeton->FAussparungen;
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].Typ(), atRect);
    ASSERT_EQ(list[0].Border().Count(), 2);
    // The stored 700 and 500 come back as the same numbers, so the outline is not scaled the way
    // the spans of the loads are.
    EXPECT_DOUBLE_EQ(list[0].Border()[1].x, 700);
    EXPECT_DOUBLE_EQ(list[0].Border()[1].y, 500);

    // An outline that announces three points and holds two is malformed.
    fProject.FBauteil = "vorher";
    TLegacyContainer cut(4);
    TUniversalObject* bad = cut.Child(cut.Child(cut.Child(cut.AddPosition(bvEC2, "E1"), tBeton), 1), 0);
    // The stream announces three points, which need 4 + 72 bytes, but has only 52. A reader that
    // trusted the count would run past the end.
    PutStream(bad, 2, OutlineStream(3, {400, 300, 0, 700, 500, 0}));
    EXPECT_THROW(Import(cut.Bytes()), EUnilistImportError);
    EXPECT_EQ(fProject.FBauteil, "vorher");
}

// ---- refusals ----

TEST_F(UnilistImportTest, ValuesWithoutAMemberAreRefused) {
    struct TCase {
        const char* What;
        std::function<void(TLegacyContainer&, TUniversalObject*)> Damage;
    };
    // Each entry damages one value in an otherwise importable container, at various depths from
    // the project down to a single stud. The text names the entry when its check fails.
    const std::vector<TCase> cases = {
        {"design code 10", [](TLegacyContainer&, TUniversalObject* p) { PutLong(p, 100, 10); }},
        {"design code -1", [](TLegacyContainer&, TUniversalObject* p) { PutLong(p, 100, -1); }},
        {"rotation 4", [](TLegacyContainer&, TUniversalObject* p) { PutLong(p, 101, 4); }},
        {"concrete grade 95",
         [](TLegacyContainer& c, TUniversalObject* p) { PutLong(c.Child(p, tBeton), 3, 95); }},
        {"result kind 17",
         [](TLegacyContainer& c, TUniversalObject* p) { PutLong(c.Child(c.Child(p, tResults), 0), 8, 17); }},
        {"stud zone 3",
         [](TLegacyContainer& c, TUniversalObject* p) {
             TUniversalObject* result = c.Child(c.Child(p, tResults), 0);
             // The path from the result leads through the string list, a string and a rail to the
             // stud, whose zone 3 has no member.
             PutByte(c.Child(c.Child(c.Child(c.Child(result, 1), 0), 0), 0), 3, 3);
         }},
        {"girder GUID",
         [](TLegacyContainer& c, TUniversalObject* p) {
             PutText(c.Child(c.Child(p, tElementdecke), 1), 13, "kein GUID");
         }},
        {"infinite slab thickness",
         [](TLegacyContainer& c, TUniversalObject* p) {
             PutDouble(c.Child(p, tBeton), 2, std::numeric_limits<double>::infinity());
         }},
        {"project date", [](TLegacyContainer& c, TUniversalObject*) { PutDate(c.Project(), 5, 1e9); }},
    };
    for (const TCase& t : cases) {
        // A position in US customary units comes first: the units are metric again afterwards.
        TLegacyContainer c(4);
        // Reading this position switches the global units to inches before the damaged one is
        // reached, so the check of the units at the end tests that a failed import puts them back.
        c.AddPosition(bvACI318_11_US, "U0");
        t.Damage(c, c.AddPosition(bvEC2, "E1"));
        EXPECT_THROW(Import(c.Bytes()), EUnilistImportError) << t.What;
        // fBefore stays valid across the loop because none of these imports succeeds.
        ExpectUnchanged();
        EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm) << t.What;
    }
}

TEST_F(UnilistImportTest, FilesOfOtherKindsAreNotLegacyProjects) {
    const std::string json = R"({"FBauteil":"x","FVersion":1})";
    // The inputs go from nothing at all to JSON text and a few bytes, so the recognition must also
    // cope with data shorter than a header. They are declined with false and not with an
    // exception.
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0x01},
          std::vector<std::uint8_t>(json.begin(), json.end()),
          std::vector<std::uint8_t>{0x01, 0x45, 0xAD, 0xF4}}) {
        EXPECT_FALSE(Import(bytes)) << bytes.size();
        ExpectUnchanged();
    }
    EXPECT_FALSE(TUnilistFileIOUtils::IsUniListProject(std::vector<std::uint8_t>(json.begin(), json.end())));

    // A project file of the current format, compressed.
    TProject current;
    current.FBauteil = "neu";
    current.FPositions->NewPosition(bvSIA262_2013);
    // Written with the current writer, so this test follows the current format when that changes.
    const TBytes file = TFileIOUtils::SaveTreeToBytes(*TFileIOUtils(current).WriteProject());
    EXPECT_FALSE(TUnilistFileIOUtils::IsUniListProject(file));
    EXPECT_FALSE(Import(file));
    ExpectUnchanged();
}

TEST_F(UnilistImportTest, ContainersThatAreNoImportableProjectAreRefused) {
    TLegacyContainer lowerCase(4, "project");
    TLegacyContainer good(4);
    good.AddPosition(bvEC2, "E1");
    std::vector<std::uint8_t> password = good.Bytes();
    // Set directly in the serialised bytes, which leaves the rest of the container as it was.
    password[5] = 1;
    std::vector<std::uint8_t> packed = good.Bytes(true);
    // Keeps the first 12 bytes of the packed form. The data is still recognised as a container, so
    // it is refused with an error, unlike the very short inputs of the test above.
    packed.resize(12);
    std::vector<std::uint8_t> oversize = good.Bytes(true);
    oversize[7] = 0x7F;  // an unpacked size beyond the limit
    // These are refusals, not declines: the import throws, and false would fail the check. No
    // import succeeds in between, so one fBefore serves for all four.
    for (const auto& bytes : {lowerCase.Bytes(), password, packed, oversize}) {
        EXPECT_THROW(Import(bytes), EUnilistImportError);
        ExpectUnchanged();
    }
}

// Tests the import from a file on disk. This fixture derives from the one with the temporary
// directory and not from the one with metric units, so it has to put the unit system back itself.
class UnilistImportFileTest : public TStorageTempDirTest {
  protected:
    void TearDown() override {
        // An import sets the units of the current position for the whole process, and later tests
        // expect metric ones.
        SwitchUnitSystem(false);
        TStorageTempDirTest::TearDown();
    }
};

TEST_F(UnilistImportFileTest, TheFileIsOnlyRead) {
    TLegacyContainer c(4);
    AddSamplePosition(c, false, true);
    std::vector<std::uint8_t> bytes = c.Bytes(true);
    const std::filesystem::path good = fDir / "alt.pzw";
    WriteFileReplacing(good, bytes);
    TProject project;
    EXPECT_TRUE(TUnilistFileIOUtils(project).ConvertFromUnilistFile(good));
    EXPECT_EQ(project.FPositions->Count(), 1u);

    // Half of the packed container keeps its beginning, so it should be refused as damaged and not
    // declined as another kind of file.
    bytes.resize(bytes.size() / 2);
    const std::filesystem::path cut = fDir / "kaputt.pzw";
    WriteFileReplacing(cut, bytes);
    // Written out instead of EXPECT_THROW because the message is examined: it must name the file
    // that could not be read.
    try {
        TUnilistFileIOUtils(project).ConvertFromUnilistFile(cut);
        ADD_FAILURE() << "a cut container was imported";
    } catch (const EUnilistImportError& e) {
        EXPECT_NE(std::string(e.what()).find("kaputt.pzw"), std::string::npos) << e.what();
    }
    // The file on disk still has the bytes written above, so a failed import has not altered it.
    EXPECT_EQ(ReadFileBytes(cut), bytes);
    // The one position comes from the successful import before, which the failed one must leave in
    // place.
    EXPECT_EQ(project.FPositions->Count(), 1u);
    // A file that does not exist is declined with false, not reported as an error.
    EXPECT_FALSE(TUnilistFileIOUtils(project).ConvertFromUnilistFile(fDir / "fehlt.pzw"));
}

// ---- damaged containers ----

// Every cut and many single-byte changes of a container either import, are declined or are
// refused with the import's error, and a declined or refused import leaves the project alone.
TEST_F(UnilistImportTest, CutAndChangedContainers) {
    TLegacyContainer c(3);
    AddSamplePosition(c, false, false);
    TUniversalObject* p = c.AddPosition(bvEC2_Z_90_9_901, "W1");
    PutLong(c.Child(p, tStuetze), 1, stWandZweiseitig);
    TUniversalObject* result = c.Child(c.Child(p, tResults), 0);
    PutText(result, 120, R"({"@Items":[{"FVed":12.5,"@Type":"ResultEU.TResultEC2_Z90_9_901Item"}]})");
    // The opening with a stream, the JSON text and the order data bring further readers into play,
    // so that cuts and changes can hit them too.
    PutStream(c.Child(c.Child(c.Child(p, tBeton), 1), 0), 2, OutlineStream(1, {1, 2, 3}));
    PutText(c.Child(c.Positionen(), 1), 1, "Büro");

    int imported = 0, refused = 0;
    // Takes the bytes by value so they can be moved into the import. It records the outcome and
    // puts the project back, which makes the cases independent of each other.
    const auto attempt = [&](std::vector<std::uint8_t> bytes, const std::string& what) {
        try {
            // What a successful import contains is not examined, since a changed byte may simply
            // give another valid value.
            if (Import(std::move(bytes)))
                ++imported;
            else
                ExpectUnchanged();
        } catch (const EUnilistImportError&) {
            ++refused;
            ExpectUnchanged();
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << e.what();
        }
        // The project of a successful import is taken back for the next case.
        fProject.FBauteil = "vorher";
        // Released before the list is cleared, so the project does not keep a current position
        // that no longer exists.
        fProject.SetCurrentPosition(nullptr);
        fProject.FPositions->Clear();
        // Clearing has removed the position fBefore pointed to, so it is set anew. ExpectUnchanged
        // compares with this address in the next case.
        fBefore = fProject.FPositions->NewPosition(bvEC2);
        fBefore->FNumber = "P-alt";
    };
    for (bool packed : {false, true}) {
        const std::vector<std::uint8_t> whole = c.Bytes(packed);
        // Every length up to 96 is tried, where the beginning of the container lies, and then
        // every fifth to save time. The full length is not reached, so each of these inputs is
        // really cut.
        for (std::size_t n = 0; n < whole.size(); n += (n < 96 ? 1 : 5)) {
            attempt(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)),
                    "cut at " + std::to_string(n));
        }
        // Fixed seeds give the same sequence on every run, so a failure can be repeated. The plain
        // and the packed form use different ones.
        std::mt19937 random(packed ? 17u : 4711u);
        for (int i = 0; i < 1500; ++i) {
            std::vector<std::uint8_t> changed = whole;
            const std::size_t at = random() % changed.size();
            // The mask lies between 1 and 255. A mask of 0 would leave the byte as it was and test
            // the whole container instead.
            changed[at] ^= static_cast<std::uint8_t>(1 + random() % 255);
            attempt(std::move(changed), "change at " + std::to_string(at));
        }
    }
    // Both outcomes must occur over all cases, otherwise the loops would also pass if every input
    // were declined at once.
    EXPECT_GT(imported, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace pzw
