/*
 * Runs a calculation of the current position from the command to the results shown. Calc checks
 * the inputs and catalogues, StartRun hands the position's bytes to the runner, and CalcDone takes
 * the outcome back and passes it to the handler for the code family and function. A handler may
 * start a follow-up run, or ask the user, change the position and call Calc again. The pending run
 * in fRun is the shared state: it blocks a second run and holds the earlier results until the new
 * ones are taken over.
 */
#include "app/calc_controller.h"

#include <cmath>
#include <exception>

#include "app/plausibility_checks.h"
#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "persist/storage_stream.h"
#include "platform/file_faults.h"
#include "platform/language_texts.h"
#include "units/custom_unit.h"

namespace pzw {

// The run under way: what it calculates and, for a plain run, the position's results as they
// were before (they come back when the run brings none).
struct TCalcController::TRun {
    TCalcFamily Family = TCalcFamily::EU;
    // The US family runs with cftDefault only; StartRun sees to that.
    TCalcFunctionType Function = TCalcFunctionType::cftDefault;
    bool Plain = true;
    // Serves to recognise the position by its address. The position may be gone when the run ends,
    // so CalcDone looks it up in the project before using it.
    TPZWPosition* Position = nullptr;
    // Filled for plain runs only. A follow-up run leaves the position's lists alone and has
    // nothing to bring back.
    std::unique_ptr<TResultListEU> PreviousEU;
    std::unique_ptr<TResultListUS> PreviousUS;
};

namespace {

double Mm(const TLengthRecord& aValue) {
    return aValue.GetValueIn(lu_mm);
}

void SetMm(TLengthRecord& aValue, double aMm) {
    aValue.SetValueAndUnit(aMm, lu_mm, true);
}

bool IsColumnShape(TStuetzentyp aTyp) {
    return aTyp == stEckig || aTyp == stRund || aTyp == stOval;
}

// Null when the position holds no reinforcement of the EU kind, so callers have to check the
// answer.
TBewehrungEU* BewehrungEU(TPZWPosition& aPosition) {
    return dynamic_cast<TBewehrungEU*>(aPosition.FBewehrung.get());
}

// Items the handlers mark the position changed with.

}  // namespace

TCalcController::TCalcController(TdmPZW& aData, TdmPZWDB& aCatalogue, ICalcView& aView, ICalcRunner& aRunner)
    : fData(aData), fCatalogue(aCatalogue), fView(aView), fRunner(aRunner) {}

// Defined here because TRun is complete only in this file, and destroying the pointer to it needs
// the complete type.
TCalcController::~TCalcController() = default;

TPZWPosition* TCalcController::Position() const {
    return fData.GetCurrentPosition();
}

// Answers cftDefault without a run too, so it cannot tell whether one is under way.
TCalcFunctionType TCalcController::RunningFunction() const {
    return fRun ? fRun->Function : TCalcFunctionType::cftDefault;
}

// ---- the command ----

bool TCalcController::Calc() {
    // fRun stays set until CalcDone takes it, so a second command during a run does nothing. True
    // is returned only when a run was started.
    if (fRun) return false;
    TPZWPosition* p = Position();
    if (!p) return false;
    fView.CommitPendingEdit();
    if (p->IsBemessungsvorschriftEU()) fView.ClearResultPage();
    if (!p->FPlausibilityList->IsOk(pmtInput)) {
        fView.ShowInputMessages(*p->FPlausibilityList);
        return false;
    }
    if (const std::string missing = MissingCatalogue(*p); !missing.empty()) {
        fView.ShowCalcFailure(missing);
        return false;
    }
    // Old messages go only after both refusals above, as the first of them still shows this list.
    // The progress window opens before the start because a failing start closes it through
    // RunFailed.
    p->FPlausibilityList->DeleteAll();
    fView.OpenProgress();
    return StartRun(TCalcFunctionType::cftDefault, true);
}

namespace {

// The messages of stored inputs beyond their editors' limits: at most this many, from
// checkmessage::kStoredInputFirst on.
constexpr std::size_t kMaxStoredInputMessages = 100;

}  // namespace

// Answers the text to show, or an empty string when nothing needed is missing. An anchor list
// without entries counts as missing, and only the list of the position's own code family is looked
// at. The steel profiles matter only to an EU position whose head is switched on.
std::string TCalcController::MissingCatalogue(const TPZWPosition& aPosition) const {
    const bool us = !aPosition.IsBemessungsvorschriftEU();
    const TPZWDB& anchors = fCatalogue.PZWDB();
    if ((us ? anchors.AnchorListUS().Count() : anchors.AnchorListEU().Count()) == 0)
        return FormatText(GetRes(20037845), {fCatalogue.DataFolder() + TdmPZWDB::kAnchorCatalogue});
    const bool head = aPosition.CanStahlpilz() && aPosition.FStahlpilz && aPosition.FStahlpilz->FIsChecked;
    if (!us && head && !fCatalogue.IsStahlPilzConnected())
        return FormatText(GetRes(20037846), {fCatalogue.DataFolder() + TdmPZWDB::kSteelProfileCatalogue});
    return {};
}

// Packs the position and starts the worker. aPlain is true for the user's calculation, which
// replaces the results from scratch, and false for a follow-up run that builds on the results just
// taken over.
bool TCalcController::StartRun(TCalcFunctionType aFunction, bool aPlain) {
    TPZWPosition& p = *Position();
    auto run = std::make_unique<TRun>();
    run->Family = p.IsBemessungsvorschriftEU() ? TCalcFamily::EU : TCalcFamily::US;
    run->Function = run->Family == TCalcFamily::US ? TCalcFunctionType::cftDefault : aFunction;
    run->Plain = aPlain;
    run->Position = &p;
    TCalcRequest request;
    request.Family = run->Family;
    request.Function = run->Function;
    try {
        if (aPlain) {
            // The worker's lists: the previous results; the position's own are emptied.
            run->PreviousEU = std::make_unique<TResultListEU>(true);
            run->PreviousEU->Assign(*p.FResultList);
            run->PreviousUS = std::make_unique<TResultListUS>(true);
            run->PreviousUS->Assign(*p.FResultListUS);
            // The lists are emptied before the position is saved, so the worker's bytes carry no
            // earlier results. The current result is reset as well, since it belonged to the
            // emptied list.
            p.FResultList->Clear();
            p.FResultList->SetCurrentResult(nullptr);
            p.FResultListUS->Clear();
            p.FResultListUS->SetCurrentResult(nullptr);
        }
        // The bytes of the position as it stands now; the worker touches nothing else.
        request.Position = p.SaveToBytes();
        // A US run also needs a list with one entry per catalogue anchor to fill in, sent as bytes
        // of its own beside the position.
        if (run->Family == TCalcFamily::US) {
            const TResultListUS none(true);
            auto seeded = MakeSeededListUS(run->PreviousUS ? *run->PreviousUS : none, *p.FResultListUS,
                                           fCatalogue.PZWDB().AnchorListUS());
            TPersistMemoryStream stream;
            seeded->SaveToStream(stream);
            request.SeededList = stream.Bytes();
        }
    } catch (const std::exception& e) {
        // A failure while copying or packing is reported like a failure of the worker, and a plain
        // run gets its emptied lists back. fRun is not set yet, so the next command is free to
        // start.
        TCalcOutcome failed;
        failed.Family = run->Family;
        failed.Function = run->Function;
        failed.Code = PZW_CALC_INTERNAL_ERROR;
        failed.Failure = TCalcFailure::WorkerException;
        failed.Detail = e.what();
        RunFailed(*run, &p, CalcFailureMessage(failed));
        return false;
    }
    // Set before Start, because CalcDone drops an outcome for which it finds no run. The callback
    // holds this, so the controller has to outlive the runner's call.
    fRun = std::move(run);
    fRunner.Start(std::move(request), [this](TCalcOutcome aOutcome) { CalcDone(std::move(aOutcome)); });
    fView.UpdateVisibilities();
    return true;
}

// ---- completion ----

void TCalcController::CalcDone(TCalcOutcome aOutcome) {
    // Whatever follows, this run is over.
    std::unique_ptr<TRun> run = std::move(fRun);
    // With the run moved out of fRun, the handlers below may call Calc or StartRun, which set a
    // new one.
    if (!run) return;
    TPZWPosition* p = Position();
    // A missing current position is caught here too: the run's position is never null, so the
    // first comparison is true and p is not dereferenced.
    if (p != run->Position || p->IsBemessungsvorschriftEU() != (run->Family == TCalcFamily::EU)) {
        // The current position (or its code family) changed while the run was under way: the
        // results belong to no position shown; the calculated position keeps its old ones.
        TPZWPosition* calculated = nullptr;
        // Only addresses are compared, as the calculated position may have been deleted meanwhile.
        // If it is found, a plain run gives it back the results that StartRun had emptied; after a
        // follow-up run there is nothing to restore.
        for (const auto& item : fData.Project().FPositions->FItems)
            if (item.get() == run->Position) calculated = item.get();
        if (calculated && run->Plain) {
            calculated->FResultList->Assign(*run->PreviousEU);
            calculated->FResultListUS->Assign(*run->PreviousUS);
        }
        fView.CloseProgress();
        fView.UpdateVisibilities();
        return;
    }
    try {
        // The bytes are read into lists of their own first. If they turn out unreadable, the
        // position has not been touched by them.
        std::unique_ptr<TResultListEU> eu;
        std::unique_ptr<TResultListUS> us;
        if (aOutcome.HasResults()) {
            try {
                TPersistMemoryStream stream(std::move(aOutcome.ResultBytes));
                if (run->Family == TCalcFamily::EU) {
                    eu = std::make_unique<TResultListEU>(true);
                    eu->Assign(stream);
                } else {
                    // The US list read over the worker's copy of the previous one.
                    us = std::make_unique<TResultListUS>(true);
                    if (run->PreviousUS) us->Assign(*run->PreviousUS);
                    us->Assign(stream);
                }
            } catch (const std::exception& e) {
                // The fault is written into the outcome itself, and HasResults is asked again
                // below about the outcome as it now stands.
                aOutcome.Failure = TCalcFailure::ResultUnreadable;
                aOutcome.Detail = e.what();
            }
        }
        if (!aOutcome.HasResults()) {
            // For this code the message names the rail arrangement set in the position, in place
            // of the worker's own detail.
            if (aOutcome.Code == PZW_CALC_BAD_ARRANGEMENT)
                aOutcome.Detail = LeistenanordnungName(p->FEinstellung->FLeistenanordnung);
            RunFailed(*run, p, CalcFailureMessage(aOutcome));
            return;
        }
        // New results are work that New, Open and Exit ask to keep.
        fData.MarkChanged();
        if (run->Family == TCalcFamily::US) {
            p->FResultListUS->Assign(*us);
            CalcUSDone(*p);
            return;
        }
        // The default run puts its list into the position here, before its handler. The two
        // follow-up handlers receive the list and take it over themselves.
        switch (run->Function) {
            case TCalcFunctionType::cftDefault:
                p->FResultList->Assign(*eu);
                CalcDoneEU(*p);
                break;
            case TCalcFunctionType::cftRho:
                CalcRhoDone(*p, *eu);
                break;
            case TCalcFunctionType::cftTeilflaechenpressung:
                CalcTFPDone(*p, *eu);
                break;
        }
    } catch (const std::exception& e) {
        // A failure while the results were taken over: no run is left behind.
        TCalcOutcome failed;
        failed.Failure = TCalcFailure::WorkerException;
        failed.Code = PZW_CALC_INTERNAL_ERROR;
        failed.Detail = e.what();
        fView.CloseProgress();
        fView.ShowCalcFailure(CalcFailureMessage(failed));
        fView.UpdateVisibilities();
    }
}

// The common end of a run that could not start and of one that brought no results. Sections and
// messages are rebuilt after the old results are back, so that they match what is shown.
void TCalcController::RunFailed(TRun& aRun, TPZWPosition* aPosition, const std::string& aMessage) {
    if (aPosition && aRun.Plain) {
        // Either list can still be null when StartRun failed before it was made, for example the
        // US list when copying the EU list threw.
        if (aRun.PreviousEU) aPosition->FResultList->Assign(*aRun.PreviousEU);
        if (aRun.PreviousUS) aPosition->FResultListUS->Assign(*aRun.PreviousUS);
    }
    fView.CloseProgress();
    fView.ShowCalcFailure(aMessage);
    if (aPosition) {
        aPosition->RebuildSchnitte();
        RefreshPlausibilities(true);
    }
    fView.UpdateVisibilities();
    fView.ResetGrafikView();
}

// Takes over a plain EU run, then decides how to go on: stop, a partial-area run, a reinforcement
// run, or a question about the laying. The current result is chosen first because the head
// profile, the sections and all these decisions depend on it.
void TCalcController::CalcDoneEU(TPZWPosition& aPosition) {
    SelectResultEU(aPosition, fCatalogue);
    LoadHeadProfile(aPosition);
    aPosition.RebuildSchnitte();
    fView.ResultsTakenOver(TCalcFamily::EU);
    RefreshPlausibilities(true);
    fView.UpdateVisibilities();
    // Required ratios of an earlier reinforcement run do not belong to these results. CalcRhoDone
    // sets them anew if such a run follows.
    if (TBewehrungEU* bew = BewehrungEU(aPosition)) bew->FRhoXErforderlich = bew->FRhoYErforderlich = 0;
    // Set when the user cancels a question or makes no choice. The calculation made after that
    // answer ends here, without a follow-up run or another question.
    if (fHardBreak) {
        fView.CloseProgress();
    } else if (NeedsCalcTeilflaechenpressung(aPosition)) {
        // The partial-area run follows; the progress window stays open.
        if (StartRun(TCalcFunctionType::cftTeilflaechenpressung, false)) return;
    } else if (NeedsCalcRho(aPosition)) {
        // Not a plain run, so the results just taken over stay in the position until CalcRhoDone
        // replaces them.
        if (!StartRun(TCalcFunctionType::cftRho, false)) fView.CloseProgress();
    } else {
        const TCustomResultEU* current = aPosition.FResultList->CurrentResult();
        // A reference, so the answer below changes the position's own setting, which the next Calc
        // reads.
        TVerlegeart& art = aPosition.FEinstellung->FVerlegeart;
        fView.CloseProgress();
        // Asked only for the two settings that are not optimised. Either answer switches to an
        // optimised one, so the repeated calculation cannot ask the same question again.
        if (current && current->FResultKind == rkPZWLeistenZuLang &&
            (art == vaStandard || art == vaUnGeteilt)) {
            switch (fView.AskAnpassungElementart()) {
                case TElementartAnswer::Geteilt:
                    art = vaGeteiltOptimiert;
                    break;
                case TElementartAnswer::UnGeteilt:
                    art = vaUnGeteiltOptimiert;
                    break;
                case TElementartAnswer::None:
                    fHardBreak = true;
                    break;
            }
            Calc();
        }
    }
    fView.RebindLoadEditors();
    fView.UpdateVisibilities();
    fView.ResetGrafikView();
}

// Takes over the run that looks for the reinforcement ratios, then offers the user ways to make
// the position work. Each answer, Cancel included, leads to a new plain calculation.
void TCalcController::CalcRhoDone(TPZWPosition& aPosition, const TResultListEU& aList) {
    TResultListEU& list = *aPosition.FResultList;
    list.Assign(aList);
    TBewehrungEU* bew = BewehrungEU(aPosition);
    if (list.Count() > 0 && bew) {
        // The library writes the ratios it found into every result.
        bew->FRhoXErforderlich = list[0]->FRhoX;
        bew->FRhoYErforderlich = list[0]->FRhoY;
    }
    // The list has been replaced, so a current result is chosen from the new one before the
    // sections, the result page and the options use it.
    list.SetCurrentResult(list.GetBestResult(aPosition.FEinstellung->FAnkerdurchmesser, &fCatalogue));
    fView.CloseProgress();
    aPosition.RebuildSchnitte();
    // The pages show the list taken over (the one they showed is gone).
    fView.ResultsTakenOver(TCalcFamily::EU);
    RefreshPlausibilities(true);
    // Without a current result the options stay empty, and the handler ends without a question.
    const TOptionsUmkonfektionierung options =
        list.CurrentResult() ? UmkonfektionierungOptions(aPosition) : TOptionsUmkonfektionierung{};
    if (options.IsEmpty()) {
        fView.UpdateVisibilities();
        return;
    }
    switch (fView.AskUmkonfektionierung(options)) {
        case TUmkonfektionierungAnswer::Stahlpilz:
            InsertStahlpilz(aPosition);
            fData.ProjectChanged(item::kStahlpilzEingefuegt);
            Calc();
            break;
        case TUmkonfektionierungAnswer::Mindestquerschnitt:
            // Where bars or a mesh have been entered, the user adapts them in the dialog.
            // Otherwise the required ratios are written straight into the position.
            if (bew && (bew->FStabbewehrung || bew->FMattenbewehrung)) {
                fView.OpenReinforcementDialog();
            } else {
                ApplyMindestquerschnitt(aPosition);
            }
            Calc();
            break;
        case TUmkonfektionierungAnswer::Stegabstand:
            ReduceStegabstand(aPosition);
            fData.ProjectChanged(item::kStegabstandReduziert);
            Calc();
            break;
        case TUmkonfektionierungAnswer::Cancel:
            fHardBreak = true;
            Calc();
            break;
    }
    fView.InitPagesWithoutProject();
    fView.UpdateVisibilities();
}

// Takes over the partial-area run and asks how the head should be supported, as far as the present
// support leaves a choice. The answer is stored in the head and everything is calculated again.
void TCalcController::CalcTFPDone(TPZWPosition& aPosition, const TResultListEU& aList) {
    TResultListEU& list = *aPosition.FResultList;
    list.Assign(aList);
    TCustomResultEU* current = list.GetBestResult(aPosition.FEinstellung->FAnkerdurchmesser, &fCatalogue);
    list.SetCurrentResult(current);
    TStahlpilz& head = *aPosition.FStahlpilz;
    // The library's list carries no current result of its own: the flat-plate flag comes from
    // the result chosen.
    if (current) head.FIsFlachblech = current->FIsFlachblech;
    fView.CloseProgress();
    aPosition.RebuildSchnitte();
    fView.ResultsTakenOver(TCalcFamily::EU);
    RefreshPlausibilities(true);
    // A question is asked only with a current result, which is why the flat-plate answer below can
    // use current without a check.
    const TOptionsTeilflaechenpressung options =
        current ? TeilflaechenpressungOptions(aPosition) : TOptionsTeilflaechenpressung{};
    if (options.IsEmpty()) {
        fView.UpdateVisibilities();
        fView.ResetGrafikView();
        return;
    }
    const TTeilflaechenAnswer answer = fView.AskTeilflaechenpressung(options);
    switch (answer) {
        case TTeilflaechenAnswer::Platte:
            head.FPilzauflagerung = paPlatte;
            break;
        case TTeilflaechenAnswer::Fertigteil:
            head.FPilzauflagerung = paFertigteil;
            break;
        case TTeilflaechenAnswer::Flachblech: {
            head.FIsFlachblech = true;
            const TCustomStahlpilzResult* headResult = current->GetStahlPilzResult();
            if (headResult) SetMm(head.Fbbl, headResult->Fbblerforderlich);
            break;
        }
        case TTeilflaechenAnswer::Cancel:
            fHardBreak = true;
            break;
    }
    // After Cancel the project is not reported as changed here, but the position is still
    // calculated once more, this time with fHardBreak set.
    if (answer != TTeilflaechenAnswer::Cancel) fData.ProjectChanged(item::kStahlpilzAuflager);
    Calc();
    fView.UpdateVisibilities();
}

// A US run is complete in itself: no follow-up run and no question, so the progress window can
// close at once.
void TCalcController::CalcUSDone(TPZWPosition& aPosition) {
    SelectResultUS(aPosition);
    aPosition.RebuildSchnitte();
    fView.ResultsTakenOver(TCalcFamily::US);
    RefreshPlausibilities(true);
    fView.CloseProgress();
    fView.UpdateVisibilities();
    fView.ResetGrafikView();
}

// Brings the steel head in line with the one the current result was calculated with. It acts only
// when a head is present, the code is SIA 262:2013 or ETA, and the result carries head data.
void TCalcController::LoadHeadProfile(TPZWPosition& aPosition) {
    if (!aPosition.IsStahlpilzVorhanden()) return;
    if (!aPosition.IsBemessungsvorschriftSIA262_2013() && !aPosition.IsBemessungsvorschriftETA()) return;
    const TCustomStahlpilzResult* headResult = aPosition.FResultList->CurrentResult()->GetStahlPilzResult();
    if (!headResult) return;
    TStahlpilz& head = *aPosition.FStahlpilz;
    // Only the profile itself depends on the catalogue; the head's size from the result is set
    // without it too.
    if (fCatalogue.IsStahlPilzConnected() && head.FUProfil)
        fCatalogue.LoadProfilByID(headResult->FProfilID, *head.FUProfil, head.FKonturLists.get());
    TLengthRecord x, y;
    SetMm(x, headResult->Fx);
    SetMm(y, headResult->Fy);
    head.Setxy(x, y);
}

// ---- messages ----

void TCalcController::RefreshPlausibilities(bool aUpdateView) {
    TPZWPosition* p = Position();
    if (!p) return;
    ++fData.Counts.PlausibilityRefreshes;
    TPlausibilityList& list = *p->FPlausibilityList;
    // The messages are built anew each time, in a fixed order: input checks, stored inputs, then
    // the checks of the current result.
    list.DeleteAll();
    TGlobalPlausibility::Check(*p);
    if (fStoredInputs) {
        // Each its own id after those of the input checks (at most 100 are listed).
        const std::vector<std::string> faults = fStoredInputs(*p);
        // The index keeps the ids apart: 130 faults give the first 100 messages, with ids from
        // kStoredInputFirst to kStoredInputFirst + 99.
        for (std::size_t i = 0; i < faults.size() && i < kMaxStoredInputMessages; ++i)
            list.AddPlausibility(checkmessage::kStoredInputFirst + static_cast<std::int32_t>(i), ptError,
                                 pmtInput, faults[i]);
    }
    const bool eu = p->IsBemessungsvorschriftEU();
    // Errors counted here drop the results of the position's own code family; the other family's
    // list is left as it is.
    if (list.CountErrors(pmtNone) > 0) {
        if (eu) {
            p->FResultList->Clear();
            p->FResultList->SetCurrentResult(nullptr);
        } else {
            p->FResultListUS->Clear();
            p->FResultListUS->SetCurrentResult(nullptr);
        }
        fView.ResetGrafikView();
    }
    // Asked only after the errors may have emptied the list, so that the result checks never run
    // on a dropped result.
    const bool hasCurrent =
        eu ? p->FResultList->CurrentResult() != nullptr : p->FResultListUS->CurrentResult() != nullptr;
    if (hasCurrent) TLocalPlausibility::Check(*p);
    if (aUpdateView) fView.UpdatePlausibilityPanel();
    if (list.Contains(checkmessage::kOpeningInSteelHead)) p->CalcSchnitte(TStahlpilzInfo{});
}

// ---- the decisions ----

void TCalcController::SelectResultEU(TPZWPosition& aPosition, const TdmPZWDB& aCatalogue) {
    // Chooses the result to show: the best one by default, an automatic result derived from it
    // where the list can make one, and the best for the anchor diameter the user prefers if one is
    // set.
    TResultListEU& list = *aPosition.FResultList;
    // A diameter of 0 stands for no preference, as in the test of the preferred diameter below.
    TCustomResultEU* best = list.GetBestResult(0, &aCatalogue);
    const TCustomStuetze& column = *aPosition.FStuetze;
    // The automatic result is made for the loaded area, which is the column's size, or the head's
    // size where the best result includes a head.
    double a = column.A(), b = column.B();
    if (const auto* ec = dynamic_cast<const TResultEC2*>(best);
        ec && ec->FStahlpilzResult && ec->FStahlpilzResult->FIsVorhanden) {
        a = TLengthValue::ConvertedValue(ec->FStahlpilzResult->Fx, lu_mm);
        b = TLengthValue::ConvertedValue(ec->FStahlpilzResult->Fy, lu_mm);
    }
    TCustomResultEU* automatic =
        list.NewResult(aPosition.FBemessungsvorschrift, a, b, column.FTyp, aPosition.FBeton->Nutzhoehe());
    TCustomResultEU* current = best;
    if (automatic) {
        // The copy comes first, since it could overwrite the flag and the rail count set after it.
        // The rail count is taken from the result with the fewest rails, which need not be the
        // best one.
        if (best) automatic->Assign(*best);
        automatic->FAutoresult = true;
        if (const TCustomResultEU* fewest = list.GetResultMinRails())
            automatic->FAnzahlLangeStraenge = fewest->FAnzahlLangeStraenge;
        current = automatic;
    }
    const double preferred = aPosition.FEinstellung->FAnkerdurchmesser;
    if (preferred != 0) current = list.GetBestResult(preferred, &aCatalogue);
    list.SetCurrentResult(current);
}

void TCalcController::SelectResultUS(TPZWPosition& aPosition) {
    TResultListUS& list = *aPosition.FResultListUS;
    // The list gets an automatic entry in either case, an empty one if no result was found. The
    // current result is then null, which the rest of the program reads as no result.
    TResultUS* found = list.GetAutoResult();
    if (found) {
        list.AddAutoResult(*found);
    } else {
        const TResultUS empty;
        list.AddAutoResult(empty);
    }
    list.SetCurrentResult(found);
}

std::unique_ptr<TResultListUS> TCalcController::MakeSeededListUS(const TResultListUS& aPrevious,
                                                                 const TResultListUS& aPositionList,
                                                                 const TAnchorListUS& aAnchors) {
    // Makes the list a US run starts from: one result for each catalogue anchor, holding that
    // anchor's dimensions and strength, with its GUID as text for the type.
    auto list = std::make_unique<TResultListUS>(true);
    list->FCurrentStudrailCount = aPositionList.FCurrentStudrailCount;
    // The earlier spacings and diameter are carried over only if a result was chosen before;
    // otherwise they keep the new list's initial values.
    if (aPrevious.CurrentResult()) {
        list->FCurrentS_0.Assign(aPrevious.FCurrentS_0);
        list->FCurrentS.Assign(aPrevious.FCurrentS);
        list->FCurrentMinGap.Assign(aPrevious.FCurrentMinGap);
        list->FCurrentD.Assign(aPrevious.FCurrentD);
    }
    for (std::size_t i = 0; i < aAnchors.Count(); ++i) {
        const catalogue::TAnchorUSDB& anchor = aAnchors[i];
        TResultUS& r = *list->AddResult();
        r.FApzw.Assign(anchor.A);
        r.FAnkerdurchmesser.Assign(anchor.da);
        r.FAnkertyp = GUIDToString(anchor.GUID);
        r.Ffyt.Assign(anchor.fyt);
        r.Flmin.Assign(anchor.lmin);
        r.Flmax.Assign(anchor.lmax);
        r.FD_head.Assign(anchor.D_head);
        r.Ft_head.Assign(anchor.t_head);
        r.Fb_rail.Assign(anchor.b_rail);
        r.Ft_rail.Assign(anchor.t_rail);
    }
    return list;
}

bool TCalcController::NeedsCalcTeilflaechenpressung(const TPZWPosition& aPosition) {
    // True when the current result is a calculated SIA 262:2013 result whose head failed on
    // partial-area pressure, unless a wide enough flat plate is already there.
    const TCustomResultEU* current = aPosition.FResultList->CurrentResult();
    if (!current || !aPosition.IsStahlpilzVorhanden() || !current->IsCalculated()) return false;
    const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(current);
    if (!sia || !sia->FStahlpilzResult ||
        sia->FStahlpilzResult->FStahlPilzResultKind != srkTeilflaechenPressung)
        return false;
    const TStahlpilz& head = *aPosition.FStahlpilz;
    // A flat plate of 100 mm or more needs no further run, while one of 60 mm does, and so does a
    // head without a flat plate whatever its width.
    return !(head.FIsFlachblech && unitmath::GreaterThanOrEqual(Mm(head.Fbbl), 100));
}

bool TCalcController::NeedsCalcRho(const TPZWPosition& aPosition) {
    const TCustomResultEU* current = aPosition.FResultList->CurrentResult();
    // Only a punching result marked as not possible leads to the search for ratios. With an EC2
    // load that is enough; an SIA load must also use approximation level 2 or 3.
    if (!current || current->FResultKind != rkPZWNichtMoeglich) return false;
    if (dynamic_cast<const TLoadEC2*>(aPosition.FLoad.get())) return true;
    const auto* sia = dynamic_cast<const TLoadSIA2013*>(aPosition.FLoad.get());
    return sia &&
           (sia->FPlattenrotation == prtNaeherungsstufe2 || sia->FPlattenrotation == prtNaeherungsstufe3);
}

TOptionsUmkonfektionierung TCalcController::UmkonfektionierungOptions(const TPZWPosition& aPosition) {
    TOptionsUmkonfektionierung options;
    const TCustomStuetze& column = *aPosition.FStuetze;
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    const TStahlpilz& head = *aPosition.FStahlpilz;
    // A head can only be offered where none is switched on yet, under an interior column of one of
    // the three known shapes.
    const bool freeColumn = !head.FIsChecked && IsColumnShape(column.FTyp) && column.IsInnen();
    if (aPosition.IsBemessungsvorschriftSIA262_2013()) {
        if (freeColumn && (member == btMassivDecke || member == btFundamentPlatte))
            options.Include(opuStahlpilz);
    } else if (aPosition.IsBemessungsvorschriftETA()) {
        const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
        // Without an EU load the mode counts as not extended, and the head can still be offered.
        const bool extended = load && load->FBetaMode == bmtErweitert;
        if (freeColumn && member == btMassivDecke && !extended && aPosition.CanStahlpilz())
            options.Include(opuStahlpilz);
    }
    // Compares what the last reinforcement run requires with what is there: 0.8 required against
    // 0.5 present in one direction is enough for the offer.
    if (const auto* bew = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get()))
        if (bew->FRhoXErforderlich > bew->FRhoX || bew->FRhoYErforderlich > bew->FRhoY)
            options.Include(opuReinforcement);
    const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
    const bool headCode =
        code == bvEC2 || code == bvSIA262_2013 || code == bvSIA262_2013Gutachten || code == bvEC2_Z_90_9_901;
    // Reducing the spacing makes sense only for a head the user dimensioned, and only while its
    // spacing exceeds the limit.
    if (headCode && head.FIsChecked && head.FIsUserParameter && !IsStegabstandZulaessig(aPosition))
        options.Include(opuStegabstand);
    return options;
}

