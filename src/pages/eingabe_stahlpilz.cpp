/*
 * Fills the input page of a position's Stahlpilz from the model and writes the user's entries
 * back. The page class builds the rows once and decides which are visible; its TStahlpilzEditoren
 * object loads each control in an Init method and stores changes in the click, change and exit
 * handlers, which tell the controls apart by the tag given at Init. A stored change ends in
 * Changed(), and NotifyChange then refills the controls the rules name and requests a graphic
 * update. Since controls are refilled while their handlers may already be hooked, the Init methods
 * set values with signals blocked.
 */
#include "pages/eingabe_stahlpilz.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "pages/formel_editor.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/stahlpilz_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/seams/catalogue_access.h"
#include "units/quantities.h"

namespace pzw {

namespace {

using namespace stahlpilzpage;
namespace t = stahlpilztext;

// The default profile loaded when the chosen one is not in the catalogue.
constexpr std::int32_t kDefaultProfilID = 3;

QString MmText(int aMillimetres) {
    return QStringLiteral("%1 %2").arg(aMillimetres).arg(QStringLiteral("mm"));
}

// Whole millimetres, because the lists carry integers as entry data and select by them.
int InMm(const TLengthRecord& aValue) {
    return WholeMm(aValue.GetValueIn(lu_mm));
}

// Compares with the stored length itself and not with its whole-millimetre value: 120.4 mm is not
// the same as 120, so choosing 120 still counts as a change. The tolerance only absorbs rounding
// from unit conversion.
bool SameMm(const TLengthRecord& aValue, int aMillimetres) {
    return std::abs(aValue.GetValueIn(lu_mm) - aMillimetres) < 1e-9;
}

}  // namespace

// ---- binder -----------------------------------------------------------------------------------

int TStahlpilzEditoren::SortOrderOf(int aItem) const {
    // Only the kpp field has a counterpart in the drawing. ConstructionClicked uses the same sort
    // order for the way back, from the drawing to the field.
    return aItem == kpp ? sortorder::kStahlpilzBetondeckung : 0;
}

// The entry data is the length in millimetres, and 0 stands for the automatic choice: 0 and 150
// appear as the automatic text and "150 mm". The blocker spans clearing, filling and selecting, so
// none of these steps reaches ComboBoxChange as a user's choice. A value without an entry leaves
// the box unselected.
void TStahlpilzEditoren::FillMm(TComboEdit* aBox, const std::vector<int>& aValues, int aValue) {
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    for (const int v : aValues) aBox->AddEntry(v == 0 ? ResText(t::kAutomatisch) : MmText(v), v);
    aBox->setCurrentIndex(aBox->IndexOfValue(aValue));
}

// The control gets its general set-up and tag even when there is no Stahlpilz; only the filling is
// skipped then. The entry data is the enum value, which ComboBoxChange casts back.
void TStahlpilzEditoren::InitVSPTyp(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    for (const TVSPType typ : VSPTypEntries()) {
        // Whatever is neither vsp1 nor vsp2 gets 4, so the numbering jumps from 2 to 4. vspAuto
        // gets 4 as well, but its entry shows the automatic text and no number.
        const int number = typ == vsp1 ? 1 : typ == vsp2 ? 2 : 4;
        aBox->AddEntry(
            typ == vspAuto ? ResText(t::kAutomatisch) : ResText(t::kTyp) + QStringLiteral(" %1").arg(number),
            static_cast<int>(typ));
    }
    aBox->setCurrentIndex(aBox->IndexOfValue(static_cast<int>(pilz->FVSPTyp)));
}

// Reads the heights from the catalogue only while the box is empty; later calls just select the
// entry of the current FProfilID.
void TStahlpilzEditoren::InitHp(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    if (aBox->count() == 0) {
        TEditorSignalBlocker blocker(aBox);
        aBox->AddEntry(ResText(t::kAutomatisch), 0);
        std::vector<catalogue::TStahlProfilhoehe> heights;
        catalogue::LoadProfilhoehen(heights);
        // The height is rounded for display only, for example 119.6 to "120 mm". The entry data is
        // the profile ID, so profiles whose heights round alike stay distinct.
        for (const auto& h : heights)
            aBox->AddEntry(QStringLiteral("%1 mm").arg(std::nearbyint(h.Hoehe), 0, 'f', 0), h.ProfilID);
    }
    {
        TEditorSignalBlocker blocker(aBox);
        aBox->setCurrentIndex(aBox->IndexOfValue(pilz->FProfilID));
    }
    // The stored profile has no entry, so the automatic entry at index 0 is taken. This happens
    // outside the blocker on purpose of effect: a hooked handler sees the selection and can pass 0
    // to CommitProfil, and khp is recorded as the item changed last.
    if (aBox->currentIndex() < 0 && aBox->count() > 0) {
        aBox->setCurrentIndex(0);
        SetLastChangedItem(khp);
    }
}

void TStahlpilzEditoren::InitStegabstand(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    // The current spacing goes into StegabstandEntries as well as into the selection, because this
    // box also accepts typed values that a fixed list need not contain.
    const int current = InMm(pilz->GetStegabstand());
    FillMm(aBox, StegabstandEntries(current), current);
}

void TStahlpilzEditoren::InitPilzauflagerung(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    // Each text is paired with its TPilzauflagerung value, which ComboBoxChange reads back as
    // entry data; the order of the list is therefore free.
    FillList(aBox,
             {{ResText(t::kPlatte), paPlatte},
              {ResText(t::kFertigteil), paFertigteil},
              {ResText(t::kBeton), paBeton}},
             pilz->FPilzauflagerung, paPlatte);
}

void TStahlpilzEditoren::InitBbl(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    // The list does not depend on the stored value, so an Fbbl outside BblEntries shows no
    // selection and stays in the model until the user picks an entry.
    FillMm(aBox, BblEntries(), InMm(pilz->Fbbl));
}

void TStahlpilzEditoren::InitPilzbreite(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    const int current = InMm(pilz->FPilzbreiteUser);
    FillMm(aBox, PilzbreiteEntries(current), current);
}

void TStahlpilzEditoren::InitStegdickeUser(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    // This box takes no typed text, so ComboBoxExit passes over it and a choice reaches the model
    // through ComboBoxChange alone.
    const int current = InMm(pilz->FStegdickeUser);
    FillMm(aBox, StegdickeEntries(current), current);
}

// Must handle the same four tags as CheckBoxClick, which writes what is shown here. The boxes are
// set silently, so that showing the model does not count as a click; other tags are left to the
// base class.
void TStahlpilzEditoren::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    const TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!aBox || !pilz) return;
    switch (Tag(aBox)) {
        case item::kStahlpilzVorhanden:
            SilentCheck_Box(aBox, pilz->FIsChecked);
            break;
        case kErzwingen:
            SilentCheck_Box(aBox, pilz->FForceStahlpilz);
            break;
        case kIsFlachblech:
            SilentCheck_Box(aBox, pilz->FIsFlachblech);
            break;
        case kIsUserParameter:
            SilentCheck_Box(aBox, pilz->FIsUserParameter);
            break;
        default:
            break;
    }
}

