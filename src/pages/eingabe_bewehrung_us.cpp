/*
 * Binds the controls for bar sizes and spacings to the current position's TBewehrungUS and lays
 * them out on a page. InitEditoren gives each control its tag and value; the binder's click,
 * change and exit handlers then use the tag to choose the model field to write. The model takes a
 * bar diameter, not a size, so the size selected in a list is derived from the position whenever
 * it is needed. Each handler looks the position up again and leaves the model alone when there is
 * none or its reinforcement is of another type.
 */
#include "pages/eingabe_bewehrung_us.h"

#include <QLabel>

#include "pages/page_prompts.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/us_page_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using namespace bewehrungus;
namespace t = bewehrungustext;

QString Text(int aId) {
    return QString::fromStdString(GetRes(aId));
}

// Null stands both for no position and for reinforcement of another type, so callers need only one
// test.
TBewehrungUS* BewehrungUS(TPZWPosition* aPosition) {
    return aPosition ? dynamic_cast<TBewehrungUS*>(aPosition->FBewehrung.get()) : nullptr;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TBewehrungUSEditors::TBewehrungUSEditors(TdmPZW& aDataModule, QWidget* aPage)
    : TPageEditors(aDataModule), fPage(aPage) {}

void TBewehrungUSEditors::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    const TBewehrungUS* bewehrung = BewehrungUS(Position());
    if (aBox && bewehrung && Tag(aBox) == kStabbewehrung) SilentCheck_Box(aBox, bewehrung->FStabbewehrung);
}

// Both spacings share the range from SpacingLimits(); the tag alone decides whether the x or the y
// field is shown.
void TBewehrungUSEditors::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    const TBewehrungUS* bewehrung = BewehrungUS(Position());
    if (!aEdit || !bewehrung) return;
    if (Tag(aEdit) == kSX) ShowQuantity(aEdit, bewehrung->FStabbewehrung1_ax, SpacingLimits());
    if (Tag(aEdit) == kSY) ShowQuantity(aEdit, bewehrung->FStabbewehrung1_ay, SpacingLimits());
}

// Rebuilds the list from the bar series of the position's design code, then selects the size that
// DerivedBarSize reports for the direction. Rebuilding on each call keeps the entries in step with
// a changed code.
void TBewehrungUSEditors::InitPhi(TComboEdit* aBox, int aTag, bool aX) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (!aBox || !BewehrungUS(position)) return;
    aBox->setEditable(false);
    // Has to stand before clear(): clearing, filling and selecting all move the current index, and
    // ComboBoxChange would otherwise take that for a choice by the user.
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    for (const TUSListEntry& entry : BarSizeEntries(position->Bemessungsvorschrift()))
        aBox->AddEntry(QString::fromStdString(entry.Text), entry.Value);
    aBox->setCurrentIndex(aBox->IndexOfValue(DerivedBarSize(*position, aX)));
}

void TBewehrungUSEditors::InitPhi_x(TComboEdit* aBox, int aTag) {
    InitPhi(aBox, aTag, true);
}

void TBewehrungUSEditors::InitPhi_y(TComboEdit* aBox, int aTag) {
    InitPhi(aBox, aTag, false);
}

// The comparison with the model lets only a real switch through, so Changed() is not raised when
// the box already agrees with the stored flag.
void TBewehrungUSEditors::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TBewehrungUS* bewehrung = BewehrungUS(Position());
    if (!box || !bewehrung || Tag(box) != kStabbewehrung) return;
    if (box->isChecked() == bewehrung->FStabbewehrung) return;
    bewehrung->FStabbewehrung = box->isChecked();
    Changed();
}

