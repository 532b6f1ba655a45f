// Polyline nodes: widths, their notifications of the owning object, and the nodes the
// lightweight polyline and the face draw from.
#include <gtest/gtest.h>

#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/polyline_nodes.h"
#include "render_fixture.h"

namespace pzw {
namespace {

// An owner that shows whether its structure was marked and whether its own change handling ran.
struct Owner : TGLQMTSceneObject {
    int Notified = 0;
    void NotifyChange(TGLQMTSceneObject*) override { ++Notified; }
    void ResetChanges() { FChanges = 0; }
    bool StructureMarked() const { return (Changes() & ocStructure) != 0; }
};

TEST(PolyLineNodes, WidthsStartAtOneAndADifferingValueMarksTheOwner) {
    Owner owner;
    TGLPolyLineNodes nodes(&owner);
    TGLPolyLineNode& n = nodes.AddNode(TPoint3D{1, 2, 3});
    EXPECT_EQ(n.StartWidth(), 1.0);
    EXPECT_EQ(n.EndWidth(), 1.0);
    EXPECT_EQ(n.AsVector(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(n.Collection(), &nodes);

    struct Case {
        const char* What;
        void (*Write)(TGLPolyLineNode&);
        bool Marks;
    };
    const Case cases[] = {
        {"same start width", [](TGLPolyLineNode& x) { x.SetStartWidth(1.0); }, false},
        {"same end width", [](TGLPolyLineNode& x) { x.SetEndWidth(1.0); }, false},
        {"same position",
         [](TGLPolyLineNode& x) {
             x.SetAsVector(TPoint3D{1, 2, 3});
         },
         false},
        {"start width", [](TGLPolyLineNode& x) { x.SetStartWidth(0.5); }, true},
        {"end width", [](TGLPolyLineNode& x) { x.SetEndWidth(1.0 + 1e-15); }, true},  // exact compare
        {"position",
         [](TGLPolyLineNode& x) {
             x.SetAsVector(TPoint3D{1, 2, 4});
         },
         true},
    };
    for (const Case& c : cases) {
        owner.ResetChanges();
        c.Write(n);
        EXPECT_EQ(owner.StructureMarked(), c.Marks) << c.What;
    }
    EXPECT_EQ(n.StartWidth(), 0.5);
    EXPECT_EQ(n.EndWidth(), 1.0 + 1e-15);
    // The owner is drawn anew, but its own change handling does not run.
    EXPECT_EQ(owner.Notified, 0);
}

TEST(PolyLineNodes, AssignTakesWidthsAndPositionAndNotifies) {
    TGLPolyLineNodes free;  // no owner: nothing to tell
    TGLPolyLineNode& source = free.AddNode(TPoint3D{4, 5, 6});
    source.SetStartWidth(0.25);
    source.SetEndWidth(2);
    Owner owner;
    TGLPolyLineNodes nodes(&owner);
    TGLPolyLineNode& target = nodes.AddNode(TPoint3D{});
    owner.ResetChanges();
    target.Assign(source);
    EXPECT_EQ(target.StartWidth(), 0.25);
    EXPECT_EQ(target.EndWidth(), 2);
    EXPECT_EQ(target.AsVector(), (TPoint3D{4, 5, 6}));
    EXPECT_TRUE(owner.StructureMarked());
    EXPECT_EQ(nodes.AsPointList(), (TPointList{{4, 5, 6}}));
    EXPECT_THROW(nodes.Items(1), std::out_of_range);
}

struct DrawnNodes : test::RenderFixture {};

TEST_F(DrawnNodes, AreThePathInSinglePrecisionClosedByTheFirstNode) {
    struct Case {
        std::int32_t Flag70;
        TPointList Points;
        TPointList Nodes;
    };
    const double tenth = 0.100000001490116119384765625;  // 0.1 in single precision
    const Case cases[] = {
        // Closed: the first node again at the end.
        {1,
         {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
         {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}},
        // Open: the path as it is, in single precision at z 0.
        {0, {{0.1, 0, 0}, {2, 0.1, 0.5}, {2, 2, 0}}, {{tenth, 0, 0}, {2, tenth, 0}, {2, 2, 0}}},
    };
    for (const Case& c : cases) {
        auto e = std::make_unique<TLWPolyline_>(c.Points, TBulgeList(c.Points.size(), 0), 0, 0, c.Flag70);
        e->SetVXFlag(1);  // filled
        TLWPolyline_& pl = Add(std::move(e));
        Draw(pl);
        EXPECT_EQ(pl.Nodes().AsPointList(), c.Nodes) << c.Flag70;
        for (int i = 0; i < pl.Nodes().Count(); ++i) EXPECT_EQ(pl.Nodes().Items(i).StartWidth(), 1.0);
    }
}

}  // namespace
}  // namespace pzw
