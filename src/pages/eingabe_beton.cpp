/*
 * Connects the concrete page's input rows with the position currently being edited. The binder
 * fills each control from the concrete, column and load objects of that position and, when an edit
 * is left or a list entry chosen, writes the value back along with the quantities derived from it.
 * The page builds the rows, hands its controls to the binder under item ids, and sets captions and
 * row visibility from the type of member and column. A change comes back through ModelReaction,
 * which keeps the display part of the reaction, and NotifyChange, which uses it to reload only the
 * controls concerned.
 */
#include "pages/eingabe_beton.h"

#include <QLabel>
#include <QToolButton>

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "pages/beton_rules.h"
#include "pages/bewehrung_rules.h"
#include "pages/formel_editor.h"
#include "pages/page_prompts.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using namespace betonpage;

// Converts the rule lists into the pairs FillList takes. The order of the entries is kept, and an
// empty list gives an empty result.
std::vector<std::pair<QString, int>> Entries(const std::vector<TListEntry>& aList) {
    std::vector<std::pair<QString, int>> entries;
    for (const TListEntry& entry : aList)
        entries.emplace_back(QString::fromStdString(entry.Text), entry.Value);
    return entries;
}

// Tells on which face the flexural reinforcement counts when a cover changes: the bottom for these
// three members. CommitDeckung tests slabs separately, so a false result here does not by itself
// mean a slab.
bool IsFoundation(TBauteilposition aBauteilposition) {
    return aBauteilposition == btFundamentPlatte || aBauteilposition == btEinzelfundament ||
           aBauteilposition == btStreifenFundament;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TBetonEditoren::TBetonEditoren(TdmPZW& aDataModule, QWidget* aPage)
    : TPageEditors(aDataModule), fPage(aPage) {}

int TBetonEditoren::SortOrderOf(int aItem) const {
    return SortOrder(aItem);
}

// Binds the edit through the base class first, then gives it unit, limits and value. The second
// part needs European concrete, a column and a load; if one is missing, the edit stays bound but
// gets no value here. NotifyChange calls this again for single edits to refresh them.
void TBetonEditoren::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    TPZWPosition* position = Position();
    auto* beton = position ? dynamic_cast<TBetonEU*>(position->FBeton.get()) : nullptr;
    if (!aEdit || !beton || !position->FStuetze || !position->FLoad) return;
    const int item = Tag(aEdit);
    int decimals = TLengthValue::GetDecimalPlaces();
    const TNumberLimits limits = Limits(item, beton->FBauteilposition, decimals);
    // Sets the number format and limits before the value, so the value arrives in an edit already
    // set up for its item and unit. The limits are worked out once for the item and shared by all
    // cases below.
    const auto show = [&](double aValue) {
        InitNumberFormat(aEdit, decimals, limits.Min, limits.Max, TLengthValue::GetUnitSuffix(),
                         limits.UseMin, limits.UseMax);
        aEdit->SetValue(aValue);
    };
    switch (item) {
        case kFundamentueberstandX:
            show(beton->FFundamentueberstand_x.Value());
            break;
        case kFundamentueberstandY:
            show(beton->FFundamentueberstand_y.Value());
            break;
        case kFugenbreite:
            show(beton->FFugenbreite.Value());
            break;
        case kPlattendicke:
            show(beton->Plattendicke());
            break;
        // This row shows one depth for both directions, asked from Nutzhoehe(), while the two rows
        // below show the stored d_x and d_y directly.
        case kNutzhoehe:
            show(beton->Nutzhoehe());
            break;
        case kNutzhoeheX:
            show(beton->FNutzhoehe_dx.Value());
            break;
        case kNutzhoeheY:
            show(beton->FNutzhoehe_dy.Value());
            break;
        case kBetondeckungOben:
            show(beton->BetondeckungOben());
            break;
        case kBetondeckungUnten:
            show(beton->BetondeckungUnten());
            break;
        // The load stores two spans per direction, but the page has a single row for each, so the
        // figure comes from MaxLx() or MaxLy(). CommitSpannweite turns a typed figure back into
        // the two stored spans.
        case kSpannweiteX:
            show(position->FLoad->MaxLx());
            break;
        case kSpannweiteY:
            show(position->FLoad->MaxLy());
            break;
        case kEinbindetiefe:
            show(beton->Einbindetiefe());
            break;
        case kGroesstkorn:
            show(beton->FGroesstkorn.Value());
            break;
        // The width is a dimension of the column, not of the concrete, so it is read from FStuetze
        // here and written to its FB on exit.
        case kPlattenbreite:
            show(position->FStuetze->B());
            break;
        default:
            break;
    }
}

