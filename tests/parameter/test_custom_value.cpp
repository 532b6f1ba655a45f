/*
 * Checks records that pair a value with its own unit, from construction through conversion,
 * arithmetic, comparison, change callbacks and text to storing and reading back. Conversions
 * without a named unit go through the static TLengthValue::GlobalUnit, which several tests switch
 * midway, so the order of statements in them matters. The storage tests build a node by hand with
 * StorePair, hand it to TryToValue of the same engine and look at the record that comes out. A
 * small quantity with its own unit enumeration is registered here as well, to try unit names that
 * differ only in case.
 */
#include <gtest/gtest.h>

#include "parameter/core/custom_value.h"
#include "parameter/global_units_fixture.h"
#include "parameter/persistence/value_unit_interceptor.h"
#include "persist/persist.h"

namespace pzw {
namespace {

// A unit enumeration with two names alike but for case, and a quantity in it read as value and
// unit.
enum TTwinUnit { twLow, twLowUpper, twOther };
// The names follow the ordinals: tw_low is 0, TW_LOW is 1 and tw_other is 2. A lookup that ignores
// case therefore meets tw_low first.
PZW_PERSIST_ENUM(TTwinUnit, "Test.TTwinUnit", "tw_low", "TW_LOW", "tw_other")

struct TTwinQuantity {
    double FValue = 0;
    TTwinUnit FUnit = twLow;
};
// Tells ValueAndUnitAttributes how to take a TTwinQuantity apart and how to put value and unit
// back together in one call.
struct TTwinAccess {
    using TValue = double;
    using TUnit = TTwinUnit;
    static double Value(const TTwinQuantity& q) { return q.FValue; }
    static TTwinUnit Unit(const TTwinQuantity& q) { return q.FUnit; }
    static void Set(TTwinQuantity& q, double v, TTwinUnit u) {
        q.FValue = v;
        q.FUnit = u;
    }
};
// The unnamed pointer only selects this overload by type and is not read. The description is built
// on the first call and kept in a static, so the returned reference stays valid for later callers.
const TPersistType& PersistTypeOf(TTwinQuantity*) {
    static const TPersistType type = [] {
        TPersistType t =
            BuildRecordType<TTwinQuantity>("Test.TTwinQuantity", [](TRecordBuilder<TTwinQuantity>& r) {
                r.Field("FValue", &TTwinQuantity::FValue);
                r.Field("FUnit", &TTwinQuantity::FUnit);
            });
        // Has to happen before the lambda returns, because the static that receives the result is
        // const.
        t.Attributes = ValueAndUnitAttributes<TTwinQuantity, TTwinAccess>();
        return t;
    }();
    return type;
}

// A stored value-and-unit pair: the unit as a name or an ordinal, the pairs in either order.
struct TStoredPair {
    double Value;
    const char* UnitName;  // null: UnitOrdinal
    int UnitOrdinal;
    // True writes FUnit ahead of FValue, so that a reader relying on the value coming first would
    // be noticed.
    bool UnitFirst;
};
// Builds the node as it would look in stored data. {4, "lu_m", 0, true} gives FUnit "lu_m"
// followed by FValue 4, while {6, nullptr, 2, false} gives FValue 6 followed by FUnit 2. The root
// object is created by aPersist, and the callers read it with that same engine and do not delete
// it.
TPersistValue_Object* StorePair(TPersist& aPersist, const TStoredPair& aPair) {
    auto* node = aPersist.CreateRootObject();
    // Runs exactly once per pair, since the two tests of UnitFirst below exclude each other.
    const auto addUnit = [&] {
        if (aPair.UnitName)
            node->Add_String("FUnit", aPair.UnitName);
        else
            node->Add_Number("FUnit", aPair.UnitOrdinal);
    };
    if (aPair.UnitFirst) addUnit();
    node->Add_Number("FValue", aPair.Value);
    if (!aPair.UnitFirst) addUnit();
    return node;
}

using CustomValueTest = GlobalUnitsTest;

TEST_F(CustomValueTest, FreshRecordIsZeroInUnitOrdinalZero) {
    TStressRecord s;
    EXPECT_EQ(s.FValue, 0.0);
    EXPECT_EQ(s.FUnit, su_kN_m2);
    EXPECT_FALSE(s.FOnChange);
    // Empty() takes its unit from the global one, unlike the default constructor above, so the
    // switch must come before the call.
    TLengthValue::GlobalUnit = lu_cm;
    const TLengthRecord e = TLengthRecord::Empty();
    EXPECT_EQ(e.FUnit, lu_cm);
    EXPECT_EQ(e.FValue, 0.0);
}

TEST_F(CustomValueTest, ReadsInTheGlobalUnitAndStaysInItsOwnUnit) {
    TLengthRecord r(25.4, lu_mm);
    EXPECT_DOUBLE_EQ(r.GetValueIn(lu_in), 1.0);
    TLengthValue::GlobalUnit = lu_in;
    EXPECT_DOUBLE_EQ(r.GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(r), 1.0);

    // Set while metric, read after the switch to inches: the record keeps millimetres.
    TLengthValue::GlobalUnit = lu_mm;
    // The 254 is stored together with the global unit of this moment. The later switch changes
    // only what GetValue returns: 254 / 25.4 = 10.
    r.SetValueInGlobalUnit(254.0, true);
    TLengthValue::GlobalUnit = lu_in;
    EXPECT_EQ(r.FUnit, lu_mm);
    EXPECT_DOUBLE_EQ(r.GetValue(), 10.0);
    EXPECT_DOUBLE_EQ(TLengthRecord::GetValueIn(10.0, lu_mm), 254.0);  // static: from the global unit
    // The opposite direction to the line above: the given unit is the source and the global unit
    // the target.
    EXPECT_DOUBLE_EQ(TLengthRecord::ConvertedValue(254.0, lu_mm), 10.0);
}

// The right operand is converted to the unit of the left one before the calculation: 10 mm + 1 in
// is 10 + 25.4 = 35.4 mm, and 10 mm - 1 in is -15.4 mm. Both operands hold a callback, yet the
// result must hold none.
TEST_F(CustomValueTest, SumsAndDifferencesTakeTheLeftUnitAndNoCallback) {
    int calls = 0;
    const TLengthRecord tenMm(10.0, lu_mm, [&] { ++calls; });
    const TLengthRecord oneIn(1.0, lu_in, [&] { ++calls; });
    const struct {
        TLengthRecord got;
        double value;
        TLengthUnit unit;
    } cases[] = {
        {tenMm + oneIn, 35.4, lu_mm},
        {oneIn + tenMm, 1.0 + 10.0 / 25.4, lu_in},
        {oneIn - tenMm, 1.0 - 10.0 / 25.4, lu_in},
        {tenMm - oneIn, -15.4, lu_mm},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.got.FValue, c.value, 1e-12);
        EXPECT_EQ(c.got.FUnit, c.unit);
        EXPECT_FALSE(c.got.FOnChange);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(CustomValueTest, ScalingNegationAndRoundingKeepUnitAndCallback) {
    int calls = 0;
    const TLengthRecord r(2.5, lu_cm, [&] { ++calls; });
    // The braced list keeps the temporary results alive for the whole loop, so binding them by
    // reference is valid.
    for (const TLengthRecord& got : {r * 2.0, 2.0 * r, r / 0.5, -r, r.RoundTo(0), (-r).Abs()}) {
        EXPECT_EQ(got.FUnit, lu_cm);
        EXPECT_TRUE(got.FOnChange);
    }
    EXPECT_EQ((r * 2.0).FValue, 5.0);
    EXPECT_EQ((r / 0.5).FValue, 5.0);
    EXPECT_EQ((-r).FValue, -2.5);
    EXPECT_EQ(r.RoundTo(0).FValue, 2.0);  // halves to even
    // Needed beside the case above, as 2.5 to 2 would also fit plain truncation; 3.5 to 4 rules
    // that out.
    EXPECT_EQ(TLengthRecord(3.5, lu_cm).RoundTo(0).FValue, 4.0);
    EXPECT_EQ((-r).Abs().FValue, 2.5);
    EXPECT_EQ(calls, 0);
}

// The quotient of two records is a plain number: 0.3 m becomes 300 mm, so 300 / 300 = 1. Dividing
// the bare values would give 1000.
TEST_F(CustomValueTest, RatioConvertsTheRightOperandFirst) {
    EXPECT_DOUBLE_EQ(TLengthRecord(300.0, lu_mm) / TLengthRecord(0.3, lu_m), 1.0);
    EXPECT_DOUBLE_EQ(TLengthRecord(0.3, lu_m) / TLengthRecord(150.0, lu_mm), 2.0);
}

TEST_F(CustomValueTest, Comparisons) {
    const TLengthRecord oneIn(1.0, lu_in), mm254(25.4, lu_mm), mm30(30.0, lu_mm);
    EXPECT_TRUE(oneIn == mm254);  // tolerant
    EXPECT_FALSE(oneIn != mm254);
    EXPECT_TRUE(oneIn <= mm254);
    EXPECT_TRUE(oneIn >= mm254);
    // The strict comparisons must respect the same tolerance as ==, or two records could be equal
    // and ordered at once.
    EXPECT_FALSE(oneIn < mm254);
    EXPECT_FALSE(oneIn > mm254);
    EXPECT_TRUE(oneIn < mm30);
    EXPECT_TRUE(mm30 > oneIn);
    EXPECT_FALSE(oneIn > mm30);
}

TEST_F(CustomValueTest, CallbackRunsOnlyOnANonSilentSetAndSeesTheNewValue) {
    int calls = 0;
    double seen = 0.0;
    TLengthRecord r(0.0, lu_mm);
    // Installed after construction because the lambda reads r itself.
    r.Create([&] {
        ++calls;
        seen = r.FValue;
    });
    // The last argument means silent, so false runs the callback. That seen is 12 shows the value
    // is written before the call.
    r.SetValueAndUnit(12.0, lu_cm, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 12.0);
    r.SetValueAndUnit(13.0, lu_cm, true);
    r.SetValueInGlobalUnit(14.0, true);
    EXPECT_EQ(calls, 1);
    r.SetValueInGlobalUnit(15.0, false);
    EXPECT_EQ(calls, 2);
    // The unit was lu_cm after the silent set; setting in the global unit replaces the unit too,
    // not just the number.
    EXPECT_EQ(r.FUnit, lu_mm);

    TLengthRecord copy;
    copy.Assign(r);  // copies the callback without calling it
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(copy.FValue, 15.0);
    // The copied callback still refers to r, so it counts the call but reads the value of r and
    // not that of copy. It may only run while r exists.
    copy.SetValueAndUnit(1.0, lu_m, false);
    EXPECT_EQ(calls, 3);
}

TEST_F(CustomValueTest, FromAndToQuantityObjects) {
    int recordCalls = 0, objectCalls = 0;
    TLengthRecord r(1.0, lu_mm, [&] { ++recordCalls; });
    const TLengthValue object(2.0, lu_m, [&] { ++objectCalls; });
    // Order matters here: value and unit are taken over, the old callback is told, and from then
    // on the object's callback is the one in place.
    r.CreateFromCustomUnit(&object);
    EXPECT_EQ(r.FValue, 2.0);
    EXPECT_EQ(r.FUnit, lu_m);
    EXPECT_EQ(recordCalls, 1);  // the callback held before hears of the new value
    r.SetValueAndUnit(3.0, lu_m, false);
    EXPECT_EQ(objectCalls, 1);  // and the object's one is taken over
    // A null object leaves the record as it was, at 3.0.
    r.CreateFromCustomUnit(nullptr);
    EXPECT_EQ(r.FValue, 3.0);

    const TLengthRecord converted = object;  // implicit conversion, no callback before
    EXPECT_EQ(converted.FUnit, lu_m);
    EXPECT_EQ(objectCalls, 1);

    const auto back = TLengthRecord(7.0, lu_cm, [&] { ++recordCalls; }).GetAsCustomUnitValue();
    EXPECT_EQ(back->InternalUnit(), lu_cm);
    EXPECT_DOUBLE_EQ(back->GetValueIn(lu_cm), 7.0);
    EXPECT_FALSE(back->OnChange());
}

// 200 mm and 0.2 m are the same length, so the first argument wins in either order and for both
// functions. The winner is returned unconverted, which is why its value can be compared exactly.
TEST_F(CustomValueTest, MinAndMaxPickARecordWholeAndTiesGiveTheFirst) {
    const TLengthRecord mm200(200.0, lu_mm), m02(0.2, lu_m), m03(0.3, lu_m);
    const struct {
        TLengthRecord got;
        double value;
        TLengthUnit unit;
    } cases[] = {
        {MinLengthValue(mm200, m02), 200.0, lu_mm}, {MinLengthValue(m02, mm200), 0.2, lu_m},
        {MaxLengthValue(mm200, m02), 200.0, lu_mm}, {MinLengthValue(m03, mm200), 200.0, lu_mm},
        {MaxLengthValue(mm200, m03), 0.3, lu_m},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.FValue, c.value);
        EXPECT_EQ(c.got.FUnit, c.unit);
    }
}

// The number is converted first and then shortened: 35.4 mm is 3.54 cm and reads "3.5", and as
// 0.0354 m it reads "0.035 m".
TEST_F(CustomValueTest, TextIsThatOfTheQuantityInTheGlobalUnit) {
    const TLengthRecord r(35.4, lu_mm);
    EXPECT_EQ(std::string(r), "35 mm");  // millimetres show no decimals
    TLengthValue::GlobalUnit = lu_cm;
    EXPECT_EQ(r.AsString(false, true, false, 0), "3.5");
    EXPECT_EQ(r.ConvertedValueAsString(lu_m, true, true, 0), "0.035 m");
}

TEST_F(CustomValueTest, StoredWithValueAndUnitKeepingTheReceiversCallback) {
    EXPECT_EQ(TypeOf<TLengthRecord>().QualifiedName,
              "PZWTypeDefs.CustomValue<CustomUnits.TLengthUnit,System.Double,CustomUnits.TLengthValue>");
    // Names and units must stay equal in number; a unit added on one side only fails here.
    EXPECT_EQ(TypeOf<TStressUnit>().EnumNames.size(), TStressValue::UnitCount);
    EXPECT_EQ(TypeOf<TLengthUnit>().EnumNames.size(), TLengthValue::UnitCount);

    TPersist persist;
    const TPersistValuePtr node = persist.FromValue(TLengthRecord(2.5, lu_cm));
    ASSERT_TRUE(node);
    std::string unitName;
    auto* object = dynamic_cast<TPersistValue_Object*>(node.get());
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(persist.ToStringDirect(object->GetValueByKey("FUnit"), unitName));
    EXPECT_EQ(unitName, "lu_cm");
    int calls = 0;
    // Reading must replace value and unit without calling the callback or dropping it. The
    // non-silent set afterwards proves that it is still there.
    TLengthRecord target(7.0, lu_mm, [&] { ++calls; });
    ASSERT_TRUE(persist.TryToValue(node.get(), target));
    EXPECT_EQ(target.FValue, 2.5);
    EXPECT_EQ(target.FUnit, lu_cm);
    EXPECT_EQ(calls, 0);
    target.SetValueAndUnit(1.0, lu_m, false);
    EXPECT_EQ(calls, 1);

    TStressRecord stress;
    // The temporary node lives until the end of the full expression, so the pointer from get() is
    // valid throughout the read.
    ASSERT_TRUE(persist.TryToValue(persist.FromValue(TStressRecord(500.0, su_N_mm2)).get(), stress));
    EXPECT_EQ(stress.FUnit, su_N_mm2);
    EXPECT_EQ(stress.FValue, 500.0);
}

// One engine reads pair after pair into one record: each unit as its own name, ignoring case,
// or ordinal says, whatever unit came before; a pair that does not read leaves the record.
TEST_F(CustomValueTest, PairsReadOneAfterAnotherTakeEachTheirOwnUnit) {
    struct Case {
        TStoredPair stored;
        double value;
        TLengthUnit unit;
    };
    // The order of the rows counts, since all read into one target. The row with 7 names no known
    // unit and so expects 6 and lu_m, left over from the row before it.
    const Case cases[] = {
        {{1, "lu_cm", 0, false}, 1, lu_cm},    {{2, "lu_cm", 0, false}, 2, lu_cm},
        {{3, "lu_mm", 0, false}, 3, lu_mm},    {{4, "lu_m", 0, true}, 4, lu_m},
        {{5, "LU_CM", 0, false}, 5, lu_cm},    {{6, nullptr, 2, false}, 6, lu_m},
        {{7, "lu_parsec", 0, false}, 6, lu_m}, {{8, "lu_m", 0, true}, 8, lu_m},
        {{9, nullptr, 0, true}, 9, lu_mm},
    };
    TPersist persist;
    // Starts in a unit that no row expects, so a first read that changes nothing cannot pass.
    TLengthRecord target(0, lu_km);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.Value);
        // The result is true even for the pair with the unknown unit; only the unchanged record
        // shows that it was not taken.
        ASSERT_TRUE(persist.TryToValue(StorePair(persist, c.stored), target));
        EXPECT_EQ(target.FValue, c.value);
        EXPECT_EQ(target.FUnit, c.unit);
    }
}

// Of two unit names alike but for case the first is found, also right after the second was read
// by its ordinal.
TEST(CustomValuePersist, UnitNamesAlikeButForCaseFindTheFirst) {
    struct Case {
        TStoredPair stored;
        TTwinUnit unit;
    };
    // "TW_LOW" matches the name of ordinal 1 exactly, yet twLow is expected because the search
    // ignores case and stops at the first hit. Ordinal 1 still reaches twLowUpper.
    const Case cases[] = {
        {{1, nullptr, 1, false}, twLowUpper}, {{2, "TW_LOW", 0, false}, twLow},
        {{3, nullptr, 1, false}, twLowUpper}, {{4, "tw_low", 0, false}, twLow},
        {{5, "tw_other", 0, false}, twOther}, {{6, "TW_LOW", 0, true}, twLow},
    };
    // Engine and target are shared by all rows, so that anything kept from reading an ordinal
    // could affect the name read next.
    TPersist persist;
    TTwinQuantity target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.Value);
        ASSERT_TRUE(persist.TryToValue(StorePair(persist, c.stored), target));
        EXPECT_EQ(target.FValue, c.stored.Value);
        EXPECT_EQ(target.FUnit, c.unit);
    }
}

}  // namespace
}  // namespace pzw
