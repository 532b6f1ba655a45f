// The reference positions of the calculation libraries' end-to-end tests and benchmarks, each run
// through the built library as the program runs it, with one SHA-256 per position of the result
// list bytes the library wrote (and one of the position bytes it was given). Built in two trees, the
// two outputs compare a change of the calculators byte for byte:
//
//   calc_result_digests [--detail] [<build folder>]
//
// The build folder (default: two folders above this program, <build>/tests/calc) holds the two
// libraries in lib/ and the share folder share/pzw. With --detail every candidate of a list
// follows its position's line: kind, strings, studs, utilisation and the values that tell a
// change of result apart.
#include <dlfcn.h>
#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/calc/eu/bench_positions.h"
#include "calc/pzw_calc_api.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "eu/calc_eu_fixtures.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "us/calc_us_fixture.h"

namespace pzw {
namespace {

using testing::MakeFooting;
using testing::MakePosition;
using testing::SetMm;
using testing::Sia;
using testing::TSlab;

// Builds a fixed list of named positions, sends each through an entry point of one of two
// calculation libraries loaded at run time, and prints one line per position. Cases only describes
// the positions; Run makes each one when its turn comes, turns it into bytes, calls the library
// and collects the reply through a callback. The unit system and the catalogue services are
// process-wide state, so Run sets the first anew for each case and holds the second only while a
// position is being made. PrintDetail reads the collected bytes back with the list class that
// belongs to the library.
enum class TLibrary { EU, US };

struct TCase {
    std::string Name;
    TLibrary Library = TLibrary::EU;
    // Name of the exported function, looked up with dlsym in the library chosen above.
    const char* Entry = "Calc";
    bool Catalogues = false;  // made with the catalogue services installed, as the benchmarks do
    // Called by Run rather than by Cases, so that the position is made under the unit system and
    // services Run has set up.
    std::function<std::unique_ptr<TPZWPosition>()> Make;
};

std::string Hex(const unsigned char* aData, std::size_t aSize) {
    // Room for the longest digest OpenSSL offers; n receives the length in use, 32 bytes for
    // SHA-256, which gives 64 characters.
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(aData, aSize, md, &n, EVP_sha256(), nullptr);
    std::string text;
    char pair[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", md[i]);
        text += pair;
    }
    return text;
}

std::int32_t Collect(void* aContext, const void* aData, std::size_t aSize) {
    // aContext must be the vector whose address Run passes along with this callback; the cast
    // cannot check it. Each block is appended, so a reply that arrives in several pieces ends up
    // in order.
    auto* bytes = static_cast<std::vector<unsigned char>*>(aContext);
    const auto* p = static_cast<const unsigned char*>(aData);
    bytes->insert(bytes->end(), p, p + aSize);
    return 0;
}

// ---- the positions ----

TSlab EuSlab(double aVd) {
    // Everything but the load keeps the defaults of TSlab.
    TSlab s;
    s.Vd = aVd;
    return s;
}

std::vector<TCase> Cases() {
    using namespace calcus_test;
    // The order here is the order of the output lines, which matters when two outputs are compared
    // line by line.
    std::vector<TCase> c;
    const auto eu = [&c](std::string aName, std::function<std::unique_ptr<TPZWPosition>()> aMake,
                         const char* aEntry = "Calc") {
        c.push_back({std::move(aName), TLibrary::EU, aEntry, false, std::move(aMake)});
    };
    // Takes and captures the slab by value: the makers run after Cases has returned, when the
    // local slabs are gone.
    const auto slab = [](TSlab s) { return [s] { return MakePosition(s); }; };

    // The Eurocode 2 end-to-end tests.
    eu("e2e/interior Vd 700", slab(EuSlab(700)));
    eu("e2e/edge with opening", [] {
        TSlab s;
        s.Raender = {srtLinks};
        s.Vd = 350;
        auto p = MakePosition(s);
        p->FBeton->FAussparungen.NewRect(TPoint3D{800, 0, 0}, 200, 200);
        // The opening is added to a finished position, so this call comes after it to take it into
        // account.
        p->CalcSchnitte(TStahlpilzInfo{});
        return p;
    });
    // The library tests.
    for (const double vd : {300.0, 500.0, 1100.0})
        eu("lib/interior Vd " + std::to_string(int(vd)), slab(EuSlab(vd)));
    // Twelve loads, 560 to 1000 in steps of 40, for each of the two arrangements. The steps are
    // whole numbers, exact in a double, so 1000 is included.
    for (const TLeistenanordnung anordnung : {leaAngular, leaHalfOrthogonal})
        for (double vd = 560; vd <= 1000; vd += 40) {
            TSlab s = EuSlab(vd);
            s.Anordnung = anordnung;
            eu("lib/raise " + std::string(anordnung == leaAngular ? "angular" : "half-orthogonal") + " Vd " +
                   std::to_string(int(vd)),
               slab(s));
        }
    // The square column runs twice, the second time with the rotation set; the other two are the
    // same rectangle with its sides swapped.
    for (const auto& [A, B, turn] : {std::tuple{400.0, 400.0, false}, std::tuple{400.0, 400.0, true},
                                     std::tuple{600.0, 300.0, false}, std::tuple{300.0, 600.0, false}}) {
        TSlab s = EuSlab(800);
        s.A = A;
        s.B = B;
        // turn is a structured binding and needs the init-capture, since C++17 does not allow it
        // to be captured by name; s is an ordinary variable.
        eu("lib/turn " + std::to_string(int(A)) + "x" + std::to_string(int(B)) + (turn ? " at 90" : ""),
           [s, turn = turn] {
               auto p = MakePosition(s);
               if (turn) p->FGrafikRotation = gr90;
               return p;
           });
    }
    {
        TSlab s = EuSlab(1100);
        s.Rho = 2.0;
        eu("lib/rho search at the limit", slab(s), "CalcRho");
        // The first case holds its own copy of s, so it keeps Rho 2.0 and Vd 1100 in spite of the
        // changes here.
        s.Rho = 0.5;
        s.Vd = 1000;
        eu("lib/rho search from 0.5 %", slab(s), "CalcRho");
    }
    // Values far outside real slabs, in mm: 2e6 is the 2 km of the name. The thickness h is raised
    // together with the depth so that it stays the larger of the two.
    for (const auto& [what, d, h, vd] :
         {std::tuple{"depth 1 mm", 1.0, 250.0, 700.0}, std::tuple{"depth 2 km", 2e6, 2.1e6, 700.0},
          std::tuple{"load 1e300", 200.0, 250.0, 1e300},
          std::tuple{"load NaN", 200.0, 250.0, std::numeric_limits<double>::quiet_NaN()}}) {
        TSlab s = EuSlab(vd);
        s.d = d;
        s.h = h;
        eu(std::string("lib/absurd ") + what, slab(s));
    }
    for (const double bbl : {60.0, 120.0})
        eu(
            "lib/flat plate search " + std::to_string(int(bbl)),
            [bbl] {
                TSlab s = EuSlab(900);
                s.Code = bvSIA262_2013;
                auto p = MakePosition(s);
                p->FStahlpilz->FIsChecked = true;
                SetMm(p->FStahlpilz->Fbbl, bbl);
                return p;
            },
            "CalcTFP");
    // The Swiss library tests.
    eu("sia/2013 without head", slab(Sia(bvSIA262_2013, 250, 900)));
    eu("sia/2013 with head", [] {
        auto p = MakePosition(Sia(bvSIA262_2013, 250, 1400));
        p->FStahlpilz->FIsChecked = true;
        return p;
    });
    // The two positions differ only in FForceStahlpilz, so a difference between their result
    // digests comes from that flag.
    for (const bool forced : {false, true})
        eu(std::string("sia/2013 vsp3 ") + (forced ? "forced" : "unforced"), [forced] {
            auto p = MakePosition(Sia(bvSIA262_2013, 250, 1400));
            p->FStahlpilz->FIsChecked = true;
            p->FStahlpilz->FVSPTyp = vsp3;
            p->FStahlpilz->FForceStahlpilz = forced;
            return p;
        });
    {
        TSlab s = Sia(bvSIA, 250, 300);
        s.Raender = TStuetzeRaenderSet{srtLinks};
        eu("sia/2003 edge", slab(s));
    }
    // The approval library tests.
    eu("approval/wall", [] { return testing::MakeWall({}); });
    eu("approval/long column", [] { return testing::MakeLongColumn(1600, btMassivDecke, 2400); });
    // The footing library tests.
    for (const double vd : {2600.0, 2800.0, 3000.0})
        eu("footing/plate soil 200 Vd " + std::to_string(int(vd)),
           [vd] { return MakeFooting(btFundamentPlatte, vd, 200); });
    eu("footing/plate no soil", [] { return MakeFooting(btFundamentPlatte, 1500, 0); });
    for (const auto& [what, bauteil, deltaU, tiefe] :
         {std::tuple{"plate delta u", btFundamentPlatte, 50000.0, 0.0},
          std::tuple{"plate embedded", btFundamentPlatte, 0.0, 550.0},
          std::tuple{"single delta u", btEinzelfundament, 50000.0, 0.0}})
        eu(std::string("footing/no size ") + what, [bauteil = bauteil, deltaU = deltaU, tiefe = tiefe] {
            auto p = MakeFooting(bauteil, 1500, 0);
            // The manual flag is set only in the two cases with 50000; the embedded plate has
            // deltaU 0 and relies on its depth of 550 instead.
            p->FBeton->FAussparungManuell = deltaU > 0;
            SetMm(p->FBeton->FDeltaUKritManuell, deltaU);
            SetMm(p->FBeton->FEinbindetiefe, tiefe);
            return p;
        });
    eu("footing/outer allowance", [] {
        auto p = MakeFooting(btFundamentPlatte, 3000, 200);
        p->FBeton->FAussparungManuell = true;
        SetMm(p->FBeton->FDeltaUaManuell, 20000);
        return p;
    });
    // 3e9 mm is 3000 km. The first two cases make depth and thickness that large; the seismic one
    // keeps a depth of 500 mm and enlarges the thickness alone.
    for (const auto& [what, bauteil, d, h, seismic] :
         {std::tuple{"plate", btFundamentPlatte, 3e9, 3.1e9, false},
          std::tuple{"single", btEinzelfundament, 3e9, 3.1e9, false},
          std::tuple{"plate seismic", btFundamentPlatte, 500.0, 3e9, true}})
        eu(std::string("footing/beyond any member ") + what,
           [bauteil = bauteil, d = d, h = h, seismic = seismic] {
               auto p = MakeFooting(bauteil, 1500, 0);
               SetMm(p->FBeton->FNutzhoehe_dx, d);
               SetMm(p->FBeton->FNutzhoehe_dy, d);
               SetMm(p->FBeton->FPlattendicke, h);
               // The cast to a reference throws std::bad_cast if the position carries another kind
               // of load, so a wrong fixture cannot pass unnoticed.
               auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
               load.FVddyn = 1;
               load.FErdbebenbelastung = seismic;
               return p;
           });
    eu("footing/single", [] {
        // The soil value is the load spread over 2.8 x 2.8, about 382.7. The overhangs of 1200 mm
        // set below take 2.4 of the 2.8 and leave 0.4 between them; change the overhangs and this
        // quotient no longer fits.
        auto p = MakeFooting(btEinzelfundament, 3000, 3000 / (2.8 * 2.8));
        auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
        SetMm(beton.FFundamentueberstand_x, 1200);
        SetMm(beton.FFundamentueberstand_y, 1200);
        return p;
    });
    eu("footing/single overhang inside", [] {
        auto p = MakeFooting(btEinzelfundament, 1000, 0);
        SetMm(p->FBeton->FNutzhoehe_dx, 250);
        SetMm(p->FBeton->FNutzhoehe_dy, 250);
        SetMm(p->FBeton->FBetondeckungUnten, 50);
        auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
        SetMm(beton.FFundamentueberstand_x, 350);
        SetMm(beton.FFundamentueberstand_y, 350);
        return p;
    });
    eu("footing/slab with steel head", [] {
        TSlab s;
        s.A = s.B = 300;
        s.d = 220;
        s.h = 280;
        s.Vd = 1500;
        s.Rho = 1.5;
        auto p = MakePosition(s);
        p->FStahlpilz->FIsChecked = true;
        p->FStahlpilz->FVSPTyp = vspAuto;
        dynamic_cast<TLoadEC2&>(*p->FLoad).SetBetaMode(bmtVereinfacht);
        return p;
    });

    // The North American library tests.
    const auto us = [&c](std::string aName, std::function<std::unique_ptr<TPZWPosition>()> aMake) {
        // Cases of this library use the entry Calc and are given a seeded result list by Run.
        c.push_back({std::move(aName), TLibrary::US, "Calc", false, std::move(aMake)});
    };
    us("us/ACI interior, US units", AciInteriorColumn);
    us("us/CSA edge, SI units", CsaEdgeColumn);
    us("us/ACI interior with moments, SI units", [] {
        auto p = NewPosition(bvACI318_11_SI);
        Column(*p, stEckig, 400, 400);
        Slab(*p, 250, 200, bg30Mpa);
        Loads(*p, 500, 30, 10);
        return p;
    });

    // The benchmarks.
    for (const auto& [what, fall] : {std::pair{"interior", bench::TFall::Innen},
                                     std::pair{"edge with openings", bench::TFall::RandMitAussparung},
                                     std::pair{"element slab", bench::TFall::Elementdecke}})
        c.push_back({std::string("bench/EC2 ") + what, TLibrary::EU, "Calc", true,
                     [fall = fall] { return bench::MakePosition(fall); }});
    // The footing and SIA benchmarks go through eu and are therefore made without the catalogue
    // services; the EC2 ones above and the approval wall below ask for them.
    eu("bench/footing plate", [] { return bench::FootingPosition(btFundamentPlatte); });
    eu("bench/footing single", [] { return bench::FootingPosition(btEinzelfundament); });
    eu("bench/SIA 2013 with head", [] { return bench::SiaPosition(bvSIA262_2013, 1400, true); });
    eu("bench/SIA 2013", [] { return bench::SiaPosition(bvSIA262_2013, 900, false); });
    eu("bench/SIA 2003", [] { return bench::SiaPosition(bvSIA, 300, false); });
    c.push_back({"bench/approval wall", TLibrary::EU, "Calc", true, bench::ApprovalWallPosition});
    us("bench/ACI corner with openings", AciCornerColumnWithOpenings);
    return c;
}

// ---- the candidates in words ----

void PrintCommon(const TCustomResult& r) {
    // A result may have no string list; the counts are then printed as 0.
    const TCustomSchienenstrangList* strings = r.Stranglist();
    // 17 significant digits are enough to tell two different doubles apart, so a change in the
    // last bit shows in the text. The line is left open for PrintDetail to finish with the values
    // of its library.
    std::printf("    kind %d, d_a %.17g, strings %zu, studs %d, utilisation %.17g, ls %.17g",
                int(r.FResultKind), r.FAnkerdurchmesser.GetValueIn(lu_mm), strings ? strings->Count() : 0u,
                strings ? strings->AnchorCount() : 0, r.FAuslastung, r.Fls.GetValueIn(lu_mm));
}

void PrintDetail(TLibrary aLibrary, const std::vector<unsigned char>& aBytes) {
    // The list classes load from a stream, so the reply is copied into one first.
    TPersistMemoryStream stream(TBytes(aBytes.begin(), aBytes.end()));
    if (aLibrary == TLibrary::EU) {
        // The bytes do not choose the class here, aLibrary does: it must name the library that
        // wrote them.
        TResultListEU list;
        list.LoadFromStream(stream);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            const TCustomResultEU& r = *list[k];
            PrintCommon(r);
            std::printf(", u1 %.17g, rOut %.17g, vEd %.17g, vRdc %.17g\n", r.Fu1.GetValueIn(lu_mm), r.FrOut,
                        r.Fvedbeta, r.Fvrdc);
        }
        return;
    }
    TResultListUS list;
    list.LoadFromStream(stream);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        TResultUS& r = *list[k];
        PrintCommon(r);
        // Of the critical sections only the inner one is printed. Its stresses are asked for in
        // N/mm², so the figures do not depend on the unit system of the position.
        const TResultCriticalSection& s = *r.FInnerCriticalSection;
        std::printf(", s0 %.17g, s %.17g, v_u %.17g, phi v_c %.17g, gamma_v %.17g %.17g\n",
                    r.S_0().GetValueIn(lu_mm), r.S().GetValueIn(lu_mm), s.Fv_u.GetValueIn(su_N_mm2),
                    s.FPhi_v_c.GetValueIn(su_N_mm2), s.FGamma_v1_PrincipalAxis, s.FGamma_v2_PrincipalAxis);
    }
}

