"""The player's arsenal. The rockets: the "rocketnozzle" child every form fires from, the Rocket
template (a lit body with a flame and a trail of sparks, flying straight) and the RocketExplosion
template (a flash, fire and smoke with its sound) that a rocket leaves where it hits.

The four weapons of the WeaponController on "controls", each a launcher that rides on the current
form's nozzle, with its projectile, muzzle flash and, for the guns, its shells: a machine gun of
tracer rounds, a spread gun of pellets, a twin rocket launcher and a homing-missile launcher that
locks on; the robot's model of each on its right shoulder; the HUD's hold-to-shoot button and the
switch button with an icon per weapon; and the destruction's RocketColisionChecker."""

from . import debris, effects
from .objects import group, part
from .ui import kit_call, rect, text

ROCKET_SPEED = 90.0   # metres a second
ROCKET_LIFETIME = 4.0  # a rocket that hits nothing is gone after this many seconds (360 m)
EXPLOSION_TIME = 2.2   # as long as the explosion's sound


# Every form fires a little downwards, so its shots reach what stands on the street: from the
# robot's shoulder (2.3 m) a shot passes a car's roof 30 m ahead and its doors 60 m ahead, from
# the car's bonnet (1.2 m) it meets the street about 45 m ahead.
NOZZLE_PITCH = 1.5


def rocket_nozzle(pos):
    """The "rocketnozzle" child of a form at `pos`, ahead of the form's collider: it fires along the
    form's heading, pitched down by NOZZLE_PITCH."""
    return {"id": "rocketnozzle", "name": "rocketnozzle", "position": list(pos), "rotation": [NOZZLE_PITCH, 0, 0],
            "components": [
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
                                           "explosionTime": EXPLOSION_TIME}},
        # A rocket that hits a traffic car blows it up.
        {"type": "RocketColisionChecker", "fields": {"bulletCarExplosion": "CarExplosion", "dummyCar": "CarDebris"}}],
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


# Every tag an enemy wears: what the homing weapons lock on to.
ENEMY_TAGS = ["Enemy", "tank", "tank1", "tank2", "tank3", "Enemy1"]


def projectile(name, collider_radius, mover, damage, children):
    """A projectile: its mover and its damage, tagged "Projectile" like every player's round, so
    that they pass through one another. A round flying straight (`MoverBullet`) has no body: it
    sweeps a sphere of the collider's radius along its path each step. The homing missile turns,
    so it keeps a body without gravity and its collider."""
    if mover["type"] == "MoverBullet":
        mover["fields"]["Radius"] = collider_radius
        body = []
    else:
        body = [{"type": "Rigidbody", "fields": {"mass": 0.2, "useGravity": False}},
                {"type": "SphereCollider", "fields": {"radius": collider_radius}}]
    return {"name": name, "tag": "Projectile", "components": body + [
        mover,
        {"type": "Damage", "fields": damage}], "children": children}


def tracer(name, length, width, damage, speed, lifetime, color):
    """A round drawn as a glowing streak behind its head: at 150 m/s it crosses 2.5 m a frame, so a
    streak longer than that reads as a line of fire, even seen from behind the form."""
    glow = effects.emitter(burstCount=0, rate=80, duration=lifetime, loop=False, startColor=color,
                           endColor=[1, 0.4, 0.1, 0], lifetime=0.08, speed=0, startSize=width * 3,
                           endSize=width, maxParticles=16)
    return projectile(name, 0.15, {"type": "MoverBullet", "fields": {
        "Lifetime": lifetime, "Speed": speed, "SpeedMax": speed}},
        {"Damage": damage, "Effect": "BulletSpark", "TargetTag": ENEMY_TAGS},
        [part("Streak", "box", "Flame", (0, 0, -length / 2), (width, width, length)),
         {"name": "Glow", "components": [glow]}])


def launcher_rocket():
    """The rocket launcher's round: slow out of the tube, then fast, exploding where it hits."""
    return projectile("LauncherRocket", 0.3, {"type": "MoverBullet", "fields": {
        "Lifetime": 4, "Speed": 40, "SpeedMax": 110, "SpeedMult": 150}},
        {"Damage": 60, "Explosive": True, "ExplosionRadius": 6, "ExplosionForce": 900,
         "Effect": "RocketExplosion", "TargetTag": ENEMY_TAGS},
        [part("Body", "cylinder", "Rocket", (0, 0, 0), (0.22, 0.9, 0.22), (90, 0, 0)),
         part("Nose", "cone", "Red", (0, 0, 0.6), (0.22, 0.3, 0.22), (90, 0, 0)),
         part("Flame", "sphere", "Flame", (0, 0, -0.55), (0.26, 0.26, 0.5)),
         {"name": "Trail", "position": [0, 0, -0.6], "rotation": [0, 180, 0], "components": [effects.emitter(
             burstCount=0, rate=90, duration=4, startColor=[1.0, 0.8, 0.4, 1], endColor=[0.55, 0.55, 0.6, 0],
             lifetime=0.5, speed=2, spread=0.2, startSize=0.6, endSize=1.6, maxParticles=64)]}])


