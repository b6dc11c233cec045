#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <map>

#include <btBulletCollisionCommon.h>

#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

namespace {

// Broadphase boxes are kept this much larger than the shape so that a slowly walking collider touches
// the tree only every few steps.
constexpr float kFatMargin = 1.5f;
// A box that had to be refitted also reaches this many steps ahead along the way its collider went
// since the last refit (at most kMaxLookAhead), so a zombie keeping up with the car touches the tree
// a third as often; a walking horde refits about a third less often reaching 40 steps ahead than 16.
constexpr float kLookAheadSteps = 40.0f;
constexpr float kMaxLookAhead = 3.0f;
constexpr float kShapeTolerance = 1e-5f;
constexpr float kDirectionEpsilon = 1e-12f;

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool Contains(const Bounds& outer, const Bounds& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.min.z >= outer.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

// Entry distance of a ray into a box, or false when it misses within [0, maxT].
bool RayEntersBox(const btVector3& mins, const btVector3& maxs, Vec3 o, Vec3 d, Vec3 inv, float maxT,
                  float& t) {
    float enter = 0.0f;
    float exit = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < mins[i] || o[i] > maxs[i]) return false;
            continue;
        }
        float lo = (mins[i] - o[i]) * inv[i];
        float hi = (maxs[i] - o[i]) * inv[i];
        if (lo > hi) std::swap(lo, hi);
        enter = std::max(enter, lo);
        exit = std::min(exit, hi);
        if (enter > exit) return false;
    }
    t = enter;
    return true;
}

struct Contact {
    uint64_t first;   // lower creation sequence
    uint64_t second;  // higher creation sequence
    Collider* a;
    Collider* b;
    // Their slots when the pair was found: whether a side still stands is read from the world's own
    // tables, not from thousands of colliders all over the heap.
    uint32_t slotA;
    uint32_t slotB;
    bool operator<(const Contact& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const Contact& o) const { return first == o.first && second == o.second; }
};

// True when the object goes at the end of this frame, with itself or a parent destroyed.
bool Leaving(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().IsDestroyRequested()) return true;
    }
    return false;
}

// `atRemoval`: delivered while objects are being removed; only what stays hears it.
void DeliverTo(Collider& self, Collider& other, bool enter, bool atRemoval = false) {
    GameObject& object = self.gameObject();
    if (atRemoval && Leaving(object)) return;
    // By index: a callback may add components to the object (appended; nothing is removed mid-frame).
    const size_t count = object.components().size();
    for (size_t i = 0; i < count; ++i) {
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled() || (atRemoval && c.IsDestroyRequested())) continue;
        if (enter) {
            c.OnTriggerEnter(other);
        } else {
            c.OnTriggerExit(other);
        }
    }
}

// Every line of the transform past its owner pointer, which the sync never reads.
void PrefetchTransform(const Transform& transform) {
    const char* t = reinterpret_cast<const char*>(&transform);
    for (size_t at = sizeof(void*); at < sizeof(Transform); at += 64) __builtin_prefetch(t + at);
    __builtin_prefetch(t + sizeof(Transform) - 1);
}

template <class T>
void PrefetchForWrite(const T& item) {
    const char* at = reinterpret_cast<const char*>(&item);
    __builtin_prefetch(at, 1);
    __builtin_prefetch(at + sizeof(T) - 1, 1);
}

void Deliver(const Contact& contact, bool enter) {
    DeliverTo(*contact.a, *contact.b, enter);
    DeliverTo(*contact.b, *contact.a, enter);
}

void PrefetchComponents(const GameObject& object) {
    const auto& components = object.components();
    constexpr size_t kMost = 16;
    const size_t count = std::min(components.size(), kMost);
    for (size_t i = 0; i < count; ++i) __builtin_prefetch(components[i].get());
}

// A dense horde changes a hundred pairs a step, and delivering one reads both colliders, their
// objects, the objects' component lists and every component on them, all long out of the cache: each
// is asked for a few pairs ahead, one link of that chain per distance, so every read finds the one
// before it already in. Nothing is freed while a step delivers, so the pairs ahead still stand.
void DeliverAll(const std::vector<Contact>& contacts, bool enter) {
    const size_t count = contacts.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 6 < count) {
            __builtin_prefetch(contacts[i + 6].a);
            __builtin_prefetch(contacts[i + 6].b);
        }
        if (i + 4 < count) {
            __builtin_prefetch(&contacts[i + 4].a->gameObject());
            __builtin_prefetch(&contacts[i + 4].b->gameObject());
        }
        if (i + 2 < count) {
            __builtin_prefetch(contacts[i + 2].a->gameObject().components().data());
            __builtin_prefetch(contacts[i + 2].b->gameObject().components().data());
        }
        if (i + 1 < count) {
            PrefetchComponents(contacts[i + 1].a->gameObject());
            PrefetchComponents(contacts[i + 1].b->gameObject());
        }
        Deliver(contacts[i], enter);
    }
}

}  // namespace

