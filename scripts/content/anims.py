"""Writes content/animations.json: the animation graphs of the robot, the leopard, the transforming
robot and the change's flash. Clips key the named parts of forms.py (Torso, Head, ArmL, ArmR,
LegL, LegR; the leopard's LegFL.., Tail, Head) as changes from their pose in the model: an offset
to the position, a turn in Euler degrees after the rotation, a factor on the scale. A part turned
by +X swings its lower end backwards (-Z): the models face +Z."""

import math

from .writer import write_indented

ROBOT_MOVES = {"go": (0, 0, 6.0), "back": (0, 0, -5.0), "left": (-5.0, 0, 0), "right": (5.0, 0, 0)}
MOVE_SECONDS = 0.5


def wave(length, amplitude, axis=0, phase=0.0, offset=0.0, steps=8):
    """Keys of a loop: amplitude x sin over one cycle of `length` seconds on one axis."""
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        v = [0.0, 0.0, 0.0]
        v[axis] = round(offset + amplitude * math.sin(2 * math.pi * (i / steps + phase)), 4)
        keys.append([round(t, 4)] + v)
    return keys


def keys(*points):
    """[time, x, y, z] keys from (time, (x, y, z)) pairs."""
    return [[t] + list(v) for t, v in points]


def gait(length, leg, arm, bob, events=True):
    """A walking or running cycle: legs and arms in opposition, the torso bobbing twice a cycle."""
    clip = {"length": length, "loop": True, "tracks": {
        "LegL": {"rotation": wave(length, -leg)},
        "LegR": {"rotation": wave(length, leg)},
        "ArmL": {"rotation": wave(length, arm)},
        "ArmR": {"rotation": wave(length, -arm)},
        "Torso": {"position": [[k[0], 0, abs(k[2]), 0] for k in wave(length, bob, axis=1)],
                  "rotation": wave(length, 4, axis=1)},
        "Head": {"position": [[k[0], 0, abs(k[2]), 0] for k in wave(length, bob, axis=1)]},
    }}
    if events:
        clip["events"] = [{"time": round(length * 0.25, 4), "name": "footstep"},
                          {"time": round(length * 0.75, 4), "name": "footstep"}]
    return clip


def move_clip(motion, lean, legs):
    """A dash: a lean into the direction, a stride of the legs, and the motion that carries the
    robot's rigid body (`RootMotion`) for the clip's time."""
    m = MOVE_SECONDS
    lx, lz = lean
    return {"length": m, "loop": False, "motion": list(motion), "tracks": {
        "Torso": {"rotation": keys((0, (0, 0, 0)), (0.12, (lx, 0, lz)), (m - 0.1, (lx, 0, lz)), (m, (0, 0, 0)))},
        "Head": {"position": keys((0, (0, 0, 0)), (0.12, (lz * -0.012, -0.08, lx * 0.012)),
                                  (m - 0.1, (lz * -0.012, -0.08, lx * 0.012)), (m, (0, 0, 0)))},
        "LegL": {"rotation": keys((0, (0, 0, 0)), (0.15, legs[0]), (m - 0.1, legs[0]), (m, (0, 0, 0)))},
        "LegR": {"rotation": keys((0, (0, 0, 0)), (0.15, legs[1]), (m - 0.1, legs[1]), (m, (0, 0, 0)))},
        "ArmL": {"rotation": keys((0, (0, 0, 0)), (0.15, (-legs[0][0], 0, -12)), (m, (0, 0, 0)))},
        "ArmR": {"rotation": keys((0, (0, 0, 0)), (0.15, (-legs[1][0], 0, 12)), (m, (0, 0, 0)))},
    }}


