/*
 * Edits the reinforcement of the current position: ratio, steel grade and the values that go with
 * FSicherungTotaleinsturz. The binder moves values between the controls and a TBewehrungEU object,
 * choosing the field by the tag of the control. The page lays out the rows and owns a second
 * dialog for meshes and bars, which it opens from a button and keeps informed of changes.
 * ModelReaction returns the model half of the rules' answer and keeps the display half in fKept;
 * NotifyChange takes that half, refreshes the page and passes the dialog its share. When the
 * position holds another class of reinforcement, the binding methods leave the values alone.
 */
#include "pages/eingabe_bewehrung.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "app/res_text.h"
#include "pages/bewehrung_rules.h"
#include "pages/eingabe_matten_stab_bewehrung.h"
#include "pages/page_prompts.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/screen_tip.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"

namespace pzw {

namespace {

using namespace bewehrungpage;

// Turns the entries of the rules, which hold standard strings, into the pairs that FillList takes.
// The order is kept, so the rules decide the order of the list.
std::vector<std::pair<QString, int>> Entries(const std::vector<TEntry>& aList) {
    std::vector<std::pair<QString, int>> entries;
    for (const TEntry& entry : aList) entries.emplace_back(QString::fromStdString(entry.Text), entry.Value);
    return entries;
}

// Shared by the binder and the page, so both agree on when there is something to edit. It gives
// null for a missing position, for missing reinforcement and for another class; a result that is
// not null proves that the position exists.
TBewehrungEU* BewehrungOf(TPZWPosition* aPosition) {
    return aPosition ? dynamic_cast<TBewehrungEU*>(aPosition->FBewehrung.get()) : nullptr;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TBewehrungEU* TBewehrungEditoren2::Bewehrung() const {
    return BewehrungOf(Position());
}

// Shows the model value that belongs to the tag of the edit. The base call comes first, and the
// tag is read from the edit afterwards.
void TBewehrungEditoren2::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    const TBewehrungEU* b = Bewehrung();
    if (!aEdit || !b) return;
    // One range, 0 to 10000, serves the four length edits below; the ratio has its own range in
    // percent.
    const TNumberLimits length{0, 10000, true, true};
    switch (Tag(aEdit)) {
        case kRho:
            // The ratio is shown with two decimals between 0 and 100 percent, so the edit can hold
            // less than the model: 0.5236 appears as 0.52. CurrencyEditExit therefore compares
            // through RatioDiffers before it writes the ratio back.
            InitNumberFormat(aEdit, 2, 0, 100, "%", true, true);
            aEdit->SetValue(b->FRho);
            break;
        case kDintx:
            ShowNumberAs<TLengthValue>(aEdit, b->FDintx, length);
            break;
        case kDinty:
            ShowNumberAs<TLengthValue>(aEdit, b->FDinty, length);
            break;
        case kSintx:
            ShowNumberAs<TLengthValue>(aEdit, b->FSintx, length);
            break;
        case kSinty:
            ShowNumberAs<TLengthValue>(aEdit, b->FSinty, length);
            break;
        default:
            break;
    }
}

void TBewehrungEditoren2::InitCxComboBox(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    const TBewehrungEU* b = Bewehrung();
    // The test on the reinforcement covers the position too, which is used below without a test of
    // its own.
    if (!aBox || !b) return;
    aBox->setEditable(false);
    // The steel grades depend on whether the code is SIA 262 of 2013, so the list must be filled
    // again after a change of code. InitEditoren does this.
    if (Tag(aBox) == kStahlsorte)
        FillList(aBox, Entries(Stahlsorten(position->IsBemessungsvorschriftSIA262_2013())), b->FStahlsorte,
                 sstB500B);
    if (Tag(aBox) == kBetaTotaleinsturz)
        FillList(aBox, Entries(Neigungen()), b->FBetaTotaleinsturz, bnwt0Grad);
}

void TBewehrungEditoren2::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    const TBewehrungEU* b = Bewehrung();
    // Any other tag is left to the base class. The box is set through SilentCheck_Box because
    // showing the model value is not an input of the user.
    if (aBox && b && Tag(aBox) == kSicherung) SilentCheck_Box(aBox, b->FSicherungTotaleinsturz);
}

// Writes the value of the edit being left into the field that belongs to its tag. The cases match
// those of InitCxCurrencyEdit and have to be extended together with them.
void TBewehrungEditoren2::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TBewehrungEU* b = Bewehrung();
    if (!edit || !b) return;
    // The setter holds a reference to the field of the reinforcement itself, so one lambda serves
    // all five numbers without a copy that would have to be written back.
    const auto write = [&](double& aField) {
        CommitNumber(edit, aField, [&aField](double aValue) { aField = aValue; });
    };
    switch (Tag(edit)) {
        case kRho:
            // the edit shows hundredths: passing through it must not round the ratio and drop the bars
            if (RatioDiffers(edit->Value(), b->FRho)) write(b->FRho);
            break;
        case kDintx:
            write(b->FDintx);
            break;
        case kDinty:
            write(b->FDinty);
            break;
        case kSintx:
            write(b->FSintx);
            break;
        case kSinty:
            write(b->FSinty);
            break;
        default:
            break;
    }
}

