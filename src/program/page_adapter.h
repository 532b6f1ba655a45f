// The pages of the pages layer as the main window drives them: an adapter from the page base's
// protocol (TfrmPZWCustomEingabe) to the main window's page interface, and the factory that
// creates a page, runs its AfterConstruction and wires its three drawing callbacks.
#pragma once

#include <memory>

#include "app/main_parts.h"
#include "pages/page_base.h"

namespace pzw {

class TInputPageAdapter : public IMainWindowPage {
  public:
    // Takes the page; its OnSetGrafikUpdateAction, OnRebuildGrafik and OnResetGrafik go to the
    // main window's events.
    TInputPageAdapter(std::unique_ptr<TfrmPZWCustomEingabe> aPage, const TPageEvents& aEvents);

    QWidget* Widget() override { return fPage.get(); }
    void Init() override { fPage->Init(); }
    void LoadResStrings() override { fPage->LoadResourceStrings(); }
    void NotifyChange(int aLastChangedItem) override { fPage->NotifyChange(aLastChangedItem); }
    TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) const override {
        return fPage->ModelReaction(aItem, aPosition);
    }
    void UpdateVisibilities() override { fPage->UpdateVisibilities(); }
    void ConstructionClicked(const TClickedConstruction& aClicked) override {
        fPage->ConstructionClicked(aClicked);
    }
    void Shown() override { fPage->FormShow(); }
    int UsualWidth() const override { return fPage->sizeHint().width(); }

    TfrmPZWCustomEingabe& Page() const { return *fPage; }

  protected:
    // Takes the page and wires its drawing callbacks (for adapters that keep a typed reference).
    void SetPage(std::unique_ptr<TfrmPZWCustomEingabe> aPage, const TPageEvents& aEvents);

  private:
    std::unique_ptr<TfrmPZWCustomEingabe> fPage;
};

// A factory of a page whose constructor takes its parent only. Pages with operations of their
// own (the result pages' UpdateResult, the load page's editors) come with an adapter derived
// from TInputPageAdapter, given as TAdapter.
template <class TPage, class TAdapter = TInputPageAdapter>
TPageFactory InputPageFactory() {
    return [](QWidget* aParent, const TPageEvents& aEvents) -> std::unique_ptr<IMainWindowPage> {
        return std::make_unique<TAdapter>(CreateForm<TPage>(aParent), aEvents);
    };
}

// A factory of an input page whose constructor takes the data module and its parent:
// null when the main window gives no data module.
template <class TPage, class TAdapter = TInputPageAdapter>
TPageFactory DataPageFactory() {
    return [](QWidget* aParent, const TPageEvents& aEvents) -> std::unique_ptr<IMainWindowPage> {
        if (!aEvents.Data) return nullptr;
        return std::make_unique<TAdapter>(CreateForm<TPage>(*aEvents.Data, aParent), aEvents);
    };
}

class TfrmEingabeBelastung;

// The European loads page: re-binds its load-increase and soil-pressure editors on request.
class TBelastungPageAdapter : public TInputPageAdapter {
  public:
    TBelastungPageAdapter(std::unique_ptr<TfrmEingabeBelastung> aPage, const TPageEvents& aEvents);
    void InitEditorenKeBeta() override;
    void InitEditorenBodenpressung() override;

  private:
    TfrmEingabeBelastung& fBelastung;
};

class TfrmEingabeBewehrung;

// The European reinforcement page: opens its mesh and bar dialog on request.
class TBewehrungPageAdapter : public TInputPageAdapter {
  public:
    TBewehrungPageAdapter(std::unique_ptr<TfrmEingabeBewehrung> aPage, const TPageEvents& aEvents);
    void OpenReinforcementDialog() override;

  private:
    TfrmEingabeBewehrung& fBewehrung;
};

class TfrmEingabeAussparungen;

// The openings page: its menu of commands is also the drawing's pop-up on an opening.
class TAussparungenPageAdapter : public TInputPageAdapter {
  public:
    TAussparungenPageAdapter(std::unique_ptr<TfrmEingabeAussparungen> aPage, const TPageEvents& aEvents);
    QMenu* PopupMenu() const override;

  private:
    TfrmEingabeAussparungen& fAussparungen;
};

class TfrmEingabeErgebnis;
class TfrmEingabeErgebnisUS;

// The European result page: its result operations, the catalogue and the progress callback.
class TErgebnisPageAdapter : public TInputPageAdapter {
  public:
    TErgebnisPageAdapter(std::unique_ptr<TfrmEingabeErgebnis> aPage, const TPageEvents& aEvents);
    void ClearErgebnis() override;
    void UpdateResult() override;
    void CheckPlausibility() override;

  private:
    TfrmEingabeErgebnis& fErgebnis;
};

// The result page's factory: null when the main window gives no data module or catalogue.
TPageFactory ErgebnisPageFactory();

// The result page of the North American codes: shown anew after each of their calculations.
class TErgebnisUSPageAdapter : public TInputPageAdapter {
  public:
    TErgebnisUSPageAdapter(std::unique_ptr<TfrmEingabeErgebnisUS> aPage, const TPageEvents& aEvents);
    void UpdateResult() override;

  private:
    TfrmEingabeErgebnisUS& fErgebnis;
};

// Its factory: null when the main window gives no data module or catalogue.
TPageFactory ErgebnisUSPageFactory();

}  // namespace pzw
