// What the shipped content promises a player: every card's text says exactly what picking it changes, read
// back through the weapon's (or the car's) own data holder, and every talent level moves its stat by a
// share a player can feel.
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/store/Prefs.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Skills/DataHolders/AssaultRifleDataHolder.h"
#include "game/Skills/DataHolders/BladeDataHolder.h"
#include "game/Skills/DataHolders/DroneDataHolder.h"
#include "game/Skills/DataHolders/MiniGunDataHolder.h"
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"
#include "game/Skills/DataHolders/MolotovDataHolder.h"
#include "game/Skills/DataHolders/RunnerSkillDataLoader.h"
#include "game/Skills/DataHolders/SnipeDataHolder.h"
#include "game/Skills/SkillLoader.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

/// The stat a slot drives, read through the holder as the weapon reads it.
using StatGetter = std::function<float()>;

// Loads the shipped talents and skills into memory and checks them against the stats that data
// holders report. Each test mounts holders on scene objects, points them at the loaded records,
// then moves a slot or talent level and reads the stat before and after. The holders share those
// records with the test, so a level written here shows in the next read. Talents load before
// skills, because the skill loader takes them as input. When either load fails, skills stays null
// and each test stops at its first assertion.
class ShippedPromisesTest : public ::testing::Test {
  protected:
    ShippedPromisesTest() {
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loadedTalents = LoadTalents(content);
        // EXPECT rather than ASSERT, because a constructor cannot use the return statement that
        // gtest's ASSERT macros expand to. The early return below keeps *talents from
        // dereferencing null.
        EXPECT_TRUE(loadedTalents.ok()) << loadedTalents.error();
        if (!loadedTalents.ok()) return;
        talents = std::move(loadedTalents.value());
        auto loaded = LoadSkills(content, *talents);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (loaded.ok()) skills = std::move(loaded.value());
    }

    template <class H>
    H& Holder(SkillBaseData& base) {
        // Every call creates a new scene object with its own component, so asking twice for one
        // type gives two holders over the same base. The reference stays usable because the
        // component lives in the fixture's scene and not in this function.
        auto& holder = fixture.scene().CreateObject(std::string(H::kHolderName)).template AddComponent<H>();
        holder.Configure(base.skillData, &base, &talents->holder);
        return holder;
    }

    /// The getter of each slot key a holder turns into a stat.
    std::map<std::string, StatGetter> Stats(const std::string& holder, SkillBaseData& base) {
        if (holder == "AssaultRifle") {
            // The getters capture h by reference, and h is itself a reference, so they bind to the
            // component and not to the local name. That lets them be called after this function
            // returns.
            auto& h = Holder<AssaultRifleDataHolder>(base);
            return {{"Damage", [&h] { return h.GetDamage(); }}};
        }
        if (holder == "MiniGun") {
            auto& h = Holder<MiniGunDataHolder>(base);
            return {{"Damage", [&h] { return h.GetDamage(); }},
                    {"ClipSize", [&h] { return static_cast<float>(h.GetClipSize()); }},
                    {"MultiShot", [&h] { return h.GetMultiShot(); }},
                    {"Ricochet", [&h] { return static_cast<float>(h.GetRicochet()); }}};
        }
        if (holder == "Snipe") {
            auto& h = Holder<SnipeDataHolder>(base);
            return {{"Damage", [&h] { return h.GetDamage(); }},
                    {"Cooldown", [&h] { return h.GetCooldown(); }}};
        }
        if (holder == "MissileLauncher") {
            auto& h = Holder<MissileLauncherDataHolder>(base);
            return {{"Damage", [&h] { return h.GetDamage(); }}, {"Count", [&h] { return h.GetCount(); }}};
        }
        if (holder == "Molotov") {
            auto& h = Holder<MolotovDataHolder>(base);
            return {{"Damage", [&h] { return h.GetDamage(); }},
                    {"Projectiles", [&h] { return static_cast<float>(h.GetProjectiles()); }}};
        }
        if (holder == "Blade") {
            auto& h = Holder<BladeDataHolder>(base);
            return {{"Damage", [&h] { return h.GetDamage(); }},
                    {"Count", [&h] { return static_cast<float>(h.GetBladeCount()); }}};
        }
        if (holder == "Drone") {
            auto& h = Holder<DroneDataHolder>(base);
            return {{"Damage", [&h] { return h.GetDamage(); }},
                    {"Count", [&h] { return static_cast<float>(h.GetCount()); }}};
        }
        if (holder == "Runner") {
            auto& h = Holder<RunnerSkillDataLoader>(base);
            return {{"Health", [&h] { return h.GetHealth(); }}};
        }
        // An unlisted holder is recorded as a failure here, and the empty map then stops the card
        // test at the first slot that is not an Unlock slot.
        ADD_FAILURE() << "no stat table for the holder " << holder;
        return {};
    }

