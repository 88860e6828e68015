"""The enemies of "The City 1": their models (enemy cars, droids, three kinds of humanoid robot,
tanks), their rounds, and what every level and target group holds. Each enemy is an object with
its collider, damage receiver, path and aim, carrying its model as a template instance and its
gun as a child; its waypoints stand in its group. Difficulty rises with the level index: more
enemies, more shooters, tougher robots and tanks, faster guns."""

import math
import random

from .city_geometry import SPAWNS
from .objects import box_collider, instance, part, vec

# What the shooters watch and fire at (their Target entries 0-2): the robot's chest (the follow
# camera's point on it, so that a turret aims over the street, not into it at the robot's feet),
# the car group and the bike.
WATCHED = ["robotcam", "car", "bike"]
# Goals by level index, as the mission controller sets them.
GOALS = [2, 3, 4, 5, 6, 6, 7, 8, 9, 10] * 2

# The models' template names; the humanoid robots' by tag.
CAR, DROID, TANK = "EnemyCar", "EnemyDroid", "EnemyTank"
ROBOTS = {"tank1": "EnemyRobotDark", "tank3": "EnemyRobotRed", "Enemy1": "EnemyRobotSteel"}


def car_model(name="EnemyCar", paint="EnemyRed", scale=1.0, armed=True):
    """A low car with a dark cabin and four wheels, armed with a gun mount on its roof; `scale`
    shrinks the whole model."""
    def p(pname, mesh_name, material, pos, size, rot=None):
        return part(pname, mesh_name, material, [c * scale for c in pos], [c * scale for c in size], rot)
    pieces = [
        p("Body", "box", paint, (0, 0.75, 0), (2.0, 0.7, 4.2)),
        p("Cabin", "box", "EnemyDark", (0, 1.35, -0.3), (1.7, 0.55, 2.1)),
        p("Lights", "box", "Headlight", (0, 0.8, 2.12), (1.6, 0.2, 0.05)),
        p("Tail", "box", "taillight", (0, 0.8, -2.12), (1.6, 0.2, 0.05)),
    ] + [p(n, "cylinder", "Tyre", (x, 0.4, z), (0.8, 0.32, 0.8), (0, 0, 90))
         for n, x, z in (("WheelFL", 1.0, 1.35), ("WheelFR", -1.0, 1.35), ("WheelBL", 1.0, -1.35),
                         ("WheelBR", -1.0, -1.35))]
    if armed:
        pieces += [p("Mount", "box", "EnemyDark", (0, 1.85, -0.3), (0.9, 0.45, 1.0)),
                   p("MountGun", "cylinder", "RobotMetal", (0, 1.9, 0.6), (0.16, 1.2, 0.16), (90, 0, 0))]
    return {"name": name, "children": pieces}


def droid_model():
    """A white ball on two legs with a red eye and a gun under it."""
    return {"name": DROID, "children": [
        part("Ball", "sphere", "DroidWhite", (0, 1.9, 0), (1.8, 1.8, 1.8)),
        part("Eye", "sphere", "Visor", (0, 2.15, 0.8), (0.5, 0.35, 0.25)),
        part("LegL", "box", "RobotJoint", (0.5, 0.6, 0), (0.3, 1.2, 0.35)),
        part("LegR", "box", "RobotJoint", (-0.5, 0.6, 0), (0.3, 1.2, 0.35)),
        part("Gun", "cylinder", "EnemyDark", (0, 1.4, 0.8), (0.22, 1.0, 0.22), (90, 0, 0)),
    ]}


def robot_model(name, armour):
    """A humanoid robot 3.4 m tall in `armour`, its gun arm held forward."""
    return {"name": name, "children": [
        part("Torso", "box", armour, (0, 2.2, 0), (1.4, 1.3, 0.8)),
        part("Head", "box", "RobotMetal", (0, 3.15, 0), (0.6, 0.55, 0.6)),
        part("Visor", "box", "Visor", (0, 3.2, 0.31), (0.5, 0.16, 0.04)),
        part("ArmL", "box", armour, (0.9, 2.1, 0), (0.35, 1.2, 0.4)),
        part("GunArm", "box", "EnemyDark", (-0.9, 2.3, 0.5), (0.35, 0.35, 1.3)),
        part("LegL", "box", "RobotJoint", (0.35, 0.8, 0), (0.45, 1.6, 0.5)),
        part("LegR", "box", "RobotJoint", (-0.35, 0.8, 0), (0.45, 1.6, 0.5)),
    ]}


