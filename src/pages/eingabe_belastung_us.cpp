/*
 * Ties the number edits and the seismic box of the loads page to the TLoadUS of the current
 * position. The item id is the link between them: InitEditoren pairs each control with an id, the
 * Init methods use it to fill the control from the load, and the exit and click handlers use it to
 * write the value back. The load is fetched anew on each call, and when the position holds another
 * load class these methods stop after their base call. UpdateVisibilities picks the rows, puts the
 * formula labels into the notation of the design code and refreshes the computed wall resistance.
 */
#include "pages/eingabe_belastung_us.h"

#include <QLabel>

#include "cad/object_tree.h"
#include "pages/formel_editor.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/screen_tip.h"
#include "pages/us_page_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using namespace belastungus;
namespace t = belastungustext;

// Width in pixels of the moment tips' pictures.
constexpr int kMomentTipWidth = 230;

QString Text(int aId) {
    return QString::fromStdString(GetRes(aId));
}

// Null both for a missing position and for a load of another class, so one test of the result
// covers the two cases. The callers also rely on the reverse: a non-null load means that the
// position is non-null.
TLoadUS* LoadUS(TPZWPosition* aPosition) {
    return aPosition ? dynamic_cast<TLoadUS*>(aPosition->FLoad.get()) : nullptr;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TBelastungUSEditors::TBelastungUSEditors(TdmPZW& aDataModule) : TPageEditors(aDataModule) {}

int TBelastungUSEditors::SortOrderOf(int aItem) const {
    return SortOrder(aItem);
}

void TBelastungUSEditors::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    TPZWPosition* position = Position();
    TLoadUS* load = LoadUS(position);
    if (!aEdit || !load) return;
    // The id is read back from the edit instead of being taken from aTag, so filling switches on
    // the same id that CurrencyEditExit will see later.
    const int item = Tag(aEdit);
    const TNumberLimits limits = Limits(item, position->Bemessungsvorschrift());
    switch (item) {
        case kVu:
            ShowQuantity(aEdit, load->FV_u, limits);
            break;
        case kMux:
            ShowQuantity(aEdit, load->FM_ux, limits);
            break;
        case kMuy:
            ShowQuantity(aEdit, load->FM_uy, limits);
            break;
        // Some design codes prescribe a unit of their own for the soil pressure; without one the
        // quantity is shown the ordinary way. CurrencyEditExit makes the same choice, and the two
        // must stay paired: a value shown in one unit and committed in another would change merely
        // by leaving the field.
        case kSigmaU:
            if (const std::optional<TStressUnit> unit = SoilPressureUnit(position->Bemessungsvorschrift()))
                ShowQuantityIn(aEdit, load->FSigma_u, *unit, limits);
            else
                ShowQuantity(aEdit, load->FSigma_u, limits);
            break;
        // Two edits carry this id, edtvu_ of the one-sided wall and edtvu_r of the two-sided one.
        // Both show Fv_ur, so the value of a one-sided wall is stored as the right-hand value. The
        // same holds for kLSR with edtl_S and edtl_Sr.
        case kVuR:
            ShowQuantity(aEdit, load->Fv_ur, limits);
            break;
        case kVuL:
            ShowQuantity(aEdit, load->Fv_ul, limits);
            break;
        case kLSR:
            ShowQuantity(aEdit, load->Fl_Sr, limits);
            break;
        case kLSL:
            ShowQuantity(aEdit, load->Fl_Sl, limits);
            break;
        default:
            break;
    }
}

void TBelastungUSEditors::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    const TLoadUS* load = LoadUS(Position());
    if (aBox && load && Tag(aBox) == kIsSeismic) SilentCheck_Box(aBox, load->FIsseismic);
}