// Fills the grade list for one kind of project. The entries also depend on whether the position is
// designed to SIA 262:2013, so the list must be filled again when that changes. Unlike the other
// two lists, this one works with every concrete class, because FBetonGuete is reached through the
// base type.
void TBetonEditoren::FillGrades(TComboEdit* aBox, int aTag, TProjektKennungType aKind) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (!aBox || !position || !position->FBeton) return;
    FillList(aBox, Entries(Betongueten(aKind, position->IsBemessungsvorschriftSIA262_2013())),
             position->FBeton->FBetonGuete, kDefaultBetonguete);
}

void TBetonEditoren::IniTBetonGuete(TComboEdit* aBox, int aTag) {
    FillGrades(aBox, aTag, pktCH);
}

void TBetonEditoren::IniTBetonGueteEC(TComboEdit* aBox, int aTag) {
    FillGrades(aBox, aTag, pktEU);
}

// The load duration factor is a member of TBetonEU. With another concrete class the box is still
// bound, but no entries are filled in.
void TBetonEditoren::InitEinwirkungsdauer(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    const auto* beton = Position() ? dynamic_cast<const TBetonEU*>(Position()->FBeton.get()) : nullptr;
    if (beton) FillList(aBox, Entries(Einwirkungsdauern()), beton->FEinwirkungsdauer, ewdt1_0);
}

// The entry for the automatic angle has a translated text, so it is looked up at each fill and
// passed into the rule list. dwAuto is the default value handed to FillList.
void TBetonEditoren::InitDruckstrebenwinkel(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    const auto* beton = Position() ? dynamic_cast<const TBetonEU*>(Position()->FBeton.get()) : nullptr;
    if (beton)
        FillList(aBox, Entries(Druckstrebenwinkel(ResString(betontext::kAutomatisch))),
                 beton->FDruckstrebenwinkel, dwAuto);
}

// Writes a left edit into the model, chosen by the item id in its tag. Plain quantities go through
// CommitQuantity; thickness, covers and spans have their own methods because other values must
// follow them. The base class handles the exit first, and an unknown tag changes nothing.
void TBetonEditoren::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TPZWPosition* position = Position();
    auto* beton = position ? dynamic_cast<TBetonEU*>(position->FBeton.get()) : nullptr;
    if (!edit || !beton || !position->FStuetze) return;
    switch (Tag(edit)) {
        case kFundamentueberstandX:
            CommitQuantity(edit, beton->FFundamentueberstand_x);
            break;
        case kFundamentueberstandY:
            CommitQuantity(edit, beton->FFundamentueberstand_y);
            break;
        case kFugenbreite:
            CommitQuantity(edit, beton->FFugenbreite);
            break;
        case kPlattendicke:
            CommitPlattendicke(edit);
            break;
        case kNutzhoehe:
            // Compares with the depth the row shows, so merely passing through the field leaves
            // different d_x and d_y untouched. A really new value overwrites both: typing 20 sets
            // d_x and d_y to 20.
            if (!TLengthValue::Equal(edit->Value(), beton->Nutzhoehe())) {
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
            CommitDeckung(edit, true);
            break;
        case kBetondeckungUnten:
            CommitDeckung(edit, false);
            break;
        case kSpannweiteX:
            CommitSpannweite(edit, true);
            break;
        case kSpannweiteY:
            CommitSpannweite(edit, false);
            break;
        case kEinbindetiefe:
            CommitQuantity(edit, beton->FEinbindetiefe);
            break;
        case kGroesstkorn:
            CommitQuantity(edit, beton->FGroesstkorn);
            break;
        case kPlattenbreite:
            CommitQuantity(edit, position->FStuetze->FB);
            break;
        default:
            break;
    }
}