def robot_graph():
    clips = {
        "idle": {"length": 2.0, "loop": True, "tracks": {
            "Torso": {"position": wave(2.0, 0.025, axis=1)},
            "Head": {"position": wave(2.0, 0.025, axis=1), "rotation": wave(2.0, 6, axis=1, steps=4)},
            "ArmL": {"rotation": wave(2.0, 3, axis=2, phase=0.25)},
            "ArmR": {"rotation": wave(2.0, -3, axis=2, phase=0.25)},
        }},
        "walk": gait(1.0, 28, 22, 0.06),
        "run": gait(0.6, 48, 45, 0.12),
        # Arms spread, legs trailing: the pose of a robot flying forward.
        "fly": {"length": 1.6, "loop": True, "tracks": {
            "LegL": {"rotation": wave(1.6, 4, offset=35)},
            "LegR": {"rotation": wave(1.6, 4, phase=0.5, offset=30)},
            "ArmL": {"rotation": keys((0, (-20, 0, -35)), (0.8, (-24, 0, -40)), (1.6, (-20, 0, -35)))},
            "ArmR": {"rotation": keys((0, (-20, 0, 35)), (0.8, (-24, 0, 40)), (1.6, (-20, 0, 35)))},
            "Torso": {"position": wave(1.6, 0.05, axis=1)},
            "Head": {"position": wave(1.6, 0.05, axis=1)},
        }},
        # The right arm comes up to aim along the rocket's line, kicks back as it leaves, and drops.
        "fire": {"length": 0.6, "loop": False, "events": [{"time": 0.15, "name": "fire"}], "tracks": {
            "ArmR": {"rotation": keys((0, (0, 0, 0)), (0.12, (-88, 0, 4)), (0.18, (-74, 0, 4)),
                                      (0.45, (-86, 0, 4)), (0.6, (0, 0, 0)))},
            "ArmL": {"rotation": keys((0, (0, 0, 0)), (0.12, (-30, 0, -8)), (0.45, (-30, 0, -8)), (0.6, (0, 0, 0)))},
        }},
        "go": move_clip(ROBOT_MOVES["go"], (14, 0), ((-40, 0, 0), (30, 0, 0))),
        "back": move_clip(ROBOT_MOVES["back"], (-12, 0), ((25, 0, 0), (-30, 0, 0))),
        "left": move_clip(ROBOT_MOVES["left"], (0, 12), ((0, 0, -25), (0, 0, -8))),
        "right": move_clip(ROBOT_MOVES["right"], (0, -12), ((0, 0, 8), (0, 0, 25))),
    }
    base_states = {
        "move": {"blend": ["horizontal", "vertical"], "points": [[0, "idle"], [0.5, "walk"], [1, "run"]]},
        "fly": {"clip": "fly"},
    }
    base_transitions = [
        {"from": "*", "to": "fly", "when": [{"parameter": "flymode", "is": True}], "blend": 0.3},
        {"from": "fly", "to": "move", "when": [{"parameter": "flymode", "is": False}], "blend": 0.3},
    ]
    for name in ROBOT_MOVES:
        base_states[name] = {"clip": name}
        base_transitions.append({"from": "move", "to": name, "when": [{"parameter": name}], "blend": 0.08})
        base_transitions.append({"from": name, "to": "move", "atEnd": True, "blend": 0.15})
    params = {"horizontal": "float", "vertical": "float", "flymode": "bool", "fireplay": "trigger"}
    params.update({name: "trigger" for name in ROBOT_MOVES})
    return {
        "parameters": params,
        "clips": clips,
        "layers": [
            {"name": "body", "entry": "move", "states": base_states, "transitions": base_transitions},
            {"name": "arms", "entry": "none", "states": {"none": {}, "fire": {"clip": "fire"}}, "transitions": [
                {"from": "none", "to": "fire", "when": [{"parameter": "fireplay"}], "blend": 0.05},
                {"from": "fire", "to": "none", "atEnd": True, "blend": 0.15},
            ]},
        ],
    }


