/*
 * Shows the result of the current position: the choices that shape it, the concrete utilisation,
 * the rail grid and the result text. The binder copies values from the position into the editors
 * and writes the user's edits back, ending in Changed() when something was written. A changed item
 * reaches the page in two steps: ModelReaction lets the rules update the model and keeps their
 * answer on what to show, then NotifyChange takes that answer and refreshes the parts it names.
 * UpdateResult is the full refresh, which first works out the text model and then draws it. The
 * page owns the embedded grid form and hands its graphic and its redraw handler on to it.
 */
#include "pages/eingabe_ergebnis.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "app/res_text.h"
#include "data/pzw_db.h"
#include "pages/auslastungs_bar.h"
#include "pages/eingabe_ergebnis_schienen.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/ergebnis_rules.h"
#include "pages/formel_editor.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "pages/rtf_reader.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// Runs its handler when the watched widget shows or changes its width.
class TWidthWatcher : public QObject {
  public:
    // The watcher is a child of aParent, so Qt deletes it together with that object and nobody
    // else needs to hold it.
    TWidthWatcher(QObject* aParent, std::function<void()> aHandler)
        : QObject(aParent), fHandler(std::move(aHandler)) {}
    // A resize counts only when the width differs. The handler sets the height of the text, which
    // resizes the viewport again; from 400x300 to 400x500 the width stays 400 and the handler is
    // not called a second time. The base class's answer is returned so that the event still
    // reaches the watched widget.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Show)
            fHandler();
        else if (aEvent->type() == QEvent::Resize && static_cast<QResizeEvent*>(aEvent)->oldSize().width() !=
                                                         static_cast<QResizeEvent*>(aEvent)->size().width())
            fHandler();
        return QObject::eventFilter(aWatched, aEvent);
    }

  private:
    std::function<void()> fHandler;
};

}  // namespace