    testing_support::TempStore store;  // a fresh profile: base levels and talents at 0
    testing_support::EngineFixture fixture;
    // Declared before skills so that it is destroyed after them: the loaded skill assets keep a
    // pointer to the talent holder.
    std::unique_ptr<TalentAssets> talents;
    std::unique_ptr<SkillAssets> skills;
};

// The card forms a slot may use, and the stat key each may stand on. Percentages are points of the stat
// before any pick ("+25% damage" twice is +50% of the weapon's damage); counts are added; a value after
// "Reload" is the new reload time.
struct CardForm {
    std::regex pattern;
    std::vector<std::string> keys;
    // How the text is compared: Percent and Count against the change made by one step, NewValue
    // against the stat after it. Switch carries no number and expects the stat to go from 0 to 1.
    enum class Claim { Percent, Count, NewValue, Switch } claim;
    /// The noun takes an "s" for any count but one.
    bool countedNoun = false;
};

TEST_F(ShippedPromisesTest, EveryCardSaysExactlyWhatPickingItChanges) {
    ASSERT_TRUE(skills);
    const CardForm forms[] = {
        {std::regex(R"(\+(\d+)% damage)"), {"Damage"}, CardForm::Claim::Percent},
        {std::regex(R"(\+(\d+)% magazine)"), {"ClipSize"}, CardForm::Claim::Percent},
        {std::regex(R"(\+(\d+) max health)"), {"Health"}, CardForm::Claim::Count},
        {std::regex(R"(\+(\d+) (missile|blade|drone)s?)"), {"Count"}, CardForm::Claim::Count, true},
        {std::regex(R"(\+(\d+) bottles?)"), {"Projectiles"}, CardForm::Claim::Count, true},
        {std::regex(R"(\+(\d+) ricochets?)"), {"Ricochet"}, CardForm::Claim::Count, true},
        {std::regex(R"(Reload (\d+(\.\d+)?) s)"), {"Cooldown"}, CardForm::Claim::NewValue},
        {std::regex(R"(Multishot)"), {"MultiShot"}, CardForm::Claim::Switch},
    };
    int checked = 0;
    for (const SkillAssets::BaseEntry& entry : skills->bases) {
        SkillBaseData& base = *entry.base;
        SkillData& skill = *base.skillData;
        std::map<std::string, StatGetter> stats = Stats(entry.holder, base);
        for (UpgradePackSlot& slot : skill.upgradePackSlots) {
            // Unlock slots move no stat, so their steps are held to a fixed wording and skip the
            // stat lookup, where Stats lists no such key.
            if (slot.prefsKey == "Unlock") {
                for (const UpgradePack& step : slot.upgrades)
                    EXPECT_EQ(step.upgradeInfo, "New weapon: " + skill.skillName);
                continue;
            }
            ASSERT_TRUE(stats.count(slot.prefsKey)) << skill.skillName << " " << slot.prefsKey;
            const StatGetter& stat = stats[slot.prefsKey];
            // Level -1 means no step taken. The stat read here is the base of every percentage in
            // the slot: with a stat of 10, two steps of "+25%" must give 12.5 and then 15, not
            // 15.625.
            slot.SetLevel(-1);
            const float unpicked = stat();
            for (size_t i = 0; i < slot.upgrades.size(); ++i) {
                const std::string& text = slot.upgrades[i].upgradeInfo;
                SCOPED_TRACE(skill.skillName + " " + slot.prefsKey + " step " + std::to_string(i + 1) +
                             ": \"" + text + "\"");
                const float before = stat();
                slot.SetLevel(static_cast<int32_t>(i));  // what picking the card does
                const float after = stat();
                const CardForm* form = nullptr;
                // match holds iterators into text, which refers to the string stored in the slot,
                // so the captures stay valid after the loop.
                std::smatch match;
                for (const CardForm& f : forms) {
                    if (std::regex_match(text, match, f.pattern)) {
                        form = &f;
                        break;
                    }
                }
                ASSERT_NE(form, nullptr) << "a card text no player could check";
                EXPECT_NE(std::find(form->keys.begin(), form->keys.end(), slot.prefsKey), form->keys.end())
                    << "the text names another stat";
                switch (form->claim) {
                    case CardForm::Claim::Percent:
                        // The tolerance scales with the stat: at 100, a "+25%" card must add 25
                        // within 0.1.
                        EXPECT_NEAR(after - before, std::stof(match[1]) / 100.0f * unpicked,
                                    1e-3f * unpicked);
                        break;
                    case CardForm::Claim::Count:
                        EXPECT_FLOAT_EQ(after - before, std::stof(match[1]));
                        // The last character of the text decides: "+1 missile" must not end in s,
                        // "+2 missiles" must. The max health form leaves the flag off, as its
                        // wording has no plural.
                        if (form->countedNoun)
                            EXPECT_EQ(match.str().back() == 's', std::stoi(match[1]) != 1) << "singular for one";
                        break;
                    case CardForm::Claim::NewValue:
                        EXPECT_FLOAT_EQ(after, std::stof(match[1]));
                        break;
                    case CardForm::Claim::Switch:
                        // Because the stat must be 0 before the step, a slot can hold only one
                        // Multishot step; a second would find it at 1 already.
                        EXPECT_FLOAT_EQ(before, 0.0f);
                        EXPECT_FLOAT_EQ(after, 1.0f);
                        break;
                }
                ++checked;
            }
            // Back to untaken, so the skill's next slot is measured without this one's last step
            // still applied.
            slot.SetLevel(-1);
        }
    }
    // Keeps an empty or nearly empty skill list from passing without a comparison; Unlock steps do
    // not count.
    EXPECT_GT(checked, 20);
}

