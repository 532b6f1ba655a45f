// The lattice girder editor driven as a user does: choosing a type, typing values, adding,
// renaming and deleting own types, and cancelling the name prompt.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "data/gittertraeger_db.h"
#include "page_test_fixture.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_gittertraeger.h"
#include "pages/gittertraeger_rules.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// These tests drive one girder editor with keys and clicks, then check the widgets, the girder in
// the position and the type list side by side. An edit reaches the module as a numbered item, and
// the handler installed in SetUp applies the girder rules' reactions to the position. Editor()
// binds a girder and a type list and answers the name prompt from fAnswer, so no prompt waits for
// input. The editor refers to the module, the position and the list, so each test keeps it as a
// local that is gone before TearDown.
class GittertraegerEditorTest : public test::PageTest {
  protected:
    void SetUp() override {
        // Must run first: it creates fModule and the position used below, and installs the plain
        // recording handler that the next statement replaces.
        PageTest::SetUp();
        // the change handler's part: what the girder editors' rules make of each item
        fModule->OnChange() = [this](int aItem) {
            fDelivered.push_back(aItem);
            ApplyModelReactions({gittertraegerpage::ModelReaction(aItem, Position())}, Position());
        };
        // English is loaded before an editor is built, because the tests compare shown texts such
        // as "(own values)".
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        Position().FElementdecke->Initialize();
        auto factory = std::make_unique<TGittertraegerDBItem>();
        factory->Name = "Factory 120";
        factory->Traegerbreite = 80;
        factory->Traegerhoehe = 120;
        factory->AbstandDiagonalen = 200;
        factory->DurchmesserUntergurt = 6;
        factory->DurchmesserObergurt = 8;
        factory->DurchmesserDiagonalstab = 5;
        factory->DiagonalstabStreckgrenze = 500;
        factory->Neigungswinkel = 50;
        // Marks the type as a factory one; a type added through the editor has this flag false.
        factory->IsDefault = true;
        // The list takes ownership; fFactory only points at the item and is valid while the list
        // holds it.
        fFactory = fDB.MGTList.Add(std::move(factory));
    }
    void TearDown() override {
        FreeLanguageResources();
        PageTest::TearDown();
    }
    TGittertraeger& Montage() { return *Position().FElementdecke->FMontagegittertraeger; }
    std::unique_ptr<TfrmEingabeGittertraeger> Editor(TGittertraeger& aGirder, TGittertraegerDBList& aList) {
        auto editor =
            std::make_unique<TfrmEingabeGittertraeger>(*fModule, *Position().FElementdecke, aGirder, aList);
        // Each call records the default text it was offered, so a test can check both that the
        // prompt came up and what it proposed.
        editor->InputBox = [this](const QString&, const QString&, const QString& aDefault) {
            fPromptDefaults.push_back(aDefault.toStdString());
            return fAnswer;
        };
        return editor;
    }

    TGittertraegerDB fDB;
    TGittertraegerDBItem* fFactory = nullptr;
    // Empty by default, which the editor receives as a cancelled prompt.
    std::optional<std::string> fAnswer;
    std::vector<std::string> fPromptDefaults;
};