void TBewehrungUSEditors::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TPZWPosition* position = Position();
    TBewehrungUS* bewehrung = BewehrungUS(position);
    // A negative index means nothing is selected, as in an emptied list, and there is no size to
    // store.
    if (!box || !bewehrung || box->currentIndex() < 0) return;
    // From here on x selects the direction: true for kPhiX, false for kPhiY. Any other tag is
    // turned away on the next line, so false can be relied on to mean y.
    const bool x = Tag(box) == kPhiX;
    if (!x && Tag(box) != kPhiY) return;
    const int size = box->Value().toInt();
    // Choosing the size already in force must not overwrite the stored diameter or bring up the
    // message about the depths.
    if (size == DerivedBarSize(*position, x)) return;
    // The nominal diameter comes in millimetres, while the field is set in the global length unit,
    // hence the conversion. With centimetres as the global unit, 16 mm would be stored as 1.6.
    const double diameter =
        TLengthValue::ConvertedValue(NominalDiameterMm(position->Bemessungsvorschrift(), size), lu_mm);
    (x ? bewehrung->FStabbewehrung1_dx : bewehrung->FStabbewehrung1_dy).SetValueInGlobalUnit(diameter, false);
    // Runs after the new diameter is stored, because the room left for the bars is computed from
    // the position, and before Changed(), so that whoever is notified finds diameter and depths
    // already matching.
    AdjustEffectiveDepths();
    Changed();
}

void TBewehrungUSEditors::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TBewehrungUS* bewehrung = BewehrungUS(Position());
    if (!edit || !bewehrung) return;
    if (Tag(edit) == kSX) CommitQuantity(edit, bewehrung->FStabbewehrung1_ax);
    if (Tag(edit) == kSY) CommitQuantity(edit, bewehrung->FStabbewehrung1_ay);
}

// Both depths receive the same value, even if just one of them was too large. An empty result
// means the present depths fit; then nothing is written and no message appears.
void TBewehrungUSEditors::AdjustEffectiveDepths() {
    TPZWPosition* position = Position();
    if (!position || !position->FBeton) return;
    TCustomBeton& beton = *position->FBeton;
    const double abstand = position->CalcNutzhoeheFromReinforcement(DataModule().Project().ProjektKennung());
    const auto depth = AdjustedEffectiveDepth(beton.FPlattendicke.Value(), abstand,
                                              beton.FNutzhoehe_dx.Value(), beton.FNutzhoehe_dy.Value());
    if (!depth) return;
    beton.FNutzhoehe_dx.SetValueInGlobalUnit(*depth, false);
    beton.FNutzhoehe_dy.SetValueInGlobalUnit(*depth, false);
    PagePrompts().Notice(fPage, t::kNutzhoeheAngepasst);
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeBewehrungUS::TfrmEingabeBewehrungUS(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditors(std::make_unique<TBewehrungUSEditors>(aDataModule, this)) {
    setObjectName(QStringLiteral("frmEingabeBewehrungUS"));
    MakeWhite(this);
    QVBoxLayout* page = MakePageLayout(this);
    chkEnabled = new TCheckEdit;
    chkEnabled->setObjectName(QStringLiteral("chkEnabled"));
    lgEnabled = AddPageCheckRow(page, "lgEnabled", chkEnabled);
    // The check box row stays outside this container, so hiding the container leaves the user the
    // means to bring it back.
    lgReinforcement = new QWidget;
    lgReinforcement->setObjectName(QStringLiteral("lgReinforcement"));
    page->addWidget(lgReinforcement);
    page->addStretch(1);
    QVBoxLayout* body = MakePageLayout(lgReinforcement);
    body->setContentsMargins(0, 0, 0, 0);
    const auto heading = [&](const char* aName) {
        QLabel* label = MakePageLabel(aName);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        body->addWidget(label);
        return label;
    };
    // The label and the box are passed as references to pointers: the call itself fills the page's
    // members, which hold nothing usable before. The row helper below works the same way for
    // number edits.
    const auto list = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, const char* aFormel,
                          const char* aMarkup, TComboEdit*& aBox, const char* aBoxName) {
        aLabel = MakePageLabel(aLabelName);
        aBox = new TComboEdit;
        aBox->setObjectName(QString::fromLatin1(aBoxName));
        aBox->setFixedWidth(kPageEditWidth);
        return AddPageRow(body, aGroup, aLabel, MakePageFormel(aFormel, aMarkup), aBox);
    };
    const auto row = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, const char* aFormel,
                         const char* aMarkup, TNumberEdit*& aEdit, const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aEdit = MakePageNumberEdit(aEditName);
        return AddPageRow(body, aGroup, aLabel, MakePageFormel(aFormel, aMarkup), aEdit);
    };
    lblReinforcementXHeadline = heading("lblReinforcementXHeadline");
    lgPhi_x = list("lgPhi_x", liPhi_x1, "liPhi_x1", "fePhi_x", "{ϕ}_{x}", cbPhi_x, "cbPhi_x");
    lgS_x = row("lgS_x", liS_x1, "liS_x1", "feS_x", "{s}_{x}", edtS_x, "edtS_x");
    lblReinforcementYHeadline = heading("lblReinforcementYHeadline");
    lgPhi_y = list("lgPhi_y", liPhi_y1, "liPhi_y1", "fePhi_y", "{ϕ}_{y}", cbPhi_y, "cbPhi_y");
    lgS_y = row("lgS_y", liS_y1, "liS_y1", "feS_y", "{s}_{y}", edtS_y, "edtS_y");
}

