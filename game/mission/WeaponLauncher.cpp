// WeaponLauncher: recoil, lock-on, reloading and the shot.
#include "game/mission/WeaponLauncher.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/DamageBase.h"
#include "game/mission/RoboTransformControler.h"

// Runs one weapon from two sides: onUpdate advances the recoil spin, the lock and the reload,
// while Shoot, called from outside, spends a round and spawns the flash, projectiles and shell.
// They meet in shared state. Shoot lowers Ammo and sets torqueTemp; onUpdate lets the spin fade
// and starts a reload once Ammo is below 1. searchLock fills target, which Shoot hands to its
// projectiles, and Unlock clears it and restarts the wait for a new lock. The time stamps all come
// from this one clock reading.
float WeaponLauncher::now() const {
    return static_cast<float>(time().clock);
}

void WeaponLauncher::onFirstRun() {
    // An Owner already set is kept; otherwise it is the topmost ancestor, or the launcher itself
    // when it has no parent.
    if (!Owner) {
        engine::SceneObject* root = &object();
        while (root->parent())
            root = root->parent();
        Owner = root;
    }
    if (!audio) {
        auto* source = object().getComponent<engine::AudioSource>();
        audio = source ? source : &object().addComponent<engine::AudioSource>();
    }
}

bool WeaponLauncher::isLockable(const engine::SceneObject& candidate) const {
    // A candidate must lie inside a cone around forward and strictly nearer than DistanceLock.
    // With the defaults, a cosine of 0.9 at 150 units passes, while 0.7 at 150 or 0.9 at exactly
    // 200 fails.
    const engine::Vec3 offset = candidate.position() - object().position();
    return engine::dot(engine::normalized(offset), object().forward()) >= AimDirection &&
           engine::length(offset) < DistanceLock;
}

void WeaponLauncher::searchLock() {
    // Starts above any real distance so that the first lockable candidate wins. It is shared by
    // all tags, so the nearest object over the whole list is taken, not the nearest of the last
    // tag.
    float best = static_cast<float>(std::numeric_limits<int32_t>::max());
    for (const std::string& tag : TargetTag) {
        world().forEachByTag(tag, [&](engine::SceneObject& candidate) {
            const float distance = engine::distance(candidate.position(), object().position());
            // The wait counts from the last Unlock: one at 10 s with TimeToLock 2 allows a lock
            // only after 12 s. A held lock does not stop the search, so a nearer candidate can
            // replace it.
            if (isLockable(candidate) && distance < best && timetolockcount + TimeToLock < now()) {
                target = &candidate;
                best = distance;
            }
        });
    }
}

void WeaponLauncher::onUpdate() {
    const float dt = time().deltaTime;
    if (engine::SceneObject* spinning = TorqueObject.get()) {
        spinning->rotate(torqueTemp * dt);
        // Fades the spin by the share dt each update: 90 degrees a second at dt 0.02 turns the
        // part by 1.8 degrees, then drops to 88.2.
        torqueTemp = engine::lerp(torqueTemp, engine::Vec3::zero(), dt);
    }
    if (Seeker) searchLock();
    // Checked after the search, so a lock that has left the range or the cone, and that no other
    // candidate replaced, is dropped in the same update.
    if (const engine::SceneObject* locked = target.get()) {
        const engine::Vec3 offset = locked->position() - object().position();
        if (engine::length(offset) > DistanceLock ||
            engine::dot(engine::normalized(offset), object().forward()) <= AimDirection)
            Unlock();
    }
    // The Reloading test keeps an empty clip from restarting the timer and the sound on each
    // update.
    if (!Reloading && Ammo < 1) {
        Unlock();
        Reloading = true;
        reloadTimeTemp = now();
        if (audio) audio->playOnce(SoundReloading);
    }
    if (Reloading) {
        // The share still to go: with ReloadTime 2 and a start at 10 s, the clock at 10.5 s gives
        // (12 - 10.5) / 2 = 0.75. The update that ends the reload can leave it slightly below 0.
        ReloadingProcess = ((ReloadTime + reloadTimeTemp) - now()) / ReloadTime;
        if (now() >= reloadTimeTemp + ReloadTime) {
            Reloading = false;
            if (audio) audio->playOnce(SoundReloaded);
            // Shoot tests Ammo and not Reloading, so for a limited clip this refill is what lets
            // firing resume.
            Ammo = AmmoMax;
        }
    }
}

