"""The wiring of "The City 1": the main camera with its follow cameras and dialogs, the mission
controller on "controls" and the objects its fields name (spawn points, level and target
groups, the minimap)."""

import math

from .forms import FORMS
from .objects import vec

# How many level groups of each world and target groups the level table uses.
LEVEL_GROUPS = 10
TARGET_GROUPS = 6


def main_camera(spawn):
    """The camera behind the robot at `spawn` ((x, y, z), yaw)."""
    (x, y, z), yaw = spawn
    a = math.radians(yaw)
    fwd = (math.sin(a), 0, math.cos(a))
    dist, height = 13.0, 5.5
    pos = (x - fwd[0] * dist, y + height, z - fwd[2] * dist)
    pitch = math.degrees(math.atan2(height - 2.2, dist))
    return {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": vec(pos),
            "rotation": vec((pitch, yaw, 0)),
            "components": [
                {"type": "Camera", "fields": {"fieldOfView": 60, "nearClip": 0.3, "farClip": 2000,
                                              "backgroundColor": [0.78, 0.88, 0.98, 1]}},
                {"type": "AudioSource", "fields": {"clip": "music", "loop": True, "volume": 0.5,
                                                   "playOnEnable": True}},
                {"type": "SmoothFollow", "fields": {"target": "robotcam", "distance": dist, "height": height,
                                                    "playercam": "robotcam", "playercam1": "robotcam",
                                                    "truck_camrotation": "robotcam"}},
                {"type": "BikeCamera", "enabled": False, "fields": {"target": "bike", "distance": 9, "height": 4}},
                {"type": "GameDialogs", "fields": {"btn_Paused": "pausebtn", "timebg": "timebg",
                                                   "GameControls": "gamecontrols", "rcccanvas": "carpanel"}},
            ]}


def controls_object(spawn_count):
    """The mission controller: every field names an object of this scene by its id."""
    fields = {
        "players": FORMS,
        "playercams": ["robotcam", "transformview"],
        "playercanvas": ["carpanel", "bikepanel"],
        "transformeffects": ["effect1", "effect2"],
        "flyuibtns": ["takeoff", "landing"],
        "Animrobot": "animrobot",
        "p_joystick": "joystick",
        "Mode1": ["mode1_%d" % i for i in range(LEVEL_GROUPS)],
        "Mode2": ["mode2_%d" % i for i in range(LEVEL_GROUPS)],
        "targets": ["targets_%d" % i for i in range(TARGET_GROUPS)],
        "Playerpos": ["playerpos%d" % i for i in range(spawn_count)],
        "statement": "statement",
        "missionStatement": "briefing",
        "totalstatementtext": "goal",
        "TotalCarstext": "counter",
        "leveltext": "level",
        "completed": "completed",
        "lockText": "locktext",
        "UnlockHeliplane_text": "heliplanetext",
        "showText1": "showtext1",
        "showText2": "showtext2",
        "Snakebtn": "snakebtn",
        "Carbtn": "carbtn",
        "Mapplayer": "minimap",
        "audio": "controls",
        "transformsound": "transform",
    }
    return {"id": "controls", "name": "controls", "tag": "controls",
            "components": [{"type": "RoboTransformControler", "fields": fields}, {"type": "AudioSource"}]}


def mission_objects(spawns):
    """The spawn points, the level and target groups (all off until the level set-up), the minimap."""
    objects = []
    for i, (pos, yaw) in enumerate(spawns):
        objects.append({"id": "playerpos%d" % i, "name": "Playerpos%d" % i, "position": vec(pos),
                        "rotation": vec((0, yaw, 0))})
    for prefix, count in (("Mode1_", LEVEL_GROUPS), ("Mode2_", LEVEL_GROUPS), ("targets_", TARGET_GROUPS)):
        for i in range(count):
            objects.append({"id": ("%s%d" % (prefix, i)).lower(), "name": "%s%d" % (prefix, i), "active": False})
    objects.append({"id": "minimap", "name": "Mapplayer", "components": [
        {"type": "MinimapController", "fields": {"player": "robot", "corner": 1}}]})
    return objects