// Colliders live in slots (a collider's handle while it is registered, reused once it leaves) and in
// rows of the trigger table, kept in creation order. Rows only say where the collider is for the pair
// search; everything else is by slot, so keeping the rows in order never moves the rest.
struct PhysicsWorld::Impl final : CandidateTree {
    struct ShapeKey;
    struct SharedShape;

    struct Record {
        Collider* collider = nullptr;  // nullptr: a free slot
        GameObject* object = nullptr;
        uint32_t row = 0;
        uint32_t transformChanges = 0;  // the object's change count when the shape was last built
        LocalShape local;               // the collider's own, told by it when it changes
        bool shapeStale = false;        // `local` changed since the shape was last built
        // Bullet's shape for it serves sweeps only, so it is looked up again when a sweep comes near,
        // not every time the collider moves.
        bool bulletStale = false;
        Bounds fat;
        Vec3 refitCenter{0.0f};  // the shape's centre when `fat` was last fitted, and the step then
        uint32_t refitStep = 0;
        // The collider's place in Bullet's tree: a proxy of its own, not a btCollisionObject. The tree
        // and the sweeps are all Bullet serves here, and a collision object for each of a horde's
        // colliders was most of what a zombie cost in Bullet.
        btBroadphaseProxy* proxy = nullptr;
        btCollisionShape* shape = nullptr;                              // shared, see shapes
        std::pair<const ShapeKey, SharedShape>* sharedShape = nullptr;  // its entry there
    };
    using Row = TriggerCandidate;

    // Colliders of one size share one Bullet shape: a horde of one kind needs a single capsule.
    struct ShapeKey {
        ShapeKind kind;
        Vec3 dims;
        bool operator<(const ShapeKey& o) const {
            if (kind != o.kind) return kind < o.kind;
            if (dims.x != o.dims.x) return dims.x < o.dims.x;
            if (dims.y != o.dims.y) return dims.y < o.dims.y;
            return dims.z < o.dims.z;
        }
    };
    struct SharedShape {
        std::unique_ptr<btCollisionShape> shape;
        uint32_t users = 0;
    };

    void ReleaseShape(Record& r) {
        if (!r.shape) return;
        if (--r.sharedShape->second.users == 0) shapes.erase(shapes.find(r.sharedShape->first));
        r.shape = nullptr;
    }

    // Sweeps go through Bullet's convex casts; the filter and the result are ours.
    struct SweepCallback : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* world = nullptr;
        uint32_t mask = Layers::kAllMask;
        TriggerQuery triggers = TriggerQuery::UseGlobal;
        const std::vector<Collider*>* skip = nullptr;
        bool all = false;
        struct Hit {
            Collider* collider;
            float fraction;
            Vec3 normal;
            Vec3 point;
        };
        std::vector<Hit> hits;

        Collider* current = nullptr;  // the collider being swept against

