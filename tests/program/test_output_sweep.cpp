// The sweep over the combinations: a table of positions made by a few generators (every design
// code, member kind, column type, layout type, with and without openings, both unit systems, loads
// that give each result kind), each calculated through the calculation controller and the built
// libraries as the window calculates it, and every document made of it: the result page's text,
// the short and the long report (PDF read back by pdftotext), the DXF (read back by ezdxf) and
// the DWG (read back by the two DWG readers); then a project of mixed codes and units for the
// project-wide documents (series reports, tender text, parts and order lists, data compilation,
// and the ZIP of all positions made with each position current in turn).
//
// The invariants are stated once each (the functions Check...), and every position and document
// goes through all of them. A failure is collected under its invariant's name; the end of each
// family prints how often each invariant failed and for which positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/calc_controller.h"
#include "app/calc_library.h"
#include "app/report_refusal.h"
#include "app_test_support.h"
#include "cad/document.h"
#include "calc_eu_fixtures.h"
#include "calc_us_fixture.h"
#include "command_output.h"
#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "dwg_readback.h"
#include "graphics/design_views.h"
#include "graphics/drawing_export.h"
#include "pages/ergebnis_rules.h"
#include "pages/us_page_rules.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/load.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/integrity_studs.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "parameter/results/result_us.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "reports/archive_render.h"
#include "reports/report_archive.h"
#include "reports/report_eu.h"
#include "reports/report_pictures.h"
#include "reports/report_us.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw::test {

// output_sweep_page.cpp
std::vector<std::string> EuropeanResultPageLines(TPZWPosition& aPosition);