def tank_model():
    """An olive hull on two tracks; the turret is a model of its own, turned by the tank's aim."""
    return {"name": TANK, "children": [
        part("Hull", "box", "TankOlive", (0, 1.0, 0), (3.0, 1.0, 5.2)),
        part("TrackL", "box", "Tyre", (1.7, 0.55, 0), (0.6, 1.1, 5.4)),
        part("TrackR", "box", "Tyre", (-1.7, 0.55, 0), (0.6, 1.1, 5.4)),
        part("Glacis", "box", "TankOlive", (0, 1.2, 2.7), (2.6, 0.5, 0.5), (30, 0, 0)),
    ]}


def turret_model():
    return {"name": "EnemyTurret", "children": [
        part("Turret", "box", "TankOlive", (0, 0, 0), (2.0, 0.8, 2.4)),
        part("Barrel", "cylinder", "EnemyDark", (0, 0.05, 2.3), (0.28, 2.6, 0.28), (90, 0, 0)),
    ]}


def round_template(name, material, size, speed, damage):
    """A glowing round flying straight for 3 seconds, hurting the player's form it hits. It has no
    body to push the form with: its mover sweeps its path each step."""
    return {"name": name, "tag": "EnemyProjectile", "components": [
        {"type": "MoverBullet", "fields": {"Lifetime": 3, "Speed": speed, "SpeedMax": speed,
                                           "Radius": size / 2}},
        {"type": "Damage", "fields": {"Damage": damage}}],
        "children": [part("Glow", "sphere", material, (0, 0, 0), (size, size, size * 3))]}


def spawned_car_template():
    """What the second world's spawner drops: an enemy car a tenth of the size, since the spawner
    scales each copy 5 to 19 times; it falls onto the park's grass and waits there."""
    model = car_model("SpawnedCar", "EnemyRed", 0.1, armed=False)
    model["tag"] = "Enemy"
    model["components"] = [
        {"type": "Rigidbody", "fields": {"mass": 800, "constraints": 8 | 32}},
        box_collider((0.2, 0.22, 0.42), (0, 0.11, 0)),
        {"type": "DamageManager"}]
    return model


def templates():
    out = {CAR: car_model(), DROID: droid_model(), TANK: tank_model(), "EnemyTurret": turret_model(),
           "SpawnedCar": spawned_car_template(),
           "EnemyRound": round_template("EnemyRound", "Flame", 0.3, 45, 30),
           "EnemyShell": round_template("EnemyShell", "Flame", 0.6, 35, 120)}
    for armour, name in zip(("EnemyDark", "EnemyRed", "RobotMetal"), ROBOTS.values()):
        out[name] = robot_model(name, armour)
    return out


# Tuning by level index k: the robots' and tanks' hit points (cars and droids always have 100),
# and the seconds between two shots of a gun (a launcher fires at most every 2 x FireRate).
def robot_hp(k):
    return 100 + 10 * k


def tank_hp(k):
    return 200 + 15 * k


def fire_rate(k, base):
    return round(base * (1 - 0.025 * k), 3)