// Writes the edit that was left into the field its id stands for, as the mirror of
// InitCxCurrencyEdit. A new quantity needs a case in both switches, or it would be shown but not
// stored, or the other way round.
void TBelastungUSEditors::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TLoadUS* load = LoadUS(Position());
    if (!edit || !load) return;
    switch (Tag(edit)) {
        case kVu:
            CommitQuantity(edit, load->FV_u);
            break;
        case kMux:
            CommitQuantity(edit, load->FM_ux);
            break;
        case kMuy:
            CommitQuantity(edit, load->FM_uy);
            break;
        case kSigmaU:
            if (const std::optional<TStressUnit> unit = SoilPressureUnit(Position()->Bemessungsvorschrift()))
                CommitQuantityIn(edit, load->FSigma_u, *unit);
            else
                CommitQuantity(edit, load->FSigma_u);
            break;
        case kVuR:
            CommitQuantity(edit, load->Fv_ur);
            break;
        case kVuL:
            CommitQuantity(edit, load->Fv_ul);
            break;
        case kLSR:
            CommitQuantity(edit, load->Fl_Sr);
            break;
        case kLSL:
            CommitQuantity(edit, load->Fl_Sl);
            break;
        default:
            break;
    }
}

void TBelastungUSEditors::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TLoadUS* load = LoadUS(Position());
    // Besides foreign controls, this drops a click that leaves the box equal to the stored flag,
    // so Changed() runs just for a real change.
    if (!box || !load || Tag(box) != kIsSeismic || box->isChecked() == load->FIsseismic) return;
    load->FIsseismic = box->isChecked();
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeBelastungUS::TfrmEingabeBelastungUS(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditors(std::make_unique<TBelastungUSEditors>(aDataModule)) {
    setObjectName(QStringLiteral("frmEingabeBelastungUS"));
    MakeWhite(this);
    hscMain = new TScreenTipController(this);
    QVBoxLayout* lgMain = MakePageLayout(this);
    // Makes a container whose rows can be shown or hidden together. It returns the layout, because
    // the rows are added to that; the caller gets the container itself through parentWidget(). The
    // zero margins keep the rows inside from being indented against those placed directly on the
    // page.
    const auto group = [&](const char* aName) {
        auto* widget = new QWidget;
        widget->setObjectName(QString::fromLatin1(aName));
        QVBoxLayout* layout = MakePageLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        lgMain->addWidget(widget);
        return layout;
    };
    // The label and edit come in as references to pointers, so the call creates the controls and
    // stores them in the page's members in one go. The formula label gets no member:
    // UpdateVisibilities finds it by the name passed as aFormel, so a name changed here has to be
    // changed there too.
    const auto row = [](QBoxLayout* aLayout, const char* aGroup, QLabel*& aLabel, const char* aLabelName,
                        const char* aFormel, const char* aMarkup, TNumberEdit*& aEdit,
                        const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aEdit = MakePageNumberEdit(aEditName);
        return AddPageRow(aLayout, aGroup, aLabel, MakePageFormel(aFormel, aMarkup), aEdit);
    };
    lgVu = row(lgMain, "lgVu", lblVu, "lblVu", "feVu", "{V}_{u}", edtVu, "edtVu");
    lgMux = row(lgMain, "lgMux", lblMux, "lblMux", "feMux", "{M}_{ux}", edtMux, "edtMux");
    lgMuy = row(lgMain, "lgMuy", lblMuy, "lblMuy", "feMuy", "{M}_{uy}", edtMuy, "edtMuy");
    lgSigma_u =
        row(lgMain, "lgSigma_u", lblSigma_u, "lblSigma_u", "feSigma_u", "{σ}_{u}", edtSigma_u, "edtSigma_u");
    chkIsSeismic = new TCheckEdit;
    chkIsSeismic->setObjectName(QStringLiteral("chkIsSeismic"));
    lgIsSeismic = AddPageCheckRow(lgMain, "lgIsSeismic", chkIsSeismic);
    QVBoxLayout* one = group("lgQuerbemessungWandEinseitig");
    lgQuerbemessungWandEinseitig = one->parentWidget();
    lgvu_ = row(one, "lgvu_", lblvu_, "lblvu_", "fevu_", "{v}_{u}", edtvu_, "edtvu_");
    lgl_S = row(one, "lgl_S", lbll_S, "lbll_S", "felS_", "{l}_{S}", edtl_S, "edtl_S");
    QVBoxLayout* two = group("lgQuerbemessungWandZweiseitig");
    lgQuerbemessungWandZweiseitig = two->parentWidget();
    lgvu_r = row(two, "lgvu_r", lblvu_r, "lblvu_r", "fevu_r", "{v}_{u,r}", edtvu_r, "edtvu_r");
    lgvu_l = row(two, "lgvu_l", lblvu_l, "lblvu_l", "fevu_l", "{v}_{u,l}", edtvu_l, "edtvu_l");
    lgl_Sr = row(two, "lgl_Sr", lbll_Sr, "lbll_Sr", "felS_r", "{l}_{S,r}", edtl_Sr, "edtl_Sr");
    lgl_Sl = row(two, "lgl_Sl", lbll_Sl, "lbll_Sl", "felS_l", "{l}_{S,l}", edtl_Sl, "edtl_Sl");
    // The resistance is computed, not entered, so a label stands where the other rows have an
    // edit. Right alignment and the common edit width line it up with the numbers above.
    lblPhiv_c = MakePageLabel("lblPhiv_c");
    lblPhiv_cValue = MakePageLabel("lblPhiv_cValue");
    lblPhiv_cValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPhiv_cValue->setFixedWidth(kPageEditWidth);
    lgPhiv_c =
        AddPageRow(lgMain, "lgPhiv_c", lblPhiv_c, MakePageFormel("fePhi_vc", "{Φv}_{c}"), lblPhiv_cValue);
    lgMain->addStretch(1);
}

TfrmEingabeBelastungUS::~TfrmEingabeBelastungUS() = default;

void TfrmEingabeBelastungUS::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    // Without a US load the controls keep what they show and the handlers are not hooked by this
    // call.
    if (!LoadUS(Position())) return;
    TBelastungUSEditors& e = *FEditors;
    // Painting is held back while the ten edits and the box are filled, so the page is redrawn
    // once and not control by control.
    setUpdatesEnabled(false);
    const std::pair<TNumberEdit*, int> edits[] = {
        {edtVu, kVu},    {edtMux, kMux},  {edtMuy, kMuy}, {edtSigma_u, kSigmaU}, {edtvu_, kVuR},
        {edtvu_r, kVuR}, {edtvu_l, kVuL}, {edtl_S, kLSR}, {edtl_Sr, kLSR},       {edtl_Sl, kLSL}};
    for (const auto& [edit, item] : edits) e.InitCxCurrencyEdit(edit, item);
    e.InitCxCheckBox(chkIsSeismic, kIsSeismic);
    setUpdatesEnabled(true);
    HookControlHandlers(this);
}