void TStahlpilzEditoren::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    TPZWPosition* position = Position();
    // The kpp value belongs to the position's FBeton, not to the Stahlpilz, so that is the object
    // that must exist here and in CurrencyEditExit.
    if (!aEdit || !position || !position->FBeton || Tag(aEdit) != kpp) return;
    ShowQuantity(aEdit, position->FBeton->FEinbindetiefe, TNumberLimits{0, kppMax, true, true});
}

void TStahlpilzEditoren::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    if (!box || !pilz) return;
    const bool checked = box->isChecked();
    // The tag only selects the field; comparing, storing and announcing are then the same for the
    // four boxes. A new box needs its case here and in InitCxCheckBox.
    bool* field = nullptr;
    switch (Tag(box)) {
        case item::kStahlpilzVorhanden:
            field = &pilz->FIsChecked;
            break;
        case kErzwingen:
            field = &pilz->FForceStahlpilz;
            break;
        case kIsFlachblech:
            field = &pilz->FIsFlachblech;
            break;
        case kIsUserParameter:
            field = &pilz->FIsUserParameter;
            break;
        default:
            return;
    }
    if (*field == checked) return;
    *field = checked;
    // Switching the Stahlpilz off also drops the forcing, before Changed() so that the reaction
    // sees both values. Switching it on again does not restore it: with both set, off and on
    // leaves FForceStahlpilz false.
    if (Tag(box) == item::kStahlpilzVorhanden && !checked) pilz->FForceStahlpilz = false;
    Changed();
}

