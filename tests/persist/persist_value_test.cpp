/*
 * Checks the value tree on its own, mostly without saving or loading instances: objects and arrays
 * with their lookups, the leaf values, the natural order of keys, Base64, and the arena behind
 * parsed trees. Most tests let an engine create the root, add children through their parent and
 * read them back. The engine also supplies options that change what gets added, such as those for
 * NaN. The arena tests at the end parse JSON text instead, because trees read that way live in the
 * engine's arena, and they check when its nodes need freeing one by one.
 */
#include "persist/persist_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "persist/json_backends.h"
#include "persist/persist.h"
#include "persist/persist_utils.h"
#include "persist/storage_base64.h"

namespace pzw {
namespace {

// Reduces pairs to their keys, so that an expected order can be compared as one list.
std::vector<std::string> KeysOf(const std::vector<TPersistValuePair>& aPairs) {
    std::vector<std::string> r;
    for (const auto& p : aPairs) r.push_back(p.Key);
    return r;
}

// Adding an existing key counts as removing and appending: b, a, b leaves a, b with the last value
// for b. Code that relies on the order of keys must not re-add one just to change its value.
TEST(PersistValueObject, ReAddedKeyMovesToEndAndReplacesNode) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    obj->Add_Number("b", 1);
    obj->Add_Number("a", 2);
    obj->Add_Number("b", 3);
    EXPECT_EQ(obj->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(obj->Count(), 2);
    EXPECT_EQ(obj->Get_Number("b")->Value(), 3);
}

// Larger objects keep an index of their keys: lookups, re-adding and removing behave as above.
TEST(PersistValueObject, ManyKeysAreFoundReplacedAndRemoved) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    for (int i = 0; i < 30; ++i) obj->Add_Number("key" + std::to_string(i), i);
    // Replaces a number by text, so the key changes its kind as well as its place.
    obj->Add_String("key5", "again");
    obj->Remove("key10");
    // Removing a key that is not there does nothing; the count of 29 below reflects the removal of
    // key10 alone.
    obj->Remove("absent");
    EXPECT_EQ(obj->Count(), 29);
    EXPECT_FALSE(obj->HasKey("key10"));
    EXPECT_EQ(obj->Get_String("key5")->Value(), "again");
    // key5 has moved to the end, at 28. The keys behind it close up, so index 5 is key6, and with
    // key10 gone as well, index 9 is key11.
    EXPECT_EQ(obj->GetPairByIndex(28).Key, "key5");
    EXPECT_EQ(obj->GetPairByIndex(5).Key, "key6");
    EXPECT_EQ(obj->GetPairByIndex(9).Key, "key11");
    for (int i = 0; i < 30; ++i) {
        if (i == 5 || i == 10) continue;
        const auto* number = obj->Get_Number("key" + std::to_string(i));
        ASSERT_NE(number, nullptr) << i;
        EXPECT_EQ(number->Value(), i);
    }
    while (obj->Count() > 3) obj->Remove(obj->GetPairByIndex(0).Key);
    // Removing from the front shifts the position of each remaining key, so the lookup on the next
    // line also checks that keys are still found at their new places.
    EXPECT_EQ(obj->Keys(), (std::vector<std::string>{"key28", "key29", "key5"}));
    EXPECT_EQ(obj->Get_Number("key29")->Value(), 29);
}

// Nodes are pooled per thread: a tree made on a thread that has ended stays intact, is freed on
// another, and its memory serves the next trees.
TEST(PersistValueObject, TreeMadeOnAnEndedThreadIsUsableAndFreedElsewhere) {
    // The tree is owned by the returned pointer and not created as a root of the engine, so the
    // test can choose when and on which thread it is freed.
    auto build = [](TPersist& aEngine) {
        TPersistValuePtr node = std::make_unique<TPersistValue_Object>(&aEngine);
        auto* obj = static_cast<TPersistValue_Object*>(node.get());
        for (int i = 0; i < 2000; ++i)
            obj->Add_Array("a" + std::to_string(i))->Add_String("text " + std::to_string(i));
        return node;
    };
    TPersist engine;
    TPersistValuePtr tree;
    // Joining first makes sure that the building thread has ended and that its writes are visible
    // before the tree is read here.
    std::thread([&] { tree = build(engine); }).join();
    const auto* obj = static_cast<const TPersistValue_Object*>(tree.get());
    ASSERT_EQ(obj->Count(), 2000);
    EXPECT_EQ(obj->Get_Array("a1999")->Get_String(0)->Value(), "text 1999");
    tree.reset();
    for (int round = 0; round < 3; ++round) {
        TPersistValuePtr again = build(engine);
        EXPECT_EQ(
            static_cast<const TPersistValue_Object*>(again.get())->Get_Array("a7")->Get_String(0)->Value(),
            "text 7");
    }
}

// A null value acts as a removal: an existing key disappears, and an absent one is not created.
TEST(PersistValueObject, AddingNullRemovesKey) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    obj->Add_String("x", "1");
    EXPECT_EQ(obj->Add_PersistValue("x", nullptr), nullptr);
    EXPECT_FALSE(obj->HasKey("x"));
    obj->Add_PersistValue("absent", nullptr);
    EXPECT_EQ(obj->Count(), 0);
}

