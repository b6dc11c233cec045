#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/Horde.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTileBaker.h"

namespace engine {

namespace {

using namespace nav_detail;

// Detour encodes a polygon as tile bits + polygon bits in 22 bits (the rest is the salt).
constexpr int kPolyRefBits = 22;
constexpr int kMaxTileBits = 14;
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 512;
// One tile rebuild needs a few hundred kilobytes at most with tiles of up to 255 cells a side.
constexpr size_t kRebuildScratchBytes = 4 * 1024 * 1024;
// Requests handed to the tile cache at once: each touches up to 8 tiles and the cache rebuilds at most 64
// tiles per batch, so 8 requests can never overflow it.
constexpr int kRequestsPerBatch = 8;
// A transform further than this from where the crowd put it was moved by someone else.
constexpr float kTeleportTolerance = 1e-3f;
// With no stopping distance an agent still counts as arrived this close (the crowd slows down near the end
// and would otherwise creep for a long time).
constexpr float kArrivalTolerance = 0.05f;
// A destination that moved less than this since the path was planned is followed by stretching the path's
// end instead of planning again: a chase sets a new destination every frame.
constexpr float kRetargetReach = 2.0f;
// An agent is placed on the mesh when a walkable point is within this many radii (and at least the minimum).
constexpr float kPlacementRadii = 2.0f;
constexpr float kMinPlacementReach = 1.0f;
// Below this horizontal speed an agent keeps its facing.
constexpr float kMinTurnSpeed = 0.05f;

Vec3 ToVec3(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

float Distance(const float* a, const float* b) {
    return std::sqrt(dtVdistSqr(a, b));
}

// Effort of each avoidance level over the crowd's default weights: more divisions, rings and depth sample
// more candidate velocities.
struct AvoidanceLevel {
    unsigned char divs, rings, depth;
};
constexpr AvoidanceLevel kAvoidanceLevels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

}  // namespace

// What the step's passes read and write of a horde agent, kept in a packed array beside the bodies: the
// agents themselves lie scattered over the heap, and a horde of thousands would cost a wait on memory per
// agent and pass. While the agent is in the horde the link holds its path flag, its chase and where the
// horde last put its transform (its destination is the body's), and mirrors the settings the agent
// pushes to it; the agent gets them back when it leaves.
struct NavMeshWorld::HordeLink {
    Transform* transform = nullptr;
    NavMeshAgent* owner = nullptr;
    Ref<GameObject> chaseTarget;
    float chaseBehind = 0.0f;
    Vec3 chaseOffset{0.0f};
    Vec3 lastWritten{0.0f};
    float stoppingDistance = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    bool stopped = false;
    bool hasPath = false;
    // The transform stood exactly where the horde last put it when this step took it in (nothing moves
    // it until the write-back), so the write-back need not read it again.
    bool asWritten = false;
};

struct NavMeshWorld::Impl {
    struct ObstacleRecord {
        NavObstacle shape;
        dtObstacleRef ref = 0;  // 0 while not (yet) in the tile cache
    };
    enum class Op { Add, Remove };
    struct Request {
        Op op;
        uint32_t id;        // Add: the record to cut in
        dtObstacleRef ref;  // Remove: what to take out of the cache
    };

    NavBuildSettings settings;
    NavCrowdSettings crowdSettings;
    CopyCompressor compressor;
    LinearAllocator allocator{kRebuildScratchBytes};
    MeshProcess meshProcess;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    bool cacheUpToDate = true;

    std::unordered_map<uint32_t, ObstacleRecord> obstacles;
    uint32_t nextObstacleId = 1;
    std::deque<Request> requests;
    std::vector<Ref<NavMeshAgent>> agents;  // every enabled crowd agent, in or out of the crowd

    // Horde agents: a body each, and beside it the link to the agent it moves. An agent is in this list
    // exactly from its OnEnable to its OnDisable, which the engine always calls before the component goes,
    // so the pointers never outlive it.
    NavGrid grid;
    Horde horde;
    std::vector<HordeLink> hordeLinks;
    Ref<GameObject> hordeGoal;

    Impl() {
        filter.setIncludeFlags(kWalkableFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Free(); }

    void Free() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        cache = nullptr;
        mesh = nullptr;
    }

    bool built() const { return crowd != nullptr; }

    // Grown by the agent radius (the erosion of the ground does not reach obstacles) and reaching a climb
    // below its base, so ground just under a building is cut too.
    dtStatus AddToCache(const NavObstacle& o, dtObstacleRef* ref) const {
        const float grow = settings.agentRadius;
        const float below = settings.agentMaxClimb;
        if (o.shape == NavObstacle::Shape::Cylinder) {
            const float pos[3] = {o.center.x, o.center.y - below, o.center.z};
            return cache->addObstacle(pos, o.radius + grow, o.height + below, ref);
        }
        const float center[3] = {o.center.x, o.center.y - below * 0.5f, o.center.z};
        const float half[3] = {o.halfExtents.x + grow, o.halfExtents.y + below * 0.5f,
                               o.halfExtents.z + grow};
        WarnIfTooWide(o, half);
        return cache->addBoxObstacle(center, half, glm::radians(o.yawDegrees), ref);
    }

