#pragma once
// A zombie's animation parameters (named floats and bools) and layer weights. The enemy components set
// them; whatever animates the model reads them each frame.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"

class EnemyAnimator : public engine::Component {
  public:
    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    /// 0 for a parameter never set.
    float GetFloat(std::string_view name) const {
        auto it = _floats.find(std::string(name));
        return it != _floats.end() ? it->second : 0.0f;
    }
    void SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const {
        auto it = _bools.find(std::string(name));
        return it != _bools.end() && it->second;
    }
    void SetLayerWeight(int layer, float weight) { _layerWeights[layer] = weight; }
    /// Layer 0 is the base layer at full weight; other layers start at 0.
    float GetLayerWeight(int layer) const {
        auto it = _layerWeights.find(layer);
        return it != _layerWeights.end() ? it->second : (layer == 0 ? 1.0f : 0.0f);
    }

  private:
    std::unordered_map<std::string, float> _floats;
    std::unordered_map<std::string, bool> _bools;
    std::unordered_map<int, float> _layerWeights;
};
