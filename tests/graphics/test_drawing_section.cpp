// The section of a slab on a column: column face and embedment, slab faces, the rails and studs
// of the longest string and the concrete dimension chains, read back from the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "cad/faces.h"
#include "cad/text.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "parameter/model/beton.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"

namespace pzw::testing {
namespace {

class DrawingSection : public DrawingTest {
  protected:
    std::unique_ptr<TPZWPosition> Slab(double aEinbindetiefe) {
        auto p = MakePosition(bvEC2, 400, 400, 200);
        p->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
        p->FBeton->FBetondeckungOben.SetValueAndUnit(25, lu_mm, true);
        p->FBeton->FBetondeckungUnten.SetValueAndUnit(25, lu_mm, true);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(aEinbindetiefe, lu_mm, true);
        p->FBeton->FFugenbreite.SetValueAndUnit(0, lu_mm, true);
        return p;
    }
    std::unique_ptr<TCustomAnbauteil> fMember = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
};

void ExpectLine(const TRecordedEntity& e, TPoint3D a, TPoint3D b) {
    ASSERT_EQ(e.Kind, "line");
    EXPECT_NEAR(e.Points[0].x, a.x, 1e-9);
    EXPECT_NEAR(e.Points[0].y, a.y, 1e-9);
    EXPECT_NEAR(e.Points[1].x, b.x, 1e-9);
    EXPECT_NEAR(e.Points[1].y, b.y, 1e-9);
}

TEST_F(DrawingSection, ColumnFaceAndSlabWithoutEmbedment) {
    const auto p = Slab(0);
    fMember->BuildStuetze_2DSchnitt(*p, DF);
    fMember->BuildPlatte_2DSchnitt(*p, DF);
    const auto drawing = Record();
    const auto* column = Find(drawing, "St\xC3\xBCtze")[0];
    EXPECT_EQ(column->SortOrder, 569);
    ASSERT_EQ(column->Entities.size(), 1u);
    ExpectLine(column->Entities[0], {20, 0, 0}, {20, -30, 0});
    EXPECT_EQ(column->Entities[0].Layer, "Raender");
    EXPECT_EQ(column->Entities[0].LineWidth, 3);
    const auto* slab = Find(drawing, "Platte")[0];
    ASSERT_EQ(slab->Entities.size(), 2u);
    // The section reaches 1000 mm in a design drawing without bars.
    ExpectLine(slab->Entities[0], {0, 25, 0}, {100, 25, 0});
    ExpectLine(slab->Entities[1], {20, 0, 0}, {100, 0, 0});
}

TEST_F(DrawingSection, SteelHeadOnThePlateClosesTheSupport) {
    const auto p = Slab(50);
    p->FStahlpilz->FIsChecked = true;
    p->FStahlpilz->FPilzauflagerung = paPlatte;
    fMember->BuildStuetze_2DSchnitt(*p, DF);
    const auto drawing = Record();
    const auto& lines = Find(drawing, "St\xC3\xBCtze")[0]->Entities;
    ASSERT_EQ(lines.size(), 6u);
    // With a steel head the face lies at half the column.
    ExpectLine(lines[0], {20, 0, 0}, {20, -30, 0});
    ExpectLine(lines[2], {20, 5, 0}, {0, 5, 0});
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(lines[i].Colour, 212);
    ExpectLine(lines[5], {20, 0, 0}, {0, 0, 0});
}

TEST_F(DrawingSection, ConcreteChainsFollowTheEmbedment) {
    for (const double e : {0.0, 50.0}) {
        FDocument.New(true);
        const auto p = Slab(e);
        fMember->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
        const auto drawing = Record();
        const auto d = Find(drawing, "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]->SortOrder, 531);
        // The d chain on the axis without embedment, 150 mm left of it with one.
        EXPECT_NEAR(d[0]->Entities[0].Points[0].x, e == 0 ? 0 : -15, 1e-9);
        EXPECT_EQ(Find(drawing, "Masskette Beton Einbindetiefe").size(), e == 0 ? 0u : 1u);
        const auto de =
            Find(drawing, "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet) - Einbindetiefe");
        ASSERT_EQ(de.size(), e == 0 ? 0u : 1u);
        if (e != 0) {
            const auto& texts = de[0]->Entities;
            EXPECT_EQ(texts.back().Text.substr(texts.back().Text.size() - 3), "150");
        }
        const auto h = Find(drawing, "Masskette Beton Plattendicke h");
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0]->Entities.back().Text.substr(h[0]->Entities.back().Text.size() - 3), "250");
        EXPECT_EQ(Find(drawing, "Masskette Beton Betondeckung oben (c_o)").size(), 1u);
    }
}

TEST_F(DrawingSection, LongestStringIsDrawnEndToEnd) {
    const auto p = Slab(0);
    TCustomResultEU* result = p->FResultList->Add(std::make_unique<TResultEC2>());
    result->FResultKind = rkPZWErforderlich;
    p->FResultList->SetCurrentResult(result);
    for (const double length : {300.0, 500.0, 500.0}) {
        TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
        for (int r = 0; r < 2; ++r) {
            TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
            rail.FStart = 1000;  // not used in the section
            rail.FLength = length / 2;
            rail.FHeight.SetValueAndUnit(10, lu_mm, true);
            TAnker& stud = *rail.AnkerList().NewAnker();
            stud.FPosition = 50;
            stud.FHeight = 180;
        }
    }
    p->FEinstellung->FPositionSchienen = pstOben;
    int calls = 0;
    const TAddPZW2DSchnittFunc studs = [&](const catalogue::TAnchorDB&, bool, const TPoint3D&, double) {
        ++calls;
        return nullptr;
    };
    TCustomAnbauteil::Make(btMassivDecke, stEckig, true)->BuildAnker_2DSchnitt(*p, DF, studs, false);
    const auto drawing = Record();
    const auto* rails = Find(drawing, "SchienenStrang")[0];
    // Without catalogue anchors no stud body, the auxiliary lines still.
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(rails->Entities.size(), 4u);
    EXPECT_EQ(rails->Entities[0].Kind, "solid");
    EXPECT_EQ(rails->Entities[0].Layer, "Schienen");
    const auto* solid = dynamic_cast<const TSolid_*>(rails->Entities[2].Entity);
    // The second rail starts where the first ends (200 + 250 mm), above the rail level h - c_o.
    EXPECT_NEAR(solid->P(0).x, 45, 1e-9);
    EXPECT_NEAR(solid->P(0).y, 22.5, 1e-9);
    EXPECT_NEAR(solid->P(2).y, 23.5, 1e-9);
    ExpectLine(rails->Entities[1], {25, 30, 0}, {25, -5, 0});
    EXPECT_EQ(rails->Entities[1].Layer, "Hilfslinien");
    EXPECT_EQ(rails->Entities[1].LineType, 3);
}

// The chains beside the section, read back: the North American section names the effective depth
// "d = ..." and the studs' overall height "OAH = ..." (as its reports do), the European one shows
// the bare numbers. A text higher than its chain is long less the reach of its two ticks (15 mm
// at 45 degrees: 10.61 mm along the chain) stands beyond the tick at the slab's face, 5 mm clear
// of it, and the dimension line runs on to the text's middle; a text that fits stays beside the
// chain's middle. Texts are 35 mm high (the host's default); the chain's line is 125/3 mm out.
TEST_F(DrawingSection, ChainTextsNameTheirSymbolAndStandClearOfTheTicks) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        double Unit;  // drawing units (cm) per display unit
        double h, d, c, Stud;
        const char* DText;
        const char* StudText;
        const char* CoverText;
    };
    const TCase cases[] = {
        {bvACI318_11_US, 2.54, 10, 8.25, 0.75, 8.5, "d = 8.25", "OAH = 8.5", "0.75"},
        {bvEC2, 0.1, 250, 200, 25, 205, "200", "205", "25"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(TEnumTable<TBemessungsvorschriftPZW>::Names[c.Code]);
        const bool us = c.Code == bvACI318_11_US;
        SwitchUnitSystem(us);
        FDocument.New(true);
        auto p = std::make_unique<TPZWPosition>(c.Code);
        p->UpdateUnitSystem();
        p->Initialize();
        const TLengthUnit unit = us ? lu_in : lu_mm;
        TCustomBeton& b = *p->FBeton;
        b.FPlattendicke.SetValueAndUnit(c.h, unit, true);
        b.FNutzhoehe_dx.SetValueAndUnit(c.d, unit, true);
        b.FNutzhoehe_dy.SetValueAndUnit(c.d, unit, true);
        b.FBetondeckungOben.SetValueAndUnit(c.c, unit, true);
        b.FBetondeckungUnten.SetValueAndUnit(c.c, unit, true);
        b.FEinbindetiefe.SetValueAndUnit(0, unit, true);
        b.FFugenbreite.SetValueAndUnit(0, unit, true);
        TCustomResult* result = nullptr;
        if (us) {
            result = p->FResultListUS->AddResult();
            p->FResultListUS->SetCurrentResult(static_cast<TResultUS*>(result));
        } else {
            result = p->FResultList->Add(std::make_unique<TResultEC2>());
            p->FResultList->SetCurrentResult(static_cast<TCustomResultEU*>(result));
        }
        result->FResultKind = rkPZWErforderlich;
        TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
        TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
        rail.FLength = 12 * c.Stud;
        rail.FHeight.SetValueAndUnit(c.c / 2, unit, true);
        for (const double at : {2.0, 6.0, 10.0}) {
            TAnker& stud = *rail.AnkerList().NewAnker();
            stud.FPosition = at * c.Stud;
            stud.FHeight = c.Stud;
        }
        ASSERT_EQ(p->CurrentResult(), result);
        const auto member = TCustomAnbauteil::Make(btMassivDecke, stEckig, true);
        member->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
        member->BuildMassketten_Ergebnis_2DSchnitt(*p, DF, FHost.MassketteFunc(), false);
        const auto drawing = Record();
        const auto text = [&](const std::string& aChain) -> const TRecordedEntity* {
            const auto found = Find(drawing, aChain);
            if (found.size() != 1) return nullptr;
            for (const TRecordedEntity& e : found[0]->Entities)
                if (e.Kind == "text") return &e;
            return nullptr;
        };
        const auto shown = [](const TRecordedEntity* e) {
            return e ? e->Text.substr(e->Text.rfind(';') + 1) : std::string("(none)");
        };
        const TRecordedEntity* d = text("Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)");
        const TRecordedEntity* stud = text("Masskette Ergebnis Ankerl\xC3\xA4nge");
        const TRecordedEntity* h = text("Masskette Beton Plattendicke h");
        const TRecordedEntity* top = text("Masskette Beton Betondeckung oben (c_o)");
        const TRecordedEntity* bottom = text("Masskette Beton Betondeckung unten (c_u)");
        EXPECT_EQ(shown(d), c.DText);
        EXPECT_EQ(shown(stud), c.StudText);
        EXPECT_EQ(shown(h), us ? "10" : "250");
        EXPECT_EQ(shown(top), c.CoverText);
        EXPECT_EQ(shown(bottom), c.CoverText);
        ASSERT_TRUE(d && stud && h && top && bottom);
        const double T = 3.5, reach = 1.5 * std::sqrt(0.5), clear = 0.5;
        // h, d and the stud's height fit: beside the middle of their chains.
        EXPECT_NEAR(h->Points[0].y, c.h * c.Unit / 2, 1e-9);
        EXPECT_NEAR(d->Points[0].y, c.d * c.Unit / 2, 1e-9);
        // The covers do not: above the slab's top and below its underside.
        const double beyond = reach + clear + T / 2;
        EXPECT_NEAR(top->Points[0].y, c.h * c.Unit + beyond, 1e-9);
        EXPECT_NEAR(bottom->Points[0].y, -beyond, 1e-9);
        // Each in the column of the texts beside its chain (the line 125/3 mm out, the text 10 mm
        // beyond it), with the dimension line run on from the face to the text's middle.
        const double line = top->Points[0].x - 1.0;
        EXPECT_NEAR(bottom->Points[0].x - 1.0, line, 1e-9);
        for (const auto& [chain, from, to] :
             {std::tuple{"Masskette Beton Betondeckung oben (c_o)", c.h * c.Unit, c.h * c.Unit + beyond},
              std::tuple{"Masskette Beton Betondeckung unten (c_u)", 0.0, -beyond}}) {
            int runOn = 0;
            for (const TRecordedEntity& e : Find(drawing, chain)[0]->Entities)
                if (e.Kind == "line" && std::fabs(e.Points[0].x - line) < 1e-9 &&
                    std::fabs(e.Points[1].x - line) < 1e-9 && std::fabs(e.Points[0].y - from) < 1e-9 &&
                    std::fabs(e.Points[1].y - to) < 1e-9)
                    ++runOn;
            EXPECT_EQ(runOn, 1) << chain;
        }
    }
}

