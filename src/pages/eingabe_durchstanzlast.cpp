/*
 * Edits the spans, loads, factors, slab thickness, load area and punching load of the current
 * position in a dialog with an optional sketch. The binder shows each value by its tag and writes
 * it to the model as soon as the field is left, so OK merely announces the result, while Cancel
 * writes back the copies taken in BeginSetup. Dependent results are refreshed through
 * RecalcDurchstanzlast, or through ShowRecalc and ShowChange when the model has already been
 * recomputed. Sketch and fields point at each other: entering a span field highlights its span,
 * and clicking a span moves the focus to its field.
 */
#include "pages/eingabe_durchstanzlast.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "pages/belastung_rules.h"
#include "pages/formel_editor.h"
#include "pages/page_rows.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {

namespace {

using namespace belastungpage;

// Sort orders of the spans in the sketch.
TGrafikDurchstanzlastFactory& SketchFactory() {
    // One factory serves all dialogs and is empty until SetSketchFactory is called. Being a local
    // static, it is built on first use, so it does not depend on the initialisation order of other
    // source files.
    static TGrafikDurchstanzlastFactory factory;
    return factory;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

bool TDurchstanzlastEditoren::InitValidateEdit(TNumberEdit* aEdit, int aTag) {
    // Returns true only if the tag is known and a value was shown. A load other than TLoadEU or a
    // missing FBeton yields false for each tag, even for those that need just one of the two.
    TPZWCustomEditoren::InitValidateEdit(aEdit, aTag);
    TPZWPosition* position = DataModule().GetCurrentPosition();
    auto* load = position ? dynamic_cast<TLoadEU*>(position->FLoad.get()) : nullptr;
    if (!aEdit || !load || !position->FBeton) return false;
    const int item = Tag(aEdit);
    int decimals = 0;
    // DialogLimits also sets decimals, so it must run before show is used; show reads both through
    // its reference capture.
    const TNumberLimits limits = DialogLimits(item, decimals);
    const std::string length = " " + TLengthValue::GetUnitSuffix();
    // Sets format and range before the value, so that the value is displayed under the limits and
    // unit of this field and not under those of an earlier call.
    const auto show = [&](std::string_view aSuffix, double aValue) {
        SetFloatFormat(aEdit, decimals, limits.Min, limits.Max, aSuffix, limits.UseMin, limits.UseMax);
        aEdit->SetValue(aValue);
    };
    switch (item) {
        case kSpannweiteLinks:
            show(length, load->FLLinks.Value());
            break;
        case kSpannweiteRechts:
            show(length, load->FLRechts.Value());
            break;
        case kSpannweiteOben:
            show(length, load->FLOben.Value());
            break;
        case kSpannweiteUnten:
            show(length, load->FLUnten.Value());
            break;
        case kFlaechenlastQk1:
            show(" kN/m²", load->FFlaechenlast_qk1);
            break;
        case kFlaechenlastQk2:
            show(" kN/m²", load->FFlaechenlast_qk2);
            break;
        case kGammaQ1:
            show("", load->FTeilsicherheitsbeiwert_Gammaq1);
            break;
        case kGammaQ2:
            show("", load->FTeilsicherheitsbeiwert_Gammaq2);
            break;
        case kPlattendicke:
            // Shown through the accessor Plattendicke(), whereas ValidateEditExit compares with
            // and writes to the field FPlattendicke.
            show(length, position->FBeton->Plattendicke());
            break;
        case kLasteinleitungsflaeche:
            // The area is shown in square metres whatever the global unit. ValidateEditExit must
            // use the same su_m2, or the number typed would be stored at the wrong scale.
            show(" " + TSurfaceValue::GetUnitSuffix(su_m2), load->FLasteinleitungsflaeche.GetValueIn(su_m2));
            break;
        case kDurchstanzlast:
            show(" kN", load->FVd);
            break;
        default:
            return false;
    }
    return true;
}

// Counterpart of InitValidateEdit: the same tags lead to the same fields. The value is stored here
// without recalculating; the load area and punching load are brought up to date elsewhere, through
// the recalculation methods.
void TDurchstanzlastEditoren::ValidateEditExit(QObject* aSender) {
    TPZWCustomEditoren::ValidateEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TPZWPosition* position = DataModule().GetCurrentPosition();
    auto* load = position ? dynamic_cast<TLoadEU*>(position->FLoad.get()) : nullptr;
    if (!edit || !load || !position->FBeton) return;
    const double value = edit->Value();
    // Starts as true and is cleared by whichever branch finds nothing to store. A new case that
    // skips the helpers must clear it itself for an unchanged value, or merely leaving the field
    // would mark the project as changed.
    bool written = true;
    // The edit holds the length in the global unit, the same unit in which Value() returns the
    // field, so the two can be compared and stored without conversion.
    const auto length = [&](TLengthValue& aField) {
        if (TLengthValue::Equal(value, aField.Value()))
            written = false;
        else
            aField.SetValueInGlobalUnit(value, false);
    };
    // Compares exactly, so the smallest difference counts. Leaving 1.5 over a stored 1.5 writes
    // nothing; 1.35 over 1.5 is stored and marks the project as changed.
    const auto number = [&](double& aField) {
        if (value == aField)
            written = false;
        else
            aField = value;
    };
    switch (Tag(edit)) {
        case kSpannweiteLinks:
            length(load->FLLinks);
            break;
        case kSpannweiteRechts:
            length(load->FLRechts);
            break;
        case kSpannweiteOben:
            length(load->FLOben);
            break;
        case kSpannweiteUnten:
            length(load->FLUnten);
            break;
        case kFlaechenlastQk1:
            number(load->FFlaechenlast_qk1);
            break;
        case kFlaechenlastQk2:
            number(load->FFlaechenlast_qk2);
            break;
        case kGammaQ1:
            number(load->FTeilsicherheitsbeiwert_Gammaq1);
            break;
        case kGammaQ2:
            number(load->FTeilsicherheitsbeiwert_Gammaq2);
            break;
        case kPlattendicke:
            length(position->FBeton->FPlattendicke);
            break;
        case kLasteinleitungsflaeche:
            if (TSurfaceValue::Equal(value, load->FLasteinleitungsflaeche.GetValueIn(su_m2)))
                written = false;
            else
                load->FLasteinleitungsflaeche.SetValueAndUnit(value, su_m2, false);
            break;
        case kDurchstanzlast:
            number(load->FVd);
            break;
        default:
            written = false;
            break;
    }
    if (written) DataModule().SetChanged(true);
}

// The subtraction works only while the four span tags are consecutive in the order Links, Rechts,
// Oben, Unten. Entering kSpannweiteOben then gives index 2. A field that is not a span gives -1,
// so the sketch is told that no span is meant.
void TDurchstanzlastEditoren::ControlEnter(QObject* aSender) {
    TPZWCustomEditoren::ControlEnter(aSender);
    if (!CustomGrafik) return;
    const int item = Tag(aSender);
    const bool span = item >= kSpannweiteLinks && item <= kSpannweiteUnten;
    CustomGrafik->HighlightBySortOrder(SketchSpanSortOrder(span ? item - kSpannweiteLinks : -1));
}

// ---- dialog ---------------------------------------------------------------------------------------

TfrmEingabeDurchstanzlast::TfrmEingabeDurchstanzlast(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TDurchstanzlastEditoren>(aDataModule)) {
    setObjectName(QStringLiteral("frmEingabeDurchstanzlast"));
    MakeWhite(this);
    auto* content = new QHBoxLayout(ClientArea());
    content->setContentsMargins(0, 0, 0, 0);
    auto* inputs = new QWidget;
    // The input column keeps its width; the sketch panel, added with stretch 1, takes up the
    // change when the dialog is resized.
    inputs->setFixedWidth(330);
    QVBoxLayout* lgMain = MakePageLayout(inputs);
    const auto edit = [](const char* aName) { return MakePageNumberEdit(aName); };
    lblSpannweite = MakePageLabel("lblSpannweite");
    QFont bold = lblSpannweite->font();
    bold.setBold(true);
    lblSpannweite->setFont(bold);
    lgMain->addWidget(lblSpannweite);
    // The formula starts with an empty index because the index letters depend on the language;
    // LoadResourceStrings sets them. The row widget is returned so that UpdateGroups can later
    // show or hide it.
    const auto span = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName,
                          TFormelEditor*& aFormel, const char* aFormelName, TNumberEdit*& aEdit,
                          const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aFormel = MakePageFormel(aFormelName, "{l}_{ }");
        aEdit = edit(aEditName);
        return AddPageRow(lgMain, aGroup, aLabel, aFormel, aEdit);
    };
    lgSpannweiteLinks = span("lgSpannweiteLinks", lblSpannweiteLinks, "lblSpannweiteLinks", feSpannweiteLinks,
                             "feSpannweiteLinks", edtSpannweiteLinks, "edtSpannweiteLinks");
    lgSpannweiteRechts =
        span("lgSpannweiteRechts", lblSpannweiteRechts, "lblSpannweiteRechts", feSpannweiteRechts,
             "feSpannweiteRechts", edtSpannweiteRechts, "edtSpannweiteRechts");
    lgSpannweiteOben = span("lgSpannweiteOben", lblSpannweiteOben, "lblSpannweiteOben", feSpannweiteOben,
                            "feSpannweiteOben", edtSpannweiteOben, "edtSpannweiteOben");
    lgSpannweiteUnten = span("lgSpannweiteUnten", lblSpannweiteUnten, "lblSpannweiteUnten", feSpannweiteUnten,
                             "feSpannweiteUnten", edtSpannweiteUnten, "edtSpannweiteUnten");
    // Unlike span, this keeps neither the row nor the formula: these rows are not switched by
    // UpdateGroups and their markup is the same in every language.
    const auto plain = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName,
                           const char* aFormelName, const char* aMarkup, TNumberEdit*& aEdit,
                           const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aEdit = edit(aEditName);
        AddPageRow(lgMain, aGroup, aLabel, MakePageFormel(aFormelName, aMarkup), aEdit);
    };
    plain("lgFlaechenlast_qk1", lblFlaechenlast_qk1, "lblFlaechenlast_qk1", "feFlaechenlast_qk1", "{q}_{k,1}",
          edtFlaechenlast_qk1, "edtFlaechenlast_qk1");
    plain("lgTeilsicherheitsbeiwert_Gammaq1", lblTeilsicherheitsbeiwert_Gammaq1,
          "lblTeilsicherheitsbeiwert_Gammaq1", "feTeilsicherheitsbeiwert_Gammaq1", "{γ}_{q,1}",
          edtTeilsicherheitsbeiwert_Gammaq1, "edtTeilsicherheitsbeiwert_Gammaq1");
    plain("lgFlaechenlast_qk2", lblFlaechenlast_qk2, "lblFlaechenlast_qk2", "feFlaechenlast_qk2", "{q}_{k,2}",
          edtFlaechenlast_qk2, "edtFlaechenlast_qk2");
    plain("lgTeilsicherheitsbeiwert_Gammaq2", lblTeilsicherheitsbeiwert_Gammaq2,
          "lblTeilsicherheitsbeiwert_Gammaq2", "feTeilsicherheitsbeiwert_Gammaq2", "{γ}_{q,2}",
          edtTeilsicherheitsbeiwert_Gammaq2, "edtTeilsicherheitsbeiwert_Gammaq2");
    plain("lgPlattendicke", lblPlattendicke, "lblPlattendicke", "fePlattendicke", "{h}_{ }", edtPlattendicke,
          "edtPlattendicke");
    plain("lgLasteinleitungsflaeche", lblLasteinleitungsflaeche, "lblLasteinleitungsflaeche",
          "feLasteinleitungsflaeche", "{A}_{ges}", edtLasteinleitungsflaeche, "edtLasteinleitungsflaeche");
    plain("lgDurchstanzlast", lblDurchstanzlast, "lblDurchstanzlast", "feDurchstanzlast", "{V}_{Ed}",
          edtDurchstanzlast, "edtDurchstanzlast");
    lblEigengewicht = MakePageLabel("lblEigengewicht");
    lblEigengewicht->setWordWrap(true);
    lgMain->addWidget(lblEigengewicht);
    lgMain->addStretch(1);
    content->addWidget(inputs);
    pnlGrafik = new QFrame;
    pnlGrafik->setObjectName(QStringLiteral("pnlGrafik"));
    pnlGrafik->setFrameShape(QFrame::StyledPanel);
    content->addWidget(pnlGrafik, 1);
    // The sketch is optional. Without a factory, or if it returns nothing, the panel stays empty,
    // which is why every later use tests the pointer first.
    if (const TGrafikDurchstanzlastFactory& factory = SketchFactory()) {
        FGrafikDurchstanzlast = factory(pnlGrafik, aDataModule);
        if (FGrafikDurchstanzlast) {
            auto* frame = new QVBoxLayout(pnlGrafik);
            frame->setContentsMargins(0, 0, 0, 0);
            frame->addWidget(FGrafikDurchstanzlast->Widget());
            FGrafikDurchstanzlast->OnConstructionClicked = [this](const TClickedConstruction& aClicked) {
                ConstructionClicked(aClicked);
            };
            // The binder gets a plain pointer and does not own the sketch; it has to be cleared
            // before the sketch goes away.
            FEditoren->CustomGrafik = FGrafikDurchstanzlast.get();
        }
    }
}

