/*
 * Connects the fields of the column page with the support and the load of the current position.
 * The binder shows stored values in the edits and, when an edit is left or the box is clicked,
 * writes the input back and reports it with Changed. The page runs in two turns: ModelReaction
 * asks the rules, remembers the influence length C and keeps the display part of the answer, and
 * NotifyChange later takes that part and refreshes what it names. Both turns share fShownC and
 * fKept, so the reset note works only when ModelReaction has run before NotifyChange. Which rows
 * are visible is decided by the rules, not here.
 */
#include "pages/eingabe_stuetze.h"

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "pages/formel_editor.h"
#include "pages/page_prompts.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/stuetze_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using namespace stuetzepage;

// Builds the formula markup of a span sign with its index taken from the language texts. An index
// text "left" gives "{l}_{left}".
std::string SpanFormel(int aIndexText) {
    return "{l}_{" + ResString(aIndexText) + "}";
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TStuetzeEditoren2::TStuetzeEditoren2(TdmPZW& aDataModule, QWidget* aPage)
    : TPageEditors(aDataModule), fPage(aPage) {}

int TStuetzeEditoren2::SortOrderOf(int aItem) const {
    return SortOrder(aItem);
}

// The base call comes first and the item is then read from the edit itself, not from aTag. Without
// a support or a load no value is shown, even for the column dimensions, which need only the
// support.
void TStuetzeEditoren2::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    TPZWPosition* position = Position();
    if (!aEdit || !position || !position->FStuetze || !position->FLoad) return;
    TCustomStuetze& stuetze = *position->FStuetze;
    TCustomLoad& load = *position->FLoad;
    const int item = Tag(aEdit);
    // The limits depend on whether the global length unit is millimetres, so they are determined
    // anew with each binding and not kept.
    const TNumberLimits limits = Limits(item, TLengthValue::GlobalUnit == lu_mm);
    switch (item) {
        // The diameter has no field of its own in the model: it is shown from FA, the same
        // quantity as side A. The wall width edit also arrives here, as it is bound with the item
        // of A.
        case kStuetzeA:
        case kStuetzeDurchmesser:
            ShowQuantity(aEdit, stuetze.FA, limits);
            break;
        case kStuetzeB:
            ShowQuantity(aEdit, stuetze.FB, limits);
            break;
        case kStuetzeC:
            ShowQuantity(aEdit, stuetze.FC, limits);
            break;
        case kStuetzeRandA:
            ShowQuantity(aEdit, stuetze.FRandA, limits);
            break;
        case kStuetzeRandB:
            ShowQuantity(aEdit, stuetze.FRandB, limits);
            break;
        case kSpannweiteLinks:
            ShowQuantity(aEdit, load.FLLinks, limits);
            break;
        case kSpannweiteRechts:
            ShowQuantity(aEdit, load.FLRechts, limits);
            break;
        case kSpannweiteOben:
            ShowQuantity(aEdit, load.FLOben, limits);
            break;
        case kSpannweiteUnten:
            ShowQuantity(aEdit, load.FLUnten, limits);
            break;
        default:
            break;
    }
}

// A support that is not a TStuetzeEC2, or a missing one, makes the cast yield null, and the box is
// then shown unchecked.
void TStuetzeEditoren2::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (!aBox || !position || Tag(aBox) != kQuerkraftbereiche) return;
    const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(position->FStuetze.get());
    SilentCheck_Box(aBox, ec2 && ec2->FQuerkraftbereicheBemessen);
}