// Stores a new thickness and brings the values that hang on it up to date, in this order: depths,
// reinforcement ratios, bending moments. Each step reads results of the model as left by the
// earlier ones, so the order must stay. An unchanged thickness returns early and triggers none of
// this.
void TBetonEditoren::CommitPlattendicke(TNumberEdit* aEdit) {
    TPZWPosition& position = *Position();
    TCustomBeton& beton = *position.FBeton;
    if (TLengthValue::Equal(aEdit->Value(), beton.Plattendicke())) return;
    beton.FPlattendicke.SetValueInGlobalUnit(aEdit->Value(), false);
    const TProjektKennungType kind = DataModule().Project().ProjektKennung();
    // Only entered reinforcement fixes the depths. Without it the depths stay as they were typed,
    // and just the moments are renewed below.
    if (position.FBewehrung && position.FBewehrung->IsBewehrung()) {
        bewehrungpage::ApplyDepthsFromReinforcement(position, kind);
        if (auto* eu = dynamic_cast<TBewehrungEU*>(position.FBewehrung.get())) {
            // The ratios refer to the effective depth, so they are calculated after
            // ApplyDepthsFromReinforcement has run. FRho comes last, when both directional ratios
            // are already current.
            eu->FRhoX = eu->CalcRhoX(beton.Nutzhoehe());
            eu->FRhoY = eu->CalcRhoY(beton.Nutzhoehe());
            eu->FRho = eu->CalcRho();
        }
    }
    const auto* sia2013 = dynamic_cast<const TLoadSIA2013*>(position.FLoad.get());
    // InitBiegemomente() stands first in the condition because it must run for every load type.
    // Placed behind the sia2013 test, it would be skipped by short-circuit evaluation for all
    // other loads. The notice appears only if it returns true and the rotation is at approximation
    // level 3.
    if (position.InitBiegemomente() && sia2013 && sia2013->FPlattenrotation == prtNaeherungsstufe3)
        PagePrompts().Notice(aEdit, betontext::kBiegemomenteErhoeht);
    Changed();
}

// Stores the top or bottom cover, selected by aOben, and lets depths and reinforcement ratio
// follow if reinforcement has been entered. Without reinforcement only the cover itself changes.
void TBetonEditoren::CommitDeckung(TNumberEdit* aEdit, bool aOben) {
    TPZWPosition& position = *Position();
    TCustomBeton& beton = *position.FBeton;
    TLengthValue& cover = aOben ? beton.FBetondeckungOben : beton.FBetondeckungUnten;
    if (TLengthValue::Equal(aEdit->Value(), cover.Value())) return;
    cover.SetValueInGlobalUnit(aEdit->Value(), false);
    if (position.FBewehrung && position.FBewehrung->IsBewehrung()) {
        const TProjektKennungType kind = DataModule().Project().ProjektKennung();
        bewehrungpage::ApplyDepthsFromReinforcement(position, kind);
        // Has to follow the new depths, since the ratio is taken from the reinforcement in
        // relation to them.
        position.SetBewehrungsgradFromReinforcement(kind);
        // the cover on the side of the flexural reinforcement moves the depths visibly
        const bool slab = beton.FBauteilposition == btMassivDecke || beton.FBauteilposition == btElementDecke;
        // Example: a new top cover on btMassivDecke gives the notice, a new bottom cover there
        // does not. On btEinzelfundament it is the other way round.
        if ((aOben && slab) || (!aOben && IsFoundation(beton.FBauteilposition)))
            PagePrompts().Notice(aEdit, betontext::kNutzhoeheNeu);
        // Depths and ratio have changed besides the cover, so the editors are asked to load their
        // values again. The request is queued instead of refilling the controls from inside the
        // exit handler of one of them.
        DataModule().QueueNotifyChange(item::kInitEditoren, true);
    }
    Changed();
}

