// The joint-shear dialog driven as a user does: rows that follow the surface, the load and the
// design method, the girder tabs, Cancel restoring the slab, OK writing the own girder types,
// and importing a catalogue file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <fstream>
#include <map>

#include "cad/document.h"
#include "cad/entity.h"
#include "cad/object_tree.h"
#include "data/gittertraeger_db.h"
#include "graphics/girder_sketch_view.h"
#include "page_test_fixture.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_gittertraeger.h"
#include "pages/eingabe_schubtragfaehigkeit.h"
#include "pages/formel_editor.h"
#include "pages/gittertraeger_rules.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

class SchubtragfaehigkeitTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // the change handler's part: what the open dialog's rules make of each item, the items
        // they answer delivered after it
        fModule->OnChange() = [this](int aItem) {
            fDelivered.push_back(aItem);
            const TModelReaction reaction = fDialog ? fDialog->ModelReaction(aItem, Position())
                                                    : gittertraegerpage::ModelReaction(aItem, Position());
            for (int followUp : ApplyModelReactions({reaction}, Position()))
                fModule->ProjectChanged(followUp);
        };
        // the program's sketch, as ProgramParts hands it to the dialog
        TfrmEingabeSchubtragfaehigkeit::SetGirderSketchFactory(MakeGirderSketch);
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        TPZWPosition& p = Position();
        p.FBeton->FBauteilposition = btElementDecke;
        p.FElementdecke->Initialize();
        p.UpdateHebelarmElementdeckeZ();
        TGittertraegerDB factory;
        auto type = std::make_unique<TGittertraegerDBItem>();
        type->Name = "Factory";
        type->Traegerhoehe = 120;
        factory.MGTList.Add(std::move(type));
        factory.ExportDB(Factory());
    }
    void TearDown() override {
        TfrmEingabeSchubtragfaehigkeit::SetGirderSketchFactory(nullptr);
        FreeLanguageResources();
        PageTest::TearDown();
    }
    std::filesystem::path Factory() const { return fDir / "VPZWGT.db"; }
    std::filesystem::path User() const { return fDir / "user" / "VPZWUserGT.db"; }
    std::unique_ptr<TfrmEingabeSchubtragfaehigkeit> Dialog() {
        auto dialog = std::make_unique<TfrmEingabeSchubtragfaehigkeit>(*fModule, nullptr, Factory(), User());
        dialog->ShowError = [this](const std::string& aText) { fErrors.push_back(aText); };
        fDialog = dialog.get();
        return dialog;
    }
    static void Choose(TComboEdit* aBox, int aValue) {
        aBox->setFocus(Qt::TabFocusReason);
        while (aBox->Value().toInt() != aValue && aBox->currentIndex() + 1 < aBox->count())
            QTest::keyClick(aBox, Qt::Key_Down);
    }
    std::vector<std::string> fErrors;
    QPointer<TfrmEingabeSchubtragfaehigkeit> fDialog;
};

TEST_F(SchubtragfaehigkeitTest, TheRowsFollowTheSurfaceTheLoadAndTheDesignMethod) {
    auto dialog = Dialog();
    ShowActive(*dialog);
    EXPECT_TRUE(dialog->rowECMode->isVisible());  // a Eurocode load
    EXPECT_FALSE(dialog->rowKoeffizienten->isVisible());
    EXPECT_FALSE(dialog->rowAbzugsfaehigeLast->isVisible());
    Choose(dialog->cbBetonOberflaeche, botWeahlbar);
    EXPECT_EQ(Position().FElementdecke->FBetonOberflaeche, botWeahlbar);
    EXPECT_TRUE(dialog->rowKoeffizienten->isVisible());
    QTest::mouseClick(dialog->chkAbzugsfaehigeLast, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog->rowAbzugsfaehigeLast->isVisible());
    // Switching the method recomputes z from d = 200 mm and the bottom cover.
    const double before = Position().FElementdecke->Fz;
    dialog->cbECMode->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog->cbECMode, Qt::Key_Up);
    EXPECT_EQ(Position().FElementdecke->FECMode, ecPure);
    EXPECT_NEAR(Position().FElementdecke->Fz, 0.9 * Position().FBeton->Nutzhoehe(lu_mm), 1e-9);
    EXPECT_NE(Position().FElementdecke->Fz, before);
    EXPECT_EQ(dialog->edtInnererHebelarmZ->Value(), Position().FElementdecke->Fz);
    // A picture to look at.
    if (const char* out = std::getenv("PZW_TEST_OUTPUT_DIR"))
        dialog->grab().save(QString::fromUtf8(out) + "/joint_shear_dialog.png");
}

