#pragma once
// The 32 collision layers, named once by the game ("Default" is layer 0), and layer masks as bits.
// A GameObject's layer() is an index here; queries take a mask of the layers they see.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr uint32_t kAllMask = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultMask = 1u;

    /// Names layer `index` (0..31). Naming it again with the same name is fine; a second name for the
    /// same index or the same name on another index is a programmer error (asserts).
    static void Define(int index, std::string_view name);
    /// Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of layer `index`, or "" when it is unnamed or out of range.
    static std::string LayerToName(int index);
    /// Mask of the named layers; an unknown name adds nothing and logs a warning naming it.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    static constexpr bool InMask(int layer, uint32_t mask) { return (MaskOf(layer) & mask) != 0; }
};

}  // namespace engine
