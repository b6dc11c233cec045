#pragma once
// Attributes: authored base values and multipliers that holders combine (base values add up, multipliers
// multiply). Nothing in the game reads them yet.
#include <cstdint>
#include <vector>

namespace Qorv {

template <class T>
class Attribute {
  public:
    virtual ~Attribute() = default;

    virtual T BaseValue() const { return baseValue; }
    /// The factor this attribute contributes (the name is as authored).
    virtual T Multiplayer() const { return multiplayer; }

    /// Kept for authors; the holders do not consult it.
    bool IsActive = false;
    T baseValue{};
    T multiplayer{1};
};

class FloatAttribute : public Attribute<float> {};
class IntAttribute : public Attribute<int32_t> {};

/// A set of float attributes (data assets, not owned).
class FloatAttributeHolder {
  public:
    /// The sum of BaseValue over `attributes` (0 for none).
    float GetBaseValue() const;
    /// The product of Multiplayer over `attributes`, starting from 1.
    float GetMultiplayerValue() const;

    std::vector<const FloatAttribute*> attributes;
};

/// As authored, this holder also lists float attributes; it combines them exactly like FloatAttributeHolder.
class IntAttributeHolder {
  public:
    float GetBaseValue() const;
    float GetMultiplayerValue() const;

    std::vector<const FloatAttribute*> attributes;
};

}  // namespace Qorv