TEST_F(SchubtragfaehigkeitTest, CancelRestoresOrientationCoefficientAndGirderHeight) {
    auto dialog = Dialog();
    ShowActive(*dialog);
    Choose(dialog->cbAusrichtung, stay);
    Choose(dialog->cbBetonOberflaeche, botWeahlbar);
    TypeInto(dialog->edtBetonReibbeiwert, "1.5");
    PressTab(dialog->edtBetonReibbeiwert);
    TfrmEingabeGittertraeger* montage = dialog->EingabeMontagegittertraeger();
    TypeInto(montage->edtTraegerhoehe, "150");
    PressTab(montage->edtTraegerhoehe);
    TElementdecke& e = *Position().FElementdecke;
    EXPECT_EQ(e.FAusrichtung, stay);
    EXPECT_EQ(e.FBetonReibbeiwert, 1.5);
    EXPECT_EQ(e.FMontagegittertraeger->FTraegerhoehe, 150);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(e.FAusrichtung, stax);
    EXPECT_EQ(e.FBetonReibbeiwert, 0.7);
    EXPECT_EQ(e.FMontagegittertraeger->FTraegerhoehe, 200);
    EXPECT_FALSE(std::filesystem::exists(User()));
}

TEST_F(SchubtragfaehigkeitTest, OkWritesTheOwnTypesAndTheNextOpeningReadsThem) {
    {
        auto dialog = Dialog();
        ShowActive(*dialog);
        TfrmEingabeGittertraeger* montage = dialog->EingabeMontagegittertraeger();
        EXPECT_EQ(montage->cbbTraegertyp->currentIndex(), -1);  // the girder's values are no type's
        montage->InputBox = [](const QString&, const QString&, const QString&) { return std::string("Own"); };
        QTest::mouseClick(montage->btnAdd, Qt::LeftButton);
        dialog->accept();
        EXPECT_EQ(fModule->LastChangedItem(), 1507);
    }
    ASSERT_TRUE(std::filesystem::exists(User()));
    auto dialog = Dialog();
    ASSERT_EQ(dialog->Catalogue().MGTList.Count(), 2u);
    EXPECT_EQ(dialog->Catalogue().MGTList.Items(1)->Name, "Own");
    EXPECT_TRUE(dialog->Catalogue().MGTList.Items(0)->IsDefault);
    // The girder carries the own type's GUID: the editor shows it again.
    EXPECT_EQ(dialog->EingabeMontagegittertraeger()->cbbTraegertyp->currentText(), "Own");
}

TEST_F(SchubtragfaehigkeitTest, ImportFillsBothTypeListsAndABrokenFileIsReported) {
    TGittertraegerDB other;
    auto shear = std::make_unique<TGittertraegerDBItem>();
    shear->Name = "Imported shear";
    other.SGTList.Add(std::move(shear));
    other.ExportDB(fDir / "other.db");
    auto dialog = Dialog();
    ShowActive(*dialog);
    dialog->AskFile = [this](bool aSave) {
        EXPECT_FALSE(aSave);
        return fDir / "other.db";
    };
    QTest::mouseClick(dialog->btnImport, Qt::LeftButton);
    Position().FElementdecke->FSchubgittertraeger->FEnable = true;
    EXPECT_EQ(dialog->EingabeSchubgittertraeger()->cbbTraegertyp->count(), 1);
    EXPECT_EQ(dialog->EingabeSchubgittertraeger()->cbbTraegertyp->itemText(0), "Imported shear");

    std::ofstream(fDir / "broken.db") << "{\"MGT\":[]}";
    dialog->ImportFile(fDir / "broken.db");
    ASSERT_EQ(fErrors.size(), 1u);
    EXPECT_EQ(fErrors[0], GetRes(20000158));
    EXPECT_EQ(dialog->Catalogue().SGTList.Count(), 1u);
}

