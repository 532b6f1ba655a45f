/*
 * Lets the user choose anchor, anchor count, spacings, minimum gap and rail position for a
 * position under a US design code, and shows the current result as coloured text with a
 * utilisation bar. The editor binder fills its lists from the ranges of the current result, writes
 * a choice into the position's result list or settings and then announces it. The page answers an
 * announced item in two steps: ModelReaction works out the reaction and keeps its display half,
 * and NotifyChange takes that half and refreshes lists, text and drawing. The spacing lists share
 * a vector with the change handler, so they must be filled before a choice can be read back.
 */
#include "pages/eingabe_ergebnis_us.h"

#include <QLabel>
#include <QScreen>
#include <QTextEdit>
#include <cmath>

#include "data/pzw_db.h"
#include "pages/auslastungs_bar.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/formel_editor.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/rtf_reader.h"
#include "pages/text_format.h"
#include "pages/us_page_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "persist/persist_exceptions.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

using namespace ergebnisus;
namespace t = ergebnisustext;

// Background of the result text.
constexpr QRgb kResultBackground = qRgb(228, 234, 240);
// The value of the automatic anchor entry (the others carry their catalogue index).
constexpr int kAutomaticAnchor = -1;

QString Text(int aId) {
    return QString::fromStdString(GetRes(aId));
}

TComboEdit* MakeList(const char* aName) {
    auto* box = new TComboEdit;
    box->setObjectName(QString::fromLatin1(aName));
    box->setFixedWidth(kPageEditWidth);
    return box;
}

std::string LengthText(double aValue) {
    return TLengthValue::AsString(aValue, true, true, false, 0);
}

// Looks up the catalogue entry for a result's anchor key. A key that makes the lookup throw
// EConvertError gives null, so callers need their own answer for an unknown anchor: InitAnchor
// leaves it unselected, AddResultDetails prints the diameter instead of a name.
const catalogue::TAnchorUSDB* AnchorOf(const std::string& aAnkertyp, const TdmPZWDB& aCatalogue) {
    try {
        return aCatalogue.PZWDB().AnchorListUS().GetAnchorByGUID(aAnkertyp);
    } catch (const EConvertError&) {
        return nullptr;
    }
}

std::string AnchorName(const catalogue::TAnchorUSDB& aAnchor, TBemessungsvorschriftPZW aCode) {
    return IsUSCustomaryCode(aCode) ? aAnchor.NameUS : GetNameSI(aAnchor);
}

