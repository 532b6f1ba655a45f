/*
 * Checks the property kinds one by one: limits, conversions, texts, value copies, comparisons and
 * the stored record of each format version. Make and MakeShort create properties inside a list
 * that keeps owning them, and RoundTrip passes one record through the loader of a fresh list. Full
 * properties carry their own limits, while short ones hold a value and look to a full property as
 * their definition. Refused values leave the old value in place and usually add an entry to
 * Messages, which the cases clear before they count or look for silence. Several results depend on
 * the fixture's clock, which stands at 17.05.2024 14:30:15.
 */
#include "objectstore/property_kinds.h"

#include "objectstore/property_list.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using PropertyKindTest = StoreTest;

template <class T>
T* Make(TPropertyList& list, TPropertyKind kind, const std::string& name = "P") {
    // The cast gives null when the list built another class for this kind or built nothing, so an
    // ASSERT on the pointer also checks the factory. The pointer is valid only as long as the
    // list.
    return dynamic_cast<T*>(list.NewItem(list.FindNextFreeID(-1), name, kind));
}

template <class T>
T* MakeShort(TPropertyList_Short& list, TPropertyKind kind, TPropertyObject* def = nullptr) {
    // Without a definition the short property has no limits or standard value to take from
    // elsewhere.
    return dynamic_cast<T*>(list.NewItem(def, kind));
}

// Writes a property and reads it back into a fresh list (full records).
std::unique_ptr<TPropertyList> RoundTrip(TPropertyObject& p, int saveVersion, int readVersion) {
    TPropertyList src(nullptr);
    TByteStream s;
    // Frames the single record by hand: list tag 0x05, the count 1, the record, end tag 0x06.
    // Reading starts at position 1 because the loader expects the list tag to be consumed already.
    s.WriteU8(0x05);
    s.WriteI32(1);
    p.SaveTo_MemoryStream(s, saveVersion);
    s.WriteU8(0x06);
    s.SetPosition(1);
    auto back = std::make_unique<TPropertyList>(nullptr);
    back->LoadFrom_MemoryStream(s, static_cast<std::int16_t>(readVersion));
    return back;
}

TEST_F(PropertyKindTest, BoundedText) {
    TPropertyList list(nullptr);
    auto* c5 = Make<TPr_Char5>(list, TPropertyKind::pkChar5);
    ASSERT_NE(c5, nullptr);
    EXPECT_EQ(c5->PropertyKind(), TPropertyKind::pkChar5);
    // Too long a text is cut to the bound, not refused.
    c5->SetValue_CharN("ABCDEFG");
    EXPECT_EQ(c5->Value_CharN(), "ABCDE");
    c5->SetValue_CharN("ÄÖÜ");
    EXPECT_EQ(c5->Value_CharN(), "ÄÖÜ");  // counted in UTF-16 code units, not bytes

    auto* c10 = Make<TPr_Char10>(list, TPropertyKind::pkChar10);
    c10->SetValue_CharN("ABCDEFGHIJ");
    // The marks are cleared first, so that the Changed mark below can only come from the new
    // bound, which cut the text from ten characters to three.
    c10->ResetStatus(false, false);
    c10->SetMaxCharCount(3);
    EXPECT_EQ(c10->Value_CharN(), "ABC");
    EXPECT_TRUE(c10->Status_Changed());
    c10->ResetStatus(false, false);
    // Bounds of 0 and below are ignored: the 3 stays and no change is marked.
    c10->SetMaxCharCount(0);
    c10->SetMaxCharCount(-1);
    EXPECT_EQ(c10->MaxCharCount(), 3);
    EXPECT_FALSE(c10->Status_Changed());

    // the text of a plain text property is cut when it goes into a bounded one
    auto* text = Make<TPr_Text>(list, TPropertyKind::pkText);
    text->SetValue_Text("123456789");
    // The copy counts as successful even though four of the nine characters are lost.
    EXPECT_TRUE(c5->AssignValue(text));
    EXPECT_EQ(c5->Value_CharN(), "12345");
}