        bool Wants(const Collider& collider) const {
            if (!world->Hits(collider, mask, triggers)) return false;
            return std::find(skip->begin(), skip->end(), &collider) == skip->end();
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const btCollisionObject* object = result.m_hitCollisionObject;
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) normal = object->getWorldTransform().getBasis() * normal;
            hits.push_back({current, result.m_hitFraction, glm::normalize(FromBt(normal)),
                            FromBt(result.m_hitPointLocal)});
            if (!all) m_closestHitFraction = result.m_hitFraction;
            return result.m_hitFraction;
        }
    };

    // A proxy's client is its slot.
    static void* ProxyClient(uint32_t slot) { return reinterpret_cast<void*>(static_cast<uintptr_t>(slot)); }
    static uint32_t SlotOf(const btBroadphaseProxy* proxy) {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(proxy->m_clientObject));
    }

    struct AabbCollector : btBroadphaseAabbCallback {
        std::vector<Collider*>* out = nullptr;
        const std::vector<Record>* records = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back((*records)[SlotOf(proxy)].collider);
            return true;
        }
    };
    // Slots; with `records`, their rows instead.
    struct IndexCollector : btBroadphaseAabbCallback {
        std::vector<uint32_t>* out = nullptr;
        const std::vector<Record>* records = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            const uint32_t slot = SlotOf(proxy);
            out->push_back(records ? (*records)[slot].row : slot);
            return true;
        }
    };

    void Query(const Bounds& box, std::vector<uint32_t>& rowsFound) override {
        IndexCollector collect;
        collect.out = &rowsFound;
        collect.records = &records;
        broadphase.aabbTest(ToBt(box.min), ToBt(box.max), collect);
    }

    void RefreshBullet(uint32_t slot) {
        Record& r = records[slot];
        if (!r.bulletStale) return;
        BuildBulletShape(r, rowShapes[r.row]);
        r.bulletStale = false;
    }

    // Sweeps `sphere` from `from` to `to` through Bullet's convex cast against every collider whose box
    // the sweep's box meets, in creation order (so the first of equally near hits is the oldest, whatever
    // the tree's layout). A closest-hit sweep stops once something touches at its start.
    void Sweep(const btSphereShape& sphere, Vec3 from, Vec3 to, SweepCallback& sweep) {
        sweepNear.clear();
        IndexCollector collect;
        collect.out = &sweepNear;
        const float radius = sphere.getRadius();
        const Vec3 lo = glm::min(from, to) - Vec3(radius);
        const Vec3 hi = glm::max(from, to) + Vec3(radius);
        broadphase.aabbTest(ToBt(lo), ToBt(hi), collect);
        std::sort(sweepNear.begin(), sweepNear.end(),
                  [&](uint32_t a, uint32_t b) { return records[a].row < records[b].row; });
        btTransform start;
        start.setIdentity();
        start.setOrigin(ToBt(from));
        btTransform end = start;
        end.setOrigin(ToBt(to));
        for (const uint32_t slot : sweepNear) {
            if (sweep.m_closestHitFraction == btScalar(0)) break;
            Record& r = records[slot];
            if (!sweep.Wants(*r.collider)) continue;
            RefreshBullet(slot);
            const btTransform placed = BulletTransform(rowShapes[r.row]);
            sweepTarget.setCollisionShape(r.shape);
            sweepTarget.setWorldTransform(placed);
            sweep.current = r.collider;
            btCollisionWorld::objectQuerySingle(&sphere, start, end, &sweepTarget, r.shape, placed, sweep,
                                                0.0f);
        }
    }

    Row& RowOf(uint32_t slot) { return rows[records[slot].row]; }
    const Row& RowOf(uint32_t slot) const { return rows[records[slot].row]; }

    // Rows stay in creation order: a new collider is the newest nearly always, one enabled again
    // goes back to its place.
    void InsertRow(const Row& row, uint64_t sequence, const WorldShape& shape, const void* owner) {
        if (rowSequence.empty() || rowSequence.back() < sequence) {
            records[row.slot].row = static_cast<uint32_t>(rows.size());
            rows.push_back(row);
            rowSequence.push_back(sequence);
            rowShapes.push_back(shape);
            rowOwners.push_back(owner);
            return;
        }
        const auto at =
            std::upper_bound(rowSequence.begin(), rowSequence.end(), sequence) - rowSequence.begin();
        rows.insert(rows.begin() + at, row);
        rowSequence.insert(rowSequence.begin() + at, sequence);
        rowShapes.insert(rowShapes.begin() + at, shape);
        rowOwners.insert(rowOwners.begin() + at, owner);
        for (auto i = static_cast<uint32_t>(at); i < rows.size(); ++i) {
            if (!rows[i].Is(Row::kVacant)) records[rows[i].slot].row = i;
        }
    }

    // A leaving collider's row stays as a vacant box until vacant rows are a fair share of the table,
    // so a dying horde does not shift the table once per zombie.
    void VacateRow(uint32_t slot) {
        Row& row = RowOf(slot);
        row.flags = Row::kVacant;
        row.bounds = {Vec3(std::numeric_limits<float>::infinity()),
                      Vec3(-std::numeric_limits<float>::infinity())};
        ++vacantRows;
        if (vacantRows < kMinVacantRows || vacantRows * kVacantShare < rows.size()) return;
        uint32_t kept = 0;
        for (uint32_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Is(Row::kVacant)) continue;
            if (kept != i) {
                rows[kept] = rows[i];
                rowSequence[kept] = rowSequence[i];
                rowShapes[kept] = rowShapes[i];
                rowOwners[kept] = rowOwners[i];
                records[rows[kept].slot].row = kept;
            }
            ++kept;
        }
        rows.resize(kept);
        rowSequence.resize(kept);
        rowShapes.resize(kept);
        rowOwners.resize(kept);
        vacantRows = 0;
    }
    static constexpr uint32_t kMinVacantRows = 32;
    static constexpr uint32_t kVacantShare = 8;

    Impl() {
        // Bullet is used for its tree and its sweeps only: pairs come from the trigger tracker, so the
        // broadphase never collides its tree (deferred, and calculateOverlappingPairs is never called).
        broadphase.m_deferedcollide = true;
        tracker.treeSlack = kFatMargin;
    }
    ~Impl() {
        for (Record& r : records) {
            if (r.proxy) broadphase.destroyProxy(r.proxy, &dispatcher);
        }
    }

    void BuildBulletShape(Record& r, const WorldShape& s) {
        Vec3 dims{0.0f};
        switch (s.kind) {
            case ShapeKind::Sphere:
                dims = {s.radius, 0.0f, 0.0f};
                break;
            case ShapeKind::Capsule:
                dims = {s.radius, glm::length(s.halfSegment) * 2.0f, static_cast<float>(s.capsuleAxis)};
                break;
            case ShapeKind::Box:
                dims = s.halfExtents;
                break;
        }
        if (r.shape && r.sharedShape->first.kind == s.kind &&
            glm::all(glm::lessThan(glm::abs(dims - r.sharedShape->first.dims), Vec3(kShapeTolerance)))) {
            return;
        }
        ReleaseShape(r);
        r.sharedShape = &*shapes.try_emplace({s.kind, dims}).first;
        SharedShape& shared = r.sharedShape->second;
        ++shared.users;
        if (shared.shape) {
            r.shape = shared.shape.get();
            return;
        }
        std::unique_ptr<btCollisionShape>& shape = shared.shape;
        switch (s.kind) {
            case ShapeKind::Sphere:
                shape = std::make_unique<btSphereShape>(dims.x);
                break;
            case ShapeKind::Capsule:
                if (s.capsuleAxis == 0) {
                    shape = std::make_unique<btCapsuleShapeX>(dims.x, dims.y);
                } else if (s.capsuleAxis == 2) {
                    shape = std::make_unique<btCapsuleShapeZ>(dims.x, dims.y);
                } else {
                    shape = std::make_unique<btCapsuleShape>(dims.x, dims.y);
                }
                break;
            case ShapeKind::Box:
                shape = std::make_unique<btBoxShape>(ToBt(dims));
                break;
        }
        r.shape = shape.get();
    }

    static btTransform BulletTransform(const WorldShape& s) {
        const Vec3* a = s.axes;
        return btTransform(
            btMatrix3x3(a[0].x, a[1].x, a[2].x, a[0].y, a[1].y, a[2].y, a[0].z, a[1].z, a[2].z),
            ToBt(s.center));
    }

    void UpdateTree(Record& r, const Bounds& tight) {
        if (Contains(r.fat, tight)) return;
        const Vec3 center = tight.center();
        const float steps = static_cast<float>(std::max<uint32_t>(1, stepCount - r.refitStep));
        Vec3 ahead = (center - r.refitCenter) * (kLookAheadSteps / steps);
        const float reach = glm::length(ahead);
        if (reach > kMaxLookAhead) ahead *= kMaxLookAhead / reach;
        r.refitCenter = center;
        r.refitStep = stepCount;
        r.fat = {tight.min - Vec3(kFatMargin) + glm::min(ahead, Vec3(0.0f)),
                 tight.max + Vec3(kFatMargin) + glm::max(ahead, Vec3(0.0f))};
        broadphase.setAabb(r.proxy, ToBt(r.fat.min), ToBt(r.fat.max), &dispatcher);
    }

    // `destroying`: something in the scene waits to be destroyed, so any collider may be leaving.
    void Sync(uint32_t slot, bool destroying) {
        Record& r = records[slot];
        Row& row = rows[r.row];
        // The collider itself is read only while something is being destroyed: everything else it
        // tells the world itself.
        const bool excluded =
            destroying && (r.collider->IsDestroyRequested() || r.object->IsDestroyRequested());
        if (excluded != row.Is(Row::kExcluded)) row.flags = (row.flags ^ Row::kExcluded) | Row::kMoved;
        const Transform& t = r.object->transform();
        // Only what moved since the last sync is rebuilt: most of a crowd stands still in some step.
        const uint32_t changes = t.changeCount();
        if (changes == r.transformChanges && !r.shapeStale) return;
        r.transformChanges = changes;
        r.shapeStale = false;
        WorldShape& shape = rowShapes[r.row];
        PlaceShape(r.local, t.localToWorldMatrix(), shape, row.bounds);
        row.flags |= Row::kMoved;
        r.bulletStale = true;
        UpdateTree(r, row.bounds);
    }

    const WorldShape& ShapeOf(const Collider& c) const {
        return rowShapes[records[static_cast<size_t>(c._proxy)].row];
    }

    // Walks the broadphase trees nearest box first. With `closest` it stops once no box can hold a
    // nearer hit, so a long ray through a crowd costs about as much as a short one. `onHit` says
    // whether it keeps the hit; only a kept one bounds the rest of a closest walk.
    template <class Accept, class OnHit>
    void TraverseRay(Vec3 origin, Vec3 dir, float maxDistance, bool closest, Accept accept,
                     OnHit onHit) const {
        const Vec3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
        float limit = maxDistance;
        auto& heap = rayHeap;
        heap.clear();
        auto later = [](const std::pair<float, const btDbvtNode*>& a,
                        const std::pair<float, const btDbvtNode*>& b) { return a.first > b.first; };
        auto push = [&](const btDbvtNode* node) {
            float t = 0.0f;
            if (node && RayEntersBox(node->volume.Mins(), node->volume.Maxs(), origin, dir, inv, limit, t)) {
                heap.emplace_back(t, node);
                std::push_heap(heap.begin(), heap.end(), later);
            }
        };
        push(broadphase.m_sets[0].m_root);
        push(broadphase.m_sets[1].m_root);
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const auto [enter, node] = heap.back();
            heap.pop_back();
            if (enter > limit) {
                if (closest) break;
                continue;
            }
            if (node->isinternal()) {
                push(node->childs[0]);
                push(node->childs[1]);
                continue;
            }
            // The shape first, from the world's own tables: a ray through a horde enters many more
            // fattened boxes than shapes, and judging a collider reads it and its object, both cold.
            const Record& record = records[SlotOf(static_cast<const btBroadphaseProxy*>(node->data))];
            float distance = 0.0f;
            Vec3 normal{0.0f};
            if (!RayShape(rowShapes[record.row], origin, dir, limit, distance, normal)) continue;
            Collider* collider = record.collider;
            if (!accept(*collider)) continue;
            if (onHit(RaycastHit{origin + dir * distance, normal, distance, collider}) && closest)
                limit = distance;
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    // Stands for the collider being swept against (shape and placement set before each cast).
    btCollisionObject sweepTarget;

    std::map<ShapeKey, SharedShape> shapes;  // before the records: they go first
    std::vector<Record> records;             // by slot
    std::vector<uint32_t> freeSlots;
    std::vector<Row> rows;  // creation order
    // Beside the rows, in their order, so that a trigger's hits read them front to back.
    std::vector<uint64_t> rowSequence;
    std::vector<WorldShape> rowShapes;
    std::vector<const void*> rowOwners;  // colliders with the same owner never pair
    uint32_t vacantRows = 0;
    uint32_t stepCount = 0;  // fixed steps taken
    std::vector<Rigidbody*> bodies;
    TriggerTracker tracker;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    std::vector<Contact> contacts;  // touching as of the last step, sorted
    std::vector<Contact> next;
    std::vector<Contact> exits;
    std::vector<Contact> enters;
    mutable std::vector<std::pair<float, const btDbvtNode*>> rayHeap;
    std::vector<uint32_t> sweepNear;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneService(scene), _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders still known (only if the scene was not torn down first) must not call back into us.
    for (auto& r : _impl->records) {
        if (!r.collider) continue;
        r.collider->_world = nullptr;
        r.collider->_proxy = -1;
    }
    for (const Contact& c : _impl->contacts) {
        c.a->_world = nullptr;
        c.b->_world = nullptr;
    }
}