void TfrmEingabeBelastungUS::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    lblVu->setText(Text(t::kVu));
    // Both moments share one resource text and differ in the axis letter appended to it.
    lblMux->setText(Text(t::kMoment) + QStringLiteral(" X"));
    lblMuy->setText(Text(t::kMoment) + QStringLiteral(" Y"));
    lblSigma_u->setText(Text(t::kSigmaU));
    chkIsSeismic->setText(Text(t::kIsSeismic));
    lblvu_->setText(Text(t::kVuWand));
    lbll_S->setText(Text(t::kLS));
    lblvu_r->setText(Text(t::kVuR));
    lblvu_l->setText(Text(t::kVuL));
    lbll_Sr->setText(Text(t::kLSR));
    lbll_Sl->setText(Text(t::kLSL));
    lblPhiv_c->setText(Text(t::kPhivc));
    // The tip takes its title from the label, so the links have to follow the setText calls above.
    // Edit and label are both linked, so the picture appears over either of them.
    for (QWidget* control : {static_cast<QWidget*>(edtMux), static_cast<QWidget*>(lblMux)})
        hscMain->Link(control, {lblMux->text(), TScreenTipPicture::EinspannmomentX, kMomentTipWidth});
    for (QWidget* control : {static_cast<QWidget*>(edtMuy), static_cast<QWidget*>(lblMuy)})
        hscMain->Link(control, {lblMuy->text(), TScreenTipPicture::EinspannmomentY, kMomentTipWidth});
}