// Turns the one typed span into the two spans the load stores: left and right for X, top and
// bottom for Y. SpanRule decides on the split from the column type, the present spans, the column
// size in that direction, the edge distances and which sides are edges.
void TBetonEditoren::CommitSpannweite(TNumberEdit* aEdit, bool aX) {
    TPZWPosition& position = *Position();
    TCustomStuetze& stuetze = *position.FStuetze;
    TCustomLoad& load = *position.FLoad;
    TLengthValue& first = aX ? load.FLLinks : load.FLOben;
    TLengthValue& second = aX ? load.FLRechts : load.FLUnten;
    const std::optional<TSpans> spans = SpanRule(
        aX, aEdit->Value(), stuetze.FTyp, {first.Value(), second.Value()}, aX ? stuetze.A() : stuetze.B(),
        aX ? stuetze.RandA() : stuetze.RandB(), aX ? stuetze.IsRandLinks() : stuetze.IsRandOben(),
        aX ? stuetze.IsRandRechts() : stuetze.IsRandUnten());
    // No result from the rule means there is nothing to store, so the model stays as it is and no
    // change is reported.
    if (!spans) return;
    first.SetValueInGlobalUnit(spans->First, false);
    second.SetValueInGlobalUnit(spans->Second, false);
    // The load area is derived from the spans and therefore calculated only after both have been
    // stored.
    load.FLasteinleitungsflaeche.SetValueInGlobalUnit(load.CalcLasteinleitungsflaeche(), false);
    Changed();
}

