// Interceptors, GUID and image forms, and the fixed text forms of dates, times and numbers.

#include <gtest/gtest.h>

#include <cmath>

#include "persist/persist_graphics.h"
#include "persist/persist_interceptors.h"
#include "persist/persist_text.h"
#include "persist_dump.h"

namespace pzw::persist_test_icpt {

using persist_test::Dump;

// FCorners is registered under its own name, so a stored object that holds just "mark" leaves it
// at 0 in the generic walk. A non-zero count after loading therefore shows that an interceptor did
// the reading.
class TShape : public TObject {
    PZW_PERSIST_CLASS(TShape)
  public:
    std::int32_t FCorners = 0;
};
PZW_PERSIST_REGISTER(TShape, TObject, "Icpt.TShape") {
    c.Field("FCorners", &TShape::FCorners);
}

// Adds nothing to TShape and gets no interceptor of its own in the tests, so it is served through
// the entry made for its base class.
class TSquare : public TShape {
    PZW_PERSIST_CLASS(TSquare)
};
PZW_PERSIST_REGISTER(TSquare, TShape, "Icpt.TSquare") {}

class TTriangle : public TShape {
    PZW_PERSIST_CLASS(TTriangle)
};
PZW_PERSIST_REGISTER(TTriangle, TShape, "Icpt.TTriangle") {}

// Writes a marker naming itself; reads the marker back into the corner count.
template <int Marker>
class TMarkInterceptor : public TInstanceInterceptor {
  public:
    using TInstanceInterceptor::TInstanceInterceptor;
    // With a name, the marker goes into a new object added to the parent under that name; without
    // one, it goes straight into the parent. Load_InstanceValues has to pick the node by the same
    // rule.
    void Persist_InstanceValues(TPersistValue_Object& aParent, const std::string* aName, TObject&,
                                const TPersistMember*, const TPersistInstanceOptions&) override {
        (aName ? *aParent.Add_Object(*aName) : aParent).Add_Number("mark", Marker);
    }
    // The node is null when the key is missing or holds no object, and the instance is then left
    // as it was. The cast needs a TShape, so this interceptor may be registered for TShape and its
    // descendants only.
    void Load_InstanceValues(TPersistValue_Object& aParent, const std::string* aName, TObject& aInstance,
                             const TPersistMember*, const TPersistInstanceOptions&) override {
        TPersistValue_Object* node = aName ? aParent.Get_Object(*aName) : &aParent;
        if (node) static_cast<TShape&>(aInstance).FCorners = node->GetValueOrDefault<std::int32_t>("mark");
    }
};

// Both shape members are declared as TShape but hold derived objects. The two different markers
// expected below can only come about if the interceptor is chosen by the class of the instance,
// not by the declared type of the member.
class TDrawing : public TObject {
    PZW_PERSIST_CLASS(TDrawing)
  public:
    TGUID FId;
    // The objects are created up front because the usual options never create one while loading; a
    // null member would have nothing to read into.
    std::unique_ptr<TShape> FSquare = std::make_unique<TSquare>();
    std::unique_ptr<TShape> FTriangle = std::make_unique<TTriangle>();
    std::unique_ptr<TBitmap> FBitmap = std::make_unique<TBitmap>();
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
};
PZW_PERSIST_REGISTER(TDrawing, TObject, "Icpt.TDrawing") {
    c.Field("FId", &TDrawing::FId);
    c.Field("FSquare", &TDrawing::FSquare);
    c.Field("FTriangle", &TDrawing::FTriangle);
    c.Field("FBitmap", &TDrawing::FBitmap);
    c.Field("FPicture", &TDrawing::FPicture);
}

namespace {
// Stands for fields, nested instances included, no creation of objects on loading, and type names
// written for items of object lists only.
const TPersistInstanceOptions cUsual = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);
}

