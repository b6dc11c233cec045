#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr float kEpsilon = 1e-8f;

float PointSegmentDistanceSq(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    float t = len2 > kEpsilon ? glm::dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

Vec3 ToBoxLocal(const WorldShape& box, Vec3 p) {
    const Vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

float PointAabbDistanceSq(Vec3 p, Vec3 h) {
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::abs(p[i]) - h[i];
        if (excess > 0.0f) d2 += excess * excess;
    }
    return d2;
}

// Whether segment a-b (box-local) passes through the box [-h, h].
bool SegmentHitsAabb(Vec3 a, Vec3 b, Vec3 h) {
    float t0 = 0.0f;
    float t1 = 1.0f;
    const Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kEpsilon) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float lo = (-h[i] - a[i]) / d[i];
        float hi = (h[i] - a[i]) / d[i];
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether segment p0-p1 comes within `radius` of the box. Exact: when the segment misses the box, the
// closest box feature is a face (an endpoint is then closest, the distance being linear along the
// segment), an edge or a corner (covered by the edges).
bool SegmentNearBox(Vec3 p0, Vec3 p1, float radius, const WorldShape& box) {
    const Vec3 a = ToBoxLocal(box, p0);
    const Vec3 b = ToBoxLocal(box, p1);
    const Vec3 h = box.halfExtents;
    // Most capsules a trigger holds have an end inside it, which settles it without the clipping's
    // divisions (and with its answer: the clip keeps t = 0 for an end inside).
    auto inside = [&](Vec3 p) {
        return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
    };
    if (inside(a) || inside(b)) return true;
    // Most of the rest lie wholly beyond one face, in the corners of a turned box's bounds: the edge
    // distances are not needed. The margin lies far above the rounding of the exact distance, so both
    // ways give one answer.
    const float clear = radius * 1.001f + 1e-4f;
    for (int i = 0; i < 3; ++i) {
        if ((a[i] > h[i] + clear && b[i] > h[i] + clear) || (a[i] < -h[i] - clear && b[i] < -h[i] - clear)) {
            return false;
        }
    }
    if (SegmentHitsAabb(a, b, h)) return true;
    float best = std::min(PointAabbDistanceSq(a, h), PointAabbDistanceSq(b, h));
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vec3 e0{0.0f};
            e0[u] = (corner & 1) ? h[u] : -h[u];
            e0[v] = (corner & 2) ? h[v] : -h[v];
            Vec3 e1 = e0;
            e0[axis] = -h[axis];
            e1[axis] = h[axis];
            best = std::min(best, SegmentSegmentDistanceSq(a, b, e0, e1));
        }
    }
    return best <= radius * radius;
}

// Separating-axis test of two oriented boxes (15 axes).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kParallel = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    }
    const Vec3 d = b.center - a.center;
    const Vec3 t{glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ha = a.halfExtents;
    const Vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float ra = ha[i];
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const float rb = hb[j];
        const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(proj) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(proj) > ra + rb) return false;
        }
    }
    return true;
}

