/*
 * Checks the option structures: their packed integer forms, the merging of overrides into
 * inherited options, and the defaults of the engine options. The packed forms are compared with
 * literal numbers, so reordering fields or renumbering constants makes these tests fail.
 */
#include "persist/persist_options.h"

#include <gtest/gtest.h>

namespace pzw {
namespace {

// The lowest byte comes first: 0x02000101 splits into 01, 01, 00, 02 for data, nested, create and
// type name.
TEST(PersistInstanceOptions, UsualOptionsReadAsLittleEndianWord) {
    const auto o = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);
    EXPECT_EQ(o.PersistInstanceData, pidFields);
    EXPECT_EQ(o.PersistInstanceNested, pinIncludedNestedInstances);
    EXPECT_EQ(o.PersistInstanceCreate, picNeverCreate);
    EXPECT_EQ(o.PersistInstanceTypeName, pitSaveTypeInObjectList);
    EXPECT_EQ(o.ToUInt32(), 0x02000101u);
}

// Options that Create is not given count as unchanged, so the parent's bytes show through; only
// the lowest byte turns from 01 to 02.
TEST(PersistInstanceOptions, MergeKeepsUnchangedBytes) {
    const auto parent = TPersistInstanceOptions::FromUInt32(0x02000101);
    // Declared fields alone over the usual options gives bytes 02 01 00 02.
    EXPECT_EQ(
        MergePersistInstanceOptions(parent, TPersistInstanceOptions::Create(pidDeclaredFields)).ToUInt32(),
        0x02000102u);
    // Two overrides in order: create-if-nil, then always-save-type.
    auto merged = MergePersistInstanceOptions(parent, TPersistInstanceOptions::Create(picCreateIfNil));
    merged = MergePersistInstanceOptions(merged, TPersistInstanceOptions::Create(pitAlwaysSaveType));
    EXPECT_EQ(merged.PersistInstanceCreate, picCreateIfNil);
    EXPECT_EQ(merged.PersistInstanceTypeName, pitAlwaysSaveType);
    EXPECT_EQ(merged.PersistInstanceData, pidFields);
}

// Compression is in the low byte and the layout in the high byte, so pretty print alone is 0x0100.
TEST(PersistSaveOptions, SixteenBitForm) {
    EXPECT_EQ(TPersistSaveOptions::FromUInt16(0), (TPersistSaveOptions{pscCompressed, psoCompact}));
    EXPECT_EQ(TPersistSaveOptions::FromUInt16(1), (TPersistSaveOptions{pscUncompressed, psoCompact}));
    EXPECT_EQ((TPersistSaveOptions{pscCompressed, psoPrettyPrint}).ToUInt16(), 0x0100);
}

TEST(PersistOptions, DefaultsAndAssign) {
    TPersistOptions o;
    EXPECT_TRUE(o.PersistEnumAsString);
    EXPECT_FALSE(o.PersistSetAsArray);
    EXPECT_EQ(o.NameItemsArray, "@Items");
    EXPECT_EQ(o.NameTypeString, "@Type");
    EXPECT_EQ(o.NameConversion, pncNone);

    TPersistOptions changed;
    changed.PersistNanAsString = true;
    changed.NameTypeString = "$t";
    o.Assign(&changed);
    EXPECT_TRUE(o.PersistNanAsString);
    EXPECT_EQ(o.NameTypeString, "$t");
    // Assigning null restores the defaults.
    o.Assign(nullptr);
    EXPECT_FALSE(o.PersistNanAsString);
    EXPECT_EQ(o.NameTypeString, "@Type");
}

}  // namespace
}  // namespace pzw