namespace {

using namespace ergebnispage;

// Background of the result text.
constexpr QRgb kResultBackground = qRgb(228, 234, 240);

// Keeps the order of the rules' list, since the position of an entry becomes its index in the box.
// The texts are read as UTF-8.
std::vector<std::pair<QString, int>> Entries(const std::vector<ergebnispage::TListEntry>& aList) {
    std::vector<std::pair<QString, int>> entries;
    for (const auto& entry : aList) entries.emplace_back(QString::fromStdString(entry.Text), entry.Value);
    return entries;
}

// The box is made without a parent; the caller must put it into a row, whose widget then takes it
// over.
TComboEdit* MakeList(const char* aName) {
    auto* box = new TComboEdit;
    box->setObjectName(QString::fromLatin1(aName));
    box->setFixedWidth(kPageEditWidth);
    return box;
}

// As with MakeList, the widget has no parent until the caller adds it to a layout.
template <class TWidget>
TWidget* Named(const char* aName) {
    auto* widget = new TWidget;
    widget->setObjectName(QString::fromLatin1(aName));
    return widget;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

TErgebnisEditoren2::TErgebnisEditoren2(TdmPZW& aDataModule, TdmPZWDB& aCatalogue)
    : TPageEditors(aDataModule), fCatalogue(aCatalogue) {}

// Fills from the model without writing to it. The case is chosen by the tag the box carries, after
// the base class has had its turn with aTag.
void TErgebnisEditoren2::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    const TPZWPosition* position = Position();
    if (!aBox || !position) return;
    switch (Tag(aBox)) {
        case kKonstruktiveLeisten:
            SilentCheck_Box(aBox, position->FKonstruktiveLeisten);
            break;
        case kManuellAnordnen:
            SilentCheck_Box(aBox, position->FManuellAnordnen);
            break;
        case kDreiAnkerBereichC:
            // The box is a two-state view of a number: 3 shows as checked, another count as
            // unchecked. CheckBoxClick writes 3 or 2 in return.
            SilentCheck_Box(aBox, position->FEinstellung->FAnkeranzahlC == 3);
            break;
        default:
            break;
    }
}

// Both buttons are compared with the one stored arrangement, so they cannot both be checked from
// here, and neither is when the position holds some other value.
void TErgebnisEditoren2::InitCxRadioButton(TRadioEdit* aButton, int aTag) {
    TPageEditors::InitCxRadioButton(aButton, aTag);
    const TPZWPosition* position = Position();
    if (!aButton || !position) return;
    const TLeistenanordnung arrangement = position->FEinstellung->FLeistenanordnung;
    if (Tag(aButton) == kLeistenHalborthogonal) SilentCheck_Radio(aButton, arrangement == leaHalfOrthogonal);
    if (Tag(aButton) == kLeistenRadial) SilentCheck_Radio(aButton, arrangement == leaAngular);
}

// The settings are read through a const reference: a fallback chosen while filling a list is shown
// but not stored. The position changes only once the user picks something.
void TErgebnisEditoren2::InitCxComboBox(TComboEdit* aBox, int aTag) {
    TPageEditors::InitCxComboBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (!aBox || !position) return;
    const TEinstellung& settings = *position->FEinstellung;
    switch (Tag(aBox)) {
        // The value behind each product is its index in this freshly built vector, which is not
        // kept. ComboBoxChange builds the vector again from the same sources to turn the index
        // into a result, so both calls must use the same arguments.
        case kGewaehlteSchiene: {
            const std::vector<TProduktEntry> entries =
                ProduktEntries(*position->FResultList, fCatalogue.PZWDB().AnchorListEU(), &fCatalogue);
            // Clearing, adding and selecting would otherwise arrive in ComboBoxChange as if the
            // user had chosen an entry.
            TEditorSignalBlocker blocker(aBox);
            aBox->clear();
            for (std::size_t i = 0; i < entries.size(); ++i)
                aBox->AddEntry(QString::fromStdString(entries[i].Text), static_cast<int>(i));
            aBox->setCurrentIndex(ProduktSelection(*position->FResultList, entries));
            break;
        }
        // The fallback depends on the design code of the position, as does the one of the spacer
        // list below.
        case kPositionSchienen:
            FillList(aBox, Entries(PositionSchienenEntries(*position)), settings.FPositionSchienen,
                     PositionSchienenFallback(position->Bemessungsvorschrift()), TListDefault::Display);
            break;
        case kAbstandhalter:
            FillList(aBox, Entries(AbstandhalterEntries(*position)), settings.FAbstandhalter,
                     AbstandhalterFallback(position->Bemessungsvorschrift()), TListDefault::Display);
            break;
        case kAnchorLength: {
            TEditorSignalBlocker blocker(aBox);
            aBox->clear();
            for (const auto& [text, value] : Entries(AnkerLaengeEntries())) aBox->AddEntry(text, value);
            const int index = aBox->IndexOfValue(settings.FAnkerLaengeRundungstype);
            // A stored rounding type that is not in the list shows as rounding up; the setting
            // itself keeps its value.
            aBox->setCurrentIndex(index >= 0 ? index : aBox->IndexOfValue(alAufrunden));
            break;
        }
        case kAnkerverteilung: {
            TEditorSignalBlocker blocker(aBox);
            aBox->clear();
            for (const auto& [text, value] : Entries(VerlegeartEntries())) aBox->AddEntry(text, value);
            // There is no fallback here: a laying type that the list lacks leaves the box without
            // a selection, and ComboBoxChange ignores a box in that state.
            aBox->setCurrentIndex(aBox->IndexOfValue(settings.FVerlegeart));
            break;
        }
        default:
            break;
    }
}

// Writes the chosen entry into the position. Cases that find the value unchanged return early and
// so skip Changed() at the end; picking the same spacer again reports nothing.
void TErgebnisEditoren2::ComboBoxChange(QObject* aSender) {
    TPageEditors::ComboBoxChange(aSender);
    auto* box = qobject_cast<TComboEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!box || !position || box->currentIndex() < 0) return;
    TEinstellung& settings = *position->FEinstellung;
    // For the rail product this is an index into the entry list; in the other cases it is the enum
    // value itself, which is why they can cast it.
    const int value = box->Value().toInt();
    switch (Tag(box)) {
        case kGewaehlteSchiene: {
            TResultListEU& list = *position->FResultList;
            const std::vector<TProduktEntry> entries =
                ProduktEntries(list, fCatalogue.PZWDB().AnchorListEU(), &fCatalogue);
            // The vector was rebuilt just now and may be shorter than when the box was filled, so
            // the index is checked before use. With 4 entries, 0 to 3 pass and 4 is dropped.
            if (value < 0 || static_cast<std::size_t>(value) >= entries.size()) return;
            // An entry stands for a result in the list; the choice makes that result the current
            // one. Unlike the other cases, this one has no test for an unchanged value, so picking
            // the same product again also ends in Changed().
            list.SetCurrentResult(ResultOfEntry(list, entries[static_cast<std::size_t>(value)], &fCatalogue));
            break;
        }
        case kPositionSchienen:
            if (value == settings.FPositionSchienen) return;
            // The insertion side goes through the rules' function instead of a plain assignment
            // like the settings below; keep it so when changing this case.
            SetPositionSchienen(*position, static_cast<TPositionSchienenType>(value));
            break;
        case kAbstandhalter:
            if (value == settings.FAbstandhalter) return;
            settings.FAbstandhalter = static_cast<TAbstandhalterType>(value);
            break;
        case kAnchorLength:
            if (value == settings.FAnkerLaengeRundungstype) return;
            settings.FAnkerLaengeRundungstype = static_cast<TAnkerLaengeRundungstype>(value);
            break;
        case kAnkerverteilung:
            if (value == settings.FVerlegeart) return;
            settings.FVerlegeart = static_cast<TVerlegeart>(value);
            break;
        default:
            // An unknown tag must leave here, or the shared Changed() below would report a change
            // that nobody made.
            return;
    }
    Changed();
}