TfrmEingabeBewehrungUS::~TfrmEingabeBewehrungUS() = default;

// The bar rows start hidden and appear once UpdateVisibilities has read the flag from the model.
void TfrmEingabeBewehrungUS::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    lgReinforcement->setVisible(false);
}

void TfrmEingabeBewehrungUS::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    if (!Position()) return;
    TBewehrungUSEditors& e = *FEditors;
    // Painting is held back while five controls are refilled, so that half-filled states do not
    // show. The return for a missing position comes earlier and cannot leave updates switched off.
    setUpdatesEnabled(false);
    e.InitCxCurrencyEdit(edtS_x, kSX);
    e.InitCxCurrencyEdit(edtS_y, kSY);
    e.InitCxCheckBox(chkEnabled, kStabbewehrung);
    e.InitPhi_x(cbPhi_x, kPhiX);
    e.InitPhi_y(cbPhi_y, kPhiY);
    setUpdatesEnabled(true);
    HookControlHandlers(this);
}

void TfrmEingabeBewehrungUS::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    chkEnabled->setText(Text(t::kStabbewehrung));
    lblReinforcementXHeadline->setText(QStringLiteral("x-") + Text(t::kBewehrung));
    lblReinforcementYHeadline->setText(QStringLiteral("y-") + Text(t::kBewehrung));
    liPhi_x1->setText(Text(t::kStabdurchmesser));
    liPhi_y1->setText(Text(t::kStabdurchmesser));
    liS_x1->setText(Text(t::kStababstand));
    liS_y1->setText(Text(t::kStababstand));
}

// Other items are ignored; their values reach the controls with the next InitEditoren.
void TfrmEingabeBewehrungUS::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == item::kInitEditoren) InitEditoren();
}

void TfrmEingabeBewehrungUS::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    setUpdatesEnabled(false);
    // Without matching reinforcement the rows keep the visibility they had.
    if (const TBewehrungUS* bewehrung = BewehrungUS(Position()))
        lgReinforcement->setVisible(bewehrung->FStabbewehrung);
    setUpdatesEnabled(true);
    // Follows the change of visibility, since the height needed depends on whether the rows are
    // shown.
    FitParentToContent();
}

// The arguments are unused: a press on whichever control brings up the reinforcement drawing in
// the section view.
void TfrmEingabeBewehrungUS::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                              Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    ActivatePageView(fDataModule, FEditors->Graphic(), TNavBarGroupType::Bewehrung, gdBewehrung,
                     ga2D_Schnitt);
}

}  // namespace pzw