namespace {

namespace fs = std::filesystem;
using testing::SetMm;
using testing::TSlab;

// ---- invariants that wait for a mend of their own ----
//
// An invariant named here still fails on this branch because its mend is another change's (the
// table below says whose): its failures are printed, marked as expected, and do not fail the
// sweep. When the mend lands its entry goes; an entry whose invariant no longer fails is reported
// as stale, so that it is taken out.
const std::map<std::string, std::string>& AwaitedMends() {
    static const std::map<std::string, std::string> awaited = {};
    return awaited;
}

// ---- the table of positions ----

enum class TFamily { European, NorthAmerican };

struct TSweepCase {
    std::string Name;
    std::function<std::unique_ptr<TPZWPosition>()> Make;
};

// The load levels: well below the concrete's resistance, studs needed, beyond what studs give.
enum class TLoad { Low, Required, Beyond };
constexpr TLoad kLoads[] = {TLoad::Low, TLoad::Required, TLoad::Beyond};
const char* LoadName(TLoad aLoad) {
    return aLoad == TLoad::Low ? "low" : aLoad == TLoad::Required ? "required" : "beyond";
}

// The openings: none, one at the column face, one in the way of the rails along +x.
enum class TOpening { None, AtFace, InRailWay };
const char* OpeningName(TOpening aOpening) {
    return aOpening == TOpening::None     ? ""
           : aOpening == TOpening::AtFace ? " opening-at-face"
                                          : " opening-in-rails";
}

struct TColumnKind {
    const char* Name;
    TStuetzentyp Typ;
    TStuetzeRaenderSet Edges;
    double LoadShare;  // of an interior column's load
};
const TColumnKind kColumns[] = {
    {"interior", stEckig, {}, 1.0},
    {"edge", stEckig, {srtLinks}, 0.55},
    {"corner", stEckig, {srtLinks, srtUnten}, 0.35},
    {"round", stRund, {}, 0.9},
    {"wall-end", stWandEnde, {}, 0.6},
    {"wall-corner", stWandEcke, {}, 0.4},
};

struct TLayoutKind {
    const char* Name;
    TLeistenanordnung Layout;
};
// The European pages offer these two; the North American codes lay their rails orthogonally
// (their own default).
const TLayoutKind kLayouts[] = {{"radial", leaAngular}, {"half-orthogonal", leaHalfOrthogonal}};

// The opening (display units of the position: mm, or inches for the US codes) of a column of
// side a, on the +x side: at the face, or 2.5 d out where the rails run.
void AddOpening(TPZWPosition& aPosition, TOpening aOpening, double aSideMm, double aDMm, bool aInches) {
    if (aOpening == TOpening::None) return;
    const double unit = aInches ? 25.4 : 1.0;
    const double size = 200 / unit;
    const double x =
        aOpening == TOpening::AtFace ? (aSideMm / 2 + 100) / unit : (aSideMm / 2 + 2.5 * aDMm + 100) / unit;
    aPosition.FBeton->FAussparungen.NewRect(TPoint3D{x, 0, 0}, size, size);
    aPosition.CalcSchnitte(TStahlpilzInfo{});
}

// Eurocode 2 flat slabs: every column type, layout type and load level, the openings in turn.
void AddEc2FlatSlabs(std::vector<TSweepCase>& aCases) {
    int n = 0;
    for (const TColumnKind& column : kColumns)
        for (const TLayoutKind& layout : kLayouts)
            for (const TLoad load : kLoads) {
                const auto opening = static_cast<TOpening>(n++ % 3);
                const double vd = column.LoadShare * (load == TLoad::Low        ? 150
                                                      : load == TLoad::Required ? 650
                                                                                : 1900);
                aCases.push_back({std::string("EC2 flat ") + column.Name + " " + layout.Name + " " +
                                      LoadName(load) + OpeningName(opening),
                                  [column, layout, vd, opening] {
                                      TSlab s;
                                      s.Typ = column.Typ;
                                      s.Raender = column.Edges;
                                      s.Vd = vd;
                                      s.Anordnung = layout.Layout;
                                      if (column.Typ == stWandEnde || column.Typ == stWandEcke) {
                                          s.A = 250;
                                          s.B = 1000;
                                      }
                                      auto p = testing::MakePosition(s);
                                      // Along a wall the opening keeps clear of its length.
                                      AddOpening(*p, opening,
                                                 (column.Typ == stWandEcke ? 3 : 1) * std::max(s.A, s.B), s.d,
                                                 false);
                                      return p;
                                  }});
            }
}

// The Swiss codes and the approval on flat slabs: the column types of a slab, the load levels,
// the two layouts in turn, the openings in turn.
void AddSwissAndApprovalSlabs(std::vector<TSweepCase>& aCases) {
    struct TCode {
        const char* Name;
        TBemessungsvorschriftPZW Code;
    };
    const TCode codes[] = {
        {"SIA262:2013", bvSIA262_2013}, {"SIA262:2003", bvSIA}, {"approval", bvEC2_Z_90_9_901}};
    int n = 0;
    for (const TCode& code : codes)
        for (std::size_t c = 0; c < 4; ++c)
            for (const TLoad load : kLoads) {
                const TColumnKind& column = kColumns[c];
                const TLayoutKind& layout = kLayouts[n % 2];
                const auto opening = static_cast<TOpening>(n++ % 3);
                const double vd = column.LoadShare * (load == TLoad::Low        ? 200
                                                      : load == TLoad::Required ? 800
                                                                                : 1500);
                aCases.push_back({std::string(code.Name) + " flat " + column.Name + " " + layout.Name + " " +
                                      LoadName(load) + OpeningName(opening),
                                  [code, column, layout, vd, opening] {
                                      TSlab s = code.Code == bvEC2_Z_90_9_901
                                                    ? TSlab{}
                                                    : testing::Sia(code.Code, 250, vd);
                                      s.Code = code.Code;
                                      s.Typ = column.Typ;
                                      s.Raender = column.Edges;
                                      s.Vd = vd;
                                      s.Anordnung = layout.Layout;
                                      auto p = testing::MakePosition(s);
                                      // Integrity reinforcement provided, as the office's Swiss
                                      // positions have it.
                                      if (auto* bew = dynamic_cast<TBewehrungEU*>(p->FBewehrung.get()))
                                          bew->FSicherungTotaleinsturz = true;
                                      AddOpening(*p, opening, s.A, s.d, false);
                                      return p;
                                  }});
            }
}

// The member kinds other than the flat slab, each at the three load levels.
void AddMembers(std::vector<TSweepCase>& aCases) {
    for (const TLoad load : kLoads) {
        const double f = load == TLoad::Low ? 0.25 : load == TLoad::Required ? 1.0 : 3.0;
        aCases.push_back({std::string("EC2 element slab ") + LoadName(load), [f] {
                              TSlab s;
                              s.Vd = 650 * f;
                              s.Bauteil = btElementDecke;
                              auto p = testing::MakePosition(s);
                              p->FElementdecke->FMontagegittertraeger->FTraegerhoehe = 160;
                              return p;
                          }});
        aCases.push_back({std::string("EC2 foundation plate ") + LoadName(load),
                          [f] { return testing::MakeFooting(btFundamentPlatte, 2600 * f, 200); }});
        aCases.push_back({std::string("EC2 single footing ") + LoadName(load), [f] {
                              const double vd = 3000 * f;
                              auto p = testing::MakeFooting(btEinzelfundament, vd, vd / (2.8 * 2.8));
                              auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
                              SetMm(beton.FFundamentueberstand_x, 1200);
                              SetMm(beton.FFundamentueberstand_y, 1200);
                              return p;
                          }});
        aCases.push_back(
            {std::string("approval strip footing ") + LoadName(load), [f] {
                 auto p = testing::MakeWall({stWandEinseitig, 300 * f, 0, 400, btStreifenFundament});
                 SetMm(dynamic_cast<TBetonEU&>(*p->FBeton).FFundamentueberstand_x, 600);
                 dynamic_cast<TLoadEC2&>(*p->FLoad).FBodenpressung_r = 200;
                 return p;
             }});
        aCases.push_back({std::string("approval wall one-sided ") + LoadName(load), [f] {
                              return testing::MakeWall({stWandEinseitig, 300 * f});
                          }});
        aCases.push_back({std::string("approval wall two-sided ") + LoadName(load), [f] {
                              return testing::MakeWall({stWandZweiseitig, 250 * f, 200 * f});
                          }});
        aCases.push_back({std::string("approval long column ") + LoadName(load),
                          [f] { return testing::MakeLongColumn(1600 * f, btMassivDecke, 2400); }});
        aCases.push_back({std::string("SIA262:2013 foundation plate ") + LoadName(load), [f] {
                              TSlab s = testing::Sia(bvSIA262_2013, 500, 2600 * f);
                              s.Bauteil = btFundamentPlatte;
                              return testing::MakePosition(s);
                          }});
    }
    aCases.push_back({"SIA262:2013 steel head", [] {
                          auto p = testing::MakePosition(testing::Sia(bvSIA262_2013, 250, 1400));
                          p->FStahlpilz->FIsChecked = true;
                          return p;
                      }});
}

// The North American codes in both unit systems: the column types of a slab, the load levels,
// the openings in turn.
void AddNorthAmerican(std::vector<TSweepCase>& aCases) {
    struct TCode {
        const char* Name;
        TBemessungsvorschriftPZW Code;
        TBetonGuete Grade;
    };
    const TCode codes[] = {{"ACI318 US", bvACI318_11_US, bgPsi4000},
                           {"ACI318 SI", bvACI318_11_SI, bg30Mpa},
                           {"CSA A23.3 US", bvCSAA23_3_04_US, bgPsi4000},
                           {"CSA A23.3 SI", bvCSAA23_3_04_SI, bg30Mpa}};
    int n = 0;
    for (const TCode& code : codes)
        for (std::size_t c = 0; c < 4; ++c)
            for (const TLoad load : kLoads) {
                const TColumnKind& column = kColumns[c];
                const auto opening = static_cast<TOpening>(n++ % 3);
                const double v = column.LoadShare * (load == TLoad::Low        ? 120
                                                     : load == TLoad::Required ? 420
                                                                               : 2600);
                aCases.push_back(
                    {std::string(code.Name) + " " + column.Name + " " + LoadName(load) + OpeningName(opening),
                     [code, column, v, opening] {
                         auto p = calcus_test::NewPosition(code.Code);
                         calcus_test::Column(*p, column.Typ, 406.4, 406.4, column.Edges);
                         calcus_test::Slab(*p, 228.6, 177.8, code.Grade);
                         calcus_test::Loads(*p, v);
                         AddOpening(*p, opening, 406.4, 177.8, IsUSCustomaryCode(code.Code));
                         p->CalcSchnitte(TStahlpilzInfo{});
                         return p;
                     }});
            }
}

// The positions the engineering review took to the edges of the design space.
void AddEdgesOfTheDesignSpace(std::vector<TSweepCase>& aCases) {
    aCases.push_back({"edge EC2 edge column with opening, rho 1.75 %", [] {
                          TSlab s;
                          s.A = 300;
                          s.B = 500;
                          s.h = 240;
                          s.d = 200;
                          s.Vd = 420;
                          s.Rho = 1.75;
                          s.Raender = TStuetzeRaenderSet{srtRechts};
                          s.Anordnung = leaHalfOrthogonal;
                          auto p = testing::MakePosition(s);
                          // 250 x 250, 400 mm from the inner face (x = -150).
                          p->FBeton->FAussparungen.NewRect(TPoint3D{-150 - 400 - 125, 0, 0}, 250, 250);
                          p->CalcSchnitte(TStahlpilzInfo{});
                          return p;
                      }});
    aCases.push_back({"edge CSA wall under high shear", [] {
                          auto p = calcus_test::NewPosition(bvCSAA23_3_04_SI);
                          calcus_test::Column(*p, stWandEinseitig, 250, 1000);
                          calcus_test::Slab(*p, 250, 200, bg30Mpa);
                          calcus_test::Loads(*p, 600);
                          p->CalcSchnitte(TStahlpilzInfo{});
                          return p;
                      }});
    aCases.push_back({"edge SIA262:2013 without integrity protection", [] {
                          auto p = testing::MakePosition(testing::Sia(bvSIA262_2013, 250, 300));
                          dynamic_cast<TBewehrungEU&>(*p->FBewehrung).FSicherungTotaleinsturz = false;
                          return p;
                      }});
    aCases.push_back({"edge SIA262:2013 without integrity protection, constructive rails", [] {
                          auto p = testing::MakePosition(testing::Sia(bvSIA262_2013, 250, 300));
                          dynamic_cast<TBewehrungEU&>(*p->FBewehrung).FSicherungTotaleinsturz = false;
                          p->FKonstruktiveLeisten = true;
                          return p;
                      }});
    aCases.push_back({"edge approval wall at 1800 kN", [] {
                          return testing::MakeWall({stWandEinseitig, 1800});
                      }});
    aCases.push_back({"edge ACI wall with l_S entered", [] {
                          auto p = calcus_test::NewPosition(bvACI318_11_US);
                          calcus_test::Column(*p, stWandEinseitig, 203.2, 1000);
                          calcus_test::Slab(*p, 228.6, 177.8, bgPsi4000);
                          calcus_test::Loads(*p, 400);
                          calcus_test::LoadOf(*p).Fl_Sr.SetValueAndUnit(600, lu_mm, true);
                          p->CalcSchnitte(TStahlpilzInfo{});
                          return p;
                      }});
    aCases.push_back({"edge CSA corner column", [] {
                          auto p = calcus_test::NewPosition(bvCSAA23_3_04_SI);
                          calcus_test::Column(*p, stEckig, 400, 400, {srtLinks, srtUnten});
                          calcus_test::Slab(*p, 250, 200, bg30Mpa);
                          calcus_test::Loads(*p, 300);
                          p->CalcSchnitte(TStahlpilzInfo{});
                          return p;
                      }});
    aCases.push_back({"edge approval strip footing at 333 kN/m", [] {
                          auto p = testing::MakeWall({stWandEinseitig, 333, 0, 400, btStreifenFundament});
                          SetMm(dynamic_cast<TBetonEU&>(*p->FBeton).FFundamentueberstand_x, (1850 - 250) / 2);
                          dynamic_cast<TLoadEC2&>(*p->FLoad).FBodenpressung_r = 333.0 / 1.85;
                          return p;
                      }});
}

// Walls as the window enters them: strip footings whose line load is typed on the loads page (each
// side keeps half of it, the soil pressures follow from the footing's width), one- and two-sided;
// approval walls that cannot be reinforced on one side or on both; CSA walls below and above the
// shear at which their stud spacing shrinks to 0.35 d_v (0.125 lambda phi_c f'c d_v: 526.5 kN/m for
// h = 300, d = 240 mm, 30 MPa; 486.7 kN/m for h = 12 in, d = 9.5 in, 4000 psi), at 600 kN/m where
// that limit, not the studs' resistance, sets the spacing.
void AddWallsAsEntered(std::vector<TSweepCase>& aCases) {
    for (const TStuetzentyp typ : {stWandEinseitig, stWandZweiseitig})
        for (const double typed : {150.0, 666.0, 1850.0}) {
            const std::string sides = typ == stWandEinseitig ? "one-sided" : "two-sided";
            aCases.push_back(
                {"approval strip footing typed " + std::to_string(static_cast<int>(typed)) + " kN/m " + sides,
                 [typ, typed] {
                     auto p = testing::MakeWall({typ, typed / 2, typed / 2, 400, btStreifenFundament});
                     SetMm(dynamic_cast<TBetonEU&>(*p->FBeton).FFundamentueberstand_x, 600);
                     dynamic_cast<TLoadEU&>(*p->FLoad).FVd = typed;
                     p->UpdatePosition();
                     return p;
                 }});
        }
    aCases.push_back({"approval wall one-sided at 1400 kN/m", [] {
                          return testing::MakeWall({stWandEinseitig, 1400});
                      }});
    aCases.push_back({"approval wall two-sided failing on the right", [] {
                          return testing::MakeWall({stWandZweiseitig, 1800, 200});
                      }});
    aCases.push_back({"approval wall two-sided failing on both sides", [] {
                          return testing::MakeWall({stWandZweiseitig, 1500, 1700});
                      }});
    struct TCode {
        const char* Name;
        TBemessungsvorschriftPZW Code;
        TBetonGuete Grade;
        double h, d;
    };
    const TCode codes[] = {{"CSA A23.3 SI", bvCSAA23_3_04_SI, bg30Mpa, 300, 240},
                           {"CSA A23.3 US", bvCSAA23_3_04_US, bgPsi4000, 304.8, 241.3}};
    for (const TCode& code : codes)
        for (const TStuetzentyp typ : {stWandEinseitig, stWandZweiseitig})
            for (const double v : {400.0, 600.0}) {
                const std::string sides = typ == stWandEinseitig ? "one-sided" : "two-sided";
                aCases.push_back({std::string(code.Name) + " wall " + sides + " " +
                                      std::to_string(static_cast<int>(v)) + " kN/m",
                                  [code, typ, v] {
                                      auto p = calcus_test::NewPosition(code.Code);
                                      calcus_test::Column(*p, typ, 250, 1000);
                                      calcus_test::Slab(*p, code.h, code.d, code.Grade);
                                      calcus_test::Loads(*p, 0);
                                      TLoadUS& load = calcus_test::LoadOf(*p);
                                      load.Fv_ur.SetValueAndUnit(v, llu_kN_m, true);
                                      // The other side below the bound.
                                      load.Fv_ul.SetValueAndUnit(v / 2, llu_kN_m, true);
                                      p->CalcSchnitte(TStahlpilzInfo{});
                                      return p;
                                  }});
            }
}

bool IsNorthAmerican(const std::string& aName) {
    return aName.rfind("ACI", 0) == 0 || aName.rfind("CSA", 0) == 0 || aName.find("edge CSA") == 0 ||
           aName.find("edge ACI") == 0;
}

std::vector<TSweepCase> Table(TFamily aFamily) {
    std::vector<TSweepCase> all;
    AddEc2FlatSlabs(all);
    AddSwissAndApprovalSlabs(all);
    AddMembers(all);
    AddNorthAmerican(all);
    AddEdgesOfTheDesignSpace(all);
    AddWallsAsEntered(all);
    // PZW_SWEEP_ONLY (a part of a name) narrows the table while a fault is looked into.
    const std::string only = testing::EnvOrEmpty("PZW_SWEEP_ONLY");
    std::vector<TSweepCase> family;
    for (auto& c : all)
        if (IsNorthAmerican(c.Name) == (aFamily == TFamily::NorthAmerican) &&
            (only.empty() || c.Name.find(only) != std::string::npos))
            family.push_back(std::move(c));
    return family;
}

// ---- what is made of each position ----

struct TDrawing {
    std::string InsUnits;
    std::vector<std::pair<double, double>> Studs;
    std::vector<std::string> Texts;
    double Extent[4] = {0, 0, 0, 0};  // the plan block's, in drawing units
    std::string Error;
    bool Read = false;
};

struct TRecord {
    std::string Name;
    TPZWPosition* Position = nullptr;
    bool Refused = false;  // the Calc command refused the input (no run)
    TResultKind Kind = rkNichtBerechnet;
    bool NorthAmerican = false;
    bool Inches = false;
    bool Wall = false;
    TLeistenanordnung Layout = leaAngular;
    int Studs = 0;
    std::vector<std::vector<std::pair<double, double>>> Openings;  // display units
    // The slab's free edges (display units, in the column's axes): the line of each side at
    // which the column stands at an edge; none where the slab goes on.
    std::optional<double> EdgeLeft, EdgeRight, EdgeTop, EdgeBottom;
    std::vector<std::string> PageLines;
    std::vector<std::string> ResultErrors;  // the message list's errors of the result
    // The message list says that stud rails are required for integrity (punching needs none).
    bool RailsForIntegrity = false;
    std::vector<TOptionsUmkonfektionierung> Questions;
    bool HeadUsed = false;
    std::map<std::string, std::string> Reports;       // "short", "long": the PDF's text
    std::map<std::string, std::string> DrawnReports;  // the same, as drawn (DrawnText)
    std::map<std::string, TReportArchive> Pages;      // "short", "long": the laid-out pages
    fs::path Dxf, Dwg, Dxf2000;
    TDrawing Drawing;
    std::vector<std::string> DwgEntities[2], DxfEntities[2];
    // The DWG forms of the 2007 encoding on (version code 36, 48, 60): the DWG and the DXF of the
    // same version, and each reader's lines of the DWG (whether it read the file without a fault)
    // beside ezdxf's of the DXF, brought to what that reader gives.
    struct TLaterForm {
        int Version = 0;
        fs::path Dwg, Dxf;
        bool ReadOk[2] = {false, false};
        std::vector<std::string> DwgLines[2], DxfLines[2];
    };
    std::vector<TLaterForm> LaterForms;
};

// The failures of the invariants: invariant name -> "position: what".
class TFindings {
  public:
    void Add(const std::string& aInvariant, const std::string& aPosition, const std::string& aWhat) {
        auto& list = fFound[aInvariant];
        list.push_back(aPosition + ": " + aWhat);
    }
    void Checked(const std::string& aInvariant) { fFound[aInvariant]; }
    // Prints every invariant with its count; fails the test for each that fails and is not
    // awaited. An awaited invariant that does not fail here is printed as such (its entry goes
    // once no family fails it).
    void Report(const std::string& aFamily) const {
        std::cout << "[sweep] " << aFamily << ": invariants\n";
        for (const auto& [name, list] : fFound) {
            const auto awaited = AwaitedMends().find(name);
            const bool expected = awaited != AwaitedMends().end();
            std::cout << "[sweep]   " << name << ": " << list.size() << " failure(s)"
                      << (expected && !list.empty() ? " (expected until the mend of " + awaited->second + ")"
                                                    : "")
                      << "\n";
            for (std::size_t i = 0; i < list.size() && i < 12; ++i)
                std::cout << "[sweep]       " << list[i] << "\n";
            if (expected && list.empty()) std::cout << "[sweep]       awaited, but holds here\n";
            if (!expected) {
                EXPECT_TRUE(list.empty()) << name << ":\n" << Joined(list);
            }
        }
    }

