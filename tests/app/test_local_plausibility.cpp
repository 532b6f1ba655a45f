// The result checks: the string checks with their area messages and Valid flags, and the
// checks of the current result.
#include <gtest/gtest.h>

#include <tuple>

#include "app/plausibility_checks.h"
#include "app/plausibility_format.h"
#include "app_test_support.h"
#include "calc_eu_fixtures.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/rundschnittabschnitt.h"
#include "parameter/model/schienenstrang_checks.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using apptest::FindMessage;
using apptest::Ids;
using testing::FillPosition;
using testing::TSlab;

// A string list whose geometry check answers fixed values.
template <class TBase>
class TFixedCheck : public TBase {
  public:
    // Ignores the strings and the geometry and hands out the two preset pairs. A test can so
    // choose the outcome for areas C and D directly, without building rails that produce those
    // distances.
    bool CheckGeometrie(double, double, TBauteilposition, TLeistenanordnung, std::vector<TSchienenstrang*>*,
                        TCustomRundschnitt&, TGeometryCheck& aC, TGeometryCheck& aD) override {
        aC = C;
        aD = D;
        // The answer agrees with the pairs handed out: true only if both are within their limits.
        return aC.IsOK() && aD.IsOK();
    }
    // Value first, limit second: {120, 150} is reported as "(120 mm < 150 mm)". A test that leaves
    // C and D alone gets no area messages, as the collision and opening tests below rely on.
    TGeometryCheck C;
    TGeometryCheck D;
};

// A string from aM in direction aAngle with one rail of aLength and studs at aStuds (head
// diameter 30 mm).
TSchienenstrang& AddString(TCustomSchienenstrangList& aList, const TPoint3D& aM, double aAngle,
                           double aLength, std::initializer_list<double> aStuds) {
    // The list keeps the string. The returned reference is for setting and reading fields and must
    // not be used after the list is gone.
    TSchienenstrang& s = *aList.NewStrang(leaAngular);
    s.FM = aM;
    s.FAngle = aAngle;
    TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
    rail.FLength = aLength;
    for (const double at : aStuds) {
        TAnker& stud = *rail.AnkerList().NewAnker();
        // Measured along the rail from the string's start: a stud at 100 on a string from x = 200
        // with angle 0 sits at x = 300.
        stud.FPosition = at;
        // The collision check needs the head size: two heads of 30 mm touch when their centres are
        // less than 30 mm apart.
        stud.FDurchmesserMax = 30;
    }
    return s;
}

class LocalPlausibilityTest : public apptest::TPositionTest {};

TEST_F(LocalPlausibilityTest, AreaMessagesAreNotesWithinTheLimitAndErrorsBeyond) {
    TPZWPosition& p = Make(TSlab{});
    // A null suffix means that no message may appear for that area, and the type beside it is then
    // not looked at. Area C stays silent when its limit is 0, as with {120, 0}. Area D with {300,
    // 0} still gives a note, and is silent when its value is 0.
    const struct {
        const char* What;
        TGeometryCheck C, D;
        int IdC;
        TPlausibilityType TypC;
        const char* SuffixC;
        TPlausibilityType TypD;
        const char* SuffixD;
    } cases[] = {
        {"C kept",
         {120, 150},
         {0, 0},
         checkmessage::kStudSpacingAreaC,
         ptNote,
         "(120 mm < 150 mm)",
         ptNote,
         nullptr},
        {"C exceeded",
         {160, 150},
         {0, 0},
         checkmessage::kStudSpacingAreaC,
         ptError,
         "(160 mm ≥ 150 mm)",
         ptNote,
         nullptr},
        {"C without limit, D without limit",
         {120, 0},
         {300, 0},
         0,
         ptNote,
         nullptr,
         ptNote,
         "(300 mm < 0 mm)"},
        {"D exceeded", {0, 150}, {700, 600}, 0, ptNote, nullptr, ptError, "(700 mm ≥ 600 mm)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFixedCheck<TCustomSchienenstrangList> strings;
        strings.C = c.C;
        strings.D = c.D;
        // A single string with a single stud, so no collision can add messages to the list.
        AddString(strings, TPoint3D{200, 0, 0}, 0, 300, {100});
        TPlausibilityList list;
        TLocalPlausibility::CheckSchienenstraenge(p, strings, list);
        const TPlausibility* area = FindMessage(list, checkmessage::kStudSpacingAreaC);
        if (c.SuffixC) {
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->Typ(), c.TypC);
            EXPECT_EQ(area->Mode(), pmtResult);
            // Note and error share one message id but have different texts, so the text number has
            // to follow the expected type. Looking for the id alone would not tell the two apart.
            const int text = c.TypC == ptNote ? 400287 : 400272;
            EXPECT_EQ(area->Description(), GetRes(text) + " " + c.SuffixC);
        } else {
            EXPECT_EQ(area, nullptr);
        }
        const TPlausibility* areaD = FindMessage(list, checkmessage::kStudSpacingAreaD);
        if (c.SuffixD) {
            ASSERT_NE(areaD, nullptr);
            EXPECT_EQ(areaD->Typ(), c.TypD);
            EXPECT_EQ(areaD->Description(), GetRes(c.TypD == ptNote ? 400288 : 400273) + " " + c.SuffixD);
        } else {
            EXPECT_EQ(areaD, nullptr);
        }
    }
}