// The first two cases compare the box with the model, so a click that brings no new state writes
// and reports nothing.
void TErgebnisEditoren2::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!box || !position) return;
    const bool state = box->isChecked();
    switch (Tag(box)) {
        case kKonstruktiveLeisten:
            if (state == position->FKonstruktiveLeisten) return;
            // Set through the rules' function, while the manual flag below is a plain field.
            SetKonstruktiveLeisten(*position, state);
            break;
        case kManuellAnordnen:
            if (state == position->FManuellAnordnen) return;
            position->FManuellAnordnen = state;
            break;
        case kDreiAnkerBereichC:
            // Two states map to two anchor counts: checked gives 3, unchecked 2. There is no
            // comparison first, so each click handled here ends in Changed().
            position->FEinstellung->FAnkeranzahlC = state ? 3 : 2;
            break;
        default:
            return;
    }
    Changed();
}

void TErgebnisEditoren2::RadioButtonClick(QObject* aSender) {
    TPageEditors::RadioButtonClick(aSender);
    auto* button = qobject_cast<TRadioEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!button || !position) return;
    TLeistenanordnung& arrangement = position->FEinstellung->FLeistenanordnung;
    // Every tag but the half-orthogonal one yields leaAngular here, so the next test has to turn
    // away foreign tags before the value is used.
    const TLeistenanordnung wanted = Tag(button) == kLeistenHalborthogonal ? leaHalfOrthogonal : leaAngular;
    if (Tag(button) != kLeistenHalborthogonal && Tag(button) != kLeistenRadial) return;
    // A button that already agrees with the model writes nothing. With half-orthogonal stored, the
    // checked half-orthogonal button gives true == true and the unchecked radial one false ==
    // false; clicking radial gives true == false and goes on.
    if (button->isChecked() == (arrangement == wanted)) return;
    arrangement = wanted;
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeErgebnis::TfrmEingabeErgebnis(TdmPZW& aDataModule, TdmPZWDB& aCatalogue, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      fCatalogue(aCatalogue),
      FEditoren(std::make_unique<TErgebnisEditoren2>(aDataModule, aCatalogue)) {
    setObjectName(QStringLiteral("frmEingabeErgebnis"));
    MakeWhite(this);
    hscMain = new TScreenTipController(this);
    QVBoxLayout* page = MakePageLayout(this);
    lgMain = Named<QWidget>("lgMain");
    page->addWidget(lgMain);
    page->addStretch(1);
    QVBoxLayout* body = MakePageLayout(lgMain);

    lgLeistenanordnung = Named<QWidget>("lgLeistenanordnung");
    auto* arrangement = new QVBoxLayout(lgLeistenanordnung);
    arrangement->setContentsMargins(0, 0, 0, 0);
    rbLeistenHalborthogonal = Named<TRadioEdit>("rbLeistenHalborthogonal");
    rbLeistenRadial = Named<TRadioEdit>("rbLeistenRadial");
    arrangement->addWidget(rbLeistenHalborthogonal);
    arrangement->addWidget(rbLeistenRadial);
    body->addWidget(lgLeistenanordnung);

    lblPositionsbezogeneOptionen = MakePageLabel("lblPositionsbezogeneOptionen");
    QFont bold = lblPositionsbezogeneOptionen->font();
    bold.setBold(true);
    lblPositionsbezogeneOptionen->setFont(bold);
    body->addWidget(lblPositionsbezogeneOptionen);

    // The label and box parameters are references to pointers because the lambda creates both
    // widgets and stores them in the page's members. It returns the row widget, which
    // UpdateVisibilities later shows or hides as a whole.
    const auto list = [&](const char* aGroup, QLabel*& aLabel, const char* aLabelName, TComboEdit*& aBox,
                          const char* aBoxName) {
        aLabel = MakePageLabel(aLabelName);
        aBox = MakeList(aBoxName);
        return AddPageRow(body, aGroup, aLabel, nullptr, aBox);
    };
    lgChoosenChannel = list("lgChoosenChannel", lblGewaehlteSchiene, "lblGewaehlteSchiene",
                            cbGewaehlteSchiene, "cbGewaehlteSchiene");
    lgAchorLength =
        list("lgAchorLength", lblAnchorLength, "lblAnchorLength", cbAnchorLength, "cbAnchorLength");
    lgAnkerverteilung = list("lgAnkerverteilung", lblAnkerverteilung, "lblAnkerverteilung", cbAnkerverteilung,
                             "cbAnkerverteilung");
    lgSchieneEinsetzenVon = list("lgSchieneEinsetzenVon", lblPositionSchienen, "lblPositionSchienen",
                                 cbPositionSchienen, "cbPositionSchienen");
    lgAbstandhalter =
        list("lgAbstandhalter", lblAbstandhalter, "lblAbstandhalter", cbAbstandhalter, "cbAbstandhalter");
    chkDreiAnkerBereichC = Named<TCheckEdit>("chkDreiAnkerBereichC");
    lg3AnchorsC = AddPageCheckRow(body, "lg3AnchorsC", chkDreiAnkerBereichC);
    chkKonstruktiveLeisten = Named<TCheckEdit>("chkKonstruktiveLeisten");
    lgKonstruktiveLeisten = AddPageCheckRow(body, "lgKonstruktiveLeisten", chkKonstruktiveLeisten);

    lgManuell = Named<QWidget>("lgManuell");
    auto* manual = new QVBoxLayout(lgManuell);
    manual->setContentsMargins(0, 0, 0, 0);
    chkManuellAnordnen = Named<TCheckEdit>("chkManuellAnordnen");
    manual->addWidget(chkManuellAnordnen);
    // The grid form has to exist and be initialised before the page's own Init, since InitEditoren
    // and LoadResourceStrings call it without a null test.
    FFormErgebnisSchienen = CreateForm<TTfrmEingabeErgebnisSchienen>(aDataModule);
    FFormErgebnisSchienen->Init();
    // A second, non-owning pointer to the same form, used where it is treated as a plain widget of
    // the layout.
    liErgebnisSchienen = FFormErgebnisSchienen.get();
    liErgebnisSchienen->setParent(lgManuell);
    liErgebnisSchienen->setFixedHeight(200);
    manual->addWidget(liErgebnisSchienen);
    body->addWidget(lgManuell);

    lblBetonauslastung = MakePageLabel("lblBetonauslastung");
    lblBetonauslastungValue = MakePageLabel("lblBetonauslastungValue");
    lblBetonauslastungValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBetonauslastungValue->setFixedWidth(kPageEditWidth);
    lgBetonauslastung =
        AddPageRow(body, "lgBetonauslastung", lblBetonauslastung, nullptr, lblBetonauslastungValue);
    FConcreteUtilisationBar = new TAuslastungsBar;
    FConcreteUtilisationBar->setObjectName(QStringLiteral("liBetonauslastung3"));
    FConcreteUtilisationBar->setFixedHeight(16);
    FConcreteUtilisationBar->SetAuslastung(0);
    body->addWidget(FConcreteUtilisationBar);

    lblVrdmax = MakePageLabel("lblVrdmax");
    feVrdmax = MakePageFormel("feVrdmax", "{v}_{Rd.max}");
    lblVrdmaxValue = MakePageLabel("lblVrdmaxValue");
    lblVrdmaxValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVrdmaxValue->setFixedWidth(kPageEditWidth);
    lgVrdmax = AddPageRow(body, "lgVrdmax", lblVrdmax, feVrdmax, lblVrdmaxValue);

    redtErgebnis = Named<QTextEdit>("redtErgebnis");
    redtErgebnis->setReadOnly(true);
    redtErgebnis->setFrameShape(QFrame::NoFrame);
    redtErgebnis->setFont(QFont(QStringLiteral("Tahoma")));
    // No scroll bar is needed because FitResultText makes the field as high as its text.
    redtErgebnis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = redtErgebnis->palette();
    palette.setColor(QPalette::Base, QColor(kResultBackground));
    palette.setColor(QPalette::Highlight, palette.color(QPalette::WindowText));
    redtErgebnis->setPalette(palette);
    body->addWidget(redtErgebnis);
}

TfrmEingabeErgebnis::~TfrmEingabeErgebnis() {
    // The grid is a child of the layout and owned here: take it out before the widgets go.
    if (FFormErgebnisSchienen) FFormErgebnisSchienen->setParent(nullptr);
}

// The editors are filled while the page is still in setup mode; leaving that mode is the last
// step.
void TfrmEingabeErgebnis::Init() {
    TfrmPZWCustomEingabe::Init();
    SetTag(redtErgebnis, kErgebnisText);
    // The filter sits on the viewport, not on the text field, because the viewport's width decides
    // where lines wrap. The watcher is a child of the field, so the captured page outlives it.
    redtErgebnis->viewport()->installEventFilter(
        new TWidthWatcher(redtErgebnis, [this] { FitResultText(); }));
    InitEditoren();
    SetSetupModus(false);
}

// Without a position the editors keep what they show and no handlers are hooked.
void TfrmEingabeErgebnis::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    if (!Position()) return;
    TErgebnisEditoren2& e = *FEditoren;
    // Painting is held back while the lists are emptied and refilled, so the user sees one
    // repaint. There must be no return before it is switched on again.
    setUpdatesEnabled(false);
    e.InitCxComboBox(cbPositionSchienen, kPositionSchienen);
    e.InitCxComboBox(cbGewaehlteSchiene, kGewaehlteSchiene);
    e.InitCxComboBox(cbAbstandhalter, kAbstandhalter);
    e.InitCxComboBox(cbAnchorLength, kAnchorLength);
    e.InitCxComboBox(cbAnkerverteilung, kAnkerverteilung);
    e.InitCxRadioButton(rbLeistenHalborthogonal, kLeistenHalborthogonal);
    e.InitCxRadioButton(rbLeistenRadial, kLeistenRadial);
    e.InitCxCheckBox(chkKonstruktiveLeisten, kKonstruktiveLeisten);
    e.InitCxCheckBox(chkManuellAnordnen, kManuellAnordnen);
    e.InitCxCheckBox(chkDreiAnkerBereichC, kDreiAnkerBereichC);
    setUpdatesEnabled(true);
    FFormErgebnisSchienen->InitEditoren();
    // This runs again with each refresh through UpdateResult or NotifyChange, so hooking has to
    // bear being repeated on the same controls.
    HookControlHandlers(this);
}