TEST_F(PropertyKindTest, BoundedTextRecordsByVersion) {
    TPropertyList list(nullptr);
    auto* c = Make<TPr_Char20>(list, TPropertyKind::pkChar20, "N");
    c->SetValue_CharN("Ä");
    c->SetMaxCharCount(7);
    struct Case {
        int version;
        std::size_t valueBytes;
        int bound;
    };
    // value part: text field (ANSI below 17), view height, and the count from version 16 on
    for (Case k : {Case{15, 4 + 1 + 2, 20}, Case{16, 4 + 1 + 2 + 4, 7}, Case{17, 4 + 2 + 2 + 4, 7}}) {
        // For version 16 the record has 46 fixed bytes, 1 for the name and 11 for the value, 58 in
        // all. Version 17 stores two bytes per character in both texts and comes to 60.
        TByteStream s;
        c->SaveTo_MemoryStream(s, k.version);
        const std::size_t nameBytes = k.version > 16 ? 2 : 1;
        EXPECT_EQ(s.Size(), 46u + nameBytes + k.valueBytes) << k.version;
        auto back = RoundTrip(*c, k.version, k.version);
        auto* b = dynamic_cast<TPr_Char20*>((*back)[0]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Value_CharN(), "Ä");
        // Version 15 has no field for the bound, so the 7 is lost and the kind's own 20 comes
        // back.
        EXPECT_EQ(b->MaxCharCount(), k.bound) << k.version;
    }
}

TEST_F(PropertyKindTest, TextWithoutViewHeightBeforeVersion11) {
    TPropertyList list(nullptr);
    auto* t = Make<TPr_Text>(list, TPropertyKind::pkText);
    t->SetViewHeight(30);
    auto back = RoundTrip(*t, 17, 17);
    EXPECT_EQ(static_cast<TPr_Text*>((*back)[0])->ViewHeight(), 30);

    // a version-10 record: no PropStatus word, no view height
    TByteStream s;
    // The fields in order: count, start tag, kind, ID, status, server answer, date, update number,
    // PropStatus, sort order, name and two int32. The end tag 0x08 closes this common part, and
    // the value follows behind it.
    s.WriteI32(1);
    s.WriteU8(0x07);
    s.WriteU8(0);
    s.WriteI32(3);
    s.WriteU8(0);
    s.WriteU8(0);
    s.WriteF64(36526.0);
    s.WriteI16(0);
    s.WriteU8(0);
    s.WriteI16(0);
    s.WriteI32(1);
    s.WriteU8('T');
    s.WriteI32(0);
    s.WriteI32(0);
    s.WriteU8(0x08);
    s.WriteI32(2);
    s.WriteBytes("ab", 2);
    s.WriteU8(0x06);
    // No list tag was written here, so reading starts at 0 and not at 1 as in RoundTrip.
    s.SetPosition(0);
    TPropertyList old(nullptr);
    old.LoadFrom_MemoryStream(s, 10);
    ASSERT_EQ(old.Count(), 1);
    auto* ot = static_cast<TPr_Text*>(old[0]);
    EXPECT_EQ(ot->Value_Text(), "ab");
    // A missing view height is loaded as -1.
    EXPECT_EQ(ot->ViewHeight(), -1);
}