bool IsWand(TStuetzentyp aTyp) {
    return aTyp == stWandEinseitig || aTyp == stWandZweiseitig;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TErgebnisUSEditoren::TErgebnisUSEditoren(TdmPZW& aDataModule, TdmPZWDB& aCatalogue)
    : TPageEditors(aDataModule), fCatalogue(aCatalogue) {}

// The base call comes first because the tag is read back from the box afterwards. Only the rail
// position list is filled here; the anchor, count and spacing lists call this method first and
// then add their own entries.
void TErgebnisUSEditoren::InitCxComboBox(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    if (!aBox) return;
    aBox->setEditable(false);
    if (Tag(aBox) == kPositionSchienen) FillRailPositions(aBox);
}

void TErgebnisUSEditoren::FillRailPositions(TComboEdit* aBox) {
    const TPZWPosition* position = Position();
    if (!position) return;
    FillList(aBox, {{Text(t::kOben), 0}, {Text(t::kUnten), 1}}, position->FEinstellung->FPositionSchienen, 1,
             TListDefault::Display);
}

// Offers the automatic entry (-1) followed by the whole catalogue, each anchor carrying its
// catalogue index as value. ComboBoxChange turns that index back into a GUID through the same
// catalogue list, so the order of the two must agree. The box shows the anchor of the current
// result, even when that result was reached through the automatic entry.
void TErgebnisUSEditoren::InitAnchor(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (!aBox || !position || !position->IsBemessungsvorschriftUS()) return;
    const TAnchorListUS& anchors = fCatalogue.PZWDB().AnchorListUS();
    std::vector<std::pair<QString, int>> entries{{Text(t::kAutomatischAnker), kAutomaticAnchor}};
    // Starts at -2, which is neither the automatic entry (-1) nor a catalogue index (0 and up). It
    // stays there when there is no current result or its anchor is not in the catalogue, and then
    // matches no entry.
    int selected = kAutomaticAnchor - 1;
    const TResultUS* current = position->FResultListUS->CurrentResult();
    const catalogue::TAnchorUSDB* currentAnchor =
        current ? AnchorOf(current->FAnkertyp, fCatalogue) : nullptr;
    for (std::size_t i = 0; i < anchors.Count(); ++i) {
        entries.emplace_back(QString::fromStdString(AnchorName(anchors[i], position->Bemessungsvorschrift())),
                             static_cast<int>(i));
        // Compares addresses, not contents, so the pointer from AnchorOf has to refer to an
        // element of this same list. A null currentAnchor never matches.
        if (&anchors[i] == currentAnchor) selected = static_cast<int>(i);
    }
    if (FillList(aBox, entries, selected, kAutomaticAnchor, TListDefault::Display))
        SetLastChangedItem(kAnchor);
}

// Here the entry value is the count itself, with 0 for automatic, so ComboBoxChange can store it
// without a lookup. The counts on offer come from the minimum and maximum of the current result;
// without a result only the automatic entry remains.
void TErgebnisUSEditoren::InitStudrailCount(TComboEdit* aBox, int aTag) {
    InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (!aBox || !position || !position->IsBemessungsvorschriftUS()) return;
    const TResultListUS& list = *position->FResultListUS;
    std::vector<std::pair<QString, int>> entries{{Text(t::kAutomatisch), 0}};
    if (const TResultUS* current = list.CurrentResult())
        for (int n : StudrailCounts(current->FStudrailCount_Min, current->FStudrailCount_Max))
            entries.emplace_back(QString::number(n), n);
    if (FillList(aBox, entries, list.FCurrentStudrailCount, 0, TListDefault::Display))
        SetLastChangedItem(kAnchorCount);
}

// Fills a spacing list and, in step with it, aList: an entry's value is its index in aList,
// because the entries carry whole numbers and the spacings are fractional. With aList = {0, 3,
// 3.5}, the entry for 3.5 has value 2, and choosing it makes ComboBoxChange read aList[2]. aS0
// selects between the range of the first spacing and that of the regular one.
void TErgebnisUSEditoren::InitSpacing(TComboEdit* aBox, int aTag, std::vector<double>& aList, bool aS0) {
    InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (!aBox || !position || !position->IsBemessungsvorschriftUS()) return;
    const TResultListUS& list = *position->FResultListUS;
    // Slot 0 belongs to the automatic entry and holds 0. It is there even without a result, which
    // keeps aList.begin() + 1 valid further down.
    aList.assign(1, 0.0);
    // Clearing and refilling the box changes its current index. Unblocked, those signals could
    // reach ComboBoxChange and be taken for a choice by the user.
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    aBox->AddEntry(Text(t::kAutomatisch), 0);
    if (const TResultUS* r = list.CurrentResult()) {
        const std::vector<double> values =
            aS0 ? SpacingValues(r->FS_0_Min.Value(), r->FS_0_Max.Value(), r->FS_0_Raster.Value())
                : SpacingValues(r->FS_Min.Value(), r->FS_Max.Value(), r->FS_Raster.Value());
        for (double value : values) {
            aBox->AddEntry(QString::fromStdString(LengthText(value)), static_cast<int>(aList.size()));
            aList.push_back(value);
        }
    }
    // The automatic slot is left out of the offered values, yet the number that comes back is used
    // directly as the box row, in which row 0 is the automatic entry.
    const std::vector<double> offered(aList.begin() + 1, aList.end());
    aBox->setCurrentIndex(SpacingSelection(offered, (aS0 ? list.FCurrentS_0 : list.FCurrentS).Value()));
}

// FS_0List and FSList must stay paired with the tags kS0 and kS, since ComboBoxChange picks the
// vector by the tag of the box.
void TErgebnisUSEditoren::InitS0(TComboEdit* aBox, int aTag) {
    InitSpacing(aBox, aTag, FS_0List, true);
}

void TErgebnisUSEditoren::InitS(TComboEdit* aBox, int aTag) {
    InitSpacing(aBox, aTag, FSList, false);
}

void TErgebnisUSEditoren::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    const TPZWPosition* position = Position();
    if (!aEdit || !position || Tag(aEdit) != kGap) return;
    // The limits are plain numbers in the unit that is set at this moment: 10 to 1000 for
    // millimetres, 1 to 40 otherwise. They are chosen only here, so after a change of unit the
    // field has to be initialised again to get the matching range.
    const TNumberLimits limits = TLengthValue::GlobalUnit == lu_mm ? TNumberLimits{10, 1000, true, true}
                                                                   : TNumberLimits{1, 40, true, true};
    ShowQuantity(aEdit, position->FResultListUS->FCurrentMinGap, limits);
}

