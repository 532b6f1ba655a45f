/*
 * Shows and edits the slab and concrete data of the current position for the North American codes.
 * The binder picks the model value by the tag of a control: its Init methods show the value, its
 * exit, change and click handlers write it back and call Changed(). The page builds the rows,
 * gives the controls their items in InitEditoren and sets the visible rows in UpdateVisibilities.
 * ModelReaction splits the answer of the rules in two: the model half is returned, the display
 * half waits in fKept until NotifyChange takes it and refreshes the controls it names. Handlers
 * look up the current position on each call, so no pointer to the model is held between them.
 */
#include "pages/eingabe_beton_us.h"

#include <QLabel>
#include <QToolButton>

#include "app/icons.h"
#include "cad/object_tree.h"
#include "pages/beton_rules.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/us_page_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using namespace betonus;
namespace t = betonustext;

// The design code became one of the four North American codes; the start tab changed the
// column's edges; the steel head was switched; the bar sizes of the reinforcement page; the
// reinforcement dialog; a derived value of the column and slab pages.

QString Text(int aId) {
    return QString::fromStdString(GetRes(aId));
}

// Gives null for a missing position, for one without concrete and for one whose concrete is of
// another class, so callers need one test. A result that is not null also proves that the position
// exists, which is why the methods below test only the concrete before they use the position.
TBetonUS* BetonUS(TPZWPosition* aPosition) {
    return aPosition ? dynamic_cast<TBetonUS*>(aPosition->FBeton.get()) : nullptr;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TBetonUSEditoren::TBetonUSEditoren(TdmPZW& aDataModule) : TPageEditors(aDataModule) {}

int TBetonUSEditoren::SortOrderOf(int aItem) const {
    return SortOrder(aItem);
}

// The base call comes first and also runs when there is no US concrete; in that case the list is
// left without entries from here.
void TBetonUSEditoren::InitSlabType(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    TBetonUS* beton = BetonUS(Position());
    if (!aBox || !beton) return;
    // With typing switched off, a value can only come from the filled entries. ComboBoxChange
    // relies on this when it casts the number to the enumeration without a range check.
    aBox->setEditable(false);
    std::vector<std::pair<QString, int>> entries;
    for (const TSlabTypeEntry& entry : SlabTypeEntries())
        entries.emplace_back(Text(entry.TextId), entry.Value);
    // The item is recorded as last changed only when FillList returns true, so an ordinary refill
    // of the list leaves no mark.
    if (FillList(aBox, entries, beton->FBauteilposition, btMassivDecke)) SetLastChangedItem(aTag);
}

// The entries depend on the design code and on the concrete type, so the list is out of date as
// soon as one of them changes. NotifyChange fills it again, either alone or as part of
// InitEditoren.
void TBetonUSEditoren::InitConcreteStrength(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    TBetonUS* beton = BetonUS(position);
    if (!aBox || !beton) return;
    aBox->setEditable(false);
    const TBemessungsvorschriftPZW code = position->Bemessungsvorschrift();
    std::vector<std::pair<QString, int>> entries;
    // These entries carry finished text, while the slab types carry a resource id that has to be
    // looked up in the current language.
    for (const TUSListEntry& entry : StrengthEntries(code, beton->FConcreteType))
        entries.emplace_back(QString::fromStdString(entry.Text), entry.Value);
    // The default is asked for with the same code and concrete type as the entries; keep the two
    // calls in step when the arguments change.
    if (FillList(aBox, entries, beton->FBetonGuete, DefaultStrength(code, beton->FConcreteType)))
        SetLastChangedItem(aTag);
}

// This override can only check a button, it does not clear one. The caller must clear the group
// beforehand, as InitConcreteTypes does, or the former choice stays checked beside the new one.
void TBetonUSEditoren::InitCxRadioButton(TRadioEdit* aButton, int aTag) {
    TPageEditors::InitCxRadioButton(aButton, aTag);
    const TBetonUS* beton = BetonUS(Position());
    if (aButton && beton && beton->FConcreteType == ConcreteTypeOf(Tag(aButton)))
        SilentCheck_Radio(aButton, true);
}

// Shows the model value that belongs to the tag of the edit. The column is required for every
// item, although only the slab width reads it.
void TBetonUSEditoren::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    TPZWPosition* position = Position();
    TBetonUS* beton = BetonUS(position);
    if (!aEdit || !beton || !position->FStuetze) return;
    // The tag is read back after the base call, since the page itself sets no tags on its edits.
    // The limits are then taken for this item and the current code.
    const int item = Tag(aEdit);
    const TNumberLimits limits = Limits(item, position->Bemessungsvorschrift());
    switch (item) {
        case kPlattendicke:
            ShowQuantity(aEdit, beton->FPlattendicke, limits);
            break;
        // This depth comes from a method and not from a field, so it is shown as a plain length.
        // The two directions below are fields and are shown as quantities.
        case kNutzhoehe:
            ShowNumberAs<TLengthValue>(aEdit, beton->Nutzhoehe(), limits);
            break;
        case kNutzhoeheX:
            ShowQuantity(aEdit, beton->FNutzhoehe_dx, limits);
            break;
        case kNutzhoeheY:
            ShowQuantity(aEdit, beton->FNutzhoehe_dy, limits);
            break;
        case kBetondeckungOben:
            ShowQuantity(aEdit, beton->FBetondeckungOben, limits);
            break;
        case kBetondeckungUnten:
            ShowQuantity(aEdit, beton->FBetondeckungUnten, limits);
            break;
        case kEinbindetiefe:
            ShowQuantity(aEdit, beton->FEinbindetiefe, limits);
            break;
        // The slab width is stored in the column, not in the concrete, so both this case and the
        // one in CurrencyEditExit go through FStuetze.
        case kPlattenbreite:
            ShowQuantity(aEdit, position->FStuetze->FB, limits);
            break;
        // Some codes prescribe a stress unit and then the number is shown in it; without one the
        // quantity is shown the usual way. CurrencyEditExit makes the same choice, so a number is
        // read back in the unit in which it was shown. Change both places together.
        case kPrestress:
            if (const std::optional<TStressUnit> unit = StressUnit(position->Bemessungsvorschrift()))
                ShowQuantityIn(aEdit, beton->FPrestress, *unit, limits);
            else
                ShowQuantity(aEdit, beton->FPrestress, limits);
            break;
        default:
            break;
    }
}