TfrmEingabeDurchstanzlast::~TfrmEingabeDurchstanzlast() {
    // the binder's reference to the sketch goes first
    FEditoren->CustomGrafik = nullptr;
}

// Affects only dialogs constructed afterwards, since the constructor asks the factory once.
void TfrmEingabeDurchstanzlast::SetSketchFactory(TGrafikDurchstanzlastFactory aFactory) {
    SketchFactory() = std::move(aFactory);
}

void TfrmEingabeDurchstanzlast::UpdateGrafik() {
    if (FGrafikDurchstanzlast) FGrafikDurchstanzlast->UpdateGrafik();
}

void TfrmEingabeDurchstanzlast::FormResize() {
    UpdateGrafik();
}

// Translates the sort order of the clicked part into a span index. A negative index stands for a
// part that is not a span; no field is focused then, but the highlight is still updated.
void TfrmEingabeDurchstanzlast::ConstructionClicked(const TClickedConstruction& aClicked) {
    TfrmPZWCustomEingabeFenster::ConstructionClicked(aClicked);
    const int span = SketchSpan(aClicked.SortOrder);
    // The order must match the indices returned by SketchSpan and the order of the span tags in
    // ControlEnter, or a click would lead to the wrong field.
    TNumberEdit* const edits[] = {edtSpannweiteLinks, edtSpannweiteRechts, edtSpannweiteOben,
                                  edtSpannweiteUnten};
    // The test for a negative index must come first, as it guards the array access. A field whose
    // row UpdateGroups has hidden, or which is disabled, does not get the focus.
    if (span >= 0 && edits[span]->isVisible() && edits[span]->isEnabled()) FocusEdit(edits[span]);
    if (FGrafikDurchstanzlast) FGrafikDurchstanzlast->HighlightBySortOrder(SketchSpanSortOrder(span));
}

