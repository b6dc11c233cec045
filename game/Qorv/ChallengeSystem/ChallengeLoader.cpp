/*
 * Builds the challenge assets from the content document in the order rewards, challenges, packs,
 * because each part refers by name to the one before. Content errors are recorded on the reader
 * and reading goes on, so one load can report several; the result is handed out only if the
 * closing check passes. The assets own the rewards and challenges, while steps and packs hold
 * plain pointers into them, so those pointers must not outlive the assets.
 */
#include "game/Qorv/ChallengeSystem/ChallengeLoader.h"

#include "engine/content/Reader.h"
#include "game/Fernwick/Utilities/ContentReads.h"

namespace {
using engine::content::Reader;
using Qorv::ChallengeSystem::ChallengeData;

// Resolves a pack's list of names to challenges, keeping the file's order. A missing key gives an
// empty list, while an unknown name is recorded as an error and left out.
std::vector<ChallengeData*> ReadNames(const Reader& pack, std::string_view key,
                                      const std::map<std::string, ChallengeData*>& byName) {
    std::vector<ChallengeData*> out;
    if (!pack.Has(key)) return out;
    const auto list = pack.Child(key);
    for (const auto& item : list.Items()) {
        const auto name = item.As<std::string>();
        const auto it = byName.find(name);
        if (it == byName.end()) {
            (void)item.Fail("the name of a challenge in /challenges, got '" + name + "'");
            continue;
        }
        out.push_back(it->second);
    }
    return out;
}
}  // namespace

engine::Result<std::unique_ptr<ChallengeAssets>> LoadChallenges(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kChallengesFile);
    // Without a document there is nothing to read, so this failure returns at once instead of
    // being gathered with the others.
    if (!document) return engine::Fail(document.error());
    const Reader root(kChallengesFile, document.value());

    auto assets = std::make_unique<ChallengeAssets>();
    for (const auto& [name, r] : root.Child("rewards").Members()) {
        auto reward = std::make_unique<Qorv::ChallengeSystem::ChallengeReward>();
        const auto icon = r.Child("icon");
        reward->icon = {icon.Require<std::string>("sprite"), Fernwick::ReadHexColor(icon, "color")};
        // Moving the owner leaves the reward itself where it is, so the pointers that steps take
        // to it below stay valid.
        assets->rewards.emplace(name, std::move(reward));
    }

    std::map<std::string, ChallengeData*> byName;
    std::map<std::string, std::string> keys;
    for (const auto& r : root.Child("challenges").Items()) {
        auto challenge = std::make_unique<ChallengeData>();
        challenge->challengeName = r.Require<std::string>("name");
        challenge->prefKey = r.Require<std::string>("prefKey");
        // Starting from 0 requires the first target to be at least 1, which also keeps Progress
        // from dividing by zero. Targets of 10 and 25 pass; 10 and 10 do not, since an equal
        // target is refused as well.
        int previousTarget = 0;
        for (const auto& s : r.Child("steps").Items()) {
            Qorv::ChallengeSystem::ChallengeRewardPack step;
            step.challengeInfo = s.Require<std::string>("info");
            step.maxAmount = s.Require<int>("maxAmount");
            // The excess of a claim carries over: a ladder whose target drops would pay twice for one count.
            if (s.Ok() && step.maxAmount <= previousTarget)
                (void)s.Child("maxAmount")
                    .Fail("a target above the step before (" + std::to_string(previousTarget) + "), got " +
                          std::to_string(step.maxAmount));
            previousTarget = step.maxAmount;
            for (const auto& g : s.Child("rewards").Items()) {
                const auto kind = g.Require<std::string>("reward");
                const auto it = assets->rewards.find(kind);
                if (it == assets->rewards.end()) {
                    (void)g.Child("reward").Fail("a key of /rewards, got '" + kind + "'");
                    continue;
                }
                // The step borrows the reward; several steps may point to the same one.
                step.rewards.push_back({it->second.get(), g.Require<int>("amount")});
            }
            challenge->steps.push_back(std::move(step));
        }
        // A challenge with a failed entry is dropped before its name is registered, so a pack that
        // lists it adds an unknown-name error of its own.
        if (!r.Ok()) continue;
        // On a duplicate name the map keeps the first challenge, and the second is freed at the
        // end of this pass without leaving a pointer behind.
        if (const auto [it, added] = byName.emplace(challenge->challengeName, challenge.get()); !added) {
            (void)r.Child("name").Fail("a name no other challenge has, '" + challenge->challengeName +
                                       "' is used twice");
            continue;
        }
        // A prefKey of "Kill" saves under "KillLevel" and "KillAmount". Two challenges sharing
        // these keys would overwrite each other's progress, so the map remembers where each key
        // was first used for the message.
        for (const std::string& key : {challenge->prefKey + ChallengeData::kLevelSuffix,
                                       challenge->prefKey + ChallengeData::kAmountSuffix}) {
            if (const auto [it, added] = keys.emplace(key, r.Pointer()); !added)
                (void)r.Child("prefKey").Fail("a key no other challenge saves under, '" + key +
                                              "' is also used at " + it->second);
        }
        // Ownership passes to the assets here; the pointer already in byName stays good because
        // the object does not move.
        assets->challenges.push_back(std::move(challenge));
    }

    for (const auto& p : root.Child("packs").Items()) {
        ChallengeAssets::Pack pack;
        pack.challenges = ReadNames(p, "challenges", byName);
        pack.randomChallenges = ReadNames(p, "randomChallenges", byName);
        assets->packs.push_back(std::move(pack));
    }
    // Checked after the packs so that their errors count too. On failure the partly built assets
    // are freed with their owner.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return assets;
}