// Stores the chosen entry of either list. A box carries one tag, so at most one of the two
// branches runs and a choice is reported once.
void TBewehrungEditoren2::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TBewehrungEU* b = Bewehrung();
    // Without a selection there is no value to convert, and the stored grade or angle stays.
    if (!box || !b || box->currentIndex() < 0) return;
    const int value = box->Value().toInt();
    if (Tag(box) == kStahlsorte && value != b->FStahlsorte) {
        // The cast has no range check; it relies on InitCxComboBox having made the list read-only,
        // so the number comes from one of its entries.
        b->FStahlsorte = static_cast<TStahlsorteType>(value);
        Changed();
    }
    if (Tag(box) == kBetaTotaleinsturz && value != b->FBetaTotaleinsturz) {
        b->FBetaTotaleinsturz = static_cast<TBewehrungsneigungswinkelType>(value);
        Changed();
    }
}

void TBewehrungEditoren2::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TBewehrungEU* b = Bewehrung();
    // A state equal to the stored one is dropped here, so Changed() is called only when the model
    // really gets a new value.
    if (!box || !b || Tag(box) != kSicherung || box->isChecked() == b->FSicherungTotaleinsturz) return;
    b->FSicherungTotaleinsturz = box->isChecked();
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeBewehrung::TfrmEingabeBewehrung(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEingabeMattenStabBewehrung(CreateForm<TfrmEingabeMattenStabBewehrung>(aDataModule)),
      FEditoren(std::make_unique<TBewehrungEditoren2>(aDataModule)) {
    // Builds the widgets only. The dialog and the binder already exist at this point, made in the
    // initializer list; captions and values follow in LoadResourceStrings and InitEditoren.
    setObjectName(QStringLiteral("frmEingabeBewehrung"));
    MakeWhite(this);
    QVBoxLayout* lgMain = MakePageLayout(this);
    // Takes a finished editor, since a row can hold a number edit or a list; the editor must
    // therefore be created before the call. The label is handed back through the reference, and a
    // null markup leaves the symbol out.
    const auto row = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, const char* aFormel,
                         const char* aMarkup, QWidget* aEditor) {
        aLabel = MakePageLabel(aLabelName);
        return AddPageRow(lgMain, aGroup, aLabel, aMarkup ? MakePageFormel(aFormel, aMarkup) : nullptr,
                          aEditor);
    };
    // Makes only the box; the caller puts it into a row afterwards.
    const auto list = [](const char* aName) {
        auto* box = new TComboEdit;
        box->setObjectName(QString::fromLatin1(aName));
        box->setFixedWidth(kPageEditWidth);
        return box;
    };
    edtRhoX = MakePageNumberEdit("edtRhoX");
    lgRhoX = row("lgRhoX", lblRhoX, "lblRhoX", "feRhoX", "{ρ}_{x}", edtRhoX);
    edtRhoY = MakePageNumberEdit("edtRhoY");
    lgRhoY = row("lgRhoY", lblRhoY, "lblRhoY", "feRhoY", "{ρ}_{y}", edtRhoY);
    lsi1 = new QFrame;
    lsi1->setObjectName(QStringLiteral("lsi1"));
    lsi1->setFrameShape(QFrame::HLine);
    lgMain->addWidget(lsi1);
    edtRho = MakePageNumberEdit("edtRho");
    lgRho = row("lgRho", lblRho, "lblRho", "feRho", "{ρ}_{ }", edtRho);
    btnMattenStabBewehrung = new QToolButton;
    btnMattenStabBewehrung->setObjectName(QStringLiteral("btnMattenStabBewehrung"));
    btnMattenStabBewehrung->setFixedSize(24, kPageRowHeight);
    btnMattenStabBewehrung->setText(QStringLiteral("…"));
    // A click opens the mesh and bar dialog; the Tab key passes it by (it takes no typed value).
    btnMattenStabBewehrung->setFocusPolicy(Qt::NoFocus);
    // Index 1 puts the button behind the first item of the row. The unchecked cast needs the row's
    // layout to be a QHBoxLayout.
    static_cast<QHBoxLayout*>(lgRho->layout())->insertWidget(1, btnMattenStabBewehrung);
    connect(btnMattenStabBewehrung, &QToolButton::clicked, this, [this] { btnMattenStabBewehrungClick(); });
    cbStahlsorte = list("cbStahlsorte");
    lgStahlsorte = row("lgStahlsorte", lblStahlsorte, "lblStahlsorte", nullptr, nullptr, cbStahlsorte);
    chkSicherungTotaleinsturz = new TCheckEdit;
    chkSicherungTotaleinsturz->setObjectName(QStringLiteral("chkSicherungTotaleinsturz"));
    lgSicherungTotaleinsturz = AddPageCheckRow(lgMain, "lgSicherungTotaleinsturz", chkSicherungTotaleinsturz);
    edtStatischeHoehe_dintx = MakePageNumberEdit("edtStatischeHoehe_dintx");
    lgStatischeHoehe_dintx = row("lgStatischeHoehe_dintx", lblStatischeHoehe_dintx, "lblStatischeHoehe_dintx",
                                 "feStatischeHoehe_dintx", "{d}_{int,x}", edtStatischeHoehe_dintx);
    edtStatischeHoehe_dinty = MakePageNumberEdit("edtStatischeHoehe_dinty");
    lgStatischeHoehe_dinty = row("lgStatischeHoehe_dinty", lblStatischeHoehe_dinty, "lblStatischeHoehe_dinty",
                                 "feStatischeHoehe_dinty", "{d}_{int,y}", edtStatischeHoehe_dinty);
    edtSummeStababstaende_sintx = MakePageNumberEdit("edtSummeStababstaende_sintx");
    lgSummeStababstaende_sintx =
        row("lgSummeStababstaende_sintx", lblSummeStababstaende_sintx, "lblSummeStababstaende_sintx",
            "feSummeStababstaende_sintx", "{s}_{int,x}", edtSummeStababstaende_sintx);
    edtSummeStababstaende_sinty = MakePageNumberEdit("edtSummeStababstaende_sinty");
    lgSummeStababstaende_sinty =
        row("lgSummeStababstaende_sinty", lblSummeStababstaende_sinty, "lblSummeStababstaende_sinty",
            "feSummeStababstaende_sinty", "{s}_{int,y}", edtSummeStababstaende_sinty);
    cbBeta = list("cbBeta");
    lgBeta = row("lgBeta", lblBeta, "lblBeta", "feBeta", "β", cbBeta);
    lgMain->addStretch(1);
    // The controller must exist before LoadResourceStrings runs, which links the labels to it.
    hscMain = new TScreenTipController(this);
}

