// The application data module and its change notification.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "data/dm_pzw.h"
#include "persist/storage_temp_dir.h"
#include "platform/ini_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

// Checks how the data module queues and delivers change notifications, then what the user defaults
// do to a US position and what the drawing materials contain. The fixture gives every test a
// module on a settings file of its own and a handler that records the delivered items in
// FDelivered; several tests replace that handler. Delivery happens inside the notifying call, so
// results can be checked right after it, but what a handler queues waits until the handler has
// returned. The changed mark is kept apart from the queue: an item can be delivered without
// setting it.
class DataModuleTest : public TStorageTempDirTest {
  protected:
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        // The settings object is given a file inside this directory, so the directory is created
        // first. The store then has to exist before the module, which takes it by reference.
        std::filesystem::create_directories(fDir);
        FStore = std::make_unique<TIniSettings>(fDir / "settings.ini", TIniSettings::TAccess::ReadWrite);
        FModule = std::make_unique<TdmPZW>(*FStore);
        FModule->OnChange() = [this](int aItem) { FDelivered.push_back(aItem); };
    }
    void TearDown() override {
        // The module goes while its store still exists. The unit system is shared by the whole
        // process, so it is switched back in case a test created a US project.
        FModule.reset();
        SwitchUnitSystem(false);
        TStorageTempDirTest::TearDown();
    }

    std::unique_ptr<TIniSettings> FStore;
    std::unique_ptr<TdmPZW> FModule;
    std::vector<int> FDelivered;
};

TEST_F(DataModuleTest, StartState) {
    EXPECT_EQ(FModule->LastChangedItem(), -1);
    EXPECT_FALSE(FModule->Changed());
    EXPECT_EQ(FModule->GetCurrentPosition(), nullptr);
    EXPECT_EQ(FModule->ActiveNavBarGroup, TNavBarGroupType::None);
}

TEST_F(DataModuleTest, TwoChangesInsideOneHandlerAreBothDeliveredAfterIt) {
    FModule->OnChange() = [this](int aItem) {
        FDelivered.push_back(aItem);
        // Only the first item queues more; without this condition every nested 1205 would queue
        // two further ones.
        if (aItem == 1101) {
            FModule->SetLastChangedItem(1205);
            // SetChanged(true) reports the last changed item, here 1205, and does so on each call.
            // The two calls are not merged, hence 1205 twice in the expected list.
            FModule->SetChanged(true);
            FModule->SetChanged(true);
            FDelivered.push_back(-7);  // the nested ones wait until this handler returns
        }
    };
    FModule->ProjectChanged(1101);
    EXPECT_EQ(FDelivered, (std::vector<int>{1101, -7, 1205, 1205}));
    EXPECT_TRUE(FModule->Changed());
    EXPECT_FALSE(FModule->NotifyChangeManager().InProgress());
}

TEST_F(DataModuleTest, SkipFindsTheItemBeingDelivered) {
    TNotifyChangeManager& m = FModule->NotifyChangeManager();
    // Delivering 2002 queues 3001 once. While 3001 is delivered, all three calls ask for 3001
    // itself and are skipped, so the chain ends after two items.
    m.OnChange = [&](int aItem) {
        FDelivered.push_back(aItem);
        m.QueueNotifyChange(aItem, true, true);  // being delivered: not queued again
        m.QueueNotifyChange(3001, true, true);
        m.QueueNotifyChange(3001, true, true);  // already queued
    };
    m.QueueNotifyChange(2002, true, false);
    EXPECT_EQ(FDelivered, (std::vector<int>{2002, 3001}));
}