// Writes the chosen entry into the model and announces it. The three kinds of choice differ in
// cost: the rail position is a setting, an anchor switches to a result that already exists, and a
// count or spacing is a new input that asks for a calculation. A box without a current row is
// ignored.
void TErgebnisUSEditoren::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!box || !position || box->currentIndex() < 0) return;
    TResultListUS& list = *position->FResultListUS;
    const int value = box->Value().toInt();
    switch (Tag(box)) {
        case kPositionSchienen:
            // Choosing the position that is already set ends here, so it does not count as a
            // change of the project.
            if (value == position->FEinstellung->FPositionSchienen) return;
            position->FEinstellung->FPositionSchienen = static_cast<TPositionSchienenType>(value);
            Changed();
            break;
        case kAnchor: {
            TResultUS* found = nullptr;
            const TAnchorListUS& anchors = fCatalogue.PZWDB().AnchorListUS();
            if (value == kAutomaticAnchor)
                found = list.GetAutoResult();
            else if (value >= 0 && static_cast<std::size_t>(value) < anchors.Count())
                found = list.GetResultByGUID(anchors[static_cast<std::size_t>(value)].GUID);
            // An anchor without a result (never offered after a calculation) keeps the current one.
            if (!found || found == list.CurrentResult()) return;
            // The result and its diameter are both set before ProjectChanged, so that whatever
            // reacts to the announcement reads the new state. FCurrentD follows the anchor found,
            // also when the automatic entry was chosen.
            list.SetCurrentResult(found);
            list.FCurrentD.SetValueInGlobalUnit(found->FAnkerdurchmesser.Value(), false);
            DataModule().ProjectChanged(kAnchor);
            break;
        }
        case kAnchorCount:
            list.FCurrentStudrailCount = value;
            DataModule().ProjectChanged(item::kCalculate);
            break;
        case kS0:
        case kS: {
            const std::vector<double>& values = Tag(box) == kS0 ? FS_0List : FSList;
            TLengthValue& current = Tag(box) == kS0 ? list.FCurrentS_0 : list.FCurrentS;
            // The value is an index into the vector that InitSpacing filled, so it is checked
            // against the present size before use.
            if (value < 0 || static_cast<std::size_t>(value) >= values.size()) return;
            const double chosen = values[static_cast<std::size_t>(value)];
            // Picking the spacing already in force does not start another calculation. The
            // automatic entry arrives here as 0, so returning from a fixed spacing to automatic
            // stores 0 and does calculate.
            if (TLengthValue::Equal(chosen, current.Value())) return;
            current.SetValueInGlobalUnit(chosen, false);
            DataModule().ProjectChanged(item::kCalculate);
            break;
        }
        default:
            break;
    }
}

