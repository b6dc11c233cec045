#pragma once
// The vault window: holds the slots, opens with "PanelOpen" and closes with "PanelClose". When it first
// runs it reads every slot's filling, which starts the timer of a slot that has none, so the vault fills
// from the first start of the home screen rather than from the first opening of the window.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "game/Qorv/VaultSystem/VaultResourceManager.h"

namespace Qorv::VaultSystem {

class VaultManager : public engine::Component {
  public:
    static constexpr const char* kOpenClip = "PanelOpen";
    static constexpr const char* kCloseClip = "PanelClose";

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::GameObject> content;
    std::vector<engine::Ref<VaultResourceManager>> resourceManagers;

    /// Shows the window and plays the open clip; a close still playing is called off.
    void ShowPanel();
    /// Plays the close clip and hides the window once it has played; a second call meanwhile is ignored.
    void HidePanel();
    bool IsHiding() const { return IsRunning(_hide); }

  protected:
    void Start() override;

  private:
    engine::Routine Hide();

    engine::RoutineHandle _hide;
};

}  // namespace Qorv::VaultSystem
