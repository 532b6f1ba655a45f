// A CAD document with every entity kind the kernel exports, for the tests of the DXF export.
#pragma once

#include <memory>

#include "cad/circle.h"
#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/hatch.h"
#include "cad/insert.h"
#include "cad/leader.h"
#include "cad/lwpolyline.h"

namespace pzw {

// Points, lines, a text, a solid, a 3D face, a circle, an arc and a closed polyline with a bulge on layers of
// their own (one of them off), a dashed line type, a further text style, a block of the block list and a
// second construction.
inline void FillSampleDocument(TCAD_Document& doc) {
    TCAD_Layer* walls = doc.Layers.NewLayer("Wände");
    walls->SetColIndex(1);
    walls->SetLineweight(50);
    TCAD_Layer* hidden = doc.Layers.NewLayer("Hidden");
    hidden->SetColIndex(3);
    hidden->SetVisible(false);
    TCAD_Style* notes = doc.Styles.NewStyle("Notes");
    notes->FHeight = 2.5;
    notes->FWidthFactor = 0.8;
    notes->FObliqueAngle = 15;
    notes->FLastHeight = 2.5;
    doc.Globals.PDMode = 2;
    doc.Globals.PDSize = 4;

    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    TLine_* dashed = list.AddLine(0, 2, 0, {0, 0, 1}, 0, {0, 0, 0}, {10, 5, 0});
    dashed->SetLayerID(walls->ID());
    dashed->SetLineTypeID(doc.LTypes.GetLType_ByName("Dashed line")->ID());
    TLine_* raised = list.AddLine(0, 1, 1, {0, 0, 1}, 2.5, {1, 2, 3}, {4, 5, 6});
    raised->SetLayerID(hidden->ID());
    raised->SetColIndex(5);
    raised->SetVisibility(false);
    TPoint_* point = list.AddPoint(1, 0, {0, 0, 1}, 0, 0, {3, 4, 0});
    point->SetLayerID(walls->ID());
    point->SetColIndex(0);
    list.AddText(0, 1, 0, {0, 0, 1}, 0, 0, {7, 8, 0}, {7, 8, 0}, "Wände", "Notes", 2.5, 1, 0, 0, 0, 0);
    // A multi-line text of two lines with a bold run, turned by 30 degrees, attached at its top left.
    list.AddMText(0, 1, 0, {0, 0, 1}, 0, 30, {40, 6, 0}, {40, 6, 0}, R"(Ab{\fArial|b1;Cd}\PEf)", "Standard",
                  1.5, 0, 0, 0, 1, 0, 1, 1, 0);

    // A solid of thickness 0.5 and a 3D face, both leaving as solids with corners 3 and 4 crosswise.
    TCAD_Entity* solid = list.AddEntity(std::make_unique<TSolid_>(
        TPoint3D{20, 0, 0}, TPoint3D{22, 0, 0}, TPoint3D{22, 1, 0}, TPoint3D{20, 1, 0}, 0.5));
    solid->SetColIndex(4);
    list.AddEntity(std::make_unique<T3DFace_>(TPoint3D{30, 0, 0}, TPoint3D{31, 0, 0}, TPoint3D{31, 1, 0},
                                              TPoint3D{30, 1, 0}));

    // A circle, an arc from 0.5 to 2 (radians) and a closed polyline with a bulge on its second
    // segment, elevation 1.5 and constant width 0.25.
    list.AddEntity(std::make_unique<TCircle_>(TPoint3D{40, 0, 0}, 2))->SetColIndex(2);
    list.AddEntity(std::make_unique<TArc_>(TPoint3D{50, 0, 0}, 3, 0.5, 2.0));
    list.AddEntity(std::make_unique<TLWPolyline_>(TPointList{{60, 0, 0}, {64, 0, 0}, {64, 3, 0}},
                                                  TBulgeList{0, 0.5, 0}, 1.5, 0.25, 1));

    TCAD_Block* arrow = doc.Blockliste.NewItem();
    arrow->SetBlockName("Arrow");
    arrow->EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {1, 1, 0});

    TUniversalCADObject& slab = doc.CurrentGroup->ChildList()->NewItem(-110, 102, "Slab");
    slab.PrepareEntityList();
    slab.Entities()->AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {2, 0, 0});
}