// Writes the value of the edit being left into the model field that belongs to its tag. The cases
// mirror those of InitCxCurrencyEdit; an item missing here would be shown but its input would be
// lost.
void TBetonUSEditoren::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TPZWPosition* position = Position();
    TBetonUS* beton = BetonUS(position);
    if (!edit || !beton || !position->FStuetze) return;
    switch (Tag(edit)) {
        case kPlattendicke:
            CommitQuantity(edit, beton->FPlattendicke);
            break;
        case kNutzhoehe:
            // One typed depth replaces both directions, so the comparison must come first. With
            // d_x = 20 and d_y = 18, typing 25 makes both 25, but leaving the edit with the depth
            // it showed keeps 20 and 18. Without the test, passing through the field would level
            // the two directions.
            if (!TLengthValue::Equal(edit->Value(), beton->Nutzhoehe())) {
                // Both directions are written before Changed() is called, so a reaction does not
                // meet one new and one old depth.
                beton->FNutzhoehe_dx.SetValueInGlobalUnit(edit->Value(), false);
                beton->FNutzhoehe_dy.SetValueInGlobalUnit(edit->Value(), false);
                Changed();
            }
            break;
        case kNutzhoeheX:
            CommitQuantity(edit, beton->FNutzhoehe_dx);
            break;
        case kNutzhoeheY:
            CommitQuantity(edit, beton->FNutzhoehe_dy);
            break;
        case kBetondeckungOben:
            CommitQuantity(edit, beton->FBetondeckungOben);
            break;
        case kBetondeckungUnten:
            CommitQuantity(edit, beton->FBetondeckungUnten);
            break;
        case kEinbindetiefe:
            CommitQuantity(edit, beton->FEinbindetiefe);
            break;
        case kPlattenbreite:
            CommitQuantity(edit, position->FStuetze->FB);
            break;
        case kPrestress:
            if (const std::optional<TStressUnit> unit = StressUnit(Position()->Bemessungsvorschrift()))
                CommitQuantityIn(edit, beton->FPrestress, *unit);
            else
                CommitQuantity(edit, beton->FPrestress);
            break;
        default:
            break;
    }
}

