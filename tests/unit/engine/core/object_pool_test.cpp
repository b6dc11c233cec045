// Where objects live: pooled slots by size class, the paged object table, and Refs across both.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

TEST(ObjectPoolTest, SlotsAreAlignedWritableAndReusedWithinTheirClass) {
    struct Case {
        size_t size;
        bool pooled;
    };
    const Case cases[] = {{1, true},    {8, true},     {9, true},    {272, true},
                          {1024, true}, {1025, false}, {5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const size_t liveBefore = ObjectPool::GetStats().liveObjects;
        std::vector<void*> taken;
        for (int i = 0; i < 20; ++i) {  // more than one page's worth for the large classes
            void* p = ObjectPool::Allocate(c.size);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % ObjectPool::kStep, 0u);
            std::memset(p, 0xab, c.size);
            for (void* other : taken) {
                // Slots of one class never overlap.
                const auto a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(other);
                EXPECT_TRUE(a + c.size <= b || b + c.size <= a);
            }
            taken.push_back(p);
        }
        EXPECT_EQ(ObjectPool::GetStats().liveObjects - liveBefore, c.pooled ? 20u : 0u);
        void* last = taken.back();
        ObjectPool::Release(last, c.size);
        void* again = ObjectPool::Allocate(c.size);
        if (c.pooled) {
            EXPECT_EQ(again, last) << "the slot just freed is the next one given out";
        }
        taken.back() = again;
        for (void* p : taken) ObjectPool::Release(p, c.size);
        EXPECT_EQ(ObjectPool::GetStats().liveObjects, liveBefore);
    }
}

class Tagged : public Component {
  public:
    explicit Tagged(int v = 0) : value(v) {}
    int value;
    std::string text = "a string long enough to live on the heap, not inline";
};

class StoreTest : public ::testing::Test, public testing_support::EngineFixture {};

TEST_F(StoreTest, AStaleRefStaysEmptyWhenItsSlotHoldsANewObject) {
    GameObject& first = scene().CreateObject("first");
    Tagged& old = first.AddComponent<Tagged>(1);
    Ref<Tagged> oldRef(old);
    Ref<GameObject> firstRef(first);
    void* oldAddress = &old;
    Destroy(first);
    Frames(1);
    EXPECT_TRUE(oldRef.IsEmpty());

    GameObject& second = scene().CreateObject("second");
    Tagged& fresh = second.AddComponent<Tagged>(2);
    // The pool hands out the slot just freed, so the same address now holds another object.
    EXPECT_EQ(static_cast<void*>(&fresh), oldAddress);
    EXPECT_TRUE(oldRef.IsEmpty());
    EXPECT_TRUE(firstRef.IsEmpty());
    EXPECT_EQ(Ref<Tagged>(fresh)->value, 2);
    EXPECT_EQ(fresh.text, "a string long enough to live on the heap, not inline");
}

TEST_F(StoreTest, RefsResolveAcrossManyTablePagesAndClearWhenTheirObjectsGo) {
    const size_t liveBefore = ObjectRegistry::LiveCount();
    constexpr int kObjects = 3000;  // two objects each: several pages of the table
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Tagged>> parts;
    for (int i = 0; i < kObjects; ++i) {
        GameObject& go = scene().CreateObject("n" + std::to_string(i));
        objects.emplace_back(go);
        parts.emplace_back(go.AddComponent<Tagged>(i));
    }
    EXPECT_EQ(ObjectRegistry::LiveCount() - liveBefore, 2u * kObjects);
    for (int i = 0; i < kObjects; ++i) {
        ASSERT_TRUE(parts[i]);
        EXPECT_EQ(parts[i]->value, i);
        EXPECT_EQ(&parts[i]->gameObject(), objects[i].Get());
    }
    for (int i = 0; i < kObjects; i += 2) Destroy(*objects[i]);
    Frames(1);
    for (int i = 0; i < kObjects; ++i) {
        EXPECT_EQ(objects[i].IsEmpty(), i % 2 == 0) << i;
        EXPECT_EQ(parts[i].IsEmpty(), i % 2 == 0) << i;
    }
    EXPECT_EQ(ObjectRegistry::LiveCount() - liveBefore, static_cast<size_t>(kObjects));
    // Freed table slots are issued again with a new generation: old refs stay empty.
    for (int i = 0; i < kObjects; i += 2) scene().CreateObject("again").AddComponent<Tagged>(-1);
    for (int i = 0; i < kObjects; i += 2) EXPECT_TRUE(parts[i].IsEmpty()) << i;
    EXPECT_EQ(ObjectRegistry::LiveCount() - liveBefore, 2u * kObjects);
}

TEST_F(StoreTest, ObjectsOfOneNameShareItAndARenameLeavesTheOthersAlone) {
    const std::string longName = "a name too long to be kept inside a string";
    GameObject& a = scene().CreateObject(longName);
    GameObject& b = scene().CreateObject(longName);
    EXPECT_EQ(&a.name(), &b.name());
    a.SetName("renamed");
    EXPECT_EQ(a.name(), "renamed");
    EXPECT_EQ(b.name(), longName);
    a.SetName(a.name());  // renaming to its own name keeps it
    EXPECT_EQ(a.name(), "renamed");
    Destroy(b);
    Frames(1);
    // The last bearer is gone: a new object of that name gets a fresh copy with the same text.
    GameObject& c = scene().CreateObject(longName);
    EXPECT_EQ(c.name(), longName);
    GameObject& d = Instantiate(Prefab{"proto", [](GameObject&) {}});
    GameObject& e = Instantiate(Prefab{"proto", [](GameObject&) {}});
    EXPECT_EQ(d.name(), "proto(Clone)");
    EXPECT_EQ(&d.name(), &e.name());
}

}  // namespace