// Two registrations compete for the triangle: a global one for its base class with marker 1 and
// one in the engine for its exact class with marker 2. The square has the global one alone. The
// static save call is handed no engine, so it reaches the engine's entry through the root node.
TEST(PersistInterceptors, GlobalBaseServesDerivedEngineEntryWins) {
    TPersist::Register_Global_InstanceInterceptor(TShape::StaticClass(),
                                                  InstanceInterceptorClass<TMarkInterceptor<1>>());
    TDrawing d;
    TPersist engine;
    engine.Register_InstanceInterceptor(TTriangle::StaticClass(),
                                        InstanceInterceptorClass<TMarkInterceptor<2>>());
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(d, root, cUsual);
    // The registration belongs to no engine and would stay in force for later tests. Removing it
    // between saving and loading also leaves the load below with the engine's entry alone.
    TPersist::Unregister_Global_InstanceInterceptor(TShape::StaticClass());
    EXPECT_EQ(Dump(root->Get_Value("FSquare")), "{\"mark\":1}");
    EXPECT_EQ(Dump(root->Get_Value("FTriangle")), "{\"mark\":2}");

    TDrawing back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FTriangle->FCorners, 2);
    // The global registration is gone again: the generic walk reads the marker as unknown data.
    EXPECT_EQ(back.FSquare->FCorners, 0);
}

// The stored form is the text with braces, hyphens and capital hex digits, the same one
// StringToGUID takes.
TEST(PersistInterceptors, GuidText) {
    TDrawing d;
    d.FId = StringToGUID("{F2F6FB00-B470-4BBE-BE50-F772277E31D6}");
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(d, root, cUsual);
    EXPECT_EQ(Dump(root->Get_Value("FId")), "\"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}\"");
    TDrawing back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FId, d.FId);
    // A missing key keeps the GUID; null and the empty text clear it.
    root->Remove("FId");
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FId, d.FId);
    for (bool asNull : {true, false}) {
        TDrawing other;
        // Set beforehand, so that an empty GUID after the load can only mean that the stored value
        // cleared it.
        other.FId = d.FId;
        if (asNull) {
            root->Add_Null("FId");
        } else {
            root->Add_String("FId", "");
        }
        TPersist::Object_LoadFromPersistObject(root, other, cUsual);
        EXPECT_TRUE(other.FId.IsEmpty());
    }
    // StringToGUID is strict: it refuses text without braces, a last digit that is not
    // hexadecimal, and braces with nothing between them. The engine treats the empty text above
    // differently, as a cleared GUID.
    for (const char* bad :
         {"F2F6FB00-B470-4BBE-BE50-F772277E31D6", "{F2F6FB00-B470-4BBE-BE50-F772277E31DZ}", "{}"})
        EXPECT_THROW(StringToGUID(bad), EConvertError) << bad;
}

// A bitmap and a picture share one stored shape, an object with a binary "ImageData". Dump shows
// only the byte count, as in <b:4>, so the contents are compared separately after loading. An
// empty picture is still written, with zero bytes.
TEST(PersistInterceptors, ImagesAsImageData) {
    TDrawing d;
    d.FBitmap->Data = {9, 8, 7, 6};
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(d, root, cUsual);
    EXPECT_EQ(Dump(root->Get_Value("FBitmap")), "{\"ImageData\":<b:4>}");
    EXPECT_EQ(Dump(root->Get_Value("FPicture")), "{\"ImageData\":<b:0>}");
    // The saved picture is empty, so its bytes are replaced in the tree to give the load something
    // to build a graphic from.
    root->Get_Object("FPicture")->Add_Binary("ImageData", std::vector<std::uint8_t>{1, 2});
    TDrawing back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FBitmap->Data, d.FBitmap->Data);
    // An assertion rather than an expectation, because the next line dereferences the graphic.
    // That line's cast also relies on loaded image data becoming a TBitmap.
    ASSERT_NE(back.FPicture->Graphic, nullptr);
    EXPECT_EQ(static_cast<TBitmap&>(*back.FPicture->Graphic).Data, (std::vector<std::uint8_t>{1, 2}));
}