TEST_F(GittertraegerEditorTest, ChoosingATypeCopiesItButKeepsTheSpacing) {
    auto editor = Editor(Montage(), fDB.MGTList);
    ShowActive(*editor);
    // The girder's GUID names no type: no type is shown above its own values, which it keeps.
    EXPECT_EQ(editor->cbbTraegertyp->currentIndex(), -1);
    EXPECT_EQ(editor->cbbTraegertyp->currentText(), QString());
    EXPECT_EQ(editor->cbbTraegertyp->placeholderText(), QStringLiteral("(own values)"));
    EXPECT_EQ(editor->edtTraegerhoehe->text(), QStringLiteral("200 mm"));
    EXPECT_EQ(Montage().FTraegerhoehe, 200);
    auto second = std::make_unique<TGittertraegerDBItem>();
    second->Name = "Second";
    second->Traegerhoehe = 160;
    second->DurchmesserUntergurt = 7;
    fDB.MGTList.Add(std::move(second));
    // The list grew after the editor was built, so the editor is told with item 2013 before the
    // keys walk through the types.
    editor->NotifyChange(2013);
    editor->cbbTraegertyp->setFocus(Qt::TabFocusReason);
    // From index -1 the first Down lands on index 0, the factory type, and the second on index 1.
    QTest::keyClick(editor->cbbTraegertyp, Qt::Key_Down);
    EXPECT_EQ(editor->cbbTraegertyp->currentText(), "Factory 120");
    EXPECT_EQ(editor->edtTraegerhoehe->text(), QStringLiteral("120 mm"));
    QTest::keyClick(editor->cbbTraegertyp, Qt::Key_Down);
    EXPECT_EQ(editor->cbbTraegertyp->currentText(), "Second");
    EXPECT_EQ(Montage().FTraegerhoehe, 160);
    // The heights went 200, 120, 160 with the chosen types, while the spacing between girders
    // stays the girder's own.
    EXPECT_EQ(Montage().FAbstandGittertraeger, 625);
    EXPECT_EQ(editor->cbDurchmesserUntergurt->currentText(), "7 mm");
    EXPECT_EQ(fModule->LastChangedItem(), 2012);
}

TEST_F(GittertraegerEditorTest, TypingTheHeightRecomputesTheInclinationAndEditsTheSelectedType) {
    auto editor = Editor(Montage(), fDB.MGTList);
    ShowActive(*editor);
    TypeInto(editor->edtTraegerhoehe, "150");
    // Leaving the field with Tab is what commits the typed text to the girder.
    PressTab(editor->edtTraegerhoehe);
    EXPECT_EQ(Montage().FTraegerhoehe, 150);
    // w = (70 - 2 * 6) / 2 = 29, s = 200 / 2 - 5 - 5 / 2 = 92.5: atan(sqrt(29^2 + 150^2) / 92.5).
    EXPECT_NEAR(Montage().FNeigungswinkel, 58.80697, 1e-5);
    // The field shows one decimal, while the girder keeps the unrounded 58.80697.
    EXPECT_EQ(editor->edtDiagonalstabNeigung->text(), QString::fromUtf8("58.8 \xC2\xB0"));
    // No type is shown: the catalogue's type keeps its values.
    EXPECT_EQ(fFactory->Traegerhoehe, 120);
    // The type chosen, its height typed: the shown type takes the girder's values (a factory
    // type only while the dialog is open).
    editor->cbbTraegertyp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor->cbbTraegertyp, Qt::Key_Down);
    // Stops the test unless a type is really shown; with none, the typed height would change the
    // girder alone, as 150 did above.
    ASSERT_EQ(editor->cbbTraegertyp->currentText(), "Factory 120");
    TypeInto(editor->edtTraegerhoehe, "140");
    PressTab(editor->edtTraegerhoehe);
    EXPECT_EQ(Montage().FTraegerhoehe, 140);
    EXPECT_EQ(fFactory->Traegerhoehe, 140);
}

