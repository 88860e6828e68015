// WeaponLauncher: fires projectile templates with a fire rate, a clip, spread, muzzle flash,
// shells and sounds, and locks on to tagged targets for homing missiles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Image.h"
#include "game/mission/WeaponBase.h"

namespace engine {
class AudioSource;
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// Times are the game clock's (scaled seconds). A shot is refused silently when the clip
// is empty or within the fire-rate interval; every shot it fires reports to the mission
// controller on "controls" (once for the muzzle flash, once a projectile), which the
// scene must hold. Shell exits are indexed with the barrel counter, so ShellOuter needs
// at least as many entries as MissileOuter when both are set.
class WeaponLauncher : public WeaponBase {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    std::vector<ObjectRef> MissileOuter; // barrel exits used in turn; empty: the launcher itself
    engine::TemplateRef Missile;
    float FireRate = 0.1f; // seconds; consecutive shots are at least twice this apart
    float Spread = 1;      // each axis of the direction moves by up to Spread / 100
    float ForceShoot = 8000;
    int32_t NumBullet = 1;
    int32_t Ammo = 10;
    int32_t AmmoMax = 10;
    bool InfinityAmmo = false;
    float ReloadTime = 1;
    bool ShowHUD = true;
    engine::Asset<engine::SpriteAsset> TargetLockOnTexture;
    engine::Asset<engine::SpriteAsset> TargetLockedTexture;
    float DistanceLock = 200;
    float TimeToLock = 2;      // seconds after a lock loss before a new lock
    float AimDirection = 0.8f; // least cosine between forward and a lockable object
    bool Seeker = false;
    engine::TemplateRef Shell;
    float ShellLifeTime = 4;
    std::vector<ObjectRef> ShellOuter;
    int32_t ShellOutForce = 300;
    engine::TemplateRef Muzzle;
    float MuzzleLifeTime = 2;
    std::vector<engine::Asset<engine::AudioClip>> SoundGun;
    engine::Asset<engine::AudioClip> SoundReloading;
    engine::Asset<engine::AudioClip> SoundReloaded;
    bool Reloading = false;
    float ReloadingProcess = 0; // the part of the reload still to go, 1 to 0

    // Markers drawn the size of a marker sprite, pixels.
    static constexpr float kMarkerPixels = 64;
    static constexpr float kLockableFramePixels = 2;
    static constexpr float kLockedFramePixels = 5;

    void Shoot();
    void Unlock();

    void onFirstRun() override;
    void onUpdate() override;
    void onOverlay() override;

    static void describe(engine::TypeBuilder<WeaponLauncher>& b);

  private:
    float now() const;
    bool isLockable(const engine::SceneObject& candidate) const;
    void searchLock();
    void reportShot();
    void spawnShell();
    void drawMarker(const engine::SceneObject& marked, bool isLocked);

    float timetolockcount = 0;
    float nextFireTime = 0;
    ObjectRef target;
    engine::Vec3 torqueTemp;
    float reloadTimeTemp = 0;
    engine::Ref<engine::AudioSource> audio;
    int32_t currentOuter = 0;
};
