// Positions, the in-process catalogue session and the loaded library of the European calculation
// tests. The share folder of the build tree and the built library come from the environment
// CTest sets (PZW_TEST_SHARE_DIR, PZW_CALC_MODULE), else from the program's place in the tree.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/pzw_calc_api.h"
#include "data/pzw_db.h"
#include "parameter/model/position.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "units/unit_system.h"

namespace pzw::testing {

inline std::string EnvOrEmpty(const char* aName) {
    const char* value = std::getenv(aName);
    return value ? value : "";
}

// The build tree, found from this program's place (<build>/tests/calc/eu/) where CTest has not
// named the folders (one CTest test per case).
inline std::filesystem::path BuildDir() {
    return (std::filesystem::path(GetExecutableFile()).parent_path() / ".." / ".." / "..").lexically_normal();
}

inline std::string ShareDir() {
    const std::string dir = EnvOrEmpty("PZW_TEST_SHARE_DIR");
    return (dir.empty() ? (BuildDir() / "share" / "pzw").string() : dir) + "/";
}

inline std::string ModulePath() {
    const std::string path = EnvOrEmpty("PZW_CALC_MODULE");
    return path.empty() ? (BuildDir() / "lib" / "libPZWCalc.so").string() : path;
}

// A slab position under a Eurocode code: the column, the slab and its concrete, the load and the
// flexural reinforcement ratio, lengths in mm, Vd in kN, rho in percent.
struct TSlab {
    TBemessungsvorschriftPZW Code = bvEC2;
    TStuetzentyp Typ = stEckig;
    double A = 400;
    double B = 400;
    TStuetzeRaenderSet Raender;
    double RandA = 0;
    double RandB = 0;
    double d = 200;
    double h = 250;
    TBetonGuete Guete = bgC30_37;
    TBauteilposition Bauteil = btMassivDecke;
    double Vd = 500;
    double Vddyn = 0;
    double Rho = 1.0;
    TLeistenanordnung Anordnung = leaAngular;
    int AnkeranzahlC = 2;
};

inline void SetMm(TLengthValue& aValue, double aMm) {
    aValue.SetValueAndUnit(aMm, lu_mm, true);
}
inline void SetMm(TLengthRecord& aValue, double aMm) {
    aValue.SetValueAndUnit(aMm, lu_mm, true);
}

// The slab's values into an initialised position of s.Code; the perimeters are built.
inline void FillPosition(TPZWPosition& aPosition, const TSlab& s) {
    TPZWPosition* p = &aPosition;
    TCustomStuetze& st = *p->FStuetze;
    st.FTyp = s.Typ;
    SetMm(st.FA, s.A);
    SetMm(st.FB, s.B);
    st.FRaender = s.Raender;
    SetMm(st.FRandA, s.RandA);
    SetMm(st.FRandB, s.RandB);
    TCustomBeton& b = *p->FBeton;
    b.FBauteilposition = s.Bauteil;
    b.FBetonGuete = s.Guete;
    SetMm(b.FNutzhoehe_dx, s.d);
    SetMm(b.FNutzhoehe_dy, s.d);
    SetMm(b.FPlattendicke, s.h);
    SetMm(b.FBetondeckungOben, (s.h - s.d) / 2);
    SetMm(b.FBetondeckungUnten, (s.h - s.d) / 2);
    st.InitializeC(s.d);
    if (auto* load = dynamic_cast<TLoadEU*>(p->FLoad.get())) {
        load->FVd = s.Vd;
        load->FVddyn = s.Vddyn;
    }
    if (auto* bew = dynamic_cast<TBewehrungEU*>(p->FBewehrung.get())) {
        bew->FRhoX = bew->FRhoY = bew->FRho = s.Rho;
        bew->FBiegebewehrung_Asxges = bew->FBiegebewehrung_Asyges = s.d * s.Rho * 10;
    }
    p->FEinstellung->FLeistenanordnung = s.Anordnung;
    p->FEinstellung->FAnkeranzahlC = static_cast<std::int16_t>(s.AnkeranzahlC);
    p->CalcSchnitte(TStahlpilzInfo{});
}

inline std::unique_ptr<TPZWPosition> MakePosition(const TSlab& s) {
    auto p = std::make_unique<TPZWPosition>(s.Code);
    p->Initialize();
    FillPosition(*p, s);
    return p;
}

// A slab of the Swiss tests: d with h = d + 50, under Vd.
inline TSlab Sia(TBemessungsvorschriftPZW aCode, double d = 250, double Vd = 900) {
    TSlab s;
    s.Code = aCode;
    s.d = d;
    s.h = d + 50;
    s.Vd = Vd;
    return s;
}

// A slab along a wall of 250 mm x 1 m under the approval, d = 200, h = 250, C30/37, rho 1 %.
struct TWall {
    TStuetzentyp Typ = stWandEinseitig;
    double vd_r = 300, vd_l = 0;
    double h = 250;
    TBauteilposition Bauteil = btMassivDecke;
};

inline std::unique_ptr<TPZWPosition> MakeWall(const TWall& w) {
    TSlab s;
    s.Code = bvEC2_Z_90_9_901;
    s.Typ = w.Typ;
    s.A = 250;
    s.B = 1000;
    s.h = w.h;
    s.d = 200;
    s.Bauteil = w.Bauteil;
    s.Anordnung = leaHalfOrthogonalWand;
    auto p = MakePosition(s);
    SetMm(p->FBeton->FEinbindetiefe, 0);
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    load.Fvd_r = w.vd_r;
    load.Fvd_l = w.vd_l;
    load.FBewehrterBereich_r = load.FBewehrterBereich_l = 600;
    return p;
}

// A rectangular column 1200 x 300 mm (d = 200: Lx = 600, Ly = 300), 6 m spans.
inline std::unique_ptr<TPZWPosition> MakeLongColumn(double Vd, TBauteilposition aBauteil = btMassivDecke,
                                                    double a = 1200, double b = 300) {
    TSlab s;
    s.Code = bvEC2_Z_90_9_901;
    s.A = a;
    s.B = b;
    s.Vd = Vd;
    s.Bauteil = aBauteil;
    auto p = MakePosition(s);
    SetMm(p->FBeton->FEinbindetiefe, 0);
    dynamic_cast<TStuetzeEC2&>(*p->FStuetze).FQuerkraftbereicheBemessen = true;
    TCustomLoad& load = *p->FLoad;
    for (TLengthValue* l : {&load.FLLinks, &load.FLRechts, &load.FLOben, &load.FLUnten})
        l->SetValueAndUnit(6, lu_m, true);
    return p;
}

// The footing tests' member: an interior column of 400 x 400 mm on a member 600 mm thick with
// d = 500 mm, C30/37, rho = 0.5 %, beta by the simplified rule (1.10 inside, as the German national
// annex gives it), C_Rd,c = 0.18 / gamma_c, under Vd (kN) and the soil pressure sigma0 (kN/m2).
inline void FillFooting(TPZWPosition& aPosition, TBauteilposition aBauteil, double aVd, double aSigma0) {
    TSlab s;
    s.Bauteil = aBauteil;
    s.d = 500;
    s.h = 600;
    s.Vd = aVd;
    s.Rho = 0.5;
    s.Anordnung = leaHalfOrthogonal;
    FillPosition(aPosition, s);
    auto& load = dynamic_cast<TLoadEC2&>(*aPosition.FLoad);
    load.FBodenpressung = aSigma0;
    load.SetBetaMode(bmtVereinfacht);
    aPosition.FEinstellung->FInnererRundschnittCRkc = crk18div1_5;
    aPosition.FEinstellung->FIsInnererRundschnittCRkc = true;
}

inline std::unique_ptr<TPZWPosition> MakeFooting(TBauteilposition aBauteil, double aVd, double aSigma0) {
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    FillFooting(*p, aBauteil, aVd, aSigma0);
    return p;
}

// The catalogue module of the build tree for calculators run in this process, with the metric
// units the library works in.
class CalcSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        fMachine = std::make_unique<TIniSettings>(ShareDir() + "pzw.ini", TIniSettings::TAccess::ReadOnly);
        SetdmPZWDB(std::make_unique<TdmPZWDB>(ShareDir() + "data/", *fMachine));
        dmPZWDB()->LoadPZWDB(true);
        dmPZWDB()->ConnectStahlPilzDB();  // a new position reads its default steel profile
        InstallParameterServices(dmPZWDB());
    }
    void TearDown() override {
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
        SwitchUnitSystem(false);
    }

    std::unique_ptr<TIniSettings> fMachine;
};

