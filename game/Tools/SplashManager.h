#pragma once
// Small sprites flying arcs between two points, made from a template and reused once landed.
#include <vector>

#include "engine/core/Core.h"
#include "game/Tools/SplashSolo.h"

class SplashManager : public engine::Component {
  public:
    /// The sprite template; a SplashSolo is added to copies that lack one.
    engine::Prefab splashSolo;
    std::vector<engine::Ref<SplashSolo>> splash_stack;
    /// Authoring markers, hidden when the manager first runs.
    engine::Ref<engine::GameObject> dummyStart;
    engine::Ref<engine::GameObject> dummyEnd;

    /// Flies an idle (or new) sprite from `point_start` to `point_end`; returns it.
    SplashSolo& CreatSplash(engine::GameObject& point_start, engine::GameObject& point_end);
    /// Puts a landed sprite back on the idle stack.
    void Return(SplashSolo& solo) { splash_stack.emplace_back(solo); }

  protected:
    void Start() override;
};