TEST_F(LocalPlausibilityTest, WallStringsJudgeAreaCUnderTheirOwnId) {
    TPZWPosition& p = Make(TSlab{});
    TFixedCheck<TSchienenstrangListECWand> strings;
    strings.C = {250, 200};
    // Area D is far beyond its limit on purpose. The list must still hold one id only, which shows
    // that wall strings are not judged by area D.
    strings.D = {900, 100};
    AddString(strings, TPoint3D{200, 0, 0}, 0, 300, {100});
    TPlausibilityList list;
    TLocalPlausibility::CheckSchienenstraenge(p, strings, list);
    // Comparing the whole list also excludes the area C message that other strings would get for
    // the same values.
    EXPECT_EQ(Ids(list), std::vector<int>{checkmessage::kWallRailSpacing});
    EXPECT_EQ(list[0].Description(), GetRes(20000299) + " (250 mm ≥ 200 mm)");
}

TEST_F(LocalPlausibilityTest, CollidingStudsMarkTheirStringsNotValid) {
    TPZWPosition& p = Make(TSlab{});
    TFixedCheck<TCustomSchienenstrangList> strings;
    TSchienenstrang& a = AddString(strings, TPoint3D{200, 0, 0}, 0, 500, {100, 300});
    // Lies on the same line as the first string with its studs shifted by 10 mm: x = 310 against
    // 300 and 510 against 500. That is less than the head diameter of 30 mm.
    TSchienenstrang& b = AddString(strings, TPoint3D{200, 0, 0}, 0, 500, {110, 310});
    // Points the other way, with studs at x = -300 and -500, far from both others.
    TSchienenstrang& c = AddString(strings, TPoint3D{-200, 0, 0}, 180, 500, {100, 300});
    c.FValid = false;  // a flag of an earlier run does not survive
    TPlausibilityList list;
    TLocalPlausibility::CheckSchienenstraenge(p, strings, list);
    // Must hold before the next line, which uses the found message without testing for null.
    ASSERT_TRUE(list.Contains(checkmessage::kStudsCollide));
    EXPECT_EQ(FindMessage(list, checkmessage::kStudsCollide)->Description(), GetRes(400274));
    EXPECT_FALSE(a.FValid);
    EXPECT_FALSE(b.FValid);
    EXPECT_TRUE(c.FValid);

    // Moved apart, every string is valid again.
    b.FM = TPoint3D{0, 200, 0};
    // The studs of this string are now at y = 310 and 510 on x = 0. The nearest one of the first
    // string, at x = 300, is about 431 mm away.
    b.FAngle = 90;
    TPlausibilityList again;
    TLocalPlausibility::CheckSchienenstraenge(p, strings, again);
    EXPECT_FALSE(again.Contains(checkmessage::kStudsCollide));
    // The flags set by the first run are gone: each run judges all strings afresh.
    EXPECT_TRUE(a.FValid && b.FValid && c.FValid);
}

