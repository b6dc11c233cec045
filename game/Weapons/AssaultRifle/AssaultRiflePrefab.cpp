/*
 * Builds the weapon's template as a function that runs on each new root object: data holder first,
 * then gun body with recoil clip and muzzle flash, then attack area, and last the rifle component
 * that is handed references to all of them. The second overload only looks up the skill references
 * and forwards to the first.
 */
#include "game/Weapons/AssaultRifle/AssaultRiflePrefab.h"

#include "game/Weapons/AssaultRifle/AssaultRifle.h"
#include "game/Weapons/Projectiles/BulletPrefab.h"
#include "game/Weapons/WeaponParts.h"

engine::Prefab MakeAssaultRiflePrefab(const WeaponSkillRefs& skill, const WeaponLooks& looks) {
    // The skill references are copied into the closure, but the looks are held by reference and
    // read again at each instantiation, so they have to outlive the template.
    return engine::Prefab{
        kAssaultRifleName, [skill, &looks](engine::GameObject& root) {
            const AssaultRifleLook& look = looks.assaultRifle;
            auto& holder = root.AddComponent<AssaultRifleDataHolder>();
            holder.Configure(skill.skillData, skill.baseSkillData, skill.talents);

            const GunBody body = BuildGunBody(root, look.body, kAssaultRifleName);
            auto& anim = body.graphic->AddComponent<engine::Animation>();
            // The recoil is the only clip here, so automatic play is off to keep the gun still
            // until a shot asks for it.
            anim.playAutomatically = false;
            anim.AddClip(RecoilClip(AssaultRifle::kShootClip, look.recoilSeconds, look.recoilDistance));
            auto& flash = body.attackPoint->AddComponent<engine::ParticleSystem>();
            ConfigureBurst(flash, look.muzzleFlash);

            SimpleTrigger& area = BuildAttackArea(root, look.attackArea);

            auto& rifle = root.AddComponent<AssaultRifle>();
            rifle.dataHolder = engine::Ref<AssaultRifleDataHolder>(holder);
            rifle.graphic = engine::Ref<engine::GameObject>(*body.graphic);
            rifle.attackPoint = engine::Ref<engine::GameObject>(*body.attackPoint);
            rifle.bulletTemplate = MakeRaycastBulletPrefab(looks.bullet);
            rifle.trigger = engine::Ref<SimpleTrigger>(area);
            rifle.anim = engine::Ref<engine::Animation>(anim);
            rifle.explosionParticle = engine::Ref<engine::ParticleSystem>(flash);
            rifle.muzzleFlash = look.muzzleFlash;
            // A raw pointer: ownership stays with the looks.
            rifle.shotSound = looks.assaultRifleShot.get();
        }};
}

engine::Prefab MakeAssaultRiflePrefab(const SkillAssets& skills, const WeaponLooks& looks) {
    return MakeAssaultRiflePrefab(SkillRefsFor(skills, AssaultRifleDataHolder::kHolderName), looks);
}
