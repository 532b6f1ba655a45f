// What the parameter model reads of the product catalogues: the channel profiles of the steel
// shear head with their section outlines, the available profile heights and standard head
// sizes, the stud anchors by GUID, and the bars of the welded-mesh types. The catalogues
// themselves live in a higher layer, which installs its implementation of ICatalogueAccess and
// its mesh tables once at start-up; with none installed every question is answered "not in the
// catalogue".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "parameter/core/domain_enums.h"
#include "persist/persist_lists.h"
#include "persist/persist_rtti.h"
#include "persist/persist_types.h"
#include "units/quantities.h"

namespace pzw {

// The catalogue's records as the parameter model reads them; the catalogue layer (src/data)
// fills them from its databases.
namespace catalogue {

// ---- steel profiles ----

class TCustomStahlProfil : public TObject {
    PZW_PERSIST_CLASS(TCustomStahlProfil)
  public:
    virtual void Assign(const TCustomStahlProfil& aSource);

    std::string FProfilName;
    std::string FGUID;
    std::int32_t FLfn_ID = 0;
    std::int32_t FProfil_ID = 0;
};

class TCustom_U_Profil : public TCustomStahlProfil {
    PZW_PERSIST_CLASS(TCustom_U_Profil)
};

// A UNP channel; dimensions in mm. Created empty (all values 0).
class TStahlProfil_UNP : public TCustom_U_Profil {
    PZW_PERSIST_CLASS(TStahlProfil_UNP)
  public:
    // Copies everything, but only from another UNP profile; any other source changes nothing.
    void Assign(const TCustomStahlProfil& aSource) override;

    double Fm = 0.0;
    double Fsw_A = 0.0;
    double Fsw_Av = 0.0;
    double Fsw_Aw = 0.0;
    double Fsw_Iy = 0.0;
    double Fsw_Wely = 0.0;
    double Fsw_Wy = 0.0;
    double Fsw_Wply = 0.0;
    double Fsw_iry = 0.0;
    double Fsw_Iz = 0.0;
    double Fsw_Welz = 0.0;
    double Fsw_Wplz = 0.0;
    double Fsw_irz = 0.0;
    double Fsw_K_Ix = 0.0;
    double Fgw_e = 0.0;
    double Fgw_ac = 0.0;
    double Fgw_h = 0.0;   // section height
    double Fgw_b = 0.0;   // flange width
    double Fgw_tw = 0.0;  // web thickness
    double Fgw_r = 0.0;
    double Fgw_r1 = 0.0;
    double Fgw_h1 = 0.0;
    double Fgw_k = 0.0;
    double Fgw_t1 = 0.0;
    double Fgw_a = 0.0;
    double Fgw_w = 0.0;
    std::string Fgw_DMmax;
    double Fgw_Um = 0.0;
    double Fgw_Ut = 0.0;
};

// One vertex of a section outline (mm); the bulge as in polyline vertices.
class TStProfil_KonturPunkt : public TObject {
    PZW_PERSIST_CLASS(TStProfil_KonturPunkt)
  public:
    TStProfil_KonturPunkt() = default;
    TStProfil_KonturPunkt(std::int32_t aList_ID, double aX, double aY, double aBulge)
        : FList_ID(aList_ID), FX(aX), FY(aY), FBulge(aBulge) {}

    std::int32_t FLfn_ID = 0;
    std::int32_t FList_ID = 0;
    double FX = 0.0;
    double FY = 0.0;
    double FBulge = 0.0;
};

// One outline of a section: its points in order.
class TStProfil_KonturList : public TObjectList<TStProfil_KonturPunkt> {
    PZW_PERSIST_CLASS(TStProfil_KonturList)
  public:
    void Assign(const TStProfil_KonturList& aSource);
    TStProfil_KonturPunkt* AddNewKonturPunkt(double aX, double aY, double aBulge);
    int GetCount() const { return static_cast<int>(Count()); }
    // Raises std::out_of_range outside 0 .. GetCount() - 1.
    const TStProfil_KonturPunkt& GetItem(int aIndex) const {
        return *FItems.at(static_cast<std::size_t>(aIndex));
    }

    std::int32_t FList_ID = 0;
    std::int32_t FProfil_ID = 0;
    std::int32_t FKonturArt = 0;  // stored and copied, never interpreted
};

// All outlines of one section; the first is the section outline.
class TStProfil_KonturLists : public TObjectList<TStProfil_KonturList> {
    PZW_PERSIST_CLASS(TStProfil_KonturLists)
  public:
    TStProfil_KonturLists() = default;
    explicit TStProfil_KonturLists(std::int32_t aProfil_ID) : FProfil_ID(aProfil_ID) {}

    void Assign(const TStProfil_KonturLists& aSource);
    TStProfil_KonturList* AddNewKonturList(std::int32_t aKonturArt);
    int GetCount() const { return static_cast<int>(Count()); }
    // Raises std::out_of_range outside 0 .. GetCount() - 1.
    const TStProfil_KonturList& GetItem(int aIndex) const {
        return *FItems.at(static_cast<std::size_t>(aIndex));
    }

