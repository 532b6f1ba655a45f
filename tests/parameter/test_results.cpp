// Results and result lists: the generic queries, copying, the choices of the European list,
// the US list and the result-list stream.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "fake_catalogue.h"
#include "parameter/global_units_fixture.h"
#include "persist/persist_exceptions.h"
#include "result_fixtures.h"

namespace pzw {
namespace {

// The last digits of the GUIDs show the stud diameter. There are two products of 16, so that a tie
// between equal diameters can be tested.
const std::string kGuid12 = "{11111111-0000-0000-0000-000000000012}";
const std::string kGuid14 = "{11111111-0000-0000-0000-000000000014}";
const std::string kGuid16 = "{11111111-0000-0000-0000-000000000016}";
const std::string kGuid16b = "{11111111-0000-0000-0000-0000000016BB}";

class ResultListTest : public GlobalUnitsTest {
  protected:
    void SetUp() override {
        GlobalUnitsTest::SetUp();
        // The numbers are the stud diameter and the diameter that the studs later carry as
        // FDurchmesserMax. The two products of 16 differ in the second one: 50 and 48.
        fCatalogue.AddAnchorEU(kGuid12, 12, 38);
        fCatalogue.AddAnchorEU(kGuid14, 14, 42);
        fCatalogue.AddAnchorEU(kGuid16, 16, 50);
        fCatalogue.AddAnchorEU(kGuid16b, 16, 48);
    }

    // An EC2 result of the product with aStrings strings of one rail of aStuds studs.
    TCustomResultEU* Add(const std::string& aGuid, int aStrings, int aStuds,
                         TResultKind aKind = rkPZWErforderlich) {
        TCustomResultEU* r = fList.NewResult(bvEC2, 400, 400, stEckig, 250);
        // The GUID goes into the result itself and, through FillStrings, into its rails. Tests
        // that look up products by text depend on both agreeing.
        r->FAnkertyp = aGuid;
        r->FResultKind = aKind;
        FillStrings(*r, aStrings, 1, aStuds, aGuid);
        return r;
    }

