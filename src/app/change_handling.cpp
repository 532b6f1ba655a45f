#include "app/change_handling.h"

#include <algorithm>
#include <utility>

#include "app/calc_controller.h"
#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

std::vector<int> MakeKeepList() {
    // 1505: the project data dialog's title data, which no result depends on.
    std::vector<int> items{item::kNone,
                           item::kCalculate,
                           item::kInitEditoren,
                           item::kRebuildDrawing,
                           item::kRebuildAndResetDrawing,
                           item::kCurrentPositionChanged,
                           item::kPositionNameEdited,
                           item::kRailStringDragged,
                           item::kRailStringDropped,
                           item::kMattenAbgebrochen,
                           item::kProjektdatenUebernommen,
                           item::kAnchor};
    const auto range = [&items](int aFirst, int aLast) {
        for (int i = aFirst; i <= aLast; ++i) items.push_back(i);
    };
    range(item::kMattenbewehrung, item::kGrundY);
    range(item::kStab2Asx, item::kBewehrungNeu);
    range(item::kStrangHinzu, item::kAnchorLength);
    range(item::kZwischenelemente, item::kAnkerdurchmesser);
    range(item::kVoreinstellungPosition, item::kLogoLoeschen);
    range(item::kSpannweiteLinks, item::kLasteinleitungsflaeche);
    range(item::kBestelldatumEnabled, item::kAnzahlAendern);
    std::sort(items.begin(), items.end());
    return items;
}

// The steel-head profile a chosen head falls back on when it names none.
constexpr std::int32_t kDefaultProfilID = 3;

}  // namespace

const std::vector<int>& KeepResultsItems() {
    static const std::vector<int> items = MakeKeepList();
    return items;
}

bool KeepsResults(int aItem) {
    const std::vector<int>& items = KeepResultsItems();
    return std::binary_search(items.begin(), items.end(), aItem);
}

bool IsQuietItem(int aItem) {
    return aItem == item::kOpeningDragged || aItem == item::kRailStringDragged;
}

bool IsCalculationItem(int aItem) {
    return aItem == item::kCalculate || aItem == item::kLeistenHalborthogonal ||
           aItem == item::kLeistenRadial || aItem == item::kDreiAnkerBereichC ||
           aItem == item::kAnkerverteilung;
}

bool ChangesDrawingExtent(int aItem) {
    return aItem == item::kStabbewehrung || (aItem >= item::kPhiX && aItem <= item::kSY) ||
           aItem == item::kMattenAbgebrochen;
}

TGrafikUpdateAction RaiseGrafikUpdateAction(TGrafikUpdateAction aCurrent, TGrafikUpdateAction aWanted) {
    return EnumOrdinal(aWanted) > EnumOrdinal(aCurrent) ? aWanted : aCurrent;
}

TChangeHandler::TChangeHandler(TdmPZW& aData, TdmPZWDB& aCatalogue, TCalcController& aCalc,
                               IChangeHost& aHost)
    : fData(aData), fCatalogue(aCatalogue), fCalc(aCalc), fHost(aHost) {}

void TChangeHandler::SetGrafikUpdateAction(TGrafikUpdateAction aAction) {
    fUpdateGrafik = RaiseGrafikUpdateAction(fUpdateGrafik, aAction);
}

