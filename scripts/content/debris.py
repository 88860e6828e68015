"""The debris that takes a destroyed enemy's place: "CarDebris" (an enemy car or a traffic car),
"DroidDebris" (a droid), "RobotDebris" (a humanoid robot) and "TankDebris" (a tank). Each is a root
standing on the ground with its pieces as direct children; the destruction detaches every piece,
gives it its own body, throws it up and apart, and removes it 3 seconds later.

Every piece is tagged "Particle", so rounds fly through a wreck to what stands behind it. Each
carries its own light body (the impulse of the throw is the same for all, so a heavy hull barely
lifts while a door flies), a box collider, so the pieces bounce on the street instead of falling
through it, and a shadow, so they read against the ground. Some pieces smoulder.

A wreck costs the fight's frame little: its pieces are debris bodies, which fall through one
another and meet everything else (a wreck every few seconds would otherwise make hundreds of
touching pairs), they stop turning soon (a wheel would roll on down the street), and a piece that
has landed and stopped leaves physics (DebrisRest) and lies there until its removal."""

# A piece's body: it turns against a drag, so that it settles within about a second of landing.
PIECE_ANGULAR_DRAG = 2.0

from .effects import emitter
from .objects import box_collider, part


def piece(name, mesh_name, material, pos, scale, mass, rot=None, smoke=False):
    """One piece of a wreck: a mesh with its body and collider, trailing smoke when `smoke` (the
    emitter sits on the piece itself: a child would be broken off as a piece of its own)."""
    body = {"type": "Rigidbody", "fields": {"mass": mass, "angularDrag": PIECE_ANGULAR_DRAG, "isDebris": True}}
    extra = [body, box_collider((1, 1, 1)), {"type": "DebrisRest"}]
    if smoke:
        extra.append(emitter(burstCount=0, rate=16, duration=3.0, startColor=[0.2, 0.19, 0.18, 0.8],
                             endColor=[0.45, 0.45, 0.46, 0], lifetime=1.2, speed=1.2, spread=0.3, gravity=2.5,
                             startSize=0.6, endSize=2.0, additive=False, maxParticles=24))
    return dict(part(name, mesh_name, material, pos, scale, rot, shadow=True, extra=extra), tag="Particle")


def wreck(name, pieces):
    """The root stands on the ground where the enemy stood; the burnt hull is its heaviest piece."""
    return {"name": name, "tag": "Particle", "children": pieces}


def car_debris():
    # An enemy car 4.5 m long.
    paint, trim = "EnemyRed", "EnemyDark"
    return wreck("CarDebris", [
        piece("Hull", "box", "Debris", (0, 0.6, 0), (1.8, 0.5, 4.2), 12),
        piece("Roof", "box", paint, (0, 1.2, -0.3), (1.6, 0.1, 2.0), 2, smoke=True),
        piece("Bonnet", "box", paint, (0, 0.95, 1.45), (1.8, 0.08, 1.3), 2),
        piece("Boot", "box", paint, (0, 0.95, -1.7), (1.8, 0.1, 0.8), 2),
        piece("DoorL", "box", paint, (-0.95, 0.75, -0.1), (0.06, 0.6, 1.3), 1.5),
        piece("DoorR", "box", paint, (0.95, 0.75, -0.1), (0.06, 0.6, 1.3), 1.5),
        piece("BumperFront", "box", trim, (0, 0.45, 2.2), (1.9, 0.22, 0.16), 1.5),
        piece("BumperBack", "box", trim, (0, 0.45, -2.2), (1.9, 0.22, 0.16), 1.5),
        piece("Engine", "box", trim, (0, 0.8, 1.3), (0.9, 0.4, 0.7), 3, smoke=True),
        piece("WheelFL", "cylinder", "Tyre", (-0.9, 0.36, 1.4), (0.72, 0.26, 0.72), 1.5, rot=(0, 0, 90)),
        piece("WheelFR", "cylinder", "Tyre", (0.9, 0.36, 1.4), (0.72, 0.26, 0.72), 1.5, rot=(0, 0, 90)),
        piece("WheelBL", "cylinder", "Tyre", (-0.9, 0.36, -1.4), (0.72, 0.26, 0.72), 1.5, rot=(0, 0, 90)),
        piece("WheelBR", "cylinder", "Tyre", (0.9, 0.36, -1.4), (0.72, 0.26, 0.72), 1.5, rot=(0, 0, 90)),
    ])