TEST_F(PropertyKindTest, BooleanTextsCopiesAndComparisons) {
    TPropertyList list(nullptr);
    auto* b = Make<TPr_Boolean>(list, TPropertyKind::pkBoolean);
    // The hook receives the finished text by reference and may replace it, so Nein becomes <Nein>.
    b->OnGetValueAsString = [](const TCustomPropertyObject&, std::string& v) { v = "<" + v + ">"; };
    EXPECT_EQ(b->GetValueAsString(), "<Nein>");
    auto* t = Make<TPr_Text>(list, TPropertyKind::pkText);
    b->ResetStatus(false, false);
    // A kind that does not fit is refused with false and must not leave a Changed mark behind.
    EXPECT_FALSE(b->AssignValue(t));
    EXPECT_FALSE(b->Status_Changed());

    TPropertyList_Short shorts(nullptr);
    auto* x = MakeShort<TPr_Text_Short>(shorts, TPropertyKind::pkText);
    auto* y = MakeShort<TPr_Text_Short>(shorts, TPropertyKind::pkText);
    x->SetValue_Text("a");
    y->SetValue_Text("b");
    // CompareValue gives -1, 0 or 1 for comparable values and -2 when the two cannot be compared.
    // A full and a short text count as not comparable, in both directions, although their kind is
    // the same.
    EXPECT_EQ(x->CompareValue(y), -1);
    EXPECT_EQ(t->CompareValue(x), -2);
    EXPECT_EQ(x->CompareValue(t), -2);
    auto* bs = MakeShort<TPr_Boolean_Short>(shorts, TPropertyKind::pkBoolean);
    auto* bs2 = MakeShort<TPr_Boolean_Short>(shorts, TPropertyKind::pkBoolean);
    bs->SetValue_Boolean(true);
    EXPECT_EQ(bs->CompareValue(bs2), 1);
    EXPECT_TRUE(bs2->AssignValue(bs));
    EXPECT_EQ(bs->CompareValue(bs2), 0);
    // Assign takes over the whole property and throws on a foreign class, where AssignValue just
    // returns false.
    EXPECT_THROW(b->Assign(*t), EInvalidCast);
}

// Stands in for a condition whose value is true. It has neither a definition nor a list, so it can
// live on the stack.
class TTestConditionShort : public TPropertyObject_Short {
  public:
    TTestConditionShort() : TPropertyObject_Short(nullptr, nullptr, TPropertyKind::pkCondition) {}
    std::optional<bool> ConditionValue() const override { return true; }
};

TEST_F(PropertyKindTest, BooleanTakesAConditionsValue) {
    TPropertyList list(nullptr);
    auto* b = Make<TPr_Boolean>(list, TPropertyKind::pkBoolean);
    TTestConditionShort cond;
    // The boolean reads the source through ConditionValue, so any property that answers there can
    // be copied into it.
    EXPECT_TRUE(b->AssignValue(&cond));
    EXPECT_TRUE(b->Value_Boolean());
}

TEST_F(PropertyKindTest, GraphicLinks) {
    TPropertyList list(nullptr);
    auto* g = Make<TPr_GraphicLink>(list, TPropertyKind::pkGraphicLink, "ignored");
    // Graphic links have no name of their own; the one passed to the factory is dropped.
    EXPECT_EQ(g->Name(), "");
    EXPECT_EQ(g->ConstructionID(), 0);
    g->SetConstructionID(0);
    // The ID 0 is kept as a list entry like any other.
    EXPECT_EQ(g->ConstructionIDList().Count(), 1);
    g->ResetStatus(false, false);
    g->ConstructionIDList().NewItem(5);
    EXPECT_TRUE(g->Status_Changed());  // list changes mark the property
    EXPECT_EQ(g->GetValueAsString(), "Grafikverknüpfung");

    // a version-10 record: construction ID first, no later fields
    struct Case {
        int version;
        bool page;
    };
    // Version 10 stores a page ID between the drawing ID and the two closing bytes, version 8 does
    // not, so the records are 14 and 10 bytes long.
    for (Case c : {Case{10, true}, Case{8, false}}) {
        TByteStream s;
        s.WriteI32(77);
        s.WriteI32(3);
        if (c.page) s.WriteI32(9);
        s.WriteU8(1);
        s.WriteU8(2);
        s.SetPosition(0);
        TGraphicLinkValue v;
        // Preset to a value other than 0, to show that Load clears fields which the old record
        // does not contain.
        v.PrefValue1 = 5;
        v.Load(s, c.version);
        EXPECT_EQ(v.ZeichnungsID, 3);
        EXPECT_EQ(v.LinkPropertyPageID, c.page ? 9 : 0);
        EXPECT_EQ(v.ConstructionIDList.Count(), 1);
        EXPECT_EQ(v.ConstructionIDList.Get(0), 77);
        EXPECT_EQ(v.PrefValue1, 0);
        // Nothing may remain: a reader that took one field too few would start the next record at
        // the wrong byte.
        EXPECT_EQ(s.Remaining(), 0u);
    }
}