TfrmEingabeBewehrung::~TfrmEingabeBewehrung() {
    // The resets fix the order: first the binder, then the dialog. Both are gone before the base
    // class destroys the child widgets.
    FEditoren.reset();
    FEingabeMattenStabBewehrung.reset();
}

TBewehrungEU* TfrmEingabeBewehrung::Bewehrung() const {
    return BewehrungOf(Position());
}

double TfrmEingabeBewehrung::Nutzhoehe() const {
    // Gives 0 when there is no position or no concrete, so the caller must be ready for a depth of
    // zero. The value is read through the base class of the concrete and does not depend on the
    // code family.
    const TPZWPosition* position = Position();
    return position && position->FBeton ? position->FBeton->Nutzhoehe() : 0.0;
}

void TfrmEingabeBewehrung::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    SetTag(btnMattenStabBewehrung, kBewehrungBestaetigt);
    // Setup is the one item on which UpdateBewehrungsgrad acts. It works on the reinforcement
    // object, not on the controls, which get their values in InitEditoren.
    UpdateBewehrungsgrad(kSetup);
}

void TfrmEingabeBewehrung::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    // The return stands before the repaint is switched off, so it cannot leave the page without
    // painting.
    if (!Bewehrung()) return;
    TBewehrungEditoren2& e = *FEditoren;
    setUpdatesEnabled(false);
    // Each call binds a control to its item and shows the model value. A control left out here
    // would have no item, and its input would match no case in the handlers of the binder.
    e.InitCxComboBox(cbStahlsorte, kStahlsorte);
    e.InitCxComboBox(cbBeta, kBetaTotaleinsturz);
    e.InitCxCurrencyEdit(edtRho, kRho);
    e.InitCxCurrencyEdit(edtStatischeHoehe_dintx, kDintx);
    e.InitCxCurrencyEdit(edtStatischeHoehe_dinty, kDinty);
    e.InitCxCurrencyEdit(edtSummeStababstaende_sintx, kSintx);
    e.InitCxCurrencyEdit(edtSummeStababstaende_sinty, kSinty);
    e.InitCxCheckBox(chkSicherungTotaleinsturz, kSicherung);
    setUpdatesEnabled(true);
    // Hooking follows the filling, so the handlers find controls with their items in place. A
    // reaction with the InitEditoren flag brings the page through here again.
    HookControlHandlers(this);
}