size_t PhysicsWorld::colliderCount() const {
    return _impl->records.size() - _impl->freeSlots.size();
}

size_t PhysicsWorld::triggerContactCount() const {
    return _impl->contacts.size();
}

void PhysicsWorld::Register(Collider& collider) {
    assert(collider._proxy < 0 && "PhysicsWorld::Register: collider is registered already");
    assert((!collider._world || collider._world == this) &&
           "PhysicsWorld::Register: a collider belongs to its own scene's world only");
    Impl& m = *_impl;
    uint32_t slot = 0;
    if (m.freeSlots.empty()) {
        slot = static_cast<uint32_t>(m.records.size());
        m.records.emplace_back();
    } else {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    }
    collider._world = this;
    collider._proxy = static_cast<int32_t>(slot);

    Impl::Record& r = m.records[slot];
    r.collider = &collider;
    r.object = &collider.gameObject();
    r.bulletStale = false;
    WorldShape shape;
    const Mat4& matrix = r.object->transform().localToWorldMatrix();
    r.transformChanges = r.object->transform().changeCount();
    r.local = collider.localShape();
    r.shapeStale = false;
    PlaceShape(r.local, matrix, shape);
    Impl::Row row;
    row.bounds = shape.ComputeBounds();
    row.slot = slot;
    row.flags = Impl::Row::kMoved | (collider.isTrigger() ? Impl::Row::kTrigger : 0);
    m.BuildBulletShape(r, shape);
    r.fat = {row.bounds.min - Vec3(kFatMargin), row.bounds.max + Vec3(kFatMargin)};
    r.refitCenter = row.bounds.center();
    r.refitStep = m.stepCount;
    // Filter group and mask are Bullet's defaults for a static object's: the tree never pairs anything.
    r.proxy = m.broadphase.createProxy(ToBt(r.fat.min), ToBt(r.fat.max), r.shape->getShapeType(),
                                       Impl::ProxyClient(slot), btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter,
                                       &m.dispatcher);
    m.InsertRow(row, collider.creationSequence(), shape, r.object);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider._proxy < 0) return;
    Impl& m = *_impl;
    const auto slot = static_cast<uint32_t>(collider._proxy);
    Impl::Record& r = m.records[slot];
    m.broadphase.destroyProxy(r.proxy, &m.dispatcher);
    r.proxy = nullptr;
    m.ReleaseShape(r);
    m.VacateRow(slot);
    r.collider = nullptr;
    r.object = nullptr;
    m.freeSlots.push_back(slot);
    collider._proxy = -1;
}

