"""The player's rockets: the "rocketnozzle" child every form fires from, the Rocket template (a
lit body with a flame and a trail of sparks, flying straight) and the RocketExplosion template (a
flash, fire and smoke with its sound) that a rocket leaves where it hits."""

from .objects import part

ROCKET_SPEED = 90.0   # metres a second
ROCKET_LIFETIME = 4.0  # a rocket that hits nothing is gone after this many seconds (360 m)
EXPLOSION_TIME = 2.2   # as long as the explosion's sound


def rocket_nozzle(pos):
    """The "rocketnozzle" child of a form at `pos`, ahead of the form's collider: it fires along the
    form's heading."""
    return {"id": "rocketnozzle", "name": "rocketnozzle", "position": list(pos), "components": [
        {"type": "AudioSource"},
        {"type": "Rocketbombing", "fields": {"bullet": "Rocket", "muzzlePoint": "rocketnozzle",
                                             "speed": ROCKET_SPEED, "rocketsound": "rocket",
                                             "player": "rocketnozzle"}}]}


def emitter(**fields):
    base = {"loop": False, "playOnEnable": True, "spread": 1.0, "drag": 0.0, "gravity": 0.0, "additive": True,
            "rate": 0, "duration": 0.1, "maxParticles": 128}
    return {"type": "ParticleEmitter", "fields": dict(base, **fields)}


def rocket_template():
    """The rocket: a body along +Z, a glowing nozzle and a trail puffed out backwards in the world."""
    return {"name": "Rocket", "components": [
        {"type": "Rigidbody", "fields": {"mass": 4, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"radius": 0.35}},
        {"type": "Damage", "fields": {"Damage": 100}},
        {"type": "RocketBlast", "fields": {"explosion": "RocketExplosion", "lifetime": ROCKET_LIFETIME,
                                           "explosionTime": EXPLOSION_TIME}}],
        "children": [
            part("Body", "cylinder", "Rocket", (0, 0, 0), (0.32, 1.3, 0.32), (90, 0, 0)),
            part("Nose", "cone", "Flame", (0, 0, 0.85), (0.32, 0.4, 0.32), (90, 0, 0)),
            part("FinV", "box", "heli_trim", (0, 0, -0.5), (0.05, 0.6, 0.35)),
            part("FinH", "box", "heli_trim", (0, 0, -0.5), (0.6, 0.05, 0.35)),
            part("Flame", "sphere", "Flame", (0, 0, -0.8), (0.34, 0.34, 0.6)),
            {"name": "Trail", "position": [0, 0, -0.9], "rotation": [0, 180, 0], "components": [emitter(
                burstCount=0, rate=120, duration=1, loop=True, startColor=[1.0, 0.75, 0.3, 1],
                endColor=[0.5, 0.5, 0.55, 0], lifetime=0.6, speed=3, spread=0.25, startSize=0.8,
                endSize=2.0, maxParticles=128)]},
        ]}


def explosion_template():
    """Where a rocket hit: a short white flash, a ball of fire and a rising cloud of smoke."""
    return {"name": "RocketExplosion", "components": [
        {"type": "AudioSource", "fields": {"clip": "explosion", "playOnEnable": True, "volume": 0.9}}],
        "children": [
            {"name": "Flash", "components": [emitter(
                burstCount=3, startColor=[1, 0.97, 0.85, 1], endColor=[1, 0.8, 0.4, 0], lifetime=0.22, speed=0.2,
                startSize=6, endSize=10)]},
            {"name": "Fire", "components": [emitter(
                burstCount=70, startColor=[1, 0.7, 0.2, 1], endColor=[0.8, 0.15, 0.05, 0], lifetime=0.8, speed=9,
                drag=2.5, startSize=1.8, endSize=0.5)]},
            {"name": "Smoke", "components": [emitter(
                burstCount=30, startColor=[0.35, 0.33, 0.32, 0.8], endColor=[0.55, 0.55, 0.55, 0], lifetime=1.8,
                speed=3.5, drag=1.5, gravity=2.0, startSize=1.4, endSize=4.0, additive=False)]},
        ]}


def templates():
    return {"Rocket": rocket_template(), "RocketExplosion": explosion_template()}