class Group:
    """The objects of one level or target group: enemies and their waypoints, ids prefixed."""

    def __init__(self, prefix, k):
        self.prefix = prefix
        self.k = k
        self.objects = []
        self.n = 0

    def waypoints(self, eid, points):
        ids = []
        for i, (x, z) in enumerate(points):
            ids.append("%s_wp%d" % (eid, i))
            self.objects.append({"id": ids[-1], "name": "Waypoint", "position": vec((x, 0.1, z))})
        return ids

    def enemy(self, kind, tag, model, collider, pos, yaw, points, speed, hp=None, parts=None):
        """An enemy of `kind`; `parts(eid)` gives its own components and children beyond the model."""
        self.n += 1
        eid = "%s_%s%d" % (self.prefix, kind, self.n)
        receiver = {"HitSound": ["hit"]}
        if hp is not None:
            receiver["HP"] = hp
        components, children = parts(eid) if parts else ([], [])
        path = {"type": "PathFollower", "fields": {"waypoints": self.waypoints(eid, points), "pathMode": 1,
                                                   "speed": speed, "turnDegreesPerSecond": 180}}
        self.objects.append({
            "id": eid, "name": "%s%d" % (kind, self.n), "tag": tag, "position": vec((pos[0], 0.1, pos[1])),
            "rotation": vec((0, yaw, 0)),
            "components": [box_collider(*collider), {"type": "DamageManager", "fields": receiver}, path]
            + components,
            "children": [instance(model, model, (0, 0, 0))] + children})

    def gun(self, eid, pos, missile, rate, spread):
        return {"id": eid + "_gun", "name": "Gun", "position": vec(pos), "components": [
            {"type": "WeaponLauncher", "fields": {
                "Owner": eid, "Missile": missile, "FireRate": fire_rate(self.k, rate), "InfinityAmmo": True,
                "Spread": spread, "ShowHUD": False, "TargetTag": ["Player"]}}]}

    @staticmethod
    def trigger(eid):
        """The fire trigger: the gun fires while a watched form is within 50 m."""
        return {"type": "WeaponController1", "fields": {"WeaponLists": [eid + "_gun"], "target": WATCHED}}

    def car(self, pos, yaw, points=()):
        self.enemy("car", "Enemy", CAR, ((2.0, 2.2, 4.2), (0, 1.1, 0)), pos, yaw, points, 7)

    def droid(self, pos, yaw, points=()):
        def parts(eid):
            droid = {"type": "Droid", "fields": {"noticeRange": 45, "fireRange": 25,
                                                 "chaseSpeed": round(3 + self.k * 0.1, 2), "weapon": eid + "_gun"}}
            return [droid], [self.gun(eid, (0, 1.4, 1.6), "EnemyRound", 0.5, 2)]
        self.enemy("droid", "tank", DROID, ((1.8, 2.8, 1.8), (0, 1.4, 0)), pos, yaw, points, 2.5, parts=parts)

    def robot(self, tag, pos, yaw, points=()):
        """A humanoid robot that faces a form within 30 m, whole, and keeps walking its path."""
        def parts(eid):
            aim = {"type": "EnemyShoot2", "fields": {"Target": WATCHED, "shoot": eid + "_gun"}}
            return [aim, self.trigger(eid)], [self.gun(eid, (-0.9, 2.3, 1.4), "EnemyRound", 0.45, 3)]
        self.enemy("robot", tag, ROBOTS[tag], ((1.6, 3.4, 1.0), (0, 1.7, 0)), pos, yaw, points, 2,
                   hp=robot_hp(self.k), parts=parts)

    def tank(self, pos, yaw, points=()):
        """A tank whose turret follows a form from 300 m; it halts while every watched form is close."""
        def parts(eid):
            aim = {"type": "EnemyShoot1", "fields": {"Target": WATCHED, "shoot": eid + "_turret"}}
            turret = {"id": eid + "_turret", "name": "Turret", "position": [0, 1.9, 0],
                      "children": [instance("EnemyTurret", "EnemyTurret", (0, 0, 0)),
                                   self.gun(eid, (0, 0.05, 3.8), "EnemyShell", 0.9, 1)]}
            return [aim, self.trigger(eid)], [turret]
        self.enemy("tank", "tank2", TANK, ((3.6, 2.4, 5.4), (0, 1.2, 0)), pos, yaw, points, 3,
                   hp=tank_hp(self.k), parts=parts)

    def add(self, kind, pos, yaw, points=()):
        if kind == "car":
            self.car(pos, yaw, points)
        elif kind == "droid":
            self.droid(pos, yaw, points)
        elif kind == "tank":
            self.tank(pos, yaw, points)
        else:
            self.robot(kind, pos, yaw, points)


# Where enemies stand: along a street, `d` metres ahead of a spawn point, in its lane (0, a little
# to the right, where the robot's rocket flies) or the oncoming lane (1), patrolling `reach` metres
# each way along the street.
def ahead(spawn, d, lane=0, reach=10):
    (x, _, z), yaw = spawn
    a = math.radians(yaw)
    fwd = (math.sin(a), math.cos(a))
    left = (-fwd[1], fwd[0])
    off = 6.0 if lane else -0.8
    def at(t):
        return (x + fwd[0] * t + left[0] * off, z + fwd[1] * t + left[1] * off)
    facing = yaw + (180 if lane else 0)
    return at(d), facing, [at(d - reach), at(d + reach)] if reach else []


# Spots over the whole map for the extra enemies: street points of the grid, off the spawn lanes.
STREET_SPOTS = [(x, z) for x in (-200, -120, 40) for z in (-160, -20, 20, 80, 160)] + \
               [(x, z) for z in (-200, -40, 200) for x in (-160, -80, 0, 80, 160)]


def spread(rng, group, kinds):
    """`kinds` spread over the street spots, each on a path along its street."""
    spots = rng.sample(STREET_SPOTS, len(kinds))
    for kind, (x, z) in zip(kinds, spots):
        along_x = z in (-200, -40, 200)
        lane = 3.0 if rng.random() < 0.5 else -3.0
        if along_x:
            pos, points, yaw = (x, z + lane), [(x - 25, z + lane), (x + 25, z + lane)], 90
        else:
            pos, points, yaw = (x + lane, z), [(x + lane, z - 25), (x + lane, z + 25)], 0
        group.add(kind, pos, yaw, [] if kind == "tank" and rng.random() < 0.4 else points)


