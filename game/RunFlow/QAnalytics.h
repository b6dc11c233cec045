#pragma once
// Turns run outcomes and a few meta-game actions into named design events for the analytics service.
// Each event is written to the log and put in the preference store's outbox, which survives the game
// being killed; whatever uploads the outbox is the analytics service's side.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class QAnalytics : public engine::Component {
  public:
    /// The cached component; when none is cached or its object was destroyed, the scene is searched
    /// (inactive objects included) and the result cached. nullptr when the scene holds none.
    static QAnalytics* Instance();

    /// The word for a finish code of the game-finished event: 0 "failed", 1 "complete", 2 "quited".
    /// Other codes are a programmer error; release builds then say "unknown".
    static std::string_view OutcomeWord(int type);

    /// Sends "Progression:Normal:World_{world}:Wave_{wave}_{outcome}" every time.
    void ProgressEvent(int worldIndex, int waveIndex, int type);
    /// Sends "Progression:Unique:World_{world}:Wave_{wave}_{outcome}" once per installation for each
    /// chapter and outcome (the wave of the first time is the one reported); remembered in the store
    /// under the chapter index followed by the outcome word.
    void UniqueProgression(int worldIndex, int waveIndex, int type);
    /// Sends `eventName` as it stands.
    void DesignEvent(std::string_view eventName);

  private:
    static void Send(std::string_view name);

    inline static engine::Ref<QAnalytics> _instance;
};
