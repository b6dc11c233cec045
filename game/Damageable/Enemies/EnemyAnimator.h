#pragma once
// A zombie's animation parameters (named floats and bools) and layer weights. The enemy components set
// them; when the model has an Animator (`model`), every value is passed on to it as it is set, so the
// model walks, bites and falls as the values say. Without one (runs nobody watches) they are only kept.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyAnimator : public engine::Component {
  public:
    /// The model's animator, when the zombie has an animated body.
    engine::Ref<engine::Animator> model;

    void SetFloat(std::string_view name, float value) {
        _floats[std::string(name)] = value;
        if (engine::Animator* a = model.Get()) a->SetFloat(name, value);
    }
    /// 0 for a parameter never set.
    float GetFloat(std::string_view name) const {
        auto it = _floats.find(std::string(name));
        return it != _floats.end() ? it->second : 0.0f;
    }
    void SetBool(std::string_view name, bool value) {
        _bools[std::string(name)] = value;
        if (engine::Animator* a = model.Get()) {
            a->SetBool(name, value);
            // The bite layer would hold a dead zombie half-lunged; the fall owns the body from here.
            if (name == "Dead" && value) a->SetLayerWeight(kAttackLayer, 0.0f);
        }
    }
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const {
        auto it = _bools.find(std::string(name));
        return it != _bools.end() && it->second;
    }
    void SetLayerWeight(int layer, float weight) {
        _layerWeights[layer] = weight;
        engine::Animator* a = model.Get();
        if (a && layer < a->layerCount() && !(layer == kAttackLayer && GetBool("Dead")))
            a->SetLayerWeight(layer, weight);
    }
    /// Layer 0 is the base layer at full weight; other layers start at 0.
    float GetLayerWeight(int layer) const {
        auto it = _layerWeights.find(layer);
        return it != _layerWeights.end() ? it->second : (layer == 0 ? 1.0f : 0.0f);
    }

  private:
    static constexpr int kAttackLayer = 1;
    std::unordered_map<std::string, float> _floats;
    std::unordered_map<std::string, bool> _bools;
    std::unordered_map<int, float> _layerWeights;
};
