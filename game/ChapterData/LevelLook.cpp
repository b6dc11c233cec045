/*
 * Reads the look of the city from content and builds its meshes from plain numbers. LoadLevelLook
 * fills a base look from the chapter index, and LoadChapterLooks lays each chapter's own "look"
 * over a copy of it. The street builders walk a VertexPath by distance through FrameAt and place
 * everything at offsets to its left and right, with poles and lamps sharing one walk so that they
 * meet. The zombie builders share colours and proportions, so near, jointed and far figures match.
 * Variety comes from a hash of an index, never from a random generator, so the same input gives
 * the same city.
 */
#include "game/ChapterData/LevelLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/Reader.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {
using engine::Vec3;
using engine::Vec4;

// Appends the quad a-b-c-d (in order around its edge) facing `outward`, whichever way it was listed.
void AddQuad(engine::Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec4 color) {
    // The cross product tells which way the listed order faces. If that is against `outward`,
    // swapping b and d walks the same edge the other way round, so the triangles' winding and the
    // normal turn together.
    Vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, outward) < 0.0f) {
        std::swap(b, d);
        normal = -normal;
    }
    const float length = glm::length(normal);
    // A quad with no area, such as one with a equal to b, has a zero normal; `outward` stands in
    // so that nothing is divided by zero.
    normal = length > 0.0f ? normal / length : outward;
    // Taken before the corners are added, so the indices below point at this quad's own four
    // vertices. Sharing none with its neighbours keeps normals and colours flat with hard edges.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const Vec3& p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
    }
    // Two triangles, a-b-c and a-c-d, split along the diagonal from a to c.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// The path's frame at distance `d`, flattened onto the ground so the street never tilts.
struct Frame {
    Vec3 point;
    // Level and of unit length, so multiplying it by an offset gives just that distance sideways.
    Vec3 right;
};
Frame FrameAt(const engine::VertexPath& path, float d) {
    const Vec3 point = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop);
    Vec3 direction = path.GetDirectionAtDistance(d, engine::EndOfPathInstruction::Stop);
    direction.y = 0.0f;
    // A path heading straight up or down has nothing left once y is cleared, and normalising that
    // would divide by zero. The limit is on the squared length, so it catches lengths below 0.001.
    if (glm::length2(direction) < 1e-6f) direction = engine::kForward;
    return {point, glm::normalize(glm::cross(engine::kUp, glm::normalize(direction)))};
}

// A flat strip from lateral offset `left` to `right` at height `y` between distances d0 and d1.
void AddStrip(engine::Mesh& mesh, const engine::VertexPath& path, float d0, float d1, float left, float right,
              float y, Vec4 color) {
    constexpr float kStep = 1.0f;
    // Cuts the strip into pieces of length 1 so that it follows bends; the last may be shorter.
    // From 0 to 2.5 it makes 0-1, 1-2 and 2-2.5. The small slack stops rounding from adding a
    // sliver at the end.
    for (float d = d0; d < d1 - 1e-4f; d += kStep) {
        const float next = std::min(d + kStep, d1);
        const Frame f0 = FrameAt(path, d);
        const Frame f1 = FrameAt(path, next);
        const Vec3 lift{0.0f, y, 0.0f};
        AddQuad(mesh, f0.point + f0.right * left + lift, f1.point + f1.right * left + lift,
                f1.point + f1.right * right + lift, f0.point + f0.right * right + lift, engine::kUp, color);
    }
}

// The vertical face of a kerb at lateral `offset`, facing the road's centre.
void AddKerb(engine::Mesh& mesh, const engine::VertexPath& path, float offset, float height, Vec4 color) {
    // The same step as in AddStrip, so the top of the kerb meets the edge of the sidewalk at the
    // same points along a bend.
    constexpr float kStep = 1.0f;
    for (float d = 0.0f; d < path.length() - 1e-4f; d += kStep) {
        const float next = std::min(d + kStep, path.length());
        const Frame f0 = FrameAt(path, d);
        const Frame f1 = FrameAt(path, next);
        const Vec3 up{0.0f, height, 0.0f};
        const Vec3 b0 = f0.point + f0.right * offset;
        const Vec3 b1 = f1.point + f1.right * offset;
        // A kerb at +4 lies right of the centre and has to face left, hence the minus; one at -4
        // faces right.
        AddQuad(mesh, b0, b1, b1 + up, b0 + up, f0.right * (offset > 0.0f ? -1.0f : 1.0f), color);
    }
}

// The part is turned about its own origin first and moved afterwards; the other order would swing
// it around the scene's origin.
engine::Mat4 Place(Vec3 position, Vec3 eulerDegrees = Vec3(0.0f)) {
    return glm::translate(engine::Mat4(1.0f), position) * glm::mat4_cast(engine::Euler(eulerDegrees));
}

Vec4 Shade(Vec4 color, float factor) {
    return {Vec3(color) * factor, color.w};
}

// Drives a muted authored colour towards full saturation so zombies stand out against the grey city.
Vec4 Vivid(Vec4 color) {
    // Each channel is pushed away from the average by 2.2: (0.4, 0.6, 0.5) has grey 0.5 and
    // becomes (0.28, 0.72, 0.5).
    const float grey = (color.x + color.y + color.z) / 3.0f;
    Vec3 vivid = glm::clamp(Vec3(grey) + (Vec3(color) - Vec3(grey)) * 2.2f, Vec3(0.0f), Vec3(1.0f));
    // The gain comes after the clamp, so a channel can end as high as 1.15.
    return {vivid * 1.15f, color.w};
}