// The built library, loaded as the program loads it.
class TCalcModule {
  public:
    TCalcModule() {
        const std::string path = ModulePath();
        // Loaded once and kept, as the program keeps its libraries: the module's registries,
        // filled by its static initialisers, live until the process ends.
        fHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!fHandle) {
            fError = dlerror();
            return;
        }
        Calc = reinterpret_cast<PzwCalcEntryFn>(dlsym(fHandle, "Calc"));
        CalcRho = reinterpret_cast<PzwCalcEntryFn>(dlsym(fHandle, "CalcRho"));
        CalcTFP = reinterpret_cast<PzwCalcEntryFn>(dlsym(fHandle, "CalcTFP"));
    }
    ~TCalcModule() {
        if (fHandle) dlclose(fHandle);
    }
    TCalcModule(const TCalcModule&) = delete;
    TCalcModule& operator=(const TCalcModule&) = delete;

    bool Loaded() const { return fHandle && Calc && CalcRho && CalcTFP; }
    const std::string& Error() const { return fError; }

    PzwCalcEntryFn Calc = nullptr;
    PzwCalcEntryFn CalcRho = nullptr;
    PzwCalcEntryFn CalcTFP = nullptr;

  private:
    void* fHandle = nullptr;
    std::string fError;
};

// The caller's stream: the bytes the library wrote.
struct TCollected {
    std::vector<unsigned char> Bytes;
    int Calls = 0;
    static std::int32_t Write(void* aContext, const void* aData, std::size_t aSize) {
        auto* self = static_cast<TCollected*>(aContext);
        const auto* p = static_cast<const unsigned char*>(aData);
        self->Bytes.insert(self->Bytes.end(), p, p + aSize);
        ++self->Calls;
        return 0;
    }
};

// The input of an entry point for the position (the bytes kept with it).
struct TPositionInput {
    explicit TPositionInput(TPZWPosition& aPosition) : Bytes(aPosition.SaveToBytes()) {
        Input.position = Bytes.data();
        Input.position_size = Bytes.size();
        Input.extended_anchors = 1;
    }
    TPositionInput(const TPositionInput&) = delete;
    TPositionInput& operator=(const TPositionInput&) = delete;

    TBytes Bytes;
    PzwCalcInput Input{};
};

// One entry-point call on the position's bytes; the written list read back into aList.
inline std::int32_t CallEntry(PzwCalcEntryFn aEntry, TPZWPosition& aPosition, TResultListEU& aList,
                              TCollected* aCollected = nullptr) {
    const TPositionInput in(aPosition);
    TCollected local;
    TCollected& out = aCollected ? *aCollected : local;
    const std::int32_t code = aEntry(&in.Input, &TCollected::Write, &out);
    if (!out.Bytes.empty()) {
        TPersistMemoryStream stream(TBytes(out.Bytes.begin(), out.Bytes.end()));
        aList.LoadFromStream(stream);
    }
    return code;
}

}  // namespace pzw::testing