bool RaySphere(Vec3 center, float radius, Vec3 origin, Vec3 dir, float& t) {
    const Vec3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    const float b = glm::dot(m, dir);
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayCapsule(const WorldShape& s, Vec3 origin, Vec3 dir, float& t, Vec3& normal) {
    const Vec3 p0 = s.center - s.halfSegment;
    const Vec3 p1 = s.center + s.halfSegment;
    float best = INFINITY;
    Vec3 bestNormal{0.0f};
    // The capsule is the union of a cylinder and two end spheres: its first entry is the earliest of theirs.
    const Vec3 axis = p1 - p0;
    const float dd = glm::dot(axis, axis);
    if (dd > kEpsilon) {
        const Vec3 m = origin - p0;
        const float md = glm::dot(m, axis);
        const float nd = glm::dot(dir, axis);
        const float a = dd - nd * nd;
        if (a > kEpsilon) {
            const float b = dd * glm::dot(m, dir) - nd * md;
            const float c = dd * (glm::dot(m, m) - s.radius * s.radius) - md * md;
            const float disc = b * b - a * c;
            if (disc >= 0.0f) {
                const float tc = (-b - std::sqrt(disc)) / a;
                const float along = md + tc * nd;
                if (tc >= 0.0f && along >= 0.0f && along <= dd) {
                    best = tc;
                    const Vec3 hit = origin + dir * tc;
                    bestNormal = glm::normalize(hit - (p0 + axis * (along / dd)));
                }
            }
        }
    }
    for (const Vec3& end : {p0, p1}) {
        float ts = 0.0f;
        if (RaySphere(end, s.radius, origin, dir, ts) && ts < best) {
            best = ts;
            bestNormal = glm::normalize(origin + dir * ts - end);
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    normal = bestNormal;
    return true;
}

bool RayBox(const WorldShape& box, Vec3 origin, Vec3 dir, float& t, Vec3& normal) {
    const Vec3 o = ToBoxLocal(box, origin);
    const Vec3 d{glm::dot(dir, box.axes[0]), glm::dot(dir, box.axes[1]), glm::dot(dir, box.axes[2])};
    const Vec3 h = box.halfExtents;
    float enter = -INFINITY;
    float exit = INFINITY;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kEpsilon) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float lo = (-h[i] - o[i]) / d[i];
        float hi = (h[i] - o[i]) / d[i];
        if (lo > hi) std::swap(lo, hi);
        if (lo > enter) {
            enter = lo;
            enterAxis = i;
        }
        exit = std::min(exit, hi);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0.0f) return false;  // starts inside (or behind)
    t = enter;
    normal = box.axes[enterAxis] * (d[enterAxis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

// The unit axes and per-axis scales of a transform matrix, and where it puts a local point.
// Named parts rather than arrays, so that the compiler keeps them in registers.
struct Placement {
    Vec3 axis0;
    Vec3 axis1;
    Vec3 axis2;
    Vec3 scale;
    Vec3 origin;
};

#if defined(__SSE2__)
// The largest float whose square root rounds to exactly 1 (1 + 2^-23).
constexpr float kSquareRootIsOne = 1.00000012f;

Vec3 Lanes012(__m128 v) {
    return {_mm_cvtss_f32(v), _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1))),
            _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2)))};
}
#endif

// Inlined into its callers so that the placement stays in registers: handed over through memory, its
// parts were written and read back at different widths, and the reads waited on the writes.
inline __attribute__((always_inline)) void Decompose(const Mat4& m, Vec3 localCenter, Placement& out) {
    const Vec3 t(m[3]);
    out.origin = t + Vec3(m[0]) * localCenter.x + Vec3(m[1]) * localCenter.y + Vec3(m[2]) * localCenter.z;
#if defined(__SSE2__)
    // The three columns side by side: one square root and three divisions serve all of them, each
    // lane rounding exactly as one column at a time does below.
    const __m128 x = _mm_setr_ps(m[0].x, m[1].x, m[2].x, 1.0f);
    const __m128 y = _mm_setr_ps(m[0].y, m[1].y, m[2].y, 0.0f);
    const __m128 z = _mm_setr_ps(m[0].z, m[1].z, m[2].z, 0.0f);
    const __m128 lengthSq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
    // A turn without scale, as almost every zombie carries, mostly has columns whose squared length
    // is 1 or the float just above it: both have the square root 1 exactly, and a division by 1 gives
    // the column back, so the square root and the divisions (the slowest part of a horde's sync) are
    // skipped without changing a bit of the answer.
    const __m128 unitLow = _mm_cmpge_ps(lengthSq, _mm_set1_ps(1.0f));
    const __m128 unitHigh = _mm_cmple_ps(lengthSq, _mm_set1_ps(kSquareRootIsOne));
    if ((_mm_movemask_ps(_mm_and_ps(unitLow, unitHigh)) & 7) == 7) {
        out.axis0 = Vec3(m[0]);
        out.axis1 = Vec3(m[1]);
        out.axis2 = Vec3(m[2]);
        out.scale = Vec3(1.0f);
        return;
    }
    const __m128 length = _mm_sqrt_ps(lengthSq);
    if ((_mm_movemask_ps(_mm_cmplt_ps(length, _mm_set1_ps(1e-12f))) & 7) == 0) {
        __m128 ax = _mm_div_ps(x, length);
        __m128 ay = _mm_div_ps(y, length);
        __m128 az = _mm_div_ps(z, length);
        __m128 scale = length;
        // Lane i of each is column i's: turned so that row i holds column i's axis and scale.
        _MM_TRANSPOSE4_PS(ax, ay, az, scale);
        out.axis0 = Lanes012(ax);
        out.axis1 = Lanes012(ay);
        out.axis2 = Lanes012(az);
        out.scale = {_mm_cvtss_f32(_mm_shuffle_ps(ax, ax, _MM_SHUFFLE(3, 3, 3, 3))),
                     _mm_cvtss_f32(_mm_shuffle_ps(ay, ay, _MM_SHUFFLE(3, 3, 3, 3))),
                     _mm_cvtss_f32(_mm_shuffle_ps(az, az, _MM_SHUFFLE(3, 3, 3, 3)))};
        return;
    }
#endif
    Vec3* axes[3] = {&out.axis0, &out.axis1, &out.axis2};
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = std::sqrt(glm::dot(column, column));
        if (length < 1e-12f) {
            *axes[i] = Vec3(0.0f);
            (*axes[i])[i] = 1.0f;
            out.scale[i] = 0.0f;
        } else {
            *axes[i] = column / length;
            out.scale[i] = length;
        }
    }
}