// Serves both lists of the page. A value equal to the stored one returns early, so choosing the
// same entry again reports no change; the other paths meet at the single Changed() at the end.
void TBetonUSEditoren::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TBetonUS* beton = BetonUS(Position());
    // An index below zero means that nothing is selected, so there is no value to convert and the
    // model keeps its own.
    if (!box || !beton || box->currentIndex() < 0) return;
    const int value = box->Value().toInt();
    switch (Tag(box)) {
        case kMemberPositionChosen:
            if (value == beton->FBauteilposition) return;
            beton->FBauteilposition = static_cast<TBauteilposition>(value);
            break;
        case kBetonguete:
            if (value == beton->FBetonGuete) return;
            beton->FBetonGuete = static_cast<TBetonGuete>(value);
            break;
        default:
            return;
    }
    Changed();
}

// Stores the chosen concrete type. The other two buttons are not cleared here; InitConcreteTypes
// does that when the reaction asks for it.
void TBetonUSEditoren::RadioButtonClick(QObject* aSender) {
    TPageEditors::RadioButtonClick(aSender);
    auto* button = qobject_cast<TRadioEdit*>(aSender);
    TBetonUS* beton = BetonUS(Position());
    // A click that leaves the button unchecked names no type and is ignored.
    if (!button || !beton || !button->isChecked()) return;
    const int item = Tag(button);
    // ConcreteTypeOf is used for writing only after the tag has proved to be one of the three
    // types, so a button with another tag cannot change the concrete.
    if (item != kNormalConcrete && item != kSandLightweightConcrete && item != kAllLightweightConcrete)
        return;
    if (ConcreteTypeOf(item) == beton->FConcreteType) return;
    beton->FConcreteType = ConcreteTypeOf(item);
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeBetonUS::TfrmEingabeBetonUS(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditors(std::make_unique<TBetonUSEditoren>(aDataModule)) {
    // Only the widgets are built here. Captions come from LoadResourceStrings, values and items
    // from InitEditoren, so the page is not usable before both have run.
    setObjectName(QStringLiteral("frmEingabeBetonUS"));
    MakeWhite(this);
    QVBoxLayout* lgMain = MakePageLayout(this);
    // The label and the edit are handed back through reference parameters, so the members are set
    // while the row is made. A null markup gives a row without a symbol, as for the embedding
    // depth.
    const auto row = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, const char* aFormel,
                         const char* aMarkup, TNumberEdit*& aEdit, const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aEdit = MakePageNumberEdit(aEditName);
        return AddPageRow(lgMain, aGroup, aLabel, aMarkup ? MakePageFormel(aFormel, aMarkup) : nullptr,
                          aEdit);
    };
    const auto list = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, TComboEdit*& aBox,
                          const char* aBoxName) {
        aLabel = MakePageLabel(aLabelName);
        aBox = new TComboEdit;
        aBox->setObjectName(QString::fromLatin1(aBoxName));
        aBox->setFixedWidth(kPageEditWidth);
        return AddPageRow(lgMain, aGroup, aLabel, nullptr, aBox);
    };
    // The row has no label of its own: the caption is the text of the button, set in
    // LoadResourceStrings.
    const auto radio = [&](const char* aGroup, TRadioEdit*& aButton, const char* aName) {
        aButton = new TRadioEdit;
        aButton->setObjectName(QString::fromLatin1(aName));
        return AddPageCheckRow(lgMain, aGroup, aButton);
    };
    lgSlabType = list("lgSlabType", lblSlabType, "lblSlabType", cbSlabType, "cbSlabType");
    lgPlattendicke = row("lgPlattendicke", lblPlattendicke, "lblPlattendicke", "fePlattendicke", "{h}_{ }",
                         edtPlattendicke, "edtPlattendicke");
    lgNutzhoehe = row("lgNutzhoehe", lblNutzhoehe, "lblNutzhoehe", "feNutzhoehe", "{d}_{ }", edtNutzhoehe,
                      "edtNutzhoehe");
    btnNutzhoehe = new QToolButton;
    btnNutzhoehe->setObjectName(QStringLiteral("btnNutzhoehe"));
    btnNutzhoehe->setFixedSize(24, 24);
    // A click shows or hides d_x and d_y; the Tab key passes it by (it takes no typed value).
    btnNutzhoehe->setFocusPolicy(Qt::NoFocus);
    btnNutzhoehe->setIcon(Picture(TPicture::EffectiveDepth));
    btnNutzhoehe->setIconSize(QSize(18, 18));
    // The cast is unchecked and relies on AddPageRow giving the row a QHBoxLayout. Index 1 places
    // the button directly after the first item of the row.
    static_cast<QHBoxLayout*>(lgNutzhoehe->layout())->insertWidget(1, btnNutzhoehe);
    connect(btnNutzhoehe, &QToolButton::clicked, this, [this] { btnNutzhoeheClick(); });
    lgNutzhoehe_dx = row("lgNutzhoehe_dx", lblNutzhoehe_dx, "lblNutzhoehe_dx", "feNutzhoehe_dx", "{d}_{x}",
                         edtNutzhoehe_dx, "edtNutzhoehe_dx");
    lgNutzhoehe_dy = row("lgNutzhoehe_dy", lblNutzhoehe_dy, "lblNutzhoehe_dy", "feNutzhoehe_dy", "{d}_{y}",
                         edtNutzhoehe_dy, "edtNutzhoehe_dy");
    // The left margin of 16 sets the two directional depths in below the common depth they belong
    // to.
    lgNutzhoehe_dx->layout()->setContentsMargins(16, 0, 0, 0);
    lgNutzhoehe_dy->layout()->setContentsMargins(16, 0, 0, 0);
    lgPlattenbreite = row("lgPlattenbreite", lblPlattenbreite, "lblPlattenbreite", "fePlattenbreite",
                          "{b}_{w}", edtPlattenbreite, "edtPlattenbreite");
    lgBetonDeckungOben = row("lgBetonDeckungOben", lblBetonDeckungOben, "lblBetonDeckungOben",
                             "feBetonDeckung", "{c}_{o}", edtBetonDeckungOben, "edtBetonDeckungOben");
    lgBetondeckungUnten = row("lgBetondeckungUnten", lblBetondeckungUnten, "lblBetondeckungUnten",
                              "feBetondeckungUnten", "{c}_{u}", edtBetondeckungUnten, "edtBetondeckungUnten");
    lgPrestress = row("lgPrestress", lblPrestress, "lblPrestress", "fePrestress", "{f}_{pc}", edtPrestress,
                      "edtPrestress");
    lgNormalConcrete = radio("lgNormalConcrete", rbNormalConcrete, "rbNormalConcrete");
    lgSandLightweightConcrete =
        radio("lgSandLightweightConcrete", rbSandLightweightConcrete, "rbSandLightweightConcrete");
    lgAllLightweightConcrete =
        radio("lgAllLightweightConcrete", rbAllLightweightConcrete, "rbAllLightweightConcrete");
    lgEinbindetiefe = row("lgEinbindetiefe", lblEinbindetiefe, "lblEinbindetiefe", nullptr, nullptr,
                          edtEinbindetiefe, "edtEinbindetiefe");
    lgConcreteStrength = list("lgConcreteStrength", lblConcreteStrength, "lblConcreteStrength",
                              cbConcreteStrength, "cbConcreteStrength");
    // The stretch comes last and takes the spare height, so the rows stay together at the top when
    // some are hidden.
    lgMain->addStretch(1);
}

