/*
 * Copies rows of catalogue queries into profile objects, matching columns to fields by name. The
 * row loaders read the current row and leave stepping to the caller, except the point loader,
 * which steps its query to the end. Contours load in two passes, first the lists of a profile,
 * then the points of each list by its List_ID.
 */
#include "data/stahlprofil.h"

#include "data/pzw_db.h"
#include "data/sqlite_query.h"
#include "platform/text_util.h"

namespace pzw {

namespace {

std::int32_t Int32(const TSqliteQuery& aQuery, std::string_view aColumn) {
    return static_cast<std::int32_t>(aQuery.Int(aColumn));
}

std::string Trimmed(const TSqliteQuery& aQuery, std::string_view aColumn) {
    const std::string text = aQuery.Text(aColumn);
    return std::string(textutil::Trim(text));
}

}  // namespace

void LoadFromDataSet(const TSqliteQuery& aSrcDataSet, catalogue::TCustomStahlProfil& aProfil) {
    aProfil.FProfilName = Trimmed(aSrcDataSet, "Profilname");
    aProfil.FGUID = Trimmed(aSrcDataSet, "GUID");
    aProfil.FLfn_ID = Int32(aSrcDataSet, "Lfn_ID");
    aProfil.FProfil_ID = Int32(aSrcDataSet, "Profil_ID");
}

// The float columns of a UNP section, each read into the field of its name.
// clang-format off
#define PZW_UNP_FLOAT_FIELDS(X) \
    X(m) X(sw_A) X(sw_Av) X(sw_Aw) X(sw_Iy) X(sw_Wely) X(sw_Wy) X(sw_Wply) X(sw_iry) X(sw_Iz) X(sw_Welz) \
    X(sw_Wplz) X(sw_irz) X(sw_K_Ix) X(gw_e) X(gw_ac) X(gw_h) X(gw_b) X(gw_tw) X(gw_r) X(gw_r1) X(gw_h1) \
    X(gw_k) X(gw_t1) X(gw_a) X(gw_w) X(gw_Um) X(gw_Ut)
// clang-format on

void LoadFromDataSet(const TSqliteQuery& aSrcDataSet, catalogue::TStahlProfil_UNP& aProfil) {
    // The cast picks the base overload; without it the call would resolve to this function again
    // and never end.
    LoadFromDataSet(aSrcDataSet, static_cast<catalogue::TCustomStahlProfil&>(aProfil));
// For gw_h this becomes aProfil.Fgw_h = aSrcDataSet.Float("gw_h"), so a new entry in the field
// list needs both a field and a column of that name.
#define PZW_READ_FIELD_(f) aProfil.F##f = aSrcDataSet.Float(#f);
    PZW_UNP_FLOAT_FIELDS(PZW_READ_FIELD_)
#undef PZW_READ_FIELD_
    aProfil.Fgw_DMmax = Trimmed(aSrcDataSet, "gw_DMmax");
}

void LoadListData_FromDataSet(const TSqliteQuery& aDataSet, catalogue::TStProfil_KonturList& aList) {
    aList.FList_ID = Int32(aDataSet, "List_ID");
    aList.FProfil_ID = Int32(aDataSet, "Profil_ID");
    aList.FKonturArt = Int32(aDataSet, "KonturArt");
}

void LoadItemsData_FromDataSet(TSqliteQuery& aDataSet, catalogue::TStProfil_KonturList& aList) {
    aList.Clear();
    while (aDataSet.Next()) {
        auto point = std::make_unique<catalogue::TStProfil_KonturPunkt>(
            Int32(aDataSet, "List_ID"), aDataSet.Float("X"), aDataSet.Float("Y"), aDataSet.Float("Bulge"));
        point->FLfn_ID = Int32(aDataSet, "Lfn_ID");
        aList.Add(std::move(point));
    }
}

void LoadFromSQL_WithLiteQuery(const TSqliteDatabase& aActiveConnection,
                               catalogue::TStProfil_KonturLists& aLists) {
    aLists.Clear();
    {
        TSqliteQuery lists(aActiveConnection, "SELECT * FROM TblStProfil_KonturList WHERE Profil_ID = ?1");
        // The explicit std::int64_t is needed: a 32-bit id would fit the integer and the double
        // overload equally well.
        lists.Bind(1, std::int64_t{aLists.FProfil_ID});
        while (lists.Next()) LoadListData_FromDataSet(lists, *aLists.AddNewKonturList(0));
    }
    // The query text is the same for each list, so the statement prepared for the first one is
    // reused for the others.
    for (std::size_t i = 0; i < aLists.Count(); ++i) {
        catalogue::TStProfil_KonturList& list = *aLists[i];
        TSqliteQuery points(aActiveConnection,
                            "SELECT * FROM TblStProfil_KonturPunkt WHERE List_ID = ?1 ORDER BY Lfn_ID");
        points.Bind(1, std::int64_t{list.FList_ID});
        LoadItemsData_FromDataSet(points, list);
    }
}

bool TStahlpilzCalcItemList::LoadFromDB(int aMinProfilhoehe, int aMaxProfilhoehe, int aMinVSPType,
                                        int aMaxVSPType) {
    TdmPZWDB* module = dmPZWDB();
    // A missing module is an error of its own, so a false answer can come only from the module's
    // load.
    if (!module) throw ECatalogueError("the catalogue module does not exist");
    return module->LoadMasseProMeter(*this, aMinProfilhoehe, aMaxProfilhoehe, aMinVSPType, aMaxVSPType);
}

}  // namespace pzw
