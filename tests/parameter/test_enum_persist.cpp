/*
 * Sends enumerations and sets of them through the persistence layer and back. FromValue or
 * FromString builds a node, ToStringDirect reads its text, and TryToValue turns it into a typed
 * value again. Before a read that should succeed, the target holds a different value, so a read
 * that reports success without writing is caught.
 */
#include <gtest/gtest.h>

#include <string>

#include "parameter/core/domain_enums.h"
#include "persist/persist.h"

namespace pzw {

// An enumeration and a set declared here and nowhere else.
#define PZW_LIST_TTestFruit(X) X(tfApple) X(tfPear) X(tfQuince)
// The first argument supplies the part before the dot in the qualified name, which the test below
// expects as "EnumTest.TTestFruit".
PZW_ENUM(EnumTest, TTestFruit, PZW_LIST_TTestFruit)
PZW_ENUM_SET(EnumTest, TTestFruits, TTestFruit)

namespace {

TEST(EnumPersist, EveryMemberTravelsByNameAndComesBack) {
    // A failed ASSERT inside the lambda returns from that call only.
    ForEachDomainEnumeration([]<typename E>() {
        SCOPED_TRACE(std::string(EnumTypeName<E>()));
        const TPersistType& type = TypeOf<E>();
        EXPECT_EQ(type.QualifiedName, EnumQualifiedName<E>());
        // The cast from i relies on members being numbered from 0 without gaps.
        for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
            const E member = static_cast<E>(i);
            TPersist persist;
            const TPersistValuePtr node = persist.FromValue(member);
            ASSERT_TRUE(node);
            std::string text;
            ASSERT_TRUE(persist.ToStringDirect(node.get(), text));
            EXPECT_EQ(text, EnumName(member));
            // Starts from another member: with three members, i = 0 starts at 2, while i = 1 and i
            // = 2 start at 0.
            E back = static_cast<E>(i == 0 ? EnumCount<E>() - 1 : 0);
            ASSERT_TRUE(persist.TryToValue(node.get(), back));
            EXPECT_EQ(back, member);
        }
    });
}

// Declaring an enumeration is the one edit that makes it storable.
TEST(EnumPersist, DeclaredEnumerationIsStoredByName) {
    EXPECT_EQ(TypeOf<TTestFruit>().QualifiedName, "EnumTest.TTestFruit");
    EXPECT_EQ(TypeOf<TTestFruits>().QualifiedName, "EnumTest.TTestFruits");
    TPersist persist;
    std::string text;
    ASSERT_TRUE(persist.ToStringDirect(persist.FromValue(tfQuince).get(), text));
    EXPECT_EQ(text, "tfQuince");
    TTestFruit back = tfApple;
    ASSERT_TRUE(persist.TryToValue(persist.FromString("tfPear").get(), back));
    EXPECT_EQ(back, tfPear);
    // A failed read must leave the target as it was, here the tfPear of the read before.
    EXPECT_FALSE(persist.TryToValue(persist.FromString("tfPlum").get(), back));
    EXPECT_EQ(back, tfPear);

    const TTestFruits basket{tfApple, tfQuince};
    TTestFruits basketBack{tfPear};
    ASSERT_TRUE(persist.TryToValue(persist.FromValue(basket).get(), basketBack));
    EXPECT_EQ(basketBack, basket);
}

TEST(EnumPersist, UnknownNameIsNotRead) {
    TPersist persist;
    const TPersistValuePtr node = persist.FromString("bvEC3");
    TBemessungsvorschriftPZW code = bvSIA262_2013;
    EXPECT_FALSE(persist.TryToValue(node.get(), code));
    EXPECT_EQ(code, bvSIA262_2013);
}

TEST(EnumPersist, SetsTravelAsTheirMemberNames) {
    const TStuetzeRaenderSet corner{srtOben, srtLinks};
    TPersist persist;
    const TPersistValuePtr node = persist.FromValue(corner);
    ASSERT_TRUE(node);
    TStuetzeRaenderSet back{srtWandRechts};
    ASSERT_TRUE(persist.TryToValue(node.get(), back));
    EXPECT_EQ(back, corner);
    // 5 = 1 + 4, so the two members occupy bits 0 and 2.
    EXPECT_EQ(back.ToByte(), 5);
    EXPECT_EQ(TypeOf<TStuetzeRaenderSet>().QualifiedName, "PZWTypeDefs.TStuetzeRaenderSet");

    TOptionsTeilflaechenpressung empty;
    // Filled beforehand, because reading an empty set has to clear the old members instead of
    // adding nothing to them.
    TOptionsTeilflaechenpressung all{optPlatte, optStuetze, optFlachblech};
    ASSERT_TRUE(persist.TryToValue(persist.FromValue(empty).get(), all));
    EXPECT_TRUE(all.IsEmpty());
}

}  // namespace
}  // namespace pzw