TfrmEingabeBetonUS::~TfrmEingabeBetonUS() = default;

// The rules are evaluated once for both halves. The display half is stored under the item although
// the method is const, which is why fKept is mutable.
TModelReaction TfrmEingabeBetonUS::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    betonpage::TReaction reaction = betonpage::Reaction(aItem, aPosition, betonpage::TPageState{true});
    fKept.Keep(aItem, reaction.Show);
    // Model is a member of a local object, which a return statement does not move by itself;
    // std::move spares the copy.
    return std::move(reaction.Model);
}

void TfrmEingabeBetonUS::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    // Each setup starts with the short form of the depths, whatever the user had opened before.
    FShowNutzhoeheErweitert = false;
    SetTag(btnNutzhoehe, kNutzhoehe);
}

void TfrmEingabeBetonUS::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    // This test stands before the repaint is switched off; an early return after that point would
    // leave the page frozen.
    if (!BetonUS(Position())) return;
    TBetonUSEditoren& e = *FEditors;
    setUpdatesEnabled(false);
    e.InitSlabType(cbSlabType, kMemberPositionChosen);
    e.InitConcreteStrength(cbConcreteStrength, kBetonguete);
    InitConcreteTypes();
    // Pairs each number edit with its item. A new edit needs an entry here and a case in both
    // InitCxCurrencyEdit and CurrencyEditExit, otherwise it stays empty or its input is not
    // stored.
    const std::pair<TNumberEdit*, int> edits[] = {{edtPlattendicke, kPlattendicke},
                                                  {edtNutzhoehe, kNutzhoehe},
                                                  {edtNutzhoehe_dx, kNutzhoeheX},
                                                  {edtNutzhoehe_dy, kNutzhoeheY},
                                                  {edtBetonDeckungOben, kBetondeckungOben},
                                                  {edtBetondeckungUnten, kBetondeckungUnten},
                                                  {edtEinbindetiefe, kEinbindetiefe},
                                                  {edtPlattenbreite, kPlattenbreite},
                                                  {edtPrestress, kPrestress}};
    for (const auto& [edit, item] : edits) e.InitCxCurrencyEdit(edit, item);
    setUpdatesEnabled(true);
    // The handlers are hooked after the values are filled in. NotifyChange can run this method
    // again, so the call may meet controls that are already hooked.
    HookControlHandlers(this);
}

