// The main window's change handler without any window: every edit of the position ends in one
// DoNotifyChange with the numeric item id of what changed. The handler keeps the steel shear
// head allowed, recomputes the control perimeters, refreshes the plausibility messages, tells
// the pages, decides whether the results stay valid (an item queued as no user action, such as
// a list's default the program stored, keeps them), reacts to the items that mean a command
// and asks for one redraw of the drawing. The windows' part goes through IChangeHost. Main
// thread only.
#pragma once

#include <vector>

#include "data/model_reaction.h"
#include "parameter/core/domain_enums.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TdmPZW;
class TdmPZWDB;
class TCalcController;
class TPZWPosition;

// Whether an edit of aItem leaves the position's results valid (73 ids).
bool KeepsResults(int aItem);
// Items that change the drawing only while it is being edited (an opening dragged, a rail
// string moved): no page is told, the results stay and the message panel is not rebuilt.
bool IsQuietItem(int aItem);
// Items of the result pages and the start tab that ask for a calculation.
bool IsCalculationItem(int aItem);
// Items that change the drawing's extent (its zoom is reset).
bool ChangesDrawingExtent(int aItem);
// The keep-results list in ascending order (for the pages that renumber their items).
const std::vector<int>& KeepResultsItems();
// The stronger of two drawing updates (uaNone < uaRebuild < uaReset).
TGrafikUpdateAction RaiseGrafikUpdateAction(TGrafikUpdateAction aCurrent, TGrafikUpdateAction aWanted);

// The windows' part of a change; the main window implements it. Every method is optional.
class IChangeHost {
  public:
    virtual ~IChangeHost() = default;

    // Item 9: the ribbon logo, the highlighting removed, LoadResStrings and the input pages
    // other than the project page initialised anew.
    virtual void DesignCodeChanged() {}
    // Items 10 and 11: the start tab merges its galleries.
    virtual void MergeStartTab() {}
    // Item 30, before the pages are told: LoadResStrings.
    virtual void LoadResStrings() {}
    // Item 30, after the pages were told: the drawing and the result page of the code family
    // show the new position, the start tab merges.
    virtual void CurrentPositionShown() {}
    // Item 32: the pages (the project page included) initialised anew, visibilities updated.
    virtual void SettingsConfirmed() {}
    // Items 5000 and 5001: the graphics window's pop-up becomes the openings page's.
    virtual void UseOpeningsPopup() {}

    // The windows' reactions to aItem in the model (their rules' tables), in the windows' order.
    virtual void CollectModelReactions(int /*aItem*/, const TPZWPosition& /*aPosition*/,
                                       std::vector<TModelReaction>& /*aReactions*/) {}
    // NotifyChange(aItem) of the input and result pages and the open dialogs.
    virtual void NotifyPages(int /*aItem*/) {}
    // The results were invalidated: the European result page emptied, the graphics window
    // back from its bond-check tab to the plan.
    virtual void ResultsCleared() {}
    // The load page re-binds its load-increase and soil-pressure editors.
    virtual void RebindLoadEditors() {}
    virtual void UpdateVisibilities() {}
    // One redraw, after every page has reacted (posted): uaRebuild or uaReset.
    virtual void PostGrafikUpdate(TGrafikUpdateAction /*aAction*/) {}
    // NotifyChange(aItem) of the start tab window, the graphics window and the recent-files
    // panel.
    virtual void NotifyOtherForms(int /*aItem*/) {}
};

class TChangeHandler {
  public:
    // All must outlive the handler.
    TChangeHandler(TdmPZW& aData, TdmPZWDB& aCatalogue, TCalcController& aCalc, IChangeHost& aHost);

    // The change handler (installed as the data module's OnChange).
    void DoNotifyChange(int aItem);
    // The pages' wish for a drawing update during one change: raises it only.
    void SetGrafikUpdateAction(TGrafikUpdateAction aAction);
    TGrafikUpdateAction GrafikUpdateAction() const { return fUpdateGrafik; }

  private:
    void InvalidateResults();

    TdmPZW& fData;
    TdmPZWDB& fCatalogue;
    TCalcController& fCalc;
    IChangeHost& fHost;
    TGrafikUpdateAction fUpdateGrafik = uaNone;
};

}  // namespace pzw
