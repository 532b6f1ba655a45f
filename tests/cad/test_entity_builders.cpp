// The entity list's builders: every kind takes the document's current colour, layer and line
// type and a handle of its own, and the values its builder was given.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "cad/arrows.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/insert.h"
#include "cad/light.h"
#include "cad/lwcircle.h"
#include "cad/lwpolyline.h"
#include "cad/polyline.h"
#include "cad/sphere_plane.h"
#include "cad/text.h"
#include "cad/viewport.h"

namespace pzw {
namespace {

// Drives the builders through a table: Make calls one of them on the entity list of the current
// construction, the table test checks what the kinds share, and the row's Check casts the entity
// to its class and compares the values that were passed. The fixture first sets a current colour,
// layer and line type, which the shared checks look for in the new entity, the sphere's line type
// excepted. Smaller tests after the table cover handles, empty texts, mismatched mesh counts, an
// exception from the change callback and a missing current layer.
constexpr TPoint3D kZ{0, 0, 1};

// The three pointers refer to objects reached through doc and are usable only after SetUp. Google
// Test builds a new fixture for each test, so entities and current values do not carry over from
// one test to the next.
struct Builders : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList* list = nullptr;
    TCAD_Layer* layer = nullptr;
    TCAD_LType* dashed = nullptr;
    void SetUp() override {
        doc.New(true);
        list = doc.CurrentConstruction->Entities();
        layer = doc.Layers.NewLayer("Bewehrung");
        doc.CurrentLayer = layer;
        doc.CurrentColIndex = 3;
        dashed = doc.LTypes.GetLType_ByName("Dashed line");
        ASSERT_NE(dashed, nullptr);
        // If the lookup gave the table's first line type, a builder that fell back to the first
        // could not be told from one that takes the current. A failed ASSERT here also keeps the
        // test body from running.
        ASSERT_NE(dashed, &doc.LTypes.Items(0));
        doc.CurrentLType = dashed;
    }
};

// Appends the points in the order given, which the mesh rows rely on: their counts divide this one
// list into points and faces, or into rows and columns.
TVertexList Vertices(std::initializer_list<TPoint3D> aPoints) {
    TVertexList v;
    for (const TPoint3D& p : aPoints) v.AddPoint(p, 0);
    return v;
}

// A pointer cast gives null for a wrong class, which is turned into an exception. It leaves Check
// and ends the whole table test, so rows after the failing one do not run.
template <class T>
const T& As(const TCAD_Entity& e) {
    const T* t = dynamic_cast<const T*>(&e);
    if (!t) throw std::logic_error("the builder made another class");
    return *t;
}

struct BuilderCase {
    const char* Name;
    int Kind;
    std::function<TCAD_Entity*(TCAD_EntityList&)> Make;
    // The values the builder took, beyond the current ones.
    std::function<void(const TCAD_Entity&)> Check;
    // Rows may leave this out and get true. Only the sphere's row passes false, and the table test
    // then expects line type ID 0.
    bool TakesCurrentLineType = true;
};

const BuilderCase kBuilders[] = {
    {"Point", 1,
     [](TCAD_EntityList& l) {
         return l.AddPoint(2, 0, kZ, 1.5, 30, {1, 2, 3});
     },
     [](const TCAD_Entity& e) {
         const auto& p = As<TPoint_>(e);
         // The inner parentheses are needed because braces do not shield commas from the
         // preprocessor; without them the macro would see four arguments.
         EXPECT_EQ(p.P1(), (TPoint3D{1, 2, 3}));
         EXPECT_EQ(p.Angle(), 30);
         EXPECT_EQ(p.Thickness(), 1.5);
         EXPECT_EQ(p.LineTypeScale(), 2);
         EXPECT_EQ(p.LineWidth(), 1);  // fixed by the builder
     }},
    {"Line", 2,
     [](TCAD_EntityList& l) {
         return l.AddLine(3, 0, 1, kZ, 0, {0, 0, 0}, {4, 5, 6});
     },
     [](const TCAD_Entity& e) {
         const auto& line = As<TLine_>(e);
         EXPECT_EQ(line.P2(), (TPoint3D{4, 5, 6}));
         EXPECT_EQ(line.LineWidth(), 3);
         EXPECT_EQ(line.LineTypeScale(), 1);  // 0 is taken as 1
         EXPECT_FALSE(line.Visibility());     // any byte but 0 hides
     }},
    {"Attribute", 6,
     [](TCAD_EntityList& l) {
         // The 0.5 is the rotation and reads back as 0.5 * 180 / pi, about 28.65 degrees. The
         // leading 2 is the line width; the 8 reaches AttribFlag.
         return l.AddAttrib(2, 1, 0, kZ, 0, 0.5, {7, 8, 0}, {9, 9, 0}, "C30/37", "GRADE", "Notes", 2.5, 1, 0,
                            8, 1, 2, 3, 1);
     },
     [](const TCAD_Entity& e) {
         const auto& a = As<TAttrib_>(e);
         EXPECT_EQ(a.TextStr(), "C30/37");
         EXPECT_EQ(a.TagStr(), "GRADE");
         EXPECT_EQ(a.TextStyle(), "Notes");
         EXPECT_EQ(a.AttribFlag(), 8);
         EXPECT_EQ(a.Flag74(), 1);
         EXPECT_DOUBLE_EQ(a.Angle(), 0.5 * 180 / M_PI);  // the attribute's rotation comes in radians
         EXPECT_EQ(a.LineWidth(), 2);
     }},
    {"Attribute definition", 7,
     [](TCAD_EntityList& l) {
         return l.AddAttdef(1, 1, 0, kZ, 0, 0, {1, 1, 0}, {1, 1, 0}, "300", "H", "Slab thickness", "Standard",
                            2.5, 1, 0, 0, 1, 0, 0, 0);
     },
     [](const TCAD_Entity& e) {
         const auto& d = As<TAttdef_>(e);
         EXPECT_EQ(d.TextStr(), "300");
         EXPECT_EQ(d.TagStr(), "H");
         EXPECT_EQ(d.Promptstr(), "Slab thickness");
     }},
    {"Viewport", 29, [](TCAD_EntityList& l) { return l.AddViewport(2, 0, kZ, "Plan"); },
     [](const TCAD_Entity& e) {
         const auto& v = As<TViewport_>(e);
         EXPECT_EQ(v.Name(), "Plan");
         EXPECT_EQ(v.LineWidth(), 1);
         EXPECT_EQ(v.LineTypeScale(), 2);
     }},
    {"Circle", 3,
     [](TCAD_EntityList& l) {
         return l.AddCircle(1, 1, 0, kZ, 2, 0, {5, 0, 0}, 2);
     },
     [](const TCAD_Entity& e) {
         const auto& c = As<TCircle_>(e);
         EXPECT_EQ(c.P1(), (TPoint3D{5, 0, 0}));
         EXPECT_EQ(c.Radius(), 2);
         EXPECT_EQ(c.Thickness(), 2);
     }},
    {"Arc", 4,
     [](TCAD_EntityList& l) {
         return l.AddArc(1, 1, 0, kZ, 0, 0.5, 2, {1, 1, 0}, 3);
     },
     [](const TCAD_Entity& e) {
         const auto& a = As<TArc_>(e);
         EXPECT_EQ(a.StartAngle(), 0.5);
         EXPECT_EQ(a.EndAngle(), 2);
         EXPECT_EQ(a.Radius(), 3);
     }},
    {"Text", 5,
     [](TCAD_EntityList& l) {
         // The angle 45 comes back as 45, so unlike the attribute's rotation it is not converted.
         return l.AddText(1, 1, 0, kZ, 0, 45, {7, 8, 0}, {9, 9, 0}, "Slab", "Notes", 2.5, 0.8, 15, 1, 2, 3);
     },
     [](const TCAD_Entity& e) {
         const auto& t = As<TText_>(e);
         EXPECT_EQ(t.TextStr(), "Slab");
         EXPECT_EQ(t.TextStyle(), "Notes");
         EXPECT_EQ(t.Angle(), 45);
         EXPECT_EQ(t.P1(), (TPoint3D{7, 8, 0}));
         EXPECT_EQ(t.Align_pt(), (TPoint3D{9, 9, 0}));
         EXPECT_EQ(t.TextHeight(), 2.5);
         EXPECT_EQ(t.XScale(), 0.8);
         EXPECT_EQ(t.ObliqueAngle(), 15);
         EXPECT_EQ(t.Flag71(), 1);
         EXPECT_EQ(t.Hor_Align(), 2);
         EXPECT_EQ(t.Flag73(), 3);
         EXPECT_EQ(t.Font().Name, "Arial");
     }},
    {"Ellipse", 8,
     [](TCAD_EntityList& l) {
         return l.AddEllipse(1, 1, 0, kZ, 0, 0, kTwoPi, {1, 2, 0}, {10, 0, 0}, 0.5);
     },
     [](const TCAD_Entity& e) {
         const auto& el = As<TEllipse_>(e);
         EXPECT_EQ(el.P2(), (TPoint3D{10, 0, 0}));
         EXPECT_EQ(el.Radius(), 0.5);  // the axis ratio
         EXPECT_EQ(el.EndAngle(), kTwoPi);
     }},
    {"LWPolyLine", 12,
     [](TCAD_EntityList& l) {
         // Points and bulges pair up by index, so the bulge 0.5 belongs to the second vertex, (4,
         // 0). The flag 1 closes the outline, 1.5 is the elevation and 0.25 the constant width.
         return l.AddLWPolyLine(1, 1, 0, kZ, 0, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {0, 0.5, 0}, 1, 1.5, 0.25);
     },
     [](const TCAD_Entity& e) {
         const auto& pl = As<TLWPolyline_>(e);
         EXPECT_EQ(pl.VertexList().Count(), 3);
         EXPECT_EQ(pl.VertexList().Items(1).FBulge, 0.5);
         EXPECT_TRUE(pl.Closed());
         EXPECT_EQ(pl.Flag38(), 1.5);
         EXPECT_EQ(pl.Flag43(), 0.25);
     }},
    {"3DFace", 13,
     [](TCAD_EntityList& l) {
         return l.Add3DFace(1, 1, kZ, 0, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 5);
     },
     [](const TCAD_Entity& e) {
         const auto& f = As<T3DFace_>(e);
         EXPECT_EQ(f.P(2), (TPoint3D{1, 1, 0}));
         EXPECT_EQ(f.Flag70(), 5);
     }},
    {"Solid", 14,
     [](TCAD_EntityList& l) {
         return l.AddSolid(1, 1, 0, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, kZ, 0.5);
     },
     [](const TCAD_Entity& e) {
         const auto& s = As<TSolid_>(e);
         EXPECT_EQ(s.P(1), (TPoint3D{2, 0, 0}));
         EXPECT_EQ(s.Thickness(), 0.5);
     }},
    {"PolyFaceMesh", 15,
     [](TCAD_EntityList& l) {
         // The one vertex list holds points first and face records after them: 3 points and 1 face
         // use up its 4 entries, so the last entry counts as the face although it is given as a
         // point.
         return l.AddPolyFace_mesh(1, 1, 0, kZ, Vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}), 0, 0,
                                   64, 3, 1);
     },
     [](const TCAD_Entity& e) {
         const auto& m = As<TPolyface_mesh_>(e);
         EXPECT_EQ(m.PointCount(), 3);
         EXPECT_EQ(m.FaceCount(), 1);
         EXPECT_EQ(m.Flag70(), 64);
     }},
    {"PolygonMesh", 16,
     [](TCAD_EntityList& l) {
         // The six vertices fill a grid of 2 by 3, row by row: the three with y = 0 first, then
         // the three with y = 1.
         return l.AddPolygon_mesh(
             1, 1, 0, kZ, {0, 0, 0},
             Vertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}), 16, 2, 3, 0, 0, 0);
     },
     [](const TCAD_Entity& e) {
         const auto& m = As<TPolygon_mesh_>(e);
         EXPECT_EQ(m.VertexList().Count(), 6);
         EXPECT_EQ((m.GridSize()), (std::array<int, 2>{2, 3}));
     }},
    {"MText", 17,
     [](TCAD_EntityList& l) {
         // The alignment point is taken as a direction from the origin, not as an offset from P1.
         // The difference (2, 1) - (1, 1) = (1, 0) would give 0 degrees instead of about 26.57.
         return l.AddMText(1, 1, 0, kZ, 0, 0, {1, 1, 0}, {2, 1, 0}, "", "Standard", 2.5, 1, 0, 0, 1.5, 0, 5,
                           1, 2);
     },
     [](const TCAD_Entity& e) {
         const auto& t = As<TMText_>(e);
         EXPECT_EQ(t.TextStr(), "");  // an empty multi-line text is made
         EXPECT_EQ(t.Flag71(), 5);
         EXPECT_EQ(t.flag_44(), 1.5);
         // The alignment point differs from P1: it gives the direction (2, 1), atan(1 / 2).
         EXPECT_DOUBLE_EQ(t.Angle(), 26.56505117707799);
         EXPECT_EQ(t.DecodedText().Count(), 1);  // one empty line
     }},
    {"Ray", 18,
     [](TCAD_EntityList& l) {
         return l.AddRay(1, 1, 0, kZ, 0, {1, 1, 0}, {0, 5, 0});
     },
     [](const TCAD_Entity& e) {
         const auto& r = As<TRay_>(e);
         EXPECT_EQ(r.P1(), (TPoint3D{1, 1, 0}));
         EXPECT_EQ(r.P2(), (TPoint3D{0, 1, 0}));  // the direction, normalised
     }},
    {"PolyLine", 21,
     [](TCAD_EntityList& l) {
         return l.AddPolyLine(1, 1, 0, kZ, {0, 0, 2}, 0, Vertices({{0, 0, 0}, {1, 0, 0}}), 0.1, 0.2, 1);
     },
     [](const TCAD_Entity& e) {
         const auto& p = As<TPolyline_>(e);
         EXPECT_EQ(p.VertexList().Count(), 2);
         EXPECT_EQ(p.P1(), (TPoint3D{0, 0, 2}));
         EXPECT_EQ(p.StartWidth(), 0.1);
         EXPECT_EQ(p.EndWidth(), 0.2);
         EXPECT_TRUE(p.Closed());
     }},
    {"RoundArrow", 24,
     [](TCAD_EntityList& l) {
         return l.AddRoundArrow(1, 1, 0, kZ, 32, 0, 90, 10, 2, 1.5, 3, {1, 2, 0});
     },
     [](const TCAD_Entity& e) {
         const auto& a = As<TRoundArrow_>(e);
         EXPECT_EQ(a.Segments(), 32);
         EXPECT_EQ(a.SchaftEndAngle(), 90);
         EXPECT_EQ(a.Radius(), 10);
         EXPECT_EQ(a.RadiusSchaft(), 2);
         EXPECT_EQ(a.RadiusSpitze(), 1.5);
         EXPECT_EQ(a.LengthSpitze(), 3);
         EXPECT_EQ(a.P1(), (TPoint3D{1, 2, 0}));
         EXPECT_EQ(a.Nodes().Count(), 8);
     }},
    {"Arrow", 25,
     [](TCAD_EntityList& l) {
         // The single 12 sets segments, stacks and loops alike. The order after it is
         // RadiusSchaft, RadiusSpitze, LengthSpitze, LengthSchaft, so the two lengths are reversed
         // against the two radii.
         return l.AddArrow(1, 1, 0, kZ, 12, 0.5, 1, 2, 10, {0, 0, 1});
     },
     [](const TCAD_Entity& e) {
         const auto& a = As<TArrow_>(e);
         EXPECT_EQ(a.Segments(), 12);
         EXPECT_EQ(a.Stacks(), 12);
         EXPECT_EQ(a.Loops(), 12);
         EXPECT_EQ(a.RadiusSchaft(), 0.5);
         EXPECT_EQ(a.RadiusSpitze(), 1);
         EXPECT_EQ(a.LengthSpitze(), 2);
         EXPECT_EQ(a.LengthSchaft(), 10);
         EXPECT_EQ(a.Thickness(), 1);
     }},
    {"Light", 26,
     [](TCAD_EntityList& l) {
         return l.AddLight(1, 1, 0, {10, 20, 30}, true, 0.1f, 0.2f, 45, 2, 1, 0x0000FF, 0xFFFFFF, 0x202020,
                           lsSpot, {0, 0, -1});
     },
     [](const TCAD_Entity& e) {
         const auto& light = As<TLight_>(e);
         EXPECT_EQ(light.P1(), (TPoint3D{10, 20, 30}));
         EXPECT_EQ(light.SpotCutOff(), 45);
         EXPECT_EQ(light.Specular(), 0x0000FFu);
         // AddLight has no normal argument, so the extrusion is not the caller's choice; the
         // direction (0, 0, -1) passed last does not end up here.
         EXPECT_EQ(light.Extrusion(), kZ);
     }},
    {"Plane", 34,
     [](TCAD_EntityList& l) {
         return l.AddPlane(2, 1, 0, kZ, 0, 15, {100, 50, 0});
     },
     [](const TCAD_Entity& e) {
         const auto& p = As<TPlane_>(e);
         EXPECT_EQ(p.P1(), (TPoint3D{100, 50, 0}));
         EXPECT_EQ(p.Angle(), 15);
         EXPECT_EQ(p.Width(), 0);  // the caller sets the size
         EXPECT_EQ(p.Height(), 0);
     }},
    {"Sphere", 36,
     [](TCAD_EntityList& l) {
         return l.AddSphere(0, kZ, {1, 1, 1}, 2);
     },
     [](const TCAD_Entity& e) {
         const auto& s = As<TSphere_>(e);
         EXPECT_EQ(s.Radius(), 2);
         EXPECT_EQ(s.Segments(), 32);
         EXPECT_EQ(s.LineWidth(), 1);
         EXPECT_EQ(s.LineTypeScale(), 1);
     },
     false},
    {"XLine", 37,
     [](TCAD_EntityList& l) {
         return l.AddXLine(1, 1, 0, kZ, 0, {0, 0, 0}, {3, 4, 0});
     },
     [](const TCAD_Entity& e) {
         const auto& x = As<TXLine_>(e);
         // The direction (3, 4) has length 5 and is stored as (0.6, 0.8). Those values have no
         // exact binary form, hence the tolerance, while the ray's (0, 1) can be compared exactly.
         EXPECT_NEAR(x.P2().x, 0.6, 1e-15);
         EXPECT_NEAR(x.P2().y, 0.8, 1e-15);
     }},
    {"Insert", 9,
     [](TCAD_EntityList& l) {
         return l.AddInsert(2, 1, 0, kZ, 0, 0.5, "STUD", {10, 20, 0}, {2, 2, 1}, 150, 300, 0, 4, 3);
     },
     [](const TCAD_Entity& e) {
         const auto& i = As<TInsert_>(e);
         EXPECT_EQ(i.BlockName(), "STUD");
         EXPECT_EQ(i.P1(), (TPoint3D{10, 20, 0}));
         EXPECT_EQ(i.Scale(), (TPoint3D{2, 2, 1}));
         EXPECT_EQ(i.Angle(), 0.5);
         EXPECT_EQ(i.Flag44(), 150);
         EXPECT_EQ(i.Flag45(), 300);
         EXPECT_EQ(i.Flag70(), 4);
         EXPECT_EQ(i.Flag71(), 3);
         EXPECT_EQ(i.LineWidth(), 2);
     }},
    {"LWCircle", 38,
     [](TCAD_EntityList& l) {
         return l.AddLWCircle(kZ, {3, 0, 0}, 4);
     },
     [](const TCAD_Entity& e) {
         const auto& c = As<TLWCircle_>(e);
         EXPECT_EQ(c.Radius(), 4);
         EXPECT_EQ(c.P1(), (TPoint3D{3, 0, 0}));
         EXPECT_EQ(c.LineWidth(), 1);
         EXPECT_TRUE(c.Visibility());
         EXPECT_EQ(c.Angle(), 0);
         EXPECT_EQ(c.Thickness(), 0);
     }},
    {"Disc", 39,
     [](TCAD_EntityList& l) {
         return l.AddDisc(kZ, {0, 0, 0}, 4, 1);
     },
     [](const TCAD_Entity& e) {
         const auto& d = As<TDisc_>(e);
         EXPECT_EQ(d.Radius(), 4);
         EXPECT_EQ(d.InnerRadius(), 1);
         EXPECT_EQ(d.LineWidth(), 1);
         EXPECT_TRUE(d.Visibility());
     }},
};