TEST_F(GittertraegerEditorTest, AddRenameAndDeleteAnOwnType) {
    auto editor = Editor(Montage(), fDB.MGTList);
    ShowActive(*editor);
    EXPECT_FALSE(editor->btnDelete->isEnabled());  // a factory type
    fAnswer = "Mine";
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
    ASSERT_EQ(fDB.MGTList.Count(), 2u);
    TGittertraegerDBItem* mine = fDB.MGTList.Items(1);
    EXPECT_EQ(mine->Name, "Mine");
    EXPECT_FALSE(mine->IsDefault);
    // The new type is filled from the girder's current values, hence 200 and not the factory
    // type's 120.
    EXPECT_EQ(mine->Traegerhoehe, 200);
    // The girder is tied to its type by GUID alone, and this link is what lets the box show
    // "Mine".
    EXPECT_EQ(Montage().FGUID, mine->GUID);
    EXPECT_EQ(editor->cbbTraegertyp->currentText(), "Mine");
    EXPECT_TRUE(editor->btnRename->isEnabled());

    fAnswer = "Renamed";
    QTest::mouseClick(editor->btnRename, Qt::LeftButton);
    EXPECT_EQ(fPromptDefaults.back(), "Mine");
    // The rename changes the same item in place, so the pointer taken after adding still holds.
    EXPECT_EQ(mine->Name, "Renamed");
    EXPECT_EQ(editor->cbbTraegertyp->currentText(), "Renamed");

    // The list owned the item, so mine must not be read after this click.
    QTest::mouseClick(editor->btnDelete, Qt::LeftButton);
    ASSERT_EQ(fDB.MGTList.Count(), 1u);
    // The girder's GUID names no type any more: none is shown.
    EXPECT_EQ(editor->cbbTraegertyp->currentIndex(), -1);
    EXPECT_FALSE(editor->btnDelete->isEnabled());
}

TEST_F(GittertraegerEditorTest, CancellingTheNamePromptChangesNothing) {
    auto editor = Editor(Montage(), fDB.MGTList);
    ShowActive(*editor);
    fAnswer = std::nullopt;
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
    fAnswer = "";
    QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
    // Two recorded prompts prove that both clicks arrived, so the unchanged count comes from the
    // refused answers: first no answer, then an empty name.
    EXPECT_EQ(fPromptDefaults.size(), 2u);
    EXPECT_EQ(fDB.MGTList.Count(), 1u);
}

TEST_F(GittertraegerEditorTest, TheShearEditorHidesItsFieldsWhileTheShearGirderIsOff) {
    TGittertraeger& schub = *Position().FElementdecke->FSchubgittertraeger;
    // Declared before the editor so that it outlives it, as the editor works on this list by
    // reference.
    TGittertraegerDBList empty;
    auto editor = Editor(schub, empty);
    ShowActive(*editor);
    EXPECT_TRUE(editor->pnlTop->isVisible());
    EXPECT_FALSE(editor->pnlMain->isVisible());
    // Clicks near the top left corner; without a position QTest would click the widget's centre.
    QTest::mouseClick(editor->chkSchubgittertraeger, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(schub.FEnable);
    EXPECT_TRUE(editor->pnlMain->isVisible());
    EXPECT_FALSE(editor->btnRename->isEnabled());  // an empty type list
    // The shear girder's spacing stops at twice the slab thickness (2 * 250 mm).
    TypeInto(editor->edtAbstandGittertraeger, "900");
    PressTab(editor->edtAbstandGittertraeger);
    // 900 exceeds the limit of 2 * 250 = 500, so the girder receives 500 instead of the typed
    // value.
    EXPECT_EQ(schub.FAbstandGittertraeger, 500);
}

TEST_F(GittertraegerEditorTest, EveryTextShownExists) {
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        // SetUp has already loaded English, so each pass frees the loaded texts first; the last
        // pass leaves one set loaded for TearDown to free.
        FreeLanguageResources();
        InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        const int lang = LanguageInfo(language).StoredCode;
        // Built anew after the language is loaded, so that the texts checked belong to the
        // language of this pass.
        auto editor = Editor(Montage(), fDB.MGTList);
        EXPECT_FALSE(editor->chkSchubgittertraeger->text().isEmpty()) << lang;
        for (QLabel* label : editor->findChildren<QLabel*>()) EXPECT_FALSE(label->text().isEmpty()) << lang;
        for (QToolButton* button : editor->findChildren<QToolButton*>())
            EXPECT_FALSE(button->toolTip().isEmpty()) << lang;
    }
}

}  // namespace
}  // namespace pzw
