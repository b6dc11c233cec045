/*
 * Builds analytics event names from templates and passes them through one private send step that
 * logs the name and appends it to the preference store's outbox. Repeated outcome reports go
 * straight there, while once-only reports first check and set a marker in the same store.
 * ProgressEvent(2, 5, 1) gives "Progression:Normal:World_2:Wave_5_complete".
 */
#include "game/RunFlow/QAnalytics.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"

namespace {
constexpr const char* kNormalProgression = "Progression:Normal:World_{0}:Wave_{1}_{2}";
constexpr const char* kUniqueProgression = "Progression:Unique:World_{0}:Wave_{1}_{2}";
}  // namespace

QAnalytics* QAnalytics::Instance() {
    if (!_instance) _instance = engine::Ref<QAnalytics>(engine::FindFirstObjectByType<QAnalytics>(true));
    return _instance.Get();
}

std::string_view QAnalytics::OutcomeWord(int type) {
    switch (type) {
        case 0:
            return "failed";
        case 1:
            return "complete";
        case 2:
            return "quited";
        default:
            assert(false && "QAnalytics: finish codes are 0 (defeat), 1 (victory) and 2 (left from pause)");
            return "unknown";
    }
}

void QAnalytics::ProgressEvent(int worldIndex, int waveIndex, int type) {
    Send(engine::Format(kNormalProgression, worldIndex, waveIndex, OutcomeWord(type)));
}

void QAnalytics::UniqueProgression(int worldIndex, int waveIndex, int type) {
    // Chapter 3 with code 1 gives the key "3complete". The wave is not part of it, so a later
    // victory in that chapter at another wave returns early below.
    const std::string key = std::to_string(worldIndex) + std::string(OutcomeWord(type));
    engine::PrefStore& store = engine::Prefs::Store();
    if (store.HasKey(key)) return;
    store.SetInt(key, 1);
    Send(engine::Format(kUniqueProgression, worldIndex, waveIndex, OutcomeWord(type)));
}

void QAnalytics::DesignEvent(std::string_view eventName) {
    Send(eventName);
}

void QAnalytics::Send(std::string_view name) {
    // The name goes in as an argument, so braces inside it are not read as placeholders.
    engine::Log::Info("{}", name);
    // The outbox entry and the unique key written just before it commit in the same frame's transaction,
    // so a kill can lose neither one alone.
    engine::Prefs::Store().AppendOutbox(name);
}