// The box of a drawn text as the CAD kernel lays it out (drawing units).
struct TBox {
    double Left, Bottom, Right, Top;
};
TBox TextBox(const TRecordedEntity& aText) {
    auto* text = const_cast<TMText_*>(dynamic_cast<const TMText_*>(aText.Entity));
    EXPECT_TRUE(text);
    if (!text) return {};
    text->ForceRebuildExtents();
    TBox b{1e300, 1e300, -1e300, -1e300};
    for (const TPoint3D& q : text->ExtentPoints()) {
        b.Left = std::min(b.Left, q.x);
        b.Right = std::max(b.Right, q.x);
        b.Bottom = std::min(b.Bottom, q.y);
        b.Top = std::max(b.Top, q.y);
    }
    return b;
}

bool BoxesOverlap(const TBox& a, const TBox& b) {
    constexpr double e = 1e-9;
    return a.Left < b.Right - e && b.Left < a.Right - e && a.Bottom < b.Top - e && b.Bottom < a.Top - e;
}

// Whether the segment from a to b passes through the inside of the box (clipped to it, Liang and
// Barsky), touching its edge not counted.
bool SegmentCrossesBox(const TPoint3D& a, const TPoint3D& b, const TBox& aBox) {
    constexpr double e = 1e-9;
    const TBox in{aBox.Left + e, aBox.Bottom + e, aBox.Right - e, aBox.Top - e};
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - in.Left, in.Right - a.x, a.y - in.Bottom, in.Top - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 >= t1) return false;
    }
    return true;
}