void PhysicsWorld::Forget(Collider& collider, bool deliver) {
    Unregister(collider);
    collider._world = nullptr;
    std::vector<Contact> leaving;
    std::erase_if(_impl->contacts, [&](const Contact& c) {
        if (c.a != &collider && c.b != &collider) return false;
        leaving.push_back(c);
        return true;
    });
    if (!deliver) return;
    // Only the sides that stay hear it: objects removed this frame (a whole scene unloading, too) are
    // past listening.
    for (const Contact& c : leaving) {
        DeliverTo(*c.a, *c.b, false, true);
        DeliverTo(*c.b, *c.a, false, true);
    }
}

void PhysicsWorld::FlagsChanged(Collider& collider) {
    if (collider._proxy < 0) return;
    Impl::Row& row = _impl->RowOf(static_cast<uint32_t>(collider._proxy));
    if (collider.isTrigger() == row.Is(Impl::Row::kTrigger)) return;
    row.flags = (row.flags ^ Impl::Row::kTrigger) | Impl::Row::kMoved;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider._proxy < 0) return;
    Impl::Record& r = _impl->records[static_cast<size_t>(collider._proxy)];
    r.local = collider.localShape();
    r.shapeStale = true;
}

void PhysicsWorld::Register(Rigidbody& body) {
    _impl->bodies.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase(_impl->bodies, &body);
}

