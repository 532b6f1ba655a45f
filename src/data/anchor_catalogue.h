// The stud-anchor products of the catalogue, held in memory after loading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/persist_types.h"
#include "units/quantities.h"

namespace pzw {

class TAnchorDB {
  public:
    virtual ~TAnchorDB() = default;
    std::int32_t ID = 0;  // AnchorID of the catalogue
    std::string Name;
    TGUID GUID;
};

// Every value in the unit of the catalogue column, zero after creation.
class TAnchorEUDB : public TAnchorDB {
  public:
    TLengthValue da{0, lu_mm};   // shaft diameter
    TLengthValue dk{0, lu_mm};   // head diameter
    TLengthValue hkb{0, lu_mm};  // rim height
    TLengthValue hk{0, lu_mm};
    TSurfaceValue A{0, su_mm2};  // shaft cross-section
    TForceValue Fzd{0, fu_kN};   // design capacity of one anchor
    TStressValue fyk{0, su_N_mm2};
    TLengthValue lmin{0, lu_mm};
    TLengthValue lmax{0, lu_mm};

    TLengthValue& Ankerdurchmesser() { return da; }
    TLengthValue& Kopfdurchmesser() { return dk; }
    TLengthValue& Randhoehe() { return hkb; }
    TSurfaceValue& Ankerquerschnitt() { return A; }
    TForceValue& Tragfaehigkeit() { return Fzd; }
    TLengthValue& MinAnkerlaenge() { return lmin; }
    TLengthValue& MaxAnkerlaenge() { return lmax; }
};

class TAnchorUSDB : public TAnchorDB {
  public:
    TLengthValue da{0, lu_in};  // stud diameter (column D)
    TSurfaceValue A{0, su_in2};
    TStressValue fyt{0, su_psi};
    TLengthValue lmin{0, lu_in};
    TLengthValue lmax{0, lu_in};
    TLengthValue D_head{0, lu_in};
    TLengthValue t_head{0, lu_in};
    TLengthValue b_rail{0, lu_in};
    TLengthValue t_rail{0, lu_in};
    std::string NameUS;
    std::string NameSI;  // as stored, with a decimal comma

    // NameSI with every "," replaced by the decimal separator of the program's number format.
    std::string GetNameSI() const;
};

template <class TAnchor>
class TAnchorList {
  public:
    std::size_t Count() const { return FItems.size(); }
    TAnchor& operator[](std::size_t aIndex) const { return *FItems.at(aIndex); }
    TAnchor& Add() { return *FItems.emplace_back(std::make_unique<TAnchor>()); }
    void Clear() { FItems.clear(); }
    // The first anchor in list order with this GUID; null when none.
    TAnchor* GetAnchorByGUID(const TGUID& aGUID) const {
        for (const auto& item : FItems)
            if (item->GUID == aGUID) return item.get();
        return nullptr;
    }
    // The text form "{...}"; a malformed text raises EConvertError.
    TAnchor* GetAnchorByGUID(std::string_view aGUID) const { return GetAnchorByGUID(StringToGUID(aGUID)); }

  private:
    std::vector<std::unique_ptr<TAnchor>> FItems;
};

using TAnchorListEU = TAnchorList<TAnchorEUDB>;
using TAnchorListUS = TAnchorList<TAnchorUSDB>;

// Ascending shaft diameter: -1, 0 or 1.
struct TAnchorEUComparer {
    static int Compare(const TAnchorEUDB& aLeft, const TAnchorEUDB& aRight);
};

// The anchors of the catalogue: European and US products.
class TPZWDB {
  public:
    TAnchorListEU& AnchorListEU() { return FAnchorListEU; }
    TAnchorListUS& AnchorListUS() { return FAnchorListUS; }
    const TAnchorListEU& AnchorListEU() const { return FAnchorListEU; }
    const TAnchorListUS& AnchorListUS() const { return FAnchorListUS; }
    TAnchorEUDB& AddAnchorEU() { return FAnchorListEU.Add(); }
    TAnchorUSDB& AddAnchorUS() { return FAnchorListUS.Add(); }
    void Clear() {
        FAnchorListEU.Clear();
        FAnchorListUS.Clear();
    }

  private:
    TAnchorListEU FAnchorListEU;
    TAnchorListUS FAnchorListUS;
};

}  // namespace pzw
