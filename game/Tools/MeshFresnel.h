#pragma once
// The hit flash: tints a model for a moment by an overlay material appended to its renderer once, then
// recoloured along a gradient each frame end. A new hit restarts the flash.
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Tools/FxCurves.h"

class MeshFresnel : public engine::Component {
  public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    /// The flash material template; copied for this renderer on first use.
    std::shared_ptr<const engine::Material> fresnelEffect;
    /// Colour over the flash; its end colour stays after the flash, so it should be neutral.
    Tools::ColorGradient fresnelColor;
    float effectDuration = 0.3f;
    /// Elapsed fraction -> gradient position.
    Tools::Curve01 durationCurve = Tools::Curve01::Linear();

    /// Starts (or restarts) the flash. Logs "No Mesh Sets" without a renderer.
    void PlayEffect();
    /// The renderer's own flash material; nullptr before the first flash.
    const std::shared_ptr<engine::Material>& fresnelMaterial() const { return _fresnelMaterial; }
    bool isFlashing() const { return _flashing; }

  protected:
    void OnDestroy() override;

  private:
    engine::Routine Flash();

    std::shared_ptr<engine::Material> _fresnelMaterial;
    engine::RoutineHandle _routine{};
    bool _flashing = false;
};
