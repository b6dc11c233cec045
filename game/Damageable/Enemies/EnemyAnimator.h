#pragma once
// A zombie's animation parameters (named floats and bools) and layer weights. The enemy components set
// them; when the model has an Animator (`model`), every value is passed on to it as it is set, so the
// model walks, bites and falls as the values say. Without one (runs nobody watches) they are only kept.
// A zombie sets a handful of values, so they sit in one small flat list: a horde of thousands keeps no
// hash table per zombie (nor a list per kind of value), and no copy of a value's name: the whole game
// sets a few names, each kept once.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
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
            if (v.kind == Kind::Float) animator->SetFloat(Name(v.name), v.value);
        for (const Value& v : _values)
            if (v.kind == Kind::Bool) animator->SetBool(Name(v.name), v.value != 0.0f);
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
        if (layer < 0 || layer > kMostLayer) return;  // no model has so many layers
        Slot(Kind::Layer, {}, layer) = weight;
        engine::Animator* a = model.Get();
        if (a && layer < a->layerCount() && !(layer == kAttackLayer && GetBool("Dead")))
            a->SetLayerWeight(layer, weight);
    }
    /// Layer 0 is the base layer at full weight; other layers start at 0.
    float GetLayerWeight(int layer) const { return Find(Kind::Layer, {}, layer, layer == 0 ? 1.0f : 0.0f); }

  private:
    static constexpr int kAttackLayer = 1;

    static constexpr int kMostLayer = UINT8_MAX;

    // The game's parameter names, each kept once and known by its number: a value holds two bytes of name
    // rather than a pointer's eight, so it is eight bytes and a zombie's list one small heap block.
    struct Names {
        std::vector<std::string> byNumber;
        std::map<std::string, uint16_t, std::less<>> numbers;
    };
    // Never destroyed: zombies held by statics may still set values while statics are torn down.
    static Names& TheNames() {
        static auto* const names = new Names;
        return *names;
    }
    static uint16_t Intern(std::string_view name) {
        Names& names = TheNames();
        if (auto it = names.numbers.find(name); it != names.numbers.end()) return it->second;
        if (names.byNumber.size() > UINT16_MAX) throw std::length_error("too many animation parameter names");
        const auto number = static_cast<uint16_t>(names.byNumber.size());
        names.byNumber.emplace_back(name);
        names.numbers.emplace(std::string(name), number);
        return number;
    }
    static const std::string& Name(uint16_t number) { return TheNames().byNumber[number]; }

    enum class Kind : uint8_t { Float, Bool, Layer };
    struct Value {
        float value;    // a bool as 1 or 0
        uint16_t name;  // the interned name's number; unused for a layer weight
        uint8_t layer;
        Kind kind;
    };
    // What a living zombie sets (its walk style, moving, the bite layer) fits the first block; a value is
    // found by kind and name, or kind and layer.
    static constexpr size_t kTypicalValues = 4;

    static bool Matches(const Value& v, Kind kind, std::string_view name, int layer) {
        return v.kind == kind && (kind == Kind::Layer ? v.layer == layer : Name(v.name) == name);
    }
    float& Slot(Kind kind, std::string_view name, int layer) {
        for (Value& v : _values)
            if (Matches(v, kind, name, layer)) return v.value;
        if (_values.empty()) _values.reserve(kTypicalValues);
        const uint16_t interned = kind == Kind::Layer ? 0 : Intern(name);
        return _values.emplace_back(Value{0.0f, interned, static_cast<uint8_t>(layer), kind}).value;
    }
    float Find(Kind kind, std::string_view name, int layer, float otherwise) const {
        for (const Value& v : _values)
            if (Matches(v, kind, name, layer)) return v.value;
        return otherwise;
    }

    std::vector<Value> _values;
};