    // The tile cache cuts an obstacle only from the first tiles it touches: past that, a tile rebuilt
    // for any other change loses it, and the ground under it opens.
    void WarnIfTooWide(const NavObstacle& o, const float* half) const {
        const float yaw = glm::radians(o.yawDegrees);
        const float c = std::abs(std::cos(yaw)), s = std::abs(std::sin(yaw));
        const float hx = half[0] * c + half[2] * s, hz = half[0] * s + half[2] * c;
        const float* orig = cache->getParams()->orig;
        const float tile = settings.cellSize * static_cast<float>(settings.tileSizeCells);
        auto span = [tile](float from, float to) {
            return static_cast<int>(std::floor(to / tile)) - static_cast<int>(std::floor(from / tile)) + 1;
        };
        const int tiles = span(o.center.x - hx - orig[0], o.center.x + hx - orig[0]) *
                          span(o.center.z - hz - orig[2], o.center.z + hz - orig[2]);
        if (tiles <= DT_MAX_TOUCHED_TILES) return;
        Log::Warn(
            "Navigation obstacle at ({:.1f}, {:.1f}, {:.1f}) spans {} tiles; only {} keep it when rebuilt. "
            "Raise NavBuildSettings::tileSizeCells so that it fits in a tile",
            o.center.x, o.center.y, o.center.z, tiles, DT_MAX_TOUCHED_TILES);
    }

    // Hands the next batch to the tile cache once it finished the previous one.
    void PushRequests() {
        if (!cache || !cacheUpToDate || requests.empty()) return;
        for (int n = 0; n < kRequestsPerBatch && !requests.empty(); ++n) {
            const Request r = requests.front();
            requests.pop_front();
            if (r.op == Op::Remove) {
                cache->removeObstacle(r.ref);
                cacheUpToDate = false;
                continue;
            }
            auto it = obstacles.find(r.id);
            if (it == obstacles.end()) continue;
            const dtStatus status = AddToCache(it->second.shape, &it->second.ref);
            if (dtStatusFailed(status)) {
                Log::Error(
                    "Navigation obstacle {} at ({:.1f}, {:.1f}, {:.1f}) could not be cut in: the tile cache "
                    "is full; raise NavBuildSettings::maxObstacles (now {})",
                    r.id, it->second.shape.center.x, it->second.shape.center.y, it->second.shape.center.z,
                    settings.maxObstacles);
                obstacles.erase(it);
                continue;
            }
            cacheUpToDate = false;
        }
    }

    void RunCacheUpdates(int maxCalls) {
        for (int i = 0; i < maxCalls && !cacheUpToDate; ++i) {
            bool upToDate = false;
            cache->update(0.0f, mesh, &upToDate);
            cacheUpToDate = upToDate;
        }
    }

    void FlushAll() {
        while (!requests.empty() || !cacheUpToDate) {
            PushRequests();
            RunCacheUpdates(INT_MAX);
        }
    }

    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = a.radius();
        p.height = a.height();
        p.maxAcceleration = a.acceleration();
        p.maxSpeed = a.speed();
        p.collisionQueryRange = a.radius() * crowdSettings.collisionQueryRadii;
        p.pathOptimizationRange = a.radius() * crowdSettings.pathOptimizationRadii;
        p.separationWeight = crowdSettings.separationWeight;
        unsigned char flags = 0;
        if (crowdSettings.anticipateTurns) flags |= DT_CROWD_ANTICIPATE_TURNS;
        if (crowdSettings.optimizeVisibility) flags |= DT_CROWD_OPTIMIZE_VIS;
        if (crowdSettings.optimizeTopology) flags |= DT_CROWD_OPTIMIZE_TOPO;
        if (crowdSettings.separation) flags |= DT_CROWD_SEPARATION;
        if (a.obstacleAvoidance() != NavAvoidance::None) {
            flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidance()) - 1);
        }
        p.updateFlags = flags;
        p.queryFilterType = 0;
        return p;
    }

    dtPolyRef Nearest(Vec3 position, Vec3 halfExtents, float* nearest) const {
        if (!query) return 0;
        dtPolyRef ref = 0;
        const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        query->findNearestPoly(&position.x, ext, &filter, &ref, nearest);
        return ref;
    }

    Vec3 DestinationExtents() const {
        const float h = settings.destinationSearchDistance;
        return Vec3(h, std::max(h, settings.agentHeight * 2.0f), h);
    }
};

NavMeshWorld::NavMeshWorld(Scene& scene) : SceneService(scene), _impl(std::make_unique<Impl>()) {}

NavMeshWorld::~NavMeshWorld() = default;

bool NavMeshWorld::IsBuilt() const {
    return _impl->built();
}

bool NavMeshWorld::IsUpToDate() const {
    return _impl->built() && _impl->requests.empty() && _impl->cacheUpToDate;
}

dtCrowd* NavMeshWorld::crowd() {
    return _impl->crowd;
}

int NavMeshWorld::CrowdAgentCount() const {
    if (!_impl->crowd) return 0;
    int n = 0;
    for (int i = 0; i < _impl->crowd->getAgentCount(); ++i) n += _impl->crowd->getAgent(i)->active ? 1 : 0;
    return n;
}

size_t NavMeshWorld::ObstacleCount() const {
    return _impl->obstacles.size();
}