TOptionsTeilflaechenpressung TCalcController::TeilflaechenpressungOptions(const TPZWPosition& aPosition) {
    TOptionsTeilflaechenpressung options;
    // The options shrink with the support chosen. With paBeton all three are possible, with
    // paFertigteil the plate and the flat plate, and with paPlatte none, so no question is asked.
    const TStahlpilz& head = *aPosition.FStahlpilz;
    const TPilzauflagerung support = head.FPilzauflagerung;
    if (support != paPlatte) options.Include(optPlatte);
    if (support == paBeton) options.Include(optStuetze);
    // A flat plate is offered while there is none or it is narrower than 100 mm, the same limit as
    // in NeedsCalcTeilflaechenpressung.
    if ((support == paFertigteil || support == paBeton) &&
        (!head.FIsFlachblech || unitmath::LessThan(Mm(head.Fbbl), 100)))
        options.Include(optFlachblech);
    return options;
}

bool TCalcController::IsStegabstandZulaessig(const TPZWPosition& aPosition) {
    // Both directions must keep their limit, which depends on the column side, the profile type
    // and the web thickness. The comparison goes through unitmath, like the other limits here.
    const TStahlpilz& head = *aPosition.FStahlpilz;
    const TCustomStuetze& column = *aPosition.FStuetze;
    const double t = Mm(head.FStegdickeUser);
    const double asxMax = head.Calcasxmax(column.FA.GetValueIn(lu_mm), head.FVSPTyp, t);
    const double asyMax = head.Calcasymax(column.FB.GetValueIn(lu_mm), head.FVSPTyp, t);
    return unitmath::LessThanOrEqual(Mm(head.FStegabstandasx), asxMax) &&
           unitmath::LessThanOrEqual(Mm(head.FStegabstandasy), asyMax);
}