// Reading each talent's effect at its stored level 0 and 1, through the holders that use it.
TEST_F(ShippedPromisesTest, EveryTalentLevelMovesItsStatByAShareAPlayerFeels) {
    ASSERT_TRUE(skills);
    SkillBaseData* rifle = skills->FindBaseForHolder("AssaultRifle");
    SkillBaseData* car = skills->RunnerBase();
    ASSERT_TRUE(rifle && car);
    auto& rifleStats = Holder<AssaultRifleDataHolder>(*rifle);
    auto& carStats = Holder<RunnerSkillDataLoader>(*car);
    auto& minigunStats = Holder<MiniGunDataHolder>(*skills->FindBaseForHolder("MiniGun"));
    struct TalentCase {
        const char* key;
        std::function<float()> stat;  // what the player sees change
    };
    // The last two cases compare what remains of a time after the talent is taken off: a Reload
    // talent of 0.1 would take 2.0 to 1.9, a share of 5%.
    const TalentCase cases[] = {
        {"Damage", [&] { return rifleStats.GetDamage(); }},
        {"Health", [&] { return carStats.GetHealth(); }},
        {"HealthRegen", [&] { return RunnerHealth::kRegenPeriod - carStats.HealthRegenCooldown(); }},
        // The minigun reloads in 2 s less the talent.
        {"Reload", [&] { return 2.0f - minigunStats.GetReloadTalent(); }},
    };
    for (const TalentCase& c : cases) {
        SCOPED_TRACE(c.key);
        // This is the record the holders were configured with through talents->holder, so a level
        // set on it reaches their getters without another Configure.
        TalentTreeUpgradeData* talent = &talents->holder.GetUpgradeData(c.key);
        talent->SetLevel(0);
        const float without = c.stat();
        talent->SetLevel(1);
        const float with = c.stat();
        // The share is 2% of the level 0 value, in either direction, less 1e-4 for float rounding.
        // A stat of 100 must move by at least 1.9999.
        EXPECT_GE(std::abs(with - without), 0.02f * std::abs(without) - 1e-4f)
            << "one level moves " << without << " to " << with;
        talent->SetLevel(0);
    }
}

}  // namespace
