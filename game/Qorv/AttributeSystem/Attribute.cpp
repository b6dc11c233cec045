/*
 * Folds a list of attributes into one base value, by adding, and one multiplier, by multiplying.
 * The float and int holders share the same helpers, so both return floats, and null entries are
 * skipped.
 */
#include "game/Qorv/AttributeSystem/Attribute.h"

namespace Qorv {

namespace {
float SumOfBase(const std::vector<const FloatAttribute*>& attributes) {
    float sum = 0.0f;
    for (const FloatAttribute* a : attributes) {
        if (a) sum += a->BaseValue();
    }
    return sum;
}
float ProductOfMultipliers(const std::vector<const FloatAttribute*>& attributes) {
    // Starts at 1, so an empty list changes nothing; multipliers 1.5 and 2 give 3.
    float product = 1.0f;
    for (const FloatAttribute* a : attributes) {
        if (a) product *= a->Multiplayer();
    }
    return product;
}
}  // namespace

float FloatAttributeHolder::GetBaseValue() const {
    return SumOfBase(attributes);
}
float FloatAttributeHolder::GetMultiplayerValue() const {
    return ProductOfMultipliers(attributes);
}
float IntAttributeHolder::GetBaseValue() const {
    return SumOfBase(attributes);
}
float IntAttributeHolder::GetMultiplayerValue() const {
    return ProductOfMultipliers(attributes);
}

}  // namespace Qorv