void WeaponLauncher::Unlock() {
    // The wait restarts even when nothing was locked, as when a reload begins.
    timetolockcount = now();
    target = nullptr;
}

void WeaponLauncher::reportShot() {
    engine::requireOnTagged<RoboTransformControler>(world(), "controls").onfirewithweaponsystem();
}

void WeaponLauncher::Shoot() {
    if (InfinityAmmo)
        Ammo = 1;
    else if (Ammo < 1)
        return;
    // A call refused here has not yet touched the recoil, the barrel counter or the fire time.
    if (!(now() > nextFireTime + FireRate)) return;
    nextFireTime = now();
    torqueTemp = TorqueSpeedAxis;
    --Ammo;

    engine::SceneObject* exit = &object();
    if (!MissileOuter.empty()) {
        // Takes the current exit, then advances: three barrels give 0, 1, 2, 0.
        exit = &engine::arrayEntry(MissileOuter, static_cast<size_t>(currentOuter));
        currentOuter = (currentOuter + 1) % static_cast<int32_t>(MissileOuter.size());
    }
    const engine::Vec3 exitPosition = exit->position();
    const engine::Quat exitRotation = exit->rotation();
    engine::World& w = world();

    if (const engine::Template* flash = Muzzle.get()) {
        engine::logInfo("firebuttonin");
        reportShot();
        engine::SceneObject& muzzle = w.spawn(*flash, exitPosition, exitRotation);
        // Parented to the exit so that the flash moves with the barrel for its lifetime.
        muzzle.setParent(exit);
        w.destroy(muzzle, MuzzleLifeTime);
    }
    engine::Random& random = engine::sharedRandom();
    for (int32_t i = 0; i < NumBullet; ++i) {
        const engine::Template* missile = Missile.get();
        // Without a projectile template the round is still spent, and the flash, shell and sound
        // still play.
        if (!missile) continue;
        const float r1 = random.range(-Spread, Spread);
        const float r2 = random.range(-Spread, Spread);
        const float r3 = random.range(-Spread, Spread);
        // The aim is the launcher's forward, not the barrel's; the exit gives only the spawn pose.
        // A Spread of 1 shifts each axis by at most 0.01.
        const engine::Vec3 direction = object().forward() + engine::Vec3{r1, r2, r3} / 100.0f;
        reportShot();
        engine::SceneObject& projectile = w.spawn(*missile, exitPosition, exitRotation);
        if (auto* damage = projectile.getComponent<DamageBase>()) damage->Owner = Owner;
        if (auto* mover = projectile.getComponent<WeaponBase>()) {
            mover->Owner = Owner;
            mover->Target = target;
        }
        // A zero direction has no heading to look along, so the projectile then keeps the exit's
        // rotation.
        if (engine::lengthSquared(direction) > 0)
            projectile.setRotation(engine::Quat::lookRotation(engine::normalized(direction)));
        auto* body = projectile.getComponent<engine::Rigidbody>();
        // The launcher's own flag decides this, not the projectile's. The owner's velocity is set
        // before the force is added, so the shot starts with the shooter's motion.
        if (RigidbodyProjectile && body) {
            const engine::SceneObject* owner = Owner.get();
            if (auto* ownerBody = owner ? owner->getComponent<engine::Rigidbody>() : nullptr)
                body->setVelocity(ownerBody->velocity());
            body->addForce(direction * ForceShoot);
        }
    }
    spawnShell();
    if (!SoundGun.empty() && audio) {
        // The pick is used directly as an index, so this relies on the integer range leaving out
        // its upper bound.
        const int pick = random.range(0, static_cast<int>(SoundGun.size()));
        audio->playOnce(SoundGun[static_cast<size_t>(pick)]);
    }
    // Stores a time one interval ahead, and the test in Shoot adds another: with FireRate 0.1, a
    // shot at 5.0 stores 5.1 and the next needs a clock past 5.2.
    nextFireTime += FireRate;
}

