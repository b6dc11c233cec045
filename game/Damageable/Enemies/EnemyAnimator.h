#pragma once
// A zombie's animation parameters (named floats and bools) and layer weights. The enemy components set
// them; when the model has an Animator (`model`), every value is passed on to it as it is set, so the
// model walks, bites and falls as the values say. Without one (runs nobody watches) they are only kept.
// A zombie sets a handful of values, so they sit in one small flat list: a horde of thousands keeps no
// hash table per zombie (nor a list per kind of value), and no copy of a value's name: the whole game
// sets a few names, each kept once.
#include <cstdint>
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
        for (const Value& v : _values)
            if (v.kind == Kind::Float) animator->SetFloat(*v.name, v.value);
        for (const Value& v : _values)
            if (v.kind == Kind::Bool) animator->SetBool(*v.name, v.value != 0.0f);
        for (const Value& v : _values) {
            if (v.kind == Kind::Layer && v.layer < animator->layerCount() &&
                !(v.layer == kAttackLayer && GetBool("Dead")))
                animator->SetLayerWeight(v.layer, v.value);
        }
        if (GetBool("Dead")) animator->SetLayerWeight(kAttackLayer, 0.0f);
    }

    void SetFloat(std::string_view name, float value) {
        Slot(Kind::Float, name, 0) = value;
        if (engine::Animator* a = model.Get()) a->SetFloat(name, value);
    }
    /// 0 for a parameter never set.
    float GetFloat(std::string_view name) const { return Find(Kind::Float, name, 0, 0.0f); }
    void SetBool(std::string_view name, bool value) {
        Slot(Kind::Bool, name, 0) = value ? 1.0f : 0.0f;
        if (engine::Animator* a = model.Get()) {
            a->SetBool(name, value);
            // The bite layer would hold a dead zombie half-lunged; the fall owns the body from here.
            if (name == "Dead" && value) a->SetLayerWeight(kAttackLayer, 0.0f);
        }
    }
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const { return Find(Kind::Bool, name, 0, 0.0f) != 0.0f; }
    void SetLayerWeight(int layer, float weight) {
        Slot(Kind::Layer, {}, layer) = weight;
        engine::Animator* a = model.Get();
        if (a && layer < a->layerCount() && !(layer == kAttackLayer && GetBool("Dead")))
            a->SetLayerWeight(layer, weight);
    }
    /// Layer 0 is the base layer at full weight; other layers start at 0.
    float GetLayerWeight(int layer) const { return Find(Kind::Layer, {}, layer, layer == 0 ? 1.0f : 0.0f); }

  private:
    static constexpr int kAttackLayer = 1;

    static const std::string& Intern(std::string_view name) {
        static std::set<std::string, std::less<>> names;
        auto it = names.find(name);
        if (it == names.end()) it = names.emplace(name).first;
        return *it;
    }

    enum class Kind : uint8_t { Float, Bool, Layer };
    struct Value {
        const std::string* name;  // the interned name; nullptr for a layer weight
        float value;              // a bool as 1 or 0
        int16_t layer;
        Kind kind;
    };
    // What a living zombie sets (its walk style, moving, the bite layer) fits the first block; a value is
    // found by kind and name, or kind and layer.
    static constexpr size_t kTypicalValues = 4;

    float& Slot(Kind kind, std::string_view name, int layer) {
        for (Value& v : _values)
            if (v.kind == kind && (kind == Kind::Layer ? v.layer == layer : *v.name == name)) return v.value;
        if (_values.empty()) _values.reserve(kTypicalValues);
        const std::string* interned = kind == Kind::Layer ? nullptr : &Intern(name);
        return _values.emplace_back(Value{interned, 0.0f, static_cast<int16_t>(layer), kind}).value;
    }
    float Find(Kind kind, std::string_view name, int layer, float otherwise) const {
        for (const Value& v : _values)
            if (v.kind == kind && (kind == Kind::Layer ? v.layer == layer : *v.name == name)) return v.value;
        return otherwise;
    }

    std::vector<Value> _values;
};