// Dates are day counts from 1899-12-30 with the time of day as the fraction: 44736 is 2022-06-24,
// and 44736.5 is noon on that day. One engine is used throughout, so each option set on the way
// applies to the calls after it, and the order of the blocks matters.
TEST(PersistText, DatesTimesAndNumbers) {
    TPersist engine;
    EXPECT_EQ(persist_text::String_FromDate(&engine, 44736), "2022-06-24");
    // A date-time without a fraction is written as the date alone; the time part appears only when
    // there is one, as on the next line.
    EXPECT_EQ(persist_text::String_FromDateTime(&engine, 44736), "2022-06-24");
    EXPECT_EQ(persist_text::String_FromDateTime(&engine, 44736.5), "2022-06-24 12:00:00.000");
    // 0.75 of a day is 18:00, and 0.001 / 86400 is one millisecond expressed in days, so the last
    // digit shows that milliseconds survive the conversion.
    EXPECT_EQ(persist_text::String_FromTime(&engine, 0.75 + 0.001 / 86400), "18:00:00.001");
    EXPECT_EQ(persist_text::String_FromDate(&engine, 0), "1899-12-30");
    EXPECT_EQ(persist_text::String_ToDate("2022-06-24", &engine), 44736);
    EXPECT_EQ(persist_text::String_ToDateTime("2022-06-24 12:00:00.000", &engine), 44736.5);
    EXPECT_EQ(persist_text::String_ToTime("18:00:00.000", &engine), 0.75);
    // Text in another layout and a day that does not exist both give 0, which is also the value of
    // 1899-12-30. Callers can tell the two apart only with Diag_DateTimeConvertError on, as tested
    // further down.
    EXPECT_EQ(persist_text::String_ToDate("24.06.2022", &engine), 0);
    EXPECT_EQ(persist_text::String_ToDate("2022-02-30", &engine), 0);

    // From here a date is written as a full UTC timestamp, while a time alone keeps its plain
    // form.
    engine.Options().PersistDateTimeAsIsoString = true;
    EXPECT_EQ(persist_text::String_FromDate(&engine, 44736), "2022-06-24T00:00:00.000Z");
    EXPECT_EQ(persist_text::String_ToDateTime("2022-06-24T00:00:00.000Z", &engine), 44736);
    // The offset is taken off to reach UTC: 14:00 at +02:00 is 12:00, hence the half day. Seconds
    // without a fraction are accepted too.
    EXPECT_EQ(persist_text::String_ToDateTime("2022-06-24T14:00:00+02:00", &engine), 44736.5);
    EXPECT_EQ(persist_text::String_FromTime(&engine, 0.5), "12:00:00.000");

    engine.Options().Diag_DateTimeConvertError = true;
    try {
        persist_text::String_ToTime("noon", &engine);
        // Reached only when nothing was thrown; without it a missing exception would let the test
        // pass.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "TPersist.TUtils.String_ToTime: String could not be converted to time (noon)");
    }

    EXPECT_EQ(persist_text::String_ToDouble("2.5", nullptr), 2.5);
    EXPECT_EQ(persist_text::String_ToDouble("-1e3", nullptr), -1000);
    // The whole text has to be a number with a point as the decimal separator, and "nan" and "inf"
    // do not count as numbers. The failure result is NaN, which is unequal to itself, so it is
    // checked with isnan instead of EXPECT_EQ.
    for (const char* bad : {"1,5", "nan", "inf", "", "1.5x", "1 000"})
        EXPECT_TRUE(std::isnan(persist_text::String_ToDouble(bad, nullptr))) << bad;
    EXPECT_EQ(persist_text::String_FromDouble(1.5), "1.5");
    // The exponent has a capital E, no plus sign and no padding zeros.
    EXPECT_EQ(persist_text::String_FromDouble(1e20), "1E20");
    EXPECT_EQ(persist_text::String_FromDouble(1e-5), "1E-5");
    EXPECT_TRUE(persist_text::String_ToBoolean("true"));
    // The comparison is case-sensitive, so "True" is not true.
    EXPECT_FALSE(persist_text::String_ToBoolean("True"));
}