void WeaponLauncher::spawnShell() {
    const engine::Template* shell = Shell.get();
    if (!shell) return;
    // The barrel counter has moved on already: the shell leaves by the next barrel's exit.
    const engine::SceneObject& exit =
        ShellOuter.empty() ? object()
                           : engine::arrayEntry(ShellOuter, static_cast<size_t>(currentOuter));
    // Only the shell's orientation is random; the push below follows the exit's forward.
    engine::SceneObject& copy =
        world().spawn(*shell, exit.position(), engine::sharedRandom().rotation());
    world().destroy(copy, ShellLifeTime);
    if (auto* body = copy.getComponent<engine::Rigidbody>())
        body->addForce(exit.forward() * static_cast<float>(ShellOutForce));
}

void WeaponLauncher::describe(engine::TypeBuilder<WeaponLauncher>& b) {
    b.base<WeaponBase>()
        .field("MissileOuter", &WeaponLauncher::MissileOuter)
        .field("Missile", &WeaponLauncher::Missile)
        .field("FireRate", &WeaponLauncher::FireRate)
        .field("Spread", &WeaponLauncher::Spread)
        .field("ForceShoot", &WeaponLauncher::ForceShoot)
        .field("NumBullet", &WeaponLauncher::NumBullet)
        .field("Ammo", &WeaponLauncher::Ammo)
        .field("AmmoMax", &WeaponLauncher::AmmoMax)
        .field("InfinityAmmo", &WeaponLauncher::InfinityAmmo)
        .field("ReloadTime", &WeaponLauncher::ReloadTime)
        .field("ShowHUD", &WeaponLauncher::ShowHUD)
        .field("TargetLockOnTexture", &WeaponLauncher::TargetLockOnTexture)
        .field("TargetLockedTexture", &WeaponLauncher::TargetLockedTexture)
        .field("DistanceLock", &WeaponLauncher::DistanceLock)
        .field("TimeToLock", &WeaponLauncher::TimeToLock)
        .field("AimDirection", &WeaponLauncher::AimDirection)
        .field("Seeker", &WeaponLauncher::Seeker)
        .field("Shell", &WeaponLauncher::Shell)
        .field("ShellLifeTime", &WeaponLauncher::ShellLifeTime)
        .field("ShellOuter", &WeaponLauncher::ShellOuter)
        .field("ShellOutForce", &WeaponLauncher::ShellOutForce)
        .field("Muzzle", &WeaponLauncher::Muzzle)
        .field("MuzzleLifeTime", &WeaponLauncher::MuzzleLifeTime)
        .field("SoundGun", &WeaponLauncher::SoundGun)
        .field("SoundReloading", &WeaponLauncher::SoundReloading)
        .field("SoundReloaded", &WeaponLauncher::SoundReloaded)
        .field("Reloading", &WeaponLauncher::Reloading)
        .field("ReloadingProcess", &WeaponLauncher::ReloadingProcess)
        .privateField("timetolockcount", &WeaponLauncher::timetolockcount)
        .privateField("nextFireTime", &WeaponLauncher::nextFireTime)
        .privateField("target", &WeaponLauncher::target)
        .privateField("torqueTemp", &WeaponLauncher::torqueTemp)
        .privateField("reloadTimeTemp", &WeaponLauncher::reloadTimeTemp)
        .privateField("audio", &WeaponLauncher::audio)
        .privateField("currentOuter", &WeaponLauncher::currentOuter)
        .op("Shoot", &WeaponLauncher::Shoot)
        .op("Unlock", &WeaponLauncher::Unlock);
}
