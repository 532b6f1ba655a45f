/*
 * Pins down the domain enumerations and the small types built on them. A generic walk converts
 * members to name and ordinal and back, while tables with written-out names, ordinals and counts
 * catch a member that was moved, renamed or inserted. Further tables fix which design codes belong
 * to which family and how sets of members turn into a byte or a list of names. The tests share no
 * state, and most of them loop over a local table and name the failing row in the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parameter/core/domain_enums.h"
#include "parameter/core/type_defs.h"

namespace pzw {
namespace {

TEST(DomainEnums, EveryMemberRoundTripsByNameAndOrdinal) {
    // The lambda takes its enumeration as an explicit template argument, since there is no
    // parameter to deduce it from. A failed ASSERT inside leaves just this call, so the remaining
    // enumerations are still checked.
    ForEachDomainEnumeration([]<typename E>() {
        SCOPED_TRACE(std::string(EnumTypeName<E>()));
        // Relies on ordinals running from 0 to EnumCount - 1 without gaps, as the cast turns each
        // index into a member.
        for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
            const E member = static_cast<E>(i);
            const auto back = EnumFromName<E>(EnumName(member));
            // Must stop here on an empty result, because the next line dereferences it.
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, member);
            EXPECT_EQ(EnumFromOrdinal<E>(static_cast<long long>(i)), member);
        }
        // The count is the first ordinal past the end and -1 the last one before the start; both
        // must give an empty result instead of an invalid member.
        EXPECT_FALSE(EnumFromOrdinal<E>(static_cast<long long>(EnumCount<E>())).has_value());
        EXPECT_FALSE(EnumFromOrdinal<E>(-1).has_value());
        EXPECT_FALSE(EnumFromName<E>("").has_value());
    });
}

// The texts are views and own nothing, so what they point to has to outlive the table.
struct OrdinalCase {
    std::string_view type;
    std::string_view name;
    int ordinal;
    int count;
};

// Deduces the enumeration from the member, so a row needs only the member to get its actual name,
// ordinal and count.
template <typename E>
OrdinalCase Case(E aMember) {
    return {EnumTypeName<E>(), EnumName(aMember), EnumOrdinal(aMember), static_cast<int>(EnumCount<E>())};
}

// Ordinals and member counts that other layers and the calculation libraries rely on.
TEST(DomainEnums, BindingOrdinals) {
    // Each row sets the actual data beside literals. Many rows take the last member, such as
    // srtWandRechts with ordinal 7 of 8, which fixes the end of the list. Ordinals need not follow
    // the numbers in the names: rbst6 is 4 and rbst2 is 5. Inserting a member shifts those behind
    // it and changes the count, so it fails here.
    const struct {
        OrdinalCase got;
        std::string_view name;
        int ordinal;
        int count;
    } cases[] = {
        {Case(bvACI318_11_US), "bvACI318_11_US", 6, 10},
        {Case(bvCSAA23_3_04_SI), "bvCSAA23_3_04_SI", 9, 10},
        {Case(pktUS), "pktUS", 2, 3},
        {Case(stWandZweiseitig), "stWandZweiseitig", 6, 7},
        {Case(srtWandRechts), "srtWandRechts", 7, 8},
        {Case(qBottom), "qBottom", 8, 9},
        {Case(rkPZWNichtMoeglichElementdecke), "rkPZWNichtMoeglichElementdecke", 16, 18},
        {Case(rkPZWKeineLeistenanordnungAussparung), "rkPZWKeineLeistenanordnungAussparung", 17, 18},
        {Case(srkNotPossibleasxymax), "srkNotPossibleasxymax", 9, 10},
        {Case(rtUebersichtStahlpilze), "rtUebersichtStahlpilze", 10, 11},
        {Case(TReportDateType::Selected), "Selected", 2, 3},
        {Case(dpStegDraufsichtY), "dpStegDraufsichtY", 19, 20},
        {Case(sstB500CQRB), "sstB500CQRB", 11, 12},
        {Case(rbst6), "rbst6", 4, 13},
        {Case(rbst2), "rbst2", 5, 13},
        {Case(rbCA55M), "rbCA55M", 8, 9},
        {Case(bgC90_105), "bgC90_105", 13, 95},
        {Case(bgLC80_88), "bgLC80_88", 28, 95},
        {Case(bgC30_37_QRB94), "bgC30_37_QRB94", 29, 95},
        {Case(bgLPsi10000), "bgLPsi10000", 45, 95},
        {Case(bgPsi2500), "bgPsi2500", 46, 95},
        {Case(bg15Mpa), "bg15Mpa", 62, 95},
        {Case(bgL20Mpa), "bgL20Mpa", 74, 95},
        {Case(bgL25MPa), "bgL25MPa", 75, 95},
        {Case(bgC32_40), "bgC32_40", 85, 95},
        {Case(bgC30_37_QRB), "bgC30_37_QRB", 87, 95},
        {Case(N80), "N80", 94, 95},
        {Case(mstK196), "mstK196", 15, 70},
        {Case(mstAQ100), "mstAQ100", 69, 70},
        {Case(TNavBarGroupType::Ergebnis), "Ergebnis", 8, 9},
        {Case(TDirectionType::After), "After", 1, 2},
        {Case(lfr_Error_TooNew), "lfr_Error_TooNew", 3, 4},
        {Case(ptNote), "ptNote", 2, 3},
        {Case(pmtResult), "pmtResult", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(c.got.name, c.name);
        EXPECT_EQ(c.got.ordinal, c.ordinal);
        EXPECT_EQ(c.got.count, c.count);
    }
}

TEST(DomainEnums, QualifiedNamesNameTheDeclaringUnit) {
    EXPECT_EQ(EnumQualifiedName<TBemessungsvorschriftPZW>(), "PZWTypeDefs.TBemessungsvorschriftPZW");
    EXPECT_EQ(EnumQualifiedName<TBetonGuete>(), "CommonTypeDefs.TBetonGuete");
    EXPECT_EQ(EnumQualifiedName<TPlausibilityModeType>(), "PZWPlausibility.TPlausibilityModeType");
}

// Unlike the unit names in stored pairs, these are matched exactly: "bgL25Mpa" differs from the
// member in one letter's case, and the blank after "bvSIA " is not trimmed.
TEST(DomainEnums, NamesAreExactAndCaseSensitive) {
    EXPECT_EQ(EnumFromName<TBetonGuete>("bgL25MPa"), bgL25MPa);
    EXPECT_FALSE(EnumFromName<TBetonGuete>("bgL25Mpa").has_value());
    EXPECT_FALSE(EnumFromName<TBemessungsvorschriftPZW>("bvsia").has_value());
    EXPECT_FALSE(EnumFromName<TBemessungsvorschriftPZW>("bvSIA ").has_value());
}

TEST(DomainEnums, MetricAndUsCustomaryCodes) {
    for (std::size_t i = 0; i < EnumCount<TBemessungsvorschriftPZW>(); ++i) {
        const auto code = static_cast<TBemessungsvorschriftPZW>(i);
        // Ordinals 6 and 8 are the two US variants; their SI counterparts must answer false
        // although they belong to the same codes.
        EXPECT_EQ(IsUSCustomaryCode(code), i == 6 || i == 8) << EnumName(code);
    }
}

// Every family of design codes, each with its members written out.
TEST(DomainEnums, CodeFamiliesAsMemberLists) {
    using TCodes = std::vector<TBemessungsvorschriftPZW>;
    // Families overlap on purpose: IsSIACode covers the 2003 and 2013 lists together, and
    // IsEC2Branch covers IsEC2Code plus IsUSCode. A new design code has to be entered in every
    // list it belongs to.
    const struct {
        const char* family;
        bool (*is)(TBemessungsvorschriftPZW);
        TCodes members;
    } cases[] = {
        {"IsUSCustomaryCode", IsUSCustomaryCode, {bvACI318_11_US, bvCSAA23_3_04_US}},
        {"IsSIA2003Code", IsSIA2003Code, {bvSIA, bvGutachten}},
        {"IsSIA2013Code", IsSIA2013Code, {bvSIA262_2013, bvSIA262_2013Gutachten}},
        {"IsSIACode", IsSIACode, {bvSIA, bvGutachten, bvSIA262_2013, bvSIA262_2013Gutachten}},
        {"IsEC2Code", IsEC2Code, {bvEC2, bvEC2_Z_90_9_901}},
        {"IsUSCode", IsUSCode, {bvACI318_11_US, bvACI318_11_SI, bvCSAA23_3_04_US, bvCSAA23_3_04_SI}},
        {"IsEC2Branch",
         IsEC2Branch,
         {bvEC2, bvEC2_Z_90_9_901, bvACI318_11_US, bvACI318_11_SI, bvCSAA23_3_04_US, bvCSAA23_3_04_SI}},
    };
    // Runs each function over all codes and not just the listed ones, so a family that is too wide
    // fails as well as one that is too narrow.
    for (const auto& c : cases)
        for (std::size_t i = 0; i < EnumCount<TBemessungsvorschriftPZW>(); ++i) {
            const auto code = static_cast<TBemessungsvorschriftPZW>(i);
            const bool listed = std::find(c.members.begin(), c.members.end(), code) != c.members.end();
            EXPECT_EQ(c.is(code), listed) << c.family << " " << EnumName(code);
        }
}

// Each member takes one bit of the byte: 5 is bits 0 and 2, 10 is bits 1 and 3, and the four wall
// edges fill the upper half as 0xF0. With eight members the byte is full, so a ninth would not
// fit.
TEST(EnumSet, StoredByteOfEdgeSets) {
    const struct {
        TStuetzeRaenderSet set;
        std::uint8_t byte;
    } cases[] = {
        {{srtOben, srtLinks}, 5},
        {{srtUnten, srtRechts}, 10},
        {{}, 0},
        {{srtWandOben, srtWandUnten, srtWandLinks, srtWandRechts}, 0xF0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.set.ToByte(), c.byte);
        // An empty result would compare unequal to the set, so this also checks that the byte was
        // accepted.
        EXPECT_EQ(TStuetzeRaenderSet::FromByte(c.byte), c.set);
        EXPECT_EQ(TStuetzeRaenderSet::FromNames(c.set.ToNames()), c.set);
    }
}

TEST(EnumSet, NamesInOrdinalOrderAndRejectsUnknownInput) {
    // Given in reverse on purpose, to show that ToNames follows the ordinals and not the order of
    // insertion.
    TOptionsUmkonfektionierung s{opuStegabstand, opuReinforcement};
    EXPECT_EQ(s.ToNames(), (std::vector<std::string>{"opuReinforcement", "opuStegabstand"}));
    EXPECT_TRUE(s.Contains(opuStegabstand));
    s.Exclude(opuStegabstand);
    EXPECT_FALSE(s.Contains(opuStegabstand));

    // Three members: bits 3 to 7 name no member.
    EXPECT_FALSE(TOptionsTeilflaechenpressung::FromByte(0x08).has_value());
    // 0x07 is 1 + 2 + 4, all three members, and thus the largest byte that is accepted; 0x08 is
    // the first one refused.
    EXPECT_EQ(TOptionsTeilflaechenpressung::FromByte(0x07)->ToByte(), 0x07);
    // A name that is not a member makes the whole list fail; the remaining names are not returned
    // as a smaller set.
    EXPECT_FALSE(TOptionsTeilflaechenpressung::FromNames({"optPlatte", "optDach"}).has_value());
}

// The second number is the limit. The check passes if the limit is practically zero or the first
// number does not exceed it, so 10.0001 against 10 fails while 5 against 1e-13 passes.
TEST(GeometryCheck, IsOK) {
    const struct {
        double maxAbstand, zulAbstand;
        bool ok;
    } cases[] = {
        {1e9, 0.0, true},                            // no limit
        {10.0, 10.0, true},                          // equality passes
        {10.0001, 10.0, false}, {5.0, 1e-13, true},  // within 1e-12 of 0 counts as no limit
        {-1.0, 10.0, true},
    };
    // The additional parentheses in the check keep the comma between the braces from splitting the
    // macro's arguments.
    for (const auto& c : cases)
        EXPECT_EQ((TGeometryCheck{c.maxAbstand, c.zulAbstand}.IsOK()), c.ok)
            << c.maxAbstand << " / " << c.zulAbstand;
}

TEST(QuerkraftBereicheInfo, HasBereicheOnlyFromFlags) {
    TQuerkraftBereicheInfo info;
    // A filled Pair alone must not count as having ranges; only setting a flag such as Bottom
    // changes the answer.
    info.Pair = {1000.0, 2000.0};
    EXPECT_FALSE(info.HasBereiche());
    info.Bottom = true;
    EXPECT_TRUE(info.HasBereiche());
}

}  // namespace
}  // namespace pzw
