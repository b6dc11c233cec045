#pragma once
// Authored shapes over 0..1 for the effects: a colour gradient and a float curve, both piecewise
// linear between sorted keys and held flat outside them.
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"

namespace Tools {
class ColorGradient {
  public:
    ColorGradient() = default;
    /// Keys as (position in 0..1, colour), sorted by position.
    explicit ColorGradient(std::vector<std::pair<float, engine::Vec4>> keys) : _keys(std::move(keys)) {}
    /// White when there are no keys.
    engine::Vec4 Evaluate(float t) const;

  private:
    std::vector<std::pair<float, engine::Vec4>> _keys;
};

class Curve01 {
  public:
    Curve01() = default;
    /// Keys as (time, value), sorted by time.
    explicit Curve01(std::vector<std::pair<float, float>> keys) : _keys(std::move(keys)) {}
    /// The straight line t -> t.
    static Curve01 Linear() { return Curve01({{0.0f, 0.0f}, {1.0f, 1.0f}}); }
    /// `t` itself when there are no keys.
    float Evaluate(float t) const;

  private:
    std::vector<std::pair<float, float>> _keys;
};
}  // namespace Tools