TEST_F(PropertyKindTest, ByteLimitsAndMessages) {
    TPropertyList list(nullptr);
    auto* b = Make<TPr_Byte>(list, TPropertyKind::pkByte);
    EXPECT_EQ(b->MinValue(), 0);
    EXPECT_EQ(b->MaxValue(), 255);
    // 300 does not fit into a byte at all, so the conversion fails before the limits are tested
    // and no message appears.
    EXPECT_FALSE(b->SetValueWithInteger(300));
    EXPECT_TRUE(Messages.empty());
    b->SetMaxValue(100);
    // 200 fits into a byte but lies above the new maximum 100. This refusal comes with a message,
    // and the old value 0 stays.
    b->SetValue_Byte(200);
    EXPECT_EQ(b->Value_Byte(), 0);
    EXPECT_EQ(LastMessage(),
              "Der neue Wert (200,000) ist größer als der maximal zulässige Wert von 100,000. Der Wert wird "
              "nicht übernommen.");
    EXPECT_FALSE(b->SetValueWithInteger(200));
    // The limits have to fit the type too: value 5 and minimum 0 would do, the maximum 300 does
    // not.
    EXPECT_FALSE(b->SetAllValuesWithInteger(5, 0, 300));

    auto* l = Make<TPr_LongInt>(list, TPropertyKind::pkLongInt);
    l->SetValue_LongInt(INT32_MIN);
    EXPECT_EQ(l->Value_LongInt(), 0);  // below the default minimum -2147483647
}

TEST_F(PropertyKindTest, MinimumMaximumAndTriples) {
    TPropertyList list(nullptr);
    auto* s = Make<TPr_SmallInt>(list, TPropertyKind::pkSmallInt);
    s->SetValue_SmallInt(3);
    Messages.clear();
    // A limit may not exclude the present value: with the value 3, a minimum of 5 and a maximum of
    // 2 are both refused and the old limits stay.
    s->SetMinValue(5);
    EXPECT_EQ(s->MinValue(), -32768);
    EXPECT_EQ(LastMessage().find("Der neue Minimalwert ist größer als der aktuelle Wert."), 0u);
    s->SetMaxValue(2);
    EXPECT_EQ(s->MaxValue(), 32767);
    EXPECT_EQ(Messages.back().DlgType, mtError);

    struct Case {
        int v, mn, mx;
        bool ok;
        const char* msg;
    };
    // The new limits are checked against each other before the value is checked against them. In
    // the first case 5 lies outside both, yet the message is about the limits. In the second, 20
    // is measured against the new maximum 10 and not the old 32767.
    const Case cases[] = {
        {5, 10, 1, false, "Der neue Maximalwert ist kleiner als der neue Minimalwert!"},
        {20, 0, 10, false,
         "Der neue Wert (20,000) ist größer als der maximal zulässige Wert von 10,000. Der Wert wird nicht "
         "übernommen."},
        {5, 0, 10, true, nullptr},
    };
    for (const auto& c : cases) {
        Messages.clear();
        EXPECT_EQ(s->SetAllValuesWithInteger(c.v, c.mn, c.mx), c.ok);
        if (c.msg)
            EXPECT_EQ(LastMessage(), c.msg);
        else
            EXPECT_TRUE(Messages.empty());
    }
    EXPECT_EQ(s->Value_SmallInt(), 5);
    EXPECT_EQ(s->MaxValue(), 10);
}

