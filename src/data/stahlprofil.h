// The sections of the steel-shear-head catalogue, their outlines and the small types shared by
// everything that handles a steel shear head.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parameter/domain_enums.h"

namespace pzw {

class TSqliteDatabase;
class TSqliteQuery;

class TCustomStahlProfil {
  public:
    virtual ~TCustomStahlProfil() = default;
    // Reads Profilname and GUID (both trimmed), Lfn_ID and Profil_ID of the current row.
    virtual void LoadFromDataSet(const TSqliteQuery& aSrcDataSet);
    // Copies the four fields.
    virtual void Assign(const TCustomStahlProfil& aSource);

    std::int32_t Lfn_DBID() const { return Lfn_ID; }

    std::string ProfilName;
    std::string GUID;
    std::int32_t Lfn_ID = 0;
    std::int32_t Profil_ID = 0;
};

class TCustom_U_Profil : public TCustomStahlProfil {};

// One UNP section: mass per metre (kg/m), section values in mm units, dimensions in mm.
class TStahlProfil_UNP : public TCustom_U_Profil {
  public:
    void LoadFromDataSet(const TSqliteQuery& aSrcDataSet) override;
    // Nothing at all unless aSource is a TStahlProfil_UNP; then every field.
    void Assign(const TCustomStahlProfil& aSource) override;

    double m = 0;
    double sw_A = 0, sw_Av = 0, sw_Aw = 0, sw_Iy = 0, sw_Wely = 0, sw_Wy = 0, sw_Wply = 0, sw_iry = 0,
           sw_Iz = 0, sw_Welz = 0, sw_Wplz = 0, sw_irz = 0, sw_K_Ix = 0;
    double gw_e = 0, gw_ac = 0, gw_h = 0, gw_b = 0, gw_tw = 0, gw_r = 0, gw_r1 = 0, gw_h1 = 0, gw_k = 0,
           gw_t1 = 0, gw_a = 0, gw_w = 0;
    std::string gw_DMmax;
    double gw_Um = 0, gw_Ut = 0;
};

// One outline vertex; Bulge as in polyline vertices (for the segment to the next vertex).
struct TStProfil_KonturPunkt {
    TStProfil_KonturPunkt() = default;
    TStProfil_KonturPunkt(std::int32_t aList_ID, double aX, double aY, double aBulge)
        : List_ID(aList_ID), X(aX), Y(aY), Bulge(aBulge) {}
    std::int32_t Lfn_ID = 0;  // order key
    std::int32_t List_ID = 0;
    double X = 0, Y = 0, Bulge = 0;
};

// One contour of a section; points in insertion order.
class TStProfil_KonturList {
  public:
    std::size_t Count() const { return FItems.size(); }
    // An index out of range raises std::out_of_range.
    const TStProfil_KonturPunkt& Items(std::size_t aIndex) const { return FItems.at(aIndex); }
    TStProfil_KonturPunkt& AddNewKonturPunkt(double aX, double aY, double aBulge);
    void Assign(const TStProfil_KonturList& aSource) { *this = aSource; }
    void Clear() { FItems.clear(); }
    // List_ID, Profil_ID and KonturArt of the current row.
    void LoadListData_FromDataSet(const TSqliteQuery& aDataSet);
    // Clears, then one point per remaining row.
    void LoadItemsData_FromDataSet(TSqliteQuery& aDataSet);
    void SetNewList_ID_AfterSave(std::int32_t aNewList_ID) { List_ID = aNewList_ID; }

    std::int32_t List_ID = 0;
    std::int32_t Profil_ID = 0;
    std::int32_t KonturArt = 0;  // kept and copied, never interpreted

  private:
    std::vector<TStProfil_KonturPunkt> FItems;
};

// All contours of one section.
class TStProfil_KonturLists {
  public:
    explicit TStProfil_KonturLists(std::int32_t aProfil_ID = 0) : Profil_ID(aProfil_ID) {}
    std::size_t Count() const { return FItems.size(); }
    const TStProfil_KonturList& Items(std::size_t aIndex) const { return FItems.at(aIndex); }
    TStProfil_KonturList& AddNewKonturList(std::int32_t aKonturArt);
    void Assign(const TStProfil_KonturLists& aSource) { *this = aSource; }
    void Clear() { FItems.clear(); }
    // Reads the contours of Profil_ID and their points from the catalogue.
    void LoadFromSQL_WithLiteQuery(const TSqliteDatabase& aActiveConnection);

    std::int32_t Profil_ID = 0;

  private:
    std::vector<TStProfil_KonturList> FItems;
};

struct TStProfil_KonturPunktComparer {
    static int Compare(const TStProfil_KonturPunkt& aLeft, const TStProfil_KonturPunkt& aRight) {
        return aLeft.Lfn_ID < aRight.Lfn_ID ? -1 : (aLeft.Lfn_ID > aRight.Lfn_ID ? 1 : 0);
    }
};
struct TStProfil_KonturListComparer {
    static int Compare(const TStProfil_KonturList& aLeft, const TStProfil_KonturList& aRight) {
        return aLeft.List_ID < aRight.List_ID ? -1 : (aLeft.List_ID > aRight.List_ID ? 1 : 0);
    }
};

// One available section height.
struct TStahlProfilhoehe {
    std::int32_t ProfilID = 0;
    double Hoehe = 0;  // gw_h, mm
};

// One candidate head configuration.
struct TStahlpilzCalcItem {
    std::int32_t ProfilID = 0;
    TVSPType VSPType = vspAuto;
    double MasseProMeter = 0;
    double t = 0;  // plate thickness, mm
};

class TStahlpilzCalcItemList : public std::vector<TStahlpilzCalcItem> {
  public:
    // LoadMasseProMeter of the program's catalogue module on this list.
    bool LoadFromDB(int aMinProfilhoehe, int aMaxProfilhoehe, int aMinVSPType, int aMaxVSPType);
};

}  // namespace pzw