# The missile's velocity is its forward times Speed times the physics step (0.02 s) plus a random
# jitter of up to Noise on each axis, so Speed 2000 is 40 m/s, and a Noise of 1.5 m/s makes it
# weave a little without leaving its course (the default 80 against 20 would be 1.6 m/s of flight
# in 20 m/s of noise).
MISSILE_SPEED, MISSILE_SPEED_MAX, MISSILE_NOISE = 2000, 3500, 1.5


def homing_missile():
    """The homing missile: takes the launcher's lock, or finds a target of its own, and turns to it."""
    return projectile("HomingMissile", 0.3, {"type": "MoverMissile", "fields": {
        "Speed": MISSILE_SPEED, "SpeedMax": MISSILE_SPEED_MAX, "SpeedMult": 1500,
        "Noise": [MISSILE_NOISE] * 3, "Damping": 4, "TargetLockDirection": 0.5, "DistanceLock": 90,
        "DurationLock": 20, "Seeker": True, "LifeTime": 5, "TargetTag": ENEMY_TAGS}},
        {"Damage": 70, "Explosive": True, "ExplosionRadius": 5, "ExplosionForce": 800,
         "Effect": "RocketExplosion", "TargetTag": ENEMY_TAGS},
        [part("Body", "cylinder", "DroidWhite", (0, 0, 0), (0.2, 0.8, 0.2), (90, 0, 0)),
         part("Nose", "cone", "Flame", (0, 0, 0.55), (0.2, 0.3, 0.2), (90, 0, 0)),
         part("FinV", "box", "Red", (0, 0, -0.35), (0.04, 0.4, 0.25)),
         part("FinH", "box", "Red", (0, 0, -0.35), (0.4, 0.04, 0.25)),
         {"name": "Trail", "position": [0, 0, -0.5], "rotation": [0, 180, 0], "components": [effects.emitter(
             burstCount=0, rate=100, duration=5, startColor=[0.7, 0.9, 1.0, 1], endColor=[0.7, 0.7, 0.75, 0],
             lifetime=0.7, speed=1.5, spread=0.15, startSize=0.5, endSize=1.4, maxParticles=80)]}])


def weapon_templates():
    return {"TracerRound": tracer("TracerRound", 4.0, 0.2, 12, 150, 2, [1, 0.95, 0.6, 1]),
            "Pellet": tracer("Pellet", 2.5, 0.16, 14, 120, 1, [1, 0.75, 0.35, 1]),
            "LauncherRocket": launcher_rocket(), "HomingMissile": homing_missile()}


# The four weapons in the switch's order: (id, name, icon sprite, launcher fields).
# FireRate is half the time between shots (the launcher waits 2 x FireRate).
WEAPONS = [
    ("machinegun", "MachineGun", "MachineGunIcon", {
        "Missile": "TracerRound", "FireRate": 0.05, "Spread": 1.5, "Ammo": 40, "AmmoMax": 40, "ReloadTime": 1.2,
        "Muzzle": "MuzzleFlash", "MuzzleLifeTime": 0.08, "Shell": "Shell", "ShellLifeTime": 1.5,
        "ShellOutForce": 4, "SoundGun": ["machinegun"]}),
    ("spreadgun", "SpreadGun", "SpreadGunIcon", {
        "Missile": "Pellet", "FireRate": 0.25, "Spread": 7, "NumBullet": 6, "Ammo": 8, "AmmoMax": 8,
        "ReloadTime": 1.5, "Muzzle": "SpreadFlash", "MuzzleLifeTime": 0.08, "Shell": "Shell", "ShellLifeTime": 1.5,
        "ShellOutForce": 5, "SoundGun": ["spreadgun"]}),
    ("rocketlauncher", "RocketLauncher", "RocketLauncherIcon", {
        "Missile": "LauncherRocket", "FireRate": 0.35, "Spread": 0.5, "Ammo": 6, "AmmoMax": 6, "ReloadTime": 2,
        "Muzzle": "LauncherFlash", "MuzzleLifeTime": 0.4, "SoundGun": ["rocket"]}),
    ("hominglauncher", "HomingLauncher", "HomingLauncherIcon", {
        "Missile": "HomingMissile", "FireRate": 0.4, "Spread": 0, "Ammo": 4, "AmmoMax": 4, "ReloadTime": 2.5,
        "Muzzle": "LauncherFlash", "MuzzleLifeTime": 0.4, "SoundGun": ["rocket"], "Seeker": True,
        "TargetTag": ENEMY_TAGS, "DistanceLock": 160, "TimeToLock": 0.6, "AimDirection": 0.85,
        "TargetLockOnTexture": "LockOnFrame", "TargetLockedTexture": "LockedFrame"}),
]
RELOAD_SOUNDS = {"SoundReloading": "reload_start", "SoundReloaded": "reload_end"}