TEST_F(LocalPlausibilityTest, StringsAcrossAnOpeningGiveOneMessageAndAreAllMarked) {
    TPZWPosition& p = Make(TSlab{});
    // An opening right of the column, inside the design perimeter's reach (2 d = 400 mm).
    p.FBeton->FAussparungen.NewRect(TPoint3D{650, 0, 0}, 300, 300);
    // The perimeter segments are computed from the opening, so this must come after the opening is
    // added and before the strings are checked.
    p.CalcSchnitte(TStahlpilzInfo{});
    bool gap = false;
    // Confirms the setup: at least one segment is not regular. Without such a gap the strings
    // would have nothing to cross, and a failure below would point to the wrong place.
    for (const auto& segment : p.FStuetze->Nachweisschnitt().List()) gap = gap || segment->Typ() != rtRegular;
    ASSERT_TRUE(gap) << "the opening cuts the design perimeter";

    TFixedCheck<TCustomSchienenstrangList> strings;
    TSchienenstrang& across1 = AddString(strings, TPoint3D{200, 0, 0}, 0, 600, {100});
    // Starts 50 mm beside the first string and turns away by 5 degrees. The studs of the two are
    // about 59 mm apart, so they do not collide and only the opening is reported.
    TSchienenstrang& across2 = AddString(strings, TPoint3D{200, 50, 0}, 5, 600, {100});
    TSchienenstrang& clear = AddString(strings, TPoint3D{0, 200, 0}, 90, 600, {100});
    TPlausibilityList list;
    TLocalPlausibility::CheckSchienenstraenge(p, strings, list);
    // Two strings cross the opening but the message appears once. Which strings are affected can
    // be told only from their flags.
    EXPECT_EQ(Ids(list), std::vector<int>{checkmessage::kStrangAusserhalb});
    EXPECT_FALSE(across1.FValid);
    EXPECT_FALSE(across2.FValid);
    EXPECT_TRUE(clear.FValid);
}

TEST_F(LocalPlausibilityTest, ResultWithoutStringsChangesNothing) {
    TPZWPosition& p = Make(TSlab{});
    TCustomResultEU& r = *p.FResultList->NewResult(bvEC2, 400, 400, stEckig, 200);
    // The result says that rails are required, yet its string list is empty. The check must cope
    // with that and add nothing.
    r.FResultKind = rkPZWErforderlich;
    p.FResultList->SetCurrentResult(&r);
    TPlausibilityList list;
    TLocalPlausibility::CheckWithListEU(p, list);
    EXPECT_EQ(list.Count(), 0u);
}