// Needs no check for a position, because InitValidateEdit makes its own and returns false. It may
// be called again at any time to reload all fields from the model.
void TfrmEingabeDurchstanzlast::InitEditoren() {
    TfrmPZWCustomEingabeFenster::InitEditoren();
    TDurchstanzlastEditoren& e = *FEditoren;
    e.InitValidateEdit(edtSpannweiteLinks, kSpannweiteLinks);
    e.InitValidateEdit(edtSpannweiteRechts, kSpannweiteRechts);
    e.InitValidateEdit(edtSpannweiteOben, kSpannweiteOben);
    e.InitValidateEdit(edtSpannweiteUnten, kSpannweiteUnten);
    e.InitValidateEdit(edtFlaechenlast_qk1, kFlaechenlastQk1);
    e.InitValidateEdit(edtFlaechenlast_qk2, kFlaechenlastQk2);
    e.InitValidateEdit(edtTeilsicherheitsbeiwert_Gammaq1, kGammaQ1);
    e.InitValidateEdit(edtTeilsicherheitsbeiwert_Gammaq2, kGammaQ2);
    e.InitValidateEdit(edtPlattendicke, kPlattendicke);
    e.InitValidateEdit(edtLasteinleitungsflaeche, kLasteinleitungsflaeche);
    e.InitValidateEdit(edtDurchstanzlast, kDurchstanzlast);
}