// Writes a chosen list entry into the concrete, by the tag of the box. Choosing the value already
// stored returns before Changed(), so it does not count as a change.
void TBetonEditoren::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TPZWPosition* position = Position();
    auto* beton = position ? dynamic_cast<TBetonEU*>(position->FBeton.get()) : nullptr;
    // An index below zero means that no entry is selected. Without this test the empty value would
    // be converted to 0 and stored as if it had been chosen.
    if (!box || !beton || box->currentIndex() < 0) return;
    const int value = box->Value().toInt();
    switch (Tag(box)) {
        case kBetonguete:
            if (value == beton->FBetonGuete) return;
            beton->FBetonGuete = static_cast<TBetonGuete>(value);
            break;
        case kEinwirkungsdauer:
            if (value == beton->FEinwirkungsdauer) return;
            beton->FEinwirkungsdauer = static_cast<TEinwirkungsdauerType>(value);
            break;
        case kDruckstrebenwinkel:
            if (value == beton->FDruckstrebenwinkel) return;
            beton->FDruckstrebenwinkel = static_cast<TDruckstrebenwinkel>(value);
            break;
        default:
            // Returns instead of breaking, so that a box with an unknown tag does not reach
            // Changed().
            return;
    }
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeBeton::TfrmEingabeBeton(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TBetonEditoren>(aDataModule, this)) {
    setObjectName(QStringLiteral("frmEingabeBeton"));
    MakeWhite(this);
    QVBoxLayout* lgMain = MakePageLayout(this);
    // Builds one number row, stores label and edit in the members passed by reference, and returns
    // the row widget for later showing and hiding. A null aMarkup gives a row without a formula
    // symbol, and aFormelName is then not used.
    const auto row = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, const char* aFormelName,
                         const char* aMarkup, TNumberEdit*& aEdit, const char* aEditName) {
        aLabel = MakePageLabel(aLabelName);
        aEdit = MakePageNumberEdit(aEditName);
        return AddPageRow(lgMain, aGroup, aLabel, aMarkup ? MakePageFormel(aFormelName, aMarkup) : nullptr,
                          aEdit);
    };
    // The same for a row with a list box, which is created here and gets the page's common edit
    // width.
    const auto list = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName,
                          const char* aFormelName, const char* aMarkup, TComboEdit*& aBox,
                          const char* aBoxName) {
        aLabel = MakePageLabel(aLabelName);
        aBox = new TComboEdit;
        aBox->setObjectName(QString::fromLatin1(aBoxName));
        aBox->setFixedWidth(kPageEditWidth);
        return AddPageRow(lgMain, aGroup, aLabel, aMarkup ? MakePageFormel(aFormelName, aMarkup) : nullptr,
                          aBox);
    };
    lgFundamentueberstandX = row("lgFundamentueberstandX", lblFundamentueberstandX, "lblFundamentueberstandX",
                                 nullptr, nullptr, edtFundamentueberstandX, "edtFundamentueberstandX");
    lgFundamentueberstandY = row("lgFundamentueberstandY", lblFundamentueberstandY, "lblFundamentueberstandY",
                                 nullptr, nullptr, edtFundamentueberstandY, "edtFundamentueberstandY");
    lgFugenbreite = row("lgFugenbreite", lblFugenbreite, "lblFugenbreite", "feFugenbreite", "{f}_{ }",
                        edtFugenbreite, "edtFugenbreite");
    lgPlattendicke = row("lgPlattendicke", lblPlattendicke, "lblPlattendicke", "fePlattendicke", "{h}_{ }",
                         edtPlattendicke, "edtPlattendicke");
    lgNutzhoehe = row("lgNutzhoehe", lblNutzhoehe, "lblNutzhoehe", "feNutzhoehe", "{d}_{ }", edtNutzhoehe,
                      "edtNutzhoehe");
    btnNutzhoehe = new QToolButton;
    btnNutzhoehe->setObjectName(QStringLiteral("btnNutzhoehe"));
    btnNutzhoehe->setFixedSize(24, 24);
    // A click shows or hides d_x and d_y; the Tab key passes it by (it takes no typed value).
    btnNutzhoehe->setFocusPolicy(Qt::NoFocus);
    btnNutzhoehe->setText(QStringLiteral("±"));
    // Index 1 places the button directly behind the first item of the row. The cast is unchecked,
    // so the row's layout has to remain a QHBoxLayout.
    static_cast<QHBoxLayout*>(lgNutzhoehe->layout())->insertWidget(1, btnNutzhoehe);
    connect(btnNutzhoehe, &QToolButton::clicked, this, [this] { btnNutzhoeheClick(); });
    lgNutzhoehe_dx = row("lgNutzhoehe_dx", lblNutzhoehe_dx, "lblNutzhoehe_dx", "feNutzhoehe_dx", "{d}_{x}",
                         edtNutzhoehe_dx, "edtNutzhoehe_dx");
    lgNutzhoehe_dy = row("lgNutzhoehe_dy", lblNutzhoehe_dy, "lblNutzhoehe_dy", "feNutzhoehe_dy", "{d}_{y}",
                         edtNutzhoehe_dy, "edtNutzhoehe_dy");
    lgPlattenbreite = row("lgPlattenbreite", lblPlattenbreite, "lblPlattenbreite", "fePlattenbreite",
                          "{b}_{w}", edtPlattenbreite, "edtPlattenbreite");
    lgBetonDeckungOben = row("lgBetonDeckungOben", lblBetonDeckungOben, "lblBetonDeckungOben",
                             "feBetonDeckungOben", "{c}_{o}", edtBetonDeckungOben, "edtBetonDeckungOben");
    lgBetondeckungUnten = row("lgBetondeckungUnten", lblBetondeckungUnten, "lblBetondeckungUnten",
                              "feBetondeckungUnten", "{c}_{u}", edtBetondeckungUnten, "edtBetondeckungUnten");
    lgMaximaleSpannweiteX =
        row("lgMaximaleSpannweiteX", lblMaximaleSpannweiteX, "lblMaximaleSpannweiteX",
            "feMaximaleSpannweiteX", "{l}_{x}", edtMaximaleSpannweiteX, "edtMaximaleSpannweiteX");
    // The formula editors of the two span rows are kept, because UpdateCaptions changes their
    // symbols with the column type. Both rows must therefore be created with a markup, or the
    // lookup finds nothing.
    feMaximaleSpannweiteX = lgMaximaleSpannweiteX->findChild<TFormelEditor*>();
    lgMaximaleSpannweiteY =
        row("lgMaximaleSpannweiteY", lblMaximaleSpannweiteY, "lblMaximaleSpannweiteY",
            "feMaximaleSpannweiteY", "{l}_{y}", edtMaximaleSpannweiteY, "edtMaximaleSpannweiteY");
    feMaximaleSpannweiteY = lgMaximaleSpannweiteY->findChild<TFormelEditor*>();
    lgEinbindetiefe = row("lgEinbindetiefe", lblEinbindetiefe, "lblEinbindetiefe", nullptr, nullptr,
                          edtEinbindetiefe, "edtEinbindetiefe");
    lgBetonguete =
        list("lgBetonguete", lblBetonguete, "lblBetonguete", nullptr, nullptr, cbBetonguete, "cbBetonguete");
    lgEinwirkungsdauer = list("lgEinwirkungsdauer", lblEinwirkungsdauer, "lblEinwirkungsdauer",
                              "feEinwirkungsdauer", "{η}_{t}", cbEinwirkungsdauer, "cbEinwirkungsdauer");
    lgGroesstkorn = row("lgGroesstkorn", lblGroesstkorn, "lblGroesstkorn", nullptr, nullptr, edtGroesstkorn,
                        "edtGroesstkorn");
    lgDruckstrebenwinkel =
        list("lgDruckstrebenwinkel", lblDruckstrebenwinkel, "lblDruckstrebenwinkel", "feDruckstrebenwinkel",
             "{cotθ}_{ }", cbDruckstrebenwinkel, "cbDruckstrebenwinkel");
    // The stretch takes up spare height at the end, so the rows stay together at the top when some
    // are hidden.
    lgMain->addStretch(1);
}