TEST(PersistValueObject, KeysAreCaseSensitiveAndEmptyKeyIsValid) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    obj->Add_Number("Name", 1);
    obj->Add_Number("name", 2);
    obj->Add_Number("", 3);
    EXPECT_EQ(obj->Count(), 3);
    EXPECT_EQ(obj->Get_Number("")->Value(), 3);
    const auto sorted = KeysOf(obj->GetAllPairs_Value(true));
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], "");
    // The two names compare equal in the natural order, so either may come first.
    EXPECT_TRUE((sorted[1] == "Name" && sorted[2] == "name") || (sorted[1] == "name" && sorted[2] == "Name"));
}

// Digit runs count as numbers and case is ignored, giving 1, 2, 10. A plain byte comparison would
// put "Item2" first, because capitals come before small letters.
TEST(PersistValueObject, NaturalSortOfKeys) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    for (const char* k : {"item10", "Item2", "item1"}) obj->Add_Null(k);
    EXPECT_EQ(KeysOf(obj->GetAllPairs_Value(true)), (std::vector<std::string>{"item1", "Item2", "item10"}));
    // Insertion order is kept without sorting.
    EXPECT_EQ(KeysOf(obj->GetAllPairs_Value(false)), (std::vector<std::string>{"item10", "Item2", "item1"}));
}

// Only the sign of the result matters. The table fixes these rules: runs of digits compare by
// value, so "x9" equals "x09" and "Item2" comes before "Item10"; case is ignored; "@" and "_" come
// before letters and digits, digits come before letters, and a shorter text comes before its
// extension.
TEST(CompareLogical, Cases) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Item2", "Item10", -1},  {"item1", "Item2", -1}, {"abc", "ABC", 0}, {"a", "ab", -1},
        {"x9", "x09", 0},         {"@Type", "a", -1},     {"_b", "1", -1},   {"9", "a", -1},
        {"FWidth", "FHeight", 1}, {"", "a", -1},          {"a2b", "a2a", 1}, {"a12", "a2", 1},
    };
    for (const auto& c : cases) {
        const int r = CompareLogical(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since its size is not part of the contract.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign; sorting depends on this symmetry.
        EXPECT_EQ((CompareLogical(c.b, c.a) > 0) - (CompareLogical(c.b, c.a) < 0), -c.sign)
            << c.b << " vs " << c.a;
    }
}

// For objects, an index outside 0 to Count() - 1 gives null or an empty pair, and so does an
// unknown key. Arrays differ, as the next test shows.
TEST(PersistValueObject, IndexAccessOutsideRangeGivesNothing) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    obj->Add_Number("a", 1);
    EXPECT_EQ(obj->GetValueByIndex(-1), nullptr);
    EXPECT_EQ(obj->GetValueByIndex(obj->Count()), nullptr);
    EXPECT_EQ(obj->GetPairByIndex(1).Value, nullptr);
    EXPECT_EQ(obj->GetPairByIndex(0).Key, "a");
    EXPECT_EQ(obj->GetPairByKey("zz").Key, "");
}

// ValueByIndex and Delete throw outside the range, whereas the Get calls return null, both for a
// bad index and for a value of another kind. A refused Delete leaves the array as it was.
TEST(PersistValueArray, IndexAccessOutsideRangeThrowsButTypedLookupDoesNot) {
    TPersist engine;
    auto* arr = engine.CreateRootArray();
    arr->Add_Number(1);
    EXPECT_THROW(arr->ValueByIndex(-1), std::out_of_range);
    EXPECT_THROW(arr->ValueByIndex(arr->Count()), std::out_of_range);
    EXPECT_THROW(arr->Delete(1), std::out_of_range);
    EXPECT_EQ(arr->Count(), 1);
    EXPECT_EQ(arr->Get_Value(-1), nullptr);
    EXPECT_EQ(arr->Get_String(0), nullptr);
    EXPECT_NE(arr->Get_Number(0), nullptr);
}