// Takes over the minimum gap when the user leaves the field. Passing through without altering the
// number stops at the comparison, so merely tabbing across the page starts no calculation.
void TErgebnisUSEditoren::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!edit || !position || Tag(edit) != kGap) return;
    TLengthValue& gap = position->FResultListUS->FCurrentMinGap;
    if (TLengthValue::Equal(edit->Value(), gap.Value())) return;
    gap.SetValueInGlobalUnit(edit->Value(), false);
    DataModule().ProjectChanged(item::kCalculate);
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeErgebnisUS::TfrmEingabeErgebnisUS(TdmPZW& aDataModule, TdmPZWDB& aCatalogue, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      fCatalogue(aCatalogue),
      FEditors(std::make_unique<TErgebnisUSEditoren>(aDataModule, aCatalogue)) {
    setObjectName(QStringLiteral("frmEingabeErgebnisUS"));
    MakeWhite(this);
    QVBoxLayout* page = MakePageLayout(this);
    lgMain = new QWidget;
    lgMain->setObjectName(QStringLiteral("lgMain"));
    page->addWidget(lgMain);
    page->addStretch(1);
    QVBoxLayout* body = MakePageLayout(lgMain);
    body->setContentsMargins(0, 0, 0, 0);

    // Builds one row of label, optional formula and list, and sets the page's members through the
    // reference parameters. Without markup there is no formula, and aFormel may then be null. Rows
    // are appended to body, so the order of the calls below is the order on the page.
    const auto list = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName,
                          TFormelEditor** aFormel, const char* aFormelName, const char* aMarkup,
                          TComboEdit*& aBox, const char* aBoxName) {
        aLabel = MakePageLabel(aLabelName);
        aBox = MakeList(aBoxName);
        TFormelEditor* formel = aMarkup ? MakePageFormel(aFormelName, aMarkup) : nullptr;
        if (aFormel) *aFormel = formel;
        return AddPageRow(body, aGroup, aLabel, formel, aBox);
    };
    lgAnchor =
        list("lgAnchor", lblAnchor, "lblAnchor", &feAnchor, "feAnchor", "{D}_{ }", cbAnchor, "cbAnchor");
    lgAnchorCount = list("lgAnchorCount", lblNumberStudrails, "lblNumberStudrails", nullptr, nullptr, nullptr,
                         cbAnchorCount, "cbAnchorCount");

    redtResult = new QTextEdit;
    redtResult->setObjectName(QStringLiteral("redtResult"));
    redtResult->setReadOnly(true);
    redtResult->setFrameShape(QFrame::NoFrame);
    redtResult->setFont(QFont(QStringLiteral("Tahoma")));
    // No scroll bar is needed because UpdateResult fits the height of the field to the number of
    // text items.
    redtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = redtResult->palette();
    palette.setColor(QPalette::Base, QColor(kResultBackground));
    redtResult->setPalette(palette);
    body->addWidget(redtResult);

    lgS0 = list("lgS0", lblS0, "lblS0", &feS0, "feS0", "{S}_{0}", cbS0, "cbS0");
    lgS = list("lgS", lblS, "lblS", &feS, "feS", "{S}_{ }", cbS, "cbS");
    lblGab = MakePageLabel("lblGab");
    edtGap = MakePageNumberEdit("edtGap");
    lgGap = AddPageRow(body, "lgGap", lblGab, nullptr, edtGap);

    lgConcreteUtilisation = new QWidget;
    lgConcreteUtilisation->setObjectName(QStringLiteral("lgConcreteUtilisation"));
    auto* utilisation = new QVBoxLayout(lgConcreteUtilisation);
    utilisation->setContentsMargins(0, 0, 0, 0);
    utilisation->setSpacing(2);
    lblConcreteUtilisation = MakePageLabel("lblConcreteUtilisation");
    lblConcreteUtilisationValue = MakePageLabel("lblConcreteUtilisationValue");
    lblConcreteUtilisationValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblConcreteUtilisationValue->setFixedWidth(kPageEditWidth);
    AddPageRow(utilisation, "liConcreteUtilisation1", lblConcreteUtilisation, nullptr,
               lblConcreteUtilisationValue);
    FConcreteUtilisationBar = new TAuslastungsBar;
    FConcreteUtilisationBar->setObjectName(QStringLiteral("liConcreteUtilisation3"));
    FConcreteUtilisationBar->setFixedHeight(16);
    FConcreteUtilisationBar->SetAuslastung(0);
    utilisation->addWidget(FConcreteUtilisationBar);
    body->addWidget(lgConcreteUtilisation);

    lgPositionSchienen = list("lgPositionSchienen", lblPositionSchienen, "lblPositionSchienen", nullptr,
                              nullptr, nullptr, cbPositionSchienen, "cbPositionSchienen");
}

