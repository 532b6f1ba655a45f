/*
 * Builds typical support positions with stepped loads and runs them through the real calculation
 * controller without a window. A temporary data module holds the growing project; for each new
 * input the controller checks the position and hands a request to the runner, which calls the
 * libraries and returns the outcome to the controller on the same thread. Repeated inputs are
 * copied from the position already calculated. At the end the finished project is taken out of the
 * data module and handed to the caller.
 */
#include "calculated_projects.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/calc_controller.h"
#include "app/calc_library.h"
#include "calc_eu_fixtures.h"
#include "calc_us_fixture.h"
#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "platform/ini_settings.h"
#include "platform/settings.h"

namespace pzw::testing {

namespace {

// Static storage, so the span OfficeMix returns stays valid for the whole program;
// CalculatedProject walks such a list by index.
constexpr TOfficeKind kMix[] = {
    TOfficeKind::EC2Interior,
    TOfficeKind::EC2EdgeOpening,
    TOfficeKind::EC2Corner,
    TOfficeKind::EC2ElementSlab,
    TOfficeKind::EC2FoundationPlate,
    TOfficeKind::EC2SingleFooting,
    TOfficeKind::SIA2013,
    TOfficeKind::SIA2013Head,
    TOfficeKind::SIA2003Edge,
    TOfficeKind::ApprovalWall,
    TOfficeKind::ApprovalLongColumn,
    TOfficeKind::ACIInterior,
    TOfficeKind::ACICornerOpenings,
    TOfficeKind::CSAEdge,
};

// The load steps of the variants: 0, 5, ... 35 % above the kind's own load.
double Step(int aVariant) {
    // The load repeats after eight variants: variant 3 gives 1.15, variant 7 gives 1.35 and
    // variant 8 is back at 1.0.
    return 1.0 + 0.05 * (aVariant % 8);
}

TSlab EC2Slab(double aVd) {
    TSlab s;
    s.Vd = aVd;
    return s;
}

// A window that shows nothing and answers no question: a follow-up question ends the chain.
class TQuietView final : public ICalcView {
  public:
    void ShowInputMessages(const TPlausibilityList&) override { Refused = true; }
    void OpenProgress() override {}
    void CloseProgress() override {}
    void ShowCalcFailure(const std::string& aMessage) override { Failure = aMessage; }
    TElementartAnswer AskAnpassungElementart() override { return TElementartAnswer::None; }
    TUmkonfektionierungAnswer AskUmkonfektionierung(TOptionsUmkonfektionierung) override {
        return TUmkonfektionierungAnswer::Cancel;
    }
    TTeilflaechenAnswer AskTeilflaechenpressung(TOptionsTeilflaechenpressung) override {
        return TTeilflaechenAnswer::Cancel;
    }
    bool Refused = false;
    // Empty while no run has failed. CalculatedProject gives up at the first text found here, so
    // it is not cleared between positions.
    std::string Failure;
};

// Keeps each request until Finish runs it through the libraries, as the queued completion of
// the program's worker does.
class TPendingRunner final : public ICalcRunner {
  public:
    // Only a reference is kept, so the libraries must outlive the runner.
    explicit TPendingRunner(const TCalcLibraries& aLibraries) : fLibraries(aLibraries) {}
    // There is one slot, not a queue: a second Start before Finish has taken the first would
    // replace it.
    void Start(TCalcRequest aRequest, TCalcDone aDone) override {
        fRequest = std::move(aRequest);
        fDone = std::move(aDone);
    }
    // Runs the pending request and its follow-ups; at most aMaxRuns.
    void Finish(int aMaxRuns = 20) {
        for (int run = 0; fDone && run < aMaxRuns; ++run) {
            // fDone doubles as the mark of a pending request. It is emptied before the call
            // because the callback may start a follow-up, which fills it again and keeps the loop
            // going; clearing it afterwards would lose that follow-up. The explicit null is needed
            // since a moved-from std::function has no specified state.
            TCalcDone done = std::move(fDone);
            fDone = nullptr;
            done(RunCalculation(fLibraries, fRequest));
        }
    }

