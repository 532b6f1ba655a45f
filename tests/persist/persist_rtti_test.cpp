// Class descriptions: registration rules, properties and concurrent first use.

#include <gtest/gtest.h>

#include <thread>

#include "persist/persist.h"
#include "persist/persist_lists.h"
#include "persist_dump.h"

namespace pzw::persist_test_rtti {

using persist_test::Dump;

enum TSide { sdLeft, sdRight };
PZW_PERSIST_DECLARE_TYPE(TSide);
PZW_PERSIST_ENUM(TSide, "Rtti.TSide", "sdLeft", "sdRight")

class TBase : public TObject {
    PZW_PERSIST_CLASS(TBase)
  public:
    std::int32_t FSize = 0;
};
PZW_PERSIST_REGISTER(TBase, TObject, "Rtti.TBase") {
    c.Field("FSize", &TBase::FSize);
}

// Declares no description of its own: the engine must refuse it rather than pass it off as
// its parent.
class TUndescribed : public TBase {};

class TWithProperties : public TObject {
    PZW_PERSIST_CLASS(TWithProperties)
  public:
    TSet<TSide> Sides() const { return fSides; }
    void SetSides(TSet<TSide> a) { fSides = a; }
    std::string Title() const { return fTitle; }
    void SetTitle(std::string a) { fTitle = std::move(a); }
    std::int32_t Computed() const { return 42; }

  private:
    TSet<TSide> fSides;
    std::string fTitle = "t";
};
PZW_PERSIST_REGISTER(TWithProperties, TObject, "Rtti.TWithProperties") {
    c.Property("Sides", &TWithProperties::Sides, &TWithProperties::SetSides);
    c.Property("Title", &TWithProperties::Title, &TWithProperties::SetTitle);
    c.ReadOnlyProperty("Computed", &TWithProperties::Computed);
}

// Classes whose descriptions are first used by two threads at once.
class TLazyA : public TObject {
    PZW_PERSIST_CLASS(TLazyA)
  public:
    std::unique_ptr<TList<std::int64_t>> FValues = std::make_unique<TList<std::int64_t>>();
};
PZW_PERSIST_REGISTER(TLazyA, TObject, "Rtti.TLazyA") {
    c.Field("FValues", &TLazyA::FValues);
}

namespace {

const TPersistInstanceOptions cUsual = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);

class TDup : public TBase {
  public:
    std::int32_t FOther = 0;
    std::int32_t fsize = 0;
};

}  // namespace