// Writes the edit that was left back to the model. Most quantities go through CommitQuantity; the
// diameter and the influence length have their own path, because one sets two fields and the other
// may need a question first.
void TStuetzeEditoren2::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!edit || !position || !position->FStuetze || !position->FLoad) return;
    TCustomStuetze& stuetze = *position->FStuetze;
    TCustomLoad& load = *position->FLoad;
    // Follow-up step for the support's dimensions and edge distances, which brings the spans up to
    // the new geometry. The four span edits are committed without it. It captures the position
    // pointer by value and is used only within this call.
    const auto spans = [position] { position->InitSpannweiten(); };
    switch (Tag(edit)) {
        case kStuetzeA:
            CommitQuantity(edit, stuetze.FA, spans);
            break;
        case kStuetzeDurchmesser: {
            // a diameter equal to A but not to B still sets both
            const double value = edit->Value();
            // Both sides are compared, so leaving the edit unchanged reports nothing. With A = 300
            // and B = 400, typing 300 passes this test and makes both 300; with A = B = 300 it
            // ends here.
            if (TLengthValue::Equal(value, stuetze.A()) && TLengthValue::Equal(value, stuetze.B())) break;
            stuetze.FA.SetValueInGlobalUnit(value, false);
            stuetze.FB.SetValueInGlobalUnit(value, false);
            // The spans are initialised before Changed, so whoever reacts to the report already
            // finds them matching the new diameter.
            spans();
            Changed();
            break;
        }
        case kStuetzeB:
            CommitQuantity(edit, stuetze.FB, spans);
            break;
        case kStuetzeC:
            CommitEinflusslaenge(edit);
            break;
        case kStuetzeRandA:
            CommitQuantity(edit, stuetze.FRandA, spans);
            break;
        case kStuetzeRandB:
            CommitQuantity(edit, stuetze.FRandB, spans);
            break;
        case kSpannweiteLinks:
            CommitQuantity(edit, load.FLLinks);
            break;
        case kSpannweiteRechts:
            CommitQuantity(edit, load.FLRechts);
            break;
        case kSpannweiteOben:
            CommitQuantity(edit, load.FLOben);
            break;
        case kSpannweiteUnten:
            CommitQuantity(edit, load.FLUnten);
            break;
        default:
            break;
    }
}

// Decides what happens to a typed influence length. The caller must have checked the position and
// its support, since both are dereferenced here without a test.
void TStuetzeEditoren2::CommitEinflusslaenge(TNumberEdit* aEdit) {
    TPZWPosition& position = *Position();
    TCustomStuetze& stuetze = *position.FStuetze;
    const double value = aEdit->Value();
    // The comparison value needs the effective depth of the concrete; without concrete the rule
    // gets 0 as the computed length.
    const double computed = position.FBeton ? stuetze.CalcC(position.FBeton->Nutzhoehe()) : 0;
    // The rule sees the typed, the stored and the computed length together with the design code,
    // and answers with a kind and, for a question, the text to ask with.
    const TEinflusslaengeStep step =
        EinflusslaengeStep(value, stuetze.C(), computed, position.Bemessungsvorschrift());
    bool store = false;
    // Nothing is the one answer that leaves without a report. Store accepts at once, Ask accepts
    // only when the user confirms, and Refuse keeps store at false.
    switch (step.Kind) {
        case TEinflusslaengeStep::Nothing:
            return;
        case TEinflusslaengeStep::Store:
            store = true;
            break;
        case TEinflusslaengeStep::Ask:
            store = PagePrompts().AskOKCancel(fPage, step.TextId);
            break;
        case TEinflusslaengeStep::Refuse:
            break;
    }
    // A value that is not accepted is replaced in the edit by the stored one. If C is 500, 900 is
    // typed and the question is cancelled, the edit shows 500 again and FC stays untouched.
    if (store)
        stuetze.FC.SetValueInGlobalUnit(value, false);
    else
        aEdit->SetValue(stuetze.C());
    // reported also when nothing was stored
    Changed();
}