Result<std::vector<NavObstacleId>> NavMeshWorld::Build(const NavBuildInput& input) {
    Impl& m = *_impl;
    auto prepared = PrepareGeometry(input);
    if (!prepared) return Fail(prepared.error());
    const BakeGeometry& g = prepared.value();
    const NavBuildSettings& s = input.settings;
    const NavCrowdSettings& cs = input.crowd;
    if (cs.maxAgents < 1 || cs.maxAgentRadius <= 0.0f) {
        return Fail(
            fmt::format("navigation bake: the crowd needs at least one agent and a radius above 0 (got {} "
                        "agents, radius {})",
                        cs.maxAgents, cs.maxAgentRadius));
    }
    const int tileColumns = g.tilesX * g.tilesZ;
    const int tileBits =
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileColumns * kMaxLayersPerTile))));
    if (tileBits > kMaxTileBits) {
        return Fail(fmt::format(
            "navigation bake: the ground needs {}x{} tiles, more than the mesh can address; raise "
            "NavBuildSettings::tileSizeCells or cellSize",
            g.tilesX, g.tilesZ));
    }

    // Built aside and swapped in at the end, so a failed bake leaves the previous one working.
    struct Parts {
        dtNavMesh* mesh = dtAllocNavMesh();
        dtTileCache* cache = dtAllocTileCache();
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        dtCrowd* crowd = dtAllocCrowd();
        ~Parts() {
            dtFreeCrowd(crowd);
            dtFreeNavMeshQuery(query);
            dtFreeTileCache(cache);
            dtFreeNavMesh(mesh);
        }
    } parts;
    if (!parts.mesh || !parts.cache || !parts.query || !parts.crowd)
        return Fail("navigation bake: out of memory");

    const float tileWorld = static_cast<float>(s.tileSizeCells) * s.cellSize;
    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, g.bmin);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSizeCells;
    tcp.height = s.tileSizeCells;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = s.edgeMaxError;
    tcp.maxTiles = tileColumns * kMaxLayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    if (dtStatusFailed(parts.cache->init(&tcp, &m.allocator, &m.compressor, &m.meshProcess))) {
        return Fail("navigation bake: the tile cache could not be set up (out of memory?)");
    }
    dtNavMeshParams np{};
    dtVcopy(np.orig, g.bmin);
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << (kPolyRefBits - tileBits);
    if (dtStatusFailed(parts.mesh->init(&np))) return Fail("navigation bake: the mesh could not be set up");

    for (int tz = 0; tz < g.tilesZ; ++tz) {
        for (int tx = 0; tx < g.tilesX; ++tx) {
            auto layers = BakeTileLayers(g, s, m.compressor, tx, tz);
            if (!layers) return Fail(layers.error());
            for (size_t i = 0; i < layers->size(); ++i) {
                TileLayerData& d = (*layers)[i];
                if (dtStatusFailed(
                        parts.cache->addTile(d.data, d.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    for (size_t j = i; j < layers->size(); ++j) dtFree((*layers)[j].data);
                    return Fail(fmt::format("navigation bake: tile ({}, {}) could not be stored", tx, tz));
                }
            }
        }
    }
    for (int tz = 0; tz < g.tilesZ; ++tz) {
        for (int tx = 0; tx < g.tilesX; ++tx) {
            if (dtStatusFailed(parts.cache->buildNavMeshTilesAt(tx, tz, parts.mesh))) {
                return Fail(fmt::format("navigation bake: tile ({}, {}) could not be meshed", tx, tz));
            }
        }
    }
    if (dtStatusFailed(parts.query->init(parts.mesh, kQueryNodes))) {
        return Fail("navigation bake: the query could not be set up");
    }
    if (!parts.crowd->init(cs.maxAgents, cs.maxAgentRadius, parts.mesh)) {
        return Fail(fmt::format("navigation bake: a crowd of {} agents could not be set up", cs.maxAgents));
    }
    for (int level = 0; level < static_cast<int>(std::size(kAvoidanceLevels)); ++level) {
        dtObstacleAvoidanceParams p = *parts.crowd->getObstacleAvoidanceParams(level);
        p.adaptiveDivs = kAvoidanceLevels[level].divs;
        p.adaptiveRings = kAvoidanceLevels[level].rings;
        p.adaptiveDepth = kAvoidanceLevels[level].depth;
        parts.crowd->setObstacleAvoidanceParams(level, &p);
    }

    // Everything is ready: the agents leave the old crowd and the new parts take over.
    for (const Ref<NavMeshAgent>& ref : m.agents) {
        if (NavMeshAgent* a = ref.Get()) {
            a->_crowdIndex = -1;
            a->_hasPath = false;
        }
    }
    m.Free();
    std::swap(m.mesh, parts.mesh);
    std::swap(m.cache, parts.cache);
    std::swap(m.query, parts.query);
    std::swap(m.crowd, parts.crowd);
    m.settings = s;
    m.crowdSettings = cs;
    m.cacheUpToDate = true;

    // Obstacles known before the bake are cut into the new cache along with the input's.
    m.requests.clear();
    for (auto& [id, record] : m.obstacles) {
        record.ref = 0;
        m.requests.push_back({Impl::Op::Add, id, 0});
    }
    std::vector<NavObstacleId> ids;
    ids.reserve(input.obstacles.size());
    for (const NavObstacle& o : input.obstacles) ids.push_back(AddObstacle(o));
    m.FlushAll();
    m.grid.Reset(g.bmin[0], g.bmin[2], g.bmax[0], g.bmax[2], s.hordeCellSize);
    m.grid.RasterizeAll(*m.mesh);
    m.horde.field.Clear();
    m.horde.field.Reserve();
    for (const HordeLink& link : m.hordeLinks) PlaceHorde(*link.owner, link.transform->position(), false);

    for (size_t i = 0; i < m.agents.size(); ++i) {
        NavMeshAgent* a = m.agents[i].Get();
        if (a && !Place(*a, a->transform().position(), false)) {
            const Vec3 p = a->transform().position();
            Log::Warn(
                "NavMeshAgent on '{}' is not near the navigation mesh at ({:.2f}, {:.2f}, {:.2f}); it stays "
                "off the mesh until warped onto it",
                a->gameObject().name(), p.x, p.y, p.z);
        }
    }
    Log::Debug("Navigation baked: {}x{} tiles, {} obstacles, crowd of {}", g.tilesX, g.tilesZ,
               m.obstacles.size(), cs.maxAgents);
    return ids;
}

NavObstacleId NavMeshWorld::AddObstacle(const NavObstacle& obstacle) {
    Impl& m = *_impl;
    const uint32_t id = m.nextObstacleId++;
    m.obstacles[id] = {obstacle, 0};
    if (m.built()) m.requests.push_back({Impl::Op::Add, id, 0});
    return NavObstacleId{id};
}

bool NavMeshWorld::RemoveObstacle(NavObstacleId id) {
    Impl& m = *_impl;
    auto it = m.obstacles.find(id.value);
    if (it == m.obstacles.end()) return false;
    if (it->second.ref != 0) {
        m.requests.push_back({Impl::Op::Remove, 0, it->second.ref});
    } else {
        // Never reached the cache: dropping the queued add is enough.
        std::erase_if(m.requests,
                      [&](const Impl::Request& r) { return r.op == Impl::Op::Add && r.id == id.value; });
    }
    m.obstacles.erase(it);
    return true;
}

bool NavMeshWorld::SamplePosition(Vec3 position, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (!_impl->built() || !(maxDistance >= 0.0f)) return false;
    float nearest[3];
    if (!_impl->Nearest(position, Vec3(maxDistance), nearest)) return false;
    const float d = glm::distance(position, ToVec3(nearest));
    if (d > maxDistance) return false;
    hit.position = ToVec3(nearest);
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMeshWorld::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const {
    path.Clear();
    const Impl& m = *_impl;
    if (!m.built()) return false;
    float start[3], end[3];
    const dtPolyRef startRef = m.Nearest(from, m.DestinationExtents(), start);
    const dtPolyRef endRef = m.Nearest(to, m.DestinationExtents(), end);
    if (!startRef || !endRef) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus status =
        m.query->findPath(startRef, endRef, start, end, &m.filter, polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    float goal[3];
    dtVcopy(goal, end);
    const bool reached = polys[polyCount - 1] == endRef;
    // Short of the goal the path ends at the reachable point nearest it.
    if (!reached) m.query->closestPointOnPoly(polys[polyCount - 1], end, goal, nullptr);
    std::vector<float> corners(kMaxPathPolys * 3);
    int cornerCount = 0;
    m.query->findStraightPath(start, goal, polys.data(), polyCount, corners.data(), nullptr, nullptr,
                              &cornerCount, kMaxPathPolys);
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec3(&corners[static_cast<size_t>(i) * 3]));
    path.status = reached && !dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavMeshPathStatus::Complete
                                                                        : NavMeshPathStatus::Partial;
    return true;
}

void NavMeshWorld::AfterLateUpdate() {
    Step(Engine::HasCurrent() ? Engine::Current().time().deltaTime : 0.0f);
}

void NavMeshWorld::Step(float deltaTime) {
    Impl& m = *_impl;
    if (!m.built()) return;
    bool gridChanged = false;
    {
        FrameProfile::Scope timed("nav", "obstacle rebuilds");
        const bool pending = !m.cacheUpToDate || !m.requests.empty();
        m.PushRequests();
        m.RunCacheUpdates(std::max(1, m.settings.tileRebuildsPerFrame));
        if (pending) gridChanged = m.grid.Sync(*m.mesh);
    }
    StepHorde(deltaTime, gridChanged);
    FrameProfile* profile = FrameProfile::Current();
    const auto takeInStart = profile ? FrameProfile::Clock::now() : FrameProfile::Clock::time_point{};

    // Agents whose transform someone else moved start from there. A leading transform is followed every
    // step, moved or not, so that neighbours pressing on it cannot push its agent away from it, and it
    // rejoins the crowd by itself when it comes back onto the mesh.
    for (size_t i = 0; i < m.agents.size(); ++i) {
        NavMeshAgent* a = m.agents[i].Get();
        if (!a || (a->_crowdIndex < 0 && a->_updatePosition)) continue;
        const Vec3 p = a->transform().position();
        const Vec3 motion = p - a->courseOrNone().lastWritten;
        if (a->_updatePosition && glm::length2(motion) <= kTeleportTolerance * kTeleportTolerance) continue;
        const bool wasInCrowd = a->_crowdIndex >= 0;
        if (!Place(*a, p, true)) {
            // Moved off the mesh: it leaves the crowd rather than walk on from where it was.
            if (wasInCrowd) m.crowd->removeAgent(a->_crowdIndex);
            a->_crowdIndex = -1;
            a->_hasPath = false;
            continue;
        }
        if (a->_updatePosition || !wasInCrowd || deltaTime <= 0.0f) continue;
        // A transform that leads (a vehicle on its rails) still tells the others how fast it goes.
        dtCrowdAgent* ag = m.crowd->getEditableAgent(a->_crowdIndex);
        dtVset(ag->vel, motion.x / deltaTime, 0.0f, motion.z / deltaTime);
    }
    ChaseCache chase;
    for (size_t i = 0; i < m.agents.size(); ++i) {
        NavMeshAgent* a = m.agents[i].Get();
        if (a && a->_crowdIndex >= 0 && a->courseOrNone().chaseTarget.Id()) FollowChase(*a, chase);
    }
    if (profile) profile->Add("nav", "moved transforms taken in", FrameProfile::Since(takeInStart));
    if (deltaTime <= 0.0f) return;  // frozen time: nothing walks

    if (m.agents.empty()) return;  // the horde has every agent: an empty crowd has nothing to step
    {
        FrameProfile::Scope timed("nav", "dtCrowd::update");
        m.crowd->update(deltaTime, nullptr);
    }

    FrameProfile::Scope timed("nav", "positions written back");
    for (size_t i = 0; i < m.agents.size(); ++i) {
        NavMeshAgent* a = m.agents[i].Get();
        if (!a || a->_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a->_crowdIndex);
        if (ag->state == DT_CROWDAGENT_STATE_INVALID || !a->_updatePosition) continue;
        Transform& t = a->transform();
        const Vec3 pos = ToVec3(ag->npos);
        t.SetPosition(pos);
        a->course().lastWritten = pos;
        if (a->_updateRotation) {
            const Vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
            if (glm::length2(flat) > kMinTurnSpeed * kMinTurnSpeed) {
                const Quat current = t.rotation();
                const Quat target = LookRotation(flat);
                const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
                const float angle = glm::degrees(2.0f * std::acos(cosHalf));
                const float step = a->_angularSpeed * deltaTime;
                t.SetRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
            }
        }
        if (a->_hasPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            RemainingDistance(*a) <= std::max(a->_stoppingDistance, kArrivalTolerance)) {
            m.crowd->resetMoveTarget(a->_crowdIndex);
            a->_hasPath = false;
        }
    }
}

namespace {
// A horde body has arrived within its agent's stopping distance, measured along the ground.
bool HordeArrived(const HordeBody& body, float stoppingDistance) {
    const Vec2 to(body.destination.x - body.position.x, body.destination.z - body.position.z);
    return glm::length(to) <= std::max(stoppingDistance, kArrivalTolerance);
}
}  // namespace

bool NavMeshWorld::ChaseCache::Look(const Ref<GameObject>& chased) {
    const ObjectId id = chased.Id();
    if (!(id == target)) {
        target = id;
        const GameObject* object = chased.Get();
        found = object != nullptr;
        if (object) {
            position = object->transform().position();
            forward = object->transform().forward();
        }
    }
    return found;
}

void NavMeshWorld::FollowChase(NavMeshAgent& agent, ChaseCache& cache) {
    NavMeshAgent::Course& course = agent.course();
    if (!cache.Look(course.chaseTarget)) {
        course.chaseTarget.Reset();  // gone: the agent keeps heading for the last point
        return;
    }
    SetDestination(agent, cache.position - cache.forward * course.chaseBehind + course.chaseOffset);
}

void NavMeshWorld::FollowHordeChase(size_t index, ChaseCache& cache) {
    HordeLink& link = _impl->hordeLinks[index];
    if (!cache.Look(link.chaseTarget)) {
        link.chaseTarget.Reset();  // gone: the agent keeps heading for the last point
        return;
    }
    if (!_impl->horde.bodies[index].onGrid) return;
    const Vec3 point = cache.position - cache.forward * link.chaseBehind + link.chaseOffset;
    // Chasers that have closed in all ask for the same point: the grid is asked once for it.
    if (!cache.goalKnown || point != cache.goalFor) {
        cache.goalKnown = true;
        cache.goalFor = point;
        cache.goalFound = HordeGoalFor(point, cache.goal);
    }
    if (cache.goalFound) SetHordeDestination(index, cache.goal);
}

int NavMeshWorld::HordeAgentCount() const {
    int n = 0;
    for (const HordeBody& body : _impl->horde.bodies) n += body.onGrid ? 1 : 0;
    return n;
}

void NavMeshWorld::SetHordeGoal(GameObject* goal, float radius) {
    Impl& m = *_impl;
    m.horde.goalRadius = goal ? std::max(0.0f, radius) : 0.0f;
    if (goal == m.hordeGoal.Get()) return;
    m.hordeGoal = goal ? Ref<GameObject>(*goal) : Ref<GameObject>();
    m.horde.field.Clear();
}

bool NavMeshWorld::HordeFieldReady() const {
    return _impl->horde.field.Ready();
}

bool NavMeshWorld::OnHordeGrid(const NavMeshAgent& agent) const {
    return agent._hordeIndex >= 0 && _impl->horde.bodies[static_cast<size_t>(agent._hordeIndex)].onGrid;
}

bool NavMeshWorld::PlaceHorde(NavMeshAgent& agent, Vec3 position, bool keepPath) {
    Impl& m = *_impl;
    const size_t index = static_cast<size_t>(agent._hordeIndex);
    HordeBody& body = m.horde.bodies[index];
    HordeLink& link = m.hordeLinks[index];
    auto offTheGrid = [&] {
        body.onGrid = false;
        body.moving = false;
        link.hasPath = false;
        return false;
    };
    const float reach = std::max(agent._radius * kPlacementRadii, kMinPlacementReach);
    float nearest[3];
    // The mesh decides whether the agent is near the ground at all, the grid where exactly it stands.
    if (!m.built() || !m.Nearest(position, Vec3(reach, agent._height, reach), nearest)) return offTheGrid();
    Vec3 placed = ToVec3(nearest);
    // The nearest polygon is looked for by its bounds, so its nearest point can lie well beyond the reach.
    if (glm::distance(Vec2(placed.x, placed.z), Vec2(position.x, position.z)) > reach) return offTheGrid();
    int x = m.grid.CellX(placed.x), z = m.grid.CellZ(placed.z);
    const int rings = std::max(1, static_cast<int>(std::ceil(reach / m.grid.cellSize())));
    if (!m.grid.Walkable(x, z)) {
        if (!m.grid.NearestWalkable(x, z, rings)) return offTheGrid();
        placed = m.grid.CellCenter(x, z);
    }
    placed.y = m.grid.Height(x, z);
    body.position = placed;
    body.velocity = body.desired = Vec2(0.0f);
    body.moving = false;
    body.onGrid = true;
    if (link.updatePosition) link.transform->SetPosition(placed);
    link.lastWritten = link.transform->position();
    const bool hadPath = keepPath && link.hasPath;
    link.hasPath = false;
    if (hadPath) SetDestination(agent, body.destination);
    return true;
}

namespace {
// The horde's transforms lie scattered over the heap; asking for the ones a few places ahead lets the
// passes over them overlap their waits on memory.
constexpr size_t kPrefetchDistance = 8;
template <class Link>
void PrefetchAhead(const std::vector<Link>& links, size_t i) {
    if (i + kPrefetchDistance < links.size()) __builtin_prefetch(links[i + kPrefetchDistance].transform);
}
}  // namespace

void NavMeshWorld::StepHorde(float deltaTime, bool gridChanged) {
    Impl& m = *_impl;
    if (m.hordeLinks.empty() && !m.hordeGoal) return;
    {
        FrameProfile::Scope timed("nav", "horde: moved transforms taken in");
        ChaseCache chase;
        for (size_t i = 0; i < m.hordeLinks.size(); ++i) {
            PrefetchAhead(m.hordeLinks, i);
            HordeLink& link = m.hordeLinks[i];
            if (!m.horde.bodies[i].onGrid && link.updatePosition)
                continue;  // waits off the grid to be warped
            const Vec3 p = link.transform->position();
            link.asWritten = p == link.lastWritten;
            if (!link.updatePosition ||
                glm::length2(p - link.lastWritten) > kTeleportTolerance * kTeleportTolerance) {
                PlaceHorde(*link.owner, p, true);
                link.asWritten = true;  // placed (and recorded where), or off the grid and not written back
            }
            if (link.chaseTarget.Id()) FollowHordeChase(i, chase);
        }
    }
    const GameObject* goalObject = m.hordeGoal.Get();
    const Vec3 goal = goalObject ? goalObject->transform().position() : Vec3(0.0f);
    if (gridChanged) m.horde.field.Clear();
    {
        FrameProfile::Scope timed("nav", "horde step");
        m.horde.Step(m.grid, deltaTime, goalObject ? &goal : nullptr);
    }
    if (deltaTime <= 0.0f) return;
    FrameProfile::Scope timed("nav", "horde: positions written back");
    for (size_t i = 0; i < m.hordeLinks.size(); ++i) {
        PrefetchAhead(m.hordeLinks, i);
        HordeBody& body = m.horde.bodies[i];
        if (!body.onGrid) continue;
        HordeLink& link = m.hordeLinks[i];
        if (link.updatePosition) {
            Transform& t = *link.transform;
            if (link.updateRotation && body.turned) {
                t.SetPositionAndRotation(body.position, glm::angleAxis(body.yaw, kUp));
            } else if (link.asWritten ? link.lastWritten != body.position : t.position() != body.position) {
                // A body that stands (arrived, or held by its neighbours) leaves its transform untouched,
                // so nothing downstream counts it as moved: colliders are not rebuilt, trigger pairs not
                // tested again.
                t.SetPosition(body.position);
            }
            link.lastWritten = body.position;
        }
        if (body.moving && HordeArrived(body, link.stoppingDistance)) {
            body.moving = false;
            link.hasPath = false;
        }
    }
}

// ---- Agents ------------------------------------------------------------------------------------------

void NavMeshWorld::Register(NavMeshAgent& agent) {
    Impl& m = *_impl;
    agent._hasPath = false;
    if (agent._motion == NavMotion::Horde) {
        agent._hordeIndex = static_cast<int>(m.horde.bodies.size());
        m.horde.bodies.emplace_back();
        HordeLink& link = m.hordeLinks.emplace_back();
        link.transform = &agent.transform();
        link.owner = &agent;
        const NavMeshAgent::Course& course = agent.courseOrNone();
        link.lastWritten = course.lastWritten;
        link.chaseTarget = course.chaseTarget;
        link.chaseBehind = course.chaseBehind;
        link.chaseOffset = course.chaseOffset;
        PushParameters(agent);
        PushHordeState(agent);
        HordeBody& body = m.horde.bodies.back();
        body.destination = course.destination;
        agent._course.reset();  // the horde keeps it now
        const Vec3 facing = agent.transform().forward();
        body.yaw = std::atan2(facing.x, facing.z);
    } else {
        agent._slot = static_cast<int>(m.agents.size());
        m.agents.emplace_back(agent);
        agent._crowdIndex = -1;
    }
    if (m.built() && !Place(agent, agent.transform().position(), false)) {
        const Vec3 p = agent.transform().position();
        Log::Warn(
            "NavMeshAgent on '{}' is not near the navigation mesh at ({:.2f}, {:.2f}, {:.2f}); it stays off "
            "the mesh until warped onto it",
            agent.gameObject().name(), p.x, p.y, p.z);
    }
}

void NavMeshWorld::Unregister(NavMeshAgent& agent) {
    Impl& m = *_impl;
    if (agent._hordeIndex >= 0) {
        const size_t index = static_cast<size_t>(agent._hordeIndex);
        // What only the horde kept goes back to the agent.
        NavMeshAgent::Course& course = agent.course();
        course.destination = m.horde.bodies[index].destination;
        const HordeLink& link = m.hordeLinks[index];
        course.lastWritten = link.lastWritten;
        course.chaseTarget = link.chaseTarget;
        course.chaseBehind = link.chaseBehind;
        course.chaseOffset = link.chaseOffset;
        m.horde.Remove(index);
        m.hordeLinks[index] = m.hordeLinks.back();
        m.hordeLinks.pop_back();
        if (index < m.hordeLinks.size()) m.hordeLinks[index].owner->_hordeIndex = static_cast<int>(index);
        agent._hordeIndex = -1;
        agent._hasPath = false;
        return;
    }
    if (agent._crowdIndex >= 0 && m.crowd) m.crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
    agent._hasPath = false;
    const int slot = agent._slot;
    if (slot >= 0 && slot < static_cast<int>(m.agents.size())) {
        m.agents[static_cast<size_t>(slot)] = m.agents.back();
        m.agents.pop_back();
        if (slot < static_cast<int>(m.agents.size())) {
            if (NavMeshAgent* moved = m.agents[static_cast<size_t>(slot)].Get()) moved->_slot = slot;
        }
    }
    agent._slot = -1;
}

bool NavMeshWorld::Place(NavMeshAgent& agent, Vec3 position, bool keepPath) {
    Impl& m = *_impl;
    if (!m.built()) return false;
    if (agent._hordeIndex >= 0) return PlaceHorde(agent, position, keepPath);
    const float reach = std::max(agent._radius * kPlacementRadii, kMinPlacementReach);
    float nearest[3];
    const dtPolyRef ref = m.Nearest(position, Vec3(reach, agent._height, reach), nearest);
    if (!ref) return false;
    if (agent._crowdIndex < 0) {
        const dtCrowdAgentParams params = m.ParamsOf(agent);
        agent._crowdIndex = m.crowd->addAgent(nearest, &params);
        if (agent._crowdIndex < 0) {
            Log::Error(
                "NavMeshAgent on '{}' could not join the crowd: all {} places are taken; raise "
                "NavCrowdSettings::maxAgents",
                agent.gameObject().name(), m.crowdSettings.maxAgents);
            agent._hasPath = false;
            return false;
        }
    } else {
        // What the crowd does for a new agent, without giving up its place.
        dtCrowdAgent* ag = m.crowd->getEditableAgent(agent._crowdIndex);
        ag->corridor.reset(ref, nearest);
        ag->boundary.reset();
        ag->partial = false;
        ag->topologyOptTime = 0.0f;
        ag->targetReplanTime = 0.0f;
        ag->nneis = 0;
        ag->ncorners = 0;
        ag->desiredSpeed = 0.0f;
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->vel, 0, 0, 0);
        dtVcopy(ag->npos, nearest);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        m.crowd->resetMoveTarget(agent._crowdIndex);
    }
    if (agent._updatePosition) agent.transform().SetPosition(ToVec3(nearest));
    agent.course().lastWritten = agent.transform().position();
    if (keepPath && agent._hasPath) {
        agent._hasPath = false;
        SetDestination(agent, agent.courseOrNone().destination);
    } else {
        agent._hasPath = false;
    }
    return true;
}

bool NavMeshWorld::HordeGoalFor(Vec3 target, Vec3& goal) const {
    const Impl& m = *_impl;
    int x = m.grid.CellX(target.x), z = m.grid.CellZ(target.z);
    goal = target;
    if (!m.grid.Walkable(x, z)) {
        // Inside a building: the nearest open ground, as far as a destination is looked for.
        const int rings =
            static_cast<int>(std::ceil(m.settings.destinationSearchDistance / m.grid.cellSize()));
        if (!m.grid.NearestWalkable(x, z, rings)) return false;
        goal = m.grid.CellCenter(x, z);
    }
    goal.y = m.grid.Height(x, z);
    return true;
}

void NavMeshWorld::SetHordeDestination(size_t index, Vec3 goal) {
    HordeBody& body = _impl->horde.bodies[index];
    HordeLink& link = _impl->hordeLinks[index];
    body.destination = goal;
    if (link.stopped) {
        link.hasPath = true;
        return;
    }
    body.moving = !HordeArrived(body, link.stoppingDistance);
    link.hasPath = body.moving;
}

void NavMeshWorld::PushHordeState(NavMeshAgent& agent) {
    if (agent._hordeIndex < 0) return;
    HordeLink& link = _impl->hordeLinks[static_cast<size_t>(agent._hordeIndex)];
    link.stoppingDistance = agent._stoppingDistance;
    link.updatePosition = agent._updatePosition;
    link.updateRotation = agent._updateRotation;
    link.stopped = agent._stopped;
}

void NavMeshWorld::SetChase(NavMeshAgent& agent, Ref<GameObject> target, float behind, Vec3 offset) {
    if (agent._hordeIndex < 0) {
        NavMeshAgent::Course& course = agent.course();
        course.chaseTarget = target;
        course.chaseBehind = behind;
        course.chaseOffset = offset;
        return;
    }
    HordeLink& link = _impl->hordeLinks[static_cast<size_t>(agent._hordeIndex)];
    link.chaseTarget = target;
    link.chaseBehind = behind;
    link.chaseOffset = offset;
}

bool NavMeshWorld::IsChasing(const NavMeshAgent& agent) const {
    if (agent._hordeIndex < 0) return static_cast<bool>(agent.courseOrNone().chaseTarget);
    return static_cast<bool>(_impl->hordeLinks[static_cast<size_t>(agent._hordeIndex)].chaseTarget);
}

bool NavMeshWorld::HasPath(const NavMeshAgent& agent) const {
    if (agent._hordeIndex < 0) return agent._hasPath;
    return _impl->hordeLinks[static_cast<size_t>(agent._hordeIndex)].hasPath;
}

void NavMeshWorld::SetHasPath(NavMeshAgent& agent, bool value) {
    agent._hasPath = value;
    if (agent._hordeIndex >= 0) _impl->hordeLinks[static_cast<size_t>(agent._hordeIndex)].hasPath = value;
}

Vec3 NavMeshWorld::Destination(const NavMeshAgent& agent) const {
    if (agent._hordeIndex < 0) return agent.courseOrNone().destination;
    return _impl->horde.bodies[static_cast<size_t>(agent._hordeIndex)].destination;
}

bool NavMeshWorld::SetDestination(NavMeshAgent& agent, Vec3 target) {
    Impl& m = *_impl;
    if (agent._hordeIndex >= 0) {
        Vec3 goal;
        const auto index = static_cast<size_t>(agent._hordeIndex);
        if (!m.horde.bodies[index].onGrid || !HordeGoalFor(target, goal)) return false;
        SetHordeDestination(index, goal);
        return true;
    }
    if (agent._crowdIndex < 0) return false;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(agent._crowdIndex);
    if (agent._hasPath && !agent._stopped &&
        glm::distance2(target, ToVec3(ag->targetPos)) <= kRetargetReach * kRetargetReach) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
            ag->corridor.moveTargetPosition(&target.x, m.query, &m.filter)) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            agent.course().destination = ToVec3(ag->targetPos);
            return true;
        }
        // A plan toward nearly this point is on its way; asking again would only start it over.
        if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            return true;
        }
    }
    float nearest[3];
    const dtPolyRef ref = m.Nearest(target, m.DestinationExtents(), nearest);
    if (!ref) return false;
    agent.course().destination = ToVec3(nearest);
    agent._hasPath = true;
    if (agent._stopped) return true;
    if (Distance(ag->npos, nearest) <= std::max(agent._stoppingDistance, kArrivalTolerance)) {
        m.crowd->resetMoveTarget(agent._crowdIndex);
        agent._hasPath = false;
        return true;
    }
    m.crowd->requestMoveTarget(agent._crowdIndex, ref, nearest);
    return true;
}

