// Reading the sections of the steel-shear-head catalogue into the parameter model's profile
// classes, and the candidate head configurations of the steel-head design.
#pragma once

#include <cstdint>
#include <vector>

#include "parameter/core/domain_enums.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {

class TSqliteDatabase;
class TSqliteQuery;

// Profilname and GUID (both trimmed), Lfn_ID and Profil_ID of the current row.
void LoadFromDataSet(const TSqliteQuery& aSrcDataSet, catalogue::TCustomStahlProfil& aProfil);
// The base fields, then every section value and dimension of the column of the same name
// (gw_DMmax as trimmed text).
void LoadFromDataSet(const TSqliteQuery& aSrcDataSet, catalogue::TStahlProfil_UNP& aProfil);
// List_ID, Profil_ID and KonturArt of the current row.
void LoadListData_FromDataSet(const TSqliteQuery& aDataSet, catalogue::TStProfil_KonturList& aList);
// Clears the contour, then one point per remaining row.
void LoadItemsData_FromDataSet(TSqliteQuery& aDataSet, catalogue::TStProfil_KonturList& aList);
// Replaces the contours of aLists by those of its FProfil_ID, each with its points in order.
void LoadFromSQL_WithLiteQuery(const TSqliteDatabase& aActiveConnection,
                               catalogue::TStProfil_KonturLists& aLists);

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