void TfrmEingabeErgebnis::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    namespace t = ergebnistext;
    rbLeistenHalborthogonal->setText(ResText(t::kHalborthogonal));
    rbLeistenRadial->setText(ResText(t::kRadial));
    lblPositionsbezogeneOptionen->setText(ResText(t::kPositionsbezogen) + QStringLiteral(":"));
    lblGewaehlteSchiene->setText(ResText(t::kGewaehlteSchiene));
    lblAnchorLength->setText(ResText(t::kAnchorLength));
    lblAnkerverteilung->setText(ResText(t::kAnkerverteilung));
    lblPositionSchienen->setText(ResText(t::kSchieneEinsetzenVon));
    lblAbstandhalter->setText(ResText(t::kAbstandhalter));
    chkDreiAnkerBereichC->setText(ResText(t::kDreiAnkerC));
    chkKonstruktiveLeisten->setText(ResText(t::kKonstruktiv));
    chkManuellAnordnen->setText(ResText(t::kManuell));
    lblBetonauslastung->setText(ResText(t::kBetonauslastung));
    lblVrdmax->setText(ResText(t::kVrdmax));
    // The result text is rebuilt along with the captions, and the grid then loads its own.
    BuildResultText();
    FFormErgebnisSchienen->LoadResourceStrings();
}