TEST_F(PropertyKindTest, SingleAndMoneyConversions) {
    TPropertyList list(nullptr);
    auto* f = Make<TPr_Single>(list, TPropertyKind::pkSingle);
    EXPECT_TRUE(f->SetValueWithDouble(0.5));
    // False can also mean that the value was stored with a rounding loss: 0.5 is exact in binary,
    // 0.1 is not, and 0.1f is kept all the same.
    EXPECT_FALSE(f->SetValueWithDouble(0.1));
    EXPECT_EQ(f->Value_Single(), 0.1f);
    Messages.clear();
    // 3.5e38 is larger than the largest float, about 3.4028e38. Such values are refused without a
    // message, unlike the 1e38 below, which fits the type and fails at the limit.
    EXPECT_FALSE(f->SetValueWithDouble(3.5e38));
    EXPECT_FALSE(f->SetValueWithDouble(-3.35e38));
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(f->SetValueWithDouble(1e38));
    EXPECT_EQ(Messages.size(), 1u);  // refused by the maximum 3.4e37

    auto* m = Make<TPr_Money>(list, TPropertyKind::pkMoney);
    struct Case {
        double in;
        TCurrency count;
        bool exact;
    };  // halves of a count go to the even one
    // Money counts ten-thousandths, so 2.5 is 25000. 1.23456 gives 12345.6 and rounds to 12346;
    // 312.5 goes down to 312 and 937.5 up to 938, both to the even neighbour.
    for (Case c : {Case{2.5, 25000, true}, Case{1.23456, 12346, false}, Case{0.03125, 312, false},
                   Case{0.09375, 938, false}}) {
        EXPECT_EQ(m->SetValueWithDouble(c.in), c.exact) << c.in;
        EXPECT_EQ(m->Value_Money(), c.count) << c.in;
    }
    m->SetValue_Money(12345);
    EXPECT_EQ(m->GetValueAsString(), "1,2345");
    auto* card = Make<TPr_Cardinal>(list, TPropertyKind::pkCardinal);
    card->SetValue_Cardinal(4294967295u);
    // The largest 32-bit value must appear unsigned and not as -1.
    EXPECT_EQ(card->GetValueAsString(), "4294967295");
}

TEST_F(PropertyKindTest, ValueCopiesBetweenNumericKinds) {
    TPropertyList list(nullptr);
    auto* b = Make<TPr_Byte>(list, TPropertyKind::pkByte);
    auto* d = Make<TPr_Double>(list, TPropertyKind::pkDouble);
    auto* l = Make<TPr_LongInt>(list, TPropertyKind::pkLongInt);
    auto* c = Make<TPr_Cardinal>(list, TPropertyKind::pkCardinal);
    b->SetValue_Byte(200);
    EXPECT_TRUE(d->AssignValue(b));
    EXPECT_EQ(d->Value_Double(), 200.0);
    l->SetValue_LongInt(1000);
    // True says that the kinds go together, not that the value was taken: 1000 does not fit into a
    // byte, and the 200 stays.
    EXPECT_TRUE(b->AssignValue(l));
    EXPECT_EQ(b->Value_Byte(), 200);
    EXPECT_FALSE(l->AssignValue(d));
    EXPECT_FALSE(c->AssignValue(b));
    EXPECT_FALSE(c->AssignValue(c));
}