// By selection rather than by index, so that neither has to go through memory.
float Pick(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
Vec3 Pick(Vec3 v0, Vec3 v1, Vec3 v2, int i) {
    return i == 0 ? v0 : (i == 1 ? v1 : v2);
}

// Of a placed shape's parts, which a fresh placement hands over while they are still in registers.
inline __attribute__((always_inline)) Bounds BoundsOf(ShapeKind kind, Vec3 center, float radius,
                                                      Vec3 halfSegment, Vec3 axis0, Vec3 axis1, Vec3 axis2,
                                                      Vec3 halfExtents) {
    switch (kind) {
        case ShapeKind::Sphere:
            return {center - Vec3(radius), center + Vec3(radius)};
        case ShapeKind::Capsule: {
            const Vec3 e = glm::abs(halfSegment) + Vec3(radius);
            return {center - e, center + e};
        }
        case ShapeKind::Box: {
            const Vec3 e = glm::abs(axis0) * halfExtents.x + glm::abs(axis1) * halfExtents.y +
                           glm::abs(axis2) * halfExtents.z;
            return {center - e, center + e};
        }
    }
    return {};
}

inline __attribute__((always_inline)) Bounds Place(const LocalShape& local, const Mat4& localToWorld,
                                                   WorldShape& out) {
    Placement p;
    Decompose(localToWorld, local.center, p);
    out.kind = local.kind;
    out.center = p.origin;
    out.axes[0] = p.axis0;
    out.axes[1] = p.axis1;
    out.axes[2] = p.axis2;
    switch (local.kind) {
        case ShapeKind::Sphere: {
            const float radius = std::abs(local.size.x) * std::max({p.scale.x, p.scale.y, p.scale.z});
            out.radius = radius;
            out.halfSegment = Vec3(0.0f);
            return BoundsOf(ShapeKind::Sphere, p.origin, radius, Vec3(0.0f), p.axis0, p.axis1, p.axis2,
                            Vec3(0.0f));
        }
        case ShapeKind::Capsule: {
            const int along = local.axis;
            const float across = std::max(Pick(p.scale, (along + 1) % 3), Pick(p.scale, (along + 2) % 3));
            const float radius = std::abs(local.size.x) * across;
            const float halfLine =
                std::max(0.0f, std::abs(local.size.y) * Pick(p.scale, along) * 0.5f - radius);
            const Vec3 halfSegment = Pick(p.axis0, p.axis1, p.axis2, along) * halfLine;
            out.capsuleAxis = local.axis;
            out.radius = radius;
            out.halfSegment = halfSegment;
            return BoundsOf(ShapeKind::Capsule, p.origin, radius, halfSegment, p.axis0, p.axis1, p.axis2,
                            Vec3(0.0f));
        }
        case ShapeKind::Box: {
            const Vec3 halfExtents = glm::abs(local.size) * 0.5f * p.scale;
            out.radius = 0.0f;
            out.halfSegment = Vec3(0.0f);
            out.halfExtents = halfExtents;
            return BoundsOf(ShapeKind::Box, p.origin, 0.0f, Vec3(0.0f), p.axis0, p.axis1, p.axis2,
                            halfExtents);
        }
    }
    return {};
}

}  // namespace

