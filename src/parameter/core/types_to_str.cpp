/*
 * Turns enumeration values into the short strings shown to the user, along two routes. A fixed
 * designation is picked from an array by the value's distance from a first member; a translatable
 * word is fetched through GetRes by a number paired with the value. The functions keep no state
 * beyond constant tables and can be called in any order. What an unlisted value yields differs by
 * function: the empty string, "?" or, for the spacer type, a language text.
 */
#include "parameter/core/types_to_str.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "parameter/seams/catalogue_access.h"
#include "units/format_settings.h"

namespace pzw {

namespace {

// The language text of the id; empty when there is none.
std::string Text(int aId) {
    return GetRes(aId, "");
}

// The language text of the value's id in aIds (value, id pairs); empty for another value.
template <class E>
std::string TextOf(E aValue, std::initializer_list<std::pair<E, int>> aIds) {
    // E is taken from aValue alone, because a braced pair gives the compiler nothing to deduce
    // from. The search stops at the first match, so the order of the pairs would matter only if a
    // value were listed twice.
    for (const auto& [value, id] : aIds)
        if (value == aValue) return Text(id);
    return {};
}

// The entry of aTexts at aValue's distance from aFirst; aOther outside the range.
template <class E, std::size_t N>
std::string FromRange(E aValue, E aFirst, const std::array<const char*, N>& aTexts,
                      const std::string& aOther) {
    // Holds only while the members from aFirst on are numbered without gaps in the order of
    // aTexts. A member inserted in the middle shifts each later text by one without a compile
    // error, so enumeration and table must change together.
    const int index = static_cast<int>(aValue) - static_cast<int>(aFirst);
    // The lower bound is tested before the cast, as a negative index turned into size_t would
    // become a huge one.
    return index >= 0 && index < static_cast<int>(N) ? aTexts[static_cast<std::size_t>(index)] : aOther;
}

}  // namespace

std::string TToStr::Abstandhalter(TAbstandhalterType aValue) {
    switch (aValue) {
        case ahtDSKV:
            return "DS-KV";
        case ahtDSLW:
            return "DS-LW";
        case ahtRQT:
            return "RQT";
        case ahtDSMX:
            return "DS-MX";
        default:
            return Text(20000322);
    }
}

// The bands include both ends: a cover of 22 still gives "20", while 23 to 27 give "25". How far
// they reach depends on the type: ahtRQT ends at 32, ahtDSLW at 37 and ahtDSKV at 42; other types
// have no size.
std::string TToStr::AbstandhalterGroesse(TAbstandhalterType aValue, double c) {
    const bool kvLwRqt = aValue == ahtDSKV || aValue == ahtDSLW || aValue == ahtRQT;
    if (kvLwRqt && c >= 20 && c <= 22) return "20";
    if (kvLwRqt && c >= 23 && c <= 27) return "25";
    if (kvLwRqt && c >= 28 && c <= 32) return "30";
    if ((aValue == ahtDSKV || aValue == ahtDSLW) && c >= 33 && c <= 37) return "35";
    if (aValue == ahtDSKV && c >= 38 && c <= 42) return "40";
    return {};
}

std::string TToStr::Bauteilposition(TBauteilposition aValue) {
    return TextOf(aValue, {{btMassivDecke, 400064},
                           {btElementDecke, 400065},
                           {btFundamentPlatte, 400066},
                           {btEinzelfundament, 400404},
                           {btStreifenFundament, 20000240}});
}

std::string TToStr::Bemessungsvorschrift(TBemessungsvorschriftPZW aValue) {
    return TextOf(aValue, {{bvSIA, 400205},
                           {bvEC2, 400206},
                           {bvGutachten, 400204},
                           {bvSIA262_2013, 20000053},
                           {bvSIA262_2013Gutachten, 20000054},
                           {bvEC2_Z_90_9_901, 20000235},
                           {bvACI318_11_US, 20000364},
                           {bvACI318_11_SI, 20000365},
                           {bvCSAA23_3_04_US, 20000366},
                           {bvCSAA23_3_04_SI, 20000367}});
}

std::string TToStr::BemessungsvorschriftKurz(TBemessungsvorschriftPZW aValue) {
    // The _US and _SI members share one fixed name, so the short form cannot be turned back into
    // the member; Bemessungsvorschrift keeps them apart by separate ids.
    if (aValue == bvACI318_11_US || aValue == bvACI318_11_SI) return "ACI";
    if (aValue == bvCSAA23_3_04_US || aValue == bvCSAA23_3_04_SI) return "CSA";
    return TextOf(aValue, {{bvSIA, 20000117},
                           {bvEC2, 20000121},
                           {bvGutachten, 20000118},
                           {bvSIA262_2013, 20000119},
                           {bvSIA262_2013Gutachten, 20000120},
                           {bvEC2_Z_90_9_901, 20000306}});
}

std::string TToStr::BetaTotaleinsturz(TBewehrungsneigungswinkelType aValue) {
    static const std::array<const char*, 3> cTexts{"0", "30", "45"};
    return FromRange(aValue, bnwt0Grad, cTexts, "");
}

std::string TToStr::BetonOberflaeche(TBetonOberflaecheType aValue) {
    return TextOf(aValue, {{botVerzahnt, 400161},
                           {botGlatt, 400162},
                           {botRau, 400163},
                           {botSehrGlatt, 400164},
                           {botWeahlbar, 400165}});
}

std::string TToStr::ConcreteStrength(TBetonGuete aValue) {
    static const std::array<const char*, 14> cNormal{"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                                     "C35/45", "C40/50", "C45/55", "C50/60", "C55/67",
                                                     "C60/75", "C70/85", "C80/95", "C90/105"};
    static const std::array<const char*, 13> cLight{"LC12/13", "LC16/18", "LC20/22", "LC25/28", "LC30/33",
                                                    "LC35/38", "LC40/44", "LC45/50", "LC50/55", "LC55/60",
                                                    "LC60/66", "LC70/77", "LC80/88"};
    // Serves both the bgLPsi2500 and the bgPsi2500 range, so entries at the same distance in the
    // two ranges show the same text.
    static const std::array<const char*, 13> cPsi{"2500 psi", "3000 psi", "3500 psi", "4000 psi", "4500 psi",
                                                  "5000 psi", "5500 psi", "6000 psi", "6500 psi", "7000 psi",
                                                  "7500 psi", "8000 psi", "8500 psi"};
    // A space between the number and its unit, as with the psi grades.
    static const std::array<const char*, 11> cMPa{"15 MPa", "20 MPa", "25 MPa", "28 MPa", "30 MPa", "32 MPa",
                                                  "35 MPa", "40 MPa", "50 MPa", "60 MPa", "70 MPa"};
    // Repeats the first eight entries of cMPa; it is a table of its own because its length also
    // limits the range FromRange accepts.
    static const std::array<const char*, 8> cLightMPa{"15 MPa", "20 MPa", "25 MPa", "28 MPa",
                                                      "30 MPa", "32 MPa", "35 MPa", "40 MPa"};
    // Has to be settled before the loop below, where an empty text means "no match" and the search
    // would go on.
    if (aValue == bgCube35 || aValue == bgCube40) return {};
    if (aValue == bgC30_37_QRB94 || aValue == bgC30_37_QRB) return "C30/37 QRB";
    if (aValue == bgC25_30_QRB) return "C25/30 QRB";
    // All six lookups are made before the loop starts, and the one that is not empty wins. No
    // table may therefore hold an empty text, and the six ranges must not overlap. bgLC12_13, for
    // example, has distance 0 in cLight and gives "LC12/13".
    for (const std::string& text :
         {FromRange(aValue, bgC12_15, cNormal, ""), FromRange(aValue, bgLC12_13, cLight, ""),
          FromRange(aValue, bgLPsi2500, cPsi, ""), FromRange(aValue, bgPsi2500, cPsi, ""),
          FromRange(aValue, bg15Mpa, cMPa, ""), FromRange(aValue, bgL15Mpa, cLightMPa, "")})
        if (!text.empty()) return text;
    return "?";
}

std::string TToStr::ConcreteType(TConcreteType aValue) {
    return TextOf(aValue,
                  {{ctNormal, 20000369}, {ctSandLightweight, 20000370}, {ctAllLightweight, 20000371}});
}

std::string TToStr::Einwirkungsdauer(TEinwirkungsdauerType aValue) {
    // The number is formatted on each call with the current FormatSettings, so the text must not
    // be cached or compared with a fixed "0.85". One decimal is enough for 1.0 and 1.2, two are
    // needed for 0.85.
    switch (aValue) {
        case ewdt0_85:
            return numtext::Fixed(0.85, 2, FormatSettings());
        case ewdt1_0:
            return numtext::Fixed(1.0, 1, FormatSettings());
        case ewdt1_2:
            return numtext::Fixed(1.2, 1, FormatSettings());
        default:
            return {};
    }
}

std::string TToStr::Plattenrotation(TPlattenrotationType aValue) {
    // The leading space separates the digit from the word that is put in front of it.
    static const std::array<const char*, 3> cLevels{" 1", " 2", " 3"};
    const std::string level = FromRange(aValue, prtNaeherungsstufe1, cLevels, "");
    // A value outside the three levels gives an empty text instead of the word without its number.
    return level.empty() ? level : Text(20000058) + level;
}

std::string TToStr::ReinforcementBarSizeCA(TReinforcementBarSizeTypeCA aValue) {
    static const std::array<const char*, 9> cTexts{"-",   "10M", "15M", "20M", "25M",
                                                   "30M", "35M", "45M", "55M"};
    // The member for "no bar" shows as "-", whereas "?" marks a value outside the table.
    return FromRange(aValue, rbCANone, cTexts, "?");
}

std::string TToStr::ReinforcementBarSizeUS(TReinforcementBarSizeTypeUS aValue) {
    // In the order of the enumeration, where #2 follows #6.
    static const std::array<const char*, 13> cTexts{"-",  "#3", "#4",  "#5",  "#6",  "#2", "#7",
                                                    "#8", "#9", "#10", "#11", "#14", "#18"};
    // Distance 4 gives "#6", 5 gives "#2" and 6 gives "#7"; sorting the table by size would
    // mislabel the bars.
    return FromRange(aValue, rbstNone, cTexts, "?");
}

std::string TToStr::Stahlsorte(TStahlsorteType aValue) {
    static const std::array<const char*, 12> cTexts{"B500B", "QRB",   "B450C",     "B500A",
                                                    "B500C", "B550A", "B550B",     "B600A",
                                                    "B600B", "B700B", "B500B QRB", "B500C QRB"};
    return FromRange(aValue, sstB500B, cTexts, "?");
}

std::string TToStr::Stuetzentyp(TStuetzentyp aValue) {
    return TextOf(aValue, {{stEckig, 400072},
                           {stRund, 400073},
                           {stOval, 400074},
                           {stWandEnde, 400075},
                           {stWandEcke, 400076},
                           {stWandEinseitig, 20000237},
                           {stWandZweiseitig, 20000238}});
}

}  // namespace pzw
