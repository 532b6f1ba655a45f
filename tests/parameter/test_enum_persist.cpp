#include <gtest/gtest.h>

#include <string>

#include "parameter/domain_enums.h"
#include "persist/persist.h"

namespace pzw {
namespace {

TEST(EnumPersist, EveryMemberTravelsByNameAndComesBack) {
    ForEachDomainEnumeration([]<typename E>() {
        SCOPED_TRACE(std::string(EnumTypeName<E>()));
        const TPersistType& type = TypeOf<E>();
        EXPECT_EQ(type.QualifiedName, EnumQualifiedName<E>());
        for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
            const E member = static_cast<E>(i);
            TPersist persist;
            const TPersistValuePtr node = persist.FromValue(member);
            ASSERT_TRUE(node);
            std::string text;
            ASSERT_TRUE(persist.ToStringDirect(node.get(), text));
            EXPECT_EQ(text, EnumName(member));
            E back = static_cast<E>(i == 0 ? EnumCount<E>() - 1 : 0);
            ASSERT_TRUE(persist.TryToValue(node.get(), back));
            EXPECT_EQ(back, member);
        }
    });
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
    EXPECT_EQ(back.ToByte(), 5);
    EXPECT_EQ(TypeOf<TStuetzeRaenderSet>().QualifiedName, "PZWTypeDefs.TStuetzeRaenderSet");

    TOptionsTeilflaechenpressung empty;
    TOptionsTeilflaechenpressung all{optPlatte, optStuetze, optFlachblech};
    ASSERT_TRUE(persist.TryToValue(persist.FromValue(empty).get(), all));
    EXPECT_TRUE(all.IsEmpty());
}

}  // namespace
}  // namespace pzw
