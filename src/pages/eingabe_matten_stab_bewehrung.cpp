/*
 * Edits the mesh and bar reinforcement of the current position: mesh type, two bar layers, total
 * areas and ratios. The binder fills the controls from the position's TBewehrungEU, writes a
 * user's change straight back into it and announces it through the data module. NotifyChange takes
 * the id of a changed item, asks MattenStabReaction which parts are affected, and Show refreshes
 * those. Since the model changes while the dialog is open, BeginSetup takes a snapshot for Cancel
 * to restore; it has to be taken before InitEditoren, which may itself replace a stored spacing.
 */
#include "pages/eingabe_matten_stab_bewehrung.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cmath>

#include "app/res_text.h"
#include "data/bewehrungsmatten.h"
#include "design/helper_sia2013.h"
#include "pages/custom_editors.h"
#include "pages/formel_editor.h"
#include "pages/page_prompts.h"
#include "pages/page_rows.h"
#include "parameter/core/inits.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"

namespace pzw {

namespace {

using namespace bewehrungpage;
namespace t = bewehrungtext;

constexpr int kLabelWidth = 230;
constexpr int kCellEditWidth = 110;
constexpr const char* kAreaSuffix = " mm\xC2\xB2/m";

// Gives null without a position and also when its reinforcement is of another class than
// TBewehrungEU, so callers test the result before use. The position keeps ownership; the methods
// below fetch the pointer anew at each call instead of storing it.
TBewehrungEU* BewehrungOf(TPZWPosition* aPosition) {
    return aPosition ? dynamic_cast<TBewehrungEU*>(aPosition->FBewehrung.get()) : nullptr;
}

// Without language resources the answer is false, and the diameter list is then built as for the
// other languages.
bool IsAustrian() {
    const TGetResources* resources = LanguageResources();
    return resources && resources->Languageselect() == lsDE_AT;
}

// An empty QComboBox makes its first added entry current and signals that; unblocked, it could
// reach JvComboBoxChange and put the first entry's value into the model. The filled box does not
// yet show the stored value, so callers finish with Select.
void Fill(TComboEdit* aBox, const std::vector<TEntry>& aEntries) {
    TEditorSignalBlocker blocker(aBox);
    aBox->clear();
    for (const TEntry& entry : aEntries) aBox->AddEntry(QString::fromStdString(entry.Text), entry.Value);
}

// Selects the entry of aValue silently; none when there is none.
void Select(TComboEdit* aBox, long long aValue) {
    // Entries are matched by the value stored with them, so the shown text may differ by language
    // or unit.
    TCustomEditors::SilentSetItemIndex_Combo(aBox, aBox->IndexOfValue(QVariant(aValue)));
}

TComboEdit* MakeList(const char* aName) {
    auto* box = new TComboEdit;
    box->setObjectName(QString::fromLatin1(aName));
    box->setFixedWidth(kCellEditWidth);
    return box;
}

TNumberEdit* MakeEdit(const char* aName) {
    TNumberEdit* edit = MakePageNumberEdit(aName);
    edit->setFixedWidth(kCellEditWidth);
    return edit;
}

// One cell of a row: a formula label (or its empty place) and an editor.
QWidget* Cell(TFormelEditor* aFormel, QWidget* aEditor) {
    // The label and editor are made without a parent; adding them to the cell's layout hands them
    // to the cell, and the cell passes to its row in the same way. A missing label or editor is
    // replaced by spacing of the same width, which keeps the x and y columns of the rows in line.
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (aFormel) {
        aFormel->setFixedWidth(kPageFormelWidth);
        layout->addWidget(aFormel);
    } else {
        layout->addSpacing(kPageFormelWidth);
    }
    if (aEditor) {
        // Plain labels are passed as aEditor too, for instance the direction headings, and get the
        // same width as the boxes below them.
        aEditor->setFixedWidth(kCellEditWidth);
        layout->addWidget(aEditor);
    } else {
        layout->addSpacing(kCellEditWidth);
    }
    return cell;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TBewehrungEU* TMattenStabBewehrungEditoren::Bewehrung() const {
    return BewehrungOf(DataModule().GetCurrentPosition());
}

// Called after the field has been written, as whoever answers the change reads the new value from
// the model. The handlers below compare first and call this only for a difference, so a control
// that reports the value already stored does not start another round.
void TMattenStabBewehrungEditoren::Announce() {
    DataModule().SetChanged(true);
}

// Returns true when the tag is one of the number fields below and the edit has been filled, false
// without reinforcement or for another tag.
bool TMattenStabBewehrungEditoren::InitValidateEdit(TNumberEdit* aEdit, int aTag) {
    TPZWCustomEditoren::InitValidateEdit(aEdit, aTag);
    const TBewehrungEU* b = Bewehrung();
    if (!aEdit || !b) return false;
    // Format and limits are set before the value, so the value appears with its own decimals and
    // suffix. aMax counts only together with aHasMax: the bar areas pass 0 and false and have no
    // upper limit. aDisplay marks a number that is only shown. The four fields passed with false,
    // the two totals and the ratios in x and y, are the ones ValidateEditExit writes back, so a
    // further editable field needs a case there as well.
    const auto show = [&](int aDecimals, double aMax, bool aHasMax, const char* aSuffix, double aValue,
                          bool aDisplay) {
        SetFloatFormat(aEdit, aDecimals, 0, aMax, aSuffix, true, aHasMax);
        aEdit->SetValue(aValue);
        if (aDisplay) SetReadOnlyLook(aEdit);
    };
    switch (Tag(aEdit)) {
        case kMatteAsx:
            show(0, 10000, true, kAreaSuffix, b->FMattenbewehrung_Asx, true);
            break;
        case kMatteAsy:
            show(0, 10000, true, kAreaSuffix, b->FMattenbewehrung_Asy, true);
            break;
        case kStab1Asx:
            show(0, 0, false, kAreaSuffix, b->FStabbewehrung1_Asx.Value(), true);
            break;
        case kStab1Asy:
            show(0, 0, false, kAreaSuffix, b->FStabbewehrung1_Asy.Value(), true);
            break;
        case kStab2Asx:
            show(0, 0, false, kAreaSuffix, b->FStabbewehrung2_Asx.Value(), true);
            break;
        case kStab2Asy:
            show(0, 0, false, kAreaSuffix, b->FStabbewehrung2_Asy.Value(), true);
            break;
        case kAsxges:
            show(0, 100000, true, kAreaSuffix, b->FBiegebewehrung_Asxges, false);
            break;
        case kAsyges:
            show(0, 100000, true, kAreaSuffix, b->FBiegebewehrung_Asyges, false);
            break;
        // Ratios are kept in percent, so a stored 0.85 is shown as 0.85 % and not as 85 %.
        case kRhoX:
            show(2, 100, true, " %", b->FRhoX, false);
            break;
        case kRhoY:
            show(2, 100, true, " %", b->FRhoY, false);
            break;
        case kRho:
            show(2, 100, true, " %", b->FRho, true);
            break;
        default:
            return false;
    }
    return true;
}

// The tick is set silently: it shows the stored flag and must not come back as a change by the
// user. The same holds for the bar check box below.
void TMattenStabBewehrungEditoren::Init_chkMattenbewehrung(TCheckEdit* aBox, int aTag) {
    InitCheckBox(aBox, aTag);
    if (const TBewehrungEU* b = Bewehrung()) TCustomEditors::SilentCheck_Box(aBox, b->FMattenbewehrung);
}

void TMattenStabBewehrungEditoren::Init_chkStabbewehrung(TCheckEdit* aBox, int aTag) {
    InitCheckBox(aBox, aTag);
    if (const TBewehrungEU* b = Bewehrung()) TCustomEditors::SilentCheck_Box(aBox, b->FStabbewehrung);
}

void TMattenStabBewehrungEditoren::Init_cbMattensorte(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    const TBewehrungEU* b = Bewehrung();
    if (!aBox || !b) return;
    // The entry with mstNone lets the user choose no mesh. The others depend on the project kind,
    // so the list is built anew at each call. A stored mesh missing from it leaves the box without
    // a selection; the stored value stays, as JvComboBoxChange ignores an index below 0.
    std::vector<TEntry> entries{{"-", mstNone}};
    for (const TBewehrungsmattenInfo& mesh : TBewehrungsmatteList(DataModule().Project().ProjektKennung()))
        entries.push_back({mesh.Name(), mesh.Typ});
    Fill(aBox, entries);
    aBox->setMaxVisibleItems(15);
    Select(aBox, b->FMattensorte);
}

void TMattenStabBewehrungEditoren::Init_cbStabAbstandAnzahl(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    TPZWPosition* position = DataModule().GetCurrentPosition();
    const TBewehrungEU* b = Bewehrung();
    // A non-null b already proves that there is a position, so it has to be tested before
    // position->FBeton is read.
    if (!aBox || !b || !position->FBeton) return;
    const TBauteilposition member = position->FBeton->FBauteilposition;
    // The tag decides the layer: kModus1 is the first, another tag counts as the second. The
    // dialog passes item::kBewehrungNeu for the second list, the same id under which
    // JvComboBoxChange writes FEingabeAbstand2.
    const bool layer1 = Tag(aBox) == kModus1;
    const std::vector<TModeEntry> modes =
        layer1 ? Modi1(member) : Modi2(member, position->IsBemessungsvorschriftSIA262());
    std::vector<TEntry> entries;
    for (const TModeEntry& mode : modes) entries.push_back({GetRes(mode.TextId) + mode.Suffix, mode.Mode});
    Fill(aBox, entries);
    Select(aBox, layer1 ? b->FEingabeAbstand1 : b->FEingabeAbstand2);
}

void TMattenStabBewehrungEditoren::Init_cbDurchmesser(TComboEdit* aBox, int aTag) {
    InitComboBox(aBox, aTag);
    TPZWPosition* position = DataModule().GetCurrentPosition();
    const TBewehrungEU* b = Bewehrung();
    if (!aBox || !b) return;
    Fill(aBox, Durchmesser(position->Bemessungsvorschrift(), IsAustrian()));
    aBox->setMaxVisibleItems(20);
    double value = 0;
    switch (Tag(aBox)) {
        case kStab1DX:
            value = b->FStabbewehrung1_dx.Value();
            break;
        case kStab1DY:
            value = b->FStabbewehrung1_dy.Value();
            break;
        case kStab2DX:
            value = b->FStabbewehrung2_dx.Value();
            break;
        case kStab2DY:
            value = b->FStabbewehrung2_dy.Value();
            break;
        default:
            break;
    }
    // Entries are looked up by whole numbers, so the stored diameter is rounded, a half going to
    // the even neighbour: 12.4 and 12.5 both look for 12, 13.5 looks for 14. The model keeps its
    // unrounded value.
    Select(aBox, RoundHalfEven(value));
}

// Fills one spacing list and shows the stored spacing. Returns the item id when that spacing had
// to be replaced, which changes the model, and -1 when it stayed or there was nothing to fill.
// InitEditoren uses the answer to bring the areas up to date.
int TMattenStabBewehrungEditoren::InitSpacingList(TComboEdit* aBox, int aTag, bool aLayer1) {
    InitComboBox(aBox, aTag);
    TBewehrungEU* b = Bewehrung();
    if (!aBox || !b) return -1;
    const int item = Tag(aBox);
    // The direction comes from the tag, the layer from aLayer1: kGrundX and kZulageX mean x,
    // another tag counts as y. The field below is a reference into the model, so reading it after
    // RepairSpacing gives the repaired spacing.
    const bool x = item == kGrundX || item == kZulageX;
    TLengthValue& field = aLayer1 ? (x ? b->FStabbewehrung1_ax : b->FStabbewehrung1_ay)
                                  : (x ? b->FStabbewehrung2_ax : b->FStabbewehrung2_ay);
    const TEingabeAbstandType mode = aLayer1 ? b->FEingabeAbstand1 : b->FEingabeAbstand2;
    // while an item is delivered the rules have repaired the spacing already
    // (bewehrungpage::MattenStabReaction); what is left is the dialog's own setup
    const int replaced = RepairSpacing(*b, aLayer1, x) ? item : -1;
    // Has to follow RepairSpacing, as the list is built from the spacing stored at this moment;
    // built earlier, it would be made for the value just replaced.
    const TSpacingList list = SpacingList(mode, field.Value(), field.AsString(true, true, false, 0), aLayer1);
    Fill(aBox, list.Entries);
    aBox->setEditable(list.Editable);
    // By default an editable QComboBox adds typed text as a new entry on Enter, and that entry
    // would have no spacing stored with it. Typed text is taken over in JvComboBoxExit instead.
    if (list.Editable) aBox->setInsertPolicy(QComboBox::NoInsert);
    aBox->setMaxVisibleItems(!list.Editable ? 20 : (!aLayer1 && list.Added ? 13 : 12));
    Select(aBox, RoundHalfEven(field.Value()));
    return replaced;
}

int TMattenStabBewehrungEditoren::Init_cbGrundbewehrung(TComboEdit* aBox, int aTag) {
    return InitSpacingList(aBox, aTag, true);
}

int TMattenStabBewehrungEditoren::Init_cbZulagebewehrung(TComboEdit* aBox, int aTag) {
    return InitSpacingList(aBox, aTag, false);
}

void TMattenStabBewehrungEditoren::CheckBoxChange(QObject* aSender) {
    TPZWCustomEditoren::CheckBoxChange(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TBewehrungEU* b = Bewehrung();
    if (!box || !b) return;
    // The tag picks the flag to write; for a tag that is neither of the two the pointer stays null
    // and the call ends without a change, as it does when the box agrees with the model.
    bool* flag = Tag(box) == kMattenbewehrung ? &b->FMattenbewehrung
                 : Tag(box) == kStabbewehrung ? &b->FStabbewehrung
                                              : nullptr;
    if (!flag || *flag == box->isChecked()) return;
    *flag = box->isChecked();
    Announce();
}

void TMattenStabBewehrungEditoren::JvComboBoxChange(QObject* aSender) {
    TPZWCustomEditoren::JvComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TBewehrungEU* b = Bewehrung();
    // No current entry means that the box was cleared or that the stored value is not in its list.
    // The empty value would read as 0 and pass for a choice, so the model is left alone.
    if (!box || !b || box->currentIndex() < 0) return;
    const int value = box->Value().toInt();
    const auto length = [&](TLengthValue& aField) {
        // Exact equality decides. A stored 12.4 rounds to 12 but is not 12, so choosing the entry
        // 12 writes and announces it; a stored 12 returns here.
        if (RoundHalfEven(aField.Value()) == value && aField.Value() == value) return;
        aField.SetValueInGlobalUnit(value, false);
        Announce();
    };
    switch (Tag(box)) {
        case kMattensorte:
            // The three enumerated fields follow the same pattern as the lengths: compare, write,
            // then announce.
            if (value == b->FMattensorte) return;
            b->FMattensorte = static_cast<TMattensorteType>(value);
            Announce();
            break;
        case kModus1:
            if (value == b->FEingabeAbstand1) return;
            b->FEingabeAbstand1 = static_cast<TEingabeAbstandType>(value);
            Announce();
            break;
        case item::kBewehrungNeu:
            if (value == b->FEingabeAbstand2) return;
            b->FEingabeAbstand2 = static_cast<TEingabeAbstandType>(value);
            Announce();
            break;
        case kStab1DX:
            length(b->FStabbewehrung1_dx);
            break;
        case kStab1DY:
            length(b->FStabbewehrung1_dy);
            break;
        case kStab2DX:
            length(b->FStabbewehrung2_dx);
            break;
        case kStab2DY:
            length(b->FStabbewehrung2_dy);
            break;
        case kGrundX:
            length(b->FStabbewehrung1_ax);
            break;
        case kGrundY:
            length(b->FStabbewehrung1_ay);
            break;
        case kZulageX:
            length(b->FStabbewehrung2_ax);
            break;
        case kZulageY:
            length(b->FStabbewehrung2_ay);
            break;
        default:
            break;
    }
}

void TMattenStabBewehrungEditoren::JvComboBoxExit(QObject* aSender) {
    TPZWCustomEditoren::JvComboBoxExit(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TBewehrungEU* b = Bewehrung();
    // Takes over a spacing typed by hand when the box is left, since typed text need not match an
    // entry. A list that cannot be edited has no such text and is served by JvComboBoxChange
    // alone.
    if (!box || !b || !box->isEditable()) return;
    TLengthValue* field = nullptr;
    switch (Tag(box)) {
        case kGrundX:
            field = &b->FStabbewehrung1_ax;
            break;
        case kGrundY:
            field = &b->FStabbewehrung1_ay;
            break;
        case kZulageX:
            field = &b->FStabbewehrung2_ax;
            break;
        case kZulageY:
            field = &b->FStabbewehrung2_ay;
            break;
        default:
            return;
    }
    int spacing = 0;
    bool read = false;
    try {
        // 0 and 1000 are the bounds for a typed spacing. The exception for a number that is too
        // long is caught right here, because Qt does not support exceptions leaving an event
        // handler.
        read = ExtractInteger(box->currentText().toStdString(), spacing, 0, 1000);
    } catch (const std::out_of_range&) {
        // more digits than a number holds: as large as allowed
        spacing = 1000;
        read = true;
    }
    // Unreadable text and the spacing already stored end here: with 150 in the model, leaving the
    // box with 150 in it writes and announces nothing.
    if (!read || spacing == field->Value()) return;
    field->SetValueInGlobalUnit(spacing, false);
    {
        // Replaces the typed text by the field's own notation. Signals are blocked, as this text
        // is no input by the user, and the block ends before Announce, since the answer to the
        // change may refill this very list.
        TEditorSignalBlocker blocker(box);
        box->setEditText(QString::fromStdString(field->AsString(true, true, false, 0)));
    }
    Announce();
}

void TMattenStabBewehrungEditoren::ValidateEditExit(QObject* aSender) {
    TPZWCustomEditoren::ValidateEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TBewehrungEU* b = Bewehrung();
    // Edits for display only are not read back; their number comes from the model, and a rounded
    // display must not overwrite it.
    if (!edit || !b || edit->isReadOnly()) return;
    const double value = edit->Value();
    const auto total = [&](double& aField) {
        // TotalDiffers, and RatioDiffers for the ratios, decide whether the number counts as
        // changed against the stored one. The field is written before Announce, so the answer to
        // the change starts from the new number.
        if (!TotalDiffers(value, aField)) return;
        aField = value;
        Announce();
    };
    const auto ratio = [&](double& aField) {
        if (!RatioDiffers(value, aField)) return;
        aField = value;
        Announce();
    };
    switch (Tag(edit)) {
        case kAsxges:
            total(b->FBiegebewehrung_Asxges);
            break;
        case kAsyges:
            total(b->FBiegebewehrung_Asyges);
            break;
        case kRhoX:
            ratio(b->FRhoX);
            break;
        case kRhoY:
            ratio(b->FRhoY);
            break;
        default:
            break;
    }
}

// ---- dialog ---------------------------------------------------------------------------------------

TfrmEingabeMattenStabBewehrung::TfrmEingabeMattenStabBewehrung(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TMattenStabBewehrungEditoren>(aDataModule)) {
    // Builds the rows and controls without captions or values; LoadResourceStrings and
    // InitEditoren supply those later, so both need the members set here. Rows enter the layout in
    // the order in which they are made, which is also their order on the screen.
    setObjectName(QStringLiteral("frmEingabeMattenStabBewehrung"));
    MakeWhite(this);
    QVBoxLayout* lgMain = MakePageLayout(ClientArea());
    // One row has a label column, then the x and the y cell. A null argument leaves its place
    // empty at full width, so the columns stay in line. The group is returned for rows that are
    // later hidden, disabled or coloured as a whole.
    const auto row = [&](const char* aName, QWidget* aFirst, QWidget* aX, QWidget* aY) {
        auto* group = new QWidget;
        group->setObjectName(QString::fromLatin1(aName));
        auto* layout = new QHBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        if (aFirst) {
            aFirst->setFixedWidth(kLabelWidth);
            layout->addWidget(aFirst);
        } else {
            layout->addSpacing(kLabelWidth);
        }
        layout->addWidget(aX ? aX : Cell(nullptr, nullptr));
        layout->addWidget(aY ? aY : Cell(nullptr, nullptr));
        layout->addStretch(1);
        group->setFixedHeight(kPageRowHeight + 2);
        lgMain->addWidget(group);
        return group;
    };
    const auto separator = [&](const char* aName) {
        auto* line = new QFrame;
        line->setObjectName(QString::fromLatin1(aName));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        lgMain->addWidget(line);
    };
    const auto label = [](const char* aName) { return MakePageLabel(aName); };
    const auto formel = [](const char* aName, const char* aMarkup) { return MakePageFormel(aName, aMarkup); };

    chkMattenbewehrung = new TCheckEdit;
    chkMattenbewehrung->setObjectName(QStringLiteral("chkMattenbewehrung"));
    cbMattensorte = MakeList("cbMattensorte");
    lgMatte = row("lgMatte", chkMattenbewehrung, Cell(nullptr, cbMattensorte), nullptr);
    edtMattenbewehrung_Asx = MakeEdit("edtMattenbewehrung_Asx");
    edtMattenbewehrung_Asy = MakeEdit("edtMattenbewehrung_Asy");
    lgMatteAs = row("lgMatteAs", nullptr, Cell(formel("feMatteAsx", "{A}_{sx}"), edtMattenbewehrung_Asx),
                    Cell(formel("feMatteAsy", "{A}_{sy}"), edtMattenbewehrung_Asy));
    separator("lsiMatte");

    chkStabbewehrung = new TCheckEdit;
    chkStabbewehrung->setObjectName(QStringLiteral("chkStabbewehrung"));
    lgStaebe = row("lgStaebe", chkStabbewehrung, nullptr, nullptr);
    lblEffektiveVerlegebreite = label("lblEffektiveVerlegebreite");
    lblEffektiveVerlegebreitey = label("lblEffektiveVerlegebreitey");
    lblEffektiveVerlegebreitex = label("lblEffektiveVerlegebreitex");
    // The width in y stands in the x column and the width in x in the y column: bars running in x
    // lie side by side across y, so that is the width they are spread over.
    lgVerlegebreite = row("lgVerlegebreite", lblEffektiveVerlegebreite,
                          Cell(formel("feVerlegebreiteY", "{b}_{sy}"), lblEffektiveVerlegebreitey),
                          Cell(formel("feVerlegebreiteX", "{b}_{sx}"), lblEffektiveVerlegebreitex));

    // Builds heading, diameters, spacings and areas of one bar layer and sets the caller's members
    // through references to pointers. Many parameters share a type, so a swapped argument in the
    // two calls below still compiles and would tie a control to the wrong direction. The names of
    // the formula labels matter as well: UpdateVisibilities finds these labels by name.
    const auto layer = [&](int aLayer, QLabel*& aHeading, QLabel*& aX, QLabel*& aY, QLabel*& aDurchmesser,
                           TComboEdit*& aDx, TComboEdit*& aDy, TComboEdit*& aModus, TComboEdit*& aSx,
                           TComboEdit*& aSy, TNumberEdit*& aAsx, TNumberEdit*& aAsy) {
        const bool one = aLayer == 1;
        aHeading = label(one ? "lblLage1" : "lblLage2");
        QFont bold = aHeading->font();
        bold.setBold(true);
        aHeading->setFont(bold);
        aX = label(one ? "lblXRichtung" : "lblXRichtung2");
        aY = label(one ? "lblYRichtung" : "lblYRichtung2");
        row(one ? "lgLage1" : "lgLage2", aHeading, Cell(nullptr, aX), Cell(nullptr, aY));
        aDurchmesser = label(one ? "lblDurchmesser" : "lblDurchmesser2");
        aDx = MakeList(one ? "cbStab1XRichtungDurchmesser" : "cbStab2XRichtungDurchmesser");
        aDy = MakeList(one ? "cbStab1YRichtungDurchmesser" : "cbStab2YRichtungDurchmesser");
        row(one ? "lgDurchmesser1" : "lgDurchmesser2", aDurchmesser,
            Cell(formel(one ? "feD1x" : "feD2x", "{Ø}_{x}"), aDx),
            Cell(formel(one ? "feD1y" : "feD2y", "{Ø}_{y}"), aDy));
        aModus = MakeList(one ? "cbStab1AbstandAnzahl" : "cbStab2AbstandAnzahl");
        // The mode list stands in the label column and takes that column's width instead of the
        // cell width MakeList gives it.
        aModus->setFixedWidth(kLabelWidth);
        aSx = MakeList(one ? "cbGrundbewehrungX" : "cbZulagebewehrungX");
        aSy = MakeList(one ? "cbGrundbewehrungY" : "cbZulagebewehrungY");
        row(one ? "lgAbstand1" : "lgAbstand2", aModus, Cell(nullptr, aSx), Cell(nullptr, aSy));
        aAsx = MakeEdit(one ? "edtStab1XRichtung" : "edtStab2XRichtung");
        aAsy = MakeEdit(one ? "edtStab1YRichtung" : "edtStab2YRichtung");
        row(one ? "lgAs1" : "lgAs2", nullptr, Cell(formel(one ? "feAs1x" : "feAs2x", "{A}_{sx}"), aAsx),
            Cell(formel(one ? "feAs1y" : "feAs2y", "{A}_{sy}"), aAsy));
    };
    layer(1, lblLage1, lblXRichtung, lblYRichtung, lblDurchmesser, cbStab1XRichtungDurchmesser,
          cbStab1YRichtungDurchmesser, cbStab1AbstandAnzahl, cbGrundbewehrungX, cbGrundbewehrungY,
          edtStab1XRichtung, edtStab1YRichtung);
    layer(2, lblLage2, lblXRichtung2, lblYRichtung2, lblDurchmesser2, cbStab2XRichtungDurchmesser,
          cbStab2YRichtungDurchmesser, cbStab2AbstandAnzahl, cbZulagebewehrungX, cbZulagebewehrungY,
          edtStab2XRichtung, edtStab2YRichtung);
    separator("lsiStaebe");

    lblBiegebewehrung = label("lblBiegebewehrung");
    edtBiegebewehrung_Asxges = MakeEdit("edtBiegebewehrung_Asxges");
    edtBiegebewehrung_Asyges = MakeEdit("edtBiegebewehrung_Asyges");
    row("lgBiegebewehrung", lblBiegebewehrung,
        Cell(formel("feAsxges", "{A}_{sx,ges}"), edtBiegebewehrung_Asxges),
        Cell(formel("feAsyges", "{A}_{sy,ges}"), edtBiegebewehrung_Asyges));
    separator("lsiBiegebewehrung");

    // the effective depths the ratios below are taken with, as OK keeps them
    lblNutzhoehe = label("lblNutzhoehe");
    // The binder does not know these two edits; ShowNutzhoehen formats and fills them.
    edtNutzhoehe_dx = MakeEdit("edtNutzhoehe_dx");
    edtNutzhoehe_dy = MakeEdit("edtNutzhoehe_dy");
    row("lgNutzhoehe", lblNutzhoehe, Cell(formel("feNutzhoehe_dx", "{d}_{x}"), edtNutzhoehe_dx),
        Cell(formel("feNutzhoehe_dy", "{d}_{y}"), edtNutzhoehe_dy));

    lblBewehrungsgrad = label("lblBewehrungsgrad");
    edtRhoX = MakeEdit("edtRhoX");
    edtRhoY = MakeEdit("edtRhoY");
    row("lgBewehrungsgrad", lblBewehrungsgrad, Cell(formel("feRhoX", "{ρ}_{x}"), edtRhoX),
        Cell(formel("feRhoY", "{ρ}_{y}"), edtRhoY));
    lblRhoXYMax = label("lblRhoXYMax");
    lblRhoXMax = label("lblRhoXMax");
    lblRhoYMax = label("lblRhoYMax");
    lgRhoXYMax = row("lgRhoXYMax", lblRhoXYMax, Cell(formel("feRhoXMax", "{ρ}_{x,max}"), lblRhoXMax),
                     Cell(formel("feRhoYMax", "{ρ}_{y,max}"), lblRhoYMax));
    lblMittlererBewehrungsgrad = label("lblMittlererBewehrungsgrad");
    edtRho = MakeEdit("edtRho");
    row("lgMittlererBewehrungsgrad", lblMittlererBewehrungsgrad, Cell(formel("feRho", "ρ"), edtRho), nullptr);
    lblRhoXYErforderlich = label("lblRhoXYErforderlich");
    lblRhoXErforderlich = label("lblRhoXErforderlich");
    lblRhoYErforderlich = label("lblRhoYErforderlich");
    lgErforderlicherBewehrungsgrad =
        row("lgErforderlicherBewehrungsgrad", lblRhoXYErforderlich, Cell(nullptr, lblRhoXErforderlich),
            Cell(nullptr, lblRhoYErforderlich));
    lgMain->addStretch(1);
}

// Defined here, where the binder's type is complete, as deleting it through the unique_ptr
// requires.
TfrmEingabeMattenStabBewehrung::~TfrmEingabeMattenStabBewehrung() = default;

TBewehrungEU* TfrmEingabeMattenStabBewehrung::Bewehrung() const {
    return BewehrungOf(Position());
}

// Gives 0 without a position or without its concrete data, so a caller that divides by the depth
// has to test it first.
double TfrmEingabeMattenStabBewehrung::Nutzhoehe() const {
    const TPZWPosition* position = Position();
    return position && position->FBeton ? position->FBeton->Nutzhoehe() : 0.0;
}

void TfrmEingabeMattenStabBewehrung::BeginSetup() {
    TfrmPZWCustomEingabeFenster::BeginSetup();
    // Without a position FTempParameter stays as it was; the OK and Cancel handlers test the
    // position again before they use it.
    if (const TPZWPosition* position = Position()) FTempParameter = TakeSnapshot(*position);
}

void TfrmEingabeMattenStabBewehrung::InitDisplayValues() {
    TfrmPZWCustomEingabeFenster::InitDisplayValues();
    // The labels for required and maximum ratios are plain text without a binding, so they are
    // filled here and again when Show finds RatioLabels set.
    UpdateBewehrungsgradLabels();
}

// Reloads the numbers from the model, the editable ones included, and the effective depths last.
// Safe to repeat after each calculation, since binding only reads the reinforcement.
void TfrmEingabeMattenStabBewehrung::BindNumberEdits() {
    TMattenStabBewehrungEditoren& e = *FEditoren;
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // others are converted to it. Each edit is tied to its field by the item id next to it.
    for (auto [edit, item] : {std::pair{edtMattenbewehrung_Asx, kMatteAsx},
                              {edtMattenbewehrung_Asy, kMatteAsy},
                              {edtStab1XRichtung, kStab1Asx},
                              {edtStab1YRichtung, kStab1Asy},
                              {edtStab2XRichtung, kStab2Asx},
                              {edtStab2YRichtung, kStab2Asy},
                              {edtBiegebewehrung_Asxges, kAsxges},
                              {edtBiegebewehrung_Asyges, kAsyges},
                              {edtRhoX, kRhoX},
                              {edtRhoY, kRhoY},
                              {edtRho, kRho}})
        e.InitValidateEdit(edit, item);
    ShowNutzhoehen();
}

void TfrmEingabeMattenStabBewehrung::ShowNutzhoehen() {
    const TPZWPosition* position = Position();
    if (!position || !position->FBeton) return;
    // The rules supply one depth for each direction, while Nutzhoehe() gives a single value for
    // the position.
    const TDepths depths = ShownDepths(*position);
    for (auto [edit, value] : {std::pair{edtNutzhoehe_dx, depths.X}, {edtNutzhoehe_dy, depths.Y}}) {
        // Decimals and unit come from TLengthValue and so follow its settings, unlike the fixed
        // suffix of the areas. The 0 given as maximum has no effect, as the last argument switches
        // the upper limit off.
        TPZWCustomEditoren::SetFloatFormat(edit, TLengthValue::GetDecimalPlaces(), 0, 0,
                                           " " + TLengthValue::GetUnitSuffix(), true, false);
        edit->SetValue(value);
        TPZWCustomEditoren::SetReadOnlyLook(edit);
    }
}

void TfrmEingabeMattenStabBewehrung::InitEditoren() {
    TfrmPZWCustomEingabeFenster::InitEditoren();
    if (!Bewehrung()) return;
    TMattenStabBewehrungEditoren& e = *FEditoren;
    // The id passed with each control is the key the change handlers switch on; under a wrong id a
    // control would show one field and write another.
    e.Init_chkMattenbewehrung(chkMattenbewehrung, kMattenbewehrung);
    e.Init_chkStabbewehrung(chkStabbewehrung, kStabbewehrung);
    e.Init_cbMattensorte(cbMattensorte, kMattensorte);
    e.Init_cbStabAbstandAnzahl(cbStab1AbstandAnzahl, kModus1);
    e.Init_cbStabAbstandAnzahl(cbStab2AbstandAnzahl, item::kBewehrungNeu);
    e.Init_cbDurchmesser(cbStab1XRichtungDurchmesser, kStab1DX);
    e.Init_cbDurchmesser(cbStab1YRichtungDurchmesser, kStab1DY);
    e.Init_cbDurchmesser(cbStab2XRichtungDurchmesser, kStab2DX);
    e.Init_cbDurchmesser(cbStab2YRichtungDurchmesser, kStab2DY);
    BindNumberEdits();
    // A stored spacing the list lacks was replaced: the areas follow it; the bars, and with them
    // the effective depths, are as they were.
    bool replaced = false;
    // The call stands left of the || on purpose of evaluation order: with replaced first, a
    // replaced x spacing would skip the call for y and leave that list unfilled. If x returns its
    // id and y returns -1, replaced is still true at the end.
    for (auto [box, item] : {std::pair{cbGrundbewehrungX, kGrundX}, {cbGrundbewehrungY, kGrundY}})
        replaced = e.Init_cbGrundbewehrung(box, item) >= 0 || replaced;
    for (auto [box, item] : {std::pair{cbZulagebewehrungX, kZulageX}, {cbZulagebewehrungY, kZulageY}})
        replaced = e.Init_cbZulagebewehrung(box, item) >= 0 || replaced;
    // The number edits were bound before the spacing lists, so after a replacement they still show
    // the old areas; this call calculates the ratios again and binds them once more.
    if (replaced) UpdateFromReinforcement(false);
    UpdateVerlegebreite();
}

// Brings the calculated values in line with the reinforcement and shows them. With aDepths false
// the effective depths are kept, which suits a change that leaves the bar diameters alone.
void TfrmEingabeMattenStabBewehrung::UpdateFromReinforcement(bool aDepths) {
    TPZWPosition* position = Position();
    const TBewehrungEU* b = Bewehrung();
    if (!position || !b || !position->FBeton) return;
    // Without reinforcement nothing is calculated, so depths and ratios stay as stored and are
    // merely shown again.
    if (b->IsBewehrung()) {
        const TProjektKennungType kind = fDataModule.Project().ProjektKennung();
        // The depths come first because the ratios are taken with them; in the other order the
        // ratios would belong to the old depths.
        if (aDepths) ApplyDepthsFromReinforcement(*position, kind);
        position->SetBewehrungsgradFromReinforcement(kind);
    }
    BindNumberEdits();
}

void TfrmEingabeMattenStabBewehrung::UpdateVerlegebreite() {
    const TPZWPosition* position = Position();
    // The widths are asked for only when column, concrete and load data are all there; otherwise
    // the labels keep their text. Both are shown in whole millimetres.
    if (!position || !position->FStuetze || !position->FBeton || !position->FLoad) return;
    const TStahlpilzInfo info = position->GetStahlPilzInfo();
    lblEffektiveVerlegebreitex->setText(
        QString::asprintf("%.0f %s", position->GetEffektiveVerlegebreiteX(info), "mm"));
    lblEffektiveVerlegebreitey->setText(
        QString::asprintf("%.0f %s", position->GetEffektiveVerlegebreiteY(info), "mm"));
}

void TfrmEingabeMattenStabBewehrung::UpdateBewehrungsgradLabels() {
    const TPZWPosition* position = Position();
    const TBewehrungEU* b = Bewehrung();
    if (!position || !b) return;
    // Green means that the ratio reaches the required one, equality included. The comparison uses
    // the full values and the text two decimals: 0.854 required against 0.850 present shows 0.85 %
    // in red, though both numbers read the same.
    const auto required = [](QLabel* aLabel, double aRequired, double aHave) {
        aLabel->setText(QString::fromStdString(numtext::Fixed(aRequired, 2, FormatSettings()) + " %"));
        aLabel->setStyleSheet(aHave >= aRequired ? QStringLiteral("color: green;")
                                                 : QStringLiteral("color: red;"));
    };
    required(lblRhoXErforderlich, b->FRhoXErforderlich, b->FRhoX);
    required(lblRhoYErforderlich, b->FRhoYErforderlich, b->FRhoY);
    // The maxima are calculated only under SIA 262:2013 and with concrete, column and load data
    // present. Under another design code the labels keep their old text, which is not seen because
    // UpdateVisibilities hides the row.
    if (position->IsBemessungsvorschriftSIA262_2013() && position->FBeton && position->FStuetze &&
        position->FLoad) {
        lblRhoXMax->setText(QString::fromStdString(
            numtext::Fixed(THelperSIA2013::GetRhoxcalc(*position), 2, FormatSettings()) + " %"));
        lblRhoYMax->setText(QString::fromStdString(
            numtext::Fixed(THelperSIA2013::GetRhoycalc(*position), 2, FormatSettings()) + " %"));
    }
}

void TfrmEingabeMattenStabBewehrung::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(ResText(t::kCaption));
    chkMattenbewehrung->setText(ResText(t::kMatte));
    chkStabbewehrung->setText(ResText(t::kStaebe));
    lblLage1->setText(ResText(t::kLage1));
    lblLage2->setText(ResText(t::kLage2));
    // Both layers share one text for each direction and for the diameter, so the two blocks cannot
    // drift apart in wording.
    for (QLabel* x : {lblXRichtung, lblXRichtung2}) x->setText(ResText(t::kXRichtung));
    for (QLabel* y : {lblYRichtung, lblYRichtung2}) y->setText(ResText(t::kYRichtung));
    for (QLabel* d : {lblDurchmesser, lblDurchmesser2}) d->setText(ResText(t::kDurchmesser));
    lblBiegebewehrung->setText(ResText(t::kBiegebewehrung));
    lblBewehrungsgrad->setText(ResText(t::kBewehrungsgrad));
    lblNutzhoehe->setText(ResText(t::kNutzhoehe));
    lblMittlererBewehrungsgrad->setText(ResText(t::kRho));
    lblEffektiveVerlegebreite->setText(ResText(t::kVerlegebreite));
    lblRhoXYErforderlich->setText(ResText(t::kErforderlich));
    lblRhoXYMax->setText(ResText(t::kMaximal));
}

void TfrmEingabeMattenStabBewehrung::InitSkins() {
    TfrmPZWCustomEingabeFenster::InitSkins();
    // The search goes down through the nested cells, so it reaches the labels inside them and not
    // just the direct children of the row. The palette is changed after the base class has done
    // its part.
    for (QWidget* widget : lgRhoXYMax->findChildren<QWidget*>()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        palette.setColor(QPalette::Text, Qt::red);
        widget->setPalette(palette);
    }
}

void TfrmEingabeMattenStabBewehrung::NotifyChange(int aLastChangedItem) {
    const TPZWPosition* position = Position();
    // The position is passed as const: the reaction is asked here only for what to show. Without a
    // position an empty answer goes to Show, which then does no more than call UpdateVisibilities.
    Show(position
             ? MattenStabReaction(aLastChangedItem, *position, fDataModule.Project().ProjektKennung()).Show
             : TMattenStabShow{});
}

// The reinforcement was written with the item's reactions (bewehrungpage::MattenStabReaction,
// through the reinforcement page's rules); the dialog shows it.
void TfrmEingabeMattenStabBewehrung::Show(const TMattenStabShow& aShow) {
    // Works through the flags from the full setup to the single parts, so a partial refresh comes
    // after InitEditoren and sees its result. Without reinforcement the controls keep their
    // content.
    TMattenStabBewehrungEditoren& e = *FEditoren;
    if (Bewehrung()) {
        if (aShow.InitEditoren) InitEditoren();
        if (aShow.Grundbewehrung) {
            // The returned id can be dropped in these calls: the item's reaction has already
            // repaired the spacing, so there is no replacement left to follow up.
            e.Init_cbGrundbewehrung(cbGrundbewehrungX, kGrundX);
            e.Init_cbGrundbewehrung(cbGrundbewehrungY, kGrundY);
        }
        if (aShow.Zulagebewehrung) {
            e.Init_cbZulagebewehrung(cbZulagebewehrungX, kZulageX);
            e.Init_cbZulagebewehrung(cbZulagebewehrungY, kZulageY);
        }
        if (aShow.NumberEdits) BindNumberEdits();
        if (aShow.RatioLabels) UpdateBewehrungsgradLabels();
        // uaNone stands for no redraw; passing it on would overwrite an action set before.
        if (aShow.Grafik != uaNone) SetGrafikUpdateAction(aShow.Grafik);
    }
    UpdateVisibilities();
}

void TfrmEingabeMattenStabBewehrung::UpdateVisibilities() {
    TfrmPZWCustomEingabeFenster::UpdateVisibilities();
    const TPZWPosition* position = Position();
    const TBewehrungEU* b = Bewehrung();
    if (!position || !b || !position->FStuetze) return;
    // Holds back painting so that the many changes appear at once. The early return stands above
    // this line, because leaving in between would keep the dialog from painting.
    setUpdatesEnabled(false);
    // Mesh and bars are switched separately, so both may be active together. Disabled controls
    // keep their values in the model.
    cbMattensorte->setEnabled(b->FMattenbewehrung);
    lgMatteAs->setEnabled(b->FMattenbewehrung);
    for (QWidget* control : std::initializer_list<QWidget*>{cbStab1AbstandAnzahl,
                                                            cbStab2AbstandAnzahl,
                                                            cbStab1XRichtungDurchmesser,
                                                            cbStab1YRichtungDurchmesser,
                                                            cbStab2XRichtungDurchmesser,
                                                            cbStab2YRichtungDurchmesser,
                                                            cbGrundbewehrungX,
                                                            cbGrundbewehrungY,
                                                            cbZulagebewehrungX,
                                                            cbZulagebewehrungY,
                                                            edtStab1XRichtung,
                                                            edtStab1YRichtung,
                                                            edtStab2XRichtung,
                                                            edtStab2YRichtung,
                                                            lblLage1,
                                                            lblLage2,
                                                            lblXRichtung,
                                                            lblYRichtung,
                                                            lblXRichtung2,
                                                            lblYRichtung2,
                                                            lblDurchmesser,
                                                            lblDurchmesser2})
        control->setEnabled(b->FStabbewehrung);
    // These labels have no member pointer and are found by the object names given in the
    // constructor. A name changed there is not reported here: the label is simply not found and
    // keeps its state.
    for (const char* name : {"feD1x", "feD1y", "feD2x", "feD2y", "feAs1x", "feAs1y", "feAs2x", "feAs2y"})
        if (auto* formel = findChild<TFormelEditor*>(QString::fromLatin1(name)))
            formel->setEnabled(b->FStabbewehrung);
    lgVerlegebreite->setVisible(ShowVerlegebreite(position->FStuetze->FTyp));
    // One required ratio other than 0 is enough to show the row: 0 in x and 0.35 in y shows it, 0
    // in both hides it.
    lgErforderlicherBewehrungsgrad->setVisible(b->FRhoXErforderlich != 0 || b->FRhoYErforderlich != 0);
    lgRhoXYMax->setVisible(position->IsBemessungsvorschriftSIA262_2013());
    setUpdatesEnabled(true);
    // no text of a spacing list pre-selected
    for (TComboEdit* box : {cbGrundbewehrungX, cbGrundbewehrungY, cbZulagebewehrungX, cbZulagebewehrungY})
        QTimer::singleShot(0, box, [box] {
            // Runs once control is back in the event loop, after the selection made while the box
            // was being filled or shown. A fixed list has no line edit, hence the test. With the
            // box as context the call is dropped if the box is destroyed first.
            if (QLineEdit* edit = box->lineEdit()) edit->setSelection(0, 0);
        });
}

void TfrmEingabeMattenStabBewehrung::FormShow() {
    TfrmPZWCustomEingabeFenster::FormShow();
    // Comes after the base class has shown the form, so the size fits the rows that are visible
    // then.
    adjustSize();
}

void TfrmEingabeMattenStabBewehrung::ButtonOKClick(QObject* aSender) {
    TfrmPZWCustomEingabeFenster::ButtonOKClick(aSender);
    // The values are already in the position, so OK writes none. The depths are compared with the
    // snapshot, and the user is told when they changed; the announcement follows whatever the
    // prompt returns.
    if (const TPZWPosition* position = Position(); position && NutzhoeheChanged(*position, FTempParameter))
        PagePrompts().Confirm(this, t::kNutzhoeheNeu);
    // The item id has to be set before SetChanged, so that the announcement goes out under the id
    // of the confirmation and not that of the last edit.
    fDataModule.SetLastChangedItem(kBewehrungBestaetigt);
    fDataModule.SetChanged(true);
}

void TfrmEingabeMattenStabBewehrung::ButtonCancelClick(QObject* aSender) {
    TfrmPZWCustomEingabeFenster::ButtonCancelClick(aSender);
    // Puts back the state from before the dialog, including a spacing replaced during setup. This
    // comes before the announcement, so that those who answer it read the restored values.
    if (TPZWPosition* position = Position()) RestoreSnapshot(*position, FTempParameter);
    fDataModule.SetLastChangedItem(item::kMattenAbgebrochen);
    fDataModule.SetChanged(true);
}

}  // namespace pzw
