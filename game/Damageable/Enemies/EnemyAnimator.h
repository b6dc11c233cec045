#pragma once
// A zombie's animation parameters (named floats and bools) and layer weights. The enemy components set
// them; when the model has an Animator (`model`), every value is passed on to it as it is set, so the
// model walks, bites and falls as the values say. Without one (runs nobody watches) they are only kept.
// A zombie sets a handful of values, so they sit in small flat lists: a horde of thousands keeps no
// hash table per zombie, and no copy of a value's name: the whole game sets a few names, each kept once.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyAnimator : public engine::Component {
  public:
    /// The model's animator, when the zombie has an animated body.
    engine::Ref<engine::Animator> model;

    /// Hands the values to `animator` (nullptr: none), every one kept so far passed on at once: the
    /// limbs of a zombie coming into view take up what its components set while it had none.
    void SetModel(engine::Animator* animator) {
        model = animator ? engine::Ref<engine::Animator>(*animator) : engine::Ref<engine::Animator>();
        if (!animator) return;
        for (const auto& [name, value] : _floats) animator->SetFloat(name, value);
        for (const auto& [name, value] : _bools) animator->SetBool(name, value);
        for (const auto& [layer, weight] : _layerWeights) {
            if (layer < animator->layerCount() && !(layer == kAttackLayer && GetBool("Dead")))
                animator->SetLayerWeight(layer, weight);
        }
        if (GetBool("Dead")) animator->SetLayerWeight(kAttackLayer, 0.0f);
    }

    void SetFloat(std::string_view name, float value) {
        Slot(_floats, name) = value;
        if (engine::Animator* a = model.Get()) a->SetFloat(name, value);
    }
    /// 0 for a parameter never set.
    float GetFloat(std::string_view name) const { return Find(_floats, name, 0.0f); }
    void SetBool(std::string_view name, bool value) {
        Slot(_bools, name) = value;
        if (engine::Animator* a = model.Get()) {
            a->SetBool(name, value);
            // The bite layer would hold a dead zombie half-lunged; the fall owns the body from here.
            if (name == "Dead" && value) a->SetLayerWeight(kAttackLayer, 0.0f);
        }
    }
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const { return Find(_bools, name, false); }
    void SetLayerWeight(int layer, float weight) {
        Slot(_layerWeights, layer) = weight;
        engine::Animator* a = model.Get();
        if (a && layer < a->layerCount() && !(layer == kAttackLayer && GetBool("Dead")))
            a->SetLayerWeight(layer, weight);
    }
    /// Layer 0 is the base layer at full weight; other layers start at 0.
    float GetLayerWeight(int layer) const { return Find(_layerWeights, layer, layer == 0 ? 1.0f : 0.0f); }

  private:
    static constexpr int kAttackLayer = 1;

    template <class Key, class Value, class Wanted>
    static Value& Slot(std::vector<std::pair<Key, Value>>& list, const Wanted& key) {
        for (auto& [k, v] : list)
            if (k == key) return v;
        return list.emplace_back(Key(key), Value{}).second;
    }
    template <class Key, class Value, class Wanted>
    static Value Find(const std::vector<std::pair<Key, Value>>& list, const Wanted& key, Value otherwise) {
        for (const auto& [k, v] : list)
            if (k == key) return v;
        return otherwise;
    }

    class Name {
      public:
        explicit Name(std::string_view name) : _name(&Intern(name)) {}
        bool operator==(std::string_view other) const { return *_name == other; }
        operator std::string_view() const { return *_name; }

      private:
        static const std::string& Intern(std::string_view name) {
            static std::set<std::string, std::less<>> names;
            auto it = names.find(name);
            if (it == names.end()) it = names.emplace(name).first;
            return *it;
        }
        const std::string* _name;
    };

    std::vector<std::pair<Name, float>> _floats;
    std::vector<std::pair<Name, bool>> _bools;
    std::vector<std::pair<int, float>> _layerWeights;
};
