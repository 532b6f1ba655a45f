// The main window's side of a design calculation, without any window: the Calc command with its
// input gate, the start of the worker, the completion handling that takes the returned result
// list over and picks the current result (best, automatic or the user's diameter), the follow-up
// runs (partial-area compression under a steel shear head, the reinforcement-ratio search) and
// questions, and the refresh of the plausibility messages.
//
// The controller decides; the main window shows. It reaches the windows only through ICalcView
// and the worker only through ICalcRunner (TQtCalcRunner in the program, a queued fake in the
// tests). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/calc_library.h"
#include "data/anchor_catalogue.h"
#include "parameter/core/domain_enums.h"

namespace pzw {

class TdmPZW;
class TdmPZWDB;
class TPZWPosition;
class TPlausibilityList;
class TResultListEU;
class TResultListUS;
class TCustomResultEU;

// The 5.5 d question (rails longer than 5.5 d with the standard placing types).
enum class TElementartAnswer : std::uint8_t {
    None,      // closed without a choice
    Geteilt,   // split optimised elements (vaGeteiltOptimiert)
    UnGeteilt  // continuous optimised elements (vaUnGeteiltOptimiert)
};

// The question after a ratio search without a stud-rail solution; the choice of the dialog.
enum class TUmkonfektionierungAnswer : std::uint8_t {
    Cancel,              // nothing chosen
    Mindestquerschnitt,  // take the required ratios (minimum cross-section)
    Stahlpilz,           // insert a steel shear head
    Stegabstand          // reduce the web spacing of the steel shear head
};

// The question after partial-area compression under the steel shear head.
enum class TTeilflaechenAnswer : std::uint8_t {
    Cancel,
    Platte,      // the head rests on a column head plate
    Fertigteil,  // a precast column
    Flachblech   // a flat plate of the required width
};

// What a run shows. The main window implements it; every method runs on the main thread.
class ICalcView {
  public:
    virtual ~ICalcView() = default;

    // Before a run: the editor being typed into writes its value into the position.
    virtual void CommitPendingEdit() {}
    // The run is refused: the modal list of the position's input messages.
    virtual void ShowInputMessages(const TPlausibilityList& aList) = 0;
    virtual void OpenProgress() = 0;
    virtual void CloseProgress() = 0;
    // A run that brought no results back; aMessage names the cause (and the folder searched).
    virtual void ShowCalcFailure(const std::string& aMessage) = 0;

    // The European result page is emptied (a run starts).
    virtual void ClearResultPage() {}
    // The results of the family were taken over: the result page shows them (European page:
    // UpdateResult and its own rail checks; US page: Init and UpdateResult) and the navigation
    // bar scrolls to its end.
    virtual void ResultsTakenOver(TCalcFamily /*aFamily*/) {}
    // The message panel shows the position's list anew.
    virtual void UpdatePlausibilityPanel() {}
    virtual void UpdateVisibilities() {}
    // The drawing shows the view that fits the current result (or the support without one).
    virtual void ResetGrafikView() {}
    // The load page re-binds its load-increase editors.
    virtual void RebindLoadEditors() {}
    // The input pages other than the project page are initialised anew.
    virtual void InitPagesWithoutProject() {}
    // The reinforcement page's mesh and bar dialog (modal).
    virtual void OpenReinforcementDialog() {}

    // The questions (modal); aOptions are the offers.
    virtual TElementartAnswer AskAnpassungElementart() = 0;
    virtual TUmkonfektionierungAnswer AskUmkonfektionierung(TOptionsUmkonfektionierung aOptions) = 0;
    virtual TTeilflaechenAnswer AskTeilflaechenpressung(TOptionsTeilflaechenpressung aOptions) = 0;
};

// Hands a run to a worker. The completion must reach aDone later on the main thread, never
// from inside Start; exactly once per Start, also when the worker fails.
class ICalcRunner {
  public:
    using TCalcDone = std::function<void(TCalcOutcome)>;
    virtual ~ICalcRunner() = default;
    virtual void Start(TCalcRequest aRequest, TCalcDone aDone) = 0;
};

class TCalcController {
  public:
    // aData: the project and the change notification; aCatalogue: the anchor and steel-profile
    // catalogues. All must outlive the controller.
    TCalcController(TdmPZW& aData, TdmPZWDB& aCatalogue, ICalcView& aView, ICalcRunner& aRunner);
    ~TCalcController();
    TCalcController(const TCalcController&) = delete;
    TCalcController& operator=(const TCalcController&) = delete;