void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody* body : _impl->bodies) {
        if (body->isKinematic) {
            body->_pendingAcceleration = Vec3(0.0f);
            continue;
        }
        Vec3 acceleration = body->_pendingAcceleration;
        body->_pendingAcceleration = Vec3(0.0f);
        if (body->useGravity) acceleration += gravity;
        body->velocity += acceleration * dt;
        if (body->drag > 0.0f) body->velocity *= 1.0f / (1.0f + body->drag * dt);
        Transform& t = body->transform();
        const Vec3 from = t.position();
        Vec3 to = from + body->velocity * dt;
        body->_grounded = false;
        if (_ground) {
            // Rest the lowest point of the body's colliders (or its pivot) on the plane.
            float bottom = 0.0f;
            for (const Collider* c : body->gameObject().GetComponents<Collider>()) {
                if (c->isActiveAndEnabled()) bottom = std::min(bottom, c->bounds().min.y - from.y);
            }
            if (to.y + bottom <= *_ground && body->velocity.y <= 0.0f) {
                to.y = *_ground - bottom;
                body->velocity.y = 0.0f;
                body->_grounded = true;
            }
        }
        t.SetPosition(to);
    }
}

void PhysicsWorld::SyncTransforms() {
    // A horde's colliders and objects lie all over the heap and the rest of the frame has pushed them
    // out of the cache; asking for the next few ahead hides most of the wait. A transform spans several
    // lines (its place, its cached matrix, its change count) and a child's count reads its parent's,
    // so the whole of each is asked for: the parent's once the child's own has come in, the child's
    // once the record naming it has.
    constexpr uint32_t kAhead = 8;
    const auto& records = _impl->records;
    const auto count = static_cast<uint32_t>(records.size());
    const bool destroying = scene().HasPendingDestruction();
    for (uint32_t i = 0; i < count; ++i) {
        if (i + 4 * kAhead < count) {
            const char* record = reinterpret_cast<const char*>(&records[i + 4 * kAhead]);
            __builtin_prefetch(record);
            __builtin_prefetch(record + sizeof(Impl::Record) - 1);
        }
        if (i + 2 * kAhead < count && records[i + 2 * kAhead].collider) {
            const Impl::Record& ahead = records[i + 2 * kAhead];
            if (destroying) __builtin_prefetch(ahead.collider);
            PrefetchTransform(ahead.object->transform());
        }
        if (i + kAhead < count && records[i + kAhead].collider) {
            const Impl::Record& ahead = records[i + kAhead];
            if (const Transform* parent = ahead.object->transform().parent()) PrefetchTransform(*parent);
            // Both are written, and a shape spans two lines as often as not: a store to a line not
            // yet in holds up the stores behind it.
            PrefetchForWrite(_impl->rows[ahead.row]);
            PrefetchForWrite(_impl->rowShapes[ahead.row]);
        }
        if (records[i].collider) _impl->Sync(i, destroying);
    }
}

