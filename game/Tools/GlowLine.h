#pragma once
// A glow band sweeping diagonally over a model: an overlay material on its renderers (added while the
// component is enabled) whose band crosses the model's screen rectangle during Glow().
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class GlowLine : public engine::Component {
  public:
    static constexpr const char* kScreenBound = "_ScreenBound";
    static constexpr const char* kGlowTex = "_GlowTex";

    bool IncludeChildren = true;
    float Duration = 0.6f;
    /// Template of the glow material; a plain glow material when empty.
    std::shared_ptr<const engine::Material> glowMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::shared_ptr<engine::Material> Glowmat;

    /// Starts a sweep (Space does too, for trying it out).
    void Glow();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Routine Sweep();
    engine::RoutineHandle _sweep{};
};