void TfrmEingabeBewehrung::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    namespace t = bewehrungtext;
    lblRho->setText(ResText(t::kRho));
    lblStahlsorte->setText(ResText(t::kStahlsorte));
    chkSicherungTotaleinsturz->setText(ResText(t::kSicherung));
    // X and Y are added in code, so one text per language serves both directions.
    lblStatischeHoehe_dintx->setText(ResText(t::kDint) + QStringLiteral(" X"));
    lblStatischeHoehe_dinty->setText(ResText(t::kDint) + QStringLiteral(" Y"));
    lblSummeStababstaende_sintx->setText(ResText(t::kSint) + QStringLiteral(" X"));
    lblSummeStababstaende_sinty->setText(ResText(t::kSint) + QStringLiteral(" Y"));
    lblBeta->setText(ResText(t::kBeta));
    lblRhoX->setText(ResText(t::kBewehrungsgrad) + QStringLiteral(" X"));
    lblRhoY->setText(ResText(t::kBewehrungsgrad) + QStringLiteral(" Y"));
    using P = TScreenTipPicture;
    // The tips take over the text of the labels, so the links must come after the captions are set
    // and be made again when the language changes.
    hscMain->Link(lblStatischeHoehe_dintx, {lblStatischeHoehe_dintx->text(), P::IntegritaetDint, 200});
    hscMain->Link(lblSummeStababstaende_sintx,
                  {lblSummeStababstaende_sintx->text(), P::IntegritaetSint, 200});
    hscMain->Link(lblBeta, {lblBeta->text(), P::IntegritaetBeta, 200});
    btnMattenStabBewehrung->setToolTip(ResText(t::kCaption));
}

void TfrmEingabeBewehrung::UpdateBewehrungsgrad(int aItem) {
    TBewehrungEU* b = Bewehrung();
    // Only the setup item leads to an update; for other items the call has no effect. The
    // effective depth goes along because the rules do not get the position here.
    if (b && aItem == kSetup) UpdateOnSetup(*b, Nutzhoehe());
}

bewehrungpage::TPageState TfrmEingabeBewehrung::PageState() const {
    // ModelReaction and the second path in NotifyChange both take the page state from here, so the
    // rules see the same project kind in either case.
    return {fDataModule.Project().ProjektKennung()};
}

// Asks the rules once, keeps the display half for NotifyChange under the same item and moves the
// model half out to the caller.
TModelReaction TfrmEingabeBewehrung::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    TReaction reaction = Reaction(aItem, aPosition, PageState());
    fKept.Keep(aItem, reaction.Show);
    return std::move(reaction.Model);
}