void TCalcController::ApplyMindestquerschnitt(TPZWPosition& aPosition) {
    TBewehrungEU* bew = BewehrungEU(aPosition);
    if (!bew) return;
    const double d = aPosition.FBeton->Nutzhoehe(lu_mm);
    // The effective depth is in mm: 200 mm with a required ratio of 0.5 gives 1000. With the ratio
    // in percent this is the area in mm² per metre of width.
    bew->FBiegebewehrung_Asxges = d * bew->FRhoXErforderlich * 10;
    bew->FBiegebewehrung_Asyges = d * bew->FRhoYErforderlich * 10;
    bew->FRhoX = bew->FRhoXErforderlich;
    bew->FRhoY = bew->FRhoYErforderlich;
    // Computed last, when the areas and ratios of both directions are in place.
    bew->FRho = bew->CalcRho();
}

// Switches the head on with automatic profile choice and clears what was set by hand: spacings and
// profile ID go to 0. As FIsChecked is now true, UmkonfektionierungOptions will not offer a head
// again.
void TCalcController::InsertStahlpilz(TPZWPosition& aPosition) {
    TStahlpilz& head = *aPosition.FStahlpilz;
    head.FIsChecked = true;
    head.FIsFlachblech = false;
    head.FVSPTyp = vspAuto;
    SetMm(head.FStegabstandasx, 0);
    SetMm(head.FStegabstandasy, 0);
    head.FProfilID = 0;
    SetMm(head.Fbbl, 60);
    SetMm(head.Ftbl, 15);
    // With this support TeilflaechenpressungOptions is empty, so the calculation that follows does
    // not ask about the support.
    head.FPilzauflagerung = paPlatte;
}

void TCalcController::ReduceStegabstand(TPZWPosition& aPosition) {
    TStahlpilz& head = *aPosition.FStahlpilz;
    const TCustomStuetze& column = *aPosition.FStuetze;
    const double t = Mm(head.FStegdickeUser);
    const auto reduced = [](double aValue, double aMax) {
        // Limits the value and rounds it down to a multiple of 50 mm: 430 with a limit of 380
        // gives 350. Rounding to the nearest could exceed the limit again, and anything from 0 to
        // below 50 becomes 0.
        return std::floor(std::min(aValue, aMax) / 50) * 50;
    };
    const double asx =
        reduced(Mm(head.FStegabstandasx), head.Calcasxmax(column.FA.GetValueIn(lu_mm), head.FVSPTyp, t));
    const double asy =
        reduced(Mm(head.FStegabstandasy), head.Calcasymax(column.FB.GetValueIn(lu_mm), head.FVSPTyp, t));
    // Both directions get the smaller spacing, so 350 and 300 become 300 twice. Neither exceeds
    // its own limit then, and IsStegabstandZulaessig holds for the next run.
    const double both = std::min(asx, asy);
    SetMm(head.FStegabstandasx, both);
    SetMm(head.FStegabstandasy, both);
}

}  // namespace pzw