void TfrmEingabeErgebnis::UpdateResult() {
    // Set first because UpdateGraphicPopupMenu, called further down, offers the grid's menu only
    // while this group is active.
    fDataModule.ActiveNavBarGroup = TNavBarGroupType::Ergebnis;
    // The anchors of a result as it came from the calculation.
    if (const TPZWPosition* position = Position())
        if (const TCustomResultEU* current = position->FResultList->CurrentResult();
            current != fAnchorCountOf) {
            // The result is recognised by its address. Edits to the rails of the same result
            // therefore leave FAnchorCount at the number first counted; another current result
            // renews it, and a change from a result to none sets it to 0.
            fAnchorCountOf = current;
            FAnchorCount = current ? current->Stranglist()->AnchorCount() : 0;
        }
    InitEditoren();
    UpdateGraphicPopupMenu();
    BuildResultText();
}

// ShowResultText calls this before anything else, so a position without lines does not keep the
// text and grid of the one before.
void TfrmEingabeErgebnis::ClearErgebnis() {
    redtErgebnis->clear();
    fResultRtf.clear();
    FFormErgebnisSchienen->ClearGrid();
}

// Two steps kept apart on purpose: the model behind the text is worked out first, then drawn.
// NotifyChange calls ShowResultText alone, because by then the rules have already done their work
// on the model.
void TfrmEingabeErgebnis::BuildResultText() {
    if (TPZWPosition* position = Position(); position && position->IsBemessungsvorschriftEU())
        TakeResultTextModel(fDataModule.Project(), *position, &fCatalogue);
    ShowResultText();
}

