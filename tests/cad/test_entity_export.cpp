// Entities written into a block of the exchange drawing: the object, then the common values in
// each kind's order; default layer and line type are not written.
#include <gtest/gtest.h>

#include <algorithm>

#include "cad/circle.h"
#include "cad/faces.h"
#include "cad/lwcircle.h"
#include "cad/lwpolyline.h"
#include "cad/sphere_plane.h"
#include "fake_exchange.h"
#include "render_fixture.h"

namespace pzw {
namespace {
using namespace test;

// Saves entities into a fake block that logs each call as text, then compares the log with the
// calls expected. The fixture's Add and List supply entities that belong to a document, so layer
// and line type names can be looked up from their IDs. The block writes into the log of x, which
// is therefore declared, and so constructed, before it.
struct Export : RenderFixture {
    TFakeExchange x;
    TFakeBlock block{x, "M", TCadPoint{0, 0, 0}};
};

TEST_F(Export, PointWritesLineTypeAndLayerLast) {
    auto p = std::make_unique<TPoint_>();
    p->Fp1 = TPoint3D{1, 2, 3};
    TPoint_& point = Add(std::move(p));
    point.SetColIndex(4);
    point.SetLayerID(doc.Layers.NewLayer("Achsen")->ID());
    point.SetLineTypeID(doc.LTypes.GetLType_ByName("Dashed line")->ID());
    ASSERT_NE(point.SaveToDXF(block), nullptr);
    // The whole log is compared, so an extra, missing or moved call fails the test.
    EXPECT_EQ(x.Log, (std::vector<std::string>{"Block[M].AddPoint(1,2,3)", "Point.SetNormal(0,0,1)",
                                               "Point.SetThickness(0)", "Point.SetVisible(1)",
                                               "Point.SetLinetypeScale(1)", "Point.SetColor(4)",
                                               "Point.SetLinetype(Dashed line)", "Point.SetLayer(Achsen)"}));
}

TEST_F(Export, LineCircleAndArcWriteTheirGeometry) {
    auto l = std::make_unique<TLine_>();
    l->FP1 = TPoint3D{0, 0, 0};
    l->FP2 = TPoint3D{3, 4, 0};
    Add(std::move(l)).SaveToDXF(block);
    Add(std::make_unique<TCircle_>(TPoint3D{1, 1, 0}, 2)).SaveToDXF(block);
    Add(std::make_unique<TArc_>(TPoint3D{0, 0, 0}, 1, 0.5, 1.5)).SaveToDXF(block);
    std::vector<std::string> adds;
    // Setter calls share the log; only lines that start with the block's name are kept, one per
    // entity written.
    for (const std::string& c : x.Log)
        if (c.rfind("Block[M].", 0) == 0) adds.push_back(c);
    EXPECT_EQ(adds, (std::vector<std::string>{"Block[M].AddLine(0,0,0,3,4,0)", "Block[M].AddCircle(1,1,0,2)",
                                              "Block[M].AddArc(0,0,0,1,0.5,1.5)"}));
    EXPECT_EQ(x.Log[1], "Line.SetNormal(0,0,1)");  // layer "0" and "Continuous" are not written
    EXPECT_EQ(x.Log[2], "Line.SetThickness(0)");
}

TEST_F(Export, AListHandsBackTheObjectWrittenForEachEntity) {
    TCAD_EntityList& list = List();
    list.Clear();
    list.AddLine(1, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {1, 0, 0});
    list.AddLWCircle({0, 0, 1}, {0, 0, 0}, 2);  // writes nothing
    list.AddSphere(0, {0, 0, 1}, {3, 4, 5}, 1);
    // The one entry already in the vector must not survive: appending would give 4 entries instead
    // of 3.
    std::vector<ICadExchangeEntity*> objects{nullptr};
    list.SaveToDXF(block, objects);
    ASSERT_EQ(objects.size(), 3u);
    ASSERT_NE(objects[0], nullptr);
    EXPECT_EQ(static_cast<test::TFakeEntity*>(objects[0])->Name, "Line");
    // The circle's slot stays in place as null, so that index i belongs to the list's entity i.
    EXPECT_EQ(objects[1], nullptr);
    ASSERT_NE(objects[2], nullptr);
    EXPECT_EQ(static_cast<test::TFakeEntity*>(objects[2])->Name, "Point");
    EXPECT_EQ(x.Log[0], "Block[M].AddLine(0,0,0,1,0,0)");
    EXPECT_NE(std::find(x.Log.begin(), x.Log.end(), "Block[M].AddPoint(3,4,5)"), x.Log.end());  // the centre
}

TEST_F(Export, PolylineClosedFlagReadsBitOne) {
    struct Case {
        int Flag70;
        const char* Closed;
    };
    // 129 is 128 + 1 and counts as closed, 128 alone does not: the lowest bit decides, not whether
    // the flag is nonzero.
    for (const Case c : {Case{1, "1"}, Case{129, "1"}, Case{128, "0"}, Case{0, "0"}}) {
        // The checks below use fixed log positions, so the calls of the case before have to go.
        x.Log.clear();
        TLWPolyline_& pl = Add(std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
                                                              TBulgeList{0, 0.5, 0}, 2.5, 0.1, c.Flag70));
        pl.SaveToDXF(block);
        // The points go out as flat x, y pairs without z; the height follows separately as the
        // elevation.
        EXPECT_EQ(x.Log[0], "Block[M].AddLightWeightPolyline(0,0,1,0,1,1)");
        EXPECT_EQ(x.Log[2], "LWPolyline.SetBulge(1,0.5)");
        const std::vector<std::string> want{"LWPolyline.SetElevation(2.5)",
                                            "LWPolyline.SetConstantWidth(0.1)",
                                            std::string("LWPolyline.SetClosed(") + c.Closed + ")"};
        EXPECT_EQ(std::vector<std::string>(x.Log.begin() + 6, x.Log.begin() + 9), want) << c.Flag70;
    }
}

}  // namespace
}  // namespace pzw