TfrmEingabeBeton::~TfrmEingabeBeton() = default;

// Each setup starts with d_x and d_y folded away. The button carries the same item id as the depth
// row it belongs to.
void TfrmEingabeBeton::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    FShowNutzhoeheErweitert = false;
    SetTag(btnNutzhoehe, kNutzhoehe);
}

// Picks the grade list by the project kind; with any other kind the box is left as it is.
void TfrmEingabeBeton::InitGrades() {
    switch (fDataModule.Project().ProjektKennung()) {
        case pktCH:
            FEditoren->IniTBetonGuete(cbBetonguete, kBetonguete);
            break;
        case pktEU:
            FEditoren->IniTBetonGueteEC(cbBetonguete, kBetonguete);
            break;
        default:
            break;
    }
}

// Loads every control from the current position; NotifyChange also calls it when a change affects
// the whole page. The handlers are hooked at the end, after the controls have received their
// values.
void TfrmEingabeBeton::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    TPZWPosition* position = Position();
    if (!position || !position->FBeton) return;
    TBetonEditoren& e = *FEditoren;
    // Painting is held back while the controls are filled, so the page repaints once. The early
    // return stands above this line; one placed between here and the matching call would leave the
    // page frozen.
    setUpdatesEnabled(false);
    InitGrades();
    if (dynamic_cast<const TBetonEU*>(position->FBeton.get())) {
        e.InitEinwirkungsdauer(cbEinwirkungsdauer, kEinwirkungsdauer);
        e.InitDruckstrebenwinkel(cbDruckstrebenwinkel, kDruckstrebenwinkel);
    }
    // Pairs each number edit with its item id. A new edit needs an entry here and a case in both
    // InitCxCurrencyEdit and CurrencyEditExit, otherwise it shows or stores nothing.
    const std::pair<TNumberEdit*, int> edits[] = {{edtFundamentueberstandX, kFundamentueberstandX},
                                                  {edtFundamentueberstandY, kFundamentueberstandY},
                                                  {edtFugenbreite, kFugenbreite},
                                                  {edtPlattendicke, kPlattendicke},
                                                  {edtNutzhoehe, kNutzhoehe},
                                                  {edtNutzhoehe_dx, kNutzhoeheX},
                                                  {edtNutzhoehe_dy, kNutzhoeheY},
                                                  {edtBetonDeckungOben, kBetondeckungOben},
                                                  {edtBetondeckungUnten, kBetondeckungUnten},
                                                  {edtMaximaleSpannweiteX, kSpannweiteX},
                                                  {edtMaximaleSpannweiteY, kSpannweiteY},
                                                  {edtEinbindetiefe, kEinbindetiefe},
                                                  {edtGroesstkorn, kGroesstkorn},
                                                  {edtPlattenbreite, kPlattenbreite}};
    for (const auto& [edit, item] : edits) e.InitCxCurrencyEdit(edit, item);
    setUpdatesEnabled(true);
    HookControlHandlers(this);
}