# How a level's line of targets stands ahead of the spawn point: clear of the first 80 m of street,
# where a form driven at full speed from its spawn point would meet them, so the player walks or
# drives up to them. A rocket fired from the robot's shoulder, a little downwards, meets the street
# about 88 m ahead, so the player closes in before firing; the unarmed cars stand closer together.
CLEAR_LANE = 90


def spacing(theme):
    """(first, step, reach) in metres."""
    return (CLEAR_LANE, 7, 1.5) if theme == ["car"] else (CLEAR_LANE, 12, 4)


def line_up(group, spawn, kinds, spaced=(CLEAR_LANE, 12, 4), lane=0, skip=0):
    """`kinds` one behind the other ahead of the spawn point, each patrolling its stretch of lane;
    the first `skip` places are another group's."""
    first, step, reach = spaced
    for i, kind in enumerate(kinds):
        pos, yaw, points = ahead(spawn, first + (skip + i) * step, lane=lane, reach=reach)
        group.add(kind, pos, yaw, points)


# What each level hunts: the first world's five target groups, and the second world's levels.
WORLD1_THEMES = [["car"], ["droid"], ["tank1"], ["tank"], ["tank3", "Enemy1"]]
WORLD2_THEMES = [["tank1"], ["tank3"], ["Enemy1"], ["tank1", "tank"], ["tank3", "Enemy1"],
                 ["tank1", "droid"], ["Enemy1", "tank3"], ["tank", "tank1"], ["tank3", "tank"],
                 ["Enemy1", "tank1", "tank"]]
# The extras of a level's own group, chosen from these.
MIXED = ["car", "droid", "tank1", "tank3", "Enemy1", "tank"]
SHOOTERS = ["tank1", "tank3", "Enemy1", "tank"]


def themed(theme, count):
    return [theme[i % len(theme)] for i in range(count)]


def target_group(i):
    """The first world's target group i (levels i and i + 5): its theme's enemies ahead of spawn i,
    as many as level i's goal."""
    g = Group("targets%d" % i, i)
    line_up(g, SPAWNS[i], themed(WORLD1_THEMES[i], GOALS[i]), spacing(WORLD1_THEMES[i]))
    return g.objects


def level_group(k):
    """Level k's own enemies: more of them, and more shooters, as k rises. In the first world they
    add to the target group's; the second world's shared target group holds no level's goal, so
    its levels line up their whole goal here. Guards in the oncoming lane, and extras spread over
    the map."""
    rng = random.Random(1000 + k)
    g = Group("mode%d_%d" % (k // 10 + 1, k % 10), k)
    spawn = SPAWNS[k % 5]
    if k < 10:
        have = GOALS[k % 5]
        theme = WORLD1_THEMES[k % 5]
        line_up(g, spawn, themed(theme, GOALS[k] - have), spacing(theme), skip=have)
    else:
        line_up(g, spawn, themed(WORLD2_THEMES[k - 10], GOALS[k]))
    guards = k // 3
    line_up(g, spawn, [rng.choice(SHOOTERS) for _ in range(guards)], (70, 30, 6), lane=1)
    extras = 1 + (k % 10) // 2 + (2 if k >= 10 else 0)
    spread(rng, g, [rng.choice(MIXED) for _ in range(extras)])
    return g.objects


def second_world_targets():
    """The second world's target group: a spawner dropping enemy cars in the park, and two tanks
    guarding the bridges."""
    g = Group("targets5", 10)
    g.tank((-40, -80), 0)
    g.tank((120, -80), 180)
    g.objects.append({"name": "Spawner", "position": [40, 0, 80], "components": [
        {"type": "Spawner", "fields": {"ObjectSpawn": "SpawnedCar", "TimeSpawn": 20, "ObjectCount": 4,
                                       "Radiun": 12}}]})
    return g.objects


def fill_groups(groups):
    """Fills the level and target groups, objects by id: "mode1_K", "mode2_K", "targets_I"."""
    for i in range(5):
        groups["targets_%d" % i]["children"] = target_group(i)
    groups["targets_5"]["children"] = second_world_targets()
    for k in range(20):
        groups["mode%d_%d" % (k // 10 + 1, k % 10)]["children"] = level_group(k)