    // The stored inputs of a position that its editors would not take; each becomes an input
    // error of the position's messages, so that it is not calculated until it is mended.
    void SetStoredInputCheck(std::function<std::vector<std::string>(const TPZWPosition&)> aCheck) {
        fStoredInputs = std::move(aCheck);
    }

    // The Calc command. Answers whether a run started: not while one runs (one run at a time),
    // not without a current position, not while the position's list holds an input error (the
    // modal list is shown instead).
    bool Calc();
    // A run (or a follow-up run) is under way: the calculate command is disabled and closing
    // the program is refused.
    bool IsCalculating() const { return fRun != nullptr; }
    // The run kind under way (cftDefault when none).
    TCalcFunctionType RunningFunction() const;

    // The user declined a follow-up question: finished plain runs then start no follow-up and
    // ask nothing. Cleared only when a calculation is asked for through the change
    // notification.
    bool HardBreak() const { return fHardBreak; }
    void ClearHardBreak() { fHardBreak = false; }

    // Rebuilds the current position's messages: input checks; any error empties the results
    // of the code family; result checks when a current result remains; aUpdateView rebuilds
    // the panel.
    void RefreshPlausibilities(bool aUpdateView);

    // The completion of a run (main thread). Called by the runner's completion.
    void CalcDone(TCalcOutcome aOutcome);

    // ---- the decisions, usable on their own ----
    // Takes a European list over the way a plain run does: the automatic result (a copy of the
    // best one) is appended and the current result chosen: the automatic one, or with a
    // preferred diameter (not 0) GetBestResult with that diameter.
    static void SelectResultEU(TPZWPosition& aPosition, const TdmPZWDB& aCatalogue);
    // The US list's current result: GetAutoResult; a copy of it flagged automatic is appended
    // (an empty flagged result for an empty list). The current result stays the one found.
    static void SelectResultUS(TPZWPosition& aPosition);
    // The candidate list of a US run: one result per US catalogue anchor in catalogue order,
    // the rail count of aPositionList, and S0, S, the minimum gap and D of aPrevious when that
    // has a current result (else the values of a new list).
    static std::unique_ptr<TResultListUS> MakeSeededListUS(const TResultListUS& aPrevious,
                                                           const TResultListUS& aPositionList,
                                                           const TAnchorListUS& aAnchors);
    // Whether a partial-area run follows the current result (SIA 262:2013 head in partial-area
    // failure, not already a flat plate of 100 mm or more).
    static bool NeedsCalcTeilflaechenpressung(const TPZWPosition& aPosition);
    // Whether a ratio search follows (no solution; EC2 load, or SIA 262:2013 load at level 2 or 3).
    static bool NeedsCalcRho(const TPZWPosition& aPosition);
    // The offers of the two questions.
    static TOptionsUmkonfektionierung UmkonfektionierungOptions(const TPZWPosition& aPosition);
    static TOptionsTeilflaechenpressung TeilflaechenpressungOptions(const TPZWPosition& aPosition);
    // Both web spacings of the head within their maxima.
    static bool IsStegabstandZulaessig(const TPZWPosition& aPosition);
    // What the dialogs of the questions change in the position.
    static void ApplyMindestquerschnitt(TPZWPosition& aPosition);
    static void InsertStahlpilz(TPZWPosition& aPosition);
    static void ReduceStegabstand(TPZWPosition& aPosition);

  private:
    std::function<std::vector<std::string>(const TPZWPosition&)> fStoredInputs;
    struct TRun;

    TPZWPosition* Position() const;
    bool StartRun(TCalcFunctionType aFunction, bool aPlain);
    // Why the position cannot be calculated for want of a catalogue (naming its file): no
    // anchors of its code family, or a chosen steel shear head while that catalogue is closed.
    // Empty when it can.
    std::string MissingCatalogue(const TPZWPosition& aPosition) const;
    void CalcDoneEU(TPZWPosition& aPosition);
    void CalcRhoDone(TPZWPosition& aPosition, const TResultListEU& aList);
    void CalcTFPDone(TPZWPosition& aPosition, const TResultListEU& aList);
    void CalcUSDone(TPZWPosition& aPosition);
    // The run brought no results back: the previous results of a plain run come back, the
    // message is shown and the progress window closes.
    void RunFailed(TRun& aRun, TPZWPosition* aPosition, const std::string& aMessage);
    void LoadHeadProfile(TPZWPosition& aPosition);

    TdmPZW& fData;
    TdmPZWDB& fCatalogue;
    ICalcView& fView;
    ICalcRunner& fRunner;
    std::unique_ptr<TRun> fRun;
    bool fHardBreak = false;
};

}  // namespace pzw