TEST(PersistRegistration, MembersInOrderOwnFirstThenAncestors) {
    const TClassInfo& info = TWithProperties::StaticClass();
    EXPECT_EQ(info.QualifiedName(), "Rtti.TWithProperties");
    EXPECT_EQ(info.Name(), "TWithProperties");
    EXPECT_EQ(&info, FindPersistClass("Rtti.TWithProperties"));
    EXPECT_EQ(FindPersistClass("rtti.twithproperties"), nullptr);
    EXPECT_TRUE(info.InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(TBase::StaticClass().InheritsFrom(info));
    ASSERT_EQ(info.AllProperties().size(), 3u);
    EXPECT_EQ(info.AllProperties()[0]->Name, "Sides");
}

TEST(PersistRegistration, DuplicateKeysAreRefused) {
    using B = TClassBuilder<TDup>;
    // Same key as an inherited field.
    EXPECT_THROW(B::Build<TBase>(
                     "Rtti.TDup1", [](B& c) { c.Field("FOther", &TDup::FOther, Persist("FSize")); }, false),
                 EPersistRegistration);
    // Two keys that meet under the camel-case conversion.
    EXPECT_THROW(B::Build<TBase>(
                     "Rtti.TDup2", [](B& c) { c.Field("fSize", &TDup::fsize); }, false),
                 EPersistRegistration);
    // DoNotPersist members have no key.
    EXPECT_NO_THROW(B::Build<TBase>(
        "Rtti.TDup3", [](B& c) { c.Field("FSize", &TDup::fsize, DoNotPersist()); }, false));
    // One stored name, two classes.
    EXPECT_THROW(B::Build<TBase>("Rtti.TBase", nullptr, true), EPersistRegistration);
}

TEST(PersistRegistration, UndescribedSubclassIsRefused) {
    TUndescribed u;
    TPersist engine;
    EXPECT_THROW(TPersist::Object_SaveToPersistObject(u, engine.CreateRootObject(), cUsual),
                 EPersistRegistration);
    EXPECT_THROW(TPersist::Object_LoadFromPersistObject(engine.CreateRootObject(), u, cUsual),
                 EPersistRegistration);
}

// An object member takes a created object over only when it fits the declared class; a misfit is
// freed and the member keeps what it held.
TEST(PersistRegistration, ObjectMemberTakesOnlyFittingObjects) {
    const TPersistType& type = TPersistTypeOf<std::unique_ptr<TBase>>::Get();
    std::unique_ptr<TBase> member = std::make_unique<TBase>();
    member->FSize = 3;
    TBase* before = member.get();

    EXPECT_EQ(type.SetObject(&member, std::make_unique<TWithProperties>()), nullptr);
    EXPECT_EQ(member.get(), before);
    EXPECT_EQ(member->FSize, 3);

    auto fitting = std::make_unique<TBase>();
    fitting->FSize = 9;
    TObject* expected = fitting.get();
    EXPECT_EQ(type.SetObject(&member, std::move(fitting)), expected);
    EXPECT_EQ(member.get(), expected);
    EXPECT_EQ(type.GetObject(&member), expected);
    EXPECT_EQ(member->FSize, 9);

    EXPECT_EQ(type.SetObject(&member, nullptr), nullptr);
    EXPECT_EQ(member, nullptr);
}

TEST(PersistProperties, WrittenAndReadThroughAccessors) {
    TWithProperties p;
    TPersist engine;
    auto* root = engine.CreateRootObject();
    const auto props = TPersistInstanceOptions::Create(pidProperties, pinIncludedNestedInstances,
                                                       picNeverCreate, pitNeverSaveType);
    TPersist::Object_SaveToPersistObject(p, root, props);
    // An empty set property is the empty text, not "[]".
    EXPECT_EQ(Dump(root), "{\"Sides\":\"\",\"Title\":\"t\",\"Computed\":42}");
    p.SetSides({sdRight});
    TPersist::Object_SaveToPersistObject(p, root, props);
    EXPECT_EQ(Dump(root->Get_Value("Sides")), "\"sdRight\"");

    root->Add_String("Title", "new");
    root->Add_Number("Computed", 1);
    TWithProperties q;
    TPersist::Object_LoadFromPersistObject(root, q, props);
    EXPECT_EQ(q.Title(), "new");
    EXPECT_TRUE(q.Sides().Contains(sdRight));
    EXPECT_EQ(q.Computed(), 42);
}

TEST(PersistConcurrency, TwoThreadsSaveAndLoadAtOnce) {
    // Each thread uses its own engine; the shared descriptions and registries are built on
    // first use from both threads at the same time.
    auto work = [](int aSeed, bool& aOk) {
        aOk = true;
        for (int i = 0; i < 200; ++i) {
            TLazyA a;
            a.FValues->FItems = {aSeed, i};
            TPersist engine;
            auto* root = engine.CreateRootObject();
            TPersist::Object_SaveToPersistObject(a, root, cUsual);
            TLazyA b;
            TPersist::Object_LoadFromPersistObject(root, b, cUsual);
            const TClassInfo* found = FindPersistClass("System.Generics.Collections.TList<System.Int64>");
            aOk = aOk && b.FValues->FItems == a.FValues->FItems && found != nullptr;
        }
    };
    bool ok1 = false, ok2 = false;
    std::thread t1(work, 1, std::ref(ok1));
    std::thread t2(work, 2, std::ref(ok2));
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
}

}  // namespace pzw::persist_test_rtti