// A girder whose GUID names a catalogue type takes the type's values when the editors are bound
// anew (7): written with the item's reactions, with the type's item 2012 delivered after it. The
// dialog told of the item only shows it.
TEST_F(SchubtragfaehigkeitTest, AGirderNamingATypeTakesItWithTheItemNotWhileTheDialogIsTold) {
    auto dialog = Dialog();
    ShowActive(*dialog);
    const TGittertraegerDBItem& factory = *dialog->Catalogue().MGTList.Items(0);  // "Factory", h = 120
    TGittertraeger& montage = *Position().FElementdecke->FMontagegittertraeger;
    montage.FGUID = factory.GUID;
    montage.FTraegerhoehe = 150;
    // told as the change handler tells the windows
    fDelivered.clear();
    dialog->NotifyChange(item::kInitEditoren);
    EXPECT_EQ(montage.FTraegerhoehe, 150);
    EXPECT_EQ(fDelivered, std::vector<int>{});
    EXPECT_EQ(dialog->EingabeMontagegittertraeger()->cbbTraegertyp->currentText(), "Factory");
    // delivered: the handler's part writes the type's values, then 2012 follows
    fModule->ProjectChanged(item::kInitEditoren);
    EXPECT_EQ(montage.FTraegerhoehe, 120);
    EXPECT_EQ(montage.FGUID, factory.GUID);
    EXPECT_EQ(fDelivered, (std::vector<int>{item::kInitEditoren, item::kTraegertyp}));
}

TEST_F(SchubtragfaehigkeitTest, SwitchingToTheShearTabIsAnnounced) {
    auto dialog = Dialog();
    ShowActive(*dialog);
    dialog->pgcGittertraeger->setCurrentIndex(1);
    EXPECT_EQ(fModule->LastChangedItem(), 2002);
    dialog->pgcGittertraeger->setCurrentIndex(0);
    EXPECT_EQ(fModule->LastChangedItem(), 2001);
}

// The entities of the sketch's construction of that name; -1 when there is none.
int SketchEntities(const TfrmEingabeSchubtragfaehigkeit& aDialog, const std::string& aName) {
    int count = -1;
    aDialog.Sketch()->Document().Floors.ForEachNode([&](const TUniversalCADObject& aNode) {
        if (aNode.TypID() != kTypConstruction || aNode.Name() != aName) return;
        count = aNode.Entities() ? aNode.Entities()->Count() : 0;
    });
    return count;
}