TfrmEingabeErgebnisUS::~TfrmEingabeErgebnisUS() = default;

// Null when there is no position, when its code is not a US one, or when nothing is selected in
// the result list. A result that is not null therefore implies a position, and UpdateResult and
// AddResultDetails rely on this when they use the position unchecked.
TResultUS* TfrmEingabeErgebnisUS::CurrentResult() const {
    const TPZWPosition* position = Position();
    return position && position->IsBemessungsvorschriftUS() ? position->FResultListUS->CurrentResult()
                                                            : nullptr;
}

// The editors get their values before setup mode is switched off, which must stay the last step.
void TfrmEingabeErgebnisUS::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    SetTag(redtResult, kErgebnisText);
    InitEditoren();
    SetSetupModus(false);
}

void TfrmEingabeErgebnisUS::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    // Returns before painting is switched off; leaving between the two setUpdatesEnabled calls
    // would keep the page from repainting.
    if (!Position()) return;
    TErgebnisUSEditoren& e = *FEditors;
    setUpdatesEnabled(false);
    e.InitCxComboBox(cbPositionSchienen, kPositionSchienen);
    e.InitAnchor(cbAnchor, kAnchor);
    e.InitStudrailCount(cbAnchorCount, kAnchorCount);
    e.InitS0(cbS0, kS0);
    e.InitS(cbS, kS);
    e.InitCxCurrencyEdit(edtGap, kGap);
    setUpdatesEnabled(true);
    HookControlHandlers(this);
}

void TfrmEingabeErgebnisUS::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    lblAnchor->setText(Text(t::kAnchor));
    lblNumberStudrails->setText(Text(t::kNumberStudrails));
    lblS0->setText(Text(t::kS0));
    lblS->setText(Text(t::kS));
    lblGab->setText(Text(t::kGap));
    lblConcreteUtilisation->setText(Text(t::kConcreteUtilisation));
    lblPositionSchienen->setText(Text(t::kPositionSchienen));
    cbAnchor->setToolTip(Text(t::kAnchor));
    // The result text is put together from language texts, so it has to be built again after the
    // labels.
    UpdateResult();
}

// Evaluates the rules once per item and splits the answer: the model half goes back to the caller,
// the display half is kept under the item for NotifyChange. Nothing on the page is touched here.
TModelReaction TfrmEingabeErgebnisUS::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    ergebnisus::TReaction reaction = ergebnisus::Reaction(aItem, aPosition, &fCatalogue);
    fKept.Keep(aItem, reaction.Show);
    // A member of a local object is not moved implicitly on return; without std::move it would be
    // copied.
    return std::move(reaction.Model);
}