TEST_F(PropertyKindTest, ShortNumbersTestAgainstTheirDefinition) {
    TPropertyList defs(nullptr);
    auto* def = Make<TPr_Byte>(defs, TPropertyKind::pkByte);
    // The arguments are value, minimum and maximum, so the definition allows 10 to 20 and has the
    // standard value 10.
    def->SetAllValuesWithInteger(10, 10, 20);
    TPropertyList_Short values(nullptr);
    auto* v = MakeShort<TPr_Byte_Short>(values, TPropertyKind::pkByte, def);
    // 5 lies below the definition's minimum, so the short value keeps its 0, and the entry is a
    // warning.
    v->SetValue_Byte(5);
    EXPECT_EQ(v->Value_Byte(), 0);
    EXPECT_EQ(Messages.back().DlgType, mtWarning);
    // With the test switched off, the same 5 is accepted.
    v->SetValueTest_BySourceProperty(false);
    v->SetValue_Byte(5);
    EXPECT_EQ(v->Value_Byte(), 5);
    v->SetStandardValue();
    EXPECT_EQ(v->Value_Byte(), 10);

    auto* d0 = MakeShort<TPr_Double_Short>(values, TPropertyKind::pkDouble);
    auto* d1 = MakeShort<TPr_Double_Short>(values, TPropertyKind::pkDouble);
    // Doubles that differ by very little count as equal: 5e-16 still equals 0, 2e-15 no longer
    // does.
    d1->SetValue_Double(5e-16);
    EXPECT_EQ(d0->CompareValue(d1), 0);
    d1->SetValue_Double(2e-15);
    EXPECT_EQ(d0->CompareValue(d1), -1);
    EXPECT_EQ(d0->CompareValue(v), -2);

    auto* wrongDef = Make<TPr_Text>(defs, TPropertyKind::pkText);
    auto* w = MakeShort<TPr_Byte_Short>(values, TPropertyKind::pkByte, wrongDef);
    // The limit test needs a byte definition. With a text definition behind it, even a harmless 1
    // throws.
    EXPECT_THROW(w->SetValue_Byte(1), EInvalidCast);
}

TEST_F(PropertyKindTest, NumericRecordsRoundTrip) {
    TPropertyList list(nullptr);
    auto* m = Make<TPr_Money>(list, TPropertyKind::pkMoney);
    m->SetAllValuesWithDouble(1.5, -2, 3);
    m->SetFormatDef(4);
    TByteStream s;
    m->SaveTo_MemoryStream(s, 17);
    // 46 fixed bytes, 2 for the name P and 32 for the value part make 80.
    EXPECT_EQ(s.Size(), 46u + 2 + 8 + 24);
    auto back = RoundTrip(*m, 17, 17);
    auto* m2 = dynamic_cast<TPr_Money*>((*back)[0]);
    ASSERT_NE(m2, nullptr);
    // 1.5, -2 and 3 are held as the counts 15000, -20000 and 30000.
    EXPECT_EQ(m2->Value_Money(), 15000);
    EXPECT_EQ(m2->MinValue(), -20000);
    EXPECT_EQ(m2->FormatDef(), 4);

    TPropertyList copyList(nullptr);
    auto* copy = copyList.CopyItem(m);
    EXPECT_EQ(static_cast<TPr_Money*>(copy)->MaxValue(), 30000);
    // CopyItem keeps the ID, so source and copy share it across the two lists.
    EXPECT_EQ(copy->ID(), m->ID());
}

