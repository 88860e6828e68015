"""The effects of the player's weapons and of every destruction, built to read under the software
renderer: glowing additive bursts for flashes, fire and sparks, darker smoke over them, and a light
that flashes and fades (it waits for the renderer to light a scene with more than the sun).

Templates: "CarExplosion" (where an enemy or a traffic car is destroyed: flash, fire, smoke,
sparks, flying shards, a shock that pushes the debris, the sound), "Shard" (one of its shards),
"MuzzleFlash" and "SpreadFlash" (the guns' muzzle flashes), "LauncherFlash" (the rocket and
missile launchers' back-blast), "BulletSpark" (where a round hits), "Shell" (an ejected case). Shards and shells are tagged
"Particle": rounds fly through them."""

from .objects import part

CAR_EXPLOSION_TIME = 2.6  # as long as its sound and smoke; the template removes itself after it


def emitter(**fields):
    """A one-shot glowing burst, the fields given overriding these."""
    base = {"loop": False, "playOnEnable": True, "spread": 1.0, "drag": 0.0, "gravity": 0.0, "additive": True,
            "rate": 0, "duration": 0.1, "maxParticles": 128}
    return {"type": "ParticleEmitter", "fields": dict(base, **fields)}


def flash_light(intensity, fade, reach):
    """A warm point light out to `reach` metres that fades by `fade` a second (FlashLight)."""
    return [{"type": "Light", "fields": {"type": "point", "range": reach, "color": [1.0, 0.75, 0.4, 1],
                                         "intensity": intensity, "ambientColor": [0, 0, 0, 1]}},
            {"type": "FlashLight", "fields": {"LightMult": fade}}]


def car_explosion():
    """A ball of fire three storeys high over the wreck: a white flash, fire, sparks thrown far, a
    column of dark smoke, eight glowing shards, and a shock that throws the debris apart."""
    return {"name": "CarExplosion", "components": [
        {"type": "AudioSource", "fields": {"clip": "explosion", "playOnEnable": True, "volume": 1.0}},
        {"type": "Explosion", "fields": {"Force": 600, "Radius": 10}},
        {"type": "ExplosionObject", "fields": {"DebrisTemplate": "Shard", "Num": 8, "Scale": 4,
                                               "RandomScale": True, "Force": [300, 500, 300],
                                               "LifeTimeObject": 1.6}},
        {"type": "EffectLifetime", "fields": {"seconds": CAR_EXPLOSION_TIME}}] + flash_light(4.0, 6.0, 25),
        "children": [
            {"name": "Flash", "position": [0, 1.2, 0], "components": [emitter(
                burstCount=3, startColor=[1, 0.95, 0.8, 1], endColor=[1, 0.7, 0.3, 0], lifetime=0.18, speed=0.3,
                startSize=6, endSize=9)]},
            {"name": "Fire", "position": [0, 1.0, 0], "components": [emitter(
                burstCount=110, startColor=[1, 0.58, 0.12, 1], endColor=[0.8, 0.15, 0.03, 0], lifetime=1.1,
                speed=10, drag=2.5, gravity=3.0, startSize=3.2, endSize=1.0)]},
            {"name": "Sparks", "position": [0, 1.0, 0], "components": [emitter(
                burstCount=40, startColor=[1, 0.95, 0.6, 1], endColor=[1, 0.5, 0.1, 0], lifetime=0.9, speed=22,
                drag=0.8, gravity=-14.0, startSize=0.35, endSize=0.15)]},
            {"name": "Smoke", "position": [0, 1.5, 0], "components": [emitter(
                burstCount=36, rate=14, duration=1.2, startColor=[0.22, 0.2, 0.2, 0.85],
                endColor=[0.5, 0.5, 0.52, 0], lifetime=2.2, speed=3.0, drag=1.2, gravity=3.5, startSize=2.2,
                endSize=6.0, additive=False)]},
        ]}


def shard():
    """A glowing, smoking piece thrown out of the blast."""
    return {"name": "Shard", "tag": "Particle", "components": [
        {"type": "Rigidbody", "fields": {"mass": 1, "isDebris": True}}, {"type": "DebrisRest"},
        {"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}],
        "children": [part("Ember", "box", "Flame", (0, 0, 0), (0.1, 0.1, 0.1)),
                     {"name": "Trail", "components": [emitter(
                         burstCount=0, rate=30, duration=1.6, startColor=[1, 0.6, 0.2, 0.9],
                         endColor=[0.4, 0.4, 0.4, 0], lifetime=0.5, speed=0.5, startSize=0.5, endSize=1.2,
                         maxParticles=24)]}]}


def muzzle_flash(name, size, sparks):
    """A star of fire at the barrel: a bright core, sparks forward, and a flashing light."""
    return {"name": name, "components": flash_light(2.5, 25.0, 6), "children": [
        part("Core", "sphere", "Flame", (0, 0, 0.3 * size), (0.5 * size, 0.5 * size, 0.9 * size)),
        {"name": "Burst", "components": [emitter(
            burstCount=sparks, startColor=[1, 0.95, 0.7, 1], endColor=[1, 0.55, 0.15, 0], lifetime=0.12,
            speed=14, spread=0.18, startSize=0.45 * size, endSize=0.15 * size, maxParticles=32)]}]}


def launcher_flash():
    """A launch: fire and a puff of smoke out of the tube, both ways."""
    return {"name": "LauncherFlash", "components": flash_light(3.0, 12.0, 8), "children": [
        {"name": "Fire", "components": [emitter(
            burstCount=24, startColor=[1, 0.85, 0.45, 1], endColor=[1, 0.4, 0.1, 0], lifetime=0.25, speed=8,
            spread=0.6, startSize=1.0, endSize=0.4, maxParticles=32)]},
        {"name": "Smoke", "components": [emitter(
            burstCount=14, startColor=[0.6, 0.6, 0.62, 0.7], endColor=[0.8, 0.8, 0.8, 0], lifetime=1.0,
            speed=2.5, drag=1.5, startSize=1.0, endSize=2.6, additive=False, maxParticles=16)]}]}


def bullet_spark():
    """Where a round hits: a spray of sparks and a wisp of dust."""
    return {"name": "BulletSpark", "children": [
        {"name": "Sparks", "components": [emitter(
            burstCount=14, startColor=[1, 0.9, 0.5, 1], endColor=[1, 0.45, 0.1, 0], lifetime=0.3, speed=9,
            gravity=-12.0, startSize=0.3, endSize=0.1, maxParticles=16)]},
        {"name": "Dust", "components": [emitter(
            burstCount=5, startColor=[0.55, 0.52, 0.48, 0.7], endColor=[0.7, 0.7, 0.7, 0], lifetime=0.7,
            speed=1.5, drag=1.0, startSize=0.5, endSize=1.4, additive=False, maxParticles=8)]}]}


def shell():
    """A brass case tumbling out of the gun."""
    return {"name": "Shell", "tag": "Particle", "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.05}},
        {"type": "BoxCollider", "fields": {"size": [0.08, 0.08, 0.2]}}],
        "children": [part("Case", "cylinder", "Yellow", (0, 0, 0), (0.08, 0.1, 0.08), (90, 0, 0))]}


def templates():
    return {"CarExplosion": car_explosion(), "Shard": shard(), "MuzzleFlash": muzzle_flash("MuzzleFlash", 1.6, 10),
            "SpreadFlash": muzzle_flash("SpreadFlash", 2.4, 18), "LauncherFlash": launcher_flash(),
            "BulletSpark": bullet_spark(), "Shell": shell()}
