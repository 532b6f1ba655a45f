/*
 * Supplies bar data of welded meshes from three built-in national tables and turns mesh types into
 * names. Table picks the rows by project kind and, for pktEU, by the interface language at the
 * moment of the call. The list constructor decides which types appear and has Load fill each
 * record from that same table, so a record or list built earlier keeps its values when the
 * language changes later. Names come from a separate array indexed by the enumeration value,
 * whatever the project kind.
 */
#include "data/bewehrungsmatten.h"

#include <array>
#include <initializer_list>
#include <span>

#include "platform/language_texts.h"

namespace pzw {

namespace {

// The areas are stored, not calculated, and need not follow from spacing and diameter. For
// mstK131, 5 mm bars at 150 mm do give 19.6 / 0.15 = 131 mm2/m, but mstZ248_5 holds 248 in x where
// 7 mm bars at 150 mm would give 257.
struct TMeshRow {
    TMattensorteType Typ;
    double sx, sy, dx, dy, Ax, Ay;
};

// clang-format off
constexpr TMeshRow kSwiss[] = {
    {mstK131, 150, 150, 5, 5, 131, 131},      {mstK188, 150, 150, 6, 6, 188, 188},
    {mstK335, 150, 150, 8, 8, 335, 335},      {mstK196, 100, 100, 5, 5, 196, 196},
    {mstK283, 100, 100, 6, 6, 283, 283},
    {mstZ248_5, 150, 150, 7, 7, 248, 257},    {mstZ248_6, 150, 150, 7, 7, 248, 257},
    {mstZ348_5, 150, 150, 8, 8, 348, 335},    {mstZ348_6, 150, 150, 8, 8, 348, 335},
    {mstZ442_5, 150, 150, 9, 9, 442, 424},    {mstZ442_6, 150, 150, 9, 9, 442, 424},
    {mstZ558_5, 150, 150, 10, 10, 558, 524},  {mstZ558_6, 150, 150, 10, 10, 558, 524},
    {mstHX257_51, 150, 185, 6, 8, 257, 257},  {mstHX257_63, 150, 187, 6, 8, 257, 257},
    {mstHX335_51, 150, 150, 8, 8, 335, 335},  {mstHX335_63, 150, 150, 8, 8, 335, 335},
    {mstHX424_51, 150, 185, 8, 10, 424, 424}, {mstHX424_63, 150, 187, 8, 10, 424, 424},
    {mstHX523_51, 150, 150, 10, 10, 523, 523}, {mstHX523_63, 150, 150, 10, 10, 523, 523},
    {mstB188_48, 150, 150, 6, 6, 188, 188},   {mstB188_54, 150, 150, 6, 6, 188, 188},
    {mstB188_63, 150, 150, 6, 6, 188, 188},
    {mstB257_39, 150, 150, 6, 7, 257, 257},   {mstB257_48, 150, 150, 6, 7, 257, 257},
    {mstB257_54, 150, 150, 6, 7, 257, 257},   {mstB257_63, 150, 150, 6, 7, 257, 257},
    {mstB335_39, 150, 150, 6, 8, 335, 335},   {mstB335_48, 150, 150, 6, 8, 335, 335},
    {mstB335_54, 150, 150, 6, 8, 335, 335},   {mstB335_63, 150, 150, 6, 8, 335, 335},
    {mstB424_48, 150, 150, 6, 9, 424, 424},   {mstB424_54, 150, 150, 6, 9, 424, 424},
    {mstB424_63, 150, 150, 6, 9, 424, 424},
    {mstB524_48, 150, 150, 7, 10, 524, 524},  {mstB524_54, 150, 150, 7, 10, 524, 524},
    {mstB524_63, 150, 150, 7, 10, 524, 524},
    {mstB634_63, 150, 150, 7, 11, 634, 634},  {mstB754_63, 150, 150, 8, 12, 754, 754},
    {mstUNI330, 150, 150, 8, 8, 335, 335},    {mstUNI420, 150, 150, 9, 9, 424, 424},
    {mstFB330, 150, 150, 8, 8, 335, 335},     {mstFB420, 150, 150, 9, 9, 424, 424},
};

// Spacing, diameter and area with the same suffix belong together. In mstQ636A, x has 9 mm bars at
// 100 mm, giving 636, and y has 10 mm bars at 125 mm, giving 628.
constexpr TMeshRow kGerman[] = {
    {mstQ188A, 150, 150, 6, 6, 188, 188},     {mstQ257A, 150, 150, 7, 7, 257, 257},
    {mstQ335A, 150, 150, 8, 8, 335, 335},     {mstQ424A, 150, 150, 9, 9, 424, 427},
    {mstQ524A, 150, 150, 10, 10, 524, 524},   {mstQ636A, 100, 125, 9, 10, 636, 628},
    {mstR188A, 150, 250, 6, 6, 188, 113},     {mstR257A, 150, 250, 7, 6, 257, 113},
    {mstR335A, 150, 250, 8, 6, 335, 113},     {mstR424A, 150, 250, 9, 8, 424, 201},
    {mstR524A, 150, 250, 10, 8, 524, 201},
};

// Row order matters here and in the German table: the list constructor offers the rows from top to
// bottom.
constexpr TMeshRow kAustrian[] = {
    {mstA60, 100, 300, 6, 5, 283, 65},        {mstA70, 100, 300, 7.5, 5.5, 385, 79},
    {mstA82, 100, 300, 8.2, 6.5, 528, 111},   {mstAQ38, 100, 100, 3.8, 3.8, 131, 131},
    {mstAQ42, 100, 100, 4.2, 4.2, 139, 139},  {mstAQ50, 100, 100, 5, 5, 196, 196},
    {mstAQ55, 100, 100, 5.5, 5.5, 238, 238},  {mstAQ60, 100, 100, 6, 6, 283, 283},
    {mstAQ65, 100, 100, 6.5, 6.5, 332, 332},  {mstAQ70, 100, 100, 7, 7, 385, 385},
    {mstAQ76, 100, 100, 7.6, 7.6, 454, 454},  {mstAQ82, 100, 100, 8.2, 8.2, 528, 528},
    {mstAQ90, 100, 100, 9, 9, 636, 636},      {mstAQ100, 100, 100, 10, 10, 785, 785},
};

// The Swiss types offered, in this order.
constexpr TMattensorteType kSwissOffered[] = {
    mstK131, mstK188, mstK196, mstK335, mstK283, mstZ248_5, mstZ348_5, mstZ442_5, mstZ558_5, mstHX257_51,
    mstHX335_51, mstHX424_51, mstHX523_51, mstB188_48, mstB257_39, mstB335_39, mstB424_48, mstB524_48,
    mstB634_63, mstB754_63, mstUNI330, mstUNI420, mstFB330, mstFB420,
};

// The position must equal the enumeration value. The assertion below checks only the number of
// entries, so a swapped pair would compile and show wrong names. Variants such as mstZ248_5 and
// mstZ248_6 share one name, and the Swiss list offers just one of them.
constexpr const char* kNames[] = {
    "", "Q188 A", "Q257 A", "Q335 A", "Q424 A", "Q524 A", "Q636 A", "R188 A", "R257 A", "R335 A", "R424 A",
    "R524 A", "K 131", "K 188", "K 335", "K 196", "K 283", "Z 248", "Z 248", "Z 348", "Z 348", "Z 442", "Z 442",
    "Z 558", "Z 558", "HX 257", "HX 257", "HX 335", "HX 335", "HX 424", "HX 424", "HX 523", "HX 523", "B 188",
    "B 188", "B 188", "B 257", "B 257", "B 257", "B 257", "B 335", "B 335", "B 335", "B 335", "B 424", "B 424",
    "B 424", "B 524", "B 524", "B 524", "B 634", "B 754", "UNI 330", "UNI 420", "FB 330", "FB 420", "A 60",
    "A 70", "A 82", "AQ 38", "AQ 42", "AQ 50", "AQ 55", "AQ 60", "AQ 65", "AQ 70", "AQ 76", "AQ 82", "AQ 90",
    "AQ 100",
};
// clang-format on
static_assert(std::size(kNames) == EnumCount<TMattensorteType>());

// Without language resources the answer is false, which leads to the German table.
bool AustrianLanguage() {
    const TGetResources* resources = LanguageResources();
    return resources != nullptr && resources->Languageselect() == lsDE_AT;
}

// The German and Austrian arrays differ in length and so in type, which is why one branch is
// converted to a span explicitly. The arrays have static lifetime, so the returned view stays
// valid.
std::span<const TMeshRow> Table(TProjektKennungType aKind) {
    if (aKind == pktCH) return kSwiss;
    if (aKind == pktEU) return AustrianLanguage() ? std::span<const TMeshRow>(kAustrian) : kGerman;
    return {};
}

}  // namespace

void TBewehrungsmattenInfo::Load(TMattensorteType aMattentyp, TProjektKennungType aProjektKennungType) {
    // This test has to stay ahead of Clear, or a project kind without a table would wipe the
    // record.
    if (aProjektKennungType != pktCH && aProjektKennungType != pktEU) return;
    Clear();
    // Set after Clear, which resets the type, and before the search, so that a miss still keeps
    // it. Loading mstQ188A for pktCH finds no row and leaves that type with every measure at 0.
    Typ = aMattentyp;
    for (const TMeshRow& row : Table(aProjektKennungType)) {
        if (row.Typ != aMattentyp) continue;
        Stababstand_x = row.sx;
        Stababstand_y = row.sy;
        Stabdurchmesser_x = row.dx;
        Stabdurchmesser_y = row.dy;
        Querschnitt_x = row.Ax;
        Querschnitt_y = row.Ay;
        return;
    }
}

// The index is unsigned, so a negative value becomes very large and fails the range test as well.
std::string TBewehrungsmattenInfo::MattentypToString(TMattensorteType aMattentyp) {
    const auto index = static_cast<std::size_t>(aMattentyp);
    return index < std::size(kNames) ? kNames[index] : "";
}

TBewehrungsmatteList::TBewehrungsmatteList(TProjektKennungType aProjektKennungType) {
    const auto add = [this, aProjektKennungType](TMattensorteType aTyp) {
        emplace_back().Load(aTyp, aProjektKennungType);
    };
    if (aProjektKennungType == pktCH) {
        // The Swiss table also holds variants that are not offered; Load still finds them when a
        // record asks for one, such as mstB257_63.
        for (const TMattensorteType typ : kSwissOffered) add(typ);
    } else if (aProjektKennungType == pktEU) {
        for (const TMeshRow& row : Table(pktEU)) add(row.Typ);  // the tables are in enumeration order
    }
}

}  // namespace pzw