// All buttons are cleared first because InitCxRadioButton only checks the matching one. After a
// change from normal to sand-lightweight concrete all three go off, then that one comes on.
void TfrmEingabeBetonUS::InitConcreteTypes() {
    // The buttons sit in rows of their own, so Qt does not uncheck the others: each shows its
    // own state.
    for (TRadioEdit* button : {rbNormalConcrete, rbSandLightweightConcrete, rbAllLightweightConcrete})
        TPageEditors::SilentCheck_Radio(button, false);
    FEditors->InitCxRadioButton(rbNormalConcrete, kNormalConcrete);
    FEditors->InitCxRadioButton(rbSandLightweightConcrete, kSandLightweightConcrete);
    FEditors->InitCxRadioButton(rbAllLightweightConcrete, kAllLightweightConcrete);
}

void TfrmEingabeBetonUS::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    lblSlabType->setText(Text(t::kSlabType));
    lblNutzhoehe->setText(Text(t::kNutzhoehe));
    lblNutzhoehe_dx->setText(Text(t::kNutzhoehe) + QStringLiteral(" X"));
    lblNutzhoehe_dy->setText(Text(t::kNutzhoehe) + QStringLiteral(" Y"));
    lblBetonDeckungOben->setText(Text(t::kDeckungOben));
    lblBetondeckungUnten->setText(Text(t::kDeckungUnten));
    lblEinbindetiefe->setText(Text(t::kEinbindetiefe));
    lblConcreteStrength->setText(Text(t::kConcreteStrength));
    lblPlattenbreite->setText(Text(t::kPlattenbreite));
    lblPrestress->setText(Text(t::kPrestress));
    rbNormalConcrete->setText(Text(t::kNormalConcrete));
    rbSandLightweightConcrete->setText(Text(t::kSandLightweight));
    rbAllLightweightConcrete->setText(Text(t::kAllLightweight));
    // The thickness caption depends on the member type as well as on the language, so it has a
    // method of its own that NotifyChange can call alone.
    UpdateThicknessCaption();
}

void TfrmEingabeBetonUS::UpdateThicknessCaption() {
    const TPZWPosition* position = Position();
    // The test relies on the order of the enumeration: each value after btElementDecke counts as a
    // foundation, so a new slab type must be placed before that limit. Without a position or
    // concrete the slab caption is used.
    const bool foundation =
        position && position->FBeton && position->FBeton->FBauteilposition > btElementDecke;
    lblPlattendicke->setText(Text(foundation ? t::kFundamentdicke : t::kPlattendicke));
}