TEST(PersistValueArray, AddRemoveAndFilter) {
    TPersist engine;
    auto* arr = engine.CreateRootArray();
    EXPECT_EQ(arr->Add_PersistValue(nullptr), nullptr);
    arr->Add_String("s");
    auto* n = arr->Add_Number(2);
    arr->Add_Object();
    arr->Add_Number(3);
    EXPECT_EQ(arr->Count(), 4);
    EXPECT_EQ(arr->GetAll<TPersistValue_Number>().size(), 2u);
    arr->Remove(n);
    EXPECT_EQ(arr->GetAll<TPersistValue_Number>().size(), 1u);
    // Removes the text at the front, so the object moves up from index 1 to index 0.
    arr->Delete(0);
    EXPECT_NE(arr->Get_Object(0), nullptr);
    arr->Clear();
    EXPECT_EQ(arr->Count(), 0);
}

// A value of the wrong kind looks like a missing key to the typed lookups. Where the difference
// matters, ask Get_Value and then Kind.
TEST(PersistValueObject, TypedLookupChecksKind) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    obj->Add_String("k", "text");
    EXPECT_EQ(obj->Get_Number("k"), nullptr);
    ASSERT_NE(obj->Get_Value("k"), nullptr);
    EXPECT_EQ(obj->Get_Value("k")->Kind(), TPersistValueKind::String);
    obj->Add_Number("n", 1);
    obj->Add_Number("m", 2);
    EXPECT_EQ(obj->GetAll<TPersistValue_Number>().size(), 2u);
    EXPECT_EQ(obj->GetAllPairs<TPersistValue_String>().at(0).first, "k");
}

// NaN and the infinities become null or, with the options on, text. Negative zero and the smallest
// denormal are finite and stay numbers. The text of a case is compared only when the result is a
// string.
TEST(PersistValueObject, NonFiniteNumbersFollowEngineOptions) {
    struct Case {
        double value;
        bool asString;
        TPersistValueKind kind;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {std::nan(""), false, TPersistValueKind::Null, ""},
        {std::nan(""), true, TPersistValueKind::String, "NaN"},
        {inf, false, TPersistValueKind::Null, ""},
        {inf, true, TPersistValueKind::String, "Infinity"},
        {-inf, true, TPersistValueKind::String, "-Infinity"},
        {-0.0, true, TPersistValueKind::Number, ""},
        {5e-324, false, TPersistValueKind::Number, ""},
    };
    for (const auto& c : cases) {
        TPersist engine;
        engine.Options().PersistNanAsString = c.asString;
        engine.Options().PersistInfinityAsString = c.asString;
        // The returned node is not necessarily a number node, so its kind has to be checked before
        // it is used as one.
        auto* v = engine.CreateRootObject()->Add_Number("v", c.value);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Kind(), c.kind) << c.value;
        if (auto* s = PersistValueAs<TPersistValue_String>(v)) {
            EXPECT_EQ(s->Value(), c.text);
        }
    }
}

// Current has a value only after a MoveNext that returned true. Before the first call and after
// the last pair its value is null, and calling MoveNext again at the end keeps returning false.
TEST(PersistValueObject, EnumeratorOverEmptyAndFilledObject) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    auto e = obj->GetEnumerator();
    EXPECT_EQ(e.Current().Value, nullptr);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current().Value, nullptr);

    obj->Add_Number("a", 1);
    obj->Add_Number("b", 2);
    auto f = obj->GetEnumerator();
    std::vector<std::string> seen;
    while (f.MoveNext()) seen.push_back(f.Current().Key);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.Current().Value, nullptr);
}

