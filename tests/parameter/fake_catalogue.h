// A small catalogue with explicit rows for the tests: UNP channels with their standard head
// widths and section outlines, European and US stud products, and a few welded-mesh types.
// Installed for the lifetime of the object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "parameter/seams/catalogue_access.h"

namespace pzw {

class TFakeCatalogue : public ICatalogueAccess {
  public:
    struct TProfilRow {
        std::int32_t ID;
        double h, b, tw;
        std::vector<double> Standardbreiten;  // standard head widths (mm)
    };

    TFakeCatalogue() {
        // UNP rows (h, b, tw in mm); ID 1 is below the 100 mm the height list starts at.
        Profile = {{1, 80, 45, 6, {}},
                   {3, 120, 55, 7, {600, 800, 1000}},
                   {4, 140, 60, 7, {600, 800, 1000, 1200}},
                   {5, 160, 65, 7.5, {800, 1000, 1200, 1400}},
                   {6, 180, 70, 8, {1000, 1200, 1400, 1600}}};
        fPrevious = GetCatalogueAccess();
        SetCatalogueAccess(this);
        SetMattenHook(&Matte);
    }
    ~TFakeCatalogue() override {
        SetMattenHook(nullptr);
        SetCatalogueAccess(fPrevious);
    }
    TFakeCatalogue(const TFakeCatalogue&) = delete;
    TFakeCatalogue& operator=(const TFakeCatalogue&) = delete;

    catalogue::TAnchorEUDB& AddAnchorEU(const std::string& aGUID, double aDa, double aDk) {
        auto a = std::make_unique<catalogue::TAnchorEUDB>();
        a->GUID = StringToGUID(aGUID);
        a->da.SetValueAndUnit(aDa, lu_mm, true);
        a->dk.SetValueAndUnit(aDk, lu_mm, true);
        AnchorsEU.push_back(std::move(a));
        return *AnchorsEU.back();
    }

    bool LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                        catalogue::TStProfil_KonturLists* aKonturen) override {
        ++LoadCount;
        for (const auto& r : Profile) {
            if (r.ID != aID) continue;
            catalogue::TStahlProfil_UNP p;
            p.FProfil_ID = r.ID;
            p.FProfilName = "UNP " + std::to_string(static_cast<int>(r.h));
            p.Fgw_h = r.h;
            p.Fgw_b = r.b;
            p.Fgw_tw = r.tw;
            aProfil.Assign(p);
            if (aKonturen) {
                aKonturen->Clear();
                aKonturen->FProfil_ID = r.ID;
                // The channel outline, web on the left, one rounded corner.
                catalogue::TStProfil_KonturList* k = aKonturen->AddNewKonturList(1);
                k->AddNewKonturPunkt(0, 0, 0);
                k->AddNewKonturPunkt(r.b, 0, 0);
                k->AddNewKonturPunkt(r.b, r.tw, 0.25);
                k->AddNewKonturPunkt(r.tw, r.h - r.tw, 0);
                k->AddNewKonturPunkt(0, r.h, -0.5);
            }
            return true;
        }
        return false;
    }

    bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aList) override {
        aList.clear();
        for (const auto& r : Profile)
            if (r.h >= 100) aList.push_back({r.ID, r.h});
        return !aList.empty();
    }

    double GetStandartpilzGroesseMin(std::int32_t aProfilID, double x) override {
        for (const auto& r : Profile)
            if (r.ID == aProfilID)
                for (double w : r.Standardbreiten)
                    if (w >= x) return w;
        return 0.0;
    }

    double GetStandartpilzGroesseMax(std::int32_t aProfilID, double x) override {
        double best = 0.0;
        for (const auto& r : Profile)
            if (r.ID == aProfilID)
                for (double w : r.Standardbreiten)
                    if (w < x) best = w;
        return best;
    }

    const catalogue::TAnchorEUDB* GetAnchorEUByGUID(const TGUID& aGUID) const override {
        for (const auto& a : AnchorsEU)
            if (a->GUID == aGUID) return a.get();
        return nullptr;
    }

    const catalogue::TAnchorUSDB* GetAnchorUSByGUID(const TGUID&) const override { return nullptr; }

    // The mesh rows: R257 A of the European table (7 mm bars in x, 6 mm in y) and K 188 of the
    // Swiss one (6 mm both ways); every other type and kind has none.
    static catalogue::TMattenStaebe Matte(TMattensorteType aTyp, TProjektKennungType aKind) {
        if (aKind == pktEU && aTyp == mstR257A) return {7, 6, 257, 113};
        if (aKind == pktCH && aTyp == mstK188) return {6, 6, 188, 188};
        return {};
    }

    std::vector<TProfilRow> Profile;
    std::vector<std::unique_ptr<catalogue::TAnchorEUDB>> AnchorsEU;
    int LoadCount = 0;

  private:
    ICatalogueAccess* fPrevious = nullptr;
};

}  // namespace pzw