TEST(PersistText, Base64Lines) {
    // 57 bytes are 19 groups of three and give 19 * 4 = 76 characters, exactly one full line. The
    // line break follows even when no more text comes, which makes 78.
    std::vector<std::uint8_t> bytes(57, 0xAB);
    const std::string text = persist_text::SaveStreamToBase64String(bytes, false);
    EXPECT_EQ(text.size(), 78u);
    EXPECT_EQ(text.substr(76), "\r\n");
    // 60 bytes give 80 characters, more than fits on one line of 76.
    std::vector<std::uint8_t> more(60, 1);
    const std::string two = persist_text::SaveStreamToBase64String(more, true, "image/png");
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(two.rfind("data:image/png;base64,", 0), 0u);
    EXPECT_FALSE(persist_text::IsBase64String(two));
    EXPECT_TRUE(persist_text::IsBase64String(persist_text::SaveStreamToBase64String(more, true)));
    TPersist engine;
    auto* root = engine.CreateRootObject();
    // The text still ends in its line break here, and decoding has to ignore it to give back the
    // 57 bytes.
    EXPECT_EQ(root->Add_Binary_Base64("b", text)->Stream(), bytes);
    EXPECT_EQ(root->Add_Binary_Base64("c", persist_text::SaveStreamToBase64String(more, true))->Stream(),
              more);
}

}  // namespace pzw::persist_test_icpt

namespace pzw::persist_test_icpt {

// Writes a point as "x;y" text.
struct TPair {
    std::int32_t A = 0;
    std::int32_t B = 0;
};
PZW_PERSIST_DECLARE_TYPE(TPair);
PZW_PERSIST_RECORD(TPair, "Icpt.TPair") {
    r.Field("A", &TPair::A);
    r.Field("B", &TPair::B);
}

class TPairText : public TRecordInterceptor {
  public:
    using TRecordInterceptor::TRecordInterceptor;
    // The record arrives without a type, so the cast holds only while this interceptor is attached
    // to members of type TPair. The new node is handed over to the caller.
    TPersistValuePtr FromRecord(const void* aRecord, const TPersistType&, const TPersistMember*) override {
        const auto& p = *static_cast<const TPair*>(aRecord);
        return Persist().FromString(std::to_string(p.A) + ";" + std::to_string(p.B));
    }
    void ToRecord(const TPersistValue* aSource, const TPersistType&, const TPersistMember*,
                  void* aTarget) override {
        const auto* s = PersistValueAs<TPersistValue_String>(aSource);
        // A missing key arrives here as well, and a stored value that is not text gives null too;
        // returning early is what keeps the current value of the target.
        if (!s) return;
        auto& p = *static_cast<TPair*>(aTarget);
        // For "7;8" the separator is at 1, so A is read from the first character and B from
        // position 2 onwards.
        const auto semi = s->Value().find(';');
        p.A = std::stoi(std::string(s->Value().substr(0, semi)));
        p.B = std::stoi(std::string(s->Value().substr(semi + 1)));
    }
};

// Holds the same record type twice, once plain and once with the attribute, so one save shows that
// the choice of interceptor belongs to the member and not to the type.
class TPairs : public TObject {
    PZW_PERSIST_CLASS(TPairs)
  public:
    TPair FPlain{1, 2};
    TPair FText{3, 4};
};
PZW_PERSIST_REGISTER(TPairs, TObject, "Icpt.TPairs") {
    c.Field("FPlain", &TPairs::FPlain);
    c.Field("FText", &TPairs::FText, PersistInterceptorAttribute(RecordInterceptorClass<TPairText>()));
}

TEST(PersistInterceptors, MemberAttributeChoosesRecordInterceptor) {
    TPairs p;
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(p, root, cUsual);
    EXPECT_EQ(Dump(root), "{\"FPlain\":{\"A\":1,\"B\":2},\"FText\":\"3;4\"}");
    // Replaces the saved "3;4" by other numbers, since those equal the defaults of a fresh TPairs
    // and would hide a load that did nothing.
    root->Add_String("FText", "7;8");
    TPairs back;
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FText.A, 7);
    EXPECT_EQ(back.FText.B, 8);
    // A missing key still goes to the interceptor, which here keeps the current value.
    root->Remove("FText");
    TPersist::Object_LoadFromPersistObject(root, back, cUsual);
    EXPECT_EQ(back.FText.A, 7);
}

}  // namespace pzw::persist_test_icpt
