#pragma once
// The rider's animation parameters and the little it animates from them: while "Walking" the model
// bobs on its own phase ("WalkingOffset", 0..1), and it leans with "Forward" and "Right".
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class HostageAnimator : public engine::Component {
  public:
    static constexpr float kBobHeight = 0.08f;
    static constexpr float kStepsPerSecond = 2.2f;
    static constexpr float kLeanDegrees = 6.0f;

    /// The node moved (the model under the turning graphic).
    engine::Ref<engine::GameObject> model;

    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }

  protected:
    void Update() override;

  private:
    std::unordered_map<std::string, float> _floats;
    float _time = 0.0f;
};