// A block "Cross" with its base point at (10, 5), referenced once turned and scaled and once as an
// array of 3 columns and 2 rows; a solid hatch with a hole (polyline paths) and a user pattern of
// two families, one dashed, bounded by lines and an arc.
inline void FillBlocksAndHatches(TCAD_Document& doc) {
    TCAD_Block* cross = doc.Blockliste.NewItem();
    cross->SetBlockName("Cross");
    cross->SetBasePoint({10, 5, 0});
    cross->EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {10, 5, 0}, {12, 7, 0});
    cross->EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {10, 7, 0}, {12, 5, 0});
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    list.AddEntity(
        std::make_unique<TInsert_>(TPoint3D{100, 0, 0}, TPoint3D{2, 2, 2}, 0.5, 0, 0, 0, 1, 1, "Cross"));
    list.AddEntity(std::make_unique<TInsert_>(TPoint3D{120, 0, 0}, TPoint3D{1, 1, 1}, 0, 12.5, 7.5, 0, 3, 2,
                                              "Cross"))
        ->SetColIndex(3);

    THatch_* solid = list.AddHatch("SOLID", true, {0, 0, 0}, 0, {0, 0, 1});
    solid->NewPath(1).AddLWPolyLine(1, 1, 0, {0, 0, 1}, 0, {{0, 20, 0}, {20, 20, 0}, {20, 30, 0}, {0, 30, 0}},
                                    {0, 0, 0, 0}, 1, 0, 0);
    solid->NewPath(0).AddLWPolyLine(1, 1, 0, {0, 0, 1}, 0, {{8, 23, 0}, {12, 23, 0}, {12, 27, 0}, {8, 27, 0}},
                                    {0, 0, 0, 0}, 1, 0, 0);
    solid->NotifyChange(solid);
    solid->SetColIndex(2);

    THatch_* user = list.AddHatch("_USER", false, {0, 0, 0}, 0, {0, 0, 1});
    TCAD_EntityList& edges = user->NewPath(1);
    edges.AddLine(1, 1, 0, {0, 0, 1}, 0, {30, 20, 0}, {50, 20, 0});
    edges.AddLine(1, 1, 0, {0, 0, 1}, 0, {50, 20, 0}, {50, 30, 0});
    // The top is a half circle about (40, 30), counter-clockwise from 0 to pi.
    edges.AddArc(1, 1, 0, {0, 0, 1}, 0, 0, 3.141592653589793, {40, 30, 0}, 10)
        ->SetVXFlag(kHatchCounterClockwiseEdge);
    edges.AddLine(1, 1, 0, {0, 0, 1}, 0, {30, 30, 0}, {30, 20, 0});
    THatchpatterndata plain, dashed;
    plain.PatternLineAngle = 0.7853981633974483;
    plain.PatternLineOffset = {-2.2450640303, 2.2450640303};
    dashed.PatternLineAngle = 2.356194490192345;
    dashed.PatternLineOffset = {-2.2450640303, -2.2450640303};
    dashed.NumberOfDashLengthItems = 3;
    dashed.DashLength = {5, -2, 0};
    user->SetPatternLineData({plain, dashed});
}

// An aligned dimension of 100, a horizontal and a vertical linear dimension of the same two points
// (100 and 50), an angular dimension of 90 degrees and a leader of three points; each dimension
// gets its own anonymous geometry block.
inline void FillDimensionsAndLeader(TCAD_Document& doc) {
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    list.AddDimensionAligned(1, 1, 0, {0, 0, 1}, {100, 20, 0}, {0, 0, 0}, {100, 0, 0});
    list.AddDimensionLinear(1, 1, 0, {0, 0, 1}, {100, -20, 0}, {0, 0, 0}, {100, 50, 0});
    list.AddDimensionLinear(1, 1, 0, {0, 0, 1}, {130, 50, 0}, {0, 0, 0}, {100, 50, 0})->SetColIndex(1);
    list.AddDimensionAngular(1, 1, 0, {0, 0, 1}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {5, 5, 0});
    TLeader_* leader = list.AddLeader(1, 1, 0, {0, 0, 1});
    leader->SetLeaderPoints({{0, 0, 0}, {10, 0, 0}, {15, 5, 0}});
}

}  // namespace pzw