void TfrmEingabeDurchstanzlast::BeginSetup() {
    TfrmPZWCustomEingabeFenster::BeginSetup();
    resize(900, 600);
    setMinimumSize(800, 500);
    // Keeps the values that Cancel will restore. They must be taken before the user can leave a
    // field, because each exit already alters the model. The lengths are kept in the global unit.
    if (TPZWPosition* position = fDataModule.GetCurrentPosition(); position && position->FLoad) {
        const TCustomLoad& load = *position->FLoad;
        FLLinks = load.FLLinks.Value();
        FLRechts = load.FLRechts.Value();
        FLOben = load.FLOben.Value();
        FLUnten = load.FLUnten.Value();
        if (const auto* eu = dynamic_cast<const TLoadEU*>(&load)) FVd = eu->FVd;
    }
    UpdateGroups();
}

// Lets the rules decide which spans apply to the position, given the rows shown so far.
void TfrmEingabeDurchstanzlast::UpdateGroups() {
    const TPZWPosition* position = fDataModule.GetCurrentPosition();
    if (!position) return;
    // Uses isHidden() and not isVisible(): in Qt a child of a window not yet shown counts as not
    // visible, so isVisible() would report all four rows as off during BeginSetup.
    const TSpanRows rows =
        DialogSpanRows(*position, {!lgSpannweiteLinks->isHidden(), !lgSpannweiteRechts->isHidden(),
                                   !lgSpannweiteOben->isHidden(), !lgSpannweiteUnten->isHidden()});
    lgSpannweiteLinks->setVisible(rows.Links);
    lgSpannweiteRechts->setVisible(rows.Rechts);
    lgSpannweiteOben->setVisible(rows.Oben);
    lgSpannweiteUnten->setVisible(rows.Unten);
}

