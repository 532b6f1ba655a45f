// The colour table, the shared state of every drawing entity (colour object, setters and their
// notifications, object coordinate system, extents, snap candidates) and its XML element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "cad/cad_xml.h"
#include "cad/document.h"
#include "cad/text.h"

namespace pzw {
namespace {

// Each component is narrowed to one byte, so a value outside 0 to 255 in a test table would wrap
// without notice: 256 becomes 0.
TWinColor Rgb(int r, int g, int b) {
    return TQMTCADColors::RGBBytesToColor(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
}

// ---- colour table ----

TEST(CadColors, StandardEntriesAsTheDrawingFormatDefinesThem) {
    TQMTCADColors table;
    // The indexes run from 0 to 256, so the table ends with the entry for 256 and the next colour
    // added gets 257. The assertion stops the test before the loop reads entries by fixed index.
    ASSERT_EQ(table.Count(), 257);
    struct Case {
        int Index, R, G, B;
    };
    // The irregular entries (24, 82, 94, 242) are the format's own values.
    const Case cases[] = {{0, 255, 255, 255}, {1, 255, 0, 0},    {7, 0, 0, 0},         {8, 128, 128, 128},
                          {24, 153, 51, 0},   {82, 30, 166, 0},  {94, 0, 144, 0},      {171, 128, 128, 255},
                          {242, 159, 0, 41},  {250, 84, 84, 84}, {255, 255, 255, 255}, {256, 255, 255, 255}};
    for (const Case& c : cases) {
        const TQMTCADColor* color = table.Items(c.Index);
        ASSERT_NE(color, nullptr) << c.Index;
        EXPECT_EQ(color->AsWinColor(), Rgb(c.R, c.G, c.B)) << c.Index;
        // The emission of the back properties must carry the same colour as the entry itself; a
        // change that updates just one of the two fails here.
        EXPECT_EQ(color->BackProperties().Emission().AsWinColor(), Rgb(c.R, c.G, c.B)) << c.Index;
    }
}

TEST(CadColors, IndexesOutsideTheTableUseTheStandardColour) {
    TQMTCADColors table;
    // 257 is the first index past the end and -5 lies before the start. Both calls return the same
    // shared object and each one counts as a use, so its count reaches 2. The releases below then
    // take it through 1, 1, 0 and 0.
    EXPECT_EQ(&table.BeginUse(257), &table.StdColor());
    EXPECT_EQ(&table.BeginUse(-5), &table.StdColor());
    EXPECT_EQ(table.StdColor().RefCount(), 2);
    table.EndUse(-1);
    EXPECT_EQ(table.StdColor().RefCount(), 1);
    table.EndUse(300);  // ignored
    table.EndUse(-1);
    table.EndUse(-1);  // stays at 0
    EXPECT_EQ(table.StdColor().RefCount(), 0);
}

TEST(CadColors, AddOrGetColorFindsTheFirstEntry) {
    TQMTCADColors table;
    // The search has to run upwards and stop at the first match, because the same green is stored
    // twice and callers rely on getting the low index.
    EXPECT_EQ(table.AddOrGetColor(Rgb(0, 255, 0), false), 3);  // not the later 90
    EXPECT_EQ(table.AddOrGetColor(Rgb(1, 2, 3), false), 257);
    // The second request for the same value finds entry 257 instead of appending again, which is
    // why the count ends at 258 and not 259.
    EXPECT_EQ(table.AddOrGetColor(Rgb(1, 2, 3), false), 257);
    EXPECT_EQ(table.Count(), 258);
}

// Each channel moves from A towards B by Intensity / 255, so intensity 0 yields A and 255 yields
// B. In the last case the green channel is 0 + 3 * 51 / 255 = 0.6 and the expected value is 1, so
// a fraction must not simply be cut off. Blue falls by 10 * 51 / 255 = 2, from 10 to 8.
TEST(CadColors, BlendColors) {
    struct Case {
        TWinColor A, B;
        int Intensity;
        TWinColor Expected;
    };
    const Case cases[] = {
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 128, Rgb(128, 128, 128)},  // 255 * 128 / 255
        {Rgb(255, 0, 0), Rgb(0, 0, 255), 255, Rgb(0, 0, 255)},
        {Rgb(255, 0, 0), Rgb(0, 0, 255), 0, Rgb(255, 0, 0)},
        // 100 + 50 * 51 / 255 = 110; 0 + 3 * 85 / 255 = 1; 10 - 10 * 51 / 255 = 8
        {Rgb(100, 0, 10), Rgb(150, 3, 0), 51, Rgb(110, 1, 8)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQMTCADColors::BlendColors(c.A, c.B, std::uint8_t(c.Intensity)), c.Expected) << c.Intensity;
}

TEST(CadColors, CountedColourVanishesWithItsLastUserAndLaterIndexesMoveDown) {
    TQMTCADColors table;
    // The second argument makes the entry a counted one, which lives only as long as it has users.
    // The two additions land at 257 and 258 and bring the count to 259.
    const int counted = table.AddColor(Rgb(1, 1, 1), true);
    const int after = table.AddColor(Rgb(2, 2, 2), false);
    ASSERT_EQ(after, counted + 1);
    table.BeginUse(counted);
    // This release takes the use count from 1 to 0 and removes entry 257. The colour from 258
    // slides into its place, so an index kept across such a release can name a different colour
    // afterwards.
    table.EndUse(counted);
    EXPECT_EQ(table.Count(), 258);
    EXPECT_EQ(table.Items(counted)->AsWinColor(), Rgb(2, 2, 2));
    // A standard entry is never freed.
    table.BeginUse(5);
    table.EndUse(5);
    EXPECT_EQ(table.Items(5)->AsWinColor(), Rgb(0, 0, 255));
}

// ---- entity base ----

struct EntityInDocument : ::testing::Test {
    TCAD_Document doc;
    // Borrowed from the document, which owns the list; it is null until SetUp has run.
    TCAD_EntityList* list = nullptr;
    // Counts the data notifications of all entities made by Add, not of one entity, so a test that
    // checks exact numbers has to add up every change it makes.
    int dataChanges = 0;
    void SetUp() override {
        doc.New(true);
        list = doc.CurrentConstruction->Entities();
    }
    // The colour index is set before the entity joins the list, and the handler is attached after
    // it has joined. dataChanges therefore starts at 0 for a test and counts only what the test
    // itself does later. The list takes over ownership; the returned pointer is just for access.
    template <class T>
    T* Add(std::int16_t aColIndex = 256) {
        auto e = std::make_unique<T>();
        e->SetColIndex(aColIndex);
        auto* added = static_cast<T*>(list->AddEntity(std::move(e)));
        added->OnDataChange = [this](TCAD_Entity*) { ++dataChanges; };
        return added;
    }
};

TEST_F(EntityInDocument, ColourObjectFollowsTheColourIndex) {
    TLine_* line = Add<TLine_>(0);
    EXPECT_EQ(line->EntityGLColor(), nullptr);  // index 0 takes no object until it changes
    line->SetColIndex(5);
    EXPECT_EQ(line->EntityGLColor(), doc.ColorLibrary.Items(5));
    EXPECT_EQ(doc.ColorLibrary.Items(5)->RefCount(), 1);
    // Index 0 now does take an object, unlike at the start, because this is a real change from 5.
    // The entity must give back its use of entry 5 in the same step, or a counted colour could
    // never vanish.
    line->SetColIndex(0);
    EXPECT_EQ(line->EntityGLColor(), doc.ColorLibrary.Items(0));
    EXPECT_EQ(doc.ColorLibrary.Items(5)->RefCount(), 0);
    // Removing the entity has to release its colour as well, so entry 0 drops from 1 use to 0. The
    // pointer must not be used after this call.
    list->RemoveEntity(line, true);
    EXPECT_EQ(doc.ColorLibrary.Items(0)->RefCount(), 0);
}

TEST_F(EntityInDocument, EqualValuesAnnounceNothing) {
    TLine_* line = Add<TLine_>();
    line->SetThickness(2);
    line->SetThickness(2);
    EXPECT_EQ(dataChanges, 1);
    // This differs from the default direction (0, 0, 1) by only 1e-11, so it has to pass as
    // unchanged; an exact comparison of the raw input would announce it.
    line->SetExtrusion(TPoint3D{0, 0, 1 + 1e-11});
    EXPECT_EQ(dataChanges, 1);
    line->SetLayerID(line->LayerID());
    line->SetLineTypeScale(line->LineTypeScale());
    EXPECT_EQ(dataChanges, 1);
    line->SetChoosed(true);  // no compare
    line->SetChoosed(true);
    EXPECT_EQ(dataChanges, 3);
    // Choosing twice leaves the 0x200 bit set and nothing else, so the setter sets the bit and
    // does not toggle it.
    EXPECT_EQ(line->VXFlag(), 0x200);
}

TEST_F(EntityInDocument, ExtrusionIsNormalisedAndStacksAreAtLeastOne) {
    TPoint_* p = Add<TPoint_>();
    p->SetExtrusion(TPoint3D{0, 0, 2});
    EXPECT_EQ(p->Extrusion(), (TPoint3D{0, 0, 1}));
    for (const int stacks : {0, -3}) {
        // Setting 7 first makes each round start from a value other than 1. Without it the second
        // round would pass on the 1 left by the first, even if -3 were ignored.
        p->SetStacks(7);
        p->SetStacks(stacks);
        EXPECT_EQ(p->Stacks(), 1) << stacks;
    }
}

TEST_F(EntityInDocument, ChangesDropTheLineTypePiecesExceptColourChanges) {
    TLine_* line = Add<TLine_>();
    line->PrepareLTypeElist();
    line->SetColIndex(3);
    EXPECT_NE(line->LTypeElist(), nullptr);
    line->SetLayerID(7);
    EXPECT_EQ(line->LTypeElist(), nullptr);
    // The layer change has already dropped the pieces, so they must be built again; otherwise the
    // check after the width change would pass without testing anything.
    line->PrepareLTypeElist();
    line->SetLineWidth(2);
    EXPECT_EQ(line->LTypeElist(), nullptr);
}

// The axes are stored as the rows of the matrix: row 0 is Ax, row 1 is Ay and row 2 is the normal.
// Only the first three columns are compared, so the fourth is not covered here.
void ExpectRow(const Matrix& m, int aRow, const TPoint3D& v) {
    EXPECT_NEAR(m.val[aRow][0], v.x, 1e-12) << "row " << aRow;
    EXPECT_NEAR(m.val[aRow][1], v.y, 1e-12) << "row " << aRow;
    EXPECT_NEAR(m.val[aRow][2], v.z, 1e-12) << "row " << aRow;
}

// Expected axes from the published arbitrary-axis algorithm, worked by hand: near the world Z
// axis Ax = Wy x N = (Nz, 0, -Nx) / |.|, otherwise Ax = Wz x N = (-Ny, Nx, 0) / |.|; Ay = N x Ax.
TEST_F(EntityInDocument, ArbitraryAxisRule) {
    struct Case {
        TPoint3D Extrusion, Ax, Ay;
    };
    // Length of the vector (0.02, 0, 1). Its x component after normalising is about 0.019996,
    // above the limit 1/64 = 0.015625, while the 0.01 components of the first case stay below it.
    // The two cases thus sit on either side of the switch between the helper axes.
    const double n2 = std::sqrt(0.02 * 0.02 + 1);
    const Case cases[] = {
        // both below 1/64: world Y
        {{0.01, 0.01, 1},
         {0.9999500037496875, 0, -0.009999500037496875},
         {-9.998500237460633e-05, 0.9999500087484379, -0.009998500237460631}},
        // 0.02 / |N| is above 1/64: world Z
        {{0.02, 0, 1}, {0, 1, 0}, {-1 / n2, 0, 0.02 / n2}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // A new entity for each case keeps a matrix computed for one direction from being reused
        // for the next.
        TText_* t = Add<TText_>();
        t->SetExtrusion(c.Extrusion);
        const Matrix& m = t->OCS_WCS();
        ExpectRow(m, 0, c.Ax);
        ExpectRow(m, 1, c.Ay);
        ExpectRow(m, 2, c.Extrusion.NormalizeOrOrigin());
    }
}

TEST_F(EntityInDocument, PointsKeepWorldCoordinatesAndLinesTheIdentity) {
    TPoint_* p = Add<TPoint_>();
    p->SetExtrusion(TPoint3D{1, 0, 0});
    // For a point the rebuild resets the extrusion to the Z axis, so the direction set just before
    // is lost. A line, checked below, keeps its extrusion but still reports the identity matrix;
    // text is the kind that gets the computed axes.
    p->RebuildOCS_WCS();
    EXPECT_EQ(p->Extrusion(), (TPoint3D{0, 0, 1}));
    TLine_* line = Add<TLine_>();
    line->SetExtrusion(TPoint3D{1, 0, 0});
    const Matrix& m = line->OCS_WCS();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.val[i][j], IdentityMatrix.val[i][j]);
    EXPECT_EQ(line->Extrusion(), (TPoint3D{1, 0, 0}));
}

TEST_F(EntityInDocument, ExtentsOfHiddenEntitiesAreNotCounted) {
    TLine_* line = Add<TLine_>();
    TPoint3D eMax{1, 1, 1}, eMin{0, 0, 0};
    line->SetVisibility(false);
    EXPECT_FALSE(line->Max_Min_Extents(eMax, eMin));
    line->SetVisibility(true);
    // The entity is visible again, so the missing layer is the only reason left for a refusal. In
    // both cases the two corner points must stay untouched, which lets a caller pass the same
    // running bounds for one entity after another.
    line->SetLayerID(99);  // no such layer
    EXPECT_FALSE(line->Max_Min_Extents(eMax, eMin));
    EXPECT_EQ(eMax, (TPoint3D{1, 1, 1}));
    EXPECT_EQ(eMin, (TPoint3D{0, 0, 0}));
}

TEST(EntitySnap, CandidateMustBeStrictlyCloser) {
    TFangResult r;
    // A fresh result accepts the first candidate. Its distance is kept squared: the offsets 3 and
    // 4 give 9 + 16 = 25. The next point is 5 away on one axis, also 25, so it is refused and both
    // the flag and the vertex of the first stay. The last one has 1 and replaces them.
    EXPECT_TRUE(TCAD_Entity::Check_closest_vertex({10, 10}, {13, 14}, r, 1, TPoint3D{1, 2, 3}));
    EXPECT_EQ(r.SquareDistance, 25);
    EXPECT_FALSE(TCAD_Entity::Check_closest_vertex({10, 10}, {15, 10}, r, 8, TPoint3D{9, 9, 9}));  // equal
    EXPECT_EQ(r.OsModeFlag, 1);
    EXPECT_EQ(r.closest_vertex, (TPoint3D{1, 2, 3}));
    EXPECT_TRUE(TCAD_Entity::Check_closest_vertex({10, 10}, {10, 11}, r, 8, TPoint3D{9, 9, 9}));
    EXPECT_EQ(r.OsModeFlag, 8);
}

TEST(EntityAngles, NormalizeAngle2Pi) {
    const double twoPi = 6.283185307179586;
    EXPECT_DOUBLE_EQ(TCAD_Entity::NormalizeAngle2Pi(-1), twoPi - 1);
    // A full turn gives 0, so the result range includes 0 but not 2 pi.
    EXPECT_DOUBLE_EQ(TCAD_Entity::NormalizeAngle2Pi(twoPi), 0);
    EXPECT_DOUBLE_EQ(TCAD_Entity::NormalizeAngle2Pi(3 * twoPi + 0.5), 0.5);
    // Comparing the call with itself still checks two things: that it returns at all, and that the
    // result is not NaN, which never equals itself. Subtracting 2 pi in a loop would not end here,
    // since 1e300 is far too large for a double to change by that amount.
    EXPECT_EQ(TCAD_Entity::NormalizeAngle2Pi(1e300), TCAD_Entity::NormalizeAngle2Pi(1e300));  // bounded
}

// ---- XML ----

TEST_F(EntityInDocument, XmlRoundTripOfTheSharedValues) {
    TText_* src = Add<TText_>(42);
    src->SetLayerID(3);
    src->SetLineTypeID(4);
    // 0.3 has no exact binary form and is compared exactly after loading, so the writer must emit
    // enough digits to restore the same double.
    src->SetLineTypeScale(0.3);
    src->SetVisibility(false);
    src->SetLineWidth(2);
    // The handle holds the characters that XML needs escaped in an attribute, so it survives only
    // if writer and parser agree on the escaping.
    src->SetEntityhandle("1A<&>\"");
    src->SetVXFlag(0x201);
    src->SetTag(-17);
    src->SetThickness(1.25e-3);
    src->SetPrivateBrush("Beton");
    src->SetExtrusion(TPoint3D{0, 3, 4});
    TCadXmlNode root("root");
    src->SaveToXML(root, "e1");
    const std::string text = root.ToText();
    // Going through text rather than reusing the node tree puts both the writer and the parser
    // under test. The nodes belong to the parsed root, which must outlive the pointer taken from
    // it.
    auto parsed = TCadXmlNode::Parse(text);
    ASSERT_EQ(parsed->Children().size(), 1u);
    const TCadXmlNode* node = parsed->Children()[0].get();
    std::string name;
    ASSERT_TRUE(GetXMLName(node, name));
    EXPECT_EQ(name, "e1");

    // This entity belongs to no list and no document, so loading has to work without either. That
    // is also why the colour index arrives while the colour object stays null.
    TText_ dst;
    ASSERT_TRUE(dst.LoadFromXML(node));
    EXPECT_EQ(dst.ColIndex(), 42);
    EXPECT_EQ(dst.LayerID(), 3);
    EXPECT_EQ(dst.LineTypeID(), 4);
    EXPECT_EQ(dst.LineTypeScale(), 0.3);
    EXPECT_FALSE(dst.Visibility());
    EXPECT_EQ(dst.LineWidth(), 2);
    EXPECT_EQ(dst.Entityhandle(), "1A<&>\"");
    EXPECT_EQ(dst.VXFlag(), 0x201);
    EXPECT_EQ(dst.Tag(), -17);
    EXPECT_EQ(dst.Thickness(), 1.25e-3);
    EXPECT_EQ(dst.PrivateBrush(), "Beton");
    // The setter had already normalised (0, 3, 4), whose length is 5, to (0, 0.6, 0.8), and that
    // is the value that was saved.
    EXPECT_EQ(dst.Extrusion(), (TPoint3D{0, 0.6, 0.8}));
    EXPECT_EQ(dst.MaxExtent(), src->MaxExtent());
    EXPECT_EQ(dst.MinExtent(), src->MinExtent());
    EXPECT_EQ(dst.EntityGLColor(), nullptr);  // read without taking a colour object

    // An element of another name and a null node are both refused through the return value, not by
    // an exception.
    TCadXmlNode other("vertex");
    EXPECT_FALSE(dst.LoadFromXML(&other));
    EXPECT_FALSE(dst.LoadFromXML(nullptr));
}

TEST(CadXml, TypedValuesFallBackOnBadInput) {
    auto node = TCadXmlNode::Parse(R"(<e><int name="a" value="12x"/><float name="b" value="2.5"/>)"
                                   R"(<bool name="c" value="Ja"/><point3d name="d" y="-1"/></e>)");
    const auto& c = node->Children();
    ASSERT_EQ(c.size(), 4u);
    // The whole text has to be a number: "12x" gives the fallback 7, not the leading 12.
    EXPECT_EQ(ReadXMLInt(c[0].get(), 7), 7);
    EXPECT_EQ(ReadXMLInt(c[1].get(), 7), 7);  // another element
    EXPECT_EQ(ReadXMLFloat(c[1].get(), 0), 2.5);
    // "Ja" is read as true, so the accepted words are not limited to English ones. The fallback is
    // false here, which shows that the value really came from the text.
    EXPECT_TRUE(ReadXMLBool(c[2].get(), false));
    // The element has only a y attribute; the missing x and z are read as 0.
    EXPECT_EQ(ReadXMLPoint3D(c[3].get()), (TPoint3D{0, -1, 0}));
}

TEST(CadXml, RefusesDeclarationsUnknownEntitiesAndBrokenText) {
    const char* bad[] = {
        "<!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><e>&x;</e>",
        "<e name=\"&x;\"/>",
        "<e><f></e>",
        "<e a=\"1\" a=\"2\"/>",
        "<e/><f/>",
        "",
    };
    for (const char* text : bad) EXPECT_THROW(TCadXmlNode::Parse(text), std::runtime_error) << text;
    std::string deep;
    // One hundred start tags without a single end tag: the parser must report such input with its
    // exception instead of running out of stack.
    for (int i = 0; i < 100; ++i) deep += "<a>";
    EXPECT_THROW(TCadXmlNode::Parse(deep), std::runtime_error);
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// ---- factory ----

TEST_F(EntityInDocument, FactoryCreatesByKindCodeWithNeutralValues) {
    for (const int kind : {1, 2, 3, 4, 5, 8, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 34}) {
        TCAD_Entity* e = list->NewItem(std::uint8_t(kind));
        ASSERT_NE(e, nullptr) << kind;
        EXPECT_EQ(e->EntityKind(), kind);
        EXPECT_EQ(e->ColIndex(), 0) << kind;
        // New items start at index 0, not at the 256 that Add uses by default, and so hold no
        // colour object yet.
        EXPECT_EQ(e->EntityGLColor(), nullptr) << kind;
        EXPECT_EQ(e->LineWidth(), 1) << kind;
        EXPECT_EQ(e->LineTypeScale(), 1) << kind;
        EXPECT_FALSE(e->Entityhandle().empty()) << kind;
        EXPECT_EQ(e->ParentEntityList(), list) << kind;
    }
    const int before = list->Count();
    int changes = 0;
    list->OnChange = [&](const void*) { ++changes; };
    // Codes that name no class, and the kinds only their builders make: light, lens flare,
    // sphere, construction line, lightweight circle and disc.
    const int none[] = {0, 10, 11, 22, 23, 28, 30, 32, 40, 42, 255, 26, 33, 36, 37, 38, 39};
    for (const int kind : none) EXPECT_EQ(list->NewItem(std::uint8_t(kind)), nullptr) << kind;
    EXPECT_EQ(list->Count(), before);
    // There is one notification for each of the 17 refused codes, so a handler cannot take a
    // notification as proof that the list has grown.
    EXPECT_EQ(changes, int(std::size(none)));  // announced also when nothing was made
    EXPECT_EQ(list->accessflag(), 0);
}

// ---- write bracket and notifications ----

TEST_F(EntityInDocument, EveryChangeRunsInsideAWriteBracketThatClosesAlsoOnExceptions) {
    std::vector<int> seen;
    // Both handlers record the flag while the change is still in progress; reading it after the
    // call would only show the closed state, 0.
    list->OnChange = [&](const void*) { seen.push_back(list->accessflag()); };
    list->OnDataChange = [&](const void*) { seen.push_back(list->accessflag()); };
    ASSERT_EQ(list->accessflag(), 0);
    TLine_* line = Add<TLine_>();
    list->RemoveEntity(line, true);
    list->NewItem(2);
    list->Clear();
    // Without this check the loop below would pass even if no notification had come at all.
    ASSERT_FALSE(seen.empty());
    for (const int flag : seen) EXPECT_GT(flag, 0);
    EXPECT_EQ(list->accessflag(), 0);

    // The handler throws while the bracket is open, so the flag returns to 0 only if the closing
    // step also runs during stack unwinding.
    list->OnChange = [](const void*) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(list->NewItem(2), std::runtime_error);
    EXPECT_EQ(list->accessflag(), 0);
    list->OnChange = nullptr;
    EXPECT_NE(list->NewItem(2), nullptr);  // the list goes on working
    EXPECT_EQ(list->accessflag(), 0);
}

TEST_F(EntityInDocument, EntityChangesAreAnnouncedWithTheEntityAsSender) {
    TLine_* a = Add<TLine_>();
    TLine_* b = Add<TLine_>();
    std::vector<const void*> senders;
    list->OnChange = [&](const void* s) { senders.push_back(s); };
    b->SetLayerID(5);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], b);

    // A tree node refreshes all entities of another list through this one.
    senders.clear();
    TCAD_EntityList other(&doc, eltStandard);
    other.OnChange = [&](const void* s) { senders.push_back(s); };
    TLine_* c = static_cast<TLine_*>(other.NewItem(2));
    // Creating the line in the other list already made announcements, so the record is emptied
    // again to leave only what the refresh produces.
    senders.clear();
    // Both lists write to the same record. A single entry therefore shows that this list announces
    // the foreign entity and that the other list stays silent.
    list->EntitiesChanged(other);
    EXPECT_EQ(senders, (std::vector<const void*>{c}));  // EntityChanged announces on this list
    other.OnChange = nullptr;
    senders.clear();
    // Without an argument the list goes through its own entities in the order they were added, one
    // announcement each.
    list->EntitiesChanged();
    EXPECT_EQ(senders, (std::vector<const void*>{a, b}));
}

TEST(EntityListWithoutDocument, AddEntityWithParentJoinsTheListWithoutAHandle) {
    TCAD_EntityList list(nullptr, eltLinetype);
    std::vector<const void*> changes, dataChanges;
    list.OnChange = [&](const void* s) { changes.push_back(s); };
    list.OnDataChange = [&](const void* s) { dataChanges.push_back(s); };
    TCAD_Entity* e = list.AddEntityWithParent(std::make_unique<TLine_>());
    EXPECT_EQ(e->ParentEntityList(), &list);
    EXPECT_TRUE(e->Entityhandle().empty());  // no document, no seed
    // The entity announces its joining itself; the list announces the addition once.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), &list), 1);
    EXPECT_EQ(changes.back(), &list);
    EXPECT_EQ(dataChanges, (std::vector<const void*>{&list}));
    EXPECT_EQ(list.accessflag(), 0);

    std::int16_t col = 42;
    std::int32_t layer = 43, lineType = 44;
    std::string handle = "old";
    // Without a document there are no current values to fetch: colour, layer and line type keep
    // what the caller passed in, and only the handle is cleared. Callers therefore have to preset
    // sensible values.
    list.GetCurrentIndexValues(col, layer, lineType, handle);
    EXPECT_EQ(handle, "");
    EXPECT_EQ(col, 42);
    EXPECT_EQ(layer, 43);
    EXPECT_EQ(lineType, 44);
}

TEST_F(EntityInDocument, CurrentIndexValuesFallBackToTheFirstLayerAndLineType) {
    doc.CurrentColIndex = 3;
    doc.CurrentLayer = nullptr;
    doc.CurrentLType = nullptr;
    doc.CurrentEntityhandle = "";
    std::int16_t col = 0;
    std::int32_t layer = -1, lineType = -1;
    std::string handle = "x";
    // This getter also changes the document: with no current layer or line type it makes the first
    // of each current before returning their IDs. The starting values of -1 and "x" show that the
    // results were really written.
    list->GetCurrentIndexValues(col, layer, lineType, handle);
    EXPECT_EQ(col, 3);
    ASSERT_GT(doc.Layers.Count(), 0);
    ASSERT_GT(doc.LTypes.Count(), 0);
    EXPECT_EQ(doc.CurrentLayer, &doc.Layers.Items(0));  // became current
    EXPECT_EQ(doc.CurrentLType, &doc.LTypes.Items(0));
    EXPECT_EQ(layer, doc.Layers.Items(0).ID());
    EXPECT_EQ(lineType, doc.LTypes.Items(0).ID());
    EXPECT_EQ(handle, "");

    // A current line type other than the first, and a handle text, are taken as they are.
    doc.CurrentLType = &doc.LTypes.Items(doc.LTypes.Count() - 1);
    doc.CurrentEntityhandle = "A0";
    list->GetCurrentIndexValues(col, layer, lineType, handle);
    EXPECT_EQ(lineType, doc.LTypes.Items(doc.LTypes.Count() - 1).ID());
    EXPECT_EQ(handle, "A0");
    EXPECT_EQ(list->accessflag(), 0);
}

TEST(EntityListWriters, StoreWithoutAnnouncing) {
    TCAD_EntityList list(nullptr, eltBlock);
    EXPECT_EQ(list.BlockColInx(), 0);
    EXPECT_EQ(list.DrawStyle(), sdLayer);
    int changes = 0;
    list.OnChange = [&](const void*) { ++changes; };
    list.OnDataChange = [&](const void*) { ++changes; };
    // These setters store the value and call neither handler, so code that needs a redraw after
    // them must trigger it itself.
    list.SetBlockColInx(5);
    list.SetDrawStyle(sdSelected);
    EXPECT_EQ(list.BlockColInx(), 5);
    EXPECT_EQ(list.DrawStyle(), sdSelected);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.accessflag(), 0);
}

TEST(EntityOrder, ByTheRankOfTheKind) {
    TPoint_ point;
    TLine_ line;
    TRay_ ray;
    // The rank is separate from the kind code: a line is created with code 2, yet it sorts with
    // rank 20. Changing the codes must therefore not change this order.
    EXPECT_EQ(CompareEntities(point, line), -1);  // 11 before 20
    EXPECT_EQ(CompareEntities(ray, line), 1);     // 22 after 20
    EXPECT_EQ(CompareEntities(line, line), 0);
}

}  // namespace
}  // namespace pzw