TEST_F(Builders, EveryBuilderMakesItsKindWithTheCurrentValuesAndItsOwn) {
    for (const BuilderCase& c : kBuilders) {
        SCOPED_TRACE(c.Name);
        // The list is not emptied between rows, so the count before the call is also the index at
        // which the new entity has to appear.
        const int before = list->Count();
        TCAD_Entity* e = c.Make(*list);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(list->Count(), before + 1);
        EXPECT_EQ(list->GetItem(before), e);
        EXPECT_EQ(e->EntityKind(), c.Kind);
        EXPECT_EQ(e->ParentEntityList(), list);
        EXPECT_EQ(e->ColIndex(), 3);
        EXPECT_EQ(e->LayerID(), layer->ID());
        EXPECT_EQ(e->LineTypeID(), c.TakesCurrentLineType ? dashed->ID() : 0);
        EXPECT_FALSE(e->Entityhandle().empty());
        // Zero here means that whatever the builder did to the flag has been undone by the time it
        // returns.
        EXPECT_EQ(list->accessflag(), 0);
        // Runs last, so that the shared results are already reported if the cast in Check throws.
        c.Check(*e);
    }
}

TEST_F(Builders, TwoLinesTakeConsecutiveHandles) {
    const TLine_* a = list->AddLine(1, 1, 0, kZ, 0, {0, 0, 0}, {1, 0, 0});
    const TLine_* b = list->AddLine(1, 1, 0, kZ, 0, {0, 0, 0}, {0, 1, 0});
    // Handles are hexadecimal text, so they are compared as numbers: after 9 comes A and after F
    // comes 10, which a comparison of the strings would not show as one step.
    EXPECT_EQ(std::stoul(b->Entityhandle(), nullptr, 16), std::stoul(a->Entityhandle(), nullptr, 16) + 1);
}