void TfrmEingabeDurchstanzlast::FormShow() {
    TfrmPZWCustomEingabeFenster::FormShow();
    UpdateGrafik();
    // Brings the results up to date on opening, with kAnzeigen in place of a changed item.
    RecalcDurchstanzlast(kAnzeigen);
}

void TfrmEingabeDurchstanzlast::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    namespace t = durchstanzlasttext;
    setWindowTitle(ResText(t::kCaption));
    lblSpannweite->setText(ResText(t::kSpannweite));
    lblSpannweiteLinks->setText(ResText(t::kLinks));
    lblSpannweiteRechts->setText(ResText(t::kRechts));
    lblSpannweiteOben->setText(ResText(t::kOben));
    lblSpannweiteUnten->setText(ResText(t::kUnten));
    lblFlaechenlast_qk1->setText(ResText(t::kFlaechenlast));
    lblFlaechenlast_qk2->setText(ResText(t::kFlaechenlast));
    lblTeilsicherheitsbeiwert_Gammaq1->setText(ResText(t::kTeilsicherheitsbeiwert));
    lblTeilsicherheitsbeiwert_Gammaq2->setText(ResText(t::kTeilsicherheitsbeiwert));
    lblLasteinleitungsflaeche->setText(ResText(t::kLasteinleitungsflaeche));
    lblDurchstanzlast->setText(ResText(t::kDurchstanzlast));
    // The index comes from the language texts: a text of "li" would give the markup {l}_{li}.
    feSpannweiteLinks->SetFormel("{l}_{" + ResString(t::kIndexLinks) + "}");
    feSpannweiteRechts->SetFormel("{l}_{" + ResString(t::kIndexRechts) + "}");
    feSpannweiteOben->SetFormel("{l}_{" + ResString(t::kIndexOben) + "}");
    feSpannweiteUnten->SetFormel("{l}_{" + ResString(t::kIndexUnten) + "}");
    // These two texts depend on the model as well as the language, so they have methods of their
    // own.
    UpdatePlattendickeLabel();
    UpdateEigengewicht();
}

// Three kinds of member count as foundations and get the foundation wording; a btEinzelfundament
// does, for example. Without a position or FBeton the slab is assumed, so the label is never left
// empty.
void TfrmEingabeDurchstanzlast::UpdatePlattendickeLabel() {
    const TPZWPosition* position = fDataModule.GetCurrentPosition();
    const TBauteilposition member =
        position && position->FBeton ? position->FBeton->FBauteilposition : btMassivDecke;
    const bool foundation =
        member == btFundamentPlatte || member == btEinzelfundament || member == btStreifenFundament;
    lblPlattendicke->setText(
        ResText(foundation ? durchstanzlasttext::kFundamentdicke : durchstanzlasttext::kPlattendicke));
}

// The model is recomputed first and displayed afterwards; in the other order the fields would show
// the previous results. Both steps derive their extent from the same item.
void TfrmEingabeDurchstanzlast::RecalcDurchstanzlast(int aItem) {
    TPZWPosition* position = fDataModule.GetCurrentPosition();
    if (!position) return;
    Recalc(RecalcOf(aItem), *position);
    ShowRecalc(aItem);
}