void TfrmEingabeBelastungUS::NotifyChange(int aLastChangedItem) {
    // Other items are ignored here; what they change in the rows is handled by UpdateVisibilities.
    if (aLastChangedItem == item::kInitEditoren) InitEditoren();
}

// Shows the rows that suit the support type and the position of the concrete part. It needs both
// the column and the concrete; if either is missing, the rows stay as they were.
void TfrmEingabeBelastungUS::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    if (!position || !position->FStuetze || !position->FBeton) return;
    const TRows rows = Rows(position->FStuetze->FTyp, position->FBeton->FBauteilposition);
    setUpdatesEnabled(false);
    // The formula labels in the notation of the code.
    const TLoadSymbols symbols = Symbols(position->Bemessungsvorschrift());
    const std::pair<const char*, const char*> formulas[] = {
        {"feVu", symbols.Vu},          {"feMux", symbols.Mux},     {"feMuy", symbols.Muy},
        {"feSigma_u", symbols.SigmaU}, {"fevu_", symbols.vu},      {"fevu_r", symbols.vuR},
        {"fevu_l", symbols.vuL},       {"fePhi_vc", symbols.Phivc}};
    // The labels are looked up by object name, and a name that is not found is skipped silently.
    // The three reinforced-zone formulas are not in the list, so they keep the markup given in the
    // constructor.
    for (const auto& [name, markup] : formulas)
        if (auto* formula = findChild<TFormelEditor*>(QString::fromLatin1(name))) formula->SetFormel(markup);
    lgVu->setVisible(rows.VuMoments);
    lgMux->setVisible(rows.VuMoments);
    lgMuy->setVisible(rows.VuMoments);
    lgSigma_u->setVisible(rows.SigmaU);
    lgIsSeismic->setVisible(true);
    lgQuerbemessungWandEinseitig->setVisible(rows.WandEinseitig);
    lgQuerbemessungWandZweiseitig->setVisible(rows.WandZweiseitig);
    lgPhiv_c->setVisible(rows.Phivc);
    // These rows sit inside the two wall groups. Qt shows a child only while its parent is
    // visible, so all three can be switched alike: the row of a hidden group stays out of sight
    // even when ReinforcedZone is true.
    lgl_S->setVisible(rows.ReinforcedZone);
    lgl_Sr->setVisible(rows.ReinforcedZone);
    lgl_Sl->setVisible(rows.ReinforcedZone);
    setUpdatesEnabled(true);
    UpdateWallResistance();
    // Comes last because the space the page needs depends on which rows were switched on above.
    FitParentToContent();
}

// Recomputes the resistance from the concrete and the design code and writes it to the label,
// whether or not its row is visible. Without a position or concrete the previous text remains.
void TfrmEingabeBelastungUS::UpdateWallResistance() {
    const TPZWPosition* position = Position();
    if (!position || !position->FBeton) return;
    // The value is requested in GlobalUnit and formatted by the same class below, so number and
    // unit belong together.
    const double value =
        position->FBeton->GetVdRc_Wand(position->Bemessungsvorschrift(), TLineLoadValue::GlobalUnit);
    lblPhiv_cValue->setText(QString::fromStdString(TLineLoadValue::AsString(value, true, true, false, 0)));
}

// Translates the clicked construction into an item and puts the focus into the matching moment
// edit. A click that maps to another item does nothing.
void TfrmEingabeBelastungUS::ConstructionClicked(const TClickedConstruction& aClicked) {
    const int item = ItemOfConstruction(aClicked.SortOrder);
    if (item == kMux) FocusEdit(edtMux);
    if (item == kMuy) FocusEdit(edtMuy);
}

// The arguments are unused: a mouse press on a control brings up the view belonging to the loads,
// whichever control or button it was. The graphic comes from the binder, where SetGraphic stored
// it.
void TfrmEingabeBelastungUS::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                              Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    ActivatePageView(fDataModule, FEditors->Graphic(), TNavBarGroupType::Belastung, gdBelastung,
                     ga2D_Draufsicht);
}

}  // namespace pzw
