#include "calc/eu/calc_entry.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>

#include "calc/eu/calculation_stahlpilz.h"
#include "calc/eu/custom_pzw_calc_eu.h"
#include "calc/eu/make_calc.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "units/unit_system.h"

namespace pzw {

namespace {

// The caller's writer refused the bytes.
class EWriteFailed : public std::runtime_error {
  public:
    EWriteFailed() : std::runtime_error("The caller's writer refused the result list") {}
};

// The design classes, registered by the first call of the process.
void RegisterOnce() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterDesignClasses(); });
}

// The start-up of one call and its tear-down: metric display units, settings, language texts,
// the catalogue module and the parameter model's services. They are process-wide, so calls run
// one after the other (see RunEntryPoint).
class TCalcSitzung {
  public:
    explicit TCalcSitzung(const std::string& aShareFolder) {
        const std::string share = IncludeTrailingPathDelimiter(aShareFolder);
        RegisterOnce();
        SwitchUnitSystem(false);
        fMachine = std::make_unique<TIniSettings>(share + "pzw.ini", TIniSettings::TAccess::ReadOnly);
        fUser = std::make_unique<TIniSettings>(GetUserSettingsFile(), TIniSettings::TAccess::ReadOnly);
        InitLanguageResources(TGetResources::GetLastUsedLanguage(*fUser, *fMachine, kProgramKey),
                              share + "lang/", fUser.get());
        SetdmPZWDB(std::make_unique<TdmPZWDB>(share + "data/", *fMachine));
        InstallParameterServices(dmPZWDB());
    }
    ~TCalcSitzung() {
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
        FreeLanguageResources();
    }
    TCalcSitzung(const TCalcSitzung&) = delete;
    TCalcSitzung& operator=(const TCalcSitzung&) = delete;

  private:
    std::unique_ptr<TIniSettings> fMachine;
    std::unique_ptr<TIniSettings> fUser;
};

// The steel-profile catalogue, connected for the call when the position's head is switched on
// under a code that can carry one, and disconnected again on the way out.
class TStahlpilzVerbindung {
  public:
    TStahlpilzVerbindung(const TPZWPosition& aPosition, TCalcFunktion aFunktion) {
        const TBemessungsvorschriftPZW code = aPosition.FBemessungsvorschrift;
        const bool kann = code == bvEC2 || code == bvSIA262_2013 || code == bvSIA262_2013Gutachten ||
                          (aFunktion != TCalcFunktion::CalcTFP && code == bvEC2_Z_90_9_901);
        if (kann && aPosition.FStahlpilz->FIsChecked) {
            dmPZWDB()->ConnectStahlPilzDB();
            fVerbunden = true;
        }
    }
    ~TStahlpilzVerbindung() {
        if (fVerbunden) dmPZWDB()->DisConnectStahlPilzDB();
    }
    TStahlpilzVerbindung(const TStahlpilzVerbindung&) = delete;
    TStahlpilzVerbindung& operator=(const TStahlpilzVerbindung&) = delete;

  private:
    bool fVerbunden = false;
};

void Schreibe(TResultListEU& aList, PzwCalcWriteFn aWrite, void* aContext) {
    TPersistMemoryStream stream;
    aList.SaveToStream(stream);
    const TBytes& bytes = stream.Bytes();
    if (aWrite(aContext, bytes.data(), bytes.size()) != 0) throw EWriteFailed();
}

std::unique_ptr<TCustomPZWCalcEU> MakeCalcFor(const TPZWPosition& aPosition) {
    return MakeCalc(aPosition.FBemessungsvorschrift, *aPosition.FStuetze, *aPosition.FStahlpilz,
                    aPosition.FBeton->Nutzhoehe(), aPosition.FBeton->FBauteilposition);
}

// A stud-rail solution is required and possible for the best result of the list.
bool IsLoesung(const TResultListEU& aList) {
    const TCustomResultEU* best = aList.GetBestResult(0, dmPZWDB());
    return best && best->FResultKind == rkPZWErforderlich;
}

std::int32_t RunCalc(TPZWPosition& aPosition, PzwCalcWriteFn aWrite, void* aContext) {
    auto calc = MakeCalcFor(aPosition);
    if (!calc) return PZW_CALC_NO_CALCULATOR;
    TResultListEU list(true);
    const int code = calc->Calc(aPosition, list);
    Schreibe(list, aWrite, aContext);
    return code;
}

// The reinforcement ratios of a search step: both ratios and their mean, and the total areas
// (mm2 per metre) for the mean effective depth.
void SetzeRho(TBewehrungEU& aBewehrung, double aRhoX, double aRhoY, double d) {
    aBewehrung.FRhoX = aRhoX;
    aBewehrung.FRhoY = aRhoY;
    aBewehrung.FRho = aBewehrung.CalcRho();
    aBewehrung.FBiegebewehrung_Asxges = d * aRhoX * 10;
    aBewehrung.FBiegebewehrung_Asyges = d * aRhoY * 10;
}

// Most steps of the ratio search (0.01 % each): far beyond any ratio limit of the codes.
constexpr int kMaxRhoSchritte = 100000;