// Display only, for a model that is already recomputed. TRecalc::Alles refreshes load area and
// punching load, any other kind except None just the punching load. The self-weight text is
// rewritten in every case.
void TfrmEingabeDurchstanzlast::ShowRecalc(int aItem) {
    const TRecalc recalc = RecalcOf(aItem);
    if (recalc == TRecalc::Alles)
        FEditoren->InitValidateEdit(edtLasteinleitungsflaeche, kLasteinleitungsflaeche);
    if (recalc != TRecalc::None) FEditoren->InitValidateEdit(edtDurchstanzlast, kDurchstanzlast);
    UpdateEigengewicht();
}

// Fills the placeholders in the order partial factor, unit weight, result, with 2, 0 and 2
// decimals and the separators of the current format settings. Without a position the result is 0
// and appears with two zero decimals.
void TfrmEingabeDurchstanzlast::UpdateEigengewicht() {
    const TPZWPosition* position = fDataModule.GetCurrentPosition();
    const double g = position ? EigengewichtDurchstanzlast(*position) : 0;
    lblEigengewicht->setText(
        ResText(durchstanzlasttext::kEigengewicht) + QLatin1Char('\n') +
        ResTextFormat(
            durchstanzlasttext::kEigengewichtFormel,
            QStringList{QString::fromStdString(numtext::Fixed(kGammaEigengewicht, 2, FormatSettings())),
                        QString::fromStdString(numtext::Fixed(kWichteStahlbeton, 0, FormatSettings())),
                        QString::fromStdString(numtext::Fixed(g, 2, FormatSettings()))}));
}

void TfrmEingabeDurchstanzlast::NotifyChange(int /*aLastChangedItem*/) {
    // The dialog is told through the loads page, whose rules answer for it (ShowChange).
}

void TfrmEingabeDurchstanzlast::ShowChange(const belastungpage::TDurchstanzlastShow& aShow) {
    // Comes first, because a full reload takes in all fields. The flags below are independent of
    // each other, so several may be acted on in one call.
    if (aShow.InitEditoren) InitEditoren();
    // the loads page's rules recomputed A_ges and V_Ed with the item's reactions
    if (aShow.Lasteinleitungsflaeche)
        FEditoren->InitValidateEdit(edtLasteinleitungsflaeche, kLasteinleitungsflaeche);
    if (aShow.Durchstanzlast) {
        FEditoren->InitValidateEdit(edtDurchstanzlast, kDurchstanzlast);
        UpdateEigengewicht();
    }
    // The rows are settled before the sketch is redrawn, and the rebuild of the graphic is
    // requested last.
    if (aShow.Edit) {
        UpdateGroups();
        UpdateGrafik();
        SetGrafikUpdateAction(uaRebuild);
    }
}

// The model already holds the edited values, so nothing is copied here; the rest of the program is
// told through the item that they were accepted.
void TfrmEingabeDurchstanzlast::ButtonOKClick(QObject* aSender) {
    TfrmPZWCustomEingabeFenster::ButtonOKClick(aSender);
    fDataModule.ProjectChanged(item::kDurchstanzlastUebernommen);
}

void TfrmEingabeDurchstanzlast::ButtonCancelClick(QObject* aSender) {
    TfrmPZWCustomEingabeFenster::ButtonCancelClick(aSender);
    TPZWPosition* position = fDataModule.GetCurrentPosition();
    if (!position || !position->FLoad) return;
    TCustomLoad& load = *position->FLoad;
    // The copies are in the global unit in which BeginSetup read them, so this restores the same
    // lengths as long as that unit has not been changed while the dialog was open.
    load.FLLinks.SetValueInGlobalUnit(FLLinks, true);
    load.FLRechts.SetValueInGlobalUnit(FLRechts, true);
    load.FLOben.SetValueInGlobalUnit(FLOben, true);
    load.FLUnten.SetValueInGlobalUnit(FLUnten, true);
    // The same cast as in BeginSetup: FVd is written back only to a load of the type it is read
    // from.
    if (auto* eu = dynamic_cast<TLoadEU*>(&load)) eu->FVd = FVd;
    // The messages on minimum flexural reinforcement in x and y are removed too, as they could
    // otherwise still refer to the values given up here.
    position->FPlausibilityList->DeletePlausibility(checkmessage::kBiegebewehrungMinX);
    position->FPlausibilityList->DeletePlausibility(checkmessage::kBiegebewehrungMinY);
}

}  // namespace pzw
