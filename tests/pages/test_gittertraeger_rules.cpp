// The lattice girder editor's decisions without widgets: catalogue types into the girder and
// back, the toolbar commands, the geometry that follows a typed value, limits and what it shows.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "data/gittertraeger_db.h"
#include "pages/gittertraeger_rules.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"

namespace pzw {
namespace {

using namespace gittertraegerpage;

TGittertraeger Girder() {
    TGittertraeger g;
    g.FTyp = gttMontage;
    g.FDurchmesserUntergurt = 5;
    g.FDurchmesserObergurt = 8;
    g.FDurchmesserDiagonalstab = 5;
    g.FTraegerbreite = 80;
    g.FTraegerhoehe = 160;
    g.FAbstandDiagonalen = 200;
    g.FAbstandGittertraeger = 625;
    g.FDiagonalstabStreckgrenze = 500;
    return g;
}

TEST(GittertraegerRules, DiameterListsShowTheRoundedValueOrTheFirstEntry) {
    EXPECT_EQ(Durchmesser(kDurchmesserObergurt).size(), 10u);
    EXPECT_EQ(Durchmesser(kDurchmesserUntergurt), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(DurchmesserIndex(kDurchmesserDiagonalstab, 6.4), 1);  // "6 mm"
    EXPECT_EQ(DurchmesserIndex(kDurchmesserUntergurt, 9), 0);       // not listed: "5 mm"
    EXPECT_EQ(DurchmesserIndex(kDurchmesserObergurt, 9), 4);
}

TEST(GittertraegerRules, TheShearGirderSpacingIsLimitedByTheSlabThicknessAnd750) {
    EXPECT_EQ(Limits(kAbstandGittertraeger, false, 250).Max, 9999);
    EXPECT_EQ(Limits(kAbstandGittertraeger, true, 250).Max, 500);
    EXPECT_EQ(Limits(kAbstandGittertraeger, true, 400).Max, 750);
    EXPECT_EQ(Limits(kDiagonalstabNeigung, false, 0).Min, 30);
    EXPECT_EQ(Limits(kDiagonalstabNeigung, false, 0).Decimals, 1);
    EXPECT_EQ(Limits(kDiagonalstabStreckgrenze, false, 0).Min, 1);
}

TEST(GittertraegerRules, SelectingATypeKeepsSpacingKindAndEnableFlag) {
    TGittertraegerDBItem type;
    type.Traegerbreite = 90;
    type.Traegerhoehe = 200;
    type.Widerstand = 2.5;
    TGittertraeger g = Girder();
    g.FTyp = gttSchub;
    g.FEnable = true;
    CopyTypeToGirder(type, g);
    EXPECT_EQ(g.FTraegerbreite, 90);
    EXPECT_EQ(g.FTraegerhoehe, 200);
    EXPECT_EQ(g.FWiderstand, 2.5);
    EXPECT_EQ(g.FGUID, type.GUID);
    EXPECT_EQ(g.FAbstandGittertraeger, 625);
    EXPECT_EQ(g.FTyp, gttSchub);
    EXPECT_TRUE(g.FEnable);
}

TEST(GittertraegerRules, AddRenameDeleteOnTheCatalogueList) {
    TGittertraegerDBList list;
    auto factory = std::make_unique<TGittertraegerDBItem>();
    factory->IsDefault = true;
    TGittertraegerDBItem* f = list.Add(std::move(factory));
    TGittertraeger g = Girder();
    EXPECT_EQ(AddType(list, "", g), nullptr);
    TGittertraegerDBItem* mine = AddType(list, "Mine", g);
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->IsDefault);
    EXPECT_EQ(mine->Traegerhoehe, 160);
    EXPECT_EQ(g.FGUID, mine->GUID);  // the girder carries the new type at once
    bool matched = false;
    EXPECT_EQ(SelectedIndex(list, g, matched), 1);
    EXPECT_TRUE(matched);
    EXPECT_FALSE(RenameType(*mine, ""));
    EXPECT_TRUE(RenameType(*mine, "Renamed"));
    EXPECT_EQ(mine->Name, "Renamed");
    EXPECT_FALSE(CanRenameOrDelete(f));
    EXPECT_TRUE(CanRenameOrDelete(mine));
    EXPECT_FALSE(CanRenameOrDelete(nullptr));
    EXPECT_FALSE(DeleteType(list, f));
    EXPECT_TRUE(DeleteType(list, mine));
    EXPECT_EQ(list.Count(), 1u);
    // The girder keeps its GUID, which names no type any more: no type is shown.
    EXPECT_EQ(SelectedIndex(list, g, matched), -1);
    EXPECT_FALSE(matched);
    TGittertraegerDBList empty;
    EXPECT_EQ(SelectedIndex(empty, g, matched), -1);
}

TEST(GittertraegerRules, EditingTheGirderWritesBackIntoTheSelectedType) {
    TGittertraegerDBItem type;
    TGittertraeger g = Girder();
    g.FDiagonalstabStreckgrenze = 420;
    WriteBack(g, "Shown", type);
    EXPECT_EQ(type.Name, "Shown");
    EXPECT_EQ(type.DiagonalstabStreckgrenze, 420);
    EXPECT_EQ(type.GUID, g.FGUID);
}

TEST(GittertraegerRules, HeightAndInclinationFollowEachOther) {
    // Half width w = (80 - 2 * 5) / 2 = 35, leg s = 200 / 2 - 5 - 8 / 2 = 91 (assembly girder):
    // atan(sqrt(35^2 + 160^2) / 91) = 60.9429 degrees; 60 degrees gives the height
    // sqrt((tan 60 * 91)^2 - 35^2) = 153.681.
    TGittertraeger g = Girder();
    EXPECT_EQ(GeometryStep(kTraegerhoehe, g), kDiagonalstabNeigung);
    EXPECT_NEAR(g.FNeigungswinkel, 60.94292971365042, 1e-9);
    g.FNeigungswinkel = 60;
    EXPECT_EQ(GeometryStep(kDiagonalstabNeigung, g), kTraegerhoehe);
    EXPECT_NEAR(g.FTraegerhoehe, 153.68148880070098, 1e-9);
    EXPECT_EQ(GeometryStep(kAbstandGittertraeger, g), 0);
    EXPECT_EQ(GeometryStep(kDiagonalstabStreckgrenze, g), 0);
}

TEST(GittertraegerRules, TheShearEditorShowsItsFieldsOnlyWhileTheShearGirderIsEnabled) {
    TElementdecke e;
    e.Initialize();
    e.FSchubgittertraeger->FEnable = false;
    EXPECT_TRUE(ShowsMainLayout(*e.FMontagegittertraeger, e));
    EXPECT_FALSE(ShowsMainLayout(*e.FSchubgittertraeger, e));
    EXPECT_TRUE(ShowsCheckBox(*e.FSchubgittertraeger));
    EXPECT_FALSE(ShowsCheckBox(*e.FMontagegittertraeger));
    e.FSchubgittertraeger->FEnable = true;
    EXPECT_TRUE(ShowsMainLayout(*e.FSchubgittertraeger, e));
}

// What the editors make of an item, for both girders of the element slab (the dialog tells both
// editors of every id). Half width w = (b - 2 d_diag) / 2, leg s = (a / 2 for the assembly
// girder, a for the shear girder) - d_bottom - d_top / 2, with d_diag 5, d_bottom 6, d_top 8 and
// a 200 mm: assembly girder b 70, w 30, s 90; shear girder b 80, w 35, s 190. The inclination
// atan(sqrt(w^2 + h^2) / s): h 150 gives 59.529641 degrees, h 160 gives 40.761925 degrees. The
// inclination typed (45 degrees) gives the height sqrt((tan 45 s)^2 - w^2): sqrt(8100 - 900) =
// 84.852814 mm and sqrt(36100 - 1225) = 186.748494 mm. The diameters, the spacing, the yield
// strength, the check box and the type change no geometry; another design method (1909) takes
// the lever arm z anew and no girder geometry.
TEST(GittertraegerRules, WhatTheEditorsMakeOfAnItem) {
    struct Case {
        int Item;
        double MontageHoehe, MontageNeigung, SchubHoehe, SchubNeigung;
    };
    const Case cases[] = {
        {kTraegerbreite, 150, 59.529641, 160, 40.761925},
        {kTraegerhoehe, 150, 59.529641, 160, 40.761925},
        {kAbstandDiagonalen, 150, 59.529641, 160, 40.761925},
        {kDiagonalstabNeigung, 84.852814, 45, 186.748494, 45},
        {kSchubgittertraeger, 150, 45, 160, 45},
        {kDurchmesserUntergurt, 150, 45, 160, 45},
        {kDurchmesserDiagonalstab, 150, 45, 160, 45},
        {kAbstandGittertraeger, 150, 45, 160, 45},
        {kDiagonalstabStreckgrenze, 150, 45, 160, 45},
        {kTraegertyp, 150, 45, 160, 45},
        {kImportiert, 150, 45, 160, 45},
        {kECMode, 150, 45, 160, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        TPZWPosition position(bvEC2);
        position.FBeton->FBauteilposition = btElementDecke;
        position.FElementdecke->Initialize();
        const auto set = [](TGittertraeger& aGirder, double aBreite, double aHoehe) {
            aGirder.FTraegerbreite = aBreite;
            aGirder.FDurchmesserUntergurt = 6;
            aGirder.FDurchmesserObergurt = 8;
            aGirder.FDurchmesserDiagonalstab = 5;
            aGirder.FAbstandDiagonalen = 200;
            aGirder.FTraegerhoehe = aHoehe;
            aGirder.FNeigungswinkel = 45;
        };
        TGittertraeger& montage = *position.FElementdecke->FMontagegittertraeger;
        TGittertraeger& schub = *position.FElementdecke->FSchubgittertraeger;
        set(montage, 70, 150);
        set(schub, 80, 160);
        position.FElementdecke->Fz = 123;
        const TModelReaction r = gittertraegerpage::ModelReaction(c.Item, position);
        EXPECT_FALSE(r.ReinitPosition);
        EXPECT_TRUE(r.FollowUps.empty());
        if (r.Write) r.Write(position);
        EXPECT_NEAR(montage.FTraegerhoehe, c.MontageHoehe, 1e-6);
        EXPECT_NEAR(montage.FNeigungswinkel, c.MontageNeigung, 1e-6);
        EXPECT_NEAR(schub.FTraegerhoehe, c.SchubHoehe, 1e-6);
        EXPECT_NEAR(schub.FNeigungswinkel, c.SchubNeigung, 1e-6);
        // only the design method takes the lever arm anew: as the position's own step gives it
        TPZWPosition expected(bvEC2);
        expected.FBeton->FBauteilposition = btElementDecke;
        expected.FElementdecke->Initialize();
        expected.UpdateHebelarmElementdeckeZ();
        EXPECT_DOUBLE_EQ(position.FElementdecke->Fz, c.Item == kECMode ? expected.FElementdecke->Fz : 123);
    }
}

// A girder whose GUID names a type of its editor's list takes that type's diameters, geometry,
// yield strength, resistance, inclination and GUID; its spacing, kind and enable flag stay. The
// type lists are filled anew when the editors are bound anew (7), get their texts anew (161) or
// a catalogue file was imported (2013); each girder that took a type answers 2012, the assembly
// girder's first. A girder whose GUID names no type keeps its values.
TEST(GittertraegerRules, WhatTheTypeListsMakeOfAnItem) {
    TGittertraegerDBList montageList;
    TGittertraegerDBList schubList;
    auto other = std::make_unique<TGittertraegerDBItem>();
    other->Traegerhoehe = 999;
    montageList.Add(std::move(other));
    auto montageType = std::make_unique<TGittertraegerDBItem>();
    montageType->DurchmesserUntergurt = 7;
    montageType->DurchmesserObergurt = 10;
    montageType->DurchmesserDiagonalstab = 6;
    montageType->Traegerbreite = 90;
    montageType->Traegerhoehe = 180;
    montageType->AbstandDiagonalen = 190;
    montageType->DiagonalstabStreckgrenze = 420;
    montageType->Widerstand = 2.5;
    montageType->Neigungswinkel = 52.5;
    const TGittertraegerDBItem* montageNamed = montageList.Add(std::move(montageType));
    auto schubType = std::make_unique<TGittertraegerDBItem>();
    schubType->Traegerhoehe = 240;
    schubType->Neigungswinkel = 61;
    const TGittertraegerDBItem* schubNamed = schubList.Add(std::move(schubType));

    struct Case {
        int Item;
        bool SchubNamesAType;    // the shear girder's GUID is that of the shear list's type
        bool SchubEditorExists;  // the shear list is given
        bool MontageTakes, SchubTakes;
        std::vector<int> Items;
    };
    const Case cases[] = {
        {kInitEditoren, true, true, true, true, {kTraegertyp, kTraegertyp}},
        {kEditorTexteNeu, true, true, true, true, {kTraegertyp, kTraegertyp}},
        {kImportiert, true, true, true, true, {kTraegertyp, kTraegertyp}},
        {kImportiert, false, true, true, false, {kTraegertyp}},
        {kInitEditoren, true, false, true, false, {kTraegertyp}},
        {kTraegertyp, true, true, false, false, {}},
        {kTraegerhoehe, true, true, false, false, {}},
        {item::kCalculate, true, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Item << (c.SchubNamesAType ? " named" : " own")
                                        << (c.SchubEditorExists ? "" : " no shear editor"));
        TPZWPosition position(bvEC2);
        position.FBeton->FBauteilposition = btElementDecke;
        position.FElementdecke->Initialize();
        TGittertraeger& montage = *position.FElementdecke->FMontagegittertraeger;
        TGittertraeger& schub = *position.FElementdecke->FSchubgittertraeger;
        montage = Girder();
        montage.FGUID = montageNamed->GUID;
        schub = Girder();
        schub.FTyp = gttSchub;
        schub.FEnable = true;
        schub.FAbstandGittertraeger = 400;
        if (c.SchubNamesAType) schub.FGUID = schubNamed->GUID;
        const TGittertraeger montageBefore = montage;
        const TGittertraeger schubBefore = schub;

        const TModelReaction r =
            TypeListReaction(c.Item, &montageList, c.SchubEditorExists ? &schubList : nullptr);
        EXPECT_FALSE(r.ReinitPosition);
        EXPECT_FALSE(r.Write);
        EXPECT_TRUE(r.FollowUps.empty());
        const std::vector<int> items = r.Repair ? r.Repair(position) : std::vector<int>{};
        EXPECT_EQ(items, c.Items);

        if (c.MontageTakes) {
            EXPECT_EQ(montage.FDurchmesserUntergurt, 7);
            EXPECT_EQ(montage.FDurchmesserObergurt, 10);
            EXPECT_EQ(montage.FDurchmesserDiagonalstab, 6);
            EXPECT_EQ(montage.FTraegerbreite, 90);
            EXPECT_EQ(montage.FTraegerhoehe, 180);
            EXPECT_EQ(montage.FAbstandDiagonalen, 190);
            EXPECT_EQ(montage.FDiagonalstabStreckgrenze, 420);
            EXPECT_EQ(montage.FWiderstand, 2.5);
            EXPECT_EQ(montage.FNeigungswinkel, 52.5);
        } else {
            EXPECT_EQ(montage.FTraegerhoehe, montageBefore.FTraegerhoehe);
            EXPECT_EQ(montage.FNeigungswinkel, montageBefore.FNeigungswinkel);
        }
        EXPECT_EQ(montage.FGUID, montageNamed->GUID);
        EXPECT_EQ(montage.FAbstandGittertraeger, 625);
        EXPECT_EQ(montage.FTyp, gttMontage);

        EXPECT_EQ(schub.FTraegerhoehe, c.SchubTakes ? 240 : schubBefore.FTraegerhoehe);
        EXPECT_EQ(schub.FNeigungswinkel, c.SchubTakes ? 61 : schubBefore.FNeigungswinkel);
        EXPECT_EQ(schub.FTraegerbreite, c.SchubTakes ? 0 : 80);
        EXPECT_EQ(schub.FAbstandGittertraeger, 400);
        EXPECT_EQ(schub.FTyp, gttSchub);
        EXPECT_TRUE(schub.FEnable);
    }
}

// The shown part from letters: the dialog's I (its editors bound anew), G (its rows), M / S (the
// sketch turns to the assembly / shear girder), Z (the lever arm); each editor's T (texts), I
// (controls), L (type list), W (write-back), V (values), S (visibilities).
TShow Shown(std::string_view aDialog, std::string_view aEditor) {
    const auto has = [](std::string_view aLetters, char aLetter) {
        return aLetters.find(aLetter) != std::string_view::npos;
    };
    TShow show;
    show.InitEditoren = has(aDialog, 'I');
    show.GroupVisibility = has(aDialog, 'G');
    show.Sketch = has(aDialog, 'M')   ? TSketchGirder::Montage
                  : has(aDialog, 'S') ? TSketchGirder::Schub
                                      : TSketchGirder::None;
    show.HebelarmZ = has(aDialog, 'Z');
    show.Editor.Texte = has(aEditor, 'T');
    show.Editor.InitEditoren = has(aEditor, 'I');
    show.Editor.TypeList = has(aEditor, 'L');
    show.Editor.WriteBack = has(aEditor, 'W');
    show.Editor.Values = has(aEditor, 'V');
    show.Editor.Visibilities = has(aEditor, 'S');
    return show;
}

// The one answer of the joint-shear dialog and its girder editors to an item, with and without
// a position, with both editors or none: what the dialog and each editor show (as the dialog
// showed it before it asked its rules: the rows for 1902 ... 1907, the sketch's girder for 2001
// and 2002, the lever arm for 1909; in each editor the controls for 7, texts, controls and
// visibilities for 161, write-back, values and visibilities for a girder value, values and
// visibilities for another type, the type list and values after an import), and what the model
// takes: the geometry or the lever arm written, the type lists' repair answering 2012 for a
// girder whose GUID names a type of an editor's list.
TEST(GittertraegerRules, WhatTheDialogAndItsEditorsMakeOfAnItem) {
    struct Case {
        int Item;
        bool WithPosition, WithEditors;
        const char* Dialog;
        const char* Editor;
        bool Writes;
        std::vector<int> Repaired;
    };
    const Case cases[] = {
        {kInitEditoren, true, true, "I", "I", false, {kTraegertyp}},
        {kInitEditoren, true, false, "I", "I", false, {}},
        {kInitEditoren, false, true, "I", "I", false, {}},
        {kEditorTexteNeu, true, true, "", "TIS", false, {kTraegertyp}},
        {kAbzugsfaehigeLast, true, true, "G", "", false, {}},
        {kAbzugsfaehigeLastManuell, true, true, "G", "", false, {}},
        {kBetonOberflaeche, true, true, "G", "", false, {}},
        {kBetonReibbeiwert, true, true, "G", "", false, {}},
        {kBetonBeiwert_c, true, true, "G", "", false, {}},
        {kBetonBeiwert_v, false, false, "G", "", false, {}},
        {item::kInnererHebelarmZ, true, true, "", "", false, {}},
        {kECMode, true, true, "Z", "", true, {}},
        {kECMode, false, true, "Z", "", false, {}},
        {item::kAusrichtung, true, true, "", "", false, {}},
        {item::kBezeichnung, true, true, "", "", false, {}},
        {kMontageAktiv, true, true, "M", "", false, {}},
        {kSchubgittertraeger, true, true, "S", "WVS", true, {}},
        {kDurchmesserUntergurt, true, true, "", "WVS", true, {}},
        {kDurchmesserObergurt, true, false, "", "WVS", true, {}},
        {kDurchmesserDiagonalstab, true, true, "", "WVS", true, {}},
        {kTraegerbreite, true, true, "", "WVS", true, {}},
        {kTraegerhoehe, false, true, "", "WVS", false, {}},
        {kAbstandDiagonalen, true, true, "", "WVS", true, {}},
        {kAbstandGittertraeger, true, true, "", "WVS", true, {}},
        {kDiagonalstabStreckgrenze, true, true, "", "WVS", true, {}},
        {kDiagonalstabNeigung, true, true, "", "WVS", true, {}},
        {kTraegertyp, true, true, "", "VS", false, {}},
        {kImportiert, true, true, "", "LV", false, {kTraegertyp}},
        {kImportiert, true, false, "", "LV", false, {}},
        {item::kSchubtragfaehigkeitBestaetigt, true, true, "", "", false, {}},
        {item::kCalculate, true, true, "", "", false, {}},
    };
    TGittertraegerDBList montageList;
    TGittertraegerDBList schubList;
    auto type = std::make_unique<TGittertraegerDBItem>();
    type->Traegerhoehe = 180;
    const TGittertraegerDBItem* named = montageList.Add(std::move(type));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Item << (c.WithPosition ? "" : " no position")
                                        << (c.WithEditors ? "" : " no editors"));
        TPZWPosition position(bvEC2);
        position.FBeton->FBauteilposition = btElementDecke;
        position.FElementdecke->Initialize();
        position.FElementdecke->FMontagegittertraeger->FGUID = named->GUID;
        const TDialogState dialog = c.WithEditors ? TDialogState{&montageList, &schubList} : TDialogState{};
        const TReaction r = Reaction(c.Item, c.WithPosition ? &position : nullptr, dialog);
        EXPECT_TRUE(r.Show == Shown(c.Dialog, c.Editor)) << c.Dialog << " / " << c.Editor;
        EXPECT_EQ(static_cast<bool>(r.Model.Write), c.Writes);
        EXPECT_FALSE(r.Model.ReinitPosition);
        EXPECT_TRUE(r.Model.FollowUps.empty());
        EXPECT_EQ(r.Model.Repair ? r.Model.Repair(position) : std::vector<int>{}, c.Repaired);
    }
}

}  // namespace
}  // namespace pzw