// Needs a position with a Stahlpilz and its FUProfil; ComboBoxChange checks the first two. An ID
// that cannot be loaded ends as the automatic choice: if 7 is not in the catalogue, FProfilID
// becomes 0 and profile 3 is loaded, so the two differ deliberately in that state.
void TStahlpilzEditoren::CommitProfil(int aID) {
    TStahlpilz& pilz = *Position()->FStahlpilz;
    if (aID == pilz.FProfilID) return;
    // The contour lists are created on first need and stay owned by the Stahlpilz; the loader only
    // gets a plain pointer to fill them.
    if (!pilz.FKonturLists) pilz.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>();
    if (catalogue::LoadProfilByID(aID, *pilz.FUProfil, pilz.FKonturLists.get())) {
        pilz.FProfilID = pilz.FUProfil->FProfil_ID;
    } else {
        pilz.FProfilID = 0;
        catalogue::LoadProfilByID(kDefaultProfilID, *pilz.FUProfil, pilz.FKonturLists.get());
    }
    Changed();
}

// Stores a length in whole millimetres for one of the four length tags. An unchanged value returns
// before Changed(), so leaving a box without editing it sets off no reaction. The caller must have
// checked that the position and its Stahlpilz exist.
void TStahlpilzEditoren::CommitMm(int aTag, int aMillimetres) {
    TStahlpilz& pilz = *Position()->FStahlpilz;
    const TLengthRecord value(aMillimetres, lu_mm);
    switch (aTag) {
        case kStegabstand:
            // Both directions have to match. With 150 in x and 200 in y, choosing 150 is still a
            // change and goes through SetStegabstand.
            if (SameMm(pilz.FStegabstandasx, aMillimetres) && SameMm(pilz.FStegabstandasy, aMillimetres))
                return;
            pilz.SetStegabstand(value);
            break;
        case kbbl:
            if (SameMm(pilz.Fbbl, aMillimetres)) return;
            pilz.Fbbl = value;
            break;
        case kPilzbreite:
            if (SameMm(pilz.FPilzbreiteUser, aMillimetres)) return;
            pilz.FPilzbreiteUser = value;
            break;
        case kStegdicke:
            if (SameMm(pilz.FStegdickeUser, aMillimetres)) return;
            pilz.FStegdickeUser = value;
            break;
        default:
            return;
    }
    Changed();
}

void TStahlpilzEditoren::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    // Without a selected entry currentData() is empty and toInt() would give 0, which means
    // automatic. Returning here keeps that from overwriting the stored value.
    if (!box || !pilz || box->currentIndex() < 0) return;
    const int value = box->currentData().toInt();
    switch (Tag(box)) {
        case kVSPTyp:
            if (value == pilz->FVSPTyp) return;
            pilz->FVSPTyp = static_cast<TVSPType>(value);
            Changed();
            break;
        case khp:
            CommitProfil(value);
            break;
        case kPilzauflagerung:
            if (value == pilz->FPilzauflagerung) return;
            pilz->FPilzauflagerung = static_cast<TPilzauflagerung>(value);
            Changed();
            break;
        case kStegabstand:
        case kbbl:
        case kPilzbreite:
        case kStegdicke:
            CommitMm(Tag(box), value);
            break;
        default:
            break;
    }
}

