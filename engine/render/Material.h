#pragma once
// How a surface is shaded: a colour ("_Color"), an emission ("_EmissionColor"), named colour, vector
// and float properties and per-texture offsets. Materials are shared through std::shared_ptr; a
// renderer's own instance is a Clone(). Draws of one mesh with materials of the same shading state
// (shading, blend, texture, rim power) are batched into one instanced draw, colours travel per
// instance.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/MathTypes.h"

namespace engine {

class Material {
  public:
    enum class Shading {
        Lit,    // lambert with the directional light, ambient and fog
        Unlit,  // colour as is (still fogged)
        Rim,    // colour weighted by a view-angle rim term: the hit-flash overlay
        // A diagonal band of colour across the screen rectangle "_ScreenBound" (viewport x min, x max,
        // y min, y max; all zero = off), placed by the texture offset of "_GlowTex": (1, -1) and
        // (-1, 1) put it just off either corner, so moving between them sweeps it across.
        Glow,
    };
    enum class Blend { Opaque, Alpha, Additive };

    explicit Material(std::string name = "Material", Shading shading = Shading::Lit);
    /// A new material with the same values (a renderer's own instance).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;
    /// Exponent of the rim term for Shading::Rim (higher = thinner rim).
    float rimPower = 2.0f;

    // The renderer reads these two for every instance of a crowd each frame: they are kept beside
    // the named properties, so that reading them looks nothing up.
    Vec4 color() const { return _color; }
    void SetColor(Vec4 c) { SetColor("_Color", c); }
    Vec4 emission() const { return _emission; }
    void SetEmission(Vec4 c) { SetColor("_EmissionColor", c); }

    /// Named properties; a property never set reads as zero (white for "_Color").
    void SetColor(const std::string& name, Vec4 value);
    Vec4 GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vec4 value) { SetColor(name, value); }
    Vec4 GetVector(const std::string& name) const { return GetColor(name); }
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return _vectors.count(name) || _floats.count(name); }
    void SetTextureOffset(const std::string& name, Vec2 offset) { _offsets[name] = offset; }
    Vec2 GetTextureOffset(const std::string& name) const;
    void SetMainTextureOffset(Vec2 offset) { SetTextureOffset("_MainTex", offset); }

    /// Everything that decides whether two materials can share one instanced draw.
    struct StateKey {
        Shading shading;
        Blend blend;
        float rimPower;
        bool operator==(const StateKey&) const = default;
    };
    StateKey stateKey() const { return {shading, blend, rimPower}; }

  private:
    std::string _name;
    Vec4 _color{1.0f};
    Vec4 _emission{0.0f};
    std::unordered_map<std::string, Vec4> _vectors;
    std::unordered_map<std::string, float> _floats;
    std::unordered_map<std::string, Vec2> _offsets;
};

}  // namespace engine