TEST(PersistValueBinary, WriteShrinksStream) {
    TPersist engine;
    auto* bin = engine.CreateRootObject()->Add_Binary("b", std::vector<std::uint8_t>{1, 2, 3, 4, 5});
    EXPECT_EQ(bin->Value(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    // The shorter value must cut the stream to 2 bytes; otherwise the tail of the old five would
    // remain behind the new ones.
    bin->SetValue({9, 8});
    EXPECT_EQ(bin->Stream().size(), 2u);
    // With a null pointer the given size of 7 is ignored and the value is empty.
    EXPECT_EQ(engine.CreateRootArray()->Add_Binary(nullptr, 7)->Stream().size(), 0u);
}

TEST(PersistValueBinary, Base64SkipsForeignCharactersAndDataPrefix) {
    TPersist engine;
    auto* obj = engine.CreateRootObject();
    // Whatever stands up to the comma is dropped and the line break inside the text is skipped,
    // leaving SGVsbG8=, which is "Hello".
    EXPECT_EQ(obj->Add_Binary_Base64("a", "data:;base64,SGVs\r\nbG8=")->Value(),
              (std::vector<std::uint8_t>{'H', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(obj->Add_Binary_Base64("b", "")->Stream().size(), 0u);
}

TEST(PersistValueMeta, AddQueryAndAssign) {
    TPersist engine;
    auto* a = engine.CreateRootObject();
    auto* b = engine.CreateRootObject();
    // Starts with text in it to show that a failed query empties the string instead of leaving it
    // alone.
    std::string v = "junk";
    EXPECT_FALSE(a->Meta_TryGetValue("SortObjectKeys", v));
    EXPECT_EQ(v, "");
    a->Meta_Add("SortObjectKeys", "1");
    a->Meta_Add("SortObjectKeys", "2");
    EXPECT_TRUE(a->Meta_TryGetValue("SortObjectKeys", v));
    EXPECT_EQ(v, "2");
    b->Meta_Assign(a);
    EXPECT_TRUE(b->Meta_HasKey("SortObjectKeys"));
    // Assigning from null clears the entries instead of keeping the ones copied before.
    b->Meta_Assign(nullptr);
    EXPECT_FALSE(b->Meta_HasKey("SortObjectKeys"));
}

TEST(PersistValueNumber, TruncatingIntegerViews) {
    struct Case {
        double v;
        std::int64_t i64;
        std::int32_t i32;
    };
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. 4294967297 is 2^32 + 1: the
    // 64-bit view keeps it, while the 32-bit view keeps only the low half, which is 1.
    const Case cases[] = {{2.9, 2, 2}, {-2.9, -2, -2}, {4294967297.0, 4294967297LL, 1}, {-0.5, 0, 0}};
    TPersist engine;
    for (const auto& c : cases) {
        TPersistValue_Number n(&engine);
        n.SetValue(c.v);
        EXPECT_EQ(n.AsInt64(), c.i64) << c.v;
        EXPECT_EQ(n.AsInteger(), c.i32) << c.v;
    }
}

TEST(Base64, EncodeWithLineBreaksRoundTrips) {
    std::vector<std::uint8_t> bytes(100);
    // The products pass 255 from i = 37 on, where 259 wraps to 3, so the bytes vary over the whole
    // input.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const std::string text = EncodeBase64Lines(bytes);
    // 100 bytes give 136 characters, so the text has a full line of 76 followed by one of 60.
    EXPECT_EQ(text.find("\r\n"), 76u);
    EXPECT_EQ(DecodeBase64(text), bytes);
    EXPECT_EQ(EncodeBase64(reinterpret_cast<const std::uint8_t*>("Hello"), 5), "SGVsbG8=");
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// A parsed tree lives in its engine's arena; its nodes are freed as a whole unless some node in it
// holds memory from elsewhere. Each change below makes the engine free the nodes one by one again,
// and the tree reads as before.
TEST(PersistValueArena, ChangesThatHoldOuterMemoryAreNoticed) {
    // The changes below walk this text by fixed paths: "a" holds the array "b", whose element 1 is
    // the long text, and the object "c".
    const std::string text =
        R"({"a":{"b":[1,"a string longer than fifteen bytes",true,null],"c":{"d":2}},"e":"x"})";
    // Each change is a lambda without captures, which is what lets it be stored as a plain
    // function pointer.
    struct TCase {
        const char* Name;
        void (*Change)(TPersistValue_Object& aRoot);
        bool MustDestroy;
    };
    // Added nodes, meta entries and excluded keys set the flag. Removing a member or replacing a
    // text does not, so these two still allow the nodes to be freed as a whole.
    const TCase cases[] = {
        {"none", [](TPersistValue_Object&) {}, false},
        {"number added",
         [](TPersistValue_Object& r) { r.Get_Object("a")->Get_Object("c")->Add_Number("z", 1); }, true},
        {"heap node below", [](TPersistValue_Object& r) { r.Get_Object("a")->Get_Array("b")->Add_Null(); },
         true},
        {"meta", [](TPersistValue_Object& r) { r.Get_Object("a")->Meta_Add("SortObjectKeys", "1"); }, true},
        {"excluded key", [](TPersistValue_Object& r) { r.Get_Object("a")->ExcludeKeyFromValidation("b"); },
         true},
        {"removed", [](TPersistValue_Object& r) { r.Get_Object("a")->Remove("b"); }, false},
        {"text replaced",
         [](TPersistValue_Object& r) {
             // The cast is unchecked and relies on element 1 of "b" being text in the parsed
             // input.
             auto* s = static_cast<TPersistValue_String*>(r.Get_Object("a")->Get_Array("b")->Get_Value(1));
             s->SetValue("another string longer than fifteen bytes");
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The flag belongs to the arena of one engine, so each case needs a fresh engine to start
        // with it unset.
        TPersist engine;
        TPersistValue_Object* root = nullptr;
        ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString(text, &engine, root));
        TPersistValue_Object* a = root->Get_Object("a");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Arena(), &engine.Arena());
        c.Change(*root);
        EXPECT_EQ(engine.Arena().MustDestroyNodes(), c.MustDestroy);
        EXPECT_EQ(root->Get_String("e")->Value(), "x");
    }
}

// Members, texts and lookups of a parsed tree are those of a tree built by hand.
TEST(PersistValueArena, ParsedTreePrintsAsTheTreeBuiltByHand) {
    TPersist built;
    TPersistValue_Object* hand = built.CreateRootObject();
    // The values run from the empty text to 19 characters, so both short and longer texts are
    // covered.
    for (int i = 0; i < 20; ++i) hand->Add_String("key number " + std::to_string(i), std::string(i, 'x'));
    hand->Add_Object("inner")->Add_Array("list")->Add_Number(2.5);
    const std::string text = TPersist_Json::PersistObject_SaveToJsonString(hand, {});
    TPersist engine;
    TPersistValue_Object* parsed = nullptr;
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromJsonString(text, &engine, parsed));
    // Comparing the printed text checks order, kinds and values in one step.
    EXPECT_EQ(TPersist_Json::PersistObject_SaveToJsonString(parsed, {}), text);
    EXPECT_EQ(parsed->Get_String("key number 17")->Value(), std::string(17, 'x'));
    EXPECT_EQ(parsed->Keys(), hand->Keys());
    EXPECT_GT(engine.Arena().ReservedBytes(), 0u);
}

// What is carved after a mark is carved again after a rewind to it, in the same places and
// through the same blocks, however many blocks it spans; nothing more is taken from the heap.
TEST(PersistValueArena, ARewindCarvesAgainThroughTheSameBlocks) {
    // A block holds at most five such pieces, so the 17 pieces below need at least four blocks.
    constexpr std::size_t piece = TPersistArena::cBlockBytes / 5;
    // Places the mark before anything has been allocated, after three pieces within the first
    // block, and after twelve, when several blocks are already in use.
    for (const std::size_t before : {std::size_t{0}, std::size_t{3}, std::size_t{12}}) {
        SCOPED_TRACE(before);
        TPersistArena arena;
        for (std::size_t i = 0; i < before; ++i) arena.Allocate(piece, 8);
        const TPersistArena::TMark mark = arena.Mark();
        std::vector<void*> first;
        for (int i = 0; i < 17; ++i) first.push_back(arena.Allocate(piece, 8));
        // Taken after the first pass. If a later round reserved another block instead of reusing
        // the old ones, the total would grow past this.
        const std::size_t reserved = arena.ReservedBytes();
        for (int round = 0; round < 3; ++round) {
            arena.Rewind(mark);
            std::vector<void*> again;
            for (int i = 0; i < 17; ++i) again.push_back(arena.Allocate(piece, 8));
            // Only the addresses are compared; nothing is written to the memory.
            EXPECT_EQ(again, first);
            EXPECT_EQ(arena.ReservedBytes(), reserved);
        }
        // A rewind within the block carves from the mark again as well.
        const TPersistArena::TMark inner = arena.Mark();
        void* next = arena.Allocate(64, 8);
        arena.Rewind(inner);
        // The same address can only come back if the rewind returned the 64 bytes, since otherwise
        // the second piece would lie behind the first.
        EXPECT_EQ(arena.Allocate(64, 8), next);
    }
}

}  // namespace
}  // namespace pzw