void TStuetzeEditoren2::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!box || !position || Tag(box) != kQuerkraftbereiche) return;
    auto* ec2 = dynamic_cast<TStuetzeEC2*>(position->FStuetze.get());
    // A box that already agrees with the flag is ignored, so setting the box from the model does
    // not come back as a change by the user.
    if (!ec2 || box->isChecked() == ec2->FQuerkraftbereicheBemessen) return;
    ec2->FQuerkraftbereicheBemessen = box->isChecked();
    // Switching the zones on puts another item in place as the last changed one, and this has to
    // happen before Changed reports. Switching them off leaves the last changed item alone.
    if (ec2->FQuerkraftbereicheBemessen) SetLastChangedItem(kAussparungenAlleLoeschen);
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeStuetze::TfrmEingabeStuetze(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TStuetzeEditoren2>(aDataModule, this)) {
    setObjectName(QStringLiteral("frmEingabeStuetze"));
    MakeWhite(this);
    QVBoxLayout* lgMain = MakePageLayout(this);
    // Creates the label, formula and edit of one row, stores them in the members passed by
    // reference and returns the row widget, which UpdateVisibilities later shows or hides. The
    // order of the calls is the order of the rows on the page.
    const auto row = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, TFormelEditor*& aFormel,
                         const char* aFormelName, const char* aMarkup, TNumberEdit*& aEdit,
                         const char* aEditName, QBoxLayout* aInto) {
        aLabel = MakePageLabel(aLabelName);
        aFormel = MakePageFormel(aFormelName, aMarkup);
        aEdit = MakePageNumberEdit(aEditName);
        return AddPageRow(aInto, aGroup, aLabel, aFormel, aEdit);
    };
    // The markup given here is a starting value. LoadResourceStrings sets the signs of the
    // diameter, A, B, the edge distances and the spans again by design code or language; those of
    // the wall width and of C stay as written here.
    lgStuetzeDurchmesser =
        row("lgStuetzeDurchmesser", lblStuetzeDurchmesser, "lblStuetzeDurchmesser", feStuetzeDurchmesser,
            "feStuetzeDurchmesser", "{d}_{st}", edtStuetzeDurchmesser, "edtStuetzeDurchmesser", lgMain);
    lgWandbreite = row("lgWandbreite", lblWandbreite, "lblWandbreite", feWandbreite, "feWandbreite",
                       "{b}_{ }", edtWandbreite, "edtWandbreite", lgMain);
    lgStuetzeA = row("lgStuetzeA", lblStuetzeA, "lblStuetzeA", feStuetzeA, "feStuetzeA", "{a}_{ }",
                     edtStuetzeA, "edtStuetzeA", lgMain);
    lgStuetzeB = row("lgStuetzeB", lblStuetzeB, "lblStuetzeB", feStuetzeB, "feStuetzeB", "{b}_{ }",
                     edtStuetzeB, "edtStuetzeB", lgMain);
    lgStuetzeC = row("lgStuetzeC", lblStuetzeC, "lblStuetzeC", feStuetzeC, "feStuetzeC", "{c}_{ }",
                     edtStuetzeC, "edtStuetzeC", lgMain);
    lgStuetzeRandA = row("lgStuetzeRandA", lblStuetzeRandA, "lblStuetzeRandA", feStuetzeRandA,
                         "feStuetzeRandA", "{r}_{a}", edtStuetzeRandA, "edtStuetzeRandA", lgMain);
    lgStuetzeRandB = row("lgStuetzeRandB", lblStuetzeRandB, "lblStuetzeRandB", feStuetzeRandB,
                         "feStuetzeRandB", "{r}_{b}", edtStuetzeRandB, "edtStuetzeRandB", lgMain);
    chkQuerkraftBeruecksichtigen = new TCheckEdit;
    chkQuerkraftBeruecksichtigen->setObjectName(QStringLiteral("chkQuerkraftBeruecksichtigen"));
    lgQuerkraftBeruecksichtigen =
        AddPageCheckRow(lgMain, "lgQuerkraftBeruecksichtigen", chkQuerkraftBeruecksichtigen);
    // The span rows get a container of their own, so the whole block can be hidden together as
    // well as row by row.
    lgSpannweiten = new QWidget;
    lgSpannweiten->setObjectName(QStringLiteral("lgSpannweiten"));
    auto* spans = new QVBoxLayout(lgSpannweiten);
    spans->setContentsMargins(0, 0, 0, 0);
    spans->setSpacing(3);
    lgSpannweiteLinks =
        row("lgSpannweiteLinks", lblSpannweiteLinks, "lblSpannweiteLinks", feSpannweiteLinks,
            "feSpannweiteLinks", "{l}_{left}", edtSpannweiteLinks, "edtSpannweiteLinks", spans);
    lgSpannweiteRechts =
        row("lgSpannweiteRechts", lblSpannweiteRechts, "lblSpannweiteRechts", feSpannweiteRechts,
            "feSpannweiteRechts", "{l}_{right}", edtSpannweiteRechts, "edtSpannweiteRechts", spans);
    lgSpannweiteOben = row("lgSpannweiteOben", lblSpannweiteOben, "lblSpannweiteOben", feSpannweiteOben,
                           "feSpannweiteOben", "{l}_{top}", edtSpannweiteOben, "edtSpannweiteOben", spans);
    lgSpannweiteUnten =
        row("lgSpannweiteUnten", lblSpannweiteUnten, "lblSpannweiteUnten", feSpannweiteUnten,
            "feSpannweiteUnten", "{l}_{bottom}", edtSpannweiteUnten, "edtSpannweiteUnten", spans);
    lgMain->addWidget(lgSpannweiten);
    // The stretch at the end takes up spare height and keeps the rows together at the top.
    lgMain->addStretch(1);
}