void NavMeshWorld::StopMoving(NavMeshAgent& agent, bool haltNow) {
    if (agent._hordeIndex >= 0) {
        HordeBody& body = _impl->horde.bodies[static_cast<size_t>(agent._hordeIndex)];
        body.moving = false;
        if (haltNow) body.velocity = body.desired = Vec2(0.0f);
        return;
    }
    if (agent._crowdIndex < 0) return;
    _impl->crowd->resetMoveTarget(agent._crowdIndex);
    if (haltNow) {
        dtCrowdAgent* ag = _impl->crowd->getEditableAgent(agent._crowdIndex);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->vel, 0, 0, 0);
        ag->desiredSpeed = 0.0f;
    }
}

void NavMeshWorld::PushParameters(NavMeshAgent& agent) {
    if (agent._hordeIndex >= 0) {
        HordeBody& body = _impl->horde.bodies[static_cast<size_t>(agent._hordeIndex)];
        body.radius = agent._radius;
        body.speed = agent._speed;
        body.acceleration = agent._acceleration;
        body.angularSpeed = agent._angularSpeed;
        return;
    }
    if (agent._crowdIndex < 0) return;
    const dtCrowdAgentParams params = _impl->ParamsOf(agent);
    _impl->crowd->updateAgentParameters(agent._crowdIndex, &params);
}

float NavMeshWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (agent._hordeIndex >= 0) {
        if (!HasPath(agent)) return 0.0f;
        const HordeBody& body = _impl->horde.bodies[static_cast<size_t>(agent._hordeIndex)];
        return glm::distance(body.position, body.destination);
    }
    if (agent._crowdIndex < 0 || !agent._hasPath) return 0.0f;
    const dtCrowdAgent* ag = _impl->crowd->getAgent(agent._crowdIndex);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::distance(ToVec3(ag->npos), agent.courseOrNone().destination);
    float d = 0.0f;
    const float* prev = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        d += Distance(prev, &ag->cornerVerts[i * 3]);
        prev = &ag->cornerVerts[i * 3];
    }
    // Beyond the corners the crowd looked at, the rest is counted as the crow flies.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        d += Distance(prev, ag->corridor.getTarget());
    }
    return d;
}

NavMeshPathStatus NavMeshWorld::PathStatus(const NavMeshAgent& agent) const {
    if (agent._hordeIndex >= 0)
        return HasPath(agent) ? NavMeshPathStatus::Complete : NavMeshPathStatus::Invalid;
    if (agent._crowdIndex < 0 || !agent._hasPath) return NavMeshPathStatus::Invalid;
    const dtCrowdAgent* ag = _impl->crowd->getAgent(agent._crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::Invalid;
    return ag->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

Vec3 NavMeshWorld::SteeringTarget(const NavMeshAgent& agent) const {
    if (agent._hordeIndex >= 0) {
        const HordeBody& body = _impl->horde.bodies[static_cast<size_t>(agent._hordeIndex)];
        return HasPath(agent) ? body.destination : body.position;
    }
    if (agent._crowdIndex < 0) return agent.transform().position();
    const dtCrowdAgent* ag = _impl->crowd->getAgent(agent._crowdIndex);
    if (!agent._hasPath || ag->ncorners == 0) return ToVec3(ag->npos);
    return ToVec3(ag->cornerVerts);
}

Vec3 NavMeshWorld::Velocity(const NavMeshAgent& agent, bool desired) const {
    if (agent._hordeIndex >= 0) {
        const HordeBody& body = _impl->horde.bodies[static_cast<size_t>(agent._hordeIndex)];
        const Vec2 v = desired ? body.desired : body.velocity;
        return Vec3(v.x, 0.0f, v.y);
    }
    if (agent._crowdIndex < 0) return Vec3(0.0f);
    const dtCrowdAgent* ag = _impl->crowd->getAgent(agent._crowdIndex);
    return ToVec3(desired ? ag->dvel : ag->vel);
}

}  // namespace engine