def droid_debris():
    # A droid about 2 m high: a dome on a round body over three legs.
    shell, trim = "DroidWhite", "EnemyDark"
    return wreck("DroidDebris", [
        piece("Hull", "cylinder", "Debris", (0, 1.0, 0), (1.2, 0.5, 1.2), 8),
        piece("Dome", "sphere", shell, (0, 1.6, 0), (1.0, 0.7, 1.0), 2, smoke=True),
        piece("Eye", "sphere", "Flame", (0, 1.6, 0.45), (0.25, 0.25, 0.12), 0.5),
        piece("Gun", "cylinder", trim, (0.7, 1.1, 0.3), (0.14, 0.9, 0.14), 1, rot=(90, 0, 0)),
        piece("PlateL", "box", shell, (-0.62, 1.0, 0), (0.08, 0.6, 0.9), 1.5),
        piece("PlateR", "box", shell, (0.62, 1.0, 0), (0.08, 0.6, 0.9), 1.5),
        piece("Leg0", "box", trim, (0, 0.4, 0.4), (0.14, 0.8, 0.14), 1),
        piece("Leg1", "box", trim, (-0.36, 0.4, -0.25), (0.14, 0.8, 0.14), 1),
        piece("Leg2", "box", trim, (0.36, 0.4, -0.25), (0.14, 0.8, 0.14), 1),
    ])


def robot_debris():
    # A humanoid robot 3 m high: the limbs fly off its pelvis.
    plate, joint = "EnemyDark", "RobotMetal"
    return wreck("RobotDebris", [
        piece("Hull", "box", "Debris", (0, 1.15, 0), (0.9, 0.35, 0.6), 8),
        piece("Chest", "box", plate, (0, 1.9, 0), (1.1, 0.9, 0.75), 4, smoke=True),
        piece("Head", "box", plate, (0, 2.65, 0), (0.5, 0.45, 0.5), 1.5),
        piece("Visor", "box", "Flame", (0, 2.68, 0.27), (0.42, 0.12, 0.06), 0.5),
        piece("ArmL", "box", joint, (-0.8, 1.8, 0), (0.3, 0.95, 0.35), 1.5),
        piece("ArmR", "box", joint, (0.8, 1.8, 0), (0.3, 0.95, 0.35), 1.5),
        piece("FistL", "box", plate, (-0.8, 1.15, 0), (0.34, 0.3, 0.36), 1),
        piece("FistR", "box", plate, (0.8, 1.15, 0), (0.34, 0.3, 0.36), 1),
        piece("LegL", "box", joint, (-0.3, 0.5, 0), (0.4, 1.0, 0.45), 2),
        piece("LegR", "box", joint, (0.3, 0.5, 0), (0.4, 1.0, 0.45), 2),
    ])


def tank_debris():
    # A tank 6 m long: the hull stays low and heavy, the turret and its gun are thrown off.
    olive = "TankOlive"
    return wreck("TankDebris", [
        piece("Hull", "box", "Debris", (0, 0.8, 0), (3.0, 0.8, 5.6), 30),
        piece("Turret", "box", olive, (0, 1.6, -0.3), (1.8, 0.7, 2.2), 8, smoke=True),
        piece("Barrel", "cylinder", olive, (0, 1.65, 2.2), (0.22, 3.0, 0.22), 2, rot=(90, 0, 0)),
        piece("Hatch", "cylinder", "EnemyDark", (0, 2.05, -0.5), (0.6, 0.12, 0.6), 1),
        piece("TrackL", "box", "Tyre", (-1.6, 0.45, 0), (0.55, 0.9, 5.8), 5),
        piece("TrackR", "box", "Tyre", (1.6, 0.45, 0), (0.55, 0.9, 5.8), 5, smoke=True),
        piece("SkirtL", "box", olive, (-1.6, 1.0, 0), (0.3, 0.25, 5.2), 2),
        piece("SkirtR", "box", olive, (1.6, 1.0, 0), (0.3, 0.25, 5.2), 2),
        piece("Engine", "box", "EnemyDark", (0, 1.3, -2.3), (1.4, 0.3, 0.9), 3),
    ])


def templates():
    return {"CarDebris": car_debris(), "DroidDebris": droid_debris(), "RobotDebris": robot_debris(),
            "TankDebris": tank_debris()}