// The reinforcement was written with the item's reactions (bewehrungpage::Reaction); the page
// and its dialog show it.
void TfrmEingabeBewehrung::NotifyChange(int aLastChangedItem) {
    TPZWPosition* position = Position();
    // Without a position the rules cannot be asked, as they need one to work on. The dialog is
    // still told of the change, then the page stops.
    if (!position) {
        FEingabeMattenStabBewehrung->NotifyChange(aLastChangedItem);
        return;
    }
    // Uses the display half that ModelReaction kept for this item; the lambda works it out again
    // only if there is none.
    const TShow show =
        fKept.Take(aLastChangedItem, [&] { return Reaction(aLastChangedItem, *position, PageState()).Show; });
    // The page's own controls need a TBewehrungEU and a concrete. The dialog is served after this
    // block in any case, since it does not depend on this test.
    if (Bewehrung() && position->FBeton) {
        // The notice about the new depth is raised before the edits are filled again.
        if (show.NutzhoeheNotice) PagePrompts().Notice(edtRho, bewehrungtext::kNeueNutzhoehe);
        if (show.InitEditoren) InitEditoren();
        if (show.Sicherung) FEditoren->InitCxCheckBox(chkSicherungTotaleinsturz, kSicherung);
        if (show.SicherungsWerte) {
            // The four values are refreshed as a group, each through the binder, so limits and
            // format are set along with the number.
            for (auto [edit, item] : {std::pair{edtStatischeHoehe_dintx, kDintx},
                                      {edtStatischeHoehe_dinty, kDinty},
                                      {edtSummeStababstaende_sintx, kSintx},
                                      {edtSummeStababstaende_sinty, kSinty}})
                FEditoren->InitCxCurrencyEdit(edit, item);
        }
        // With uaNone the answer asks for no redraw, and an action requested earlier is not
        // overwritten.
        if (show.Grafik != uaNone) SetGrafikUpdateAction(show.Grafik);
    }
    FEingabeMattenStabBewehrung->Show(show.MattenStab);
}

void TfrmEingabeBewehrung::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    const TBewehrungEU* b = Bewehrung();
    // If a part of the position is missing, the rows keep their present state; the rules below
    // need both the concrete and the column.
    if (!position || !b || !position->FBeton || !position->FStuetze) return;
    const TBemessungsvorschriftPZW code = position->Bemessungsvorschrift();
    setUpdatesEnabled(false);
    lgRhoX->setVisible(false);
    lgRhoY->setVisible(false);
    lsi1->setVisible(false);
    // Whether the check box is offered depends on the code, the member type and the column type
    // together.
    lgSicherungTotaleinsturz->setVisible(
        ShowSicherung(code, position->FBeton->FBauteilposition, position->FStuetze->FTyp));
    // The five rows below appear and vanish as one group. They depend on the code and on the
    // stored state of the check box, so ticking the box has to be followed by a call of this
    // method.
    const bool integritaet = ShowIntegritaet(code, b->FSicherungTotaleinsturz);
    for (QWidget* group : {lgStatischeHoehe_dintx, lgStatischeHoehe_dinty, lgSummeStababstaende_sintx,
                           lgSummeStababstaende_sinty, lgBeta})
        group->setVisible(integritaet);
    setUpdatesEnabled(true);
    // The height is fitted last, when it is settled which rows are visible.
    FitParentToContent();
}

void TfrmEingabeBewehrung::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                            Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    // Each call asks for the reinforcement group with its section view, whatever button or key was
    // pressed.
    ActivatePageView(fDataModule, FEditoren->Graphic(), TNavBarGroupType::Bewehrung, gdBewehrung,
                     ga2D_Schnitt);
}

void TfrmEingabeBewehrung::btnMattenStabBewehrungClick() {
    // The handler is handed over at each opening, so the dialog uses the one the page has now,
    // even if it was set after the page was built.
    FEingabeMattenStabBewehrung->OnSetGrafikUpdateAction = OnSetGrafikUpdateAction;
    // Init must come before ShowModal, which holds this method until the dialog is closed; a later
    // call would come too late for the user.
    FEingabeMattenStabBewehrung->Init();
    FEingabeMattenStabBewehrung->ShowModal();
}

}  // namespace pzw
