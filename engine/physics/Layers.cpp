/*
 * Keeps one table of layer names for the whole program, indexed by layer number, and turns names
 * into numbers and bit masks. An empty entry means an unnamed layer, which is why Define asserts
 * that a name is not empty.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first use, so a call from another static initialiser already finds layer 0 named.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::Define(int index, std::string_view name) {
    assert(index >= 0 && index < kCount && "Layers::Define: the index must be 0..31");
    assert(!name.empty() && "Layers::Define: give the layer a name");
    auto& names = Names();
    assert((names[index].empty() || names[index] == name) &&
           "Layers::Define: this index already has another name; pick a free index");
    // Read only by the assert below, which is gone when NDEBUG is set; hence maybe_unused.
    [[maybe_unused]] const int existing = NameToLayer(name);
    assert((existing < 0 || existing == index) && "Layers::Define: this name is already on another index");
    names[index] = std::string(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // Without the empty check, looking up an empty name would return the first unnamed layer.
        if (!names[i].empty() && names[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int index) {
    if (index < 0 || index >= kCount) return {};
    return Names()[index];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warn("Layer '{}' is not defined, so it adds nothing to the mask", name);
            continue;
        }
        // Names on layers 0 and 3 give 1 | 8 = 9.
        mask |= MaskOf(layer);
    }
    return mask;
}

}  // namespace engine
