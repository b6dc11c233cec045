/*
 * Turns the weapons document into one WeaponLooks record. Each read function gets a reader placed
 * on one JSON node, fills its part and leaves faults on the reader instead of returning them, so
 * LoadWeaponLooks can read every section and ask for the outcome once, through Finish. A range
 * check reports only while its reader is still without a fault. The sound events come last,
 * because they are built from clip names that have to be checked first.
 */
#include "game/Weapons/WeaponLooks.h"

#include <array>

#include "engine/audio/AudioClips.h"

namespace {

float ReadPositive(const engine::content::Reader& r, std::string_view key) {
    const float value = r.Require<float>(key);
    // Written as a negated comparison so that NaN fails too; value <= 0 would let it through. The
    // Ok test skips the check once reading has already failed, and the result of Fail is dropped
    // because the fault stays on the reader.
    if (r.Ok() && !(value > 0.0f)) (void)r.Child(key).Fail("a number above 0");
    return value;
}

BulletLook ReadBulletLook(const engine::content::Reader& r) {
    BulletLook look;
    look.tracer = ReadTracerLook(r.Child("tracer"));
    look.ricochetSpark = ReadParticleLook(r.Child("ricochetSpark"));
    look.impact = ReadParticleLook(r.Child("impact"));
    look.groundImpact = ReadParticleLook(r.Child("groundImpact"));
    return look;
}

LoaderLook ReadLoaderLook(const engine::content::Reader& r) {
    LoaderLook look;
    look.weaponHolder = ReadVec3(r.Child("weaponHolder"));
    for (const auto& point : r.Child("spawnPoints").Items()) look.spawnPoints.push_back(ReadVec3(point));
    // An empty list has no item that could fail, so it needs a check of its own.
    if (r.Ok() && look.spawnPoints.empty()) (void)r.Child("spawnPoints").Fail("at least one mount");
    return look;
}

AssaultRifleLook ReadAssaultRifleLook(const engine::content::Reader& r) {
    AssaultRifleLook look;
    look.attackArea = ReadAttackAreaLook(r.Child("attackArea"));
    look.body = ReadGunBodyLook(r.Child("body"));
    look.muzzleFlash = ReadParticleLook(r.Child("muzzleFlash"));
    look.shotSound = ReadSoundLook(r.Child("shotSound"));
    look.recoilSeconds = ReadPositive(r, "recoilSeconds");
    // Required but not limited in range: 0 gives a recoil clip that leaves the body where it is.
    look.recoilDistance = r.Require<float>("recoilDistance");
    return look;
}

SniperLook ReadSniperLook(const engine::content::Reader& r) {
    SniperLook look;
    look.attackArea = ReadAttackAreaLook(r.Child("attackArea"));
    look.body = ReadGunBodyLook(r.Child("body"));
    look.muzzleFlash = ReadParticleLook(r.Child("muzzleFlash"));
    look.shotSound = ReadSoundLook(r.Child("shotSound"));
    // A reader for the nested section, so the keys below are looked up under "aim" while the
    // others stay on the sniper's own level.
    const auto aim = r.Child("aim");
    look.aim.size = ReadPositive(aim, "size");
    look.aim.color = ReadColor(aim.Child("color"));
    look.aim.showSeconds = ReadPositive(aim, "showSeconds");
    look.aim.hideSeconds = ReadPositive(aim, "hideSeconds");
    look.aim.hitSeconds = ReadPositive(aim, "hitSeconds");
    // Zero or a negative value is accepted and puts the marker on or below the hit point.
    look.aim.heightAboveTarget = aim.Require<float>("heightAboveTarget");
    look.rotationResetSeconds = ReadPositive(r, "rotationResetSeconds");
    look.recoilSeconds = ReadPositive(r, "recoilSeconds");
    look.recoilDistance = r.Require<float>("recoilDistance");
    return look;
}

}  // namespace

engine::Vec3 ReadVec3(const engine::content::Reader& r) {
    // An array of fixed size keeps the indexing below within bounds even when the read has failed.
    const auto v = r.As<std::array<float, 3>>();
    return {v[0], v[1], v[2]};
}

engine::Vec4 ReadColor(const engine::content::Reader& r) {
    const auto v = r.As<std::array<float, 4>>();
    return {v[0], v[1], v[2], v[3]};
}

