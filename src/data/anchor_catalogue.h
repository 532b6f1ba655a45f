// The stud-anchor products of the catalogue, held in memory after loading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"

namespace pzw {

// The anchor records themselves (TAnchorDB, TAnchorEUDB, TAnchorUSDB) belong to the parameter
// model, which refers to them by GUID.

// NameSI of a US anchor with every "," replaced by the decimal separator of the program's
// number format.
std::string GetNameSI(const catalogue::TAnchorUSDB& aAnchor);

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

using TAnchorListEU = TAnchorList<catalogue::TAnchorEUDB>;
using TAnchorListUS = TAnchorList<catalogue::TAnchorUSDB>;

// Ascending shaft diameter: -1, 0 or 1.
struct TAnchorEUComparer {
    static int Compare(const catalogue::TAnchorEUDB& aLeft, const catalogue::TAnchorEUDB& aRight) {
        return CompareAnchorEU(aLeft, aRight);
    }
};

// The anchors of the catalogue: European and US products.
class TPZWDB {
  public:
    TAnchorListEU& AnchorListEU() { return FAnchorListEU; }
    TAnchorListUS& AnchorListUS() { return FAnchorListUS; }
    const TAnchorListEU& AnchorListEU() const { return FAnchorListEU; }
    const TAnchorListUS& AnchorListUS() const { return FAnchorListUS; }
    catalogue::TAnchorEUDB& AddAnchorEU() { return FAnchorListEU.Add(); }
    catalogue::TAnchorUSDB& AddAnchorUS() { return FAnchorListUS.Add(); }
    void Clear() {
        FAnchorListEU.Clear();
        FAnchorListUS.Clear();
    }

  private:
    TAnchorListEU FAnchorListEU;
    TAnchorListUS FAnchorListUS;
};

}  // namespace pzw