  private:
    static std::string Joined(const std::vector<std::string>& aList) {
        std::string out;
        for (const auto& l : aList) out += "  " + l + "\n";
        return out;
    }
    std::map<std::string, std::vector<std::string>> fFound;
};

std::string FileText(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::string& aText, const std::string& aPart) {
    return !aPart.empty() && aText.find(aPart) != std::string::npos;
}

// The text with every run of white space as one blank (pdftotext breaks lines where the page does).
std::string OneLine(const std::string& aText) {
    std::string out;
    for (char c : aText) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string Text(int aId) {
    return OneLine(GetRes(aId));
}

// The studs the current result places (all of its string lists): none where no studs are needed
// and no constructive rails are chosen (the library lays them out all the same).
int ResultStuds(const TPZWPosition& aPosition) {
    const TCustomResult* result = aPosition.CurrentResult();
    if (!result || (result->FResultKind == rkPZWNichtErforderlich && !aPosition.FKonstruktiveLeisten))
        return 0;
    int studs = 0;
    auto count = [&](const TCustomSchienenstrangList* aList) {
        if (!aList) return;
        for (std::size_t i = 0; i < aList->Count(); ++i) {
            const TAnkerschienenList& rails = (*aList)[i]->SchienenList();
            for (std::size_t j = 0; j < rails.Count(); ++j)
                studs += static_cast<int>(rails[j]->AnkerList().Count());
        }
    };
    count(result->Stranglist());
    if (const auto* z = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result))
        count(z->FStranglistQuerkraft.get());
    return studs;
}

bool IsDesign(TResultKind aKind) {
    return aKind == rkPZWErforderlich || aKind == rkPZWNichtErforderlich;
}

// The text with which the documents name a failed kind (the result page's own).
std::string FailureText(const TRecord& r) {
    const int id = FailedResultKindText(r.Kind, r.Wall, r.NorthAmerican);
    return id ? Text(id) : std::string();
}

// True when aText names the failure of r: its kind's text, or (at a wall that has no solution)
// the wall's own; a kind without a text of its own is named by "no stud-rail solution".
bool NamesTheFailure(const TRecord& r, const std::string& aText) {
    const std::string kind = FailureText(r);
    if (Contains(aText, kind.empty() ? Text(400266) : kind)) return true;
    return r.Wall && r.Kind == rkPZWNichtMoeglich &&
           (Contains(aText, Text(20000287)) || Contains(aText, Text(400266)));
}

// ---- the invariants ----

// The verdict class is the same on the result page, in every report and in the message list: a
// failed kind is named by each; a design shown as one has no error in the message list and its
// reports name no failure. Where the message list says that stud rails are required for
// integrity (the punching check needs none), that is the verdict of the page, of every report and
// of the drawing, and the page does not say that no studs are needed.
void CheckOneVerdict(const TRecord& r, TFindings& f) {
    const std::string name = "one-verdict-page-reports-messages";
    f.Checked(name);
    std::string page;
    for (const auto& l : r.PageLines) page += OneLine(l) + " ";
    if (r.RailsForIntegrity) {
        const std::string verdict = Text(kIntegrityStudsRequiredText);
        if (!Contains(page, verdict)) f.Add(name, r.Name, "the result page does not say \"" + verdict + "\"");
        if (Contains(page, Text(20000283)))
            f.Add(name, r.Name, "the result page says \"" + Text(20000283) + "\"");
        for (const auto& [type, text] : r.Reports)
            if (!Contains(text, verdict))
                f.Add(name, r.Name, "the " + type + " report does not say \"" + verdict + "\"");
        bool drawn = false;
        for (const auto& t : r.Drawing.Texts) drawn = drawn || Contains(OneLine(t), verdict);
        if (r.Drawing.Read && !drawn) f.Add(name, r.Name, "its DXF does not say \"" + verdict + "\"");
        for (const auto& e : r.ResultErrors)
            if (!Contains(e, verdict)) f.Add(name, r.Name, "the message list also says \"" + e + "\"");
    } else if (IsFailedResultKind(r.Kind)) {
        const std::string kind = FailureText(r);
        if (!kind.empty() && !Contains(page, kind))
            f.Add(name, r.Name, "the result page does not name \"" + kind + "\"");
        for (const auto& [type, text] : r.Reports)
            if (!kind.empty() && !NamesTheFailure(r, text))
                f.Add(name, r.Name, "the " + type + " report does not name \"" + kind + "\"");
    } else if (IsDesign(r.Kind)) {
        for (const auto& e : r.ResultErrors)
            f.Add(name, r.Name, "shown as a design, but the message list says \"" + e + "\"");
        for (const auto& [type, text] : r.Reports)
            for (int id : {400266, 20000174, 20000435})
                if (Contains(text, Text(id)))
                    f.Add(name, r.Name, "the " + type + " report of a design says \"" + Text(id) + "\"");
    }
}

// The notes that tell the site how the rails are placed: the older radial ones and one per layout
// placed (radial, half-orthogonal, orthogonal, along a wall; the North American forms).
std::vector<int> PlacementNotes() {
    return {400369, 20000453, 20037701, 20038400, 20038401, 20038402, 20038403, 20038404, 20038405};
}

// No document of a failed design reads as a design: no placement note, no arrangement chapter,
// and its drawing says the failure.
void CheckFailedReadsAsFailed(const TRecord& r, TFindings& f) {
    const std::string name = "failed-design-reads-as-failed";
    f.Checked(name);
    if (!IsFailedResultKind(r.Kind)) return;
    for (const auto& [type, text] : r.Reports) {
        for (int id : PlacementNotes())
            if (Contains(text, Text(id)))
                f.Add(name, r.Name, "the " + type + " report has the placement note \"" + Text(id) + "\"");
        if (!r.NorthAmerican && type == "long" && Contains(text, Text(20000226)))
            f.Add(name, r.Name, "the long report has the chapter \"" + Text(20000226) + "\"");
    }
    if (r.Drawing.Read) {
        bool said = false;
        for (const auto& t : r.Drawing.Texts) said = said || NamesTheFailure(r, OneLine(t));
        if (!said)
            f.Add(
                name, r.Name,
                "its DXF does not say \"" + (FailureText(r).empty() ? Text(400266) : FailureText(r)) + "\"");
    }
}

// A placement note stands only where rails are placed, and names the layout that was placed.
void CheckPlacementNotes(const TRecord& r, TFindings& f) {
    const std::string where = "placement-note-only-where-rails-are-placed";
    const std::string which = "placement-note-names-the-layout";
    f.Checked(where);
    f.Checked(which);
    for (const auto& [type, text] : r.Reports) {
        if (r.Studs == 0) {
            std::vector<int> notes = PlacementNotes();
            notes.push_back(20000090);
            for (int id : notes)
                if (Contains(text, Text(id)))
                    f.Add(where, r.Name, "the " + type + " report without studs says \"" + Text(id) + "\"");
        }
        const bool radial = r.Layout == leaAngular && !r.Wall;
        if (r.Studs > 0 && !radial)
            for (int id : {20000453, 20038400})
                if (Contains(text, Text(id)))
                    f.Add(which, r.Name,
                          "the " + type + " report of a layout that is not radial says \"" + Text(id) + "\"");
    }
}

// The studs printed and drawn are the result's.
void CheckCounts(const TRecord& r, TFindings& f) {
    const std::string name = "studs-of-result-report-and-drawing-agree";
    f.Checked(name);
    if (r.Drawing.Read && static_cast<int>(r.Drawing.Studs.size()) != r.Studs)
        f.Add(name, r.Name,
              "the DXF draws " + std::to_string(r.Drawing.Studs.size()) + " studs, the result has " +
                  std::to_string(r.Studs));
    // The European reports list the rails as "<count> x <product>-<studs>/...".
    if (r.NorthAmerican || r.Kind != rkPZWErforderlich) return;
    const auto longReport = r.Reports.find("long");
    if (longReport == r.Reports.end()) return;
    static const std::regex designation(R"((\d+) x [A-Z]+-(\d+)/\d+/\d+-\d+)");
    int printed = 0;
    for (std::sregex_iterator it(longReport->second.begin(), longReport->second.end(), designation), end;
         it != end; ++it)
        printed += std::stoi((*it)[1]) * std::stoi((*it)[2]);
    if (printed != r.Studs)
        f.Add(name, r.Name,
              "the long report's rails hold " + std::to_string(printed) + " studs, the result " +
                  std::to_string(r.Studs));
}

// Every drawing of a position is in its own unit, with $INSUNITS set to it (4 millimetres, 1
// inches).
void CheckOwnUnit(const std::string& aPosition, bool aInches, const TDrawing& aDrawing,
                  const std::string& aWhich, TFindings& f) {
    const std::string name = "drawing-in-the-positions-own-unit";
    f.Checked(name);
    if (!aDrawing.Read) return;
    const std::string expected = aInches ? "1" : "4";
    if (aDrawing.InsUnits != expected)
        f.Add(name, aPosition, aWhich + " has $INSUNITS " + aDrawing.InsUnits + ", not " + expected);
}

// A DXF and a DWG of one position hold the same entities (as both DWG readers read them).
void CheckDxfAndDwg(const TRecord& r, TFindings& f) {
    const std::string name = "dxf-and-dwg-hold-the-same-entities";
    f.Checked(name);
    for (int k = 0; k < 2; ++k)
        if (r.DwgEntities[k] != r.DxfEntities[k])
            f.Add(name, r.Name,
                  std::string(k == 0 ? "libredwg" : "libdxfrw") + ": " +
                      testing::DwgDxfDifference(r.DwgEntities[k], r.DxfEntities[k]).substr(0, 300));
}

// Strictly inside: a point on the boundary (within a hundredth of the display unit) is not.
bool Inside(const std::vector<std::pair<double, double>>& aPolygon, double x, double y) {
    for (std::size_t i = 0, j = aPolygon.size() - 1; i < aPolygon.size(); j = i++) {
        const auto [xi, yi] = aPolygon[i];
        const auto [xj, yj] = aPolygon[j];
        const double dx = xj - xi, dy = yj - yi, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((x - xi) * dx + (y - yi) * dy) / length2, 0.0, 1.0) : 0.0;
        if (std::hypot(xi + t * dx - x, yi + t * dy - y) < 0.01) return false;
    }
    bool in = false;
    for (std::size_t i = 0, j = aPolygon.size() - 1; i < aPolygon.size(); j = i++) {
        const auto [xi, yi] = aPolygon[i];
        const auto [xj, yj] = aPolygon[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// No stud lies inside an opening in a result shown as designed.
void CheckNoStudInOpening(const TRecord& r, TFindings& f) {
    const std::string name = "no-stud-in-an-opening";
    f.Checked(name);
    if (r.Kind != rkPZWErforderlich || !r.Drawing.Read) return;
    for (const auto& [x, y] : r.Drawing.Studs)
        for (const auto& polygon : r.Openings)
            if (polygon.size() >= 3 && Inside(polygon, x, y)) {
                f.Add(name, r.Name,
                      "a stud at (" + std::to_string(x) + ", " + std::to_string(y) + ") in an opening");
                return;
            }
}

// No stud lies beyond a free edge of the slab in a result shown as designed (a hundredth of the
// display unit on the edge's line is not beyond it).
void CheckNoStudBeyondAFreeEdge(const TRecord& r, TFindings& f) {
    const std::string name = "no-stud-beyond-a-free-edge";
    f.Checked(name);
    if (!IsDesign(r.Kind) || !r.Drawing.Read) return;
    struct TSide {
        const char* Name;
        const std::optional<double>& Edge;
        double Sign;  // +1 where the slab lies below the edge's value, -1 where above
        bool X;
    };
    const TSide sides[] = {{"left", r.EdgeLeft, -1, true},
                           {"right", r.EdgeRight, +1, true},
                           {"top", r.EdgeTop, +1, false},
                           {"bottom", r.EdgeBottom, -1, false}};
    for (const TSide& side : sides) {
        if (!side.Edge) continue;
        int count = 0;
        double farthest = 0;
        std::pair<double, double> at;
        for (const auto& stud : r.Drawing.Studs) {
            const double beyond = side.Sign * ((side.X ? stud.first : stud.second) - *side.Edge);
            if (beyond <= 0.01) continue;
            ++count;
            if (beyond > farthest) {
                farthest = beyond;
                at = stud;
            }
        }
        if (count > 0)
            f.Add(name, r.Name,
                  std::to_string(count) + " stud(s) beyond the " + side.Name + " edge at " +
                      (side.X ? "x = " : "y = ") + std::to_string(*side.Edge) + ", the farthest at (" +
                      std::to_string(at.first) + ", " + std::to_string(at.second) + "), " +
                      std::to_string(farthest) + (r.Inches ? " in" : " mm") + " beyond it");
    }
}

// Every text is in the program's language and number format: no formula identifier printed raw,
// no decimal point in a German text.
void CheckLanguage(const std::string& aPosition, const std::string& aWhich, const std::string& aText,
                   bool aGerman, TFindings& f) {
    const std::string name = "texts-in-the-program-language";
    f.Checked(name);
    static const char* const kRaw[] = {"v_Rd.c.max", "V_Rd.c.max", "m_Rd.y",    "d_int.y",          "s_int.y",
                                       "f_sd.PZW",   "1/2 *",      "a\xCE\xBB", "\xCE\xB1\xCE\xBBx"};
    for (const char* raw : kRaw)
        if (Contains(aText, raw)) f.Add(name, aPosition, aWhich + " prints \"" + raw + "\"");
    // Any symbol whose index marker is printed (a letter standing alone before "_" or "^").
    static const std::regex marker(R"((^|[^A-Za-z0-9_])([A-Za-z][_^][A-Za-z0-9][^ ]*))");
    if (std::smatch m; std::regex_search(aText, m, marker))
        f.Add(name, aPosition, aWhich + " prints \"" + m[2].str() + "\"");
    if (!aGerman) return;
    // A number with a decimal point before its unit ("1.76 N/mm²"): section and clause numbers
    // ("1.1 Stütze", "EN 1992-1-1, 6.4") carry none.
    static const char* const kUnits[] = {"kN", "mm", "N/mm", "MN", "MPa", "cm", "m\xC2\xB2", "%", "\xC2\xB0"};
    for (std::size_t at = aText.find('.'); at != std::string::npos; at = aText.find('.', at + 1)) {
        std::size_t begin = at, end = at + 1;
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(aText[begin - 1]))) --begin;
        while (end < aText.size() && std::isdigit(static_cast<unsigned char>(aText[end]))) ++end;
        if (begin == at || end == at + 1) continue;
        if (begin > 0 && (aText[begin - 1] == '.' || aText[begin - 1] == ',')) continue;
        std::size_t unit = end;
        while (unit < aText.size() && aText[unit] == ' ') ++unit;
        const bool withUnit = std::any_of(std::begin(kUnits), std::end(kUnits), [&](const char* u) {
            return aText.compare(unit, std::strlen(u), u) == 0;
        });
        if (!withUnit) continue;
        f.Add(name, aPosition, aWhich + " has the number \"" + aText.substr(begin, unit - begin + 4) + "\"");
        return;
    }
}

// The no-solution question is titled by what it offers: the steel head's web spacing only when
// a steel head is used and its web spacing is offered.
void CheckQuestionTitle(const TRecord& r, TFindings& f) {
    const std::string name = "no-solution-question-titled-by-its-cause";
    f.Checked(name);
    for (const TOptionsUmkonfektionierung options : r.Questions) {
        const auto texts = ergebnisdialog::UmkonfektionierungTexts(
            options.Contains(opuReinforcement), r.HeadUsed, options.Contains(opuStegabstand));
        if (texts.Caption == 20000271 && (!r.HeadUsed || !options.Contains(opuStegabstand)))
            f.Add(name, r.Name,
                  "the question is titled \"" + Text(20000271) + "\" without a steel head's web spacing");
    }
}

// No page of a report ends with a heading (a bold line of 11 points or more: the chapter and
// section headings and the page header): a heading stands on the page of the first block after
// it. And no list of bullets (the notes) is broken over a page's end where it fits on one page:
// a list, with the lists that follow it straight away, goes whole onto one page, its heading
// with it; only a list longer than a page's body is broken. A list is its bullet lines ("•" at
// the line's start) and the lines that go on at their text's indent.
void CheckPageBreaks(const std::string& aPosition, const std::string& aWhich, const TReportArchive& aPages,
                     TFindings& f) {
    const std::string heading = "no-page-ends-with-a-heading";
    const std::string split = "no-list-split-where-it-fits-a-page";
    f.Checked(heading);
    f.Checked(split);
    struct TBodyLine {
        double Top = 0, Foot = 0;
        double X = 0;         // where the line starts
        double TextX = -1;    // a bullet line: where its text starts
        bool Bullet = false;  // starts with "•"
        bool Heading = false;
        std::string Text;
    };
    // The lines of a page's body, top to bottom (a picture or a rule is a line of its own).
    const auto bodyLines = [](const TArchivePage& aPage) {
        std::map<long, TBodyLine> byFoot;  // to a tenth of a point
        for (const TArchiveItem& item : aPage.Items) {
            const bool text = item.Kind == TArchiveItemKind::Text;
            const double top = text ? item.Y - item.FontSize : item.Y;
            if (top < aPage.BodyTop - 0.5 || top > aPage.BodyBottom || item.Angle != 0) continue;
            if (text && item.Script != TArchiveScript::Normal) continue;
            const double foot = text || item.Kind == TArchiveItemKind::Line ? item.Y : item.Y + item.H;
            const auto [at, fresh] = byFoot.try_emplace(std::lround(foot * 10));
            TBodyLine& line = at->second;
            if (fresh || item.X < line.X) {
                const double previous = line.X;
                line.Bullet = text && item.Text == "\xE2\x80\xA2";
                line.TextX = !fresh && line.Bullet ? previous : -1;
                line.X = item.X;
                line.Heading = text && item.Bold && item.FontSize >= 11;
            } else if (line.Bullet && (line.TextX < 0 || item.X < line.TextX)) {
                line.TextX = item.X;
            }
            line.Top = fresh ? top : std::min(line.Top, top);
            line.Foot = foot;
            if (text) line.Text += (line.Text.empty() ? "" : " ") + item.Text;
        }
        std::vector<TBodyLine> lines;
        for (const auto& entry : byFoot) lines.push_back(entry.second);
        return lines;
    };
    std::vector<std::vector<TBodyLine>> pages;
    for (const TArchivePage& page : aPages.Pages) pages.push_back(bodyLines(page));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<TBodyLine>& here = pages[p];
        const std::string where = aWhich + ", page " + std::to_string(p + 1);
        if (!here.empty() && here.back().Heading)
            f.Add(heading, aPosition, where + " ends with \"" + here.back().Text + "\"");
        if (p + 1 >= pages.size() || pages[p + 1].empty() || !pages[p + 1].front().Bullet) continue;
        const std::vector<TBodyLine>& next = pages[p + 1];
        // The bullets of one list share their text's indent.
        const double textX = next.front().TextX;
        const auto inList = [&](const TBodyLine& aLine) {
            return aLine.Bullet || std::fabs(aLine.X - textX) < 0.5;
        };
        std::size_t first = here.size();
        while (first > 0 && inList(here[first - 1])) --first;
        while (first < here.size() && !here[first].Bullet) ++first;
        if (first == here.size()) continue;  // the page does not end with a list
        std::size_t last = 0;
        while (last + 1 < next.size() && inList(next[last + 1])) ++last;
        const auto bullets = [](auto aFrom, auto aTo) {
            return std::count_if(aFrom, aTo, [](const TBodyLine& l) { return l.Bullet; });
        };
        const auto before = bullets(here.begin() + static_cast<std::ptrdiff_t>(first), here.end());
        const auto after = bullets(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        const double height = here.back().Foot - here[first].Top + next[last].Foot - next.front().Top;
        const double body = aPages.Pages[p + 1].BodyBottom - aPages.Pages[p + 1].BodyTop;
        // A line's height of slack for what the read-back leaves out (the cells' padding).
        if (height + 12 < body)
            f.Add(split, aPosition,
                  where + ": a list of " + std::to_string(before + after) + " bullets broken after " +
                      std::to_string(before) + " though it fits on a page (" +
                      std::to_string(std::lround(height)) + " of " + std::to_string(std::lround(body)) +
                      " points)");
    }
}

// The language text aId with the position's number in its blank, as a message box shows it.
std::string FilledText(int aId, const std::string& aNumber) {
    std::string text = Text(aId);
    if (const auto blank = text.find("%s"); blank != std::string::npos) text.replace(blank, 2, aNumber);
    return text;
}

// The report keys (F2 the short, F3 the long report) answer each position as the print preview does,
// by the one decision of the window (a report it refuses is not made, and the message says why): a
// calculated position without a stud-rail solution is never called not calculated; where its long
// report can be made F2 says so, and that long report is made and names the failure; under the North
// American codes F3 says that they have the short report (and the series), which F2 makes for a design.
void CheckReportKeys(const TRecord& r, bool aGerman, TFindings& f) {
    const std::string name = "report-keys-say-what-can-be-made";
    f.Checked(name);
    const TPZWPosition& position = *r.Position;
    const std::int32_t shortKey = ReportRefusalText(position, rtKurz);
    const std::int32_t longKey = ReportRefusalText(position, rtLang);
    const bool clean = r.ResultErrors.empty();
    const auto said = [&](std::int32_t aId) {
        return aId ? "\"" + FilledText(aId, position.FNumber) + "\""
                   : std::string("nothing (the report is made)");
    };
    if (IsFailedResultKind(r.Kind) && r.Kind != rkNichtBerechnet && clean) {
        if (shortKey == 20037910 || longKey == 20037910)
            f.Add(name, r.Name,
                  std::string(shortKey == 20037910 ? "F2" : "F3") + " on a calculated position says " +
                      said(20037910));
        if (!r.NorthAmerican && longKey == 0 && shortKey != 0 && shortKey != 20037912)
            f.Add(name, r.Name, "F2 says " + said(shortKey) + " where the long report shows the checks");
    }
    if (shortKey == 20037912) {
        const auto longReport = r.Reports.find("long");
        if (longKey != 0)
            f.Add(name, r.Name, "F2 points to the long report, and F3 says " + said(longKey));
        else if (longReport == r.Reports.end())
            f.Add(name, r.Name, "F2 points to the long report, which is not made");
        else if (!NamesTheFailure(r, longReport->second))
            f.Add(name, r.Name, "F2 points to the long report, which does not name the failure");
    }
    if (r.NorthAmerican && longKey != 20038420)
        f.Add(name, r.Name,
              "F3 under a North American code says " + said(longKey) + ", not " + said(20038420));
    if (IsDesign(r.Kind) && r.Studs > 0 && clean && shortKey != 0)
        f.Add(name, r.Name, "F2 on a design with studs says " + said(shortKey));
    // A report the keys do not refuse is one the documents hold.
    if (shortKey == 0 && !r.Reports.count("short"))
        f.Add(name, r.Name, "F2 makes a short report that is empty");
    if (!r.NorthAmerican && longKey == 0 && !r.Reports.count("long"))
        f.Add(name, r.Name, "F3 makes a long report that is empty");
    for (const std::int32_t key : {shortKey, longKey})
        if (key)
            CheckLanguage(r.Name, "the message of a report key", FilledText(key, position.FNumber), aGerman,
                          f);
}

// aValue with aDecimals decimals in the program's number format, without a thousands separator (as
// the pages and the reports print the values of a check).
std::string Decimals(double aValue, int aDecimals, bool aGerman) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", aDecimals, aValue);
    std::string text = buffer;
    if (aGerman) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A wall that cannot be reinforced keeps every side's shear values, and the result page and each
// report print the check that failed with its value and its limit: V_Ed (on a strip footing
// V_Ed,red) against V_Rd,max of the side that exceeds it most.
void CheckFailedWallPrintsItsCheck(const TRecord& r, bool aGerman, TFindings& f) {
    const std::string name = "failed-wall-prints-the-check-that-failed";
    f.Checked(name);
    if (r.NorthAmerican || !r.Wall || r.Kind != rkPZWNichtMoeglich) return;
    const TPZWPosition& position = *r.Position;
    const auto* wall = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(position.FResultList->CurrentResult());
    if (!wall || !wall->FItems) {
        f.Add(name, r.Name, "its current result is no wall result");
        return;
    }
    std::vector<TPZWDirection> sides{qRight};
    if (position.FStuetze->FTyp == stWandZweiseitig) sides.push_back(qLeft);
    const TResultEC2_Z90_9_901Item* failing = nullptr;
    for (const TPZWDirection side : sides) {
        const TResultEC2_Z90_9_901Item* item = wall->FItems->GetItemByDirection(side);
        if (!item || !(item->FVedred > 0) || !(item->FVrdc > 0) || !(item->FVrdmax > 0)) {
            f.Add(name, r.Name,
                  std::string("the ") + (side == qRight ? "right" : "left") + " side keeps no shear values");
            continue;
        }
        if (item->FVedred > item->FVrdmax &&
            (!failing || item->FVedred / item->FVrdmax > failing->FVedred / failing->FVrdmax))
            failing = item;
    }
    if (!failing) {
        f.Add(name, r.Name, "no side's V_Ed exceeds its V_Rd,max");
        return;
    }
    const std::string ved = Decimals(failing->FVedred, 2, aGerman);
    const std::string vrdmax = Decimals(failing->FVrdmax, 2, aGerman);
    std::string page;
    for (const auto& l : r.PageLines) page += OneLine(l) + " ";
    if (!Contains(page, ved + " kN") || !Contains(page, vrdmax + " kN"))
        f.Add(name, r.Name,
              "the result page does not show V_Ed = " + ved + " kN against V_Rd,max = " + vrdmax + " kN");
    const std::string check = ved + " kN \xE2\x81\x84 " + vrdmax + " kN";
    for (const char* type : {"short", "long"}) {
        const auto report = r.Reports.find(type);
        if (report == r.Reports.end())
            f.Add(name, r.Name, std::string("no ") + type + " report");
        else if (!Contains(report->second, check))
            f.Add(name, r.Name, std::string("the ") + type + " report does not print \"" + check + "\"");
    }
}

// A strip footing's line load is the one typed on the loads page (which keeps half of it on each
// side): the data compilation prints it, not a side's half; the reports derive the soil pressure from
// it over the footing's width, sigma_0d = v / B for the typed v and B = b + 2 a_lambda, never half;
// the share beyond a wall face that the checks take is what that pressure puts on the overhang,
// V_Ed,red = sigma_0d a_lambda per metre of wall. Only loads as the page writes them are compared.
void CheckStripFootingAsTyped(const TRecord& r, const std::string& aCompilation, bool aGerman, TFindings& f) {
    const std::string name = "strip-footing-line-load-as-typed";
    f.Checked(name);
    const TPZWPosition& position = *r.Position;
    const auto* load = dynamic_cast<const TLoadEC2*>(position.FLoad.get());
    const auto* beton = dynamic_cast<const TBetonEU*>(position.FBeton.get());
    if (r.NorthAmerican || !load || !beton || beton->FBauteilposition != btStreifenFundament) return;
    const double typed = load->FVd;
    if (!(typed > 0) || std::fabs(load->Fvd_r - typed / 2) > 1e-9 * typed ||
        std::fabs(load->Fvd_l - typed / 2) > 1e-9 * typed)
        return;
    // The position's row of the data compilation: from its number to the next position's.
    const std::string label = Text(400122) + ": " + position.FNumber + " ";
    const std::size_t begin = aCompilation.find(label);
    if (begin == std::string::npos) {
        f.Add(name, r.Name, "the data compilation has no row \"" + label + "\"");
    } else {
        const std::size_t from = begin + label.size();
        const std::size_t end = aCompilation.find(Text(400122) + ": ", from);
        std::istringstream words(aCompilation.substr(from, end == std::string::npos ? end : end - from));
        const std::set<std::string> cells{std::istream_iterator<std::string>(words),
                                          std::istream_iterator<std::string>()};
        const std::string asTyped = Decimals(typed, 0, aGerman), half = Decimals(typed / 2, 0, aGerman);
        if (!cells.count(asTyped) || cells.count(half))
            f.Add(name, r.Name,
                  "the data compilation's row shows " +
                      std::string(cells.count(half) ? half : "no " + asTyped) + " for the " + asTyped +
                      " kN/m typed");
    }
    const double overhang = beton->FFundamentueberstand_x.GetValueIn(lu_mm);
    const double width = position.FStuetze->FA.GetValueIn(lu_mm) + 2 * overhang;
    const double sigma = typed / (width / 1000);
    const std::string soil = Decimals(sigma, 2, aGerman) + " kN/m";
    const std::string halfSoil = Decimals(sigma / 2, 2, aGerman) + " kN/m";
    for (const auto& [type, text] : r.Reports) {
        if (!Contains(text, soil))
            f.Add(name, r.Name, "the " + type + " report does not derive sigma_0d = " + soil + "2");
        if (Contains(text, halfSoil))
            f.Add(name, r.Name, "the " + type + " report prints half the soil pressure, " + halfSoil + "2");
    }
    if (const auto* wall =
            dynamic_cast<const TResultEC2_Z90_9_901Wand*>(position.FResultList->CurrentResult());
        wall && wall->FItems)
        for (const TPZWDirection side : {qRight, qLeft})
            if (const TResultEC2_Z90_9_901Item* item = wall->FItems->GetItemByDirection(side);
                item && std::fabs(item->FVedred - sigma * overhang / 1000) > 1e-6 * (1 + item->FVedred))
                f.Add(name, r.Name,
                      std::string("the ") + (side == qRight ? "right" : "left") +
                          " side takes V_Ed,red = " + Decimals(item->FVedred, 2, false) +
                          " kN, the overhang carries sigma_0d a_lambda = " +
                          Decimals(sigma * overhang / 1000, 2, false) + " kN");
}

// CSA A23.3-04's stud spacing holds for every CSA position with studs, in the result and in the short
// report that prints it (S / S0; a two-sided wall's for each side): along a wall at most d / 2
// (11.3.8.1 as the program takes it) and, where the side's factored shear v_f exceeds
// 0.125 lambda phi_c f'c d_v (11.3.8.3), at most 0.35 d_v and 300 mm, with d_v = min(0.9 d, 0.72 h) as
// the program takes it; around a column at most 0.75 d, 0.5 d where v_f exceeds
// 0.56 lambda phi_c sqrt(f'c) (13.3.8.6); phi_c = 0.65 (8.4.2).
void CheckCsaSpacing(const TRecord& r, TFindings& f) {
    const std::string name = "csa-stud-spacing-within-its-limits";
    f.Checked(name);
    const TPZWPosition& position = *r.Position;
    const auto code = position.FBemessungsvorschrift;
    if ((code != bvCSAA23_3_04_SI && code != bvCSAA23_3_04_US) || r.Studs == 0 || !IsDesign(r.Kind)) return;
    TResultUS* result = position.FResultListUS->CurrentResult();
    const auto* beton = dynamic_cast<const TBetonUS*>(position.FBeton.get());
    const auto* load = dynamic_cast<const TLoadUS*>(position.FLoad.get());
    if (!result || !beton || !load) return;
    const double d = beton->Nutzhoehe(lu_mm), h = beton->FPlattendicke.GetValueIn(lu_mm);
    const double fc = beton->ConcreteStregth(su_N_mm2), lambda = beton->GetLambda(), phiC = 0.65;
    struct TLimit {
        std::string Side;  // the report's heading of the side, empty: the whole report
        double Limit = 0;
        std::string Why;
    };
    std::vector<TLimit> limits;
    if (r.Wall) {
        const double dv = std::min(0.9 * d, 0.72 * h);
        const double bound = 0.125 * lambda * phiC * fc * dv;
        const auto side = [&](const std::string& aHeading, double aVf) {
            TLimit l{aHeading, 0.5 * d, "d / 2"};
            if (aVf > bound && std::min(0.35 * dv, 300.0) < l.Limit) {
                l.Limit = std::min(0.35 * dv, 300.0);
                l.Why = "0.35 d_v, v_f = " + Decimals(aVf, 1, false) + " kN/m > " +
                        Decimals(bound, 1, false) + " kN/m";
            }
            limits.push_back(l);
        };
        const bool twoSided = position.FStuetze->FTyp == stWandZweiseitig;
        if (twoSided) side(Text(20000425), load->Fv_ul.GetValueIn(llu_N_mm));
        side(twoSided ? Text(20000426) : std::string(), load->Fv_ur.GetValueIn(llu_N_mm));
    } else {
        const double vf =
            result->FInnerCriticalSection ? result->FInnerCriticalSection->Fv_u.GetValueIn(su_N_mm2) : 0.0;
        const double bound = 0.56 * lambda * phiC * std::sqrt(fc);
        limits.push_back(
            {std::string(), (vf > bound ? 0.5 : 0.75) * d,
             std::string(vf > bound ? "0.5 d" : "0.75 d") + ", v_f = " + Decimals(vf, 3, false) + " MPa"});
    }
    // The result's spacing (a wall's smallest of its sides') within every limit.
    const double spacing = result->S().GetValueIn(lu_mm);
    for (const TLimit& l : limits)
        if (!(spacing > 0) || spacing > l.Limit + 1e-6)
            f.Add(name, r.Name,
                  "the result's spacing " + Decimals(spacing, 2, false) + " mm exceeds " +
                      Decimals(l.Limit, 2, false) + " mm (" + l.Why + ")");
    const auto report = r.Reports.find("short");
    if (report == r.Reports.end()) return;
    static const std::regex printed(R"(S / S0 = ([0-9]+(?:\.[0-9]+)?) (mm|in) / )");
    for (const TLimit& l : limits) {
        // The side's part of the report: from its heading to the other side's (the left one comes first).
        std::string part = report->second;
        if (!l.Side.empty()) {
            const std::size_t at = part.find(l.Side);
            part = at == std::string::npos ? std::string() : part.substr(at);
            if (l.Side == Text(20000425)) part = part.substr(0, part.find(Text(20000426)));
        }
        std::smatch m;
        if (!std::regex_search(part, m, printed)) {
            f.Add(name, r.Name,
                  "the short report prints no stud spacing S" +
                      (l.Side.empty() ? "" : " under \"" + l.Side + "\""));
            continue;
        }
        const bool inches = m[2] == "in";
        const double value = std::stod(m[1]) * (inches ? 25.4 : 1.0);
        const double printing = inches ? 0.0005 * 25.4 : 0.5;  // half the last digit printed
        if (value > l.Limit + printing || (!r.Wall && std::fabs(value - spacing) > printing))
            f.Add(name, r.Name,
                  "the short report prints S = " + m[1].str() + " " + m[2].str() +
                      (l.Side.empty() ? "" : " under \"" + l.Side + "\"") + ", the result's " +
                      Decimals(spacing, 2, false) + " mm, the limit " + Decimals(l.Limit, 2, false) +
                      " mm (" + l.Why + ")");
    }
}

// The DWG versions of the 2007 encoding on (2007, 2010, 2013) and the readers of a DWG.
constexpr int kLaterDwgVersions[] = {36, 48, 60};
const char* const kDwgReaders[] = {"libredwg", "libdxfrw"};

// A DWG of the 2007 encoding on holds what the DXF of its version holds. LibreDWG reads those
// files whole: its lines are compared in full, the model and the paper layout with their plot
// settings and the layout dictionary included, and it must find both layouts. libdxfrw reads the
// layouts of these forms from the wrong bits (see AlignDwgAndDxf; the DWG export test shows it on
// the sample) and ends its reading of the objects there: with it the model space is compared,
// its layers, blocks and entities.
void CheckLaterDwgForms(const TRecord& r, TFindings& f) {
    const std::string name = "dwg-2007-on-holds-what-its-dxf-holds";
    f.Checked(name);
    for (const TRecord::TLaterForm& form : r.LaterForms) {
        const std::string version = "DWG version code " + std::to_string(form.Version);
        for (int k = 0; k < 2; ++k) {
            if (!form.ReadOk[k])
                f.Add(name, r.Name, std::string(kDwgReaders[k]) + " finds a fault in its " + version);
            if (form.DwgLines[k] != form.DxfLines[k])
                f.Add(name, r.Name,
                      std::string(kDwgReaders[k]) + ", " + version + ": " +
                          testing::DwgDxfDifference(form.DwgLines[k], form.DxfLines[k]).substr(0, 300));
        }
        const auto layouts = std::count_if(form.DwgLines[0].begin(), form.DwgLines[0].end(),
                                           [](const std::string& l) { return l.rfind("layout ", 0) == 0; });
        const bool model = std::any_of(form.DwgLines[0].begin(), form.DwgLines[0].end(),
                                       [](const std::string& l) { return l.rfind("layout Model ", 0) == 0; });
        if (layouts < 2 || !model)
            f.Add(name, r.Name,
                  "libredwg finds " + std::to_string(layouts) + " layout(s) in its " + version +
                      (model ? "" : ", no model space") + ": the model and a paper layout are due");
    }
}

// ---- the sweep ----

// Writes a DWG form of the 2007 encoding on of the drawing of the family's position aIndex (aStem
// the files' path without extension) beside the DXF of its version (the 2013 DXF is the position's
// own, r.Dxf); returns how many files it wrote. All three forms of every position would double the
// sweep's time: each position takes one, in turn, shifted by one every three positions so that the
// forms do not follow the table's load levels (which repeat by threes); each family has every form
// over a third of its positions.
int WriteLaterDwgForms(TRecord& r, std::size_t aIndex, TCAD_Document& aDocument, double aScale,
                       const fs::path& aStem) {
    int written = 0;
    for (const int version : {kLaterDwgVersions[(aIndex + aIndex / 3) % 3]}) {
        TRecord::TLaterForm& form = r.LaterForms.emplace_back();
        form.Version = version;
        form.Dwg = aStem.string() + "." + std::to_string(version) + ".dwg";
        form.Dxf = version + 1 == kCadExportZipVersionCode
                       ? r.Dxf
                       : fs::path(aStem.string() + "." + std::to_string(version + 1) + ".dxf");
        EXPECT_EQ(WriteCadExportDocument(aDocument, form.Dwg.string(), version, aScale), 0) << r.Name;
        ++written;
        if (form.Dxf != r.Dxf) {
            EXPECT_EQ(WriteCadExportDocument(aDocument, form.Dxf.string(), version + 1, aScale), 0) << r.Name;
            ++written;
        }
    }
    return written;
}

// Reads the DWG forms of the 2007 encoding on of every record: each version's DXF files by ezdxf
// and its DWG files by each reader, in one run per version and reader, the nine runs side by side
// (each waits on its reader).
void ReadLaterDwgForms(std::vector<TRecord>& aRecords) {
    using TLines = std::vector<std::vector<std::string>>;
    struct TVersion {
        int Version = 0;
        std::vector<TRecord::TLaterForm*> Forms;
        std::future<TLines> Dxf, Dwg[2];
    };
    std::vector<TVersion> versions;
    for (const int version : kLaterDwgVersions) {
        TVersion& v = versions.emplace_back();
        v.Version = version;
        std::vector<fs::path> dwgs, dxfs;
        for (TRecord& r : aRecords)
            for (TRecord::TLaterForm& form : r.LaterForms)
                if (form.Version == version) {
                    v.Forms.push_back(&form);
                    dwgs.push_back(form.Dwg);
                    dxfs.push_back(form.Dxf);
                }
        if (v.Forms.empty()) continue;
        v.Dxf = std::async(std::launch::async, [dxfs] { return testing::ReadDxfSummaries(dxfs); });
        for (int k = 0; k < 2; ++k)
            v.Dwg[k] = std::async(std::launch::async,
                                  [dwgs, k] { return testing::ReadDwgFilesWith(kDwgReaders[k], dwgs); });
    }
    for (TVersion& v : versions) {
        if (v.Forms.empty()) continue;
        const TLines dxfLines = v.Dxf.get();
        for (int k = 0; k < 2; ++k) {
            const TLines dwgLines = v.Dwg[k].get();
            for (std::size_t i = 0; i < v.Forms.size(); ++i) {
                std::vector<std::string> dwg = dwgLines[i], dxf = dxfLines[i];
                v.Forms[i]->ReadOk[k] = testing::TakeReadOk(dwg, kDwgReaders[k], v.Version);
                testing::AlignDwgAndDxf(kDwgReaders[k], v.Version, dwg, dxf);
                v.Forms[i]->DwgLines[k] = std::move(dwg);
                v.Forms[i]->DxfLines[k] = std::move(dxf);
            }
        }
    }
}

// Reads drawings with read_sweep_drawings.py in one run: the drawing of each path (an archive's
// entries under "PATH!ENTRY").
std::map<std::string, TDrawing> ReadDrawings(const std::vector<fs::path>& aFiles,
                                             std::vector<std::string>* aEntries = nullptr) {
    std::map<std::string, TDrawing> drawings;
    if (aFiles.empty()) return drawings;
    const testing::TCommandRun run = testing::RunShell("command -p python3 '" PZW_READ_SWEEP_SCRIPT "'" +
                                                       testing::QuotedPaths(aFiles) + " 2>&1");
    TDrawing* current = nullptr;
    for (const std::string& line : testing::OutputLines(run)) {
        if (line.rfind("file ", 0) == 0) {
            current = &drawings[line.substr(5)];
            current->Read = true;
        } else if (line.rfind("entry ", 0) == 0) {
            if (aEntries) aEntries->push_back(line.substr(6));
        } else if (!current) {
            ADD_FAILURE() << "the drawing reader says: " << line;
        } else if (line.rfind("insunits ", 0) == 0) {
            current->InsUnits = line.substr(9);
        } else if (line.rfind("stud ", 0) == 0) {
            std::istringstream in(line.substr(5));
            double x = 0, y = 0;
            in >> x >> y;
            current->Studs.emplace_back(x, y);
        } else if (line.rfind("extent ", 0) == 0) {
            std::istringstream in(line.substr(7));
            in >> current->Extent[0] >> current->Extent[1] >> current->Extent[2] >> current->Extent[3];
        } else if (line.rfind("text ", 0) == 0) {
            current->Texts.push_back(line.substr(5));
        } else if (line.rfind("error ", 0) == 0) {
            current->Error = line.substr(6);
            current->Read = false;
        }
    }
    EXPECT_TRUE(run.Ok()) << run.Output.substr(0, 2000);
    return drawings;
}

// The text of each PDF, by pdftotext in one run (each file's text beside it).
std::map<fs::path, std::string> PdfTexts(const std::vector<fs::path>& aFiles) {
    std::map<fs::path, std::string> texts;
    if (aFiles.empty()) return texts;
    std::string script = "for f in" + testing::QuotedPaths(aFiles) +
                         "; do pdftotext -layout \"$f\" \"$f.txt\" || echo \"failed $f\"; done";
    const testing::TCommandRun run = testing::RunShell(script);
    EXPECT_TRUE(run.Ok() && run.Output.empty()) << run.Output.substr(0, 2000);
    for (const fs::path& f : aFiles) texts[f] = OneLine(FileText(f.string() + ".txt"));
    return texts;
}

// The text of a report as its pages draw it, an index run written as the message list's rich
// text writes it ("a<sub>\xCE\xBB</sub>"): pdftotext reads an index as plain letters, so a symbol
// set with its index and one printed raw read alike there.
std::string DrawnText(const TReportArchive& aArchive) {
    std::string text;
    for (const TArchivePage& page : aArchive.Pages)
        for (const TArchiveItem& item : page.Items) {
            if (item.Kind != TArchiveItemKind::Text || item.Text.empty()) continue;
            const char* tag = item.Script == TArchiveScript::Sub     ? "sub"
                              : item.Script == TArchiveScript::Super ? "sup"
                                                                     : nullptr;
            if (!tag) {
                text += " " + item.Text;
            } else {
                text += std::string("<") + tag + ">" + item.Text + "</" + tag + ">";
            }
        }
    return OneLine(text);
}

// The report as PDF, and beside it (".drawn.txt") its text as drawn (its pages kept in aPages
// where given).
fs::path WritePdf(const std::vector<std::uint8_t>& aStream, const fs::path& aFile,
                  TReportArchive* aPages = nullptr) {
    if (aStream.empty()) return {};
    TReportArchive archive = ReadReportArchive(aStream);
    const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
    std::ofstream(aFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    std::ofstream(aFile.string() + ".drawn.txt", std::ios::binary) << DrawnText(archive);
    if (aPages) *aPages = std::move(archive);
    return aFile;
}

std::string Slug(const std::string& aName) {
    std::string s;
    for (char c : aName) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return s;
}

// The reports' pictures as the program draws them where no drawing can be made (white, framed),
// at a quarter of the size asked for: the layout fits a picture into its place by its
// proportions, so that the pages come out as with pictures of the full size.
class TSmallFramedPictures final : public IReportPictureSource {
  public:
    std::optional<TStorePicture> DrawView(const TPZWPosition& aPosition, TGrafikAnsichtPZW aView,
                                          TGrafikDetail aDetail, int aWidth, int aHeight,
                                          const TDrawStep& aStep) override {
        return fFramed.DrawView(aPosition, aView, aDetail, std::max(1, aWidth / 4), std::max(1, aHeight / 4),
                                aStep);
    }

  private:
    TFramedPictureSource fFramed;
};

class OutputSweep : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fLibraries.Load(apptest::CalcLibraryDir().string()))
            << fLibraries.LoadError(TCalcFamily::EU) << fLibraries.LoadError(TCalcFamily::US);
        fSettings = std::make_unique<TIniSettings>(apptest::ShareDir() / "no-user-settings.ini",
                                                   TIniSettings::TAccess::ReadOnly);
        fData = std::make_unique<TdmPZW>(*fSettings);
        fData->Project().New(bvEC2);
        fFirst = fData->Project().GetCurrentPosition();
        fData->Project().FBauvorhaben = "Sweep";
        const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
        fDir = fs::path(out ? out : fs::temp_directory_path().string()) / "output_sweep" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(fDir);
        fs::create_directories(fDir);
        fSavedFormat = FormatSettings();
        fStart = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - fStart).count();
        std::cout << "[sweep] " << ::testing::UnitTest::GetInstance()->current_test_info()->name() << ": "
                  << fRecords.size() << " positions, " << fDocuments << " documents, " << seconds << " s\n";
        fData.reset();
        FormatSettings() = fSavedFormat;
        InitLanguageResources(9, (apptest::ShareDir() / "lang").string(), nullptr);
        SwitchUnitSystem(false);
    }

    // The program's language and number format.
    void Language(bool aGerman) {
        fGerman = aGerman;
        InitLanguageResources(LanguageInfo(aGerman ? lsDE_DE : lsEN_GB).StoredCode,
                              (apptest::ShareDir() / "lang").string(), nullptr);
        FormatSettings().DecimalSeparator = aGerman ? "," : ".";
        FormatSettings().ThousandSeparator = aGerman ? "." : ",";
    }

    // The position, added to the project, made current and calculated through the Calc command.
    TRecord& Calculate(const TSweepCase& aCase) {
        TRecord& r = fRecords.emplace_back();
        r.Name = aCase.Name;
        TProject& project = fData->Project();
        TPZWPosition* position = project.FPositions->DuplicatePosition(*aCase.Make());
        position->FNumber = "P" + std::to_string(fRecords.size());
        r.Position = position;
        fData->SetCurrentPosition(position);
        apptest::TFakeView view;
        apptest::TQueuedRunner runner;
        TCalcController controller(*fData, *dmPZWDB(), view, runner);
        controller.RefreshPlausibilities(false);
        if (!controller.Calc()) {
            r.Refused = true;
            const TPlausibilityList& messages = *position->FPlausibilityList;
            for (std::size_t i = 0; i < messages.Count(); ++i)
                if (messages[i].Typ() == ptError)
                    r.ResultErrors.push_back(std::to_string(messages[i].ID()) + " " +
                                             OneLine(messages[i].Description()));
            return r;
        }
        runner.RunAll(fLibraries);
        EXPECT_TRUE(view.Failures.empty())
            << r.Name << ": " << (view.Failures.empty() ? "" : view.Failures[0]);
        r.Questions = view.UmkonfektionierungAsked;
        const TCustomResult* result = position->CurrentResult();
        r.Kind = result ? result->FResultKind : rkNichtBerechnet;
        r.NorthAmerican = !position->IsBemessungsvorschriftEU();
        r.Inches = IsUSCustomaryCode(position->FBemessungsvorschrift);
        r.Wall = position->FStuetze->IsWandDurchgehend();
        r.Layout = position->FEinstellung->FLeistenanordnung;
        r.HeadUsed = position->IsStahlpilzVorhanden();
        r.Studs = ResultStuds(*position);
        // An edge runs RandA (left, right) or RandB (top, bottom) beyond the column's face.
        const TCustomStuetze& column = *position->FStuetze;
        const TLengthUnit unit = r.Inches ? lu_in : lu_mm;
        const double halfA = column.FA.GetValueIn(unit) / 2;
        const double halfB = (column.FTyp == stRund ? column.FA : column.FB).GetValueIn(unit) / 2;
        const double randA = column.FRandA.GetValueIn(unit), randB = column.FRandB.GetValueIn(unit);
        if (column.FRaender.Contains(srtLinks)) r.EdgeLeft = -(halfA + randA);
        if (column.FRaender.Contains(srtRechts)) r.EdgeRight = halfA + randA;
        if (column.FRaender.Contains(srtOben)) r.EdgeTop = halfB + randB;
        if (column.FRaender.Contains(srtUnten)) r.EdgeBottom = -(halfB + randB);
        const TAussparungList& gaps = position->FBeton->FAussparungen;
        for (int i = 0; i < gaps.Count(); ++i) {
            auto& polygon = r.Openings.emplace_back();
            for (const TPoint3D& p : gaps[i].FList.ToPointList()) polygon.emplace_back(p.x, p.y);
        }
        const TPlausibilityList& messages = *position->FPlausibilityList;
        for (std::size_t i = 0; i < messages.Count(); ++i)
            if (messages[i].Typ() == ptError && messages[i].Mode() == pmtResult) {
                r.ResultErrors.push_back(OneLine(messages[i].Description()));
                r.RailsForIntegrity =
                    r.RailsForIntegrity || messages[i].ID() == checkmessage::kRailsWithoutIntegrity;
            }
        return r;
    }

    // The result page's lines, the reports and the drawings of the current position.
    void MakeDocuments(TRecord& r, std::vector<fs::path>& aPdfs) {
        TPZWPosition& position = *r.Position;
        fData->SetCurrentPosition(&position);
        TProject& project = fData->Project();
        if (!r.NorthAmerican) {
            r.PageLines = EuropeanResultPageLines(position);
        } else if (const int id = ergebnisus::KindText(r.Kind, r.Wall).TextId) {
            r.PageLines.push_back(Text(id));
        }
        const std::string stem = Slug(position.FNumber + " " + r.Name);
        ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
        if (!r.NorthAmerican) {
            for (const TReportType type : {rtKurz, rtLang}) {
                TReportEU report(project, testing::EnvOrEmpty("PZW_TEST_PRINT_DIR"));
                report.SetToday("17.12.2026");
                report.SetPictureSource(&fPictures);
                report.BuildReport(type);
                const char* kind = type == rtKurz ? "short" : "long";
                const fs::path pdf =
                    WritePdf(report.Stream(), fDir / (stem + "." + kind + ".pdf"), &r.Pages[kind]);
                if (!pdf.empty()) aPdfs.push_back(pdf);
            }
        } else {
            TReportUS report(project, testing::EnvOrEmpty("PZW_TEST_PRINT_DIR"));
            report.SetToday("December 17, 2026");
            report.SetPictureSource(&fPictures);
            report.BuildReport(rtKurz);
            const fs::path pdf = WritePdf(report.Stream(), fDir / (stem + ".short.pdf"), &r.Pages["short"]);
            if (!pdf.empty()) aPdfs.push_back(pdf);
        }
        // The drawing as the single export writes it: DXF 2013, and DXF and DWG 2000.
        TCAD_Document plan, section;
        plan.New(true);
        section.New(true);
        TVelnorGrafik_2D_Draufsicht planView(plan, [&position] { return &position; });
        TVelnorGrafik_2D_Schnitt sectionView(section, [&position] { return &position; });
        const auto document = BuildCadExportOfViews(planView, sectionView);
        ASSERT_NE(document, nullptr) << r.Name;
        r.Dxf = fDir / (stem + ".dxf");
        r.Dxf2000 = fDir / (stem + ".2000.dxf");
        r.Dwg = fDir / (stem + ".2000.dwg");
        EXPECT_EQ(
            WriteCadExportDocument(*document, r.Dxf.string(), kCadExportZipVersionCode, planView.GetScale()),
            0);
        EXPECT_EQ(WriteCadExportDocument(*document, r.Dxf2000.string(), 13, planView.GetScale()), 0);
        EXPECT_EQ(WriteCadExportDocument(*document, r.Dwg.string(), 12, planView.GetScale()), 0);
        fDocuments += 4 + (r.NorthAmerican ? 1 : 2);
        fDocuments += WriteLaterDwgForms(r, static_cast<std::size_t>(&r - fRecords.data()), *document,
                                         planView.GetScale(), fDir / stem);
    }

    // The data compilation of the family's project (every European position; the North American
    // codes have none of their own positions' kind to compare): its PDF, or none.
    fs::path MakeDataCompilation(TFamily aFamily) {
        if (aFamily != TFamily::European || fRecords.empty()) return {};
        TProject& project = fData->Project();
        fData->SetCurrentPosition(fRecords.front().Position);
        ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
        TReportEU report(project, testing::EnvOrEmpty("PZW_TEST_PRINT_DIR"));
        report.SetToday("17.12.2026");
        report.BuildReport(rtDatenzusammenstellung);
        const fs::path pdf = WritePdf(report.Stream(), fDir / "data compilation.pdf");
        EXPECT_FALSE(pdf.empty());
        if (!pdf.empty()) ++fDocuments;
        return pdf;
    }

    // Sweeps the family: calculate, make the documents, read them back, check the invariants.
    void Sweep(TFamily aFamily) {
        Language(aFamily == TFamily::European);
        std::vector<fs::path> pdfs;
        for (const TSweepCase& c : Table(aFamily)) {
            TRecord& r = Calculate(c);
            if (r.Refused) continue;
            MakeDocuments(r, pdfs);
        }
        const fs::path compilation = MakeDataCompilation(aFamily);
        if (!compilation.empty()) pdfs.push_back(compilation);
        const auto texts = PdfTexts(pdfs);
        const std::string compilationText = compilation.empty() ? std::string() : texts.at(compilation);
        std::vector<fs::path> dxfs, dwgs, dxfs2000;
        for (TRecord& r : fRecords) {
            if (r.Refused) continue;
            const std::string stem = r.Dxf.string().substr(0, r.Dxf.string().size() - 4);
            for (const char* type : {"short", "long"})
                if (const auto t = texts.find(stem + "." + type + ".pdf"); t != texts.end()) {
                    r.Reports[type] = t->second;
                    r.DrawnReports[type] = FileText(t->first.string() + ".drawn.txt");
                }
            dxfs.push_back(r.Dxf);
            dxfs2000.push_back(r.Dxf2000);
            dwgs.push_back(r.Dwg);
        }
        const auto drawings = ReadDrawings(dxfs);
        const auto dxfLines = testing::ReadDxfSummaries(dxfs2000);
        std::vector<std::vector<std::string>> dwgLines[2];
        const char* readers[] = {"libredwg", "libdxfrw"};
        for (int k = 0; k < 2; ++k) dwgLines[k] = testing::ReadDwgFilesWith(readers[k], dwgs);
        std::size_t i = 0;
        for (TRecord& r : fRecords) {
            if (r.Refused) continue;
            if (const auto d = drawings.find(r.Dxf.string()); d != drawings.end()) r.Drawing = d->second;
            EXPECT_TRUE(r.Drawing.Read) << r.Name << ": " << r.Drawing.Error;
            for (int k = 0; k < 2; ++k) {
                std::vector<std::string> dwg = dwgLines[k][i];
                std::vector<std::string> dxf = dxfLines[i];
                testing::TakeReadOk(dwg);
                testing::AlignDwgAndDxf(readers[k], 12, dwg, dxf);
                for (const auto& l : dwg)
                    if (l.rfind("entity ", 0) == 0) r.DwgEntities[k].push_back(l);
                for (const auto& l : dxf)
                    if (l.rfind("entity ", 0) == 0) r.DxfEntities[k].push_back(l);
            }
            ++i;
        }
        ReadLaterDwgForms(fRecords);
        std::map<int, std::pair<int, int>> forms;  // version -> positions, of them with studs
        for (const TRecord& r : fRecords)
            for (const TRecord::TLaterForm& form : r.LaterForms) {
                ++forms[form.Version].first;
                if (r.Studs > 0) ++forms[form.Version].second;
            }
        std::cout << "[sweep] DWG forms of the 2007 encoding on:";
        for (const auto& [version, count] : forms)
            std::cout << " " << version << ": " << count.first << " (" << count.second << " with studs)";
        std::cout << "\n";
        TFindings findings;
        std::map<TResultKind, int> kinds;
        int refused = 0;
        for (const TRecord& r : fRecords) {
            std::string messages;
            for (const auto& e : r.ResultErrors) messages += e + " ";
            CheckLanguage(r.Name, "the message list", messages, fGerman, findings);
            if (r.Refused) {
                ++refused;
                std::cout << "[sweep]   refused by the input checks: " << r.Name << ":";
                for (const auto& e : r.ResultErrors) std::cout << " \"" << e << "\"";
                std::cout << "\n";
                continue;
            }
            ++kinds[r.Kind];
            std::cout << "[sweep]   " << r.Name << ": " << TEnumTable<TResultKind>::Names[r.Kind] << ", "
                      << r.Studs << " studs\n";
            CheckOneVerdict(r, findings);
            CheckFailedReadsAsFailed(r, findings);
            CheckPlacementNotes(r, findings);
            CheckCounts(r, findings);
            CheckOwnUnit(r.Name, r.Inches, r.Drawing, "its DXF", findings);
            CheckDxfAndDwg(r, findings);
            CheckNoStudInOpening(r, findings);
            CheckNoStudBeyondAFreeEdge(r, findings);
            CheckQuestionTitle(r, findings);
            CheckReportKeys(r, fGerman, findings);
            CheckLaterDwgForms(r, findings);
            CheckFailedWallPrintsItsCheck(r, fGerman, findings);
            CheckStripFootingAsTyped(r, compilationText, fGerman, findings);
            CheckCsaSpacing(r, findings);
            for (const auto& [type, text] : r.DrawnReports)
                CheckLanguage(r.Name, "the " + type + " report", text, fGerman, findings);
            for (const auto& [type, pages] : r.Pages)
                CheckPageBreaks(r.Name, "the " + type + " report", pages, findings);
            std::string page;
            for (const auto& l : r.PageLines) page += l + " ";
            CheckLanguage(r.Name, "the result page", page, fGerman, findings);
        }
        std::cout << "[sweep] result kinds:";
        for (const auto& [kind, count] : kinds)
            std::cout << " " << TEnumTable<TResultKind>::Names[kind] << "=" << count;
        std::cout << ", refused " << refused << "\n";
        findings.Report(aFamily == TFamily::European ? "European codes" : "North American codes");
    }

    TCalcLibraries fLibraries;
    std::unique_ptr<TIniSettings> fSettings;
    std::unique_ptr<TdmPZW> fData;
    TPZWPosition* fFirst = nullptr;
    fs::path fDir;
    std::vector<TRecord> fRecords;  // deque-like: only appended, never reallocated below (reserve)
    TFormatSettings fSavedFormat;
    std::chrono::steady_clock::time_point fStart;
    int fDocuments = 0;
    TSmallFramedPictures fPictures;
    bool fGerman = false;
};

