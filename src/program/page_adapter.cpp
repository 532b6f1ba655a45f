/*
 * Lets the main window drive input pages through one interface and lets the pages call back into
 * it. The base adapter owns the page; adapters with extra operations also keep a reference of the
 * page's concrete type, so they can forward calls the page base does not offer. SetPage takes the
 * page over and wires its drawing callbacks, so it has to run before any call is forwarded. The
 * two result page factories create page and adapter together.
 */
#include "program/page_adapter.h"

#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_bewehrung.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_ergebnis_us.h"

namespace pzw {

// A null page is accepted for derived adapters, which call SetPage in their own constructor; until
// then nothing may be forwarded, as fPage is empty.
TInputPageAdapter::TInputPageAdapter(std::unique_ptr<TfrmPZWCustomEingabe> aPage,
                                     const TPageEvents& aEvents) {
    if (aPage) SetPage(std::move(aPage), aEvents);
}

// aPage must not be null: the callbacks are set through fPage right after the move.
void TInputPageAdapter::SetPage(std::unique_ptr<TfrmPZWCustomEingabe> aPage, const TPageEvents& aEvents) {
    fPage = std::move(aPage);
    fPage->OnSetGrafikUpdateAction = aEvents.SetGrafikUpdateAction;
    fPage->OnRebuildGrafik = aEvents.RebuildGrafik;
    fPage->OnResetGrafik = aEvents.ResetGrafik;
}

// The base starts with null because it is initialised before fBelastung: moving aPage into it
// there would leave nothing to bind the reference to. The later move changes the owner only, so
// the reference stays valid.
TBelastungPageAdapter::TBelastungPageAdapter(std::unique_ptr<TfrmEingabeBelastung> aPage,
                                             const TPageEvents& aEvents)
    : TInputPageAdapter(nullptr, aEvents), fBelastung(*aPage) {
    SetPage(std::move(aPage), aEvents);
}

void TBelastungPageAdapter::InitEditorenKeBeta() {
    fBelastung.InitEditorenKeBeta();
}

void TBelastungPageAdapter::InitEditorenBodenpressung() {
    fBelastung.InitEditorenBodenpressung();
}

TBewehrungPageAdapter::TBewehrungPageAdapter(std::unique_ptr<TfrmEingabeBewehrung> aPage,
                                             const TPageEvents& aEvents)
    : TInputPageAdapter(nullptr, aEvents), fBewehrung(*aPage) {
    SetPage(std::move(aPage), aEvents);
}

void TBewehrungPageAdapter::OpenReinforcementDialog() {
    fBewehrung.btnMattenStabBewehrungClick();
}

TAussparungenPageAdapter::TAussparungenPageAdapter(std::unique_ptr<TfrmEingabeAussparungen> aPage,
                                                   const TPageEvents& aEvents)
    : TInputPageAdapter(nullptr, aEvents), fAussparungen(*aPage) {
    SetPage(std::move(aPage), aEvents);
}

QMenu* TAussparungenPageAdapter::PopupMenu() const {
    return fAussparungen.bpmOpenings;
}

// OnCloseProgress is set here through the typed reference, since SetPage wires only the three
// drawing callbacks.
TErgebnisPageAdapter::TErgebnisPageAdapter(std::unique_ptr<TfrmEingabeErgebnis> aPage,
                                           const TPageEvents& aEvents)
    : TInputPageAdapter(nullptr, aEvents), fErgebnis(*aPage) {
    fErgebnis.OnCloseProgress = aEvents.CloseProgress;
    SetPage(std::move(aPage), aEvents);
}

void TErgebnisPageAdapter::ClearErgebnis() {
    fErgebnis.ClearErgebnis();
}

void TErgebnisPageAdapter::UpdateResult() {
    fErgebnis.UpdateResult();
}

void TErgebnisPageAdapter::CheckPlausibility() {
    fErgebnis.CheckPlausibility();
}

TPageFactory ErgebnisPageFactory() {
    return [](QWidget* aParent, const TPageEvents& aEvents) -> std::unique_ptr<IMainWindowPage> {
        // Both pointers are dereferenced for the page's constructor below, so this check has to
        // come first.
        if (!aEvents.Data || !aEvents.Catalogue) return nullptr;
        return std::make_unique<TErgebnisPageAdapter>(
            CreateForm<TfrmEingabeErgebnis>(*aEvents.Data, *aEvents.Catalogue, aParent), aEvents);
    };
}

TErgebnisUSPageAdapter::TErgebnisUSPageAdapter(std::unique_ptr<TfrmEingabeErgebnisUS> aPage,
                                               const TPageEvents& aEvents)
    : TInputPageAdapter(nullptr, aEvents), fErgebnis(*aPage) {
    SetPage(std::move(aPage), aEvents);
}

void TErgebnisUSPageAdapter::UpdateResult() {
    fErgebnis.UpdateResult();
}

TPageFactory ErgebnisUSPageFactory() {
    return [](QWidget* aParent, const TPageEvents& aEvents) -> std::unique_ptr<IMainWindowPage> {
        if (!aEvents.Data || !aEvents.Catalogue) return nullptr;
        return std::make_unique<TErgebnisUSPageAdapter>(
            CreateForm<TfrmEingabeErgebnisUS>(*aEvents.Data, *aEvents.Catalogue, aParent), aEvents);
    };
}

}  // namespace pzw