def leopard_graph():
    """Played by name ("run", "idle") by `LeopardJoyStick`: a gallop of the four legs, the tail
    streaming back; at rest the tail sways and the head looks about."""
    run = 0.5
    return {
        "clips": {
            "idle": {"length": 2.4, "loop": True, "tracks": {
                "Tail": {"rotation": wave(2.4, 18, axis=1, steps=6)},
                "Head": {"rotation": wave(2.4, 8, axis=1, phase=0.25, steps=6)},
            }},
            "run": {"length": run, "loop": True, "tracks": {
                "LegFL": {"rotation": wave(run, -40)},
                "LegFR": {"rotation": wave(run, -40, phase=0.1)},
                "LegBL": {"rotation": wave(run, 40)},
                "LegBR": {"rotation": wave(run, 40, phase=0.1)},
                "Tail": {"rotation": wave(run, 10, axis=1, offset=0)},
                "Head": {"rotation": wave(run, 5, phase=0.25)},
            }, "events": [{"time": 0.0, "name": "footstep"}, {"time": 0.25, "name": "footstep"}]},
        },
        "layers": [{"name": "body", "entry": "idle",
                    "states": {"idle": {"clip": "idle"}, "run": {"clip": "run"}}}],
    }


CHANGE_SECONDS = 2.5  # the robot-to-vehicle sequence's time from "start" to the vehicle
BACK_SECONDS = 3.5  # the vehicle-to-form sequence's time, from its start to the new form

# The shapes of the change in the order of the transforming robot's "vehicle" (the shape it
# folds into) and "source" (the shape it unfolds from) parameters; the controller's table of
# shapes lists them in the same order.
SHAPES = ["robot", "car", "bike", "helicopter", "plane", "truck", "leopard"]