ParticleLook ReadParticleLook(const engine::content::Reader& r) {
    ParticleLook look;
    look.color = ReadColor(r.Child("color"));
    look.size = ReadPositive(r, "size");
    look.lifetime = ReadPositive(r, "lifetime");
    look.speed = r.Require<float>("speed");
    // Not limited here. ConfigureBurst takes four times the count as the particle limit, with the
    // count raised to at least 1: 6 gives 24, and 0 still gives 4.
    look.count = r.Require<int>("count");
    // The one optional key of this record; without it gravity stays at the default of zero.
    if (r.Has("gravity")) look.gravity = ReadVec3(r.Child("gravity"));
    return look;
}

TracerLook ReadTracerLook(const engine::content::Reader& r) {
    TracerLook look;
    look.startWidth = ReadPositive(r, "startWidth");
    look.endWidth = ReadPositive(r, "endWidth");
    look.color = ReadColor(r.Child("color"));
    look.fadeSeconds = ReadPositive(r, "fadeSeconds");
    return look;
}

SoundLook ReadSoundLook(const engine::content::Reader& r) {
    SoundLook look;
    const auto clips = r.Child("clips");
    for (const auto& clip : clips.Items()) {
        const auto name = clip.As<std::string>();
        // Checked while loading, so that an unknown clip is reported at its own place in the list
        // and not noticed later as a missing sound. The name is added below even then, which
        // doesn't matter because a fault makes the whole load fail.
        if (clip.Ok() && !engine::AudioClips::Has(name)) {
            (void)clip.Fail("the name of a known clip, got '" + name + "'");
        }
        look.clips.push_back(name);
    }
    const auto range = r.Child("volumeRange");
    const auto volumes = range.As<std::array<float, 2>>();
    look.volumeRange = {volumes[0], volumes[1]};
    // Equal bounds pass and give a fixed volume: 0.8 and 0.8 is accepted, 0.9 and 0.4 is a fault.
    if (range.Ok() && volumes[0] > volumes[1])
        (void)range.Fail("a minimum volume no larger than the maximum");
    return look;
}

GunBodyLook ReadGunBodyLook(const engine::content::Reader& r) {
    GunBodyLook look;
    look.baseSize = ReadVec3(r.Child("baseSize"));
    // The depth of this box also sets the muzzle: BuildGunBody puts it at half the base's depth
    // plus the barrel's length, so 0.6 and 0.9 place it 1.2 ahead of the pivot.
    look.barrelSize = ReadVec3(r.Child("barrelSize"));
    look.height = r.Require<float>("height");
    look.baseColor = ReadColor(r.Child("baseColor"));
    look.barrelColor = ReadColor(r.Child("barrelColor"));
    return look;
}

AttackAreaLook ReadAttackAreaLook(const engine::content::Reader& r) {
    AttackAreaLook look;
    look.center = ReadVec3(r.Child("center"));
    look.size = ReadVec3(r.Child("size"));
    return look;
}

std::unique_ptr<Fernwick::HyperAudioEvent> MakeSoundEvent(const SoundLook& look, std::string name) {
    auto event = std::make_unique<Fernwick::HyperAudioEvent_Random>();
    for (const std::string& clip : look.clips) {
        // A name that finds no clip is skipped, so the event can hold fewer clips than the look
        // names.
        if (auto found = engine::AudioClips::Find(clip)) event->clips.push_back(std::move(found));
    }
    // Null also when names were given but none was found. Callers must test the pointer before
    // playing, as the sniper does.
    if (event->clips.empty()) return nullptr;
    event->name = std::move(name);
    event->clipType = Fernwick::ClipType::sfx;
    event->volumeRange = look.volumeRange;
    return event;
}

engine::Result<std::unique_ptr<WeaponLooks>> LoadWeaponLooks(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kWeaponsFile);
    // Without a document there is nothing to read, so the loading error goes straight to the
    // caller.
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kWeaponsFile, document.value());

    auto looks = std::make_unique<WeaponLooks>();
    looks->bullet = ReadBulletLook(root.Child("bullet"));
    looks->loader = ReadLoaderLook(root.Child("loader"));
    looks->assaultRifle = ReadAssaultRifleLook(root.Child("assaultRifle"));
    looks->sniper = ReadSniperLook(root.Child("sniper"));
    // The record can hold half-read values until this passes; on a fault it is dropped here and
    // the caller gets only the error.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());

    // Both events belong to the record, while the sniper keeps a bare pointer to its own, so the
    // record has to outlive the weapons built from it.
    looks->assaultRifleShot = MakeSoundEvent(looks->assaultRifle.shotSound, "assault_rifle_shot");
    looks->sniperShot = MakeSoundEvent(looks->sniper.shotSound, "sniper_shot");
    return looks;
}