void TChangeHandler::DoNotifyChange(int aItem) {
    const bool quiet = IsQuietItem(aItem);
    fUpdateGrafik = uaNone;
    TPZWPosition* p = fData.GetCurrentPosition();
    std::vector<int> followUps;
    std::vector<int> programsOwn;
    if (p) {
        // A steel shear head the support no longer allows is switched off.
        TStahlpilz& head = *p->FStahlpilz;
        if (head.FIsChecked && !p->CanStahlpilz()) {
            head.FIsChecked = false;
            head.FForceStahlpilz = false;
        }
        // What the windows' rules make of the item, before the derived state is rebuilt once. A
        // code switch has initialised the position for the new code before its items are
        // delivered, so that the rules (a list's fallback among them) see it as the code starts it.
        if (!quiet) {
            std::vector<TModelReaction> reactions;
            fHost.CollectModelReactions(aItem, *p, reactions);
            followUps = ApplyModelReactions(reactions, *p, &programsOwn);
        }
        p->RebuildSchnitte();
    }

    // The item's first reaction, then every page told of it: the windows show what the item and
    // the rules left (a code switch binds every page anew), they write and raise nothing.
    if (!quiet && fData.Counts.AroundPages) fData.Counts.AroundPages(false);
    switch (aItem) {
        case item::kDesignCodeChanged:
            fUpdateGrafik = uaReset;
            fHost.DesignCodeChanged();
            break;
        case item::kColumnTypeChosen:
        case item::kMemberPositionChosen:
            fHost.MergeStartTab();
            break;
        case item::kCurrentPositionChanged:
            fHost.LoadResStrings();
            break;
        case item::kSettingsConfirmed:
            fCatalogue.LoadPZWDB(true);
            fHost.SettingsConfirmed();
            break;
        default:
            break;
    }
    if (!quiet) {
        fHost.NotifyPages(aItem);
        if (fData.Counts.AroundPages) fData.Counts.AroundPages(true);
    }

    // The item's second reaction.
    if (IsCalculationItem(aItem)) {
        // Asked for by the user: a declined question may be asked again.
        fCalc.ClearHardBreak();
        fCalc.Calc();
    } else if (aItem == item::kCurrentPositionChanged) {
        fHost.CurrentPositionShown();
        // the drawing shows the position now current
        fUpdateGrafik = RaiseGrafikUpdateAction(fUpdateGrafik, uaReset);
    } else if (ChangesDrawingExtent(aItem)) {
        fUpdateGrafik = uaReset;
    } else if (aItem == item::kRebuildDrawing) {
        fUpdateGrafik = RaiseGrafikUpdateAction(fUpdateGrafik, uaRebuild);
    } else if (aItem == item::kRebuildAndResetDrawing) {
        fUpdateGrafik = RaiseGrafikUpdateAction(fUpdateGrafik, uaReset);
    } else if (aItem == item::kOpeningDragged || aItem == item::kOpeningDropped) {
        fHost.UseOpeningsPopup();
    }

    // The position may have changed with the reactions.
    p = fData.GetCurrentPosition();
    // A value the program stored on its own (no user action) leaves the results as they are.
    const auto& delivering = fData.NotifyChangeManager().Delivering();
    const bool userAction = !delivering || delivering->IsUserAction;
    if (!quiet && userAction && !KeepsResults(aItem)) InvalidateResults();
    if (p && !p->CurrentResult()) p->UpdatePosition();
    if (!quiet) fHost.RebindLoadEditors();
    // The checks once, on the position as the item left it; when a failed check dropped the
    // results, the inputs are normalised as for a position without results and checked again.
    const bool hadResult = p && p->CurrentResult();
    fCalc.RefreshPlausibilities(!quiet);
    if (hadResult && !p->CurrentResult()) {
        p->UpdatePosition();
        fCalc.RefreshPlausibilities(!quiet);
    }
    if (!quiet) fHost.UpdateVisibilities();
    if (!quiet) {
        if (fData.Counts.AroundPages) fData.Counts.AroundPages(false);
        fHost.NotifyOtherForms(aItem);
        if (fData.Counts.AroundPages) fData.Counts.AroundPages(true);
    }
    // After every window had its say (the other forms included).
    if (fUpdateGrafik != uaNone) fHost.PostGrafikUpdate(fUpdateGrafik);
    // Delivered after this item, in order; the lists' fallbacks last, as the program's own.
    for (int followUp : followUps) fData.ProjectChanged(followUp);
    if (!programsOwn.empty()) {
        TNotifyChangeManager& manager = fData.NotifyChangeManager();
        struct TRestore {
            TNotifyChangeManager& Manager;
            bool Value;
            ~TRestore() { Manager.NoUserActionOverride = Value; }
        } restore{manager, manager.NoUserActionOverride};
        manager.NoUserActionOverride = true;
        for (int stored : programsOwn) fData.ProjectChanged(stored);
    }
}

void TChangeHandler::InvalidateResults() {
    fHost.ResultsCleared();
    TPZWPosition* p = fData.GetCurrentPosition();
    if (!p) return;
    if (p->IsBemessungsvorschriftEU()) {
        p->FResultList->SetCurrentResult(nullptr);
        p->FResultList->Clear();
    } else {
        p->FResultListUS->SetCurrentResult(nullptr);
        p->FResultListUS->Clear();
    }
    TStahlpilz& head = *p->FStahlpilz;
    if (head.FIsChecked && head.FUProfil && fCatalogue.IsStahlPilzConnected())
        fCatalogue.LoadProfilByID(head.FProfilID != 0 ? head.FProfilID : kDefaultProfilID, *head.FUProfil,
                                  head.FKonturLists.get());
}

}  // namespace pzw