// Every dimension chain of the section, of the concrete and of the result, drawn for each member
// kind in millimetres (EC2) and in inches (ACI: the members without footing overhangs), read
// back: no chain's text meets a line of any chain (its ticks and extension lines among them) or
// another chain's text. The strings have gaps too short for their texts between the ticks (50, 40
// and 30 mm; 2, 1.5 and 1 in) beside ones that hold them, two of them end to end across the
// rails' joint; the element slab's joint (40 mm, 1.5 in) is narrower than its text. The European
// result reaches 1.5 d beyond the strings (the section with it), the North American section ends
// with the string. Texts 45.5 mm high, as the section draws them from d = 200 mm on.
TEST_F(DrawingSection, NoChainTextMeetsATickOrAnotherText) {
    struct TMember {
        TBauteilposition Bauteil;
        TStuetzentyp Typ;
    };
    const TMember members[] = {{btMassivDecke, stEckig},
                               {btElementDecke, stEckig},
                               {btEinzelfundament, stEckig},
                               {btStreifenFundament, stWandZweiseitig},
                               {btFundamentPlatte, stEckig}};
    struct TUnitCase {
        TBemessungsvorschriftPZW Code;
        TLengthUnit Unit;
        double h, d, c, Joint, Overhang, Stud;
        std::vector<double> Studs;  // positions on the first rail
        double Rail, Rail2Start, Rail2;
        std::vector<double> Studs2;
    };
    const TUnitCase units[] = {
        {bvEC2, lu_mm, 250, 200, 25, 40, 800, 180, {50, 200, 240, 390}, 420, 440, 200, {40, 160}},
        {bvACI318_11_US, lu_in, 10, 8, 0.75, 1.5, 30, 7, {2, 8, 9.5, 15.5}, 16.5, 17.5, 8, {1.5, 6.5}},
    };
    DF.GetMassTextHight = [] { return 45.5; };
    for (const TUnitCase& u : units) {
        for (const TMember& m : members) {
            if (u.Code == bvACI318_11_US &&
                (m.Bauteil == btEinzelfundament || m.Bauteil == btStreifenFundament))
                continue;
            SCOPED_TRACE(std::string(TEnumTable<TBemessungsvorschriftPZW>::Names[u.Code]) + " " +
                         std::string(TEnumTable<TBauteilposition>::Names[m.Bauteil]));
            const bool us = u.Code == bvACI318_11_US;
            SwitchUnitSystem(us);
            FDocument.New(true);
            auto p = std::make_unique<TPZWPosition>(u.Code);
            p->UpdateUnitSystem();
            p->Initialize();
            p->FStuetze->FTyp = m.Typ;
            TCustomBeton& b = *p->FBeton;
            b.FBauteilposition = m.Bauteil;
            b.FPlattendicke.SetValueAndUnit(u.h, u.Unit, true);
            b.FNutzhoehe_dx.SetValueAndUnit(u.d, u.Unit, true);
            b.FNutzhoehe_dy.SetValueAndUnit(u.d, u.Unit, true);
            b.FBetondeckungOben.SetValueAndUnit(u.c, u.Unit, true);
            b.FBetondeckungUnten.SetValueAndUnit(u.c, u.Unit, true);
            b.FEinbindetiefe.SetValueAndUnit(0, u.Unit, true);
            b.FFugenbreite.SetValueAndUnit(m.Bauteil == btElementDecke ? u.Joint : 0, u.Unit, true);
            if (auto* eu = dynamic_cast<TBetonEU*>(&b)) {
                eu->FFundamentueberstand_x.SetValueAndUnit(u.Overhang, u.Unit, true);
                eu->FFundamentueberstand_y.SetValueAndUnit(u.Overhang, u.Unit, true);
            }
            TCustomResult* result = nullptr;
            if (us) {
                result = p->FResultListUS->AddResult();
                p->FResultListUS->SetCurrentResult(static_cast<TResultUS*>(result));
            } else {
                result = p->FResultList->Add(std::make_unique<TResultEC2>());
                p->FResultList->SetCurrentResult(static_cast<TCustomResultEU*>(result));
            }
            result->FResultKind = rkPZWErforderlich;
            if (!us) result->FBereichAussen = u.Rail2Start + u.Rail2 + 1.5 * u.d;
            TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
            const auto addRail = [&](double aStart, double aLength, const std::vector<double>& aStuds) {
                TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
                rail.FStart = aStart;
                rail.FLength = aLength;
                rail.FHeight.SetValueAndUnit(u.c / 2, u.Unit, true);
                for (const double at : aStuds) {
                    TAnker& stud = *rail.AnkerList().NewAnker();
                    stud.FPosition = at;
                    stud.FHeight = u.Stud;
                }
            };
            addRail(0, u.Rail, u.Studs);
            addRail(u.Rail2Start, u.Rail2, u.Studs2);
            ASSERT_EQ(p->CurrentResult(), result);
            const auto member = TCustomAnbauteil::Make(m.Bauteil, m.Typ, true);
            member->BuildMassketten_Beton_2DSchnitt(*p, DF, FHost.MassketteFunc());
            member->BuildMassketten_Ergebnis_2DSchnitt(*p, DF, FHost.MassketteFunc(), false);
            const auto drawing = Record();
            struct TDrawnText {
                std::string Chain, Text;
                TBox Box;
            };
            std::vector<TDrawnText> texts;
            std::vector<std::pair<std::string, const TRecordedEntity*>> lines;
            for (const TRecordedConstruction& c : drawing) {
                if (c.Name.rfind("Masskette", 0) != 0) continue;
                for (const TRecordedEntity& e : c.Entities) {
                    if (e.Kind == "text")
                        texts.push_back({c.Name, e.Text.substr(e.Text.rfind(';') + 1), TextBox(e)});
                    if (e.Kind == "line") lines.emplace_back(c.Name, &e);
                }
            }
            // The stud gaps and both rails' lengths are among them.
            EXPECT_GE(texts.size(), 8u);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const TDrawnText& t = texts[i];
                for (const auto& [chain, line] : lines)
                    EXPECT_FALSE(SegmentCrossesBox(line->Points[0], line->Points[1], t.Box))
                        << "\"" << t.Text << "\" of " << t.Chain << " meets a line of " << chain << " from ("
                        << line->Points[0].x << ", " << line->Points[0].y << ") to (" << line->Points[1].x
                        << ", " << line->Points[1].y << ")";
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(BoxesOverlap(t.Box, texts[j].Box))
                        << "\"" << t.Text << "\" of " << t.Chain << " meets \"" << texts[j].Text << "\" of "
                        << texts[j].Chain;
            }
        }
    }
}

}  // namespace
}  // namespace pzw::testing
