// Header values and handle seed, the layer, text-style and dimension-style tables, the spaces
// and layouts of a CAD document.
#include <gtest/gtest.h>

#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/text.h"
#include "fake_exchange.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// Exercises the tables of a CAD document through their public calls and compares names, IDs,
// handles, messages and exchange calls with fixed expectations. The fixture creates a document
// with its standard entries and then hooks a recorder to its message callback, so a test can read
// the texts a refusal or a question produced and choose the answer given. Lines are added through
// the current construction, which makes handle, scale and layer-use effects visible on real
// entities. Exchange tests replace the drawing with fakes that write calls into a shared log,
// where order matters. The text lookup and the language service are set by free functions outside
// the document, so tests that install them also remove them.
struct Messages {
    std::vector<std::string> Texts;
    bool Answer = false;
    void Attach(TCAD_Document& doc) {
        doc.OnMessage = [this](TCadMessageKind, const std::string& t) {
            Texts.push_back(t);
            return Answer;
        };
    }
};

// A document with its standard entries, built anew for each test, so indices and handles can be
// written as fixed values. A table's own entry sits at index 0, and the first one a test adds
// lands at index 1.
struct NewDocument : ::testing::Test {
    TCAD_Document doc;
    Messages messages;
    void SetUp() override {
        // New runs before the recorder is attached, so Texts starts empty and holds only what the
        // test itself causes.
        doc.New(true);
        messages.Attach(doc);
    }
    // Puts a line on the given layer ID, which is not an index, into the current construction. The
    // entity list takes ownership and the returned pointer only borrows the line. It needs
    // New(true), because New(false) leaves CurrentConstruction null.
    TLine_* AddLine(int aLayerID) {
        auto line = std::make_unique<TLine_>();
        line->SetLayerID(aLayerID);
        return static_cast<TLine_*>(doc.CurrentConstruction->Entities()->AddEntity(std::move(line)));
    }
};

// ---- handle seed ----

struct SeedCase {
    // Seed is what is stored, Returned is what IncHandseed hands out, and Next is what remains
    // stored afterwards. The old value is given out before the step, so "F" is returned while "10"
    // is kept for the next caller.
    std::string Seed, Returned, Next;
};

// The stored text is parsed as hexadecimal, raised by one and written back in upper case without
// leading zeros: "01" gives 2, "9" gives A, "ff" gives 100. Text that does not parse as a whole,
// such as "1G", a negative number, an empty text or 17 digits F (68 bits), stays as it is, so
// repeated calls then return the same text.
TEST(HandleSeed, AdvancesAsHexadecimalAndKeepsWhatItCannotRead) {
    const SeedCase cases[] = {
        {"01", "01", "2"},
        {"9", "9", "A"},
        {"F", "F", "10"},
        {"FF", "FF", "100"},
        {"ff", "ff", "100"},
        {"zz", "zz", "zz"},
        {"", "", ""},
        {"1G", "1G", "1G"},
        {"-1", "-1", "-1"},
        {"FFFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFFF"},  // beyond 64 bits
    };
    for (const auto& c : cases) {
        // Each case gets its own globals, without a document, so no seed carries over from the
        // case before.
        TCAD_Globals g(nullptr);
        g.SetHandseed(c.Seed);
        EXPECT_EQ(g.IncHandseed(), c.Returned) << c.Seed;
        EXPECT_EQ(g.Handseed(), c.Next) << c.Seed;
    }
}

// The global dimension style takes the first handle while the document is constructed, before New
// is called. Its ID of -1 shows that it is not an entry of the dimension style table, whose IDs
// start at 0.
TEST(Globals, FreshDocumentGlobalDimStyleHasHandle01) {
    TCAD_Document doc;
    EXPECT_EQ(doc.Globals.Dimstyle().DimStyle_Handle(), "01");
    EXPECT_EQ(doc.Globals.Dimstyle().DimStyle_ID(), -1);
    EXPECT_EQ(doc.Globals.IncHandseed(), "2");
}