def weapon_objects():
    """The four launchers. The guns throw their shells out to the right; the rocket launcher fires
    from its two tubes in turn."""
    out = []
    for oid, name, _, fields in WEAPONS:
        fields = dict(fields, **RELOAD_SOUNDS)
        children = []
        if "Shell" in fields:
            children.append({"id": oid + "_shells", "name": "ShellPort", "position": [0.15, 0.1, -0.2],
                             "rotation": [-30, 80, 0]})
            fields["ShellOuter"] = [oid + "_shells"]
        if oid == "rocketlauncher":
            children += [{"id": "rockettube%d" % k, "name": "Tube%d" % k, "position": [x, 0, 0]}
                         for k, x in enumerate((-0.25, 0.25))]
            fields["MissileOuter"] = ["rockettube0", "rockettube1"]
        out.append({"id": oid, "name": name, "components": [
            {"type": "AudioSource"}, {"type": "WeaponLauncher", "fields": fields}, {"type": "WeaponMount"}],
            "children": children})
    return out


def robot_weapon_models():
    """The robot's model of each weapon, on top of its right shoulder with the barrel over the
    nozzle; only the selected one shows (the machine gun at first)."""
    dark, metal = "EnemyDark", "chrome"
    models = [
        [part("Body", "box", dark, (0, 0, 0), (0.26, 0.3, 0.8), shadow=True),
         part("Barrel", "cylinder", metal, (0, 0.03, 0.7), (0.1, 0.7, 0.1), (90, 0, 0)),
         part("Magazine", "box", "Yellow", (0, -0.2, 0.05), (0.14, 0.3, 0.2))],
        [part("Body", "box", dark, (0, 0, 0), (0.42, 0.3, 0.7), shadow=True)] +
        [part("Barrel%d" % k, "cylinder", metal, (x, 0.03, 0.55), (0.12, 0.45, 0.12), (90, y, 0))
         for k, (x, y) in enumerate(((-0.13, -8), (0, 0), (0.13, 8)))],
        [part("Tube%d" % k, "cylinder", "TankOlive", (x, 0.05, 0.25), (0.26, 1.1, 0.26), (90, 0, 0), shadow=True)
         for k, x in enumerate((-0.14, 0.14))] +
        [part("Band", "box", dark, (0, 0.05, 0.1), (0.6, 0.3, 0.16))],
        [part("Pod", "box", "DroidWhite", (0, 0.05, 0.15), (0.5, 0.42, 0.8), shadow=True)] +
        [part("Head%d" % k, "sphere", "Red", (x, 0.05 + y, 0.56), (0.14, 0.14, 0.1))
         for k, (x, y) in enumerate(((-0.12, 0.1), (0.12, 0.1), (-0.12, -0.1), (0.12, -0.1)))],
    ]
    return [dict(group("RobotWeapon%d" % k, (0.98, 2.72, 0.2), parts, active=(k == 0)), id="robotgun%d" % k)
            for k, parts in enumerate(models)]


def arm_robot(form_objects):
    """The form instances of a scene, the robot's with its weapon models added."""
    robot = next(o for o in form_objects if o["name"] == "robot")
    robot["children"] = robot.get("children", []) + robot_weapon_models()
    return form_objects


def controls_components():
    """What "controls" carries for the arsenal: the weapon switch and the destruction of enemies."""
    return [
        {"type": "WeaponController", "fields": {
            "WeaponLists": [w[0] for w in WEAPONS], "roboweaponlist": ["robotgun%d" % k for k in range(4)],
            "images": [w[2] for w in WEAPONS], "weaponsbuttons": "weaponbutton"}},
        {"type": "RocketColisionChecker", "fields": {
            "bulletCarExplosion": "CarExplosion", "dummyCar": "CarDebris", "dummydroid": "DroidDebris",
            "robotDummy": "RobotDebris", "tankDummy": "TankDebris", "mechroboDummy": "RobotDebris",
            "animaldummy": "DroidDebris", "bulletImpactFX": "BulletSpark"}},
    ]