// Takes over text typed into the two editable boxes, whose numbers may have no list entry and so
// never arrive through ComboBoxChange.
void TStahlpilzEditoren::ComboBoxExit(QObject* aSender) {
    TPageEditors::ComboBoxExit(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TStahlpilz* pilz = Position() ? Position()->FStahlpilz.get() : nullptr;
    const int tag = box ? Tag(box) : 0;
    if (!pilz || (tag != kStegabstand && tag != kPilzbreite)) return;
    const bool spacing = tag == kStegabstand;
    const std::optional<int> typed =
        ExtractInteger(box->currentText().toStdString(), spacing ? kStegabstandMin : kPilzbreiteMin,
                       spacing ? kStegabstandMax : kPilzbreiteMax);
    // No usable number was typed, so the box returns to the entry of the model's value. The
    // blocker holds back the signal, hence the direct call of ComboBoxChange, which finds a
    // whole-millimetre value unchanged and stores nothing.
    if (!typed) {
        const int current = InMm(spacing ? pilz->GetStegabstand() : pilz->FPilzbreiteUser);
        {
            TEditorSignalBlocker blocker(box);
            box->setCurrentIndex(box->IndexOfValue(current));
        }
        ComboBoxChange(box);
        return;
    }
    {
        // Only the displayed text is rewritten, as the number with its unit; blocking the signals
        // keeps this from looking like another edit. The model is written once, by CommitMm below.
        TEditorSignalBlocker blocker(box);
        box->setEditText(
            QStringLiteral("%1 %2").arg(*typed).arg(QString::fromStdString(TLengthValue::GetUnitSuffix())));
    }
    CommitMm(tag, *typed);
}

void TStahlpilzEditoren::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!edit || !position || !position->FBeton || Tag(edit) != kpp) return;
    CommitQuantity(edit, position->FBeton->FEinbindetiefe);
}

// ---- page -------------------------------------------------------------------------------------

TfrmEingabeStahlpilz::TfrmEingabeStahlpilz(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TStahlpilzEditoren>(aDataModule)) {
    setObjectName(QStringLiteral("frmEingabeStahlpilz"));
    MakeWhite(this);
    QVBoxLayout* lgMain = MakePageLayout(this);
    const auto check = [](const char* aName) {
        auto* box = new TCheckEdit;
        box->setObjectName(QString::fromLatin1(aName));
        return box;
    };
    const auto list = [](const char* aName, bool aEditable) {
        auto* box = new TComboEdit;
        box->setObjectName(QString::fromLatin1(aName));
        box->setFixedWidth(kPageEditWidth + 20);
        // NoInsert keeps typed text from becoming an entry without a value behind it. Without the
        // completer, typing "12" is not extended to a listed "120 mm" that the exit handler would
        // then read.
        if (aEditable) {
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);
        }
        return box;
    };
    // Creates a container and hands its layout out through aLayout for the rows to come. Margins
    // are zero so that nested groups line up with the rows around them.
    const auto group = [](const char* aName, QBoxLayout* aInto, QVBoxLayout*& aLayout) {
        auto* g = new QWidget;
        g->setObjectName(QString::fromLatin1(aName));
        aLayout = MakePageLayout(g);
        aLayout->setContentsMargins(0, 0, 0, 0);
        aInto->addWidget(g);
        return g;
    };
    chkIsVorhanden = check("chkIsVorhanden");
    AddPageCheckRow(lgMain, "lgIsVorhanden", chkIsVorhanden);
    QVBoxLayout* vorhanden = nullptr;
    // The groups are nested: hiding lgVorhanden hides everything below it, and hiding
    // lgIsUserParameter its rows. The check box that controls a group sits outside it, so it stays
    // reachable to show the group again.
    lgVorhanden = group("lgVorhanden", lgMain, vorhanden);
    chkStahlpilzerzwingen = check("chkStahlpilzerzwingen");
    lgStahlpilzErzwingen = AddPageCheckRow(vorhanden, "lgStahlpilzErzwingen", chkStahlpilzerzwingen);
    chkIsUserParameter = check("chkIsUserParameter");
    AddPageCheckRow(vorhanden, "lgUserParameter", chkIsUserParameter);
    QVBoxLayout* parameter = nullptr;
    lgIsUserParameter = group("lgIsUserParameter", vorhanden, parameter);
    lblVSPTyp = MakePageLabel("lblVSPTyp");
    cbVSPTyp = list("cbVSPTyp", false);
    AddPageRow(parameter, "lgVSPTyp", lblVSPTyp, nullptr, cbVSPTyp);
    lblpp = MakePageLabel("lblpp");
    edtpp = MakePageNumberEdit("edtpp");
    AddPageRow(parameter, "lgBetonueberdeckung", lblpp, MakePageFormel("fePp", "{p}_{p}"), edtpp);
    lblPilzauflagerung = MakePageLabel("lblPilzauflagerung");
    cbPilzauflagerung = list("cbPilzauflagerung", false);
    AddPageRow(parameter, "lgPilzauflagerung", lblPilzauflagerung, nullptr, cbPilzauflagerung);
    QVBoxLayout* detail = nullptr;
    lgPilzauflagerungDetail = group("lgPilzauflagerungDetail", parameter, detail);
    chkIsFlachblech = check("chkIsFlachblech");
    AddPageCheckRow(detail, "lgIsFlachblech", chkIsFlachblech);
    lblbbl = MakePageLabel("lblbbl");
    cbbbl = list("cbbbl", false);
    AddPageRow(detail, "lgbbl", lblbbl, MakePageFormel("febbl", "{b}_{bl}"), cbbbl);
    lblHp = MakePageLabel("lblHp");
    cbhp = list("cbhp", false);
    AddPageRow(parameter, "lghp", lblHp, MakePageFormel("fehp", "{h}_{p}"), cbhp);
    QVBoxLayout* typNot1 = nullptr;
    lgTypNot1 = group("lgTypNot1", parameter, typNot1);
    lblStegabstand = MakePageLabel("lblStegabstand");
    cbStegabstand = list("cbStegabstand", true);
    AddPageRow(typNot1, "lgStegabstand", lblStegabstand, nullptr, cbStegabstand);
    lblPilzbreiteUser = MakePageLabel("lblPilzbreiteUser");
    cbPilzbreite = list("cbPilzbreite", true);
    AddPageRow(typNot1, "lgPilzbreiteUser", lblPilzbreiteUser, nullptr, cbPilzbreite);
    lblStegdickeUser = MakePageLabel("lblStegdickeUser");
    cbStegdickeUser = list("cbStegdickeUser", false);
    AddPageRow(typNot1, "lgStegdickeUser", lblStegdickeUser, nullptr, cbStegdickeUser);
    // Takes up the spare height, so the rows stay at the top when groups are hidden.
    lgMain->addStretch(1);
}