# The form each fold ends in. Each is (part, channel) -> the change at the end; the robot's own
# shape is no change at all.
FOLDS = {
    "robot": {},
    # Low and long: the torso tips forward into the bonnet, the head sinks into it, the legs
    # swing back into the tail and the arms lie along the sides.
    "car": {("Torso", "rotation"): (90, 0, 0), ("Torso", "position"): (0, -0.75, 0.2),
            ("Head", "position"): (0, -1.75, 1.55), ("Head", "scale"): (0.7, 0.7, 0.7),
            ("ArmL", "rotation"): (-90, 0, 0), ("ArmL", "position"): (0.08, -1.35, 0.4),
            ("ArmR", "rotation"): (-90, 0, 0), ("ArmR", "position"): (-0.08, -1.35, 0.4),
            ("LegL", "rotation"): (90, 0, 0), ("LegL", "position"): (0, -0.45, -0.35),
            ("LegR", "rotation"): (90, 0, 0), ("LegR", "position"): (0, -0.45, -0.35)},
    # Narrow: the legs close together into the back wheel's arm, the torso leans into the tank,
    # the arms reach forward into the fork and the head drops behind them.
    "bike": {("Torso", "rotation"): (70, 0, 0), ("Torso", "position"): (0, -0.55, 0.1),
             ("Torso", "scale"): (0.6, 1, 1),
             ("Head", "position"): (0, -1.2, 0.9), ("Head", "scale"): (0.7, 0.7, 0.7),
             ("ArmL", "rotation"): (-60, 0, 0), ("ArmL", "position"): (0.55, -0.8, 0.5),
             ("ArmR", "rotation"): (-60, 0, 0), ("ArmR", "position"): (-0.55, -0.8, 0.5),
             ("LegL", "rotation"): (75, 0, 0), ("LegL", "position"): (0.22, -0.5, -0.2),
             ("LegR", "rotation"): (75, 0, 0), ("LegR", "position"): (-0.22, -0.5, -0.2)},
    # Upright cabin: the arms rise straight up into the rotor mast, the legs swing back together
    # into the tail boom, the head sinks into the cabin's front.
    "helicopter": {("Torso", "position"): (0, -0.4, 0),
                   ("Head", "position"): (0, -0.9, 0.45),
                   ("ArmL", "rotation"): (0, 0, 180), ("ArmL", "position"): (0.6, 0.3, 0),
                   ("ArmR", "rotation"): (0, 0, 180), ("ArmR", "position"): (-0.6, 0.3, 0),
                   ("LegL", "rotation"): (90, 0, 0), ("LegL", "position"): (0.25, 0.4, -0.5),
                   ("LegR", "rotation"): (90, 0, 0), ("LegR", "position"): (-0.25, 0.4, -0.5)},
    # A fuselage with wings: the torso tips forward, the arms stretch out to the sides as wings,
    # the legs trail behind as the tail, the head comes forward as the nose.
    "plane": {("Torso", "rotation"): (90, 0, 0), ("Torso", "position"): (0, -0.4, 0.3),
              ("Head", "position"): (0, -1.4, 1.7), ("Head", "scale"): (0.8, 0.8, 0.8),
              ("ArmL", "rotation"): (0, 0, -90), ("ArmL", "position"): (0.1, -1.1, 0.3),
              ("ArmR", "rotation"): (0, 0, 90), ("ArmR", "position"): (-0.1, -1.1, 0.3),
              ("LegL", "rotation"): (90, 0, 0), ("LegL", "position"): (0.15, -0.1, -0.6),
              ("LegR", "rotation"): (90, 0, 0), ("LegR", "position"): (-0.15, -0.1, -0.6)},
    # A tall cab in front and a long box behind: the torso stays upright, widens and steps
    # forward as the cab with the head sunk into its roof; the legs swing back level and swell
    # into the load bed, the arms lie back along its top edges.
    "truck": {("Torso", "position"): (0, -0.35, 1.6), ("Torso", "scale"): (1.7, 1.15, 1.3),
              ("Head", "position"): (0, -0.7, 1.75), ("Head", "scale"): (0.8, 0.8, 0.8),
              ("ArmL", "rotation"): (90, 0, 0), ("ArmL", "position"): (-0.3, -0.1, -0.4),
              ("ArmL", "scale"): (1.4, 1.9, 1.4),
              ("ArmR", "rotation"): (90, 0, 0), ("ArmR", "position"): (0.3, -0.1, -0.4),
              ("ArmR", "scale"): (1.4, 1.9, 1.4),
              ("LegL", "rotation"): (90, 0, 0), ("LegL", "position"): (-0.35, -0.2, -0.2),
              ("LegL", "scale"): (2.2, 2.6, 1.8),
              ("LegR", "rotation"): (90, 0, 0), ("LegR", "position"): (0.35, -0.2, -0.2),
              ("LegR", "scale"): (2.2, 2.6, 1.8)},
    # On all fours: the torso tips forward level as the body, the head comes forward to its
    # front, the arms reach down in front as the forelegs and the legs step back as the hind legs.
    "leopard": {("Torso", "rotation"): (90, 0, 0), ("Torso", "position"): (0, -0.15, -0.45),
                ("Head", "position"): (0, -0.8, 1.55), ("Head", "rotation"): (-10, 0, 0),
                ("ArmL", "rotation"): (-8, 0, 0), ("ArmL", "position"): (0.44, -0.8, 1.05),
                ("ArmR", "rotation"): (-8, 0, 0), ("ArmR", "position"): (-0.44, -0.8, 1.05),
                ("LegL", "rotation"): (12, 0, 0), ("LegL", "position"): (-0.1, 0.05, -1.0),
                ("LegR", "rotation"): (12, 0, 0), ("LegR", "position"): (0.1, 0.05, -1.0)},
}
# When each part moves: folding, the body first and the limbs after it; unfolding, the limbs
# first and the body after them, each within the span given.
FOLD_TIMES = {"Torso": (0.12, 0.64), "Head": (0.24, 0.72), "ArmL": (0.2, 0.76), "ArmR": (0.2, 0.76),
              "LegL": (0.24, 0.84), "LegR": (0.24, 0.84)}
UNFOLD_TIMES = {"Torso": (0.3, 0.88), "Head": (0.36, 0.92), "ArmL": (0.18, 0.76), "ArmR": (0.18, 0.76),
                "LegL": (0.1, 0.64), "LegR": (0.1, 0.64)}


