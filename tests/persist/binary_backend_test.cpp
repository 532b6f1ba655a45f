#include "persist/binary_backend.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "persist/storage_zlib.h"

namespace pzw {
namespace {

constexpr TPersistSaveOptions cPlain{pscUncompressed, psoCompact};
constexpr TPersistSaveOptions cPacked{pscCompressed, psoCompact};

TBytes Save(const TPersistValue_Object* aRoot, TPersistSaveOptions aOptions) {
    TPersistMemoryStream stream;
    TPersist_Binary::PersistObject_SaveToStream(aRoot, &stream, aOptions);
    return stream.Bytes();
}

// Loads aBytes into a new root of aPersist; the result of the load.
bool Load(const TBytes& aBytes, TPersist& aPersist, TPersistValue_Object*& aRoot) {
    TPersistMemoryStream stream(aBytes);
    return TPersist_Binary::PersistObject_LoadFromStream(&stream, &aPersist, aRoot);
}

TBytes Concat(std::initializer_list<TBytes> aParts) {
    TBytes all;
    for (const TBytes& part : aParts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const TBytes cWorkedExample{
    0xA0, 0xDF, 0x4E, 0x04, 0x01, 0x05, 0x00, 0x00, 0x00,                                // header, root
    0x04, 0x00, 0x00, 0x00, 0x4E, 0x61, 0x6D, 0x65, 0x03, 0x07, 0x00, 0x00, 0x00, 0x53,  // Name
    0x74, 0xC3, 0xBC, 0x74, 0x7A, 0x65,                                                  //
    0x01, 0x00, 0x00, 0x00, 0x6E, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // n
    0x02, 0x00, 0x00, 0x00, 0x6F, 0x6B, 0x06,                                            // ok
    0x04, 0x00, 0x00, 0x00, 0x6C, 0x69, 0x73, 0x74, 0x02, 0x01, 0x00, 0x00, 0x00, 0x07,  // list
    0x01, 0x00, 0x00, 0x00, 0x62, 0x08, 0x02, 0x00, 0x00, 0x00, 0x01, 0x02};             // b

TPersistValue_Object* BuildWorkedExample(TPersist& aPersist) {
    TPersistValue_Object* root = aPersist.CreateRootObject();
    root->Add_String("Name", "St\xC3\xBCtze");
    root->Add_Number("n", 1.0);
    root->Add_Boolean("ok", true);
    root->Add_Array("list")->Add_Null();
    root->Add_Binary("b", TBytes{0x01, 0x02});
    return root;
}

TEST(BinaryForm, WorkedExampleByteForByte) {
    TPersist persist;
    const TBytes bytes = Save(BuildWorkedExample(persist), cPlain);
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(bytes, cWorkedExample);

    TPersist reader;
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(Load(cWorkedExample, reader, root));
    EXPECT_EQ(root->Keys(), (std::vector<std::string>{"Name", "n", "ok", "list", "b"}));
    EXPECT_EQ(root->Get_String("Name")->Value(), "St\xC3\xBCtze");
    EXPECT_EQ(root->Get_Number("n")->Value(), 1.0);
    EXPECT_TRUE(root->Get_Boolean("ok")->Value());
    ASSERT_EQ(root->Get_Array("list")->Count(), 1);
    EXPECT_NE(root->Get_Array("list")->Get_Null(0), nullptr);
    EXPECT_EQ(root->Get_Binary("b")->Value(), (TBytes{1, 2}));
    EXPECT_EQ(Save(root, cPlain), cWorkedExample);
}

TEST(BinaryForm, EmptyRootPlainAndCompressed) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    EXPECT_EQ(Save(root, cPlain), (TBytes{0xA0, 0xDF, 0x4E, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00}));
    const TBytes packed = Save(root, cPacked);
    ASSERT_GT(packed.size(), 4u);
    EXPECT_EQ(TBytes(packed.begin(), packed.begin() + 4), (TBytes{0x60, 0x33, 0xA5, 0x03}));
    EXPECT_EQ(ZlibDecompress(std::span(packed).subspan(4)), (TBytes{0x01, 0x00, 0x00, 0x00, 0x00}));
    TPersistValue_Object* loaded = nullptr;
    EXPECT_TRUE(Load(packed, persist, loaded));
    EXPECT_EQ(loaded->Count(), 0);
}

TEST(BinaryForm, UnreadableCompressionIsRefusedAndNothingIsWritten) {
    TPersist persist;
    TPersistMemoryStream stream;
    EXPECT_THROW(
        TPersist_Binary::PersistObject_SaveToStream(persist.CreateRootObject(), &stream,
                                                    {static_cast<TPersistSaveCompressed>(2), psoCompact}),
        std::invalid_argument);
    EXPECT_EQ(stream.GetSize(), 0u);
    // The text form does not change this form.
    EXPECT_EQ(Save(persist.CreateRootObject(), {pscUncompressed, static_cast<TPersistSaveOutput>(7)}),
              Save(persist.CreateRootObject(), cPlain));
}

TEST(BinaryForm, AnyOtherHeaderIsReadAsPlain) {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    EXPECT_TRUE(Load(TBytes{0x00, 0x11, 0x22, 0x33, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x07}, persist, root));
    EXPECT_NE(root->Get_Null(""), nullptr);
}

TEST(BinaryForm, KeysAndEmptyBinaryRoundTrip) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    const std::string longKey(300, 'k');
    root->Add_Binary("empty", TBytes{});
    root->Add_Number(longKey, -2.5);
    root->Add_String("\xC3\xBC", "");
    root->Add_Boolean("", false);
    root->Add_Object("nested")->Add_Array("a")->Add_Object()->Add_String("x", "y");
    const TBytes bytes = Save(root, cPlain);
    // The key ü is stored with its UTF-8 byte count; the empty key as a zero length.
    const TBytes umlautPair{0x02, 0, 0, 0, 0xC3, 0xBC, 0x03, 0, 0, 0, 0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), umlautPair.begin(), umlautPair.end()), bytes.end());
    const TBytes emptyKeyPair{0, 0, 0, 0, 0x05};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), emptyKeyPair.begin(), emptyKeyPair.end()), bytes.end());

    TPersistValue_Object* loaded = nullptr;
    ASSERT_TRUE(Load(bytes, persist, loaded));
    EXPECT_EQ(loaded->Keys(), root->Keys());
    EXPECT_TRUE(loaded->Get_Binary("empty")->Value().empty());
    EXPECT_EQ(loaded->Get_Number(longKey)->Value(), -2.5);
    EXPECT_EQ(Save(loaded, cPlain), bytes);
}