TfrmEingabeStuetze::~TfrmEingabeStuetze() = default;

// First turn of a change. The method is const but fills two mutable members for the second turn:
// the present C, and the display part of the rules' answer filed under the item.
TModelReaction TfrmEingabeStuetze::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    // Without a support there is no length to compare with later, and the empty optional then
    // suppresses the reset note.
    fShownC = aPosition.FStuetze ? std::optional<double>(aPosition.FStuetze->C()) : std::nullopt;
    stuetzepage::TReaction reaction = Reaction(aItem, aPosition, PageState());
    fKept.Keep(aItem, reaction.Show);
    // Being a member of a local object, Model would be copied by a plain return; the explicit move
    // avoids that.
    return std::move(reaction.Model);
}

// Loads every edit from the model. Without a support it leaves early, before the control handlers
// are hooked.
void TfrmEingabeStuetze::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    TPZWPosition* position = Position();
    if (!position || !position->FStuetze) return;
    TStuetzeEditoren2& e = *FEditoren;
    e.InitCxCurrencyEdit(edtStuetzeA, kStuetzeA);
    e.InitCxCurrencyEdit(edtStuetzeB, kStuetzeB);
    e.InitCxCurrencyEdit(edtStuetzeC, kStuetzeC);
    e.InitCxCurrencyEdit(edtStuetzeRandA, kStuetzeRandA);
    e.InitCxCurrencyEdit(edtStuetzeRandB, kStuetzeRandB);
    e.InitCxCurrencyEdit(edtStuetzeDurchmesser, kStuetzeDurchmesser);
    // Wall width and side A are two edits for the same item, so each shows and writes FA; the rows
    // decide which one the user sees.
    e.InitCxCurrencyEdit(edtWandbreite, kStuetzeA);
    e.InitCxCurrencyEdit(edtSpannweiteLinks, kSpannweiteLinks);
    e.InitCxCurrencyEdit(edtSpannweiteRechts, kSpannweiteRechts);
    e.InitCxCurrencyEdit(edtSpannweiteOben, kSpannweiteOben);
    e.InitCxCurrencyEdit(edtSpannweiteUnten, kSpannweiteUnten);
    e.InitCxCheckBox(chkQuerkraftBeruecksichtigen, kQuerkraftbereiche);
    // C is marked against the computed length, which can be had only with the effective depth of
    // the concrete. Without concrete the marking is left as it is.
    if (position->FBeton) {
        const TCustomStuetze& stuetze = *position->FStuetze;
        MarkDeviation(edtStuetzeC, stuetze.CalcC(position->FBeton->Nutzhoehe()), stuetze.C());
    }
    HookControlHandlers(this);
}

void TfrmEingabeStuetze::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    // Setup mode is switched off right after the base class has begun the setup. PageState passes
    // this mode to the rules, so it affects their answers.
    SetSetupModus(false);
}