void PlaceShape(const LocalShape& local, const Mat4& localToWorld, WorldShape& out) {
    Place(local, localToWorld, out);
}

void PlaceShape(const LocalShape& local, const Mat4& localToWorld, WorldShape& out, Bounds& bounds) {
    bounds = Place(local, localToWorld, out);
}

WorldShape WorldShape::Sphere(Vec3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::Capsule(Vec3 a, Vec3 b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.halfSegment = (b - a) * 0.5f;
    s.radius = radius;
    if (glm::length2(s.halfSegment) > kEpsilon) {
        const Quat q =
            LookRotation(s.halfSegment, std::abs(glm::normalize(s.halfSegment).y) < 0.9f ? kUp : kForward);
        s.axes[0] = q * kRight;
        s.axes[1] = q * kUp;
        s.axes[2] = q * kForward;
        s.capsuleAxis = 2;
    }
    return s;
}

WorldShape WorldShape::Box(Vec3 center, Vec3 halfExtents, Quat rotation) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = glm::abs(halfExtents);
    s.axes[0] = rotation * kRight;
    s.axes[1] = rotation * kUp;
    s.axes[2] = rotation * kForward;
    return s;
}

Bounds WorldShape::ComputeBounds() const {
    return BoundsOf(kind, center, radius, halfSegment, axes[0], axes[1], axes[2], halfExtents);
}

float SegmentSegmentDistanceSq(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    const Vec3 d1 = p1 - p0;
    const Vec3 d2 = q1 - q0;
    const Vec3 r = p0 - q0;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) return glm::dot(r, r);
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 diff = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(diff, diff);
}

bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
    const bool swap = first.kind > second.kind;
    const WorldShape& a = swap ? second : first;
    const WorldShape& b = swap ? first : second;
    switch (a.kind) {
        case ShapeKind::Sphere: {
            const float r = a.radius + b.radius;
            switch (b.kind) {
                case ShapeKind::Sphere:
                    return glm::length2(a.center - b.center) <= r * r;
                case ShapeKind::Capsule:
                    return PointSegmentDistanceSq(a.center, b.center - b.halfSegment,
                                                  b.center + b.halfSegment) <= r * r;
                case ShapeKind::Box:
                    return PointAabbDistanceSq(ToBoxLocal(b, a.center), b.halfExtents) <= a.radius * a.radius;
            }
            break;
        }
        case ShapeKind::Capsule: {
            const Vec3 p0 = a.center - a.halfSegment;
            const Vec3 p1 = a.center + a.halfSegment;
            if (b.kind == ShapeKind::Capsule) {
                const float r = a.radius + b.radius;
                return SegmentSegmentDistanceSq(p0, p1, b.center - b.halfSegment, b.center + b.halfSegment) <=
                       r * r;
            }
            return SegmentNearBox(p0, p1, a.radius, b);
        }
        case ShapeKind::Box:
            return BoxesOverlap(a, b);
    }
    return false;
}

bool RayShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
              Vec3& normal) {
    float t = 0.0f;
    Vec3 n{0.0f};
    bool hit = false;
    switch (shape.kind) {
        case ShapeKind::Sphere:
            hit = RaySphere(shape.center, shape.radius, origin, direction, t);
            if (hit) n = glm::normalize(origin + direction * t - shape.center);
            break;
        case ShapeKind::Capsule:
            // Starting inside the capsule is not an entry.
            if (PointSegmentDistanceSq(origin, shape.center - shape.halfSegment,
                                       shape.center + shape.halfSegment) < shape.radius * shape.radius) {
                return false;
            }
            hit = RayCapsule(shape, origin, direction, t, n);
            break;
        case ShapeKind::Box:
            hit = RayBox(shape, origin, direction, t, n);
            break;
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

}  // namespace engine