TEST_F(PropertyKindTest, DatesStartFromTheClockAndKeepTheirLimits) {
    TPropertyList list(nullptr);
    auto* d = Make<TPr_Date>(list, TPropertyKind::pkDate);
    EXPECT_EQ(d->Value_Date(), EncodeDate(2024, 5, 17));
    // One day below the minimum is refused, and the date taken from the clock remains.
    d->SetValue_Date(EncodeDate(1752, 12, 31));
    EXPECT_EQ(d->Value_Date(), EncodeDate(2024, 5, 17));
    EXPECT_EQ(LastMessage(),
              "Der neue Wert (31.12.1752) ist kleiner als der minimal erforderliche Wert von 01.01.1753. Der "
              "Wert wird nicht übernommen.");

    auto* t = Make<TPr_Time>(list, TPropertyKind::pkTime);
    EXPECT_DOUBLE_EQ(t->Value_Time(), EncodeTime(14, 30, 15, 0));
    // 1.25 is a day and six hours. The comparison uses the whole number, while the message shows
    // only the time of day, which is why 06:00:00 is called larger than 23:59:59.
    t->SetValue_Time(1.25);
    EXPECT_EQ(LastMessage(),
              "Der neue Wert (06:00:00) ist größer als der maximal zulässige Wert von 23:59:59. Der Wert "
              "wird nicht übernommen.");

    auto* dt = Make<TPr_DateTime>(list, TPropertyKind::pkDateTime);
    EXPECT_DOUBLE_EQ(dt->Value_DateTime(), EncodeDate(2024, 5, 17) + EncodeTime(14, 30, 15, 0));
    Messages.clear();
    // At sub-type 0 this value goes in without any message; the limit refusal comes with sub-type
    // 4 below.
    dt->SetValue_DateTime(3000000.0);
    EXPECT_EQ(dt->Value_DateTime(), 3000000.0);
    EXPECT_TRUE(Messages.empty());
    // Leaving sub-type 0 sets value, limits and unit anew, so the 3000000.0 is gone afterwards.
    dt->SetDateTimeTyp(4);
    EXPECT_EQ(dt->MinValue(), 0);
    EXPECT_EQ(dt->MaxValue(), 50000.0);
    EXPECT_EQ(dt->Value_DateTime(), 0);
    EXPECT_EQ(dt->UnitDefID(), 4);
    dt->SetValue_DateTime(60000);
    EXPECT_EQ(LastMessage(),
              "Der neue Wert (60000,000) ist größer als der maximal zulässige Wert von 50000,000. Der Wert "
              "wird nicht übernommen.");

    auto* other = Make<TPr_DateTime>(list, TPropertyKind::pkDateTime);
    other->SetDateTimeTyp(1);
    // The step from 1 to 4 changes the sub-type alone, so the maximum does not become 50000.
    other->SetDateTimeTyp(4);  // only from sub-type 0 are the start values set
    EXPECT_EQ(other->MaxValue(), 2958465.0);
    EXPECT_EQ(other->DateTimeTyp(), 4);
}

TEST_F(PropertyKindTest, DateAndTimeValueCopies) {
    TPropertyList list(nullptr);
    auto* dt = Make<TPr_DateTime>(list, TPropertyKind::pkDateTime);
    auto* d = Make<TPr_Date>(list, TPropertyKind::pkDate);
    auto* t = Make<TPr_Time>(list, TPropertyKind::pkTime);
    // The whole part is the day and the fraction the time: 45000.75 gives the date 45000 and the
    // time 0.75.
    dt->SetValue_DateTime(45000.75);
    EXPECT_TRUE(d->AssignValue(dt));
    EXPECT_EQ(d->Value_Date(), 45000.0);
    EXPECT_TRUE(t->AssignValue(dt));
    EXPECT_EQ(t->Value_Time(), 0.75);
    dt->SetValue_DateTime(-2.25);
    EXPECT_TRUE(d->AssignValue(dt));
    // The day is cut towards zero, so -2.25 becomes -2 and not -3.
    EXPECT_EQ(d->Value_Date(), -2.0);
    Messages.clear();
    EXPECT_TRUE(t->AssignValue(dt));  // -0.25 is refused by the minimum 0
    EXPECT_EQ(t->Value_Time(), 0.75);
    EXPECT_EQ(Messages.size(), 1u);
    t->SetValue_Time(0.5);
    EXPECT_TRUE(dt->AssignValue(t));
    EXPECT_EQ(dt->Value_DateTime(), 0.5);
    auto* l = Make<TPr_LongInt>(list, TPropertyKind::pkLongInt);
    EXPECT_FALSE(d->AssignValue(l));
    // Day 0 is 30.12.1899 and 0.5 is noon. A value without a fraction is shown without a time, as
    // below.
    EXPECT_EQ(dt->GetValueAsString(), "30.12.1899 12:00:00");
    dt->SetValue_DateTime(45000.0);
    EXPECT_EQ(dt->GetValueAsString(), "15.03.2023");
}