// All these objects draw from one seed, so the order of creation in New fixes their handles: 01
// for the global style, 2 to 6 for the five line types, 7 for the table's style, then 8 and 9 for
// the first entities. Creating something with a handle earlier, or in another order, shifts every
// later number.
TEST_F(NewDocument, HandlesRunThroughGlobalStyleLineTypesTableStyleAndEntities) {
    EXPECT_EQ(doc.Globals.Dimstyle().DimStyle_Handle(), "01");
    const char* lineTypes[] = {"2", "3", "4", "5", "6"};
    ASSERT_EQ(doc.LTypes.Count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(doc.LTypes.Items(i).Handle(), lineTypes[i]);
    EXPECT_EQ(doc.DimStyles.Get(0)->DimStyle_Handle(), "7");
    EXPECT_EQ(AddLine(0)->Entityhandle(), "8");
    EXPECT_EQ(AddLine(0)->Entityhandle(), "9");
}

TEST_F(NewDocument, HeaderValuesAfterInitialize) {
    const TCAD_Globals& g = doc.Globals;
    EXPECT_EQ(g.LTScale(), 1.0);
    EXPECT_EQ(g.PSLTScale(), 1);
    EXPECT_EQ(g.OSMode, 0);
    EXPECT_EQ(g.Handling, 1);
    EXPECT_EQ(g.Fillmode, 1);
    EXPECT_EQ(g.TextSize, 3.5);
    EXPECT_EQ(g.AcadVer, "");
    // This is the style held by the header, not the table entry that is also called "Standard".
    // The two differ in their values: DIMTDEC is 4 here and 2 in the table, DIMDSEP is 44 here and
    // 0 there.
    const TCAD_DimStyle& d = g.Dimstyle();
    EXPECT_EQ(d.DimStyle_Name(), "Standard");
    EXPECT_EQ(d.DIMDSEP(), 44);  // the character code of ","
    EXPECT_EQ(d.DIMTDEC(), 4);
    EXPECT_EQ(d.DIMTAD(), 1);
    EXPECT_EQ(d.DIMALTF(), 0.0394);
    EXPECT_EQ(d.DIMTXSTY(), "STANDARD");
    EXPECT_EQ(d.DIMLWD(), -2);
    EXPECT_EQ(d.DIMZIN(), 8);
}

TEST_F(NewDocument, LineTypeScaleZeroIsOneAndOnlyAChangeDropsThePieces) {
    TLine_* line = AddLine(0);
    // Builds the line's dash pieces, which depend on the global scale. A null list afterwards
    // means they were dropped and have to be prepared again.
    line->PrepareLTypeElist();
    doc.Globals.SetLTScale(1.0);  // the current value
    EXPECT_NE(line->LTypeElist(), nullptr);
    // Zero is replaced by 1 before the comparison with the current value. As that is already 1,
    // nothing changes and the pieces survive.
    doc.Globals.SetLTScale(0.0);
    EXPECT_EQ(doc.Globals.LTScale(), 1.0);
    EXPECT_NE(line->LTypeElist(), nullptr);
    doc.Globals.SetLTScale(1e-13);  // zero within the tolerance
    EXPECT_EQ(doc.Globals.LTScale(), 1.0);
    // A real change, from 1 to 2, reaches the entities of the document and discards their pieces,
    // which were computed for the old scale.
    doc.Globals.SetLTScale(2.0);
    EXPECT_EQ(line->LTypeElist(), nullptr);

    // The pieces went with the scale change above, so they are built again before the second
    // setting is tried. The first write below repeats the initial value 1 and must keep them; the
    // change to 0 must drop them.
    line->PrepareLTypeElist();
    doc.Globals.SetPSLTScale(1);
    EXPECT_NE(line->LTypeElist(), nullptr);
    doc.Globals.SetPSLTScale(0);
    EXPECT_EQ(line->LTypeElist(), nullptr);
}

TEST_F(NewDocument, HeaderVariablesAreWrittenAndReadInOrder) {
    // Both directions accept a null server and simply return; the document stays usable for the
    // steps that follow.
    doc.Globals.SaveToDXF(nullptr);
    doc.Globals.LoadFromDXF(nullptr);
    doc.Globals.PDMode = 2;
    doc.Globals.PDSize = 0.5;
    test::TFakeExchange x;
    test::TFakeDocument server(x);
    doc.Globals.SaveToDXF(&server);
    // The whole log is compared, so the order of the variables and the type of each value count as
    // much as the numbers. PDMode travels as int16 and PDSize as double.
    EXPECT_EQ(x.Log,
              (std::vector<std::string>{"SetVariable(PDMode,int16 2)", "SetVariable(PDSize,double 0.5)",
                                        "SetVariable(DIMSCALE,double 1)", "SetVariable(DIMTAD,int16 1)",
                                        "SetVariable(DIMDEC,int16 2)", "SetVariable(DIMTIX,int16 0)",
                                        "SetVariable(DIMDEC,int16 2)", "SetVariable(DIMGAP,double 0.625)"}));
    // Altering the server's values after the save shows that loading takes them from the server
    // and not from the document, which still holds 2 and 0.625.
    server.Variables["DIMGAP"] = 1.25;
    server.Variables["PDMode"] = std::int16_t{3};
    doc.Globals.LoadFromDXF(&server);
    EXPECT_EQ(doc.Globals.PDMode, 3);
    EXPECT_EQ(doc.Globals.Dimstyle().DIMGAP(), 1.25);

    test::TFakeExchange failing;
    // The third call fails, so PDMode and PDSize are logged and the DIMSCALE call is not. The
    // exception reaches the caller, and no further variable is written after it.
    failing.FailAt = 3;
    test::TFakeDocument broken(failing);
    EXPECT_THROW(doc.Globals.SaveToDXF(&broken), TCadExchangeError);
    EXPECT_EQ(failing.Log.size(), 2u);
}

// ---- layers ----

TEST_F(NewDocument, StandardLayer) {
    ASSERT_EQ(doc.Layers.Count(), 1);
    const TCAD_Layer& l = doc.Layers.Items(0);
    EXPECT_EQ(l.Name(), "0");
    EXPECT_EQ(l.ID(), 0);
    EXPECT_TRUE(l.Visible());
    EXPECT_EQ(l.ColIndex(), 7);
    EXPECT_EQ(l.Lineweight(), -3);
    // The current layer is a pointer to the table's own entry, not a copy, so it depends on that
    // entry staying alive.
    EXPECT_EQ(doc.CurrentLayer, &l);
    EXPECT_EQ(doc.Layers.UniObjectID(), -2);
}

// IDs 0, 1 and 2 are in use, and removing "A" frees 1. The next layer takes 1 and not 3, so an ID
// identifies a layer only as long as that layer exists.
TEST_F(NewDocument, SmallestFreeLayerIDIsReused) {
    doc.Layers.NewLayer("A");
    doc.Layers.NewLayer("B");
    EXPECT_EQ(doc.Layers.Remove("A"), 1);
    EXPECT_EQ(doc.Layers.NewLayer("C")->ID(), 1);
}

// The layer table accepts a repeated name, unlike the dimension styles. With "0", "A", "A" at
// indices 0 to 2, a search for "A" gives index 2. Names and handles are compared with regard to
// case, and a miss gives null or -1, without a message.
TEST_F(NewDocument, LayerLookupsAreExactAndTakeTheLastMatch) {
    TCAD_Layer* first = doc.Layers.NewLayer("A");
    TCAD_Layer* second = doc.Layers.NewLayer("A");
    second->SetHandle("1F");
    EXPECT_EQ(doc.Layers.GetLayer_ByName("A"), second);
    EXPECT_EQ(doc.Layers.IndexOfName("A"), 2);
    EXPECT_EQ(doc.Layers.GetLayer_ByName("a"), nullptr);
    EXPECT_EQ(doc.Layers.GetLayer_ByHandle("1f"), nullptr);
    EXPECT_EQ(doc.Layers.GetLayer_ByID(first->ID()), first);
    EXPECT_EQ(doc.Layers.GetLayer_ByID(99), nullptr);
    EXPECT_EQ(doc.Layers.IndexOfID(99), -1);
}

TEST_F(NewDocument, StandardAndCurrentLayerCannotBeDeleted) {
    TCAD_Layer* a = doc.Layers.NewLayer("A");
    EXPECT_FALSE(doc.Layers.Delete(0));
    // Index 1 is refused only because it is now current; the standard layer at index 0 is refused
    // while another layer is current. Each refusal reports once.
    doc.CurrentLayer = a;
    EXPECT_FALSE(doc.Layers.Delete(1));
    EXPECT_EQ(messages.Texts, (std::vector<std::string>{"Can not delete layer", "Can not delete layer"}));
    EXPECT_EQ(doc.Layers.Count(), 2);
    // An unknown name is answered with -1 and raises no message, so the count of texts stays at
    // two. An index outside the table throws instead.
    EXPECT_EQ(doc.Layers.Remove("nothing"), -1);
    EXPECT_EQ(messages.Texts.size(), 2u);
    EXPECT_THROW(doc.Layers.Items(5), std::out_of_range);
}

TEST_F(NewDocument, AssignFromATableHoldingTheStandardLayer) {
    TCAD_Document src;
    src.New(true);
    src.Layers.NewLayer("Anker")->SetColIndex(3);
    // The result is the target's standard layer followed by copies of both source layers, 1 + 2 =
    // 3 entries, so the name "0" appears twice. The current layer points to the first of them.
    doc.Layers.Assign(&src.Layers);
    ASSERT_EQ(doc.Layers.Count(), 3);
    EXPECT_EQ(doc.Layers.Items(0).Name(), "0");
    EXPECT_EQ(doc.Layers.Items(1).Name(), "0");
    EXPECT_EQ(doc.Layers.Items(2).Name(), "Anker");
    EXPECT_EQ(doc.Layers.Items(2).ColIndex(), 3);
    EXPECT_EQ(doc.CurrentLayer, &doc.Layers.Items(0));
    // A null source empties the table, the standard layer included, and clears CurrentLayer so
    // that it does not point to a destroyed entry.
    doc.Layers.Assign(nullptr);
    EXPECT_EQ(doc.Layers.Count(), 0);
    EXPECT_EQ(doc.CurrentLayer, nullptr);
}

TEST_F(NewDocument, LayersWrittenToTheExchangeDrawing) {
    test::TFakeExchange x;
    test::TFakeLayers layers(x);
    // The standard layer is not written, so a table holding nothing else causes no calls at all.
    // The log is therefore still empty when the second save starts.
    doc.Layers.SaveToDXF(layers);
    EXPECT_TRUE(x.Log.empty());
    TCAD_Layer* hidden = doc.Layers.NewLayer("Hidden");
    hidden->SetVisible(false);
    hidden->SetColIndex(1);
    hidden->SetLineweight(50);
    doc.Layers.SaveToDXF(layers);
    EXPECT_EQ(x.Log,
              (std::vector<std::string>{"Layers.Add(Hidden)", "Layer[Hidden].SetColor(1)",
                                        "Layer[Hidden].SetLineweight(50)", "Layer[Hidden].SetLayerOn(0)"}));
}

TEST_F(NewDocument, LayersReadFromTheExchangeDrawingAreAppended) {
    test::TFakeExchange x;
    test::TFakeLayers layers(x);
    // Add returns the general layer interface; the cast to the fake gives access to its raw
    // fields, to plant values as a foreign drawing would deliver them.
    test::TFakeLayer& walls = static_cast<test::TFakeLayer&>(layers.Add("Walls"));
    walls.FColor = 0x105;  // only the low byte is a colour index
    walls.FWeight = 35;
    walls.FOn = false;
    // Loading keeps the standard layer and appends after it, with the smallest free ID, here 1.
    // The colour 0x105 is 261, and its low byte gives 5.
    doc.Layers.LoadFromDXF(layers);
    ASSERT_EQ(doc.Layers.Count(), 2);
    const TCAD_Layer& l = doc.Layers.Items(1);
    EXPECT_EQ(l.Name(), "Walls");
    EXPECT_EQ(l.ID(), 1);
    EXPECT_EQ(l.ColIndex(), 5);
    EXPECT_EQ(l.Lineweight(), 35);
    EXPECT_FALSE(l.Visible());
}

TEST_F(NewDocument, RemoveEmptyLayersAsksForEachUnusedLayerAndSkipsTheOneMovingUp) {
    doc.Layers.NewLayer("A");  // ID 1, unused
    doc.Layers.NewLayer("B");  // ID 2, unused: moves into A's place and is passed over
    doc.Layers.NewLayer("C");  // ID 3, used
    // The number is the ID of "C", and this line is what makes that layer count as used.
    AddLine(3);
    // The recorder's reply to the question. The default of false would refuse the deletion and
    // leave the layer in place.
    messages.Answer = true;
    EXPECT_EQ(doc.Layers.Remove_Empty_Layers(), 0);
    EXPECT_EQ(messages.Texts, (std::vector<std::string>{"Soll der Layer A wirklich gelöscht werden ?"}));
    ASSERT_EQ(doc.Layers.Count(), 3);
    EXPECT_EQ(doc.Layers.Items(1).Name(), "B");
}

TEST_F(NewDocument, MessagesUseTheTextLookup) {
    // The lookup receives a text ID and the built-in text, and returns the text to show. The layer
    // name is put in for %s afterwards, so a translation has to keep that placeholder. Other IDs
    // get their built-in text back unchanged.
    SetCadTextLookup([](int id, std::string_view german) {
        return id == ctxConfirmDeleteLayer ? std::string("Really delete layer %s?") : std::string(german);
    });
    doc.Layers.NewLayer("A");
    // Answer is still false here, so the question is recorded and "A" stays in the table.
    doc.Layers.Remove_Empty_Layers();
    doc.Layers.Delete(0);
    // The lookup is not part of the document and would outlast this test, so it is taken out
    // before the results are checked.
    SetCadTextLookup(nullptr);
    EXPECT_EQ(messages.Texts, (std::vector<std::string>{"Really delete layer A?", "Can not delete layer"}));
}

TEST_F(NewDocument, MessagesComeFromTheLanguageTexts) {
    // English: the kernel's English literal, and the confirmation translated from the German.
    InitLanguageResources(9, PZW_SOURCE_LANGUAGE_DIR, nullptr);
    // The expected texts below depend on this language being active, so the test stops here if it
    // is not.
    ASSERT_EQ(LanguageResources()->Languageselect(), lsEN_GB);
    doc.Layers.NewLayer("A");
    doc.Layers.Remove_Empty_Layers();
    // German: the English literals translated.
    InitLanguageResources(7, PZW_SOURCE_LANGUAGE_DIR, nullptr);
    doc.Layers.Delete(0);
    // Has to come before the check that follows, which expects the built-in text with no language
    // service running.
    FreeLanguageResources();
    // Without the service the built-in texts stand.
    EXPECT_EQ(CadText(ctxCanNotDeleteStyle, "Can not delete style"), "Can not delete style");
    EXPECT_EQ(messages.Texts, (std::vector<std::string>{"Do you really want to delete the layer A?",
                                                        "Der Layer kann nicht gelöscht werden"}));
}

// ---- text styles ----

TEST_F(NewDocument, StandardTextStyle) {
    ASSERT_EQ(doc.Styles.Count(), 1);
    const TCAD_Style& s = doc.Styles.Items(0);
    EXPECT_EQ(s.Name(), "Standard");
    EXPECT_EQ(s.ID(), 0);
    EXPECT_EQ(s.FHeight, 0);
    EXPECT_EQ(s.FWidthFactor, 0);
    EXPECT_EQ(s.FObliqueAngle, 0);
    EXPECT_EQ(doc.CurrentStyle, &s);
}

TEST_F(NewDocument, CurrentAndStandardStylesAreProtected) {
    TCAD_Style* s = doc.Styles.NewStyle("Schrift");
    // Index 1 is protected only by being current. Once CurrentStyle is null it can be deleted,
    // while index 0 is still refused as the standard style, so the two protections work
    // independently.
    doc.CurrentStyle = s;
    EXPECT_FALSE(doc.Styles.Delete(1));
    EXPECT_EQ(messages.Texts, (std::vector<std::string>{"Can not delete style"}));
    doc.CurrentStyle = nullptr;
    EXPECT_FALSE(doc.Styles.Delete(0));
    EXPECT_TRUE(doc.Styles.Delete(1));
}

TEST_F(NewDocument, StyleIDsAndLookups) {
    // The handle "C" equals the name of the next style, so the search by name below must find the
    // style with ID 2 and not this one.
    doc.Styles.NewStyle("B")->SetHandle("C");
    doc.Styles.NewStyle("C");
    // Without a current style, the deletion below cannot be refused on that ground. It frees ID 1,
    // which "D" then takes although ID 2 is in use.
    doc.CurrentStyle = nullptr;
    ASSERT_TRUE(doc.Styles.Delete(1));
    EXPECT_EQ(doc.Styles.NewStyle("D")->ID(), 1);
    EXPECT_EQ(doc.Styles.GetStyle_ByName("C")->ID(), 2);
    EXPECT_EQ(doc.Styles.GetStyle_ByName("X"), nullptr);
}

TEST_F(NewDocument, OnlyTheFurtherStyleIsExported) {
    TCAD_Style* s = doc.Styles.NewStyle("Schrift");
    s->FHeight = 2.5;
    s->FBigFontFileName = "big.shx";
    s->FPrimaryFontFileName = "primary.shx";
    test::TFakeExchange x;
    test::TFakeTextStyles styles(x);
    // The standard style is left out. The further style is first added to the drawing and then
    // filled property by property; fields the test did not set are still written, as 0.
    doc.Styles.SaveToDXF(styles);
    EXPECT_EQ(x.Log, (std::vector<std::string>{
                         "TextStyles.Add(Schrift)", "TextStyle[Schrift].SetBigFontFile(big.shx)",
                         "TextStyle[Schrift].SetHeight(2.5)", "TextStyle[Schrift].SetLastHeight(0)",
                         "TextStyle[Schrift].SetObliqueAngle(0)",
                         "TextStyle[Schrift].SetTextGenerationFlag(0)", "TextStyle[Schrift].SetWidth(0)"}));
}

TEST_F(NewDocument, StyleUseIsFoundInTextsOfTheTreeAndOfBlocks) {
    doc.Styles.NewStyle("Used");
    TCAD_Style* unused = doc.Styles.NewStyle("Unused");
    auto text = std::make_unique<TText_>();
    // A text refers to its style by name, so the use check compares names.
    text->SetTextStyleName("Used");
    doc.CurrentConstruction->Entities()->AddEntity(std::move(text));
    EXPECT_TRUE(doc.Styles.GetStyle_ByName("Used")->IsStyleUsed());
    EXPECT_FALSE(unused->IsStyleUsed());
    auto inBlock = std::make_unique<TText_>();
    inBlock->SetTextStyleName("Unused");
    // The block's entities are not part of the construction tree, yet a text in them is enough to
    // turn the answer from false to true. Deleting a style on the strength of the tree alone would
    // leave such a text without it.
    doc.Blockliste.NewItem()->EntityList().AddEntity(std::move(inBlock));
    EXPECT_TRUE(unused->IsStyleUsed());
}

// ---- dimension styles ----

TEST_F(NewDocument, StandardDimensionStyle) {
    ASSERT_EQ(doc.DimStyles.Count(), 1);
    const TCAD_DimStyle& s = *doc.DimStyles.Get(0);
    EXPECT_EQ(s.DimStyle_Name(), "Standard");
    EXPECT_EQ(s.DimStyle_ID(), 0);
    EXPECT_EQ(s.DIMTDEC(), 2);
    EXPECT_EQ(s.DIMDSEP(), 0);
    EXPECT_EQ(s.DIMBLK(), "00");
    EXPECT_EQ(s.DIMSCALE(), 1.0);
    EXPECT_EQ(s.DIMALTU(), 8);
    EXPECT_EQ(doc.CurrentDimStyle, &s);
    EXPECT_EQ(doc.DimStyles.UniObjectID(), -10);
}

// Creating a style under a taken name fails, with -1 from the call that returns an index and null
// from the one that returns a pointer. Create_Or_Find_DimStyle gives the existing index instead,
// so "MASS" leads to "Mass" at index 1.
TEST_F(NewDocument, DimensionStyleNamesAreUniqueWithoutRegardToCase) {
    EXPECT_EQ(doc.DimStyles.NewDimStyle("standard"), -1);
    EXPECT_EQ(doc.DimStyles.NewDimStyle("STANDARD"), -1);
    EXPECT_EQ(doc.DimStyles.NewDimStyleEx("Standard"), nullptr);
    EXPECT_EQ(doc.DimStyles.NewDimStyle("Mass"), 1);
    EXPECT_EQ(doc.DimStyles.Create_Or_Find_DimStyle("MASS"), 1);
    EXPECT_EQ(doc.DimStyles.GetDimStyleHandleByName("mass"), doc.DimStyles.Get(1)->DimStyle_Handle());
}

TEST_F(NewDocument, DeletingDimensionStyles) {
    doc.DimStyles.NewDimStyle("B");
    doc.DimStyles.NewDimStyle("C");
    // The entries are "Standard", "B" and "C". Removing index 1 moves "C" down from 2 to 1, so
    // indices held from before a deletion no longer fit.
    EXPECT_TRUE(doc.DimStyles.Delete(1));
    EXPECT_EQ(doc.DimStyles.Get(1)->DimStyle_Name(), "C");
    EXPECT_FALSE(doc.DimStyles.Delete(0));  // "Standard", also the current one
    doc.CurrentDimStyle = doc.DimStyles.Get(1);
    EXPECT_FALSE(doc.DimStyles.Delete(1));
    // An index outside the table gives false, and Get gives null, where the layer table's Items
    // throws.
    EXPECT_FALSE(doc.DimStyles.Delete(7));
    EXPECT_EQ(doc.DimStyles.Get(7), nullptr);
    EXPECT_TRUE(messages.Texts.empty());  // no boxes for dimension styles
}

TEST_F(NewDocument, WritingAnUnchangedValueLeavesTheTableUnchanged) {
    TCAD_DimStyle& s = *doc.DimStyles.Get(0);
    // Clears the mark left by creating the standard style. Each setter compares first: 1.0 is the
    // present value and leaves the mark clear, while 2.0 sets it on the table that owns the style.
    doc.DimStyles.SetChanged(false);
    s.SetDIMSCALE(1.0);
    EXPECT_FALSE(doc.DimStyles.Changed());
    s.SetDIMSCALE(2.0);
    EXPECT_TRUE(doc.DimStyles.Changed());
    EXPECT_TRUE(doc.DimStyles.Status_Changed());
}

TEST_F(NewDocument, AddCopiesTheStyleUnderANewID) {
    // A style without a table has ID -1. Add stores a copy under the next ID and leaves this
    // object untouched, so the caller keeps it. The second Add is refused because "Kette" is then
    // taken.
    TCAD_DimStyle given("Kette", nullptr);
    given.SetDIMASZ(5);
    const int index = doc.DimStyles.Add(given);
    ASSERT_EQ(index, 1);
    const TCAD_DimStyle& copy = *doc.DimStyles.Get(1);
    EXPECT_NE(&copy, &given);
    EXPECT_EQ(copy.DimStyle_ID(), 1);
    EXPECT_EQ(copy.DIMASZ(), 5);
    EXPECT_EQ(given.DimStyle_ID(), -1);
    EXPECT_EQ(doc.DimStyles.Add(given), -1);
}

TEST_F(NewDocument, AssignFromATableWithRepeatedNamesCountsWhatItCreated) {
    TCAD_Document src;
    src.New(true);
    src.DimStyles.NewDimStyle("A");
    // NewDimStyle would refuse this name, so the clash is made by renaming.
    src.DimStyles.Rename(*src.DimStyles.Get(1), "standard");  // now two names differ only in case
    src.DimStyles.NewDimStyle("B");
    // Entries are created by name in the target, so of the three source names "Standard",
    // "standard" and "B" the second is skipped. Two entries result, at indices 0 and 1 without a
    // gap, and no style is current afterwards.
    doc.DimStyles.Assign(src.DimStyles);
    ASSERT_EQ(doc.DimStyles.Count(), 2);
    EXPECT_EQ(doc.DimStyles.Get(0)->DimStyle_Name(), "Standard");
    EXPECT_EQ(doc.DimStyles.Get(1)->DimStyle_Name(), "B");
    EXPECT_EQ(doc.DimStyles.Get(2), nullptr);
    EXPECT_EQ(doc.CurrentDimStyle, nullptr);
}

TEST_F(NewDocument, DimensionStyleUse) {
    EXPECT_TRUE(doc.DimStyles.Get(0)->IsDimStyleUsed());  // "Standard" always
    TCAD_DimStyle* s = doc.DimStyles.NewDimStyleEx("Mass");
    EXPECT_FALSE(s->IsDimStyleUsed());
    auto dim = std::make_unique<TDimensionAligned_>();
    // A dimension refers to its style by handle, unlike a text, which uses the name.
    dim->FStylehandle = s->DimStyle_Handle();
    doc.CurrentConstruction->Entities()->AddEntity(std::move(dim));
    EXPECT_TRUE(s->IsDimStyleUsed());
}

// ---- spaces and layouts ----

TEST_F(NewDocument, ExactlyOneStandardModelSpace) {
    ASSERT_EQ(doc.ModelSpaces.Count(), 1);
    TCAD_ModelSpace* m = doc.ModelSpaces.Get(0);
    EXPECT_EQ(m->Name(), "Modellbereich");
    EXPECT_EQ(m->ModelSpaceHandle(), "Modellbereich");
    EXPECT_EQ(doc.CurrentSpace, m);
    // Asking for another model space returns the existing one and ignores the new name. Clear
    // likewise does not leave the list empty: a space with the standard name is there afterwards.
    EXPECT_EQ(doc.ModelSpaces.NewModelSpace("Other"), m);
    EXPECT_EQ(m->Name(), "Modellbereich");
    doc.ModelSpaces.Clear();
    ASSERT_EQ(doc.ModelSpaces.Count(), 1);
    EXPECT_EQ(doc.ModelSpaces.Get(0)->Name(), "Modellbereich");
    EXPECT_EQ(doc.ModelSpaces.UniObjectID(), -8);
}

TEST(PaperSpace, OCSMirrorsYAndZ) {
    TCAD_PaperSpace p(nullptr);
    // The transform is a half turn about the X axis: Y and Z change sign together, so (1, 2, 3)
    // becomes (1, -2, -3) and the orientation of the axes is kept.
    const TPoint3D q = TransformPointAffine(TPoint3D{1, 2, 3}, p.OCS());
    EXPECT_EQ(q, (TPoint3D{1, -2, -3}));
}

TEST(PaperSpaceList, NamesIgnoreCaseHandlesDoNotAndDeleteAnswersFalse) {
    TCAD_PaperSpaceList list(nullptr);
    list.NewPaperSpace("Layout1")->SetPaperSpaceHandle("AB");
    EXPECT_EQ(list.IndexOfName("LAYOUT1"), 0);
    // Handles are compared with regard to case, names are not: "ab" misses the space that "AB"
    // finds, while "layout1" finds "Layout1" and no second space is created.
    EXPECT_EQ(list.IndexOfHandle("ab"), -1);
    EXPECT_EQ(list.IndexOfHandle("AB"), 0);
    EXPECT_EQ(list.Create_Or_Find_PaperSpace("layout1"), 0);
    EXPECT_EQ(list.Create_Or_Find_PaperSpace("Layout2"), 1);
    EXPECT_FALSE(list.Delete(0));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(5), nullptr);
    EXPECT_EQ(list.SecurityValue, 2147483647);
}