// Sets the captions and the formula signs. The signs are chosen by design code only here, so they
// follow a change of code when this method runs again.
void TfrmEingabeStuetze::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    namespace t = stuetzetext;
    lblStuetzeA->setText(ResText(t::kA));
    lblStuetzeB->setText(ResText(t::kB));
    lblStuetzeC->setText(ResText(t::kC));
    lblStuetzeRandA->setText(ResText(t::kRand) + QStringLiteral(" A"));
    lblStuetzeRandB->setText(ResText(t::kRand) + QStringLiteral(" B"));
    lblStuetzeDurchmesser->setText(ResText(t::kDurchmesser));
    lblWandbreite->setText(ResText(t::kWandbreite));
    chkQuerkraftBeruecksichtigen->setText(ResText(t::kQuerkraftbereiche));
    const std::pair<QLabel*, int> spanLabels[] = {{lblSpannweiteLinks, t::kLinks},
                                                  {lblSpannweiteRechts, t::kRechts},
                                                  {lblSpannweiteOben, t::kOben},
                                                  {lblSpannweiteUnten, t::kUnten}};
    for (const auto& [label, side] : spanLabels)
        label->setText(ResText(t::kSpannweite) + ' ' + ResText(side));
    feSpannweiteLinks->SetFormel(SpanFormel(t::kIndexLinks));
    feSpannweiteRechts->SetFormel(SpanFormel(t::kIndexRechts));
    feSpannweiteOben->SetFormel(SpanFormel(t::kIndexOben));
    feSpannweiteUnten->SetFormel(SpanFormel(t::kIndexUnten));
    const TPZWPosition* position = Position();
    // Without a position the signs of the other design codes are used.
    const bool us = position && position->IsBemessungsvorschriftUS();
    feStuetzeA->SetFormel(us ? "{c}_{x}" : "{a}_{ }");
    feStuetzeB->SetFormel(us ? "{c}_{y}" : "{b}_{ }");
    feStuetzeRandA->SetFormel(us ? "{r}_{x}" : "{r}_{a}");
    feStuetzeRandB->SetFormel(us ? "{r}_{y}" : "{r}_{b}");
    feStuetzeDurchmesser->SetFormel(us ? "{d}_{col}" : "{d}_{st}");
    // This must come after the plain caption of B set above, because for a wall end or corner it
    // replaces that caption.
    UpdateLabelB();
}

void TfrmEingabeStuetze::UpdateLabelB() {
    const TPZWPosition* position = Position();
    // Without a position or a support the caption falls back to that of the column.
    const bool wall = position && position->FStuetze &&
                      (position->FStuetze->FTyp == stWandEnde || position->FStuetze->FTyp == stWandEcke);
    lblStuetzeB->setText(ResText(wall ? stuetzetext::kBWand : stuetzetext::kB));
}

// The arguments play no part: whichever control is pressed, the graphics window is turned to the
// column group and the plan view.
void TfrmEingabeStuetze::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                          Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    ActivatePageView(fDataModule, FEditoren->Graphic(), TNavBarGroupType::Stuetze, gdStuetze,
                     ga2D_Draufsicht);
}

// Moves the focus to the edit that belongs to the clicked part of the drawing. The support type
// goes into the choice along with the sort order, as the diameter, the wall width and side A are
// different edits for one quantity.
void TfrmEingabeStuetze::ConstructionClicked(const TClickedConstruction& aClicked) {
    const TPZWPosition* position = Position();
    if (!position || !position->FStuetze) return;
    switch (EditOfConstruction(aClicked.SortOrder, position->FStuetze->FTyp)) {
        case TEdit::Durchmesser:
            FocusEdit(edtStuetzeDurchmesser);
            break;
        case TEdit::Wandbreite:
            FocusEdit(edtWandbreite);
            break;
        case TEdit::A:
            FocusEdit(edtStuetzeA);
            break;
        case TEdit::B:
            FocusEdit(edtStuetzeB);
            break;
        case TEdit::C:
            FocusEdit(edtStuetzeC);
            break;
        case TEdit::RandA:
            FocusEdit(edtStuetzeRandA);
            break;
        case TEdit::RandB:
            FocusEdit(edtStuetzeRandB);
            break;
        case TEdit::None:
            break;
    }
}