// A slab of 260 mm with covers of 25 mm leaves 210 mm for the studs. Rounded up to the products'
// lengths, L = ceil((210 + 5) / 10) 10 - 5 = 215 mm reaches 5 mm into the covers: the design says
// so. Rounded down, L = floor((210 - 5) / 10) 10 + 5 = 205 mm fits, and nothing is said.
TEST_F(LocalPlausibilityTest, StudsHigherThanTheFreeHeightAreNamed) {
    TSlab s;
    s.h = 260;
    s.d = 210;  // covers (260 - 210) / 2 = 25 mm
    TPZWPosition& p = Make(s);
    // One position serves both rounding directions, so whatever differs between the two rounds
    // comes from the rounding alone.
    for (const auto& [rounding, height, warned] :
         {std::tuple{alAufrunden, 215.0, true}, std::tuple{alabrunden, 205.0, false}}) {
        SCOPED_TRACE(height);
        p.FEinstellung->FAnkerLaengeRundungstype = rounding;
        // Confirms the stud length worked out above before it is used. If the rounding rule
        // changes, the test stops here and not at a puzzling message.
        ASSERT_DOUBLE_EQ(p.FBeton->GetAnkerlaenge(rounding).GetValueIn(lu_mm), height);
        // Removes the result of the round before, as the position is used again.
        p.FResultList->Clear();
        TCustomResultEU& r = *p.FResultList->NewResult(bvEC2, 400, 400, stEckig, 210);
        r.FResultKind = rkPZWErforderlich;
        TSchienenstrang& string = AddString(*r.Stranglist(), TPoint3D{200, 0, 0}, 0, 600, {100, 250, 400});
        string.FStandardschiene = true;
        // The height is written into each stud, since the check looks at the studs of the result
        // and not at the rounding setting.
        for (std::size_t i = 0; i < string.SchienenList()[0]->AnkerList().Count(); ++i)
            string.SchienenList()[0]->AnkerList()[i]->FHeight = height;
        p.FResultList->SetCurrentResult(&r);
        TPlausibilityList list;
        TLocalPlausibility::CheckWithListEU(p, list);
        const TPlausibility* message = FindMessage(list, checkmessage::kStudHeightBeyondCovers);
        // Tests both directions at once: the message has to be there for 215 mm and absent for 205
        // mm. The ids found are printed on failure.
        ASSERT_EQ(message != nullptr, warned) << ::testing::PrintToString(Ids(list));
        if (!message) continue;
        EXPECT_EQ(message->Typ(), ptNote);
        // The values are the stud height, the part reaching into the covers and the free height:
        // 215 - 210 = 5.
        EXPECT_EQ(message->Description(), plausi::Format(GetRes(20037707), {215.0, 5.0, 210.0}));
        // The expected text above is made by the same Format function. Looking for the plain
        // number makes sure that the value was really filled in.
        EXPECT_NE(message->Description().find("215 mm"), std::string::npos) << message->Description();
    }
}

TEST_F(LocalPlausibilityTest, NotRequiredRailsOnSia2013SlabWithoutIntegrityReinforcement) {
    TSlab s;
    s.Code = bvSIA262_2013;
    TPZWPosition& p = Make(s);
    // The fields set below belong to the SIA 2013 result, so the cast is needed. It throws if the
    // list creates another kind of result for this code.
    auto& r =
        dynamic_cast<TCustomResultSIA2013&>(*p.FResultList->NewResult(bvSIA262_2013, 400, 400, stEckig, 200));
    r.FResultKind = rkPZWNichtErforderlich;
    // V_Rd,s = 400 * 0.9 * 1000 * 0.0007 = 252 (dva / 6 < cv).
    r.FSigmasd = 400;
    r.Fke = 0.9;
    r.FAsc = 1000;
    r.Fdva = 0;
    r.Fcv = 1;
    // Fixes the threshold for the cases below. If the formula changes, the test stops here.
    ASSERT_DOUBLE_EQ(r.GetVrds(), 252);
    p.FResultList->SetCurrentResult(&r);
    // Without constructive rails the message appears in any case. With them it depends on the
    // resistance of the studs: 252 equals V_Rd,s and is accepted, while 253 lies above it and
    // brings the message.
    const struct {
        bool Konstruktiv;
        double VrdAnker;
        bool Message;
    } cases[] = {{false, 0, true}, {true, 252, false}, {true, 253, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.VrdAnker);
        p.FKonstruktiveLeisten = c.Konstruktiv;
        r.FVrdAnker = c.VrdAnker;
        TPlausibilityList list;
        TLocalPlausibility::CheckKonstruktiveLeisten(p, list);
        EXPECT_EQ(list.Contains(checkmessage::kRailsWithoutIntegrity), c.Message);
    }
    // With integrity reinforcement nothing is asked.
    dynamic_cast<TBewehrungEU&>(*p.FBewehrung).FSicherungTotaleinsturz = true;
    // The same choice gave the message in the first case above, so its absence now comes from the
    // integrity reinforcement alone.
    p.FKonstruktiveLeisten = false;
    TPlausibilityList list;
    TLocalPlausibility::CheckKonstruktiveLeisten(p, list);
    EXPECT_FALSE(list.Contains(checkmessage::kRailsWithoutIntegrity));
}