// Scatters neighbouring numbers so that a modulo of the result shows no pattern along a street. It
// is fixed arithmetic with wrapping overflow: the same input always gives the same output, and 0
// stays 0.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Calls visit(base, towardRoad) for each light, starting half a spacing in. With a spacing of 20
// on a path of 70 the lights stand at 10, 30 and 50, on the right, left and right. The spacing has
// to be above 0, or the distance would never advance.
template <class Visit>
void ForEachLight(const engine::VertexPath& path, const StreetLook& look, Visit visit) {
    const float offset = look.roadWidth * 0.5f + look.sidewalkWidth * 0.6f;
    int side = 0;
    for (float d = look.lightSpacing * 0.5f; d < path.length(); d += look.lightSpacing, ++side) {
        const Frame f = FrameAt(path, d);
        // Alternate sides so the lights zig-zag down the street.
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        // The base is moved out by the signed offset, and the second argument is the opposite unit
        // direction, so it points back at the road on either side.
        visit(f.point + f.right * (offset * sign), -f.right * sign);
    }
}
using engine::content::Reader;

// The current value doubles as the default, so an absent key changes nothing. This is what lets a
// chapter override one number and inherit the rest.
void ReadNumber(const Reader& reader, std::string_view key, float& value) {
    value = reader.Optional<float>(key, value);
}
void ReadColor(const Reader& reader, std::string_view key, Vec4& value) {
    const auto read = reader.Optional<std::array<float, 4>>(key, {value.x, value.y, value.z, value.w});
    value = {read[0], read[1], read[2], read[3]};
}
}  // namespace

namespace {
// Reads the members `node` has over `look`; the fault is the first semantic one (the schema checked
// the rest).
engine::Result<void> ReadLook(const Reader& node, LevelLook& look) {
    if (node.Has("street")) {
        const Reader street = node.Child("street");
        StreetLook& s = look.street;
        // Each key is paired with the address of the member it fills, so a new number takes one
        // more entry. The first entry spells out the pair type that the bare braces after it take
        // on.
        for (auto [key, value] : {std::pair<const char*, float*>{"roadWidth", &s.roadWidth},
                                  {"sidewalkWidth", &s.sidewalkWidth},
                                  {"sidewalkHeight", &s.sidewalkHeight},
                                  {"dashLength", &s.dashLength},
                                  {"dashGap", &s.dashGap},
                                  {"dashWidth", &s.dashWidth},
                                  {"lightSpacing", &s.lightSpacing},
                                  {"lightHeight", &s.lightHeight}}) {
            ReadNumber(street, key, *value);
        }
        for (auto [key, value] : {std::pair<const char*, Vec4*>{"asphalt", &s.asphalt},
                                  {"sidewalk", &s.sidewalk},
                                  {"marking", &s.marking},
                                  {"pole", &s.pole},
                                  {"lamp", &s.lamp}}) {
            ReadColor(street, key, *value);
        }
    }
    if (node.Has("lighting")) {
        const Reader lighting = node.Child("lighting");
        SceneLighting& l = look.lighting;
        const auto rotation = lighting.Optional<std::array<float, 3>>(
            "sunRotation", {l.sunRotation.x, l.sunRotation.y, l.sunRotation.z});
        l.sunRotation = {rotation[0], rotation[1], rotation[2]};
        ReadColor(lighting, "sunColor", l.sunColor);
        ReadNumber(lighting, "sunIntensity", l.sunIntensity);
        ReadColor(lighting, "ambient", l.ambient);
        ReadColor(lighting, "fogColor", l.fogColor);
        ReadNumber(lighting, "fogStart", l.fogStart);
        ReadNumber(lighting, "fogEnd", l.fogEnd);
        // Tested after merging, so an inherited end counts as well: with a base fog of 40 to 120,
        // a chapter that sets just fogStart to 150 fails. Equal values fail too.
        if (l.fogEnd <= l.fogStart) return lighting.Fail("fogEnd beyond fogStart");
    }
    if (node.Has("city")) {
        const Reader city = node.Child("city");
        CityLook& c = look.city;
        ReadColor(city, "sky", c.sky);
        ReadColor(city, "windows", c.windows);
        if (city.Has("ground")) {
            // The white is just something to pass in, as the key is known to be there. The
            // optional is set in this branch alone, so a look without "ground" keeps what it
            // inherited or stays unset.
            Vec4 ground = c.ground.value_or(Vec4(1.0f));
            ReadColor(city, "ground", ground);
            c.ground = ground;
        }
        if (city.Has("facades")) {
            // A chapter's list replaces the inherited one and is not added to it. An empty list
            // leaves no facades, and FacadeColor then falls back to the built-in colours.
            c.facades.clear();
            for (const auto& f : city.Require<std::vector<std::array<float, 4>>>("facades"))
                c.facades.emplace_back(f[0], f[1], f[2], f[3]);
        }
        if (city.Has("furniture")) {
            const auto furniture = city.Require<std::string>("furniture");
            static const std::pair<const char*, StreetFurniture> kKinds[] = {
                {"none", StreetFurniture::None},
                {"trees", StreetFurniture::Trees},
                {"wrecks", StreetFurniture::Wrecks},
                {"barriers", StreetFurniture::Barriers},
                {"hydrants", StreetFurniture::Hydrants}};
            bool known = false;
            for (const auto& [name, kind] : kKinds) {
                // The comma makes both assignments the body of the if, so a match sets the kind
                // and the flag together.
                if (furniture == name) c.furniture = kind, known = true;
            }
            // The text repeats the names in the table above, so a new kind has to be added in both
            // places.
            if (!known) return city.Child("furniture").Fail("none, trees, wrecks, barriers or hydrants");
        }
    }
    return {};
}
}  // namespace