void TfrmEingabeStuetze::ShowInfluenceLengthReset() {
    // Said once, and only when C changed; the note takes no keyboard, so typing goes on.
    const TPZWPosition* position = Position();
    // An empty fShownC means that no length was recorded for this change, or that it has already
    // been dealt with.
    if (!position || !position->FStuetze || !fShownC) return;
    if (!TLengthValue::Equal(*fShownC, position->FStuetze->C()))
        PagePrompts().Notice(edtStuetzeC, stuetzetext::kEinflusslaengeZurueck);
    // Cleared even when no note was shown. If C was 500 and is still 500, nothing appears, and a
    // second call before the next ModelReaction ends at the guard above.
    fShownC.reset();
}

// Second turn of a change: carries out the display steps the rules asked for. Each step has its
// own flag, so a change can refresh a single mark without reloading the edits.
void TfrmEingabeStuetze::NotifyChange(int aLastChangedItem) {
    TPZWPosition* position = Position();
    if (!position || !position->FStuetze) return;
    // Takes the answer kept by ModelReaction for this item. The lambda is the means of asking the
    // rules afresh, now against the position as it stands after the change.
    const TShow show =
        fKept.Take(aLastChangedItem, [&] { return Reaction(aLastChangedItem, *position, PageState()).Show; });
    if (show.LabelB) UpdateLabelB();
    if (show.InfluenceLengthNotice) ShowInfluenceLengthReset();
    if (show.InitEditoren) InitEditoren();
    if (show.DeviationC && position->FBeton)
        MarkDeviation(edtStuetzeC, position->FStuetze->CalcC(position->FBeton->Nutzhoehe()),
                      position->FStuetze->C());
    if (show.Grafik != uaNone) SetGrafikUpdateAction(show.Grafik);
    // Runs whatever the rules answered, since it finds out by itself whether box and flag differ.
    ShowShearZones();
}

void TfrmEingabeStuetze::ShowShearZones() {
    const TPZWPosition* position = Position();
    if (!position) return;
    const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(position->FStuetze.get());
    // Acts only when the box and the flag disagree, which spares the layout work on other changes.
    // The box is brought to the flag, never the flag to the box, and the rows are then determined
    // again.
    if (!ec2 || chkQuerkraftBeruecksichtigen->isChecked() == ec2->FQuerkraftbereicheBemessen) return;
    FEditoren->InitCxCheckBox(chkQuerkraftBeruecksichtigen, kQuerkraftbereiche);
    UpdateVisibilities();
}

void TfrmEingabeStuetze::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    // This exit lies before the updates are switched off, so the page cannot be left with painting
    // disabled.
    if (!position) return;
    const TRows rows = Rows(*position, MehrereQuerkraftbereiche(*position));
    // Painting is held back while the rows change one after another, so the intermediate states
    // are not drawn.
    setUpdatesEnabled(false);
    lgStuetzeDurchmesser->setVisible(rows.Durchmesser);
    lgWandbreite->setVisible(rows.Wandbreite);
    lgStuetzeA->setVisible(rows.A);
    lgStuetzeB->setVisible(rows.B);
    lgStuetzeC->setVisible(rows.C);
    lgStuetzeRandA->setVisible(rows.RandA);
    lgStuetzeRandB->setVisible(rows.RandB);
    lgQuerkraftBeruecksichtigen->setVisible(rows.Querkraftbereiche);
    // The box can be visible and still locked: visibility and enabling are separate answers of the
    // rules.
    chkQuerkraftBeruecksichtigen->setEnabled(rows.QuerkraftbereicheEnabled);
    lgSpannweiteLinks->setVisible(rows.SpannweiteLinks);
    lgSpannweiteRechts->setVisible(rows.SpannweiteRechts);
    lgSpannweiteOben->setVisible(rows.SpannweiteOben);
    lgSpannweiteUnten->setVisible(rows.SpannweiteUnten);
    lgSpannweiten->setVisible(rows.Spannweiten);
    setUpdatesEnabled(true);
    // The parent is fitted last, when the visibility of the rows is settled and the height they
    // need is known.
    FitParentToContent();
}

}  // namespace pzw
