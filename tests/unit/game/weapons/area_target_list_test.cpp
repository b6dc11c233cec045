// The damageables inside a fire's or a blast's volume: one entry per entering, an exit or a death takes
// away the first entry of that damageable and its one registration, and a damageable not listed is left
// alone.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/Weapons/MissileLauncher/AreaTargetList.h"

#include "tests/unit/game/weapons/core_fixtures.h"

namespace {

using weapons_test::Target;
using weapons_test::World;

class Holder {
  public:
    void OnDestroyed(IDamageable* damageable) { list.Remove(damageable); }
    AreaTargetList list{AreaTargetList::Handler::Bind(this, &Holder::OnDestroyed)};
};

std::vector<IDamageable*> Listed(const AreaTargetList& list) {
    std::vector<IDamageable*> out;
    for (const DamageableRef& entry : list.entries()) out.push_back(entry.Get());
    return out;
}

TEST(AreaTargetListTest, EntriesFollowEntersExitsAndDeaths) {
    World world;
    Target& a = world.MakeTarget("a", {0, 0, 0});
    Target& b = world.MakeTarget("b", {3, 0, 0});
    Target& c = world.MakeTarget("c", {6, 0, 0});
    engine::GameObject& plain = world.scene().CreateObject("plain");
    auto& plainCollider = plain.AddComponent<engine::SphereCollider>(0.5f);
    auto collider = [](Target& t) -> engine::Collider& { return *t.GetComponent<engine::Collider>(); };

    Holder holder;
    AreaTargetList& list = holder.list;
    list.Enter(collider(a));
    list.Enter(collider(b));
    list.Enter(collider(a));
    list.Enter(plainCollider);  // not tagged: ignored
    EXPECT_EQ(Listed(list), (std::vector<IDamageable*>{&a, &b, &a}));
    EXPECT_EQ(a.DamageableDestroyedEvent.Count(), 2u);

    list.Exit(collider(a));
    EXPECT_EQ(Listed(list), (std::vector<IDamageable*>{&b, &a})) << "the first entry of the one leaving";
    EXPECT_EQ(a.DamageableDestroyedEvent.Count(), 1u);

    list.Exit(collider(c));  // never listed: nothing listed or registered changes
    list.Remove(&c);
    EXPECT_EQ(Listed(list), (std::vector<IDamageable*>{&b, &a}));
    EXPECT_EQ(b.DamageableDestroyedEvent.Count(), 1u);

    b.DestroyDamageable();
    EXPECT_EQ(Listed(list), (std::vector<IDamageable*>{&a}));
    EXPECT_EQ(b.DamageableDestroyedEvent.Count(), 0u);
    EXPECT_EQ(list.FirstActive(), &a);

    list.Clear();
    EXPECT_TRUE(list.entries().empty());
    EXPECT_EQ(a.DamageableDestroyedEvent.Count(), 0u);
}

}  // namespace
