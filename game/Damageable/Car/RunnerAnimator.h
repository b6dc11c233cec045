#pragma once
// The vehicle's animation parameters (named bools and triggers). The components that drive the
// vehicle set them; whatever animates the body reads them each frame.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Component.h"

class RunnerAnimator : public engine::Component {
  public:
    void SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const {
        auto it = _bools.find(std::string(name));
        return it != _bools.end() && it->second;
    }
    void SetTrigger(std::string_view name) { _triggers.insert(std::string(name)); }
    /// True once after SetTrigger(name); reading it clears it.
    bool ConsumeTrigger(std::string_view name) { return _triggers.erase(std::string(name)) != 0; }

  private:
    std::unordered_map<std::string, bool> _bools;
    std::unordered_set<std::string> _triggers;
};