void TfrmEingabeBetonUS::btnNutzhoeheClick() {
    // Only the flag is switched; UpdateVisibilities turns it into visible rows and fits the
    // height.
    FShowNutzhoeheErweitert = !FShowNutzhoeheErweitert;
    UpdateVisibilities();
}

// The three depths are refreshed together since they hang on each other: typing the common depth
// rewrites both directions, and the common depth is read from the concrete again.
void TfrmEingabeBetonUS::RebindDepths() {
    FEditors->InitCxCurrencyEdit(edtNutzhoehe_dx, kNutzhoeheX);
    FEditors->InitCxCurrencyEdit(edtNutzhoehe_dy, kNutzhoeheY);
    FEditors->InitCxCurrencyEdit(edtNutzhoehe, kNutzhoehe);
}

void TfrmEingabeBetonUS::NotifyChange(int aLastChangedItem) {
    TPZWPosition* position = Position();
    if (!BetonUS(position) || !position->FStuetze) return;
    // Takes the display half kept by ModelReaction for this item. If none is kept, the lambda asks
    // the rules again with the same page state, so both ways give the same kind of answer.
    const betonpage::TShow show = fKept.Take(aLastChangedItem, [&] {
        return betonpage::Reaction(aLastChangedItem, *position, betonpage::TPageState{true}).Show;
    });
    if (show.Captions) UpdateThicknessCaption();
    // The flags are independent and several can be set at once. The full rebind comes before the
    // narrower refreshes, which then work on controls that are already bound.
    if (show.InitEditoren) InitEditoren();
    if (show.Plattenbreite) {
        FEditors->InitCxCurrencyEdit(edtPlattenbreite, kPlattenbreite);
        LoadResourceStrings();
    }
    if (show.Depths) RebindDepths();
    if (show.ConcreteTypes) InitConcreteTypes();
    if (show.Betonguete) FEditors->InitConcreteStrength(cbConcreteStrength, kBetonguete);
    if (show.Grafik != uaNone) SetGrafikUpdateAction(show.Grafik);
}

void TfrmEingabeBetonUS::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    if (!position || !position->FStuetze) return;
    // The visible rows follow from the column type and from the switch for the directional depths;
    // a change of either calls for this method again.
    const TRows rows = Rows(position->FStuetze->FTyp, FShowNutzhoeheErweitert);
    setUpdatesEnabled(false);
    lgEinbindetiefe->setVisible(rows.Einbindetiefe);
    lgNutzhoehe_dx->setVisible(rows.NutzhoeheXY);
    lgNutzhoehe_dy->setVisible(rows.NutzhoeheXY);
    lgPlattenbreite->setVisible(rows.Plattenbreite);
    setUpdatesEnabled(true);
    // Fitting comes after all rows are set, because the needed height depends on which of them are
    // visible.
    FitParentToContent();
}

void TfrmEingabeBetonUS::ConstructionClicked(const TClickedConstruction& aClicked) {
    // Only these edits can be reached by a click in the drawing. The directional depths and the
    // slab width are not listed, and an item without an entry leaves the focus where it is.
    const std::pair<int, TNumberEdit*> edits[] = {{kPlattendicke, edtPlattendicke},
                                                  {kNutzhoehe, edtNutzhoehe},
                                                  {kBetondeckungOben, edtBetonDeckungOben},
                                                  {kBetondeckungUnten, edtBetondeckungUnten},
                                                  {kEinbindetiefe, edtEinbindetiefe}};
    const int item = ItemOfConstruction(aClicked.SortOrder);
    for (const auto& [id, edit] : edits)
        if (id == item) FocusEdit(edit);
}

void TfrmEingabeBetonUS::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                          Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    // The button, the keys and the place of the press do not matter: each call asks for the
    // concrete group with its section view.
    ActivatePageView(fDataModule, FEditors->Graphic(), TNavBarGroupType::Beton, gdBeton, ga2D_Schnitt);
}

}  // namespace pzw
