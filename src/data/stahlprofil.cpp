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

void TCustomStahlProfil::LoadFromDataSet(const TSqliteQuery& aSrcDataSet) {
    ProfilName = Trimmed(aSrcDataSet, "Profilname");
    GUID = Trimmed(aSrcDataSet, "GUID");
    Lfn_ID = Int32(aSrcDataSet, "Lfn_ID");
    Profil_ID = Int32(aSrcDataSet, "Profil_ID");
}

void TCustomStahlProfil::Assign(const TCustomStahlProfil& aSource) {
    ProfilName = aSource.ProfilName;
    GUID = aSource.GUID;
    Lfn_ID = aSource.Lfn_ID;
    Profil_ID = aSource.Profil_ID;
}

// The float columns of a UNP section, each read into the field of its name.
// clang-format off
#define PZW_UNP_FLOAT_FIELDS(X) \
    X(m) X(sw_A) X(sw_Av) X(sw_Aw) X(sw_Iy) X(sw_Wely) X(sw_Wy) X(sw_Wply) X(sw_iry) X(sw_Iz) X(sw_Welz) \
    X(sw_Wplz) X(sw_irz) X(sw_K_Ix) X(gw_e) X(gw_ac) X(gw_h) X(gw_b) X(gw_tw) X(gw_r) X(gw_r1) X(gw_h1) \
    X(gw_k) X(gw_t1) X(gw_a) X(gw_w) X(gw_Um) X(gw_Ut)
// clang-format on

void TStahlProfil_UNP::LoadFromDataSet(const TSqliteQuery& aSrcDataSet) {
    TCustom_U_Profil::LoadFromDataSet(aSrcDataSet);
#define PZW_READ_FIELD_(f) f = aSrcDataSet.Float(#f);
    PZW_UNP_FLOAT_FIELDS(PZW_READ_FIELD_)
#undef PZW_READ_FIELD_
    gw_DMmax = Trimmed(aSrcDataSet, "gw_DMmax");
}

void TStahlProfil_UNP::Assign(const TCustomStahlProfil& aSource) {
    const auto* source = dynamic_cast<const TStahlProfil_UNP*>(&aSource);
    if (!source) return;
    TCustom_U_Profil::Assign(aSource);
#define PZW_COPY_FIELD_(f) f = source->f;
    PZW_UNP_FLOAT_FIELDS(PZW_COPY_FIELD_)
#undef PZW_COPY_FIELD_
    gw_DMmax = source->gw_DMmax;
}

TStProfil_KonturPunkt& TStProfil_KonturList::AddNewKonturPunkt(double aX, double aY, double aBulge) {
    return FItems.emplace_back(List_ID, aX, aY, aBulge);
}

void TStProfil_KonturList::LoadListData_FromDataSet(const TSqliteQuery& aDataSet) {
    List_ID = Int32(aDataSet, "List_ID");
    Profil_ID = Int32(aDataSet, "Profil_ID");
    KonturArt = Int32(aDataSet, "KonturArt");
}

void TStProfil_KonturList::LoadItemsData_FromDataSet(TSqliteQuery& aDataSet) {
    Clear();
    while (aDataSet.Next()) {
        TStProfil_KonturPunkt& point = FItems.emplace_back(Int32(aDataSet, "List_ID"), aDataSet.Float("X"),
                                                           aDataSet.Float("Y"), aDataSet.Float("Bulge"));
        point.Lfn_ID = Int32(aDataSet, "Lfn_ID");
    }
}

TStProfil_KonturList& TStProfil_KonturLists::AddNewKonturList(std::int32_t aKonturArt) {
    TStProfil_KonturList& list = FItems.emplace_back();
    list.Profil_ID = Profil_ID;
    list.KonturArt = aKonturArt;
    return list;
}

void TStProfil_KonturLists::LoadFromSQL_WithLiteQuery(const TSqliteDatabase& aActiveConnection) {
    Clear();
    {
        TSqliteQuery lists(aActiveConnection, "SELECT * FROM TblStProfil_KonturList WHERE Profil_ID = ?1");
        lists.Bind(1, std::int64_t{Profil_ID});
        while (lists.Next()) AddNewKonturList(0).LoadListData_FromDataSet(lists);
    }
    for (auto& list : FItems) {
        TSqliteQuery points(aActiveConnection,
                            "SELECT * FROM TblStProfil_KonturPunkt WHERE List_ID = ?1 ORDER BY Lfn_ID");
        points.Bind(1, std::int64_t{list.List_ID});
        list.LoadItemsData_FromDataSet(points);
    }
}

bool TStahlpilzCalcItemList::LoadFromDB(int aMinProfilhoehe, int aMaxProfilhoehe, int aMinVSPType,
                                        int aMaxVSPType) {
    TdmPZWDB* module = dmPZWDB();
    if (!module) throw ECatalogueError("the catalogue module does not exist");
    return module->LoadMasseProMeter(*this, aMinProfilhoehe, aMaxProfilhoehe, aMinVSPType, aMaxVSPType);
}

}  // namespace pzw