// Draws the text from the model as it stands. Without a position, or with a design code outside
// the EU group, the item list stays empty and the field ends up blank.
void TfrmEingabeErgebnis::ShowResultText() {
    TPZWPosition* position = Position();
    ClearErgebnis();
    UpdateGroups();
    TErgebnisRTFItemList items;
    if (position && position->IsBemessungsvorschriftEU()) {
        // Filling the items also tells which neighbours depend on this result: the grid, the
        // utilisation and the bond chart are refreshed only when the returned flags ask for it.
        const TResultTextEffects effects = BuildResultLines(*position, &fCatalogue, items);
        if (effects.FillRailGrid) FFormErgebnisSchienen->UpdateErgebnisSchienen();
        if (effects.UpdateUtilisation) UpdateConcreteUtilisation();
        if (effects.RefreshBondChart && OnUpdateVerbundnachweis) OnUpdateVerbundnachweis();
    }
    // The RTF source is kept in the member as well as being converted into the document that the
    // field displays.
    fResultRtf = items.GetRTF();
    RtfToTextDocument(fResultRtf, *redtErgebnis->document());
    redtErgebnis->moveCursor(QTextCursor::Start);
    // The line count must be stored before FitResultText, which works out the minimum height from
    // it.
    fResultLines = static_cast<int>(items.Count());
    FitResultText();
    UpdateVisibilities();
}

void TfrmEingabeErgebnis::FitResultText() {
    // 25 pixels a line, more where a long line wraps: the whole text stays in sight. The text is
    // often made while the page is hidden; its width is known only once it shows, and the height
    // follows every change of the width.
    int needed = 0;
    // At 100 pixels or less the width does not count as a real one: needed stays 0 and the line
    // count alone sets the height.
    if (const int width = redtErgebnis->viewport()->width(); width > 100) {
        // Giving the document its width makes it wrap the text; only then does its size tell the
        // height really used.
        redtErgebnis->document()->setTextWidth(width);
        needed = static_cast<int>(std::ceil(redtErgebnis->document()->size().height())) +
                 2 * redtErgebnis->frameWidth();
    }
    // The larger value wins. Nine lines give (9 + 1) * 25 = 250; if wrapping makes the document
    // 311.4 high, ceil gives 312, the frameless field adds nothing, and the height becomes 312.
    const int height = std::max((fResultLines + 1) * 25, needed);
    if (height != redtErgebnis->height()) redtErgebnis->setFixedHeight(height);
}

void TfrmEingabeErgebnis::UpdateConcreteUtilisation() {
    const TPZWPosition* position = Position();
    const TCustomResultEU* r = position ? position->FResultList->CurrentResult() : nullptr;
    // With no current result there is nothing to read the utilisation from, so bar and text go to
    // zero and the method ends before r is used.
    if (!r) {
        FConcreteUtilisationBar->SetAuslastung(0);
        lblBetonauslastungValue->setText(QStringLiteral("0 %"));
        return;
    }
    const TAuslastungDisplay display = Auslastung(r->FAuslastung);
    FConcreteUtilisationBar->SetAuslastung(display.Bar);
    lblBetonauslastungValue->setText(QString::fromStdString(display.Text));
    // The style is set in both cases, so a red left over from an earlier result disappears when
    // the next one is not red.
    lblBetonauslastungValue->setStyleSheet(display.Red ? QStringLiteral("color: red;") : QString());
    lblVrdmaxValue->setText(QString::fromStdString(VrdmaxText(*position, *r)));
}