TEST_F(SchubtragfaehigkeitTest, TheSketchShowsTheGirderOfTheActiveTab) {
    TElementdecke& e = *Position().FElementdecke;
    e.FSchubgittertraeger->FEnable = false;
    auto dialog = Dialog();
    ShowActive(*dialog);
    EXPECT_EQ(dialog->Sketch()->Gittertraeger(), e.FMontagegittertraeger.get());
    // A piece of two diagonal spacings: three straight chords and two diagonals of five nodes,
    // each of four straight legs and three bends.
    EXPECT_EQ(SketchEntities(*dialog, "Gittertraeger"), 3 + 2 * 7);
    EXPECT_GT(SketchEntities(*dialog, "Light1"), 0);
    // The shear girder is switched off: the sketch stays lit and shows no girder.
    dialog->pgcGittertraeger->setCurrentIndex(1);
    EXPECT_EQ(dialog->Sketch()->Gittertraeger(), nullptr);
    EXPECT_EQ(SketchEntities(*dialog, "Gittertraeger"), -1);
    EXPECT_GT(SketchEntities(*dialog, "Light1"), 0);
    // Switched on with its check box: the sketch shows it.
    QTest::mouseClick(dialog->EingabeSchubgittertraeger()->chkSchubgittertraeger, Qt::LeftButton, {},
                      QPoint(5, 5));
    ASSERT_TRUE(e.FSchubgittertraeger->FEnable);
    EXPECT_EQ(dialog->Sketch()->Gittertraeger(), e.FSchubgittertraeger.get());
    EXPECT_EQ(SketchEntities(*dialog, "Gittertraeger"), 3 + 2 * 7);
    // A new height redraws it.
    dialog->pgcGittertraeger->setCurrentIndex(0);
    TfrmEingabeGittertraeger* montage = dialog->EingabeMontagegittertraeger();
    TypeInto(montage->edtTraegerhoehe, "150");
    PressTab(montage->edtTraegerhoehe);
    EXPECT_EQ(dialog->Sketch()->Gittertraeger(), e.FMontagegittertraeger.get());
    EXPECT_EQ(SketchEntities(*dialog, "Gittertraeger"), 3 + 2 * 7);
}

TEST_F(SchubtragfaehigkeitTest, FormulaLabelsStandBeforeTheirEdits) {
    auto dialog = Dialog();
    // the dialog's own, then those of the two girder editors
    const std::map<std::string, std::pair<std::string, int>> expected{
        {"feAbzugsfaehigeLast", {"{{g}_{d}}+{{q}_{d}}", 1}},
        {"feBetonReibbeiwert", {"{\u03bc}_{ }", 1}},
        {"feBetonBeiwert_c", {"{c(j)}_{ }", 1}},
        {"feBetonBeiwert_v", {"{v}_{ }", 1}},
        {"feInnererHebelarmZ", {"{z}_{ }", 1}},
        {"feTraegerbreite", {"{e}_{ }", 2}},
        {"feTraegerhoehe", {"{h}_{ }", 2}},
        {"feAbstandDiagonalen", {"{b}_{ }", 2}},
        {"feAbstandGittertraeger", {"{s}_{ }", 2}},
        {"feDiagonalstabNeigung", {"{\u03b1}_{ }", 2}},
        {"feDiagonalstabStreckgrenze", {"{f}_{yk}", 2}}};
    std::map<std::string, int> seen;
    for (const TFormelEditor* formel : dialog->findChildren<TFormelEditor*>()) {
        const std::string name = formel->objectName().toStdString();
        const auto found = expected.find(name);
        ASSERT_NE(found, expected.end()) << name;
        EXPECT_EQ(formel->Formel(), found->second.first) << name;
        EXPECT_EQ(formel->SubscriptSize(), 0.9) << name;
        EXPECT_EQ(formel->SupscriptSize(), 0.9) << name;
        ++seen[name];
    }
    for (const auto& [name, formel] : expected) EXPECT_EQ(seen[name], formel.second) << name;
}

TEST_F(SchubtragfaehigkeitTest, EveryTextShownExists) {
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        FreeLanguageResources();
        InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        const int lang = LanguageInfo(language).StoredCode;
        auto dialog = Dialog();
        EXPECT_FALSE(dialog->windowTitle().isEmpty()) << lang;
        EXPECT_FALSE(dialog->edtBezeichnung->placeholderText().isEmpty()) << lang;
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(dialog->pgcGittertraeger->tabText(i).isEmpty()) << lang;
        for (QLabel* label : dialog->findChildren<QLabel*>()) EXPECT_FALSE(label->text().isEmpty()) << lang;
        for (QToolButton* b : {dialog->btnSaveAs, dialog->btnImport})
            EXPECT_FALSE(b->toolTip().isEmpty()) << lang;
        for (TComboEdit* box : dialog->findChildren<TComboEdit*>())
            for (int i = 0; i < box->count(); ++i) EXPECT_FALSE(box->itemText(i).isEmpty()) << lang;
    }
}

}  // namespace
}  // namespace pzw