// Sets the captions in the current language. UpdateCaptions must come last, because it replaces
// the general thickness caption set here and fills in the span captions, which depend on the
// position.
void TfrmEingabeBeton::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    namespace t = betontext;
    lblFundamentueberstandX->setText(ResText(t::kFundamentueberstand) + QStringLiteral(" X"));
    lblFundamentueberstandY->setText(ResText(t::kFundamentueberstand) + QStringLiteral(" Y"));
    lblFugenbreite->setText(ResText(t::kFugenbreite));
    lblPlattendicke->setText(ResText(t::kPlattendicke));
    lblNutzhoehe->setText(ResText(t::kNutzhoehe));
    lblNutzhoehe_dx->setText(ResText(t::kNutzhoehe) + QStringLiteral(" X"));
    lblNutzhoehe_dy->setText(ResText(t::kNutzhoehe) + QStringLiteral(" Y"));
    lblBetonDeckungOben->setText(ResText(t::kDeckungOben));
    lblBetondeckungUnten->setText(ResText(t::kDeckungUnten));
    lblEinbindetiefe->setText(ResText(t::kEinbindetiefe));
    lblBetonguete->setText(ResText(t::kBetonguete));
    lblEinwirkungsdauer->setText(ResText(t::kEinwirkungsdauer));
    lblGroesstkorn->setText(ResText(t::kGroesstkorn));
    lblPlattenbreite->setText(ResText(t::kPlattenbreite));
    lblDruckstrebenwinkel->setText(ResText(t::kDruckstrebenwinkel));
    UpdateCaptions();
}

// Sets the captions that change with member and column type. Without a position, concrete or
// column the texts already shown remain.
void TfrmEingabeBeton::UpdateCaptions() {
    const TPZWPosition* position = Position();
    if (!position || !position->FBeton || !position->FStuetze) return;
    const TBauteilposition member = position->FBeton->FBauteilposition;
    lblPlattendicke->setText(
        ResText(member > btElementDecke ? betontext::kFundamentdicke : betontext::kPlattendicke));
    const TSpanCaptions captions = SpanCaptions(position->FStuetze->FTyp, member);
    // A text id of 0 stands for no caption; the suffix is then dropped as well, so no stray suffix
    // is shown alone.
    const auto caption = [](int aText, const std::string& aSuffix) {
        return aText == 0 ? QString() : ResText(aText) + QString::fromStdString(aSuffix);
    };
    lblMaximaleSpannweiteX->setText(caption(captions.XText, captions.XSuffix));
    lblMaximaleSpannweiteY->setText(caption(captions.YText, captions.YSuffix));
    feMaximaleSpannweiteX->SetFormel(captions.XFormel);
    feMaximaleSpannweiteY->SetFormel(captions.YFormel);
}

// A mouse press on the page brings up the matching graphic, the 2D section of the concrete group.
// It does not matter which control or button was used.
void TfrmEingabeBeton::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                        Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    ActivatePageView(fDataModule, FEditoren->Graphic(), TNavBarGroupType::Beton, gdBeton, ga2D_Schnitt);
}

// The way back from drawing to page: the sort order of the clicked element is translated to an
// item id, and the edit with that id gets the focus. An item not in the table, such as d_x or d_y,
// leaves the focus where it is.
void TfrmEingabeBeton::ConstructionClicked(const TClickedConstruction& aClicked) {
    const std::pair<int, TNumberEdit*> edits[] = {{kFugenbreite, edtFugenbreite},
                                                  {kPlattendicke, edtPlattendicke},
                                                  {kNutzhoehe, edtNutzhoehe},
                                                  {kBetondeckungOben, edtBetonDeckungOben},
                                                  {kBetondeckungUnten, edtBetondeckungUnten},
                                                  {kEinbindetiefe, edtEinbindetiefe},
                                                  {kFundamentueberstandX, edtFundamentueberstandX}};
    const int item = ItemOfConstruction(aClicked.SortOrder);
    for (const auto& [id, edit] : edits)
        if (id == item) FocusEdit(edit);
}