// Handlers that queue each other without end: the delivery stops at its bound with an error,
// drops what was queued, and the next change is delivered as usual.
TEST_F(DataModuleTest, HandlersQueueingEachOtherWithoutEndAreStoppedWithAnError) {
    TNotifyChangeManager& m = FModule->NotifyChangeManager();
    // 2101 and 2102 queue each other in turn, so the queue is never empty when a handler returns
    // and only the bound can end the loop.
    m.OnChange = [&](int aItem) {
        FDelivered.push_back(aItem);
        if (aItem == 2101) m.QueueNotifyChange(2102, true, false);
        if (aItem == 2102) m.QueueNotifyChange(2101, true, false);
    };
    EXPECT_THROW(m.QueueNotifyChange(2101, true, false), std::runtime_error);
    EXPECT_EQ(FDelivered.size(), 1000u);
    EXPECT_TRUE(m.Items().empty());
    EXPECT_FALSE(m.InProgress());
    // Cleared so that the next comparison shows 2103 alone, which also proves that no leftover
    // item was delivered along with it.
    FDelivered.clear();
    m.QueueNotifyChange(2103, true, false);
    EXPECT_EQ(FDelivered, std::vector<int>{2103});

    int objects = 0;
    // Object notifications have the same bound of 1000 deliveries. The handler requeues the object
    // it was given, which is null here, so null counts as a deliverable value.
    m.OnObjectChange = [&](TObject* aObject) {
        ++objects;
        m.QueueNotifyChange(aObject);
    };
    // The cast selects the overload for objects.
    EXPECT_THROW(m.QueueNotifyChange(static_cast<TObject*>(nullptr)), std::runtime_error);
    EXPECT_EQ(objects, 1000);
    EXPECT_FALSE(m.InProgress());
}

TEST_F(DataModuleTest, OverrideMarksEveryItemAsNoUserAction) {
    TNotifyChangeManager& m = FModule->NotifyChangeManager();
    std::vector<bool> flags;
    // Delivering() describes the item now being delivered, so it is read inside the handler.
    m.OnChange = [&](int) { flags.push_back(m.Delivering()->IsUserAction); };
    FModule->QueueNotifyChange(4001, true);
    FModule->SetNoUserActionOverride(true);
    FModule->QueueNotifyChange(4002, true);
    FModule->ProjectChanged(4003);
    // 4002 was queued with true as its user flag, but the override wins; ProjectChanged is subject
    // to it as well.
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false}));
}

// What the program stores on its own is reported, but it is no edit: the changed mark stays
// as it was, set or not.
TEST_F(DataModuleTest, AChangeWithoutUserActionLeavesTheChangedMark) {
    for (const bool before : {false, true}) {
        FModule->SetChanged(before);
        // SetChanged(true) in the line above already delivers an item, so the record is emptied
        // before the change under test.
        FDelivered.clear();
        FModule->SetNoUserActionOverride(true);
        FModule->ProjectChanged(4101);
        FModule->SetNoUserActionOverride(false);
        EXPECT_EQ(FModule->Changed(), before);
        EXPECT_EQ(FDelivered, std::vector<int>{4101});
    }
    // With the override off, the same call does set the mark, so the unchanged mark above is due
    // to the override alone.
    FModule->ProjectChanged(4102);
    EXPECT_TRUE(FModule->Changed());
}

// A handler's follow-up to an item that was no user action is none either, also when it is
// delivered after the override ended; the next edit of the user counts again.
TEST_F(DataModuleTest, FollowUpsOfAChangeWithoutUserActionAreNoneEither) {
    TNotifyChangeManager& m = FModule->NotifyChangeManager();
    std::vector<std::pair<int, bool>> seen;
    // Delivery runs 4200, 4201, 4202, 4203. 4201 gets its flag when queued, under the override.
    // 4202 and 4203 are queued after the override ended but inherit false from the item being
    // delivered, and 4203 does so although true was passed.
    FModule->OnChange() = [&](int aItem) {
        seen.emplace_back(aItem, m.Delivering()->IsUserAction);
        if (aItem == 4200) {
            // queued while a user's item is delivered, delivered after the override ended
            FModule->SetNoUserActionOverride(true);
            FModule->ProjectChanged(4201);
            FModule->SetNoUserActionOverride(false);
        }
        if (aItem == 4201) FModule->ProjectChanged(4202);
        if (aItem == 4202) FModule->QueueNotifyChange(4203, true);
    };
    FModule->QueueNotifyChange(4200, true);
    // 4200 was a user action, but QueueNotifyChange only delivers and sets no mark; the
    // ProjectChanged calls in the handler were no user actions, so the mark is still clear.
    EXPECT_FALSE(FModule->Changed());
    FModule->ProjectChanged(4204);
    EXPECT_TRUE(FModule->Changed());
    const std::vector<std::pair<int, bool>> expected{
        {4200, true}, {4201, false}, {4202, false}, {4203, false}, {4204, true}};
    EXPECT_EQ(seen, expected);
}