void TfrmEingabeErgebnisUS::NotifyChange(int aLastChangedItem) {
    // What the item wrote came through the rules' reaction (ModelReaction); this shows it.
    const TPZWPosition* position = Position();
    if (!position) return;
    // The lambda evaluates the rules anew and uses only their display half; its model half is
    // dropped, so nothing is written to the model from here.
    const ergebnisus::TShow show = fKept.Take(aLastChangedItem, [&] {
        return ergebnisus::Reaction(aLastChangedItem, *position, &fCatalogue).Show;
    });
    TErgebnisUSEditoren& e = *FEditors;
    if (show.InitEditoren) InitEditoren();
    if (show.RailLists) {
        // The counts and spacings on offer are ranges of the current result, so these three lists
        // must be refilled when the rules report them changed. The anchor list is left alone, as
        // it depends on the catalogue; InitEditoren covers it.
        e.InitStudrailCount(cbAnchorCount, kAnchorCount);
        e.InitS0(cbS0, kS0);
        e.InitS(cbS, kS);
    }
    if (show.Result) UpdateResult();
    if (show.Grafik != uaNone) SetGrafikUpdateAction(show.Grafik);
}

// Clears the visible document and the stored RTF together so that the two never show different
// results.
void TfrmEingabeErgebnisUS::ClearResultText() {
    redtResult->clear();
    fResultRtf.clear();
}

// Builds the result text from scratch: headline, section stresses, then string details, converted
// to RTF and loaded into the field. Without a result the text is empty, but the height and the
// visible rows are still brought up to date. Each call also makes the result group the active one.
void TfrmEingabeErgebnisUS::UpdateResult() {
    fDataModule.ActiveNavBarGroup = TNavBarGroupType::Ergebnis;
    QPalette palette = redtResult->palette();
    palette.setColor(QPalette::Base, QColor(kResultBackground));
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    redtResult->setPalette(palette);
    TErgebnisRTFItemList items;
    ClearResultText();
    const TPZWPosition* position = Position();
    if (const TResultUS* r = CurrentResult()) {
        // A text id of 0 means this kind of result has no headline. A red kind shows the line from
        // FailedKindLine instead of the plain text. The stress lines follow in either case.
        const TKindText kind = KindText(r->FResultKind, IsWand(position->FStuetze->FTyp));
        if (kind.TextId != 0)
            items.AddItem(kind.Red ? FailedKindLine(*position, *r) : GetRes(kind.TextId),
                          kind.Red ? clRed : clWindowText, fsNone, 9);
        for (const std::string& line : SectionStressLines(*position, *r))
            items.AddItem(line, clWindowText, fsNone, 9);
        // For other kinds the bar and percentage keep their previous values; whether their row is
        // seen is decided separately in UpdateVisibilities.
        if (kind.ShowUtilisation) UpdateConcreteUtilisation();
    }
    AddResultDetails(items);
    fResultRtf = items.GetRTF();
    RtfToTextDocument(fResultRtf, *redtResult->document());
    redtResult->moveCursor(QTextCursor::Start);
    const QScreen* screen = this->screen();
    const int ppi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
    // The height depends on the screen resolution and the item count, so it can only be set once
    // all items are added. Each item should therefore stay a single line. 96 dpi stands in when
    // the widget has no screen.
    redtResult->setFixedHeight(ResultTextHeight(ppi, static_cast<int>(items.Count())));
    UpdateVisibilities();
}

// Adds three lines for one representative string. With 8 strings of 6 anchors the first reads "8
// x", the rail word, "6 x" and the anchor name. The spacing is a parameter because a two-sided
// wall has one per side, while the string count, first spacing and OAH come from the result as a
// whole.
void TfrmEingabeErgebnisUS::AddStringLines(TErgebnisRTFItemList& aList, const TResultUS& aResult,
                                           const TSchienenstrang& aStrang, double aS,
                                           const std::string& aAnchorName) {
    aList.AddItem(
        FormatText("%d x %s %d x %s", {static_cast<long long>(aResult.FAnzahlStraenge), GetRes(t::kStudRails),
                                       static_cast<long long>(aStrang.AnchorCount()), aAnchorName}),
        clWindowText, fsNone, 9);
    aList.AddItem(
        FormatText("%s = %s / %s = %s", {std::string("S_0"), LengthText(aResult.FErsterAnker.Value()),
                                         std::string("S"), LengthText(aS)}),
        clWindowText, fsNone, 9);
    aList.AddItem(FormatText("%s = %s / %s = %s", {std::string("OAH"), LengthText(aResult.FOAH.Value()),
                                                   std::string("OAL"), LengthText(aStrang.Length())}),
                  clWindowText, fsNone, 9);
}