def rest(channel):
    return (1, 1, 1) if channel == "scale" else (0, 0, 0)


def change_clip(source, steps, length):
    """A clip from the shape `source` through `steps`, [(shape, times, (start, end))...]: each part
    goes from the shape before to `shape` within its span of `times`, scaled into start..end
    seconds. The last shape is held to `length`."""
    shapes = [source] + [shape for shape, _, _ in steps]
    channels = sorted({key for shape in shapes for key in FOLDS[shape]})
    tracks = {}
    for name, channel in channels:
        before = FOLDS[source].get((name, channel), rest(channel))
        points = [(0, before)]
        for shape, times, (start, end) in steps:
            after = FOLDS[shape].get((name, channel), rest(channel))
            t0, t1 = times[name]
            points += [(round(start + (end - start) * t0, 4), before),
                       (round(start + (end - start) * t1, 4), after)]
            before = after
        points.append((length, before))
        tracks.setdefault(name, {})[channel] = keys(*points)
    return {"length": length, "loop": False, "tracks": tracks,
            "events": [{"time": length, "name": "folded"}]}


def change_steps(source, target):
    """The robot folds into a vehicle over the first sequence's time; over the second one it
    unfolds from the vehicle, and from one vehicle to another it stands up as the robot between
    the two shapes."""
    if source == "robot":
        return [(target, FOLD_TIMES, (0, CHANGE_SECONDS))], CHANGE_SECONDS
    if target == "robot":
        return [("robot", UNFOLD_TIMES, (0, BACK_SECONDS))], BACK_SECONDS
    return [("robot", UNFOLD_TIMES, (0.1, 1.7)), (target, FOLD_TIMES, (1.5, 3.4))], BACK_SECONDS


def transform_graph():
    """The transforming robot's change while "start" is true, the shape reached held until the
    new form appears: "source" picks the shape it starts in, "vehicle" the one it ends in."""
    states = {"rest": {}}
    clips = {}
    transitions = []
    for i, source in enumerate(SHAPES):
        for j, target in enumerate(SHAPES):
            if i == j:
                continue
            name = "%s-%s" % (source, target)
            clips[name] = change_clip(source, *change_steps(source, target))
            states[name] = {"clip": name}
            transitions.append({"from": "rest", "to": name, "when": [
                {"parameter": "start", "is": True},
                {"parameter": "source", "above": i - 0.5},
                {"parameter": "source", "below": i + 0.5},
                {"parameter": "vehicle", "above": j - 0.5},
                {"parameter": "vehicle", "below": j + 0.5}]})
            transitions.append({"from": name, "to": "rest", "when": [{"parameter": "start", "is": False}]})
    return {
        "parameters": {"start": "bool", "vehicle": "float", "source": "float"},
        "clips": clips,
        "layers": [{"name": "body", "entry": "rest", "states": states, "transitions": transitions}],
    }


FLASH_SECONDS = 1.5  # the effects' time on screen in both sequences


def flash_graph():
    """The change's flash: nothing until just before the effects end, then a burst of light
    that swells over the form and collapses as the new form appears."""
    f = FLASH_SECONDS
    tiny = (0.01, 0.01, 0.01)
    return {
        "clips": {"flash": {"length": f, "loop": False, "tracks": {
            "Flash": {"scale": keys((0, tiny), (f - 0.25, tiny), (f - 0.1, (380, 380, 380)),
                                    (f - 0.03, (300, 300, 300)), (f, tiny))}}}},
        "layers": [{"name": "light", "entry": "flash", "states": {"flash": {"clip": "flash"}}}],
    }


def graphs():
    return {"robot": robot_graph(), "leopard": leopard_graph(), "transform": transform_graph(),
            "transformflash": flash_graph()}


def files():
    """(path under the content folder, data, writer) of the file this module generates."""
    return [("animations.json", {"graphs": graphs()}, write_indented)]