TEST(PaperSpaceList, ItemChangesAreAnnouncedAsListChanges) {
    TCAD_PaperSpaceList list(nullptr);
    int changes = 0;
    const void* sender = nullptr;
    // The callback receives the list as sender, not the space that was altered.
    list.OnChange = [&](const void* s) {
        ++changes;
        sender = s;
    };
    TCAD_PaperSpace* p = list.NewPaperSpace("P");
    EXPECT_EQ(changes, 0);  // appended without a list notification
    p->SetName("Q");
    p->SetName("Q");
    // The second write of "Q" changes nothing and is not announced.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, &list);
    p->SetLayoutObjHandle("H");
    p->SetLayoutObjHandle("H");
    // This setter announces every write, even of an equal value, so two calls raise the count from
    // 1 to 3. The description is compared without regard to case, which makes "PLAN" no change
    // after "Plan" (4), and the XRef path announces nothing.
    EXPECT_EQ(changes, 3);
    p->SetDescription("Plan");
    p->SetDescription("PLAN");
    EXPECT_EQ(changes, 4);
    p->SetXRefPath("x");
    EXPECT_EQ(changes, 4);
}

TEST(Layout, EveryWriteNotifies) {
    TCAD_LayoutList list(nullptr);
    int changes = 0;
    list.OnChange = [&](const void*) { ++changes; };
    TCAD_Layout* l = list.NewItem("A");
    // Drops whatever creating the item announced, so the count covers only the three writes below.
    // Two of them repeat the present value and still count, so a listener cannot take a
    // notification as proof of a difference.
    changes = 0;
    l->SetTabOrder(1);
    l->SetTabOrder(1);
    l->SetName("A");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(l->GetSaveSize(), 191);
    EXPECT_FALSE(list.Delete(0));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(NewDocument, LayoutIsUsedByAPaperSpaceWithItsHandle) {
    TCAD_Layout* l = doc.Layouts.NewItem("L");
    // Layout handle and paper space reference differ only in case, "3a" and "3A", and still match.
    // The layout counts as used as soon as one paper space names it.
    l->SetLayoutHandle("3a");
    EXPECT_FALSE(l->IsLayoutUsed());
    doc.PaperSpaces.NewPaperSpace("P")->SetLayoutObjHandle("3A");
    EXPECT_TRUE(l->IsLayoutUsed());
}

TEST(Document, NewWithoutStandardEntries) {
    TCAD_Document doc;
    // Without standard entries the tables are empty and the current pointers are null, so callers
    // must check them before use. The model space is the exception, because its list holds one
    // entry in either mode.
    doc.New(false);
    EXPECT_EQ(doc.Layers.Count(), 0);
    EXPECT_EQ(doc.LTypes.Count(), 0);
    EXPECT_EQ(doc.Styles.Count(), 0);
    EXPECT_EQ(doc.DimStyles.Count(), 0);
    EXPECT_EQ(doc.Floors.Count(), 0);
    EXPECT_EQ(doc.CurrentFloor, nullptr);
    EXPECT_EQ(doc.CurrentGroup, nullptr);
    EXPECT_EQ(doc.CurrentConstruction, nullptr);
    EXPECT_EQ(doc.CurrentLayer, nullptr);
    EXPECT_EQ(doc.CurrentLType, nullptr);
    EXPECT_EQ(doc.CurrentDimStyle, nullptr);
    EXPECT_EQ(doc.ModelSpaces.Count(), 1);
    EXPECT_EQ(doc.CurrentColIndex, 256);
}

}  // namespace
}  // namespace pzw