// The catalogue services of the build's share folder, installed while it lives.
class TCatalogues {
  public:
    explicit TCatalogues(const std::string& aShare)
        : fMachine(aShare + "/pzw.ini", TIniSettings::TAccess::ReadOnly) {
        // The order matters: the database object has to exist before it is loaded and connected,
        // and only then is it installed as the source of the parameter services.
        SetdmPZWDB(std::make_unique<TdmPZWDB>(aShare + "/data/", fMachine));
        dmPZWDB()->LoadPZWDB(true);
        dmPZWDB()->ConnectStahlPilzDB();
        InstallParameterServices(dmPZWDB());
    }
    ~TCatalogues() {
        // Access is withdrawn first, so that nothing refers to the database when the next line
        // destroys it. fMachine, which the database was built with, is a member and lives until
        // this body has ended.
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
    }
    // A copy would clear the process-wide services a second time, when the other object may still
    // need them.
    TCatalogues(const TCatalogues&) = delete;
    TCatalogues& operator=(const TCatalogues&) = delete;

  private:
    TIniSettings fMachine;
};

int Run(int argc, char** argv) {
    bool detail = false;
    // For a program in /b/tests/calc the path /b/tests/calc/../.. is reduced to /b/. This works on
    // the text alone, without following symbolic links.
    std::filesystem::path build =
        (std::filesystem::path(GetExecutableFile()).parent_path() / ".." / "..").lexically_normal();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Whatever is not --detail is taken as the build folder; if several are given, the last
        // one counts.
        if (arg == "--detail")
            detail = true;
        else
            build = arg;
    }
    const std::string share = (build / "share" / "pzw").string();
    // Index 0 is the EU library and index 1 the US one; the lookup below relies on this.
    // RTLD_LOCAL keeps the symbols of each library out of the other's name resolution, and
    // RTLD_NOW makes an unresolved function fail here rather than during a calculation.
    void* libraries[2] = {dlopen((build / "lib" / "libPZWCalc.so").c_str(), RTLD_NOW | RTLD_LOCAL),
                          dlopen((build / "lib" / "libPZWCalcUS.so").c_str(), RTLD_NOW | RTLD_LOCAL)};
    if (!libraries[0] || !libraries[1]) {
        std::fprintf(stderr, "the libraries do not load: %s\n", dlerror());
        // 2 means that nothing was calculated; 1 is kept for runs in which at least one position
        // failed.
        return 2;
    }
    RegisterDesignClasses();
    int failures = 0;
    for (const TCase& c : Cases()) {
        // Each case starts from the same unit system, whatever the one before it left behind.
        SwitchUnitSystem(false);
        std::unique_ptr<TPZWPosition> position;
        if (c.Catalogues) {
            // Lives only to the end of this block: the services are gone again before the position
            // is saved and calculated.
            const TCatalogues catalogues(share);
            position = c.Make();
        } else {
            position = c.Make();
        }
        const TBytes bytes = position->SaveToBytes();
        TBytes seeds;
        // input only points into bytes and seeds. Both are declared in the loop body, outside the
        // branch below, so that they last beyond the call.
        PzwCalcInput input{bytes.data(), bytes.size(), nullptr, 0, 1};
        if (c.Library == TLibrary::US) {
            TResultListUS list;
            calcus_test::SeedAll(list);
            seeds = calcus_test::ListBytes(list);
            input.results = seeds.data();
            input.results_size = seeds.size();
        }
        // Set once more, because making the position or seeding the list may have switched it.
        SwitchUnitSystem(false);
        // The comparison serves as index: false is 0 for EU, true is 1 for US. A name the library
        // does not export gives null, which the call below turns into PZW_CALC_NO_CALCULATOR.
        auto entry = reinterpret_cast<PzwCalcEntryFn>(dlsym(libraries[c.Library == TLibrary::US], c.Entry));
        std::vector<unsigned char> out;
        const std::int32_t code = entry ? entry(&input, &Collect, &out) : PZW_CALC_NO_CALCULATOR;
        // A failed position is counted and the loop goes on, so the output still has a line for
        // each case.
        failures += code != PZW_CALC_OK;
        // The position's digest is cut to 16 characters, the result's is printed in full. If the
        // first differs between two outputs, the input has changed and the second says nothing
        // about the calculator alone. The return code ends the line, and a run without a reply
        // still shows a digest.
        std::printf("%-44s %s %s %d\n", c.Name.c_str(), Hex(bytes.data(), bytes.size()).substr(0, 16).c_str(),
                    Hex(out.data(), out.size()).c_str(), code);
        // Depends on the bytes and not on the code, so a list written by a failing run is shown as
        // well.
        if (detail && !out.empty()) PrintDetail(c.Library, out);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace pzw

int main(int argc, char** argv) {
    return pzw::Run(argc, argv);
}