// A body is read into the engine's arena, as a parsed text is: nodes, keys and texts go away with
// the engine, as a whole while no node below holds memory of its own (a binary node does).
TEST(BinaryForm, BodyIsReadIntoTheEnginesArena) {
    TPersist writer;
    TPersistValue_Object* root = writer.CreateRootObject();
    root->Add_Object("nested")->Add_Array("a")->Add_Object()->Add_String("x",
                                                                         "a text longer than fifteen bytes");
    root->Add_Number("n", 1.5);
    const TBytes bytes = Save(root, cPlain);

    TPersist reader;
    TPersistValue_Object* loaded = nullptr;
    ASSERT_TRUE(Load(bytes, reader, loaded));
    const TPersistValue_Object* nested = loaded->Get_Object("nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Arena(), &reader.Arena());
    EXPECT_EQ(nested->Get_Array("a")->Get_Object(0)->Get_String("x")->Value(),
              "a text longer than fifteen bytes");
    EXPECT_FALSE(reader.Arena().MustDestroyNodes());
    EXPECT_EQ(Save(loaded, cPlain), bytes);

    root->Add_Object("o")->Add_Binary("b", TBytes{1, 2});
    TPersist withBytes;
    ASSERT_TRUE(Load(Save(root, cPlain), withBytes, loaded));
    EXPECT_TRUE(withBytes.Arena().MustDestroyNodes());
    EXPECT_EQ(loaded->Get_Object("o")->Get_Binary("b")->Value(), (TBytes{1, 2}));
}

TEST(BinaryForm, NumbersKeepTheirBitsNaNIncluded) {
    const TBytes nanBits{0x01, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 'x', 0x04, 0x01, 0, 0, 0, 0, 0, 0xF8, 0x7F};
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(
        Load(Concat({TBytes(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end()), nanBits}), persist, root));
    ASSERT_NE(root->Get_Number("x"), nullptr);
    EXPECT_TRUE(std::isnan(root->Get_Number("x")->Value()));
}

TEST(BinaryForm, LaterDuplicateKeyWinsAtTheLaterPosition) {
    const TBytes body{0x01, 0x03, 0, 0, 0,           //
                      0x01, 0,    0, 0, 'a', 0x05,   // a: false
                      0x01, 0,    0, 0, 'b', 0x07,   // b: null
                      0x01, 0,    0, 0, 'a', 0x06};  // a: true
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(
        Load(Concat({TBytes(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end()), body}), persist, root));
    EXPECT_EQ(root->Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(root->Get_Boolean("a")->Value());
}

TEST(BinaryForm, UnknownTagsAndOtherRootsReportFalse) {
    const TBytes header(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end());
    struct TCase {
        const char* Name;
        TBytes Body;
    };
    const TCase cases[] = {
        // tag 09 adds nothing; the pair after it is still read
        {"tag 09 in object", {0x01, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 'a', 0x09, 0x01, 0, 0, 0, 'b', 0x07}},
        {"tag 00 in array", {0x01, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 'a', 0x02, 0x02, 0, 0, 0, 0x00, 0x07}},
        {"root is an array", {0x02, 0x00, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        TPersist persist;
        TPersistValue_Object* root = nullptr;
        EXPECT_FALSE(Load(Concat({header, c.Body}), persist, root)) << c.Name;
        ASSERT_NE(root, nullptr) << c.Name;  // the root node exists whatever the result
    }
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    EXPECT_FALSE(
        Load(Concat({header, {0x01, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 'a', 0x09, 0x01, 0, 0, 0, 'b', 0x07}}),
             persist, root));
    EXPECT_EQ(root->Keys(), std::vector<std::string>{"b"});
}

TEST(BinaryForm, BodiesThatEndEarlyOrLieAboutLengths) {
    const TBytes header(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end());
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    // Nothing after the plain header, or fewer than four bytes at all: no load.
    EXPECT_FALSE(Load(header, persist, root));
    EXPECT_FALSE(Load(TBytes{0xA0, 0xDF}, persist, root));
    // Only the compressed header: a body that cannot be decompressed.
    EXPECT_THROW(Load(TBytes(cBinaryHeaderCompressed.begin(), cBinaryHeaderCompressed.end()), persist, root),
                 EPersistDecompressError);
    // A string length of 2^31-1 in a short body fails before any large allocation.
    EXPECT_THROW(
        Load(Concat({header, {0x01, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 's', 0x03, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}}),
             persist, root),
        EPersistReadError);
    // Key length, negative length, count without elements, a cut number.
    EXPECT_THROW(Load(Concat({header, {0x01, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}}), persist, root),
                 EPersistReadError);
    EXPECT_THROW(Load(Concat({header, {0x01, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}}), persist, root),
                 EPersistReadError);
    EXPECT_THROW(Load(Concat({header, {0x01, 0xFF, 0xFF, 0xFF, 0x7F}}), persist, root), EPersistReadError);
    // Counts of 2^31-1 for a nested array and object: read errors, not room made for them first.
    EXPECT_THROW(
        Load(Concat({header, {0x01, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 'a', 0x02, 0xFF, 0xFF, 0xFF, 0x7F}}),
             persist, root),
        EPersistReadError);
    EXPECT_THROW(
        Load(Concat({header, {0x01, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 'o', 0x01, 0xFF, 0xFF, 0xFF, 0x7F}}),
             persist, root),
        EPersistReadError);
    EXPECT_THROW(Load(Concat({header, {0x01, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 'n', 0x04, 0, 0}}), persist, root),
                 EPersistReadError);
}

TBytes Int32Bytes(std::int32_t aValue) {
    const auto bits = static_cast<std::uint32_t>(aValue);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

TBytes TextBytes(std::string_view aText) {
    TBytes bytes = Int32Bytes(static_cast<std::int32_t>(aText.size()));
    bytes.insert(bytes.end(), aText.begin(), aText.end());
    return bytes;
}

// Repeated keys in objects of every size, around the pair-by-pair check and the index, short keys
// and long ones, keys that differ only where a quick look does not: the object read is the one that
// adding the pairs one by one makes, and each key finds its value.
TEST(BinaryForm, RepeatedKeysSettleAsAddingThemOneByOne) {
    struct TPattern {
        const char* Name;
        std::string (*Key)(int aIndex, int aCount);
    };
    const TPattern patterns[] = {
        {"distinct", [](int i, int) { return "key" + std::to_string(i); }},
        {"every fifth the same",
         [](int i, int) { return i % 5 == 0 ? std::string("again") : "k" + std::to_string(i); }},
        {"last as first", [](int i, int n) { return "m" + std::to_string(i == n - 1 ? 0 : i); }},
        {"four long names",
         [](int i, int) { return "a member name of some length " + std::to_string(i % 4); }},
        {"two in turn", [](int i, int) { return std::string(i % 2 ? "x" : "y"); }},
        // Keys alike in their length, first, middle and last byte: distinct, and one repeated.
        {"alike",
         [](int i, int) {
             const char c = static_cast<char>('A' + i);
             return std::string{'a', c, 'm', c, 'z'};
         }},
        {"alike, last as first",
         [](int i, int n) {
             const char c = static_cast<char>('A' + (i == n - 1 ? 0 : i));
             return std::string{'a', c, 'm', c, 'z'};
         }},
    };
    for (const TPattern& pattern : patterns) {
        for (const int count : {2, 3, 8, 9, 12, 13, 14, 40}) {
            TBytes body(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end());
            body.push_back(0x01);
            const TBytes counted = Int32Bytes(count);
            body.insert(body.end(), counted.begin(), counted.end());
            TPersist expected;
            TPersistValue_Object* one = expected.CreateRootObject();
            for (int i = 0; i < count; ++i) {
                const std::string key = pattern.Key(i, count);
                const TBytes text = TextBytes(key);
                body.insert(body.end(), text.begin(), text.end());
                body.push_back(0x04);
                const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(i));
                for (int b = 0; b < 8; ++b) body.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
                one->Add_Number(key, i);
            }
            TPersist persist;
            TPersistValue_Object* root = nullptr;
            ASSERT_TRUE(Load(body, persist, root)) << pattern.Name << " " << count;
            EXPECT_EQ(root->Keys(), one->Keys()) << pattern.Name << " " << count;
            for (const std::string& key : one->Keys()) {
                ASSERT_NE(root->Get_Number(key), nullptr) << pattern.Name << " " << count << " " << key;
                EXPECT_EQ(root->Get_Number(key)->Value(), one->Get_Number(key)->Value()) << pattern.Name;
            }
        }
    }
}

// Keys and texts with ill-formed sequences before, across and after the eight-byte steps of the
// quick check come out sanitised, each ill-formed byte as U+FFFD.
TEST(BinaryForm, IllFormedKeysAndTextsAreSanitisedWhereverTheyLie) {
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF", r},
        {"abcdefg\xFF", "abcdefg" + r},
        {"abcdefg\xC3\xBC", "abcdefg\xC3\xBC"},
        {"abcdefgh\xC3\xBCxyz", "abcdefgh\xC3\xBCxyz"},
        {"abcdef\xE2\x82", "abcdef" + r + r},
        {"abcdefghijklmno\xED\xA0\x80", "abcdefghijklmno" + r + r + r},
        {"\xC0\xAF"
         "abcdefghijklmnopq",
         r + r + "abcdefghijklmnopq"},
    };
    for (const auto& [text, sanitized] : cases) {
        TBytes body(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end());
        body.insert(body.end(), {0x01, 0x01, 0, 0, 0});
        const TBytes key = TextBytes(text);
        body.insert(body.end(), key.begin(), key.end());
        body.push_back(0x03);
        body.insert(body.end(), key.begin(), key.end());
        TPersist persist;
        TPersistValue_Object* root = nullptr;
        ASSERT_TRUE(Load(body, persist, root)) << text;
        EXPECT_EQ(root->Keys(), std::vector<std::string>{sanitized}) << text;
        ASSERT_NE(root->Get_String(sanitized), nullptr) << text;
        EXPECT_EQ(root->Get_String(sanitized)->Value(), sanitized) << text;
    }
}

// Counts that announce far more than the body holds, at every level of a deep body: the read
// fails at the body's end having made little room ahead (a few pairs per level, not what the bytes
// left could hold).
TEST(BinaryForm, CountsThatLieAtEveryLevelTakeLittleMemory) {
    TBytes body(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end());
    body.insert(body.end(), {0x01, 0xFF, 0xFF, 0xFF, 0x7F});
    for (int level = 0; level < 500; ++level)
        body.insert(body.end(), {0x01, 0, 0, 0, 'o', 0x01, 0xFF, 0xFF, 0xFF, 0x7F});
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    EXPECT_THROW(Load(body, persist, root), EPersistReadError);
    EXPECT_LE(persist.Arena().ReservedBytes(), 4 * TPersistArena::cBlockBytes);
}

TEST(BinaryForm, NestingIsBounded) {
    TBytes body(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end());
    body.insert(body.end(), {0x01, 0x01, 0, 0, 0, 0, 0, 0, 0});  // root with one pair, empty key
    for (int i = 0; i < 100000; ++i) body.insert(body.end(), {0x02, 0x01, 0, 0, 0});
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    EXPECT_THROW(Load(body, persist, root), EPersistReadError);
}

TEST(BinaryForm, PositionedStreamIsWrittenAndReadAtItsPosition) {
    TPersist persist;
    TPersistMemoryStream stream(TBytes{0xEE, 0xEE, 0xEE});
    stream.SetPosition(3);
    TPersist_Binary::PersistObject_SaveToStream(BuildWorkedExample(persist), &stream, cPacked);
    EXPECT_EQ(stream.Bytes()[0], 0xEE);  // not rewound, not cut
    stream.SetPosition(3);
    EXPECT_TRUE(TPersist_Binary::IsCompressed(&stream, true));
    EXPECT_EQ(stream.GetPosition(), 3u);
    TPersistValue_Object* root = nullptr;
    ASSERT_TRUE(TPersist_Binary::PersistObject_LoadFromStream(&stream, &persist, root));
    EXPECT_EQ(Save(root, cPlain), cWorkedExample);

    TPersistMemoryStream shortStream(TBytes{0x60, 0x33, 0xA5});
    EXPECT_FALSE(TPersist_Binary::IsCompressed(&shortStream, false));
    EXPECT_EQ(shortStream.GetPosition(), 0u);
}

// Random truncations and byte changes of valid files: the reader never crashes (the sanitizer
// build checks memory use), a truncated body never loads, and a changed compressed body never
// loads as anything but the original values (zlib's checksum; the padding bits of the last
// deflate byte carry nothing).
TEST(BinaryForm, DamagedBodiesNeverLoadAsChangedValues) {
    TPersist persist;
    TPersistValue_Object* source = BuildWorkedExample(persist);
    TPersistValue_Object* nested = source->Add_Object("nested");
    for (int i = 0; i < 40; ++i) nested->Add_Number("v" + std::to_string(i), i * 0.37);
    const TBytes plain = Save(source, cPlain);
    const TBytes packed = Save(source, cPacked);

    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // The plain bytes of what loaded, or nothing when the load failed.
    auto load = [](const TBytes& aBytes) -> std::optional<TBytes> {
        TPersist reader;
        TPersistValue_Object* root = nullptr;
        try {
            if (Load(aBytes, reader, root)) return Save(root, cPlain);
        } catch (const EPersistReadError&) {
        } catch (const EPersistDecompressError&) {
        }
        return std::nullopt;
    };
    for (const TBytes* valid : {&plain, &packed}) {
        for (std::size_t cut = 0; cut < valid->size(); ++cut)
            EXPECT_FALSE(load(TBytes(valid->begin(), valid->begin() + cut))) << "cut at " << cut;
    }
    for (int round = 0; round < 3000; ++round) {
        TBytes damaged = packed;
        const std::size_t at = next() % damaged.size();
        damaged[at] ^= static_cast<std::uint8_t>(1 + next() % 255);
        const std::optional<TBytes> loaded = load(damaged);
        if (loaded) {
            EXPECT_EQ(*loaded, plain) << "changed byte " << at;
        }
        TBytes plainDamaged = plain;
        plainDamaged[next() % plainDamaged.size()] ^= static_cast<std::uint8_t>(1 + next() % 255);
        load(plainDamaged);  // may load changed values, must not crash
    }
}

}  // namespace
}  // namespace pzw