// A refused text must leave no trace: null is returned, the count stays as it was and the flag is
// back at 0. Callers of AddText therefore have to check the result for null.
TEST_F(Builders, AnEmptyTextIsNotMadeButAnEmptyMultiLineTextIs) {
    const int before = list->Count();
    EXPECT_EQ(list->AddText(1, 1, 0, kZ, 0, 0, {}, {}, "", "Standard", 2.5, 1, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(list->Count(), before);
    EXPECT_EQ(list->accessflag(), 0);
    EXPECT_NE(list->AddMText(1, 1, 0, kZ, 0, 0, {}, {}, "", "Standard", 2.5, 1, 0, 0, 1, 0, 1, 1, 1),
              nullptr);
    EXPECT_EQ(list->Count(), before + 1);
}

TEST_F(Builders, APolylineFromPointsHasAVertexPerPointAndLeavesThePointsToTheCaller) {
    TPoint3DList points;
    for (const TPoint3D p : {TPoint3D{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}) points.Add(p);
    const TPolyline_* pl = list->AddPolyLine(1, 1, 0, kZ, {}, 0, points, 0, 0, 0);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->VertexList().Count(), 4);
    EXPECT_EQ(pl->VertexList().Items(2).FP, (TPoint3D{1, 1, 0}));
    // The builder only reads the caller's list; emptying it or taking it over would show as a
    // count below 4.
    EXPECT_EQ(points.Count(), 4);
}

// Three points and one face need 4 entries, but the list holds 1. The counts are refused with an
// exception, and neither the list nor the flag may keep anything from the attempt.
TEST_F(Builders, AMeshWithCountsItsVerticesDoNotHoldIsRefusedAndNotAdded) {
    const int before = list->Count();
    EXPECT_THROW(list->AddPolyFace_mesh(1, 1, 0, kZ, Vertices({{0, 0, 0}}), 0, 0, 64, 3, 1),
                 std::out_of_range);
    EXPECT_EQ(list->Count(), before);
    EXPECT_EQ(list->accessflag(), 0);
}

// The callback is set after SetUp and throws on each call, so a builder fails once the list
// reports the change. The arrow, round arrow and light builders turn that into null, while AddLine
// lets the caller see the exception; the flag has to be 0 again on both paths.
TEST_F(Builders, SymbolBuildersSwallowAFailureAndOthersPassItOn) {
    list->OnChange = [](const void*) { throw std::runtime_error("the view cannot take it"); };
    EXPECT_EQ(list->AddArrow(1, 1, 0, kZ, 12, 0.5, 1, 2, 10, {}), nullptr);
    EXPECT_EQ(list->AddRoundArrow(1, 1, 0, kZ, 12, 0, 90, 5, 1, 1, 1, {}), nullptr);
    EXPECT_EQ(list->AddLight(1, 1, 0, {}, true, 0, 0, 180, 0, 1, 0, 0xFFFFFF, 0, lsOmni, {0, 0, -1}),
              nullptr);
    EXPECT_THROW(list->AddLine(1, 1, 0, kZ, 0, {}, {1, 0, 0}), std::runtime_error);
    EXPECT_EQ(list->accessflag(), 0);
}

// The builder changes the document here: finding no current layer, it makes the table's first one
// current and gives its ID to the entity, so later builders use that layer too.
TEST_F(Builders, WithoutACurrentLayerTheFirstBecomesCurrent) {
    doc.CurrentLayer = nullptr;
    const TCAD_Entity* e = list->AddSphere(0, kZ, {}, 1);
    EXPECT_EQ(doc.CurrentLayer, &doc.Layers.Items(0));
    EXPECT_EQ(e->LayerID(), doc.Layers.Items(0).ID());
}

}  // namespace
}  // namespace pzw