void TfrmEingabeErgebnis::CheckPlausibility() {
    TPZWPosition* position = Position();
    if (!position) return;
    // The call removes strings from the position itself and answers two separate questions:
    // whether some lay outside their area, which closes the progress display, and whether some
    // were dropped, which counts as a change.
    const TStringAreaCheck check = DropStringsOutsideTheirArea(*position);
    if (check.Outside && OnCloseProgress) OnCloseProgress();
    if (check.Dropped) {
        // The item comes before the change flag so that kStrangEntfernt is already in place when
        // the change is announced.
        fDataModule.SetLastChangedItem(kStrangEntfernt);
        fDataModule.SetChanged(true);
    }
}

// Although const, this stores the repair's finding and the answer on what to show; both wait in
// the page for the NotifyChange of the same item.
TModelReaction TfrmEingabeErgebnis::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    // What the item's repair finds is shown once the page is told of the item.
    fRepairFound = {};
    // The callback receives what the repair of the strings found. It only records it, since
    // closing the progress display belongs to NotifyChange.
    ergebnispage::TReaction reaction =
        ergebnispage::Reaction(aItem, &aPosition, PageState(), &fCatalogue, &fDataModule.Project(),
                               [this](const TStringAreaCheck& aFound) { fRepairFound = aFound; });
    fKept.Keep(aItem, reaction.Show);
    // A member of a local object is not moved by itself on return; without std::move the model
    // part would be copied.
    return std::move(reaction.Model);
}

void TfrmEingabeErgebnis::NotifyChange(int aLastChangedItem) {
    // What the item wrote came through the rules' reaction (ModelReaction); this shows it.
    const ergebnispage::TShow show = fKept.Take(aLastChangedItem, [&] {
        // Works out what to show afresh if no answer was kept for this item. It passes neither the
        // project nor the repair callback, as this step is about display alone.
        return ergebnispage::Reaction(aLastChangedItem, Position(), PageState(), &fCatalogue).Show;
    });
    // The order matters: editors first, then grid and text, with visibilities near the end, so
    // that rows are shown or hidden by the refreshed state.
    if (show.InitEditoren) InitEditoren();
    if (show.FillRailGrid) FFormErgebnisSchienen->UpdateErgebnisSchienen();
    if (show.ResultText) ShowResultText();
    if (show.Groups) UpdateGroups();
    // The exchange empties the finding as it reads it, so one repair closes the progress display
    // once. It is evaluated only if the answer asks for the notice.
    if (show.RepairNotice && std::exchange(fRepairFound, {}).Outside && OnCloseProgress) OnCloseProgress();
    // This and the two lines below refill single editors, which spares the full InitEditoren when
    // one list or box is affected.
    if (show.InsertionSideList) FEditoren->InitCxComboBox(cbPositionSchienen, kPositionSchienen);
    if (show.SpacerList) FEditoren->InitCxComboBox(cbAbstandhalter, kAbstandhalter);
    if (show.ManualBox) FEditoren->InitCxCheckBox(chkManuellAnordnen, kManuellAnordnen);
    if (show.Visibilities) UpdateVisibilities();
    if (show.Grafik != uaNone) SetGrafikUpdateAction(show.Grafik);
    // The grid is told in every case; its own part of the answer decides what it does.
    FFormErgebnisSchienen->ShowChange(show.Grid);
}

void TfrmEingabeErgebnis::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    // Leaves before painting is switched off, so this early return cannot leave the page frozen.
    if (!position || !position->IsBemessungsvorschriftEU()) return;
    const TErgebnisVisibility v = ErgebnisVisibility(*position);
    setUpdatesEnabled(false);
    lgMain->setVisible(v.Main);
    liErgebnisSchienen->setVisible(v.RailGrid);
    // When the rules report no changes, the rows keep the visibility they had; the main area and
    // the grid above are set regardless.
    if (v.Main && v.Changes) {
        lgLeistenanordnung->setVisible(v.Arrangement);
        lgChoosenChannel->setVisible(v.Product);
        lg3AnchorsC->setVisible(v.AreaC);
        lgKonstruktiveLeisten->setVisible(v.ConstructiveRails);
        lgManuell->setVisible(v.Manual);
        lgBetonauslastung->setVisible(v.Utilisation);
        FConcreteUtilisationBar->setVisible(v.Utilisation);
        lgVrdmax->setVisible(v.Vrdmax);
        lgSchieneEinsetzenVon->setVisible(v.InsertionSide);
        lgAbstandhalter->setVisible(v.Spacers);
        feVrdmax->SetFormel(VrdmaxFormula(*position));
    }
    UpdateGraphicPopupMenu();
    UpdateSpacerScreenTip();
    setUpdatesEnabled(true);
    FFormErgebnisSchienen->UpdateVisibilities();
    // Comes last because the content's height is settled only after the rows and the grid have
    // been shown or hidden.
    FitParentToContent();
}