TEST_F(PropertyKindTest, PointInTimeSubTypeOfOldRecords) {
    TPropertyList list(nullptr);
    auto* dt = Make<TPr_DateTime>(list, TPropertyKind::pkDateTime);
    TByteStream s;
    dt->SaveTo_MemoryStream(s, 17);
    std::vector<std::uint8_t> bytes = s.Bytes();
    // The one-byte sub-type is swapped for the int32 300, stored low byte first as 2C 01 00 00.
    bytes.pop_back();  // the one-byte sub-type of version 11 and later
    for (int b : {0x2C, 0x01, 0x00, 0x00}) bytes.push_back(static_cast<std::uint8_t>(b));  // int32 300
    // turn the version-17 record into a version-10 one: one PropStatus byte, no source-table flag,
    // ANSI name, no condition and property status words
    TByteStream v10;
    v10.WriteI32(1);
    // These 18 bytes are the same in both versions: start tag, kind, ID, status, server answer,
    // date and update number.
    v10.WriteBytes(bytes.data(), 1 + 1 + 4 + 1 + 1 + 8 + 2);
    v10.WriteU8(0);
    v10.WriteI16(0);
    v10.WriteI32(1);
    v10.WriteU8('P');
    v10.WriteI32(0);
    v10.WriteI32(0);
    v10.WriteU8(0x08);
    // The value part is 24 + 8 bytes and the new int32, 36 in all. With the 84 bytes held here it
    // starts at 48, right behind the end tag, which is written by hand above.
    const std::size_t valueStart = bytes.size() - 4 - 8 - 24;
    v10.WriteBytes(bytes.data() + valueStart, bytes.size() - valueStart);
    v10.WriteU8(0x06);
    v10.SetPosition(0);
    TPropertyList back(nullptr);
    back.LoadFrom_MemoryStream(v10, 10);
    ASSERT_EQ(back.Count(), 1) << LastMessage();
    // 300 is outside the byte range and becomes 0; simply dropping the upper bytes would have
    // given 44.
    EXPECT_EQ(static_cast<TPr_DateTime*>(back[0])->DateTimeTyp(), 0);
    EXPECT_EQ(v10.Remaining(), 0u);
}

TEST_F(PropertyKindTest, ShortDateStandardValueFromTheClockIsClamped) {
    TPropertyList defs(nullptr);
    auto* def = Make<TPr_Date>(defs, TPropertyKind::pkDate);
    def->SetAllValues(EncodeDate(2001, 6, 1), EncodeDate(2000, 1, 1), EncodeDate(2001, 12, 31));
    TPropertyList_Short values(nullptr);
    auto* v = MakeShort<TPr_Date_Short>(values, TPropertyKind::pkDate, def);
    v->SetStandardValue();
    EXPECT_EQ(v->Value_Date(), EncodeDate(2001, 6, 1));
    // Bit 3 of the definition's PropStatus makes SetStandardValue take the clock instead of the
    // definition's value.
    def->SetPropStatusBit(3, true);
    v->SetStandardValue();
    EXPECT_EQ(v->Value_Date(), EncodeDate(2001, 12, 31));  // today (2024) lies above the maximum

    auto* tdef = Make<TPr_Time>(defs, TPropertyKind::pkTime);
    tdef->SetPropStatusBit(3, true);
    auto* tv = MakeShort<TPr_Time_Short>(values, TPropertyKind::pkTime, tdef);
    tv->SetStandardValue();
    EXPECT_DOUBLE_EQ(tv->Value_Time(), EncodeTime(14, 30, 15, 0));

    double dtMax = 0;
    // An unknown ID gives false and leaves the result variable as it was.
    EXPECT_FALSE(values.CalcMaxValue(999, dtMax));
    auto* dts = MakeShort<TPr_DateTime_Short>(values, TPropertyKind::pkDateTime);
    dts->SetID(55);
    EXPECT_FALSE(values.CalcMaxValue(55, dtMax));  // points in time do not count
    EXPECT_EQ(dtMax, 0);
}

}  // namespace
}  // namespace pzw::testing