void PhysicsWorld::FixedStep() {
    Impl& m = *_impl;
    ++m.stepCount;
    {
        FrameProfile::Scope timed("physics", "bodies and transform sync");
        Integrate(Time::fixedDeltaTime());
        SyncTransforms();
    }
    FrameProfile::Scope timed("physics", "trigger pairs and delivery");
    m.tracker.FindMovedPairs(m.rows, m.rowShapes, m.rowOwners, m, m.pairs);
    // Pairs of two colliders that did not move stand as they stood; the tracker found the rest. Both
    // lists are sorted and a standing pair is never found again, so one pass over both gives this
    // step's sorted contacts and what changed: an old pair neither standing nor found exits, a found
    // pair not there before enters.
    m.next.clear();
    m.exits.clear();
    m.enters.clear();
    // A slot given to another collider since the pair was found does not stand for this one.
    auto stands = [&](const Contact& c) {
        auto still = [&](const Collider* collider, uint32_t slot) {
            return m.records[slot].collider == collider && !m.RowOf(slot).Is(Impl::Row::kMoved);
        };
        return still(c.a, c.slotA) && still(c.b, c.slotB);
    };
    auto old = m.contacts.begin();
    auto pass = [&](const Contact& c) { (stands(c) ? m.next : m.exits).push_back(c); };
    for (const auto& [i, j] : m.pairs) {
        Contact found{m.rowSequence[i], m.rowSequence[j], nullptr, nullptr, m.rows[i].slot, m.rows[j].slot};
        while (old != m.contacts.end() && *old < found) pass(*old++);
        if (old != m.contacts.end() && *old == found) {
            // The same two colliders (a sequence is never given twice), maybe in new slots: the
            // records, all over the heap, are read only for pairs that are new.
            found.a = old->a;
            found.b = old->b;
            ++old;
        } else {
            found.a = m.records[found.slotA].collider;
            found.b = m.records[found.slotB].collider;
            m.enters.push_back(found);
        }
        m.next.push_back(found);
    }
    while (old != m.contacts.end()) pass(*old++);
    for (Impl::Row& row : m.rows) row.flags &= static_cast<uint8_t>(~Impl::Row::kMoved);
    m.contacts.swap(m.next);
    // Callbacks may register or disable colliders; the lists delivered here are this step's own.
    std::vector<Contact> exits = std::move(m.exits);
    std::vector<Contact> enters = std::move(m.enters);
    DeliverAll(exits, false);
    DeliverAll(enters, true);
    m.exits = std::move(exits);
    m.enters = std::move(enters);
}

