// The welded-mesh types offered per project kind and their bar spacing, diameter and
// cross-section per metre (built-in national tables).
#pragma once

#include <string>
#include <vector>

#include "parameter/core/domain_enums.h"

namespace pzw {

struct TBewehrungsmattenInfo {
    TMattensorteType Typ = mstNone;
    double Stababstand_x = 0, Stababstand_y = 0;          // bar spacing, mm
    double Stabdurchmesser_x = 0, Stabdurchmesser_y = 0;  // bar diameter, mm
    double Querschnitt_x = 0, Querschnitt_y = 0;          // cross-section per metre width, mm2/m

    void Clear() { *this = TBewehrungsmattenInfo{}; }
    // Fills the record from the table of the project kind: Swiss for pktCH; for pktEU the
    // Austrian table while the user-interface language is lsDE_AT, else the German one; pktUS
    // leaves the record alone. A type missing from the table gives a cleared record of that type.
    void Load(TMattensorteType aMattentyp, TProjektKennungType aProjektKennungType);
    static std::string MattentypToString(TMattensorteType aMattentyp);
    std::string Name() const { return MattentypToString(Typ); }
};

// The mesh types offered for a project kind, in catalogue order.
class TBewehrungsmatteList : public std::vector<TBewehrungsmattenInfo> {
  public:
    explicit TBewehrungsmatteList(TProjektKennungType aProjektKennungType);
};

}  // namespace pzw
