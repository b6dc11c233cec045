#pragma once
// Flat-coloured meshes for the city, the road, the car and the zombies (kept apart from collider code:
// the render and physics headers each define their own Bounds). Looks only: nothing here adds a
// collider or changes a gameplay number.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"

namespace engine {
class Material;
class Mesh;
class VertexPath;
}  // namespace engine

/// Proportions and colours of the street the car drives along.
struct StreetLook {
    float roadWidth = 9.0f;
    float sidewalkWidth = 2.5f;
    float sidewalkHeight = 0.15f;
    float dashLength = 2.0f;
    float dashGap = 2.5f;
    float dashWidth = 0.25f;
    float lightSpacing = 14.0f;
    float lightHeight = 5.0f;
    engine::Vec4 asphalt{0.20f, 0.21f, 0.24f, 1.0f};
    engine::Vec4 sidewalk{0.50f, 0.52f, 0.56f, 1.0f};
    engine::Vec4 marking{0.92f, 0.86f, 0.55f, 1.0f};
    engine::Vec4 pole{0.18f, 0.19f, 0.22f, 1.0f};
    engine::Vec4 lamp{1.0f, 0.78f, 0.42f, 1.0f};
};

/// The run scene's sun, ambient light and fog.
struct SceneLighting {
    engine::Vec3 sunRotation{50.0f, -35.0f, 0.0f};  // degrees
    engine::Vec4 sunColor{1.0f, 0.92f, 0.8f, 1.0f};
    float sunIntensity = 0.9f;
    engine::Vec4 ambient{0.40f, 0.44f, 0.54f, 1.0f};
    engine::Vec4 fogColor{0.56f, 0.62f, 0.72f, 1.0f};
    float fogStart = 35.0f;
    float fogEnd = 110.0f;
};

/// What the street has besides its lights, a chapter's signature along the road.
enum class StreetFurniture { None, Trees, Wrecks, Barriers, Hydrants };

/// The colours of a chapter's city, to match its picture on the home page.
struct CityLook {
    /// The sky behind the city (the camera's clear colour).
    engine::Vec4 sky{0.19f, 0.30f, 0.47f, 1.0f};
    /// The ground; unset keeps the run setup's ground colour.
    std::optional<engine::Vec4> ground;
    /// Façade colours picked per block; empty keeps BuildingColor's.
    std::vector<engine::Vec4> facades;
    /// Tint of the lit window panes.
    engine::Vec4 windows{1.0f, 1.0f, 1.0f, 1.0f};
    StreetFurniture furniture = StreetFurniture::None;
};

struct LevelLook {
    StreetLook street;
    SceneLighting lighting;
    CityLook city;
};

/// The "look" of "chapters/index.json"; members left out keep the defaults above. Faults name the file
/// and pointer.
engine::Result<LevelLook> LoadLevelLook(engine::content::ContentRoot& content);
/// Each chapter's look: the index's `base` with the members of the chapter file's own "look" over it
/// (`files` in chapter order; a file without a look keeps the base). Faults name the file and pointer.
engine::Result<std::vector<LevelLook>> LoadChapterLooks(engine::content::ContentRoot& content,
                                                        const LevelLook& base,
                                                        const std::vector<std::string>& files);
/// The façade colour of block `index` under `city` (its palette, else BuildingColor's).
engine::Vec4 FacadeColor(const CityLook& city, size_t index);
/// The street furniture of `look.city` along both sidewalks of `path`, between the lights
/// (vertex-coloured); nullptr when the chapter has none.
std::shared_ptr<engine::Mesh> StreetFurnitureMesh(const engine::VertexPath& path, const LevelLook& look);

/// A lit material of one colour, to share between many boxes.
std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, engine::Vec4 color);
/// A material that glows in `color` (windows, lamps), unaffected by the light's direction.
std::shared_ptr<engine::Material> GlowMaterial(const std::string& name, engine::Vec4 color);
/// Adds a mesh renderer drawing a box of `size` centred on `object`.
void AddBoxLook(engine::GameObject& object, engine::Vec3 size,
                const std::shared_ptr<engine::Material>& material);

/// Asphalt, lane dashes and raised sidewalks along `path`, in the path's space, vertex-coloured.
std::shared_ptr<engine::Mesh> StreetMesh(const engine::VertexPath& path, const StreetLook& look);
/// The street carried straight on for `length` past the end of `path`, so the view ahead at a wave's
/// end is a road, not a wall of nothing; nullptr for an empty path.
std::shared_ptr<engine::Mesh> StreetOnward(const engine::VertexPath& path, const StreetLook& look,
                                           float length);
/// Street light poles on both sidewalks of `path` (vertex-coloured) and their lamp heads, apart so the
/// lamps can glow.
std::shared_ptr<engine::Mesh> StreetLightPoles(const engine::VertexPath& path, const StreetLook& look);
std::shared_ptr<engine::Mesh> StreetLightLamps(const engine::VertexPath& path, const StreetLook& look);

/// One of a few muted façade colours, chosen by `index` so neighbours differ.
engine::Vec4 BuildingColor(size_t index);
/// Rows of window panes just outside the four walls of a building box of `size` centred on the origin;
/// `seed` decides which panes are lit (only lit ones are made).
std::shared_ptr<engine::Mesh> BuildingWindows(engine::Vec3 size, size_t seed);

/// An armoured car standing on the origin, facing +Z, about `size` big: body, cabin, wheels and a roof
/// gun, tinted by vertex colour (draw with a white material).
std::shared_ptr<engine::Mesh> CarMesh(engine::Vec3 size, engine::Vec4 color);
/// A zombie silhouette standing on the origin, facing +Z, of the body's size; the shape is picked by
/// `kindName` ("walker", "runner", "brute", "crawler"; others get the walker's).
std::shared_ptr<engine::Mesh> ZombieMesh(const std::string& kindName, float radius, float height,
                                         engine::Vec4 color);

/// The same silhouette cut at its joints, so the limbs can move: each mesh is built around its own
/// pivot (the hips for the body with its head, a shoulder for an arm, a hip for a leg), and the joint
/// positions say where the pivots stand. Arms reach along +Z at rest, legs hang along -Y.
struct ZombieLimbs {
    std::shared_ptr<engine::Mesh> body, leftArm, rightArm, leftLeg, rightLeg;
    /// Above the model's origin.
    engine::Vec3 hips{0.0f};
    /// Relative to the hips.
    engine::Vec3 leftShoulder{0.0f}, rightShoulder{0.0f};
    /// Above the model's origin.
    engine::Vec3 leftHip{0.0f}, rightHip{0.0f};
};
ZombieLimbs ZombieLimbMeshes(const std::string& kindName, float radius, float height, engine::Vec4 color);

/// Cheaper stand-ins for ZombieMesh when the zombie is small on the screen: `Far` keeps the legs,
/// torso, head and reaching arms as four blocks, `Distant` is one two-tone block; neither has the
/// faces turned to the ground.
enum class ZombieDetail { Far, Distant };
std::shared_ptr<engine::Mesh> ZombieFarMesh(const std::string& kindName, float radius, float height,
                                            engine::Vec4 color, ZombieDetail detail);