engine::Result<LevelLook> LoadLevelLook(engine::content::ContentRoot& content) {
    constexpr const char* kFile = "chapters/index.json";
    auto document = content.LoadDocument(kFile);
    if (!document) return engine::Fail(document.error());
    LevelLook look;
    const Reader root(kFile, document.value());
    // A missing "look" is no fault; the defaults built into LevelLook are returned.
    if (!root.Has("look")) return look;
    if (auto read = ReadLook(root.Child("look"), look); !read) return engine::Fail(read.error());
    // ReadLook returns just the faults it checks itself; whatever the readers noted along the way
    // comes out here.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return look;
}

// Returns one look per file in the order given, so an index into `files` fits the result as well.
// The first file that fails ends the call, and the looks read so far are dropped.
engine::Result<std::vector<LevelLook>> LoadChapterLooks(engine::content::ContentRoot& content,
                                                        const LevelLook& base,
                                                        const std::vector<std::string>& files) {
    std::vector<LevelLook> looks;
    for (const std::string& file : files) {
        // A fresh copy of the base each time, so that one chapter's overrides don't carry over
        // into the next.
        LevelLook look = base;
        auto document = content.LoadDocument(file);
        if (!document) return engine::Fail(document.error());
        const Reader root(file, document.value());
        if (root.Has("look")) {
            if (auto read = ReadLook(root.Child("look"), look); !read) return engine::Fail(read.error());
        }
        if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
        looks.push_back(std::move(look));
    }
    return looks;
}

std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, engine::Vec4 color) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    return material;
}

// Unlit shading leaves the scene's lights out, so the colour looks the same whichever way a
// surface faces.
std::shared_ptr<engine::Material> GlowMaterial(const std::string& name, engine::Vec4 color) {
    auto material = std::make_shared<engine::Material>(name, engine::Material::Shading::Unlit);
    material->SetColor(color);
    return material;
}

void AddBoxLook(engine::GameObject& object, engine::Vec3 size,
                const std::shared_ptr<engine::Material>& material) {
    object.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), material);
}