// Adds details only for a result of kind rkPZWErforderlich that has a string list; otherwise the
// text ends after the headline and stresses.
void TfrmEingabeErgebnisUS::AddResultDetails(TErgebnisRTFItemList& aList) {
    const TResultUS* r = CurrentResult();
    if (!r || r->FResultKind != rkPZWErforderlich || !r->FSchienenstrangList) return;
    const TPZWPosition& position = *Position();
    const catalogue::TAnchorUSDB* anchor = AnchorOf(r->FAnkertyp, fCatalogue);
    // A result whose anchor is not in the catalogue shows its diameter instead of a name.
    const std::string name = anchor ? AnchorName(*anchor, position.Bemessungsvorschrift())
                                    : LengthText(r->FAnkerdurchmesser.Value());
    const TCustomSchienenstrangList& strings = *r->FSchienenstrangList;
    // Outside two-sided walls the first standard string speaks for all of them. A two-sided wall
    // is described side by side, each with its own spacing, and a side without a standard string
    // is simply left out, giving up to six lines.
    if (position.FStuetze->FTyp != stWandZweiseitig) {
        if (const TSchienenstrang* first = strings.FirstStandardschiene())
            AddStringLines(aList, *r, *first, r->FErsterAbstand.Value(), name);
        return;
    }
    if (const TSchienenstrang* left = strings.FirstStandardschieneWandLinks())
        AddStringLines(aList, *r, *left, r->FS_l.Value(), name);
    if (const TSchienenstrang* right = strings.FirstStandardschieneWandRechts())
        AddStringLines(aList, *r, *right, r->FS_r.Value(), name);
}

void TfrmEingabeErgebnisUS::UpdateConcreteUtilisation() {
    const TResultUS* r = CurrentResult();
    if (!r) {
        FConcreteUtilisationBar->SetAuslastung(0);
        lblConcreteUtilisationValue->setText(QStringLiteral("0 %"));
        lblConcreteUtilisationValue->setStyleSheet(QString());
        return;
    }
    const TUtilisationDisplay display = UtilisationDisplay(r->FAuslastung);
    FConcreteUtilisationBar->SetAuslastung(r->FAuslastung);
    lblConcreteUtilisationValue->setText(QString::fromStdString(display.Text));
    // The empty style sheet removes the red left by an earlier result.
    lblConcreteUtilisationValue->setStyleSheet(display.Red ? QStringLiteral("color: red;") : QString());
}

void TfrmEingabeErgebnisUS::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    // Without a position the result is null too, and stEckig merely fills the parameter. The rail
    // position row has no switch of its own below and is shown or hidden with lgMain.
    const TRows rows = Rows(CurrentResult(), position ? position->FStuetze->FTyp : stEckig);
    setUpdatesEnabled(false);
    lgMain->setVisible(rows.Main);
    lgAnchor->setVisible(rows.Anchor);
    lgAnchorCount->setVisible(rows.AnchorCount);
    lgS0->setVisible(rows.S0);
    lgS->setVisible(rows.S);
    lgGap->setVisible(rows.Gap);
    lgConcreteUtilisation->setVisible(rows.Utilisation);
    setUpdatesEnabled(true);
    // Comes after the rows are switched, since hidden rows change the height the parent has to
    // fit.
    FitParentToContent();
}

// A press with whichever button, anywhere on a control, brings up the result group with its plan
// view, so the arguments are not used.
void TfrmEingabeErgebnisUS::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                             Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    ActivatePageView(fDataModule, FEditors->Graphic(), TNavBarGroupType::Ergebnis, gdResult, ga2D_Draufsicht);
}

}  // namespace pzw