TEST_F(LocalPlausibilityTest, PartialAreaWarningOnlyForSia2013Heads) {
    // Both rounds build the same steel head with the same result kind. Only the design code
    // differs, so it alone decides about the warning.
    for (const TBemessungsvorschriftPZW code : {bvSIA262_2013, bvEC2}) {
        SCOPED_TRACE(code);
        TSlab s;
        s.Code = code;
        TPZWPosition& p = Make(s);
        TCustomResultEU& r = *p.FResultList->NewResult(code, 400, 400, stEckig, 200);
        r.FResultKind = rkPZWErforderlich;
        TCustomStahlpilzResult& head = *r.GetStahlPilzResult();
        head.FIsVorhanden = true;
        head.FStahlPilzResultKind = srkTeilflaechenPressung;
        p.FResultList->SetCurrentResult(&r);
        // Makes sure that the head counts as present. Otherwise the EC2 round would pass simply
        // because there is no head to judge.
        ASSERT_TRUE(p.IsStahlpilzVorhanden());
        TPlausibilityList list;
        TLocalPlausibility::CheckTeilflaechenpressung(p, list);
        EXPECT_EQ(list.Contains(checkmessage::kSteelHeadPartialArea), code == bvSIA262_2013);
        if (code == bvSIA262_2013) {
            // Reached only where the list holds the message; for EC2 it may be empty and must not
            // be indexed.
            EXPECT_EQ(list[0].Typ(), ptWarning);
            EXPECT_EQ(list[0].Description(), GetRes(20000187));
        }
    }
}

// A current result without a stud-rail solution: a warning (the long report still shows the
// checks) that names the reason; for "no solution possible" with the value of the failed check
// against its limit where the result holds them. The English texts written out.
TEST_F(LocalPlausibilityTest, AResultWithoutASolutionNamesTheFailedCheck) {
    const struct {
        const char* What;
        TBemessungsvorschriftPZW Code;
        TResultKind Kind;
        // The design code decides which pair is compared: EC2 sets Vedbeta against Vrdmax as
        // stresses, SIA sets Vd against Vrdmax as forces. The value that is not compared is left
        // at 0. Numbers are shown with two decimals, so 812.345 becomes 812.35.
        double Vd, Vrdmax, Vedbeta;
        const char* Message;  // none: no message
    } cases[] = {
        {"EC2 stress above its limit", bvEC2, rkPZWNichtMoeglich, 0, 1.2, 1.5,
         "No stud-rail solution is possible: v_d = 1.50 N/mm\u00B2 > v_Rd.c.max = 1.20 N/mm\u00B2"},
        {"SIA force above its limit", bvSIA262_2013, rkPZWNichtMoeglich, 900, 812.345, 0,
         "No stud-rail solution is possible: V_d = 900.00 kN > V_Rd.c.max = 812.35 kN"},
        {"values within the limit: the reason only", bvEC2, rkPZWNichtMoeglich, 0, 1.5, 1.2,
         "No stud-rail solution is possible."},
        {"rails too long", bvEC2, rkPZWLeistenZuLang, 0, 0, 0, nullptr},
        {"a solution", bvEC2, rkPZWErforderlich, 0, 1.2, 1.5, nullptr},
        {"not needed", bvEC2, rkPZWNichtErforderlich, 0, 1.2, 1.5, nullptr},
    };
    // The last two cases hold 1.5 against 1.2, which would be a failed check, and still expect
    // nothing. The result kind decides whether there is a message, and the values only add the
    // detail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSlab s;
        s.Code = c.Code;
        TPZWPosition& p = Make(s);
        TCustomResultEU& r = *p.FResultList->NewResult(c.Code, 400, 400, stEckig, 200);
        r.FResultKind = c.Kind;
        r.FVd = c.Vd;
        r.Fvrdmax = c.Vrdmax;
        r.Fvedbeta = c.Vedbeta;
        p.FResultList->SetCurrentResult(&r);
        TPlausibilityList list;
        TLocalPlausibility::CheckKeinErgebnis(p, list);
        const TPlausibility* message = FindMessage(list, checkmessage::kKeinErgebnis);
        // Has to come before the test for a null text: this case has no text in the table but does
        // expect a message, the one from the language resources.
        if (c.Kind == rkPZWLeistenZuLang) {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->Description(), GetRes(400317));
        } else if (!c.Message) {
            EXPECT_EQ(message, nullptr);
        } else {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->Typ(), ptWarning);
            EXPECT_EQ(message->Description(), c.Message);
        }
    }
}

