/*
 * Builds the bullet object from a BulletLook: a world-space line for the tracer and a
 * RaycastProjectile wired to it. The tracer settings are copied into the bullet, whose fade reads
 * them later. The muzzle and the ricochet count are left at their defaults here and have to be set
 * before Load.
 */
#include "game/Weapons/Projectiles/BulletPrefab.h"

#include "engine/render/LineRenderer.h"
#include "game/Weapons/Projectiles/RaycastProjectile.h"
#include "game/Weapons/WeaponParts.h"

engine::Prefab MakeRaycastBulletPrefab(const BulletLook& look) {
    return engine::Prefab{"Bullet", [&look](engine::GameObject& root) {
                              auto& line = root.AddComponent<engine::LineRenderer>();
                              line.useWorldSpace = true;
                              line.startWidth = look.tracer.startWidth;
                              line.endWidth = look.tracer.endWidth;
                              line.startColor = look.tracer.color;
                              line.endColor = look.tracer.color;
                              // With no points the line has nothing to draw until Load gives it
                              // two.
                              line.SetPositionCount(0);
                              auto& bullet = root.AddComponent<RaycastProjectile>();
                              bullet.trail = engine::Ref<engine::LineRenderer>(line);
                              bullet.tracer = look.tracer;
                              bullet.bulletParticle = MakeParticleBurst("RicochetSpark", look.ricochetSpark);
                              bullet.impactParticles = MakeParticleBurst("Impact", look.impact);
                              bullet.groundImpactParticle =
                                  MakeParticleBurst("GroundImpact", look.groundImpact);
                          }};
}