  private:
    const TCalcLibraries& fLibraries;
    TCalcRequest fRequest;
    TCalcDone fDone;
};

}  // namespace

std::span<const TOfficeKind> OfficeMix() {
    return kMix;
}

// Each call builds a new position owned by the caller, with the kind's basic load multiplied by
// the step: EC2Interior has 600 at variant 0 and 690 at variant 3.
std::unique_ptr<TPZWPosition> OfficePosition(TOfficeKind aKind, int aVariant) {
    const double step = Step(aVariant);
    switch (aKind) {
        case TOfficeKind::EC2Interior:
            return MakePosition(EC2Slab(600 * step));
        case TOfficeKind::EC2EdgeOpening: {
            TSlab s = EC2Slab(350 * step);
            s.Raender = TStuetzeRaenderSet{srtLinks};
            auto p = MakePosition(s);
            p->FBeton->FAussparungen.NewRect(TPoint3D{800, 0, 0}, 200, 200);
            // The opening is added after MakePosition has returned, so the sections are calculated
            // again with it in place.
            p->CalcSchnitte(TStahlpilzInfo{});
            return p;
        }
        case TOfficeKind::EC2Corner: {
            TSlab s = EC2Slab(250 * step);
            s.Raender = TStuetzeRaenderSet{srtLinks, srtUnten};
            return MakePosition(s);
        }
        case TOfficeKind::EC2ElementSlab: {
            TSlab s = EC2Slab(650 * step);
            s.Bauteil = btElementDecke;
            auto p = MakePosition(s);
            // The lattice girders fit below the top reinforcement (d - cover = 175 mm).
            p->FElementdecke->FMontagegittertraeger->FTraegerhoehe = 160;
            return p;
        }
        case TOfficeKind::EC2FoundationPlate:
            return MakeFooting(btFundamentPlatte, 2600 * step, 200);
        case TOfficeKind::EC2SingleFooting: {
            const double vd = 3000 * step;
            // The last argument grows with the load here, 3000 / 7.84 = about 383 at variant 0,
            // whereas the foundation plate above keeps 200 at every step.
            auto p = MakeFooting(btEinzelfundament, vd, vd / (2.8 * 2.8));
            // The cast to a reference throws std::bad_cast if the position holds another kind of
            // concrete object.
            auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
            SetMm(beton.FFundamentueberstand_x, 1200);
            SetMm(beton.FFundamentueberstand_y, 1200);
            return p;
        }
        case TOfficeKind::SIA2013:
            return MakePosition(Sia(bvSIA262_2013, 250, 900 * step));
        case TOfficeKind::SIA2013Head: {
            auto p = MakePosition(Sia(bvSIA262_2013, 250, 1400 * step));
            p->FStahlpilz->FIsChecked = true;
            return p;
        }
        case TOfficeKind::SIA2003Edge: {
            TSlab s = Sia(bvSIA, 250, 300 * step);
            s.Raender = TStuetzeRaenderSet{srtLinks};
            return MakePosition(s);
        }
        case TOfficeKind::ApprovalWall: {
            TWall w;
            w.vd_r = 300 * step;
            return MakeWall(w);
        }
        case TOfficeKind::ApprovalLongColumn:
            return MakeLongColumn(1600 * step, btMassivDecke, 2400);
        case TOfficeKind::ACIInterior: {
            auto p = calcus_test::AciInteriorColumn();
            // The ACI loads are set in kipf and the CSA load in kN, so the numbers of these cases
            // can't be compared directly.
            calcus_test::LoadOf(*p).FV_u.SetValueAndUnit(180 * step, fu_kipf, true);
            return p;
        }
        case TOfficeKind::ACICornerOpenings: {
            auto p = calcus_test::AciCornerColumnWithOpenings();
            calcus_test::LoadOf(*p).FV_u.SetValueAndUnit(30 * step, fu_kipf, true);
            return p;
        }
        case TOfficeKind::CSAEdge: {
            auto p = calcus_test::CsaEdgeColumn();
            calcus_test::LoadOf(*p).FV_u.SetValueAndUnit(450 * step, fu_kN, true);
            p->InitSpannweiteRechts();
            return p;
        }
    }
    // Reached only with a value outside the enumeration, as each enumerator returns above.
    throw std::invalid_argument("no such kind of support");
}

// aDistinct is used as a divisor and must be at least 1. The catalogues must already be installed,
// since dmPZWDB() is dereferenced.
std::unique_ptr<TProject> CalculatedProject(const std::filesystem::path& aLibraryDir,
                                            std::span<const TOfficeKind> aKinds, int aCount, int aDistinct) {
    if (aKinds.empty() || aCount < 1) throw std::invalid_argument("a project needs positions");
    TCalcLibraries libraries;
    libraries.Load(aLibraryDir.string());
    // Both libraries are required, even when aKinds needs only one of them.
    if (!libraries.IsLoaded(TCalcFamily::EU) || !libraries.IsLoaded(TCalcFamily::US))
        throw std::runtime_error("the calculation libraries are not in " + aLibraryDir.string());
    TIniSettings settings(aLibraryDir / "no-user-settings.ini", TIniSettings::TAccess::ReadOnly);
    TdmPZW data(settings);
    auto project = std::make_unique<TProject>();
    project->New(bvEC2);
    // The position that New created serves only as a start; it is remembered here and deleted once
    // the calculated ones are in.
    const TPZWPosition* first = project->GetCurrentPosition();
    project->FBauvorhaben = "Calculated positions";
    project->FDate.Value = 46000.5;
    data.ReplaceProject(std::move(project));
    TQuietView view;
    TPendingRunner runner(libraries);
    // Declared last and so destroyed first, while the data module, view and runner it works with
    // still exist.
    TCalcController controller(data, *dmPZWDB(), view, runner);
    // Each kind's calculated positions, by variant.
    std::map<std::pair<TOfficeKind, int>, const TPZWPosition*> calculated;
    for (int i = 0; i < aCount; ++i) {
        const TOfficeKind kind = aKinds[static_cast<std::size_t>(i) % aKinds.size()];
        // A round is one pass through aKinds. With the 14 kinds of the mix and aDistinct 2, i = 30
        // gives kind index 2, round 2 and variant 0, so the position is copied from the one
        // calculated at i = 2.
        const int round = i / static_cast<int>(aKinds.size());
        const int variant = round % aDistinct;
        TPZWPosition* position = nullptr;
        if (const auto done = calculated.find({kind, variant}); done != calculated.end()) {
            position = data.Project().FPositions->DuplicatePosition(*done->second);
        } else {
            // The project gets a duplicate; the position OfficePosition built is a temporary that
            // ends with this statement.
            position = data.Project().FPositions->DuplicatePosition(*OfficePosition(kind, variant));
            // The order matters: the controller works on the current position, its input messages
            // are refreshed before Calc decides whether to accept it, and Calc only hands the
            // request to the runner. Nothing is calculated until Finish.
            data.SetCurrentPosition(position);
            controller.RefreshPlausibilities(false);
            if (!controller.Calc())
                throw std::runtime_error("the Calc command refused position " + std::to_string(i + 1));
            runner.Finish();
            // Still calculating after Finish means that the run was not brought to its end, for
            // instance because follow-ups exceeded the limit of 20.
            if (controller.IsCalculating() || !view.Failure.empty())
                throw std::runtime_error("the run of position " + std::to_string(i + 1) +
                                         " failed: " + view.Failure);
            // Stored only after a successful run, so that later copies carry finished results.
            calculated[{kind, variant}] = position;
        }
        // Set for copies as well, which would otherwise not have a number of their own; i = 30
        // becomes "Pos 31".
        position->FNumber = "Pos " + std::to_string(i + 1);
    }
    data.Project().DeletePosition(first);
    // Chosen after the deletion, so that index 0 refers to a position that stays in the project.
    data.SetCurrentPosition((*data.Project().FPositions)[0]);
    // ReplaceProject hands back the project it held; the empty one put in its place leaves the
    // data module with a valid project while the local objects are destroyed.
    return data.ReplaceProject(std::make_unique<TProject>());
}

}  // namespace pzw::testing