std::int32_t RunCalcRho(TPZWPosition& aPosition, PzwCalcWriteFn aWrite, void* aContext) {
    auto calc = MakeCalcFor(aPosition);
    if (!calc) return PZW_CALC_NO_CALCULATOR;
    auto& bewehrung = dynamic_cast<TBewehrungEU&>(*aPosition.FBewehrung);
    const double d = aPosition.FBeton->Nutzhoehe();
    const double rhoX0 = bewehrung.FRhoX, rhoY0 = bewehrung.FRhoY;
    TResultListEU list(true);
    bool gefunden = false;
    for (int schritt = 0; schritt < kMaxRhoSchritte && GetRhoMax(aPosition) > bewehrung.FRho; ++schritt) {
        SetzeRho(bewehrung, bewehrung.FRhoX + 0.01, bewehrung.FRhoY + 0.01, d);
        calc->Calc(aPosition, list);
        if (IsLoesung(list)) {
            gefunden = true;
            break;
        }
    }
    bewehrung.FRhoXErforderlich = gefunden ? bewehrung.FRhoX : rhoX0;
    bewehrung.FRhoYErforderlich = gefunden ? bewehrung.FRhoY : rhoY0;
    SetzeRho(bewehrung, rhoX0, rhoY0, d);
    const int code = calc->Calc(aPosition, list);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        list[k]->FRhoX = bewehrung.FRhoXErforderlich;
        list[k]->FRhoY = bewehrung.FRhoYErforderlich;
    }
    Schreibe(list, aWrite, aContext);
    return code;
}

std::int32_t RunCalcTFP(TPZWPosition& aPosition, PzwCalcWriteFn aWrite, void* aContext) {
    std::unique_ptr<TCustomPZWCalcEU> calc;
    if (aPosition.FBemessungsvorschrift == bvSIA262_2013)
        calc = CreateCalc(TCalcKlasse::SIA2013);
    else if (aPosition.FBemessungsvorschrift == bvSIA262_2013Gutachten)
        calc = CreateCalc(TCalcKlasse::SIA2013Gutachten);
    if (!calc) return PZW_CALC_NO_CALCULATOR;
    TStahlpilz& pilz = *aPosition.FStahlpilz;
    const double bbl0 = pilz.Fbbl.GetValueIn(lu_mm);
    pilz.FIsFlachblech = true;
    TResultListEU list(true);
    int code = 0;
    // A plate narrower than nothing does not exist: such a start is taken as 0 mm, which also
    // keeps the 10 mm steps finite for any stored width.
    SearchFlachblechBreite(std::max(bbl0, 0.0), [&](double aBreite) {
        pilz.Fbbl.SetValueAndUnit(aBreite, lu_mm, true);
        code = calc->Calc(aPosition, list);
        const TCustomResultEU* best = list.GetBestResult(0, dmPZWDB());
        return best && best->GetStahlPilzResult() &&
               best->GetStahlPilzResult()->FStahlPilzResultKind == srkOK;
    });
    const TCustomResultEU* best = list.GetBestResult(0, dmPZWDB());
    const double w = (best && best->FResultKind == rkPZWErforderlich) ? pilz.Fbbl.GetValueIn(lu_mm) : bbl0;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        if (auto* sia = dynamic_cast<TStahlpilzResultSIA*>(list[k]->GetStahlPilzResult()))
            sia->Fbblerforderlich = w;
        list[k]->FIsFlachblech = true;
    }
    Schreibe(list, aWrite, aContext);
    return code;
}

}  // namespace

std::int32_t RunEntryPoint(TCalcFunktion aFunktion, const PzwCalcInput* aInput, PzwCalcWriteFn aWrite,
                           void* aContext, const std::string& aShareFolder) noexcept {
    if (!aInput || !aWrite || (!aInput->position && aInput->position_size != 0)) return PZW_CALC_BAD_ARGUMENT;
    try {
        // One call at a time: the display units, the catalogue module and the language texts a
        // call sets up belong to the whole library, so a second thread waits for the first.
        static std::mutex callMutex;
        const std::lock_guard<std::mutex> lock(callMutex);
        TCalcSitzung sitzung(aShareFolder);
        TPZWPosition position;
        const std::span<const std::uint8_t> bytes(aInput->position, aInput->position_size);
        if (!position.LoadFromBytes(bytes)) return PZW_CALC_BAD_POSITION;
        // An arrangement the code does not lay out (as an older or a foreign file may hold it)
        // is refused before any calculator sees it.
        if (position.FStuetze &&
            position.LayableLeistenanordnung() != position.FEinstellung->FLeistenanordnung)
            return PZW_CALC_BAD_ARRANGEMENT;
        TStahlpilzVerbindung verbindung(position, aFunktion);
        dmPZWDB()->LoadPZWDB(aInput->extended_anchors != 0);
        switch (aFunktion) {
            case TCalcFunktion::Calc:
                return RunCalc(position, aWrite, aContext);
            case TCalcFunktion::CalcRho:
                return RunCalcRho(position, aWrite, aContext);
            case TCalcFunktion::CalcTFP:
                return RunCalcTFP(position, aWrite, aContext);
        }
        return PZW_CALC_INTERNAL_ERROR;
    } catch (const EWriteFailed&) {
        return PZW_CALC_WRITE_FAILED;
    } catch (const ECatalogueError&) {
        return PZW_CALC_NO_CATALOGUE;
    } catch (...) {
        // The border of the library: no failure may cross it.
        return PZW_CALC_INTERNAL_ERROR;
    }
}

}  // namespace pzw