// In German the compared values carry the decimal comma of the German number format.
TEST_F(LocalPlausibilityTest, TheFailedCheckInGermanHasDecimalCommas) {
    // The number format is one object for the whole process, so a copy is kept to put back at the
    // end.
    const TFormatSettings saved = FormatSettings();
    // Loads the German texts from the shared language folder. The decimal comma is set separately
    // in the next statement, because the check takes texts and number format from different
    // places.
    InitLanguageResources(LanguageInfo(lsDE_DE).StoredCode, (apptest::ShareDir() / "lang").string(), nullptr);
    FormatSettings() = TFormatSettings{",", "."};
    const struct {
        TBemessungsvorschriftPZW Code;
        double Vd, Vrdmax, Vedbeta;
        const char* Values;
    } cases[] = {
        {bvEC2, 0, 1.46, 1.76, ": v_d = 1,76 N/mm\u00B2 > v_Rd.c.max = 1,46 N/mm\u00B2"},
        {bvSIA262_2013, 900, 812.345, 0, ": V_d = 900,00 kN > V_Rd.c.max = 812,35 kN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Values);
        TSlab s;
        s.Code = c.Code;
        TPZWPosition& p = Make(s);
        TCustomResultEU& r = *p.FResultList->NewResult(c.Code, 400, 400, stEckig, 200);
        r.FResultKind = rkPZWNichtMoeglich;
        r.FVd = c.Vd;
        r.Fvrdmax = c.Vrdmax;
        r.Fvedbeta = c.Vedbeta;
        p.FResultList->SetCurrentResult(&r);
        TPlausibilityList list;
        TLocalPlausibility::CheckKeinErgebnis(p, list);
        const TPlausibility* message = FindMessage(list, checkmessage::kKeinErgebnis);
        ASSERT_NE(message, nullptr);
        const std::string text = message->Description();
        const std::string values = c.Values;
        // Keeps the subtraction below from going under zero: the sizes are unsigned and would wrap
        // to a huge position.
        ASSERT_GE(text.size(), values.size());
        // Only the end of the message is compared. The German sentence before the values can be
        // reworded without touching this test.
        EXPECT_EQ(text.substr(text.size() - values.size()), values) << text;
    }
    FormatSettings() = saved;
    // Texts and number format hold for the whole process. Both are set again here, so that the
    // tests that follow do not run in German.
    InitLanguageResources(9, (apptest::ShareDir() / "lang").string(), nullptr);
}

TEST_F(LocalPlausibilityTest, UsStringsAreCheckedForCollisionsOnly) {
    TFixedCheck<TCustomSchienenstrangList> strings;
    // A clear excess, 500 against 100. If the US check asked for the geometry, an area message
    // would show up in the list below.
    strings.C = {500, 100};  // never asked for US strings
    TSchienenstrang& a = AddString(strings, TPoint3D{200, 0, 0}, 0, 500, {100});
    // The studs are at x = 300 and 305, 5 mm apart with heads of 30 mm, so they collide.
    TSchienenstrang& b = AddString(strings, TPoint3D{200, 0, 0}, 0, 500, {105});
    TPlausibilityList list;
    // Takes no position, unlike the check for the other codes: the strings alone are enough to
    // find collisions.
    TLocalPlausibility::CheckSchienenstraengeUS(strings, list);
    EXPECT_EQ(Ids(list), std::vector<int>{checkmessage::kStudsCollide});
    EXPECT_FALSE(a.FValid);
    EXPECT_FALSE(b.FValid);
}

}  // namespace
}  // namespace pzw