std::shared_ptr<engine::Mesh> StreetMesh(const engine::VertexPath& path, const StreetLook& look) {
    auto mesh = std::make_shared<engine::Mesh>();
    // With a road of 8 and sidewalks of 2, the asphalt runs from -4 to 4 and the sidewalks reach
    // out to 6 on each side.
    const float half = look.roadWidth * 0.5f;
    const float outer = half + look.sidewalkWidth;
    // Slightly above the ground so the street never flickers against it.
    AddStrip(*mesh, path, 0.0f, path.length(), -half, half, 0.02f, look.asphalt);
    // Each dash starts one dash and one gap after the last, and the final one is cut at the path's
    // end: dashes of 2 with gaps of 3 on a path of 11 give 0-2, 5-7 and 10-11. Dash and gap
    // together have to be above 0 for the loop to advance.
    for (float d = 0.0f; d < path.length(); d += look.dashLength + look.dashGap) {
        AddStrip(*mesh, path, d, std::min(d + look.dashLength, path.length()), -look.dashWidth * 0.5f,
                 look.dashWidth * 0.5f, 0.04f, look.marking);
    }
    const Vec4 edgeLine = Shade(look.sidewalk, 1.35f);
    // Both edge lines are 0.15 wide and start 0.3 inside the kerb. Like the dashes they lie 0.02
    // above the asphalt, so the two surfaces don't fight for the same depth.
    AddStrip(*mesh, path, 0.0f, path.length(), -half + 0.3f, -half + 0.45f, 0.04f, edgeLine);
    AddStrip(*mesh, path, 0.0f, path.length(), half - 0.45f, half - 0.3f, 0.04f, edgeLine);
    AddStrip(*mesh, path, 0.0f, path.length(), -outer, -half, look.sidewalkHeight, look.sidewalk);
    AddStrip(*mesh, path, 0.0f, path.length(), half, outer, look.sidewalkHeight, look.sidewalk);
    // These faces close the step between road and raised sidewalk, in a darker shade so the edge
    // reads. The sidewalks' outer edges get no such face.
    AddKerb(*mesh, path, -half, look.sidewalkHeight, Shade(look.sidewalk, 0.8f));
    AddKerb(*mesh, path, half, look.sidewalkHeight, Shade(look.sidewalk, 0.8f));
    // The strips wrote straight into the mesh's arrays, so it is told of the change once, after
    // the last of them.
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<engine::Mesh> StreetLightPoles(const engine::VertexPath& path, const StreetLook& look) {
    std::vector<engine::Mesh::Part> parts;
    auto pole = engine::Mesh::Cylinder(0.09f, look.lightHeight, 6);
    // The arm's long side lies along Z, the axis that the yaw below turns towards the road.
    auto arm = engine::Mesh::Box({0.1f, 0.1f, 1.4f});
    ForEachLight(path, look, [&](Vec3 base, Vec3 towardRoad) {
        // With x first and z second, atan2 gives the turn about +Y that carries +Z onto the
        // direction: (1, 0, 0) gives 90 degrees.
        const float yaw = glm::degrees(std::atan2(towardRoad.x, towardRoad.z));
        // The cylinder is centred on its origin, so it is lifted by half its height to stand on
        // the base.
        parts.push_back({pole, Place(base + Vec3(0.0f, look.lightHeight * 0.5f, 0.0f)), look.pole});
        // The shift of 0.6 is applied before the turn, along the arm's own axis. The arm therefore
        // reaches from 0.1 behind the pole to 1.3 out over the road.
        parts.push_back({arm,
                         Place(base + Vec3(0.0f, look.lightHeight, 0.0f), {0.0f, yaw, 0.0f}) *
                             glm::translate(engine::Mat4(1.0f), {0.0f, 0.0f, 0.6f}),
                         look.pole});
    });
    return engine::Mesh::Combine(parts);
}

std::shared_ptr<engine::Mesh> StreetLightLamps(const engine::VertexPath& path, const StreetLook& look) {
    std::vector<engine::Mesh::Part> parts;
    auto lamp = engine::Mesh::Box({0.45f, 0.18f, 0.7f});
    // The same walk as for the poles, so each lamp lands on an arm. Its centre is 1.2 out and 0.1
    // below the arm's, which makes it overlap the arm's tip.
    ForEachLight(path, look, [&](Vec3 base, Vec3 towardRoad) {
        const float yaw = glm::degrees(std::atan2(towardRoad.x, towardRoad.z));
        parts.push_back({lamp,
                         Place(base + Vec3(0.0f, look.lightHeight - 0.1f, 0.0f), {0.0f, yaw, 0.0f}) *
                             glm::translate(engine::Mat4(1.0f), {0.0f, 0.0f, 1.2f}),
                         Vec4(1.0f)});
    });
    return engine::Mesh::Combine(parts);
}

engine::Vec4 BuildingColor(size_t index) {
    // Greys and muted blues with one warm brick, so a block reads as a city rather than a pattern.
    static constexpr std::array<Vec4, 6> kFacades{{
        {0.46f, 0.50f, 0.58f, 1.0f},
        {0.58f, 0.60f, 0.64f, 1.0f},
        {0.36f, 0.42f, 0.52f, 1.0f},
        {0.62f, 0.52f, 0.46f, 1.0f},
        {0.42f, 0.45f, 0.48f, 1.0f},
        {0.52f, 0.58f, 0.66f, 1.0f},
    }};
    // A building keeps its colour for as long as its index stays the same; inserting one earlier
    // in the list shifts the colours of those after it.
    return kFacades[Hash(static_cast<uint32_t>(index)) % kFacades.size()];
}

std::shared_ptr<engine::Mesh> BuildingWindows(engine::Vec3 size, size_t seed) {
    constexpr float kFloor = 3.0f;
    constexpr float kColumn = 2.6f;
    constexpr float kPaneWidth = 1.3f;
    constexpr float kPaneHeight = 1.5f;
    constexpr float kOut = 0.04f;
    auto mesh = std::make_shared<engine::Mesh>();
    // The factor gives each seed its own stretch of pane numbers, so neighbouring buildings light
    // different windows.
    uint32_t pane = static_cast<uint32_t>(seed) * 977u;
    // The mesh is centred on the building's middle, so the ground is half the height below the
    // origin.
    const float bottom = -size.y * 0.5f;
    // Each wall: its outward normal, its along-wall axis and half extents.
    const std::array<std::array<Vec3, 2>, 4> walls{{
        {Vec3(0, 0, 1), Vec3(1, 0, 0)},
        {Vec3(0, 0, -1), Vec3(1, 0, 0)},
        {Vec3(1, 0, 0), Vec3(0, 0, 1)},
        {Vec3(-1, 0, 0), Vec3(0, 0, 1)},
    }};
    for (const auto& [normal, along] : walls) {
        // The wall's half thickness along its normal, plus a little so the panes stand just in
        // front of the façade and don't flicker against it.
        const float depth = glm::dot(glm::abs(normal), size) * 0.5f + kOut;
        const float span = glm::dot(along, size);
        // Rounds down, leaving a margin: a wall 10 wide gets 9 / 2.6, so 3 columns, and a height
        // of 12 gets 10.5 / 3, so 3 floors. A wall too small for one pane gives 0 or less and the
        // loops do nothing.
        const int columns = static_cast<int>((span - 1.0f) / kColumn);
        const int floors = static_cast<int>((size.y - 1.5f) / kFloor);
        for (int f = 0; f < floors; ++f) {
            for (int c = 0; c < columns; ++c) {
                // The counter moves on for dark panes too, so each slot has its own number. About
                // 55 in 100 are lit.
                if (Hash(++pane) % 100 >= 55) continue;  // an unlit pane shows the façade
                // Centres the columns on the wall: three of them sit at -2.6, 0 and 2.6.
                const float x = (static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * kColumn;
                // The lowest pane's centre is 1.8 above the ground, so with a height of 1.5 it
                // spans 1.05 to 2.55.
                const float y = bottom + 1.8f + static_cast<float>(f) * kFloor;
                const Vec3 centre = normal * depth + along * x + Vec3(0.0f, y, 0.0f);
                const Vec3 w = along * (kPaneWidth * 0.5f);
                const Vec3 h{0.0f, kPaneHeight * 0.5f, 0.0f};
                // Hashing a different number keeps the brightness independent of the test that lit
                // the pane. Warmth runs from 0.8 to just below 1 and touches green and blue alone,
                // so dimmer panes look more orange.
                const float warmth = 0.8f + 0.2f * static_cast<float>(Hash(pane * 31u) % 100) / 100.0f;
                // Opposite walls share one `along` axis, so this corner order faces inward on some
                // of them; AddQuad turns those round from the normal.
                AddQuad(*mesh, centre - w - h, centre + w - h, centre + w + h, centre - w + h, normal,
                        {1.0f, warmth * 0.85f, warmth * 0.55f, 1.0f});
            }
        }
    }
    mesh->MarkChanged();
    return mesh;
}

// The origin is on the ground under the car's middle and the nose points along +Z. Most parts are
// shares of `size`, so the car scales with it. The gun rises above size.y: its housing tops out at
// about 1.22 times the height.
std::shared_ptr<engine::Mesh> CarMesh(engine::Vec3 size, engine::Vec4 color) {
    const float w = size.x;
    const float h = size.y;
    const float l = size.z;
    const float wheelRadius = h * 0.25f;
    const Vec4 dark{0.12f, 0.12f, 0.14f, 1.0f};
    const Vec4 glass{0.16f, 0.24f, 0.34f, 1.0f};
    std::vector<engine::Mesh::Part> parts;
    auto box = [&](Vec3 s, Vec3 at, Vec4 tint, Vec3 euler = Vec3(0.0f)) {
        parts.push_back({engine::Mesh::Box(s), Place(at, euler), tint});
    };
    // Armoured hull riding over the wheels, a nose plate, then the cabin set back.
    box({w * 0.92f, h * 0.45f, l * 0.96f}, {0.0f, wheelRadius + h * 0.2f, 0.0f}, color);
    box({w * 0.86f, h * 0.16f, l * 0.3f}, {0.0f, wheelRadius + h * 0.12f, l * 0.45f}, Shade(color, 0.75f),
        {-18.0f, 0.0f, 0.0f});
    // The cabin's top is at wheelRadius + h x (0.58 + 0.16), the same 0.74 that `roof` uses below;
    // moving or resizing the cabin means changing both.
    box({w * 0.8f, h * 0.32f, l * 0.46f}, {0.0f, wheelRadius + h * 0.58f, -l * 0.06f}, Shade(color, 0.9f));
    // The cabin's front face is at 0.17 x l, so the extra 0.02 brings the glass out in front of
    // it.
    box({w * 0.72f, h * 0.18f, 0.05f}, {0.0f, wheelRadius + h * 0.6f, l * 0.17f + 0.02f}, glass);
    for (float side : {-1.0f, 1.0f}) {
        box({0.05f, h * 0.16f, l * 0.34f}, {side * w * 0.4f, wheelRadius + h * 0.6f, -l * 0.06f}, glass);
        // Bumper bars and side skirts in dark steel.
        box({0.08f, h * 0.12f, l * 0.7f}, {side * w * 0.47f, wheelRadius + h * 0.05f, 0.0f}, dark);
    }
    box({w * 0.96f, h * 0.1f, 0.18f}, {0.0f, wheelRadius, l * 0.5f}, dark);
    // The cylinder stands upright as made, so each wheel is rolled 90 degrees about Z to lie
    // across the car. Its centre is one radius up, which puts the tread on the ground.
    auto wheel = engine::Mesh::Cylinder(wheelRadius, w * 0.18f, 10);
    for (float side : {-1.0f, 1.0f}) {
        for (float axle : {-0.32f, 0.32f}) {
            parts.push_back(
                {wheel, Place({side * w * 0.42f, wheelRadius, axle * l}, {0.0f, 0.0f, 90.0f}), dark});
        }
    }
    // The roof gun: a turret ring and a barrel pointing ahead.
    const float roof = wheelRadius + h * 0.74f;
    parts.push_back(
        {engine::Mesh::Cylinder(w * 0.2f, h * 0.12f, 10), Place({0.0f, roof + h * 0.06f, -l * 0.08f}), dark});
    box({w * 0.22f, h * 0.14f, l * 0.16f}, {0.0f, roof + h * 0.16f, -l * 0.06f}, Shade(color, 0.6f));
    // Pitched by 90 degrees to lie along the car; it runs from just behind the middle to 0.34 x l
    // ahead.
    parts.push_back({engine::Mesh::Cylinder(0.08f, l * 0.36f, 8),
                     Place({0.0f, roof + h * 0.17f, l * 0.16f}, {90.0f, 0.0f, 0.0f}), dark});
    return engine::Mesh::Combine(parts);
}

namespace {
// Where a standing zombie's parts go, shared by its near look and its cheaper far ones so that
// stepping between them keeps the figure.
struct ZombieProportions {
    bool brute, runner;
    // `lean` is a forward pitch in degrees; the rest are lengths. Callers unpack these members by
    // position, so their order is part of the contract.
    float legHeight, torsoHeight, torsoWidth, lean;
};
// Names other than "brute" and "runner" get the plain build. Heads are sized from the radius, so
// the total only comes close to `height`: with radius 0.4 and height 1.8 a plain zombie has legs
// of 0.81, a torso of 0.63 and a head of 0.3, 1.74 in all.
ZombieProportions Proportions(const std::string& kindName, float r, float height) {
    const bool brute = kindName == "brute";
    const bool runner = kindName == "runner";
    return {brute,
            runner,
            height * 0.45f,
            height * 0.35f,
            r * (brute ? 2.1f : 1.6f),
            runner ? 22.0f : (brute ? 8.0f : 0.0f)};
}
}  // namespace

std::shared_ptr<engine::Mesh> ZombieMesh(const std::string& kindName, float radius, float height,
                                         engine::Vec4 color) {
    // The same three shades are worked out in ZombieLimbMeshes and ZombieFarMesh; a change to one
    // alone would make a zombie change colour as it switches look.
    const Vec4 skin = Vivid(color);
    const Vec4 cloth = Shade(skin, 0.55f);
    const Vec4 head = Shade(skin, 1.1f);
    std::vector<engine::Mesh::Part> parts;
    auto box = [&](Vec3 s, Vec3 at, Vec4 tint, Vec3 euler = Vec3(0.0f)) {
        parts.push_back({engine::Mesh::Box(s), Place(at, euler), tint});
    };
    const float r = radius;
    // Crawlers have a body plan of their own and return before the standing proportions are asked
    // for.
    if (kindName == "crawler") {
        // Low along the ground, dragging itself with long arms ahead.
        box({r * 1.4f, height * 0.35f, r * 3.0f}, {0.0f, height * 0.25f, -r * 0.3f}, cloth);
        box({r * 0.9f, r * 0.9f, r * 0.9f}, {0.0f, height * 0.4f, r * 1.5f}, head);
        for (float side : {-1.0f, 1.0f}) {
            box({r * 0.3f, r * 0.3f, r * 2.0f}, {side * r * 0.75f, height * 0.15f, r * 1.6f}, skin,
                {10.0f, side * 12.0f, 0.0f});
        }
        return engine::Mesh::Combine(parts);
    }
    const auto [brute, runner, legHeight, torsoHeight, torsoWidth, lean] = Proportions(kindName, r, height);
    for (float side : {-1.0f, 1.0f}) {
        // A runner's legs are pitched 20 degrees in opposite directions, a frozen stride; the
        // others stand straight.
        box({r * (brute ? 0.7f : 0.5f), legHeight, r * 0.5f},
            {side * torsoWidth * 0.25f, legHeight * 0.5f, 0.0f}, cloth,
            {runner ? side * 20.0f : 0.0f, 0.0f, 0.0f});
    }
    const float torsoY = legHeight + torsoHeight * 0.5f;
    box({torsoWidth, torsoHeight, r * (brute ? 1.2f : 0.9f)}, {0.0f, torsoY, lean * 0.01f}, skin,
        {lean, 0.0f, 0.0f});
    const float headSize = r * (brute ? 0.7f : 0.75f);
    // The head moves forward with the lean to stay on the tilted torso: 0.15 x r for an upright
    // zombie, 0.59 x r for a runner at 22 degrees.
    box(Vec3(headSize), {0.0f, legHeight + torsoHeight + headSize * 0.5f, r * (0.15f + lean * 0.02f)}, head);
    // Arms reach towards the car, the zombie's tell from any distance.
    const float armLength = height * (brute ? 0.42f : 0.36f);
    for (float side : {-1.0f, 1.0f}) {
        // The pitches come out as -14 degrees on the left and -2 on the right, so the arms are not
        // held level with each other.
        box({r * (brute ? 0.55f : 0.32f), r * (brute ? 0.55f : 0.32f), armLength},
            {side * (torsoWidth * 0.5f + r * 0.15f), legHeight + torsoHeight * 0.85f, armLength * 0.45f},
            skin, {side * 6.0f - 8.0f, 0.0f, 0.0f});
    }
    return engine::Mesh::Combine(parts);
}

// Gives the figure in pieces, each with its origin at the joint it turns about. The shoulders are
// measured from `hips`, where the body's origin sits, while leftHip and rightHip are measured from
// the ground; whoever poses the limbs has to keep the two apart.
ZombieLimbs ZombieLimbMeshes(const std::string& kindName, float radius, float height, engine::Vec4 color) {
    const Vec4 skin = Vivid(color);
    const Vec4 cloth = Shade(skin, 0.55f);
    const Vec4 head = Shade(skin, 1.1f);
    const float r = radius;
    ZombieLimbs limbs;
    auto single = [](Vec3 size, Vec3 at, Vec4 tint) {
        return engine::Mesh::Combine({{engine::Mesh::Box(size), Place(at), tint}});
    };
    if (kindName == "crawler") {
        // Flat on its belly: the arms drag it forward, the legs trail behind.
        limbs.hips = {0.0f, height * 0.25f, -r * 0.3f};
        limbs.body = engine::Mesh::Combine(
            {{engine::Mesh::Box({r * 1.4f, height * 0.35f, r * 3.0f}), Place(Vec3(0.0f)), cloth},
             {engine::Mesh::Box(Vec3(r * 0.9f)), Place({0.0f, height * 0.15f, r * 1.8f}), head}});
        // Added to the hips, the height is 0.25 - 0.1 = 0.15 of the zombie's height, as for the
        // arms in ZombieMesh.
        limbs.leftShoulder = {-r * 0.75f, -height * 0.1f, r * 1.1f};
        limbs.rightShoulder = {r * 0.75f, -height * 0.1f, r * 1.1f};
        limbs.leftArm = single({r * 0.3f, r * 0.3f, r * 2.0f}, {0.0f, 0.0f, r * 0.9f}, skin);
        // Both sides use one mesh, which works because a limb is symmetric about its joint; the
        // differing shoulder positions put them left and right.
        limbs.rightArm = limbs.leftArm;
        limbs.leftHip = {-r * 0.4f, height * 0.2f, -r * 1.6f};
        limbs.rightHip = {r * 0.4f, height * 0.2f, -r * 1.6f};
        // A trailing leg lies along -Z; pitched by -90 degrees it points there from a hanging rest.
        limbs.leftLeg = single({r * 0.4f, r * 1.6f, r * 0.4f}, {0.0f, -r * 0.8f, 0.0f}, cloth);
        limbs.rightLeg = limbs.leftLeg;
        return limbs;
    }
    // The lean is the gait's to give, so the standing proportions are all the limbs take.
    const ZombieProportions p = Proportions(kindName, r, height);
    const bool brute = p.brute;
    const float legHeight = p.legHeight;
    const float torsoHeight = p.torsoHeight;
    const float torsoWidth = p.torsoWidth;
    const float headSize = r * (brute ? 0.7f : 0.75f);
    limbs.hips = {0.0f, legHeight, 0.0f};
    // The body's origin is at the hips, so the torso is lifted by half its height and the head
    // sits on top of it.
    limbs.body = engine::Mesh::Combine(
        {{engine::Mesh::Box({torsoWidth, torsoHeight, r * (brute ? 1.2f : 0.9f)}),
          Place({0.0f, torsoHeight * 0.5f, 0.0f}), skin},
         {engine::Mesh::Box(Vec3(headSize)), Place({0.0f, torsoHeight + headSize * 0.5f, r * 0.15f}), head}});
    const float armLength = height * (brute ? 0.42f : 0.36f);
    const float armThickness = r * (brute ? 0.55f : 0.32f);
    const float shoulderX = torsoWidth * 0.5f + r * 0.15f;
    limbs.leftShoulder = {-shoulderX, torsoHeight * 0.85f, 0.0f};
    limbs.rightShoulder = {shoulderX, torsoHeight * 0.85f, 0.0f};
    // Runs from just behind the shoulder to 0.95 of the arm's length ahead, so turning it about X
    // swings it from the shoulder.
    limbs.leftArm = single({armThickness, armThickness, armLength}, {0.0f, 0.0f, armLength * 0.45f}, skin);
    limbs.rightArm = limbs.leftArm;
    limbs.leftHip = {-torsoWidth * 0.25f, legHeight, 0.0f};
    limbs.rightHip = {torsoWidth * 0.25f, legHeight, 0.0f};
    // Hangs from the joint down by the full leg height; with the hip at that same height the foot
    // just reaches the ground.
    limbs.leftLeg =
        single({r * (brute ? 0.7f : 0.5f), legHeight, r * 0.5f}, {0.0f, -legHeight * 0.5f, 0.0f}, cloth);
    limbs.rightLeg = limbs.leftLeg;
    return limbs;
}

engine::Vec4 FacadeColor(const CityLook& city, size_t index) {
    if (city.facades.empty()) return BuildingColor(index);
    // Without the shift, index 0 would hash to 0 and take the first colour of any list.
    return city.facades[Hash(static_cast<uint32_t>(index) + 17u) % city.facades.size()];
}

namespace {
// One piece of furniture standing at `base` on the sidewalk, `towardRoad` pointing at the road.
void AddFurniture(std::vector<engine::Mesh::Part>& parts, StreetFurniture kind, Vec3 base, Vec3 towardRoad,
                  uint32_t variety) {
    const float yaw = glm::degrees(std::atan2(towardRoad.x, towardRoad.z));
    // Offsets are in the piece's own frame, where +Z points at the road, so the same numbers serve
    // both sides of the street.
    auto at = [&](Vec3 offset, Vec3 euler = Vec3(0.0f)) {
        return Place(base, {0.0f, yaw, 0.0f}) * Place(offset, euler);
    };
    // Made on first use and shared by all pieces; these four are never changed, and what varies
    // goes into each part's transform and tint.
    static const auto box = engine::Mesh::Box();
    static const auto trunk = engine::Mesh::Cylinder(0.16f, 1.8f, 6);
    static const auto crown = engine::Mesh::Sphere(1.1f, 8, 6);
    static const auto post = engine::Mesh::Cylinder(0.18f, 0.7f, 8);
    auto scaled = [&](Vec3 size, Vec3 offset, Vec4 color, Vec3 euler = Vec3(0.0f)) {
        // The unit box is scaled first and turned afterwards, so it keeps its right angles.
        parts.push_back({box, at(offset, euler) * glm::scale(engine::Mat4(1.0f), size), color});
    };
    switch (kind) {
        case StreetFurniture::None:
            return;
        case StreetFurniture::Trees: {
            // Three shades of green: 0.85, 0.95 or 1.05 of the base colour.
            const float shade = 0.85f + 0.1f * static_cast<float>(variety % 3);
            parts.push_back({trunk, at({0.0f, 0.9f, 0.0f}), Vec4(0.36f, 0.25f, 0.16f, 1.0f)});
            parts.push_back({crown, at({0.0f, 2.5f, 0.0f}), Vec4(Vec3(0.22f, 0.42f, 0.2f) * shade, 1.0f)});
            return;
        }
        case StreetFurniture::Wrecks: {
            // A burnt-out car parked at the kerb, each at its own angle.
            const float skew = static_cast<float>(variety % 5) * 6.0f - 12.0f;
            // The skew above is one of -12, -6, 0, 6 and 12 degrees, added to the 90 that lines
            // the wreck up with the street.
            const Vec4 rust{0.42f, 0.24f, 0.16f, 1.0f};
            scaled({1.8f, 0.7f, 3.8f}, {0.0f, 0.45f, 1.4f}, rust, {0.0f, 90.0f + skew, 0.0f});
            scaled({1.5f, 0.55f, 1.8f}, {0.0f, 1.05f, 1.4f}, Shade(rust, 0.6f), {0.0f, 90.0f + skew, 3.0f});
            return;
        }
        case StreetFurniture::Barriers: {
            // Concrete barriers along the kerb with a red warning band.
            scaled({0.6f, 0.85f, 2.6f}, {0.0f, 0.43f, 0.6f}, Vec4(0.66f, 0.66f, 0.62f, 1.0f),
                   {0.0f, 90.0f, 0.0f});
            // The band is 0.02 larger than the barrier in width and length, so it shows on the
            // faces and isn't buried in them.
            scaled({0.62f, 0.18f, 2.62f}, {0.0f, 0.7f, 0.6f}, Vec4(0.78f, 0.2f, 0.16f, 1.0f),
                   {0.0f, 90.0f, 0.0f});
            return;
        }
        case StreetFurniture::Hydrants: {
            parts.push_back({post, at({0.0f, 0.35f, 0.4f}), Vec4(0.8f, 0.16f, 0.14f, 1.0f)});
            // And a bench facing the road beside it.
            scaled({1.8f, 0.12f, 0.5f}, {1.6f, 0.5f, 0.0f}, Vec4(0.45f, 0.32f, 0.2f, 1.0f));
            // The backrest is on the side away from the road, which makes the seat face it.
            scaled({1.8f, 0.5f, 0.1f}, {1.6f, 0.8f, -0.25f}, Vec4(0.45f, 0.32f, 0.2f, 1.0f));
            return;
        }
    }
}
}  // namespace

std::shared_ptr<engine::Mesh> StreetFurnitureMesh(const engine::VertexPath& path, const LevelLook& look) {
    const StreetFurniture kind = look.city.furniture;
    // Callers have to expect nullptr: it comes back for a look without furniture, and also further
    // down when the path is no longer than one light spacing.
    if (kind == StreetFurniture::None) return nullptr;
    const StreetLook& street = look.street;
    std::vector<engine::Mesh::Part> parts;
    const float offset = street.roadWidth * 0.5f + street.sidewalkWidth * 0.55f;
    uint32_t n = 0;
    // Midway between the lights, on both sides.
    for (float d = street.lightSpacing; d < path.length(); d += street.lightSpacing, ++n) {
        const Frame f = FrameAt(path, d);
        // Each piece gets its own number to hash, 2n + 1 on the right and 2n on the left, so the
        // two sides differ.
        for (float sign : {1.0f, -1.0f})
            AddFurniture(parts, kind, f.point + f.right * (offset * sign), -f.right * sign,
                         Hash(n * 2u + (sign > 0.0f ? 1u : 0u)));
    }
    if (parts.empty()) return nullptr;
    return engine::Mesh::Combine(parts);
}

std::shared_ptr<engine::Mesh> StreetOnward(const engine::VertexPath& path, const StreetLook& look,
                                           float length) {
    if (path.length() <= 0.0f || length <= 0.0f) return nullptr;
    const Frame end = FrameAt(path, path.length());
    // Right crossed with up gives the level direction of travel, so the extension runs straight on
    // and doesn't climb even if the path ends on a slope.
    const Vec3 ahead = glm::cross(end.right, engine::kUp);
    // A hair below the real streets: where the next wave's street covers the same ground, it shows.
    const Vec3 from = end.point - Vec3(0.0f, 0.01f, 0.0f);
    const std::array<Vec3, 2> anchors{from, from + ahead * length};
    const engine::VertexPath onward(engine::BezierPath::FromAnchors(anchors), 1.0f);
    // Using the same builder keeps the street's cross-section unchanged across the join; the
    // dashes start afresh there.
    return StreetMesh(onward, look);
}

namespace {
// Faces turned to the ground are never seen from the chase camera above: far away, where every
// vertex counts, they are left out (and the vertices only they used).
std::shared_ptr<engine::Mesh> WithoutUndersides(const engine::Mesh& mesh) {
    // All three corners have to point down. The limit of -0.9 takes in faces up to about 25
    // degrees off level, so the underside of a runner's torso, tilted by 22, is dropped as well.
    return mesh.WithoutTriangles([&](const uint32_t* tri) {
        return mesh.normals[tri[0]].y < -0.9f && mesh.normals[tri[1]].y < -0.9f &&
               mesh.normals[tri[2]].y < -0.9f;
    });
}
}  // namespace

std::shared_ptr<engine::Mesh> ZombieFarMesh(const std::string& kindName, float radius, float height,
                                            engine::Vec4 color, ZombieDetail detail) {
    const Vec4 skin = Vivid(color);
    const Vec4 cloth = Shade(skin, 0.55f);
    const Vec4 head = Shade(skin, 1.1f);
    const float r = radius;
    const bool distant = detail == ZombieDetail::Distant;
    std::vector<engine::Mesh::Part> parts;
    auto box = [&](Vec3 s, Vec3 at, Vec4 tint, Vec3 euler = Vec3(0.0f)) {
        parts.push_back({engine::Mesh::Box(s), Place(at, euler), tint});
    };
    if (kindName == "crawler") {
        // Far crawlers have no arms, and at the distant level no head either.
        box({r * 1.4f, height * 0.35f, r * 3.0f}, {0.0f, height * 0.25f, -r * 0.3f}, cloth);
        if (!distant) box({r * 0.9f, r * 0.9f, r * 0.9f}, {0.0f, height * 0.4f, r * 1.5f}, head);
        return WithoutUndersides(*engine::Mesh::Combine(parts));
    }
    // The same proportions as the near look: legs and torso become one block, both arms one bar
    // reaching ahead, so the silhouette holds as the zombie walks into full detail.
    const auto [brute, runner, legHeight, torsoHeight, torsoWidth, lean] = Proportions(kindName, r, height);
    const float headSize = r * (brute ? 0.7f : 0.75f);
    if (distant) {
        // A single block from the feet to the top of the head, cloth below and skin above.
        const float top = legHeight + torsoHeight + headSize;
        // Slightly narrower than the torso because it stands in for the legs too; lean and arms
        // are left out.
        auto column = engine::Mesh::Box({torsoWidth * 0.9f, top, r * (brute ? 1.2f : 0.9f)});
        // The box is centred on its origin, so y above 0 picks its top corners. Colours are set
        // per vertex, so the sides fade from cloth to skin.
        column->colors.resize(column->positions.size());
        for (size_t i = 0; i < column->positions.size(); ++i)
            column->colors[i] = column->positions[i].y > 0.0f ? skin : cloth;
        // A white tint, so that the colours painted above are kept.
        parts.push_back({column, Place({0.0f, top * 0.5f, 0.0f}), Vec4(1.0f)});
        return WithoutUndersides(*engine::Mesh::Combine(parts));
    }
    box({torsoWidth * 0.8f, legHeight, r * 0.5f}, {0.0f, legHeight * 0.5f, 0.0f}, cloth);
    const float torsoY = legHeight + torsoHeight * 0.5f;
    box({torsoWidth, torsoHeight, r * (brute ? 1.2f : 0.9f)}, {0.0f, torsoY, lean * 0.01f}, skin,
        {lean, 0.0f, 0.0f});
    box(Vec3(headSize), {0.0f, legHeight + torsoHeight + headSize * 0.5f, r * (0.15f + lean * 0.02f)}, head);
    const float armLength = height * (brute ? 0.42f : 0.36f);
    const float armThickness = r * (brute ? 0.55f : 0.32f);
    // The bar reaches the outer edges of both near arms: torso width, twice the 0.15 x r gap and
    // one arm's thickness. Its pitch of -8 degrees is the mean of their -14 and -2.
    box({torsoWidth + r * 0.3f + armThickness, armThickness, armLength},
        {0.0f, legHeight + torsoHeight * 0.85f, armLength * 0.45f}, skin, {-8.0f, 0.0f, 0.0f});
    return WithoutUndersides(*engine::Mesh::Combine(parts));
}