TfrmEingabeStahlpilz::~TfrmEingabeStahlpilz() = default;

void TfrmEingabeStahlpilz::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    TPZWPosition* position = Position();
    // For a position that cannot have a Stahlpilz only the base class part runs, and the controls
    // here are neither filled nor hooked by this call.
    if (!position || !position->CanStahlpilz()) return;
    TStahlpilzEditoren& e = *FEditoren;
    e.InitVSPTyp(cbVSPTyp, kVSPTyp);
    e.InitHp(cbhp, khp);
    e.InitStegabstand(cbStegabstand, kStegabstand);
    e.InitPilzauflagerung(cbPilzauflagerung, kPilzauflagerung);
    e.InitBbl(cbbbl, kbbl);
    e.InitPilzbreite(cbPilzbreite, kPilzbreite);
    e.InitStegdickeUser(cbStegdickeUser, kStegdicke);
    e.InitCxCheckBox(chkIsVorhanden, item::kStahlpilzVorhanden);
    e.InitCxCheckBox(chkStahlpilzerzwingen, kErzwingen);
    e.InitCxCheckBox(chkIsFlachblech, kIsFlachblech);
    e.InitCxCheckBox(chkIsUserParameter, kIsUserParameter);
    e.InitCxCurrencyEdit(edtpp, kpp);
    // Comes last, so that on the first run the controls are filled before their handlers are
    // connected.
    HookControlHandlers(this);
}