    std::int32_t FProfil_ID = 0;
};

// One available profile height (mm) and a profile of that height.
struct TStahlProfilhoehe {
    std::int32_t ProfilID = 0;
    double Hoehe = 0.0;
};

// ---- stud anchors ----

struct TAnchorDB {
    virtual ~TAnchorDB() = default;
    std::int32_t ID = 0;
    std::string Name;
    TGUID GUID;
};

// A European stud product; lengths created in mm, the area in mm2, the force in kN.
struct TAnchorEUDB : TAnchorDB {
    TLengthValue da{0.0, lu_mm};  // shank diameter
    TLengthValue dk{0.0, lu_mm};  // head diameter
    TLengthValue hkb{0.0, lu_mm};
    TLengthValue hk{0.0, lu_mm};
    TSurfaceValue A{0.0, su_mm2};
    TForceValue Fzd{0.0, fu_kN};
    TStressValue fyk{0.0, su_N_mm2};
    TLengthValue lmin{0.0, lu_mm};
    TLengthValue lmax{0.0, lu_mm};
};

// A US stud product; lengths in in, the area in in2, the strength in psi.
struct TAnchorUSDB : TAnchorDB {
    TLengthValue da{0.0, lu_in};
    TSurfaceValue A{0.0, su_in2};
    TStressValue fyt{0.0, su_psi};
    TLengthValue lmin{0.0, lu_in};
    TLengthValue lmax{0.0, lu_in};
    std::string NameUS;
    std::string NameSI;
    TLengthValue D_head{0.0, lu_in};
    TLengthValue t_head{0.0, lu_in};
    TLengthValue b_rail{0.0, lu_in};
    TLengthValue t_rail{0.0, lu_in};
};

}  // namespace catalogue

// Orders two European products by ascending shank diameter: -1, 0 or 1.
int CompareAnchorEU(const catalogue::TAnchorEUDB& aLeft, const catalogue::TAnchorEUDB& aRight);

// ---- the catalogue seam ----

class ICatalogueAccess {
  public:
    virtual ~ICatalogueAccess() = default;

    // Whether the steel-profile questions below can be answered: false while the steel-shear-head
    // catalogue is not open (missing or refused), and the model is then answered "not in the
    // catalogue" without asking.
    virtual bool SteelProfilesAvailable() const { return true; }

    // Loads the UNP profile with this Profil_ID into aProfil and, when aKonturen is given,
    // replaces its outlines by the profile's. True only when exactly one profile matched.
    virtual bool LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                                catalogue::TStProfil_KonturLists* aKonturen) = 0;
    // Replaces aList by one entry per distinct profile height of at least 100 mm, in catalogue
    // order; true when there was any.
    virtual bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aList) = 0;
    // The smallest standard head width (mm) of the profile that is at least x; 0 when none.
    virtual double GetStandartpilzGroesseMin(std::int32_t aProfilID, double x) = 0;
    // The largest standard head width (mm) of the profile that is below x; 0 when none.
    virtual double GetStandartpilzGroesseMax(std::int32_t aProfilID, double x) = 0;
    // The product with this GUID, or null.
    virtual const catalogue::TAnchorEUDB* GetAnchorEUByGUID(const TGUID& aGUID) const = 0;
    virtual const catalogue::TAnchorUSDB* GetAnchorUSByGUID(const TGUID& aGUID) const = 0;
};

// The process-wide catalogue (not owned); null until a catalogue is installed. Set it once at
// start-up, before any parameter object asks; each calculation library holds its own.
void SetCatalogueAccess(ICatalogueAccess* aCatalogue);
ICatalogueAccess* GetCatalogueAccess();

// The questions of the parameter model, answered by the installed catalogue or, without one,
// as "not in the catalogue" (false, 0, null; the lists and profiles stay untouched).
namespace catalogue {
bool LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                    catalogue::TStProfil_KonturLists* aKonturen);
bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aList);
double GetStandartpilzGroesseMin(std::int32_t aProfilID, double x);
double GetStandartpilzGroesseMax(std::int32_t aProfilID, double x);
}  // namespace catalogue

// ---- welded meshes ----

namespace catalogue {

// The bars of a welded-mesh type: diameters in mm, cross-sections per metre width in mm2/m.
struct TMattenStaebe {
    double Stabdurchmesser_x = 0.0;
    double Stabdurchmesser_y = 0.0;
    double Querschnitt_x = 0.0;
    double Querschnitt_y = 0.0;
};

}  // namespace catalogue

// The bars of aMattentyp in the national mesh table of the project kind; all zero for a type
// the table lacks and for a project kind without mesh tables.
using TMattenHook = catalogue::TMattenStaebe (*)(TMattensorteType aMattentyp,
                                                 TProjektKennungType aProjektKennung);
// Installs the mesh tables (null: every mesh type has no bars).
void SetMattenHook(TMattenHook aHook);

namespace catalogue {
// The installed tables' answer; all zero without tables.
TMattenStaebe LoadMattenStaebe(TMattensorteType aMattentyp, TProjektKennungType aProjektKennung);
}  // namespace catalogue

// ---- language texts ----

// The text with a numeric language-text id, or aFallback when the text is empty or "?".
using TGetResHook = std::string (*)(int aId, const std::string& aFallback);
// Installs the language-text service (null: every text is its fallback).
void SetGetResHook(TGetResHook aHook);
std::string GetRes(int aId, const std::string& aFallback);

}  // namespace pzw