TEST_F(DataModuleTest, NotificationFromDoneWaitsForTheNextOne) {
    int done = 0;
    FModule->OnNotifyChangeDone = [&] {
        // Only the first completion queues an item; otherwise every later round would leave
        // another one behind.
        if (++done == 1) FModule->QueueNotifyChange(5002, true);
    };
    FModule->QueueNotifyChange(5001, true);
    EXPECT_EQ(FDelivered, (std::vector<int>{5001}));
    // The completion callback runs after the queue has been worked off, so 5002 stays queued. The
    // next notification delivers it first, before its own 5003.
    EXPECT_EQ(FModule->NotifyChangeManager().Items().size(), 1u);
    FModule->QueueNotifyChange(5003, true);
    EXPECT_EQ(FDelivered, (std::vector<int>{5001, 5002, 5003}));
    EXPECT_EQ(done, 2);
}

TEST_F(DataModuleTest, ChangedFalseDeliversNothing) {
    FModule->ProjectChanged(6001);
    FDelivered.clear();
    // Clearing the mark is silent, whereas SetChanged(true) notifies.
    FModule->SetChanged(false);
    EXPECT_FALSE(FModule->Changed());
    EXPECT_TRUE(FDelivered.empty());
}

TEST_F(DataModuleTest, ARaisingHandlerIsReportedOnceAndNotDeliveredAgain) {
    FModule->OnChange() = [this](int aItem) {
        FDelivered.push_back(aItem);
        if (aItem == 7001) {
            // Queued before the throw, so it must survive it: a failing handler keeps the
            // remaining queue, unlike the endless case, which drops it.
            FModule->QueueNotifyChange(7002, true);
            throw std::runtime_error("page failed");
        }
    };
    EXPECT_THROW(FModule->QueueNotifyChange(7001, true), std::runtime_error);
    // If the in-progress state stayed set after the exception, later items would only be queued
    // and never delivered.
    EXPECT_FALSE(FModule->NotifyChangeManager().InProgress());
    // The item queued before the failure waits; the failed one is not delivered again.
    EXPECT_NO_THROW(FModule->QueueNotifyChange(7003, true));
    EXPECT_EQ(FDelivered, (std::vector<int>{7001, 7002, 7003}));
}

TEST_F(DataModuleTest, UserDefaultsForAUSPositionOnlyMoveTheRails) {
    FModule->Project().New(bvACI318_11_US);
    TPZWPosition* p = FModule->GetCurrentPosition();
    ASSERT_NE(p, nullptr);
    // Three values that differ from what the defaults might give are set by hand. Loading must
    // move the rails to pstUnten and leave the diameter of 12.7 and the third setting as they are.
    p->FEinstellung->FPositionSchienen = pstOben;
    p->FEinstellung->FAnkerdurchmesser = 12.7;
    p->FEinstellung->FZwischenelemente = true;
    FModule->LoadFromRegistryEinstellungen();
    EXPECT_EQ(p->FEinstellung->FPositionSchienen, pstUnten);
    EXPECT_DOUBLE_EQ(p->FEinstellung->FAnkerdurchmesser, 12.7);
    EXPECT_TRUE(p->FEinstellung->FZwischenelemente);
}

TEST_F(DataModuleTest, DrawingMaterials) {
    EXPECT_EQ(FModule->MaterialLibrary().size(), 14u);
    const TMaterial* steel = FindMaterial(FModule->MaterialLibrary(), "Steel");
    ASSERT_NE(steel, nullptr);
    EXPECT_EQ(steel->Shininess, 128);
    // Colour parts run from 0 to 1, so a byte value of 40 appears as 40/255, about 0.157.
    EXPECT_DOUBLE_EQ(steel->Emission.B, 40.0 / 255.0);
    // The girder library has a "Bewehrung" of its own, without a texture, while the one in the
    // main library has a picture.
    const TMaterial* girder = FindMaterial(FModule->MaterialLibraryGittertraeger(), "Bewehrung");
    ASSERT_NE(girder, nullptr);
    EXPECT_FALSE(girder->HasTexture);
    EXPECT_DOUBLE_EQ(girder->Diffuse.A, 0.698);
    EXPECT_EQ(FindMaterial(FModule->MaterialLibrary(), "Holz"), nullptr);
}