def switcher_call(operation, argument=None):
    return kit_call("controls", "WeaponController", operation, argument)


def box(name, pos, size, color):
    """A plain box of an icon, `pos` its centre from the icon's centre, in canvas units."""
    return {"name": name, "components": [rect((0.5, 0.5), pos, size, pivot=(0.5, 0.5)),
                                         {"type": "Image", "fields": {"color": color, "raycastTarget": False}}]}


def icon(sprite, caption, shapes):
    """A weapon's icon: its silhouette over its name, filling the switch button."""
    return {"name": sprite, "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=((0, 0), (1, 1)))],
            "children": shapes + [{"name": "Caption", "components": [
                rect((0.5, 0), (0, 6), (104, 24), pivot=(0.5, 0)), text(caption, 18, [1, 1, 1, 1], 4, True)]}]}


def weapon_icons():
    """The icons in the order of WEAPONS, drawn from boxes: the sprite of each names its child."""
    steel, light, fire = [0.85, 0.88, 0.92, 1], [1, 1, 1, 1], [1.0, 0.62, 0.15, 1]
    shapes = [
        ("GUN", [box("Body", (-10, 14), (44, 16), steel), box("Barrel", (26, 16), (36, 6), light),
                 box("Grip", (-18, 0), (10, 18), steel), box("Mag", (0, 0), (8, 16), fire)]),
        ("SPREAD", [box("Body", (-18, 14), (30, 20), steel)] +
         [box("Barrel%d" % k, (8 + abs(dy), 14 + dy), (26, 5), light) for k, dy in enumerate((9, 0, -9))]),
        ("ROCKETS", [box("Tube0", (-4, 20), (56, 10), steel), box("Tube1", (-4, 7), (56, 10), steel),
                     box("Head0", (28, 20), (10, 10), fire), box("Head1", (28, 7), (10, 10), fire)]),
        ("HOMING", [box("Missile", (-12, 14), (40, 10), light), box("Head", (12, 14), (8, 10), fire),
                    box("RingT", (32, 27), (24, 3), fire), box("RingB", (32, 1), (24, 3), fire),
                    box("RingL", (21, 14), (3, 26), fire), box("RingR", (43, 14), (3, 26), fire)]),
    ]
    return [icon(w[2], caption, parts) for w, (caption, parts) in zip(WEAPONS, shapes)]


def weapon_hud():
    """The HUD's weapon controls in a row left of the rocket's FIRE button, clear of the flight
    sticks below them: SHOOT, held down to fire the selected weapon (Left Ctrl, the left mouse
    button over the view, gamepad X), and the switch button showing the selected weapon's icon (Q
    or E, the gamepad's shoulders)."""
    shoot = {"name": "btn_Shoot", "components": [
        rect((1, 0), (-148, 370), (112, 112), pivot=(1, 0)),
        {"type": "Image", "fields": {"color": [0.95, 0.5, 0.1, 0.94], "raycastTarget": True, "cornerRadius": 56}},
        {"type": "Button", "fields": {"onClick": [], "onPress": [switcher_call("onfireweapon", True)],
                                      "onRelease": [switcher_call("onfireweapon", False)]}},
        {"type": "KeyShortcut", "fields": {"key": "LeftCtrl", "gamepadButton": "X", "hold": True,
                                           "holdsOnView": True}}],
        "children": [{"name": "Caption", "components": [rect((0.5, 0.5), (0, 0), (-12, -12), stretch=((0, 0), (1, 1))),
                                                        text("SHOOT", 26, [1, 1, 1, 1], 4, True)]}]}
    switch = {"id": "weaponbutton", "name": "btn_Weapon", "components": [
        rect((1, 0), (-272, 374), (104, 104), pivot=(1, 0)),
        {"type": "Image", "fields": {"sprite": WEAPONS[0][2], "color": [0.1, 0.14, 0.26, 0.92],
                                     "raycastTarget": True}},
        {"type": "Button", "fields": {"onClick": [switcher_call("changeweaponsystem")]}},
        {"type": "KeyShortcut", "fields": {"key": "Q", "gamepadButton": "LeftShoulder"}},
        {"type": "KeyShortcut", "fields": {"key": "E", "gamepadButton": "RightShoulder"}},
        {"type": "ComposedSprite"}], "children": weapon_icons()}
    return [shoot, switch]


def templates():
    return dict({"Rocket": rocket_template(), "RocketExplosion": explosion_template()}, **weapon_templates(),
                **effects.templates(), **debris.templates())
