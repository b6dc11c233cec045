#pragma once
// Reads the challenges, their reward kinds and the screen's packs from content/challenges.json.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/Qorv/ChallengeSystem/ChallengeData.h"

inline constexpr const char* kChallengesFile = "challenges.json";

/// The challenge assets of the game. Steps point at the rewards and packs at the challenges inside this
/// object, so it is never moved once made; it lives for the whole process.
struct ChallengeAssets {
    struct Pack {
        std::vector<Qorv::ChallengeSystem::ChallengeData*> challenges;
        std::vector<Qorv::ChallengeSystem::ChallengeData*> randomChallenges;
    };
    std::map<std::string, std::unique_ptr<Qorv::ChallengeSystem::ChallengeReward>> rewards;
    std::vector<std::unique_ptr<Qorv::ChallengeSystem::ChallengeData>> challenges;
    std::vector<Pack> packs;

    ChallengeAssets() = default;
    ChallengeAssets(const ChallengeAssets&) = delete;
    ChallengeAssets& operator=(const ChallengeAssets&) = delete;
};

/// Loads "challenges.json". The error names the file, the JSON pointer and the fault (schema faults; two
/// challenges with one name or sharing a saved key; a target not above the one before; an unknown reward
/// or challenge name).
engine::Result<std::unique_ptr<ChallengeAssets>> LoadChallenges(engine::content::ContentRoot& content);