    TFakeCatalogue fCatalogue;
    TResultListEU fList;
};

// The class depends on the code, and for bvEC2_Z_90_9_901 also on the column. There a size of 600
// equals the influence length and still gives the plain EC2 result; 900 exceeds it and gives the
// column class. One-sided and two-sided walls get the wall class at 400 already, while a wall end
// stays plain EC2 even at 900.
TEST_F(ResultListTest, NewResultClassByCodeAndColumn) {
    struct {
        TBemessungsvorschriftPZW Code;
        TStuetzentyp Typ;
        double A;
        const char* Class;
    } cases[] = {{bvSIA, stEckig, 400, "TResultSIA2003"},
                 {bvGutachten, stEckig, 400, "TResultSIA2003Gutachten"},
                 {bvSIA262_2013, stEckig, 400, "TResultSIA2013"},
                 {bvSIA262_2013Gutachten, stEckig, 400, "TResultSIA2013Gutachten"},
                 {bvEC2, stEckig, 900, "TResultEC2"},
                 // d = 200: influence lengths 600 x 600.
                 {bvEC2_Z_90_9_901, stEckig, 400, "TResultEC2"},
                 {bvEC2_Z_90_9_901, stEckig, 600, "TResultEC2"},
                 {bvEC2_Z_90_9_901, stEckig, 900, "TResultEC2_Z90_9_901Stuetze"},
                 {bvEC2_Z_90_9_901, stOval, 900, "TResultEC2_Z90_9_901Stuetze"},
                 {bvEC2_Z_90_9_901, stWandEinseitig, 400, "TResultEC2_Z90_9_901Wand"},
                 {bvEC2_Z_90_9_901, stWandZweiseitig, 400, "TResultEC2_Z90_9_901Wand"},
                 {bvEC2_Z_90_9_901, stWandEnde, 900, "TResultEC2"}};
    for (const auto& c : cases) {
        // A new list for each case makes the count of 1 meaningful: NewResult appends exactly the
        // result it returns.
        TResultListEU list;
        TCustomResultEU* r = list.NewResult(c.Code, c.A, c.A, c.Typ, 200);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->ClassType().Name(), c.Class) << c.Code << " " << c.A;
        EXPECT_EQ(list.Count(), 1u);
    }
    for (TBemessungsvorschriftPZW code :
         {bvACI318_11_US, bvACI318_11_SI, bvCSAA23_3_04_US, bvCSAA23_3_04_SI}) {
        TResultListEU list;
        // The North American codes have no European result. The answer is null and nothing is
        // appended, so a caller that passes on an arbitrary code has to check the pointer.
        EXPECT_EQ(list.NewResult(code, 400, 400, stEckig, 200), nullptr);
        EXPECT_EQ(list.Count(), 0u);
    }
}

// The result brings a string list of its own class. Code that casts the list to the class of its
// design code relies on this pairing.
TEST_F(ResultListTest, EachResultHasTheStringListOfItsCode) {
    struct {
        TBemessungsvorschriftPZW Code;
        TStuetzentyp Typ;
        const char* List;
    } cases[] = {{bvSIA, stEckig, "TSchienenstrangListSIA2003"},
                 {bvGutachten, stEckig, "TSchienenstrangListSIA2003Gutachten"},
                 {bvSIA262_2013, stEckig, "TSchienenstrangListSIA2013"},
                 {bvSIA262_2013Gutachten, stEckig, "TSchienenstrangListSIA2013Gutachten"},
                 {bvEC2, stEckig, "TSchienenstrangListEC2"},
                 {bvEC2_Z_90_9_901, stWandEinseitig, "TSchienenstrangListECWand"}};
    for (const auto& c : cases) {
        TCustomResultEU* r = fList.NewResult(c.Code, 400, 400, c.Typ, 200);
        EXPECT_EQ(r->Stranglist()->ClassType().Name(), c.List);
    }
    // Built directly, because the European list gives no result for US codes. It uses the common
    // base class of the string lists.
    TResultUS us;
    EXPECT_EQ(us.Stranglist()->ClassType().Name(), "TCustomSchienenstrangList");
}

TEST_F(ResultListTest, MinimaAndAutoResult) {
    // INT_MAX means that no usable result was found. It must not be taken for a real count or
    // added to.
    EXPECT_EQ(fList.GetMinStraenge(), INT_MAX);
    EXPECT_EQ(fList.GetMinAnker(), INT_MAX);
    EXPECT_EQ(fList.GetAutoResult(), nullptr);
    EXPECT_FALSE(fList.IsResult());
    // The two strings of this result would be the minimum, but a result that is not possible does
    // not count, so the answer stays INT_MAX.
    Add(kGuid12, 2, 3, rkPZWNichtMoeglich);
    EXPECT_EQ(fList.GetMinStraenge(), INT_MAX);
    TCustomResultEU* six = Add(kGuid14, 6, 2);
    TCustomResultEU* four = Add(kGuid16, 4, 5, rkPZWNichtErforderlich);
    // The two minima are independent and may come from different results: the 16 has 4 strings
    // with 4 x 5 = 20 studs, the 14 has 6 strings with 6 x 2 = 12.
    EXPECT_EQ(fList.GetMinStraenge(), 4);
    EXPECT_EQ(fList.GetMinAnker(), 12);
    EXPECT_TRUE(fList.IsResult());
    EXPECT_TRUE(fList.IsResult(rkPZWNichtMoeglich));
    EXPECT_FALSE(fList.IsResult(rkPZWLeistenZuLang));
    six->FAutoresult = true;
    four->FAutoresult = true;
    EXPECT_EQ(fList.GetAutoResult(), four);  // the last flagged
}

// The GUID is stored as text in the result and again in each rail, so a replacement has to reach
// them all: 3 strings x 2 rails = 6 rails, plus the result itself, makes 7.
TEST_F(ResultListTest, ReplaceAnkertypRewritesEveryRail) {
    TCustomResultEU* r = fList.NewResult(bvEC2, 400, 400, stEckig, 250);
    FillStrings(*r, 3, 2, 2, kGuid12);
    r->ReplaceAnkertyp(*fCatalogue.GetAnchorEUByGUID(StringToGUID(kGuid16)));
    int texts = r->FAnkertyp == kGuid16 ? 1 : 0;
    for (const auto& s : r->Stranglist()->FItems)
        for (const auto& rail : s->SchienenList().FItems) {
            texts += rail->FAnkertyp == kGuid16;
            // Changing the text is not enough. The studs hold the diameter themselves and must
            // take 50 from the new product in place of the 38 of the old one.
            for (const auto& a : rail->AnkerList().FItems) EXPECT_EQ(a->FDurchmesserMax, 50);
        }
    EXPECT_EQ(texts, 7);
}

TEST_F(ResultListTest, BestResult) {
    // Diameter 0: fewest strings and studs, then the smallest product; equal da keeps the earlier.
    Add(kGuid12, 6, 3);
    // Strings and studs of the four candidates: 6 and 18 for the 12, 4 and 12 for both 16s, 4 and
    // 16 for the 14. The 12 drops out on strings and the 14 on studs despite their smaller
    // diameters. The 16s tie, and the difference between 50 and 48 does not decide it.
    TCustomResultEU* first16 = Add(kGuid16, 4, 3);
    Add(kGuid16b, 4, 3);
    Add(kGuid14, 4, 4);
    EXPECT_EQ(fList.GetBestResult(0, &fCatalogue), first16);
    // Diameter 14: the first with that product, whatever its kind.
    EXPECT_EQ(fList.GetBestResult(14, &fCatalogue), fList[3]);
    // No product of 18: the first result.
    EXPECT_EQ(fList.GetBestResult(18, &fCatalogue), fList[0]);
    // Without a catalogue no GUID leads to a product, so the choice falls back to the first result
    // as it does for an unknown diameter.
    EXPECT_EQ(fList.GetBestResult(0, nullptr), fList[0]);
    TResultListEU empty;
    // The fallback to the first result needs one to exist; an empty list answers null.
    EXPECT_EQ(empty.GetBestResult(0, &fCatalogue), nullptr);
}

TEST_F(ResultListTest, BestResultPassesOverResultsWithoutAProduct) {
    // Anchor types that are no GUID, a GUID not in the catalogue, and strings without any
    // standard string: none of them raises, each is passed over.
    Add("", 4, 3);
    Add("not a guid", 4, 3);
    Add("{99999999-0000-0000-0000-000000000000}", 4, 3);
    TCustomResultEU* noStandard = Add(kGuid12, 4, 3);
    // The strings are still there but none is a standard string. That shuts the result out of
    // GetBestResult, while the two lookups by diameter and by rail count below still return it.
    for (auto& s : noStandard->Stranglist()->FItems) s->FStandardschiene = false;
    TCustomResultEU* good = Add(kGuid14, 4, 3);
    EXPECT_EQ(fList.GetBestResult(0, &fCatalogue), good);
    EXPECT_EQ(fList.GetBestResult(14, &fCatalogue), good);
    EXPECT_EQ(fList.GetResultByAnkerdurchmesser(14, &fCatalogue), good);
    EXPECT_EQ(fList.GetResultByAnkerdurchmesser(12, &fCatalogue), noStandard);
    // Both usable products lie within 10 rails, and the 12 is smaller than the 14.
    EXPECT_EQ(fList.GetResultByLeistenanzahl(10, &fCatalogue), noStandard);
}

// The automatic result comes first in the list and has the wanted diameter 16, so a search that
// forgot to pass over it would return it in place of r16.
TEST_F(ResultListTest, ResultByDiameterAndByRailCount) {
    TCustomResultEU* auto16 = Add(kGuid16, 4, 3);
    auto16->FAutoresult = true;
    TCustomResultEU* r14 = Add(kGuid14, 6, 3);
    // The lookup by rail count works on this stored number, so the test sets it by hand to match
    // the strings. A result whose number equals the limit is still within it.
    r14->FAnzahlLangeStraenge = 6;
    TCustomResultEU* r16 = Add(kGuid16, 4, 3);
    r16->FAnzahlLangeStraenge = 4;
    TCustomResultEU* r12 = Add(kGuid12, 8, 3);
    r12->FAnzahlLangeStraenge = 8;
    EXPECT_EQ(fList.GetResultByAnkerdurchmesser(16, &fCatalogue), r16);  // not the automatic one
    // Doubles just above 16 are about 3.6e-15 apart, so this is a different number. The diameters
    // are compared with a tolerance, and an exact comparison would fail here.
    EXPECT_EQ(fList.GetResultByAnkerdurchmesser(16 + 1e-13, &fCatalogue), r16);
    // Unlike GetBestResult, this lookup has no fallback: a diameter without a result gives null.
    EXPECT_EQ(fList.GetResultByAnkerdurchmesser(20, &fCatalogue), nullptr);
    // Within 6 rails: products 14 and 16, the smaller wins; within 4 only 16; within 3 none.
    EXPECT_EQ(fList.GetResultByLeistenanzahl(6, &fCatalogue), r14);
    EXPECT_EQ(fList.GetResultByLeistenanzahl(4, &fCatalogue), r16);
    EXPECT_EQ(fList.GetResultByLeistenanzahl(3, &fCatalogue), nullptr);
    // All three entered results are within 8 rails, and the smallest product, 12, wins.
    EXPECT_EQ(fList.GetResultByLeistenanzahl(8, &fCatalogue), r12);
}

TEST_F(ResultListTest, ResultWithFewestStandardStrings) {
    EXPECT_EQ(fList.GetResultMinRails(), nullptr);
    // With 3 strings this result would win, but it is not possible and is passed over.
    Add(kGuid12, 3, 2, rkPZWNichtMoeglich);
    TCustomResultEU* five = Add(kGuid12, 5, 2);
    Add(kGuid14, 5, 2);
    // Two results have 5 standard strings; the earlier one is kept.
    EXPECT_EQ(fList.GetResultMinRails(), five);
    TCustomResultEU* withZwischen = Add(kGuid16, 6, 2);
    // Two of the six strings no longer count as standard. The remaining 4 beat the 5 of the
    // others, although the result has more strings in total.
    withZwischen->Stranglist()->FItems[0]->FStandardschiene = false;
    withZwischen->Stranglist()->FItems[1]->FStandardschiene = false;
    EXPECT_EQ(fList.GetResultMinRails(), withZwischen);
}

// Whether a result counts as calculated depends on its kind and on the code asked about. "Not
// required" is enough for EC2 but not for SIA or the older approval. The kind of the current
// result is changed in place below, so the answer has to be worked out anew on each call.
TEST_F(ResultListTest, IsBerechnetByCode) {
    EXPECT_FALSE(fList.IsBerechnet(bvEC2));
    TCustomResultEU* r = Add(kGuid12, 2, 2, rkPZWNichtErforderlich);
    fList.SetCurrentResult(r);
    EXPECT_FALSE(fList.IsBerechnet(bvSIA));
    EXPECT_FALSE(fList.IsBerechnet(bvGutachten));
    EXPECT_TRUE(fList.IsBerechnet(bvEC2));
    r->FResultKind = rkPZWNichtMoeglichElementdecke;
    EXPECT_TRUE(fList.IsBerechnet(bvSIA262_2013));
    r->FResultKind = rkPZWLeistenZuLang;
    EXPECT_FALSE(fList.IsBerechnet(bvEC2));
    r->FResultKind = rkPZWErforderlich;
    EXPECT_TRUE(fList.IsBerechnet(bvSIA));
}

TEST_F(ResultListTest, CopyKeepsClassesValuesAndTheCurrentIndex) {
    FillResultListEU(fList, 8, 3, 2, 2);
    // The casts here and below rely on the order in which FillResultListEU lays down the classes:
    // index 4 must be an EC2 result and index 2 an SIA 262:2013 one. With another order they would
    // be undefined behaviour and not a failed check.
    static_cast<TResultEC2&>(*fList[4]).FVdout = 123;
    static_cast<TCustomResultSIA2013&>(*fList[2]).FStahlpilzResult->Fry = 77;
    fList.SetCurrentResult(fList[2]);
    TResultListEU copy;
    copy.Assign(fList);
    ASSERT_EQ(copy.Count(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(copy[i]->ClassType().Name(), fList[i]->ClassType().Name()) << i;
        EXPECT_NE(copy[i], fList[i]);
        EXPECT_EQ(copy[i]->FRhoX, fList[i]->FRhoX);
        // 3 strings x 2 rails x 2 studs = 12.
        EXPECT_EQ(copy[i]->Stranglist()->AnchorCount(), 12);
        // A rail points back to its string. In a copy that pointer must lead to the copied string;
        // one taken over unchanged would still point into the source list.
        EXPECT_EQ(copy[i]->Stranglist()->FItems[0]->First()->FParentStrang,
                  copy[i]->Stranglist()->FItems[0].get());
    }
    // The current result is carried over by position, not by pointer: the copy's own third object
    // becomes current.
    EXPECT_EQ(copy.CurrentResult(), copy[2]);
    EXPECT_EQ(static_cast<TResultEC2&>(*copy[4]).FVdout, 123);
    EXPECT_EQ(static_cast<TCustomResultSIA2013&>(*copy[2]).FStahlpilzResult->Fry, 77);
    EXPECT_EQ(copy[3]->FReportDataList->Count(), 1u);
    fList.SetCurrentResult(nullptr);
    // The target is already filled and has a current result here. Assigning again must clear that
    // choice too.
    copy.Assign(fList);
    EXPECT_EQ(copy.CurrentResult(), nullptr);
}

TEST_F(ResultListTest, ApprovalColumnCopiesItsItemsAndShearStrings) {
    TResultEC2_Z90_9_901Stuetze a;
    a.FItems->NewItem(qTop)->FVrdsy = 12;
    a.FItems->NewItem(qLeft)->Fsl = 3;
    a.FStranglistQuerkraft->NewStrang(leaHalfOrthogonalWand)->FMaxAbstandC = 400;
    a.FVdout = 5;
    TResultEC2_Z90_9_901Stuetze b;
    b.Assign(a);
    // Items are found by direction and not by index. A direction that was never added gives null,
    // hence the check before the first access and the null expected for q1.
    ASSERT_NE(b.FItems->GetItemByDirection(qLeft), nullptr);
    EXPECT_EQ(b.FItems->GetItemByDirection(qLeft)->Fsl, 3);
    EXPECT_EQ(b.FItems->GetItemByDirection(qTop)->FVrdsy, 12);
    EXPECT_EQ(b.FItems->GetItemByDirection(q1), nullptr);
    EXPECT_EQ(b.FStranglistQuerkraft->FItems.at(0)->FMaxAbstandC, 400);
    EXPECT_EQ(b.FVdout, 5);
    // The length is divided by the number of strings: 3000 / 8 = 375 and 2500 / 4 = 625.
    EXPECT_EQ(TResultEC2_Z90_9_901Stuetze::CalcAbstandStraenge(3000, 8), 375);
    EXPECT_EQ(TResultEC2_Z90_9_901Stuetze::CalcAbstandStraenge(2500, 4), 625);
    EXPECT_EQ(TResultEC2_Z90_9_901Stuetze::CalcAbstandStraenge(2250, 4), 562);  // 562.5, halves to even
}

// Only the top and bottom edges change the spacing; left and right do not. The expected values
// agree with taking 200 off the length and half a spacing off the 6 for each such edge: 2600 / 5 =
// 520 for both, 2800 / 5.5 = 509.09, cut to 509, for one, and 3000 / 6 = 500 for none.
TEST(ResultEU, WallStringSpacing) {
    struct {
        TStuetzeRaenderSet Raender;
        double Expected;
    } cases[] = {{TStuetzeRaenderSet{srtOben, srtUnten}, 520},
                 {TStuetzeRaenderSet{srtOben}, 509},
                 {TStuetzeRaenderSet{srtUnten, srtLinks}, 509},
                 {TStuetzeRaenderSet{}, 500},
                 {TStuetzeRaenderSet{srtRechts}, 500}};
    for (const auto& c : cases)
        EXPECT_EQ(TResultEC2_Z90_9_901Wand::CalcAbstandStraenge(3000, 200, c.Raender, 6), c.Expected);
}

TEST(ResultEU, ReportDataCountsRailTypes) {
    TReportDataList list;
    list.AddSchienentyp("VSL 12/3", "12/3");
    // Adding a type that is already listed returns the existing entry and raises its count, so the
    // list keeps one entry per type text.
    TReportData* d = list.AddSchienentyp("VSL 12/3", "12/3");
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(d->FSchieneAnzahl, 2);
    // The text is compared with regard to case, so the lower-case spelling opens an entry of its
    // own.
    list.AddSchienentyp("vsl 12/3", "12/3");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.GetObjectByTyp("vsl 12/3"), list[1]);
    EXPECT_EQ(list.GetObjectByTyp("VSL 14/3"), nullptr);
}

TEST(ResultEU, StudResistances) {
    TResultSIA2013 sia;
    sia.FSigmasd = 400;
    sia.Fke = 0.9;
    sia.FAsc = 2000;
    sia.Fdva = 60;
    // The larger of dva / 6 and cv decides. With cv = 20 the factor is 0.0007 and the resistance
    // 504; with cv = 5 the 10 from dva / 6 governs, the factor is 0.001 and the resistance 720.
    sia.Fcv = 20;  // dva / 6 = 10 < 20
    EXPECT_NEAR(sia.GetVrds(), 400 * 0.9 * 2000 * 0.0007, 1e-9);
    sia.Fcv = 5;
    EXPECT_NEAR(sia.GetVrds(), 400 * 0.9 * 2000 * 0.001, 1e-9);
    TResultEC2 ec;
    ec.FAsc = 2000;
    ec.FSigmasd = 435;
    ec.FEta = 0.8;
    // 0.001 x 2000 x 435 = 870, divided by the eta of 0.8 gives 1087.5.
    EXPECT_NEAR(ec.GetVrds(), 0.001 * 2000 * 435 / 0.8, 1e-9);
    EXPECT_EQ(ec.GetStahlPilzResult(), ec.FStahlpilzResult.get());
    EXPECT_EQ(sia.GetStahlPilzResult(), sia.FStahlpilzResult.get());
    TResultSIA2003 old;
    // The older SIA results have no steel head part. Code that works on the common base class has
    // to expect null here.
    EXPECT_EQ(old.GetStahlPilzResult(), nullptr);
}

// ---- US ----

class ResultListUSTest : public GlobalUnitsTest {};

TEST_F(ResultListUSTest, NewListHasTheDefaultLayoutChoices) {
    TResultListUS list;
    EXPECT_EQ(list.FCurrentStudrailCount, 0);
    EXPECT_EQ(list.FCurrentS.Value(), 0);
    // The default gap is a round number in the display unit that is set when the list is
    // constructed, 25 in mm or 1 in inches, and not one value converted to the other. The unit
    // therefore has to be switched before the second list is built.
    EXPECT_EQ(list.FCurrentMinGap.Value(), 25);
    TLengthValue::GlobalUnit = lu_in;
    TResultListUS inches;
    EXPECT_EQ(inches.FCurrentMinGap.Value(), 1);
}

// A flagged result takes precedence over a calculated one. With several flagged the first wins,
// whereas the European list returns the last.
TEST_F(ResultListUSTest, AutoResultIsTheFirstFlaggedThenTheFirstCalculated) {
    TResultListUS list;
    EXPECT_EQ(list.GetAutoResult(), nullptr);
    TResultUS* a = list.AddResult();
    a->FResultKind = rkPZWNichtMoeglich;
    TResultUS* b = list.AddResult();
    b->FResultKind = rkPZWErforderlich;
    EXPECT_EQ(list.GetAutoResult(), b);
    b->FResultKind = rkPZWLeistenZuLang;
    // Neither result counts as calculated now, so the first in the list is returned, even though
    // it is one that is not possible.
    EXPECT_EQ(list.GetAutoResult(), a);
    // The flag is set on an added copy; the result passed in stays unflagged.
    TResultUS* flagged = list.AddAutoResult(*b);
    EXPECT_FALSE(b->FAutoresult);
    EXPECT_TRUE(flagged->FAutoresult);
    list.AddAutoResult(*a);
    EXPECT_EQ(list.GetAutoResult(), flagged);
    list.SetCurrentResult(a);
    EXPECT_FALSE(list.IsBerechnet());
}

TEST_F(ResultListUSTest, ResultByGuidPassesOverTextsThatAreNoGuid) {
    TResultListUS list;
    // The two unusable texts come before the match, so the search must get past them without
    // raising to find it.
    list.AddResult()->FAnkertyp = "";
    list.AddResult()->FAnkertyp = "stud";
    TResultUS* r = list.AddResult();
    r->FAnkertyp = kGuid14;
    EXPECT_EQ(list.GetResultByGUID(StringToGUID(kGuid14)), r);
    EXPECT_EQ(list.GetResultByGUID(StringToGUID(kGuid12)), nullptr);
}

TEST_F(ResultListUSTest, StreamRoundTripKeepsResultsSectionsAndCurrentValues) {
    TResultListUS list;
    list.FCurrentStudrailCount = 12;
    // The values are entered in different units on purpose. Value and unit both have to survive
    // the stream, since the checks below compare the stored number and not a converted one.
    list.FCurrentS_0.SetValueAndUnit(3.5, lu_in, true);
    list.FCurrentS.SetValueAndUnit(0.75, lu_ft, true);
    list.FCurrentMinGap.SetValueAndUnit(30, lu_mm, true);
    list.FCurrentD.SetValueAndUnit(0.5, lu_in, true);
    TResultUS* r = list.AddResult();
    r->FAnkertyp = kGuid12;
    r->Ffyt.SetValueAndUnit(51000, su_psi, true);
    r->FStudrailCount_Max = 16;
    // S() gives access to the field that is read back below as FErsterAbstand.
    r->S().SetValueAndUnit(4.25, lu_in, true);
    r->FInnerCriticalSection->FI_xy_NaturalAxis.SetValueAndUnit(123.5, amu_in4, true);
    r->FOuterCriticalSection->FPhi_v_nr_max_LineLoad.SetValueAndUnit(7.5, llu_kipf_ft, true);
    r->FOuterCriticalSection->FGamma_v2_PrincipalAxis = 0.4;
    FillStrings(*r, 2, 2, 3, kGuid12, 1.0);
    list.SetCurrentResult(r);

    TPersistMemoryStream stream;
    list.SaveToStream(stream);
    TResultListUS read;
    read.Assign(stream);
    // The stream does not restore the current result, so a caller has to choose one after reading.
    // Assigning from another list, as done at the end of this test, does keep it.
    EXPECT_EQ(read.CurrentResult(), nullptr);
    EXPECT_EQ(read.FCurrentStudrailCount, 12);
    EXPECT_EQ(read.FCurrentS_0.InternalValue(), 3.5);
    EXPECT_EQ(read.FCurrentS.InternalUnit(), lu_ft);
    EXPECT_EQ(read.FCurrentMinGap.GetValueIn(lu_mm), 30);
    EXPECT_EQ(read.FCurrentD.InternalValue(), 0.5);
    ASSERT_EQ(read.Count(), 1u);
    const TResultUS& s = *read[0];
    EXPECT_EQ(s.Ffyt.InternalValue(), 51000);
    EXPECT_EQ(s.FStudrailCount_Max, 16);
    EXPECT_EQ(s.FErsterAbstand.InternalValue(), 4.25);
    EXPECT_EQ(s.FInnerCriticalSection->FI_xy_NaturalAxis.InternalUnit(), amu_in4);
    EXPECT_EQ(s.FInnerCriticalSection->FI_xy_NaturalAxis.InternalValue(), 123.5);
    EXPECT_EQ(s.FOuterCriticalSection->FPhi_v_nr_max_LineLoad.InternalValue(), 7.5);
    EXPECT_EQ(s.FOuterCriticalSection->FGamma_v2_PrincipalAxis, 0.4);
    // 2 strings x 2 rails x 3 studs = 12.
    EXPECT_EQ(s.Stranglist()->AnchorCount(), 12);
    TResultListUS copy;
    copy.Assign(list);
    EXPECT_EQ(copy.CurrentResult(), copy[0]);
    EXPECT_EQ(copy.FCurrentStudrailCount, 12);
}

// ---- the stream ----

TEST_F(ResultListTest, StreamRoundTripIsByteIdentical) {
    // The list is large enough for the different result classes to occur several times. Equal
    // bytes show that what is written is also read back; a field missing from both directions
    // would go unnoticed, which is why other tests compare single values.
    FillResultListEU(fList, 50, 24, 3, 8);
    TPersistMemoryStream first;
    fList.SaveToStream(first);
    TResultListEU read;
    read.Assign(first);
    ASSERT_EQ(read.Count(), 50u);
    TPersistMemoryStream second;
    read.SaveToStream(second);
    EXPECT_EQ(first.Bytes(), second.Bytes());
    EXPECT_EQ(read[6]->ClassType().Name(), "TResultEC2_Z90_9_901Wand");
    EXPECT_EQ(read[49]->Stranglist()->AnchorCount(), 24 * 3 * 8);
    const TSchienenstrang& strang = *read[49]->Stranglist()->FItems[5];
    // The parent has to be the string object that was just read, so the addresses are compared.
    EXPECT_EQ(strang.Last()->FParentStrang, &strang);
}

TEST_F(ResultListTest, SavingTruncatesAndReadingReplaces) {
    FillResultListEU(fList, 3, 2, 1, 2);
    TPersistMemoryStream stream;
    const std::vector<std::uint8_t> junk(100000, 0xAB);
    // The stream is first filled with far more bytes than the list needs. Leftovers behind the new
    // content would keep the size at 100000 or more.
    stream.Write(junk.data(), junk.size());
    fList.SaveToStream(stream);
    EXPECT_LT(stream.Bytes().size(), junk.size());
    TResultListEU other;
    FillResultListEU(other, 7, 1, 1, 1);
    // The target starts with more results than the stream holds and with index 3 as current, which
    // no longer exists among the 3 results read. Neither the old results nor that choice may
    // remain.
    other.SetCurrentResult(other[3]);
    other.Assign(stream);
    EXPECT_EQ(other.Count(), 3u);
    EXPECT_EQ(other.CurrentResult(), nullptr);
    TPersistMemoryStream again;
    other.SaveToStream(again);
    EXPECT_EQ(again.Bytes(), stream.Bytes());
}

TEST_F(ResultListTest, StoredClassesOutsideTheListAreRefused) {
    FillResultListEU(fList, 3, 2, 1, 2);
    TPersistMemoryStream stream;
    fList.SaveToStream(stream);
    // An unknown class name of the same length.
    std::vector<std::uint8_t> bytes = stream.Bytes();
    // The replacement has to be as long as the original so that the bytes after it keep their
    // place and the name alone is wrong.
    const std::string from = "ResultEU.TResultSIA2003", to = "ResultEU.TResultSIA2009";
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // Stops the test before the copy below would write past the end of the buffer.
    ASSERT_NE(it, bytes.end());
    std::copy(to.begin(), to.end(), it);
    TResultListEU target;
    FillResultListEU(target, 2, 1, 1, 1);
    TPersistMemoryStream tampered(bytes);
    EXPECT_THROW(target.Assign(tampered), EPersistenceError);
    // A failed read must not touch the target: the stored list has to be read completely before
    // the old results are given up.
    EXPECT_EQ(target.Count(), 2u);  // kept

    // A registered class of another list: US results are no European results.
    TResultListUS us;
    us.AddResult();
    TPersistMemoryStream usStream;
    us.SaveToStream(usStream);
    // Knowing the class name is not enough; the stored class must also belong to the kind of list
    // that reads it.
    EXPECT_THROW(target.Assign(usStream), EPersistenceError);
    EXPECT_EQ(target.Count(), 2u);
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

TEST_F(ResultListTest, ApprovalResultsTravelWithTheirItemsAndShearStrings) {
    // With d = 200 the influence length is 600, so a 900 column gets the column class of the
    // approval. The cast in the next line is valid because of that.
    TCustomResultEU* column = fList.NewResult(bvEC2_Z_90_9_901, 900, 900, stEckig, 200);
    auto& c = static_cast<TResultEC2_Z90_9_901Stuetze&>(*column);
    c.FItems->NewItem(qRight)->FThetaPZW = 0.5;
    TSchienenstrang* s = c.FStranglistQuerkraft->NewStrang(leaHalfOrthogonalWand);
    // The rail is given its string as parent when it is created; after reading, that link has to
    // be rebuilt to the new string.
    s->SchienenList().NewRail(s)->FStart = 120;
    auto& e = static_cast<TResultEC2&>(*fList.NewResult(bvEC2, 400, 400, stEckig, 200));
    e.FElementDeckenResult->Fvedr2 = 0.25;
    e.FStahlpilzResult->FGammaM2 = 1.25;
    TPersistMemoryStream stream;
    fList.SaveToStream(stream);
    TResultListEU read;
    read.Assign(stream);
    ASSERT_EQ(read.Count(), 2u);
    // A reference cast throws when the class is wrong, so a result read back as another class
    // fails the test here and is not misread below.
    const auto& rc = dynamic_cast<const TResultEC2_Z90_9_901Stuetze&>(*read[0]);
    EXPECT_EQ(rc.FItems->GetItemByDirection(qRight)->FThetaPZW, 0.5);
    const TSchienenstrang& rs = *rc.FStranglistQuerkraft->FItems.at(0);
    EXPECT_EQ(rs.First()->FStart, 120);
    EXPECT_EQ(rs.First()->FParentStrang, &rs);
    const auto& re = dynamic_cast<const TResultEC2&>(*read[1]);
    EXPECT_EQ(re.FElementDeckenResult->Fvedr2, 0.25);
    EXPECT_EQ(re.FStahlpilzResult->FGammaM2, 1.25);
    // The weld check is held through a pointer to a more general type, so the test asks for its
    // actual class: after reading it must again be the EC variant.
    EXPECT_NE(dynamic_cast<TNachweisSchweissnaehteEC*>(re.FStahlpilzResult->FNachweisSchweissnaehte.get()),
              nullptr);
}

}  // namespace
}  // namespace pzw