// A project of mixed codes and units (the table's positions picked by name) for the documents
// of the whole project: the series reports, the tender text, the parts and order lists, the data
// compilation, and the ZIP of all positions made with each position current in turn.
TEST_F(OutputSweep, MixedProject) {
    fRecords.reserve(400);
    Language(false);
    const char* const picked[] = {"EC2 flat interior radial required",
                                  "EC2 flat edge half-orthogonal required",
                                  "EC2 flat interior radial beyond",
                                  "EC2 flat round half-orthogonal low",
                                  "SIA262:2013 flat interior half-orthogonal required",
                                  "approval wall one-sided required",
                                  "ACI318 US interior required",
                                  "ACI318 US interior beyond",
                                  "CSA A23.3 SI edge required",
                                  "ACI318 SI corner required"};
    std::vector<TSweepCase> all = Table(TFamily::European);
    for (auto& c : Table(TFamily::NorthAmerican)) all.push_back(std::move(c));
    for (const char* name : picked) {
        const auto c = std::find_if(all.begin(), all.end(),
                                    [&](const TSweepCase& x) { return x.Name.rfind(name, 0) == 0; });
        ASSERT_NE(c, all.end()) << name;
        const TRecord& r = Calculate(*c);
        ASSERT_FALSE(r.Refused) << name;
    }
    fData->Project().DeletePosition(fFirst);
    TProject& project = fData->Project();
    // Each position's own drawing, as the single export writes it with the position current.
    std::vector<fs::path> singles;
    for (TRecord& r : fRecords) {
        std::vector<fs::path> unused;
        fData->SetCurrentPosition(r.Position);
        TCAD_Document plan, section;
        plan.New(true);
        section.New(true);
        TPZWPosition& position = *r.Position;
        TVelnorGrafik_2D_Draufsicht planView(plan, [&position] { return &position; });
        TVelnorGrafik_2D_Schnitt sectionView(section, [&position] { return &position; });
        const auto document = BuildCadExportOfViews(planView, sectionView);
        ASSERT_NE(document, nullptr);
        r.Dxf = fDir / (Slug(r.Name) + ".dxf");
        ASSERT_EQ(
            WriteCadExportDocument(*document, r.Dxf.string(), kCadExportZipVersionCode, planView.GetScale()),
            0);
        singles.push_back(r.Dxf);
    }
    // The ZIP of all positions, once with each position current; the views draw the current one.
    TCAD_Document plan, section;
    plan.New(true);
    section.New(true);
    TdmPZW& data = *fData;
    TVelnorGrafik_2D_Draufsicht planView(plan, [&data] { return data.GetCurrentPosition(); });
    TVelnorGrafik_2D_Schnitt sectionView(section, [&data] { return data.GetCurrentPosition(); });
    std::vector<fs::path> zips;
    std::vector<std::vector<TCadExportPlan::TLeftOut>> leftOut;
    std::vector<std::vector<std::string>> entries;
    for (std::size_t k = 0; k < fRecords.size(); ++k) {
        data.SetCurrentPosition(fRecords[k].Position);
        const TCadExportPlan exportPlan = CadExportPlan(
            project, [&data](TPZWPosition& aPosition) { data.SetCurrentPosition(&aPosition); }, planView,
            sectionView);
        zips.push_back(fDir / ("all, " + std::to_string(k + 1) + " current.zip"));
        const TCadExportZipResult written = WriteCadExportZip(zips.back().string(), exportPlan.Positions);
        ASSERT_TRUE(written.Ok) << written.Error;
        entries.push_back(written.Entries);
        leftOut.push_back(exportPlan.LeftOut);
        ++fDocuments;
    }
    std::vector<fs::path> files = singles;
    files.insert(files.end(), zips.begin(), zips.end());
    const auto drawings = ReadDrawings(files);
    TFindings findings;
    for (std::size_t i = 0; i < fRecords.size(); ++i) {
        TRecord& r = fRecords[i];
        r.Drawing = drawings.at(r.Dxf.string());
        CheckOwnUnit(r.Name, r.Inches, r.Drawing, "its single DXF", findings);
        CheckFailedReadsAsFailed(r, findings);
    }
    // Each archive: every position is an entry in its own unit and drawn as its single export
    // draws it, or is left out with the message naming it; a failed position's entry says the
    // failure.
    for (std::size_t k = 0; k < zips.size(); ++k) {
        const std::string current = " (" + fRecords[k].Name + " current)";
        std::size_t entry = 0;
        for (std::size_t i = 0; i < fRecords.size(); ++i) {
            const TRecord& r = fRecords[i];
            // The project's position i is the record i (the first, empty position was deleted).
            const bool left = std::any_of(leftOut[k].begin(), leftOut[k].end(),
                                          [&](const TCadExportPlan::TLeftOut& o) { return o.Index == i; });
            if (left) continue;
            ASSERT_LT(entry, entries[k].size());
            const std::string key = zips[k].string() + "!" + entries[k][entry++];
            const auto d = drawings.find(key);
            ASSERT_NE(d, drawings.end()) << key;
            CheckOwnUnit(r.Name + current, r.Inches, d->second, "its ZIP entry", findings);
            const std::string same = "zip-entry-drawn-as-the-single-export";
            findings.Checked(same);
            // The same plan: its extents and its studs.
            bool equal = d->second.Studs.size() == r.Drawing.Studs.size();
            for (int e = 0; e < 4; ++e)
                equal = equal && std::fabs(d->second.Extent[e] - r.Drawing.Extent[e]) <=
                                     1e-3 * (1 + std::fabs(r.Drawing.Extent[e]));
            for (std::size_t s = 0; equal && s < r.Drawing.Studs.size(); ++s)
                equal = std::fabs(d->second.Studs[s].first - r.Drawing.Studs[s].first) < 1e-3 &&
                        std::fabs(d->second.Studs[s].second - r.Drawing.Studs[s].second) < 1e-3;
            if (!equal)
                findings.Add(same, r.Name + current,
                             "the entry's plan reaches x = " + std::to_string(d->second.Extent[2]) +
                                 " with " + std::to_string(d->second.Studs.size()) +
                                 " studs, the single export's x = " + std::to_string(r.Drawing.Extent[2]) +
                                 " with " + std::to_string(r.Drawing.Studs.size()));
            if (IsFailedResultKind(r.Kind)) {
                TRecord entryRecord = r;
                entryRecord.Name = r.Name + current;
                entryRecord.Drawing = d->second;
                entryRecord.Reports.clear();
                CheckFailedReadsAsFailed(entryRecord, findings);
            }
        }
    }
    // The documents of the whole project, in the program's language.
    ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
    std::vector<fs::path> pdfs;
    std::vector<std::string> names;
    std::vector<TReportArchive> layouts;  // the pages of each report made
    for (const TReportType type : {rtSerienkurzausdruck, rtSerienlangausdruck, rtAuschreibung, rtStueckliste,
                                   rtBestellliste, rtDatenzusammenstellung}) {
        data.SetCurrentPosition(fRecords[0].Position);
        TReportEU report(project, testing::EnvOrEmpty("PZW_TEST_PRINT_DIR"));
        report.SetToday("17.12.2026");
        report.SetPictureSource(&fPictures);
        report.BuildReport(type);
        const std::string name = std::string("European ") + std::string(TEnumTable<TReportType>::Names[type]);
        TReportArchive pages;
        const fs::path pdf = WritePdf(report.Stream(), fDir / (Slug(name) + ".pdf"), &pages);
        EXPECT_FALSE(pdf.empty()) << name;
        if (pdf.empty()) continue;
        pdfs.push_back(pdf);
        layouts.push_back(std::move(pages));
        names.push_back(name);
    }
    for (const TReportType type : {rtSerienkurzausdruck, rtDatenzusammenstellung}) {
        data.SetCurrentPosition(fRecords[6].Position);
        TReportUS report(project, testing::EnvOrEmpty("PZW_TEST_PRINT_DIR"));
        report.SetToday("December 17, 2026");
        report.SetPictureSource(&fPictures);
        report.BuildReport(type);
        const std::string name =
            std::string("North American ") + std::string(TEnumTable<TReportType>::Names[type]);
        TReportArchive pages;
        const fs::path pdf = WritePdf(report.Stream(), fDir / (Slug(name) + ".pdf"), &pages);
        EXPECT_FALSE(pdf.empty()) << name;
        if (pdf.empty()) continue;
        pdfs.push_back(pdf);
        layouts.push_back(std::move(pages));
        names.push_back(name);
    }
    fDocuments += static_cast<int>(pdfs.size() + singles.size());
    const auto texts = PdfTexts(pdfs);
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        const std::string& text = texts.at(pdfs[i]);
        CheckLanguage("the project", names[i], FileText(pdfs[i].string() + ".drawn.txt"), false, findings);
        CheckPageBreaks("the project", names[i], layouts[i], findings);
        // The tender text numbers its lines 1, 2, 3, ... and has a line for every position.
        if (names[i].find("rtAuschreibung") != std::string::npos) {
            const std::string name = "tender-text-numbers-its-lines";
            findings.Checked(name);
            // "<item> <description>": the items' numbers, in their order.
            const std::string column = Text(20000134).substr(0, 40);
            const std::string wall = Text(20000285).substr(0, 40);
            int expected = 1;
            for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
                if (text.compare(at + 1, column.size(), column) != 0 &&
                    text.compare(at + 1, wall.size(), wall) != 0)
                    continue;
                std::size_t begin = at;
                while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
                const std::string item = text.substr(begin, at - begin);
                if (item != std::to_string(expected))
                    findings.Add(name, "the project",
                                 "item " + item + " where " + std::to_string(expected) + " is due");
                ++expected;
            }
            // Every European position with studs has its lines, or is named among those left out
            // (a design whose messages hold errors is not tendered).
            const std::size_t leftOut = text.find(Text(20038430).substr(0, 30));
            const std::string named = leftOut == std::string::npos ? std::string() : text.substr(leftOut);
            const auto isNamed = [&](const std::string& aNumber) {
                return Contains(named, " " + aNumber + ",") || Contains(named, " " + aNumber + ".");
            };
            for (const TRecord& r : fRecords)
                if (!r.NorthAmerican && r.Studs > 0 &&
                    !Contains(text, Text(400122) + ": " + r.Position->FNumber + " ") &&
                    !isNamed(r.Position->FNumber))
                    findings.Add(name, r.Name, "has studs and no line in the tender text");
        }
    }
    findings.Report("the mixed project");
}

TEST_F(OutputSweep, EuropeanCodes) {
    fRecords.reserve(400);
    Sweep(TFamily::European);
}

TEST_F(OutputSweep, NorthAmericanCodes) {
    fRecords.reserve(400);
    Sweep(TFamily::NorthAmerican);
}

}  // namespace
}  // namespace pzw::test