// Takes over the page's OnResetGrafik as it is at this moment, so that handler must be set before
// this call; a later change does not reach the grid.
void TfrmEingabeErgebnis::SetGraphic(IPageGraphic* aGraphic) {
    FEditoren->SetGraphic(aGraphic);
    FFormErgebnisSchienen->SetGraphic(aGraphic);
    // The grid's redraws go the page's way, which the main window set when it made the page.
    FFormErgebnisSchienen->OnResetGrafik = OnResetGrafik;
    // The lambda holds the bare pointer, so the graphic must outlive it or be replaced by another
    // SetGraphic call. A null graphic is allowed and makes highlighting do nothing.
    FFormErgebnisSchienen->OnHighlightSchienenstrang = [aGraphic](TSchienenstrang* aStrang) {
        if (aGraphic) aGraphic->HighlightSchienenstrang(aStrang);
    };
}

void TfrmEingabeErgebnis::UpdateGraphicPopupMenu() {
    IPageGraphic* graphic = FEditoren->Graphic();
    if (!graphic) return;
    const TPZWPosition* position = Position();
    const bool manual = position && position->FManuellAnordnen;
    // The grid's menu belongs to the drawing only while the result group is active and rails are
    // arranged by hand. In the other cases nullptr takes the menu away, so a switch of either
    // condition needs this call again.
    graphic->SetPopupMenu(fDataModule.ActiveNavBarGroup == TNavBarGroupType::Ergebnis && manual
                              ? FFormErgebnisSchienen->bpmSchienen
                              : nullptr);
}

void TfrmEingabeErgebnis::UpdateSpacerScreenTip() {
    const TPZWPosition* position = Position();
    // Without a position this falls back to no spacer, which ends in the default branch and
    // removes the tip.
    const TAbstandhalterType spacer = position ? position->FEinstellung->FAbstandhalter : ahtNone;
    using P = TScreenTipPicture;
    // the headers are the type names as they stand
    const auto tip = [](const char* aName, P aPicture, int aWidth) {
        return TScreenTip{QString::fromLatin1(aName), aPicture, aWidth};
    };
    switch (spacer) {
        case ahtDSKV:
            hscMain->Link(cbAbstandhalter, tip("DS-KV", P::AbstandhalterDSKV, 275));
            break;
        case ahtDSLW:
            hscMain->Link(cbAbstandhalter, tip("DS-LW", P::AbstandhalterDSLW, 275));
            break;
        case ahtRQT:
            hscMain->Link(cbAbstandhalter, tip("RQT", P::AbstandhalterRQT, 275));
            break;
        case ahtDSMX:
            hscMain->Link(cbAbstandhalter, tip("DS-MX", P::AbstandhalterDSMX, 265));
            break;
        default:
            // A tip linked for an earlier spacer would stay on the box if it were not unlinked
            // here.
            hscMain->Unlink(cbAbstandhalter);
            break;
    }
}

void TfrmEingabeErgebnis::ConstructionClicked(const TClickedConstruction& aClicked) {
    TfrmPZWCustomEingabe::ConstructionClicked(aClicked);
    FFormErgebnisSchienen->ConstructionClicked(aClicked);
}

// Any press on a control of the page brings the drawing to the result's plan view, whatever the
// button or position.
void TfrmEingabeErgebnis::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                           Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    // This first call covers a press that does not switch the view; the one after the switch
    // covers the other case.
    UpdateGraphicPopupMenu();
    // the view switch takes the drawing's menu away: the grid's menu comes back at once
    if (ActivatePageView(fDataModule, FEditoren->Graphic(), TNavBarGroupType::Ergebnis, gdResult,
                         ga2D_Draufsicht))
        UpdateGraphicPopupMenu();
}

}  // namespace pzw