bool PhysicsWorld::Hits(const Collider& collider, uint32_t layerMask, TriggerQuery triggers) const {
    if (!Layers::InMask(collider.layer(), layerMask)) return false;
    if (!collider.isTrigger()) return true;
    return triggers == TriggerQuery::Collide || (triggers == TriggerQuery::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, TriggerQuery triggers) const {
    return RaycastFirst(origin, direction, hit, nullptr, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::RaycastFirst(Vec3 origin, Vec3 direction, RaycastHit& hit,
                                const std::function<bool(const Collider&)>& accept, float maxDistance,
                                uint32_t layerMask, TriggerQuery triggers) const {
    if (glm::length2(direction) < kDirectionEpsilon || maxDistance < 0.0f) return false;
    const Vec3 dir = glm::normalize(direction);
    bool found = false;
    _impl->TraverseRay(
        origin, dir, maxDistance, true, [&](const Collider& c) { return Hits(c, layerMask, triggers); },
        [&](const RaycastHit& h) {
            // Asked only of what the ray really meets: the fattened boxes a ray through a horde enters
            // outnumber the colliders it hits, and a filter (a look through a zombie's components)
            // costs far more than the shape test.
            if (accept && !accept(*h.collider)) return false;
            // Equal distances: the earlier-created collider wins, whatever the tree's layout.
            if (!found || h.distance < hit.distance ||
                (h.distance == hit.distance &&
                 h.collider->creationSequence() < hit.collider->creationSequence())) {
                hit = h;
                found = true;
            }
            return true;
        });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, TriggerQuery triggers) const {
    std::vector<RaycastHit> hits;
    if (glm::length2(direction) < kDirectionEpsilon || maxDistance < 0.0f) return hits;
    const Vec3 dir = glm::normalize(direction);
    _impl->TraverseRay(
        origin, dir, maxDistance, false, [&](const Collider& c) { return Hits(c, layerMask, triggers); },
        [&](const RaycastHit& h) {
            hits.push_back(h);
            return true;
        });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationSequence() < b.collider->creationSequence();
    });
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    TriggerQuery triggers) const {
    std::vector<RaycastHit> hits;
    if (glm::length2(direction) < kDirectionEpsilon || radius < 0.0f || maxDistance < 0.0f) return hits;
    const Vec3 dir = glm::normalize(direction);
    const std::vector<Collider*> inside = OverlapSphere(origin, radius, layerMask, triggers);
    for (Collider* c : inside) hits.push_back({origin, -dir, 0.0f, c});
    if (maxDistance == 0.0f) return hits;

    Impl::SweepCallback sweep;
    sweep.world = this;
    sweep.mask = layerMask;
    sweep.triggers = triggers;
    sweep.skip = &inside;
    sweep.all = true;
    const btSphereShape sphere(radius);
    _impl->Sweep(sphere, origin, origin + dir * maxDistance, sweep);
    std::sort(sweep.hits.begin(), sweep.hits.end(), [](const auto& a, const auto& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->creationSequence() < b.collider->creationSequence();
    });
    for (const auto& h : sweep.hits)
        hits.push_back({h.point, h.normal, h.fraction * maxDistance, h.collider});
    return hits;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, TriggerQuery triggers) const {
    if (glm::length2(direction) < kDirectionEpsilon || radius < 0.0f || maxDistance <= 0.0f) return false;
    const Vec3 dir = glm::normalize(direction);
    const std::vector<Collider*> inside = OverlapSphere(origin, radius, layerMask, triggers);
    Impl::SweepCallback sweep;
    sweep.world = this;
    sweep.mask = layerMask;
    sweep.triggers = triggers;
    sweep.skip = &inside;
    const btSphereShape sphere(radius);
    _impl->Sweep(sphere, origin, origin + dir * maxDistance, sweep);
    if (sweep.hits.empty()) return false;
    const auto& best =
        *std::min_element(sweep.hits.begin(), sweep.hits.end(),
                          [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    hit = {best.point, best.normal, best.fraction * maxDistance, best.collider};
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) const {
    return OverlapShape(WorldShape::Sphere(center, radius), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                uint32_t layerMask, TriggerQuery triggers) const {
    return OverlapShape(WorldShape::Box(center, halfExtents, glm::normalize(orientation)), layerMask,
                        triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapShape(const WorldShape& shape, uint32_t layerMask,
                                                  TriggerQuery triggers) const {
    std::vector<Collider*> found;
    const Bounds b = shape.ComputeBounds();
    Impl::AabbCollector collect;
    collect.out = &found;
    collect.records = &_impl->records;
    _impl->broadphase.aabbTest(ToBt(b.min), ToBt(b.max), collect);
    std::erase_if(found, [&](Collider* c) {
        if (!Hits(*c, layerMask, triggers)) return true;
        const auto slot = static_cast<uint32_t>(c->_proxy);
        const uint32_t row = _impl->records[slot].row;
        return !_impl->rows[row].bounds.Intersects(b) || !ShapesOverlap(_impl->rowShapes[row], shape);
    });
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
        return a->creationSequence() < b->creationSequence();
    });
    return found;
}

}  // namespace engine