// Each material of the library as the table of the drawings gives it: whether it has a texture
// (then a picture of opaque RGBA pixels goes with it) and blends transparently, and its texture
// scale; the two further reinforcement materials have pictures of their own.
TEST_F(DataModuleTest, DrawingMaterialsCarryTheirPictures) {
    const struct {
        const char* Name;
        bool Textured, Transparent;
        std::array<double, 3> Scale;
    } cases[] = {
        {"Beton", true, true, {0.005, 0.005, 0.005}},
        {"Betonkante", true, true, {0.005, 0.005, 0.005}},
        {"Steel", false, false, {1, 1, 1}},
        {"Bewehrung", true, false, {1, 1, 1}},
        {"Gewindestab", true, false, {1, 5, 1}},
        {"Mutter", true, false, {0.1, 0.1, 0.1}},
        {"Anbauteil", true, false, {0.01, 0.01, 0.01}},
        {"Scheibe", true, false, {0.1, 0.1, 0.1}},
        {"LastPfeilZug", false, false, {1, 1, 1}},
        {"LastPfeilQuer", false, false, {1, 1, 1}},
        {"Druck", false, true, {1, 1, 1}},
        {"Stuetze", true, false, {0.005, 0.005, 0.005}},
        {"Bewehrung2", true, false, {1, 1, 1}},
        {"Bewehrung3", true, false, {1, 1, 1}},
    };
    const TMaterialLibrary& library = FModule->MaterialLibrary();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMaterial* m = FindMaterial(library, c.Name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->HasTexture, c.Textured);
        EXPECT_EQ(m->TransparentBlending, c.Transparent);
        EXPECT_EQ(m->TextureScale, c.Scale);
        const TMaterialTexture& t = m->Texture;
        // An untextured material must carry no pixels at all; the size and pixel checks below
        // would not apply to it.
        if (!c.Textured) {
            EXPECT_TRUE(t.Rgba.empty());
            continue;
        }
        ASSERT_GT(t.Width, 0);
        ASSERT_GT(t.Height, 0);
        // Four bytes per pixel, so 2 by 3 pixels would need 24. The sizes are widened before
        // multiplying, and the exact match keeps t.Rgba[i + 3] in range in the loop below.
        ASSERT_EQ(t.Rgba.size(), std::size_t(t.Width) * std::size_t(t.Height) * 4);
        bool opaque = true, shaded = false;
        for (std::size_t i = 0; i < t.Rgba.size(); i += 4) {
            opaque = opaque && t.Rgba[i + 3] == 255;
            // One pixel whose red part differs from that of the first is enough to show that the
            // picture is not a single flat colour.
            shaded = shaded || t.Rgba[i] != t.Rgba[0];
        }
        EXPECT_TRUE(opaque);
        EXPECT_TRUE(shaded);
    }
    // The look-up result is used without a null check, which relies on the loop above having
    // asserted that the names exist.
    const auto picture = [&](const char* aName) { return FindMaterial(library, aName)->Texture.Rgba; };
    EXPECT_NE(picture("Bewehrung2"), picture("Bewehrung"));
    EXPECT_NE(picture("Bewehrung3"), picture("Bewehrung"));
    EXPECT_NE(picture("Bewehrung3"), picture("Bewehrung2"));
    EXPECT_TRUE(FindMaterial(FModule->MaterialLibraryGittertraeger(), "Bewehrung")->Texture.Rgba.empty());
    // The library is the same for every module.
    EXPECT_EQ(DrawingMaterials().size(), library.size());
    EXPECT_EQ(DrawingMaterials().front().Texture.Rgba, library.front().Texture.Rgba);
}

}  // namespace
}  // namespace pzw