// Works out the reaction to a change once for both sides. The display part is kept under the item
// for NotifyChange, and only the model part is returned to the caller.
TModelReaction TfrmEingabeBeton::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    TReaction reaction = Reaction(aItem, aPosition, TPageState{false});
    fKept.Keep(aItem, reaction.Show);
    return std::move(reaction.Model);
}

void TfrmEingabeBeton::NotifyChange(int aLastChangedItem) {
    TPZWPosition* position = Position();
    if (!position || !position->FBeton || !position->FStuetze) return;
    TBetonEditoren& e = *FEditoren;
    // Takes the display part kept by ModelReaction for this item. The lambda can work out the same
    // part from the current position, using the same arguments.
    const TShow show = fKept.Take(
        aLastChangedItem, [&] { return Reaction(aLastChangedItem, *position, TPageState{false}).Show; });
    if (show.Captions) UpdateCaptions();
    if (show.InitEditoren) InitEditoren();
    if (show.Plattenbreite) {
        e.InitCxCurrencyEdit(edtPlattenbreite, kPlattenbreite);
        // Sets all captions again along with the width; this includes UpdateCaptions through its
        // last call.
        LoadResourceStrings();
    }
    // A change of depth touches three edits, since the common depth and the directional depths
    // show the same stored values.
    if (show.Depths) {
        e.InitCxCurrencyEdit(edtNutzhoehe_dx, kNutzhoeheX);
        e.InitCxCurrencyEdit(edtNutzhoehe_dy, kNutzhoeheY);
        e.InitCxCurrencyEdit(edtNutzhoehe, kNutzhoehe);
    }
    if (show.Betonguete) e.IniTBetonGuete(cbBetonguete, kBetonguete);
    if (show.Spannweiten) {
        e.InitCxCurrencyEdit(edtMaximaleSpannweiteX, kSpannweiteX);
        e.InitCxCurrencyEdit(edtMaximaleSpannweiteY, kSpannweiteY);
    }
    if (show.Grafik != uaNone) SetGrafikUpdateAction(show.Grafik);
}

// Shows the rows that apply to the position, as decided by Rows(). Thickness, common depth, both
// covers and the concrete grade are not switched here and so stay visible for every member.
void TfrmEingabeBeton::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    if (!position) return;
    const TRows rows = Rows(*position, FShowNutzhoeheErweitert);
    setUpdatesEnabled(false);
    lgFundamentueberstandX->setVisible(rows.FundamentueberstandX);
    lgFundamentueberstandY->setVisible(rows.FundamentueberstandY);
    lgFugenbreite->setVisible(rows.Fugenbreite);
    lgEinbindetiefe->setVisible(rows.Einbindetiefe);
    lgNutzhoehe_dx->setVisible(rows.NutzhoeheXY);
    lgNutzhoehe_dy->setVisible(rows.NutzhoeheXY);
    lgPlattenbreite->setVisible(rows.Plattenbreite);
    lgMaximaleSpannweiteX->setVisible(rows.Spannweiten);
    lgMaximaleSpannweiteY->setVisible(rows.Spannweiten);
    lgEinwirkungsdauer->setVisible(rows.Einwirkungsdauer);
    lgGroesstkorn->setVisible(rows.Groesstkorn);
    lgDruckstrebenwinkel->setVisible(rows.Druckstrebenwinkel);
    setUpdatesEnabled(true);
    // The needed height is known only after all rows have been shown or hidden, so fitting the
    // parent comes last.
    FitParentToContent();
}

// Only the display is folded or unfolded; d_x and d_y keep their values in the model. Going
// through UpdateVisibilities also adjusts the height of the parent.
void TfrmEingabeBeton::btnNutzhoeheClick() {
    FShowNutzhoeheErweitert = !FShowNutzhoeheErweitert;
    UpdateVisibilities();
}

}  // namespace pzw