void TfrmEingabeStahlpilz::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    chkIsVorhanden->setText(ResText(t::kVorhanden));
    chkIsFlachblech->setText(ResText(t::kFlachblech));
    chkIsUserParameter->setText(ResText(t::kUserParameter));
    chkStahlpilzerzwingen->setText(ResText(t::kErzwingen));
    lblVSPTyp->setText(ResText(t::kLblTyp));
    lblpp->setText(ResText(t::kLblpp));
    lblHp->setText(ResText(t::kLblHp));
    lblStegabstand->setText(ResText(t::kLblStegabstand));
    lblbbl->setText(ResText(t::kLblbbl));
    lblPilzauflagerung->setText(ResText(t::kLblAuflagerung));
    lblPilzbreiteUser->setText(ResText(t::kLblPilzbreite));
    lblStegdickeUser->setText(ResText(t::kLblStegdicke));
}

TModelReaction TfrmEingabeStahlpilz::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    // The namespace is required: without it the name would resolve to this member function.
    return stahlpilzpage::ModelReaction(aItem, aPosition);
}

// Applies the rules' answer to a change. The full refill comes first, then the single controls.
// The VSP type, profile, Pilzbreite, Stegdicke and user parameter controls have no flag of their
// own and are refreshed only by the full refill. The graphic requests do not depend on a bound
// position; if both are set, the reset is issued last.
void TfrmEingabeStahlpilz::NotifyChange(int aLastChangedItem) {
    TPZWPosition* position = Position();
    const TReaction r = Reaction(aLastChangedItem);
    const bool bound = position && position->CanStahlpilz();
    TStahlpilzEditoren& e = *FEditoren;
    if (r.InitEditoren) InitEditoren();
    if (bound) {
        if (r.RebindPp) e.InitCxCurrencyEdit(edtpp, kpp);
        if (r.RebindIsVorhanden) e.InitCxCheckBox(chkIsVorhanden, item::kStahlpilzVorhanden);
        if (r.RebindErzwingen) e.InitCxCheckBox(chkStahlpilzerzwingen, kErzwingen);
        if (r.RebindIsFlachblech) e.InitCxCheckBox(chkIsFlachblech, kIsFlachblech);
        if (r.RebindStegabstand) e.InitStegabstand(cbStegabstand, kStegabstand);
        if (r.RebindPilzauflagerung) e.InitPilzauflagerung(cbPilzauflagerung, kPilzauflagerung);
        if (r.RebindBbl) e.InitBbl(cbbbl, kbbl);
    }
    if (r.Rebuild) SetGrafikUpdateAction(uaRebuild);
    if (r.Reset) SetGrafikUpdateAction(uaReset);
}

void TfrmEingabeStahlpilz::ConstructionClicked(const TClickedConstruction& aClicked) {
    TfrmPZWCustomEingabe::ConstructionClicked(aClicked);
    if (aClicked.SortOrder == sortorder::kStahlpilzBetondeckung) FocusEdit(edtpp);
}

void TfrmEingabeStahlpilz::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    if (!position || !position->FStahlpilz) return;
    const TStahlpilz& pilz = *position->FStahlpilz;
    // Visibility follows from three model fields alone, so the model must be up to date before
    // this runs. Without a Stahlpilz the rows stay as they are.
    const TRows rows = Rows(pilz.FIsChecked, pilz.FIsUserParameter, pilz.FPilzauflagerung);
    lgVorhanden->setVisible(rows.Vorhanden);
    lgStahlpilzErzwingen->setVisible(rows.Vorhanden);
    lgIsUserParameter->setVisible(rows.Parameter);
    lgPilzauflagerungDetail->setVisible(rows.Flachblech);
    // These rows are shown for every VSP type, whatever the group's name suggests; they disappear
    // only together with the groups around them.
    lgTypNot1->setVisible(true);
    // Has to follow the visibility changes, since the height of the content depends on the rows
    // shown.
    FitParentToContent();
}

void TfrmEingabeStahlpilz::ControlMouseDown(QObject* aSender, Qt::MouseButton aButton,
                                            Qt::KeyboardModifiers aShift, int x, int y) {
    TfrmPZWCustomEingabe::ControlMouseDown(aSender, aButton, aShift, x, y);
    // A mouse press on the page's controls also brings up the matching drawing, the Stahlpilz in
    // its section view, so the user sees what the input affects.
    ActivatePageView(fDataModule, FEditoren->Graphic(), TNavBarGroupType::Stahlpilz, gdStahlpilz,
                     ga2D_Schnitt);
}

}  // namespace pzw
