"""The wiring of "The City 1": the main camera with its follow cameras, dialogs and timer, the
mission controller on "controls" and the objects its fields name (spawn points, level and target
groups, the minimap), the mission's start and intro, the ad wrapper and the analytics check."""

import math

from . import weapons
from .city_geometry import QUAY_X, WATER_Y
from .enemies import fill_groups
from .forms import FORMS
from .objects import box_collider, vec
from .underwater import underwater_view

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
                                                    "truck_camrotation": "robotcam", "maxHeightLag": 4}},
                {"type": "BikeCamera", "enabled": False, "fields": {"target": "bike", "distance": 9, "height": 4}},
                underwater_view(),
                {"type": "GameDialogs", "fields": {
                    "btn_Paused": "pausebtn", "timebg": "timebg", "GameControls": "gamecontrols",
                    "rcccanvas": "carpanel", "paused": "paused", "success": "success", "failed": "failed",
                    "timesup": "timesup", "gameover": "gameover", "DiagetHealth": "gethealth",
                    "GetMoreNitros": "nitros", "DirectionPanal": "directions", "DialogMission": "missiondialog",
                    "zoomSprite": "zoomsprite", "buttonSound": "click", "finalTime": "finaltime"}},
                # Counts down once the intro or the start button enables it.
                {"type": "TimeController", "enabled": False, "fields": {
                    "timeTM": "timer", "buttonPaused": "pausebtn", "GameControls": "gamecontrols",
                    "zoomSprite": "zoomsprite"}},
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
            "components": [{"type": "RoboTransformControler", "fields": fields}, {"type": "AudioSource"}] +
            weapons.controls_components()}


def mission_objects(spawns):
    """The spawn points, the level and target groups with their enemies (all off until the level set-up),
    the minimap."""
    objects = []
    for i, (pos, yaw) in enumerate(spawns):
        objects.append({"id": "playerpos%d" % i, "name": "Playerpos%d" % i, "position": vec(pos),
                        "rotation": vec((0, yaw, 0))})
    for prefix, count in (("Mode1_", LEVEL_GROUPS), ("Mode2_", LEVEL_GROUPS), ("targets_", TARGET_GROUPS)):
        for i in range(count):
            objects.append({"id": ("%s%d" % (prefix, i)).lower(), "name": "%s%d" % (prefix, i), "active": False})
    fill_groups({o["id"]: o for o in objects})
    objects.append({"id": "minimap", "name": "Mapplayer", "components": [
        {"type": "MinimapController", "fields": {"player": "robot", "area": "minimaparea",
                                                 "streetColor": [0.16, 0.18, 0.22, 1],
                                                 "buildingColor": [0.55, 0.6, 0.68, 1]}}]})
    return objects


def flow_objects(spawn):
    """The objects of the mission's flow: the start button's startmission (on an object of its own, which
    stays active when the mission dialog hides), the intro with the point of its first shot, the zoom
    sprite the dialogs switch, the ad wrapper and the analytics check."""
    (x, y, z), _ = spawn
    return [
        {"id": "missionstart", "name": "MissionStart", "components": [
            {"type": "AudioSource"},
            {"type": "startmission", "fields": {"maincam": "robotcam", "missionDialoge": "missiondialog",
                                                "btnsound": "click", "statementtxt": "missionline"}}]},
        {"id": "introcam", "name": "IntroCam", "position": vec((x, y + 40, z + 60))},
        {"id": "intro", "name": "Intro", "components": [
            {"type": "Start_game", "fields": {"dialogmission": "introdialog", "animationstopbt": "skipintro",
                                              "cam": "introcam", "maincam": "robotcam",
                                              "statementtxt": "missionline"}}]},
        {"id": "zoomsprite", "name": "zoomSprite", "active": False},
        {"name": "ZorvantAds", "components": [{"type": "ZorvantAds"}]},
        {"name": "AnalyticsInitial", "components": [{"type": "AnalyticsInitial"}]},
    ]


# The city's edge: a wall of failure zone this far out from the centre on every side, past the outskirts.
EDGE = 700.0


def failure_zones():
    """Trigger volumes that fail the mission when a form enters them: the harbour water (below the quay,
    so driving along it is safe) and the city's edge, up past the top of the flight band. The channel
    is no failure: its ramps and steps lead out of it."""
    def zone(name, centre, size):
        return {"name": name, "position": vec(centre),
                "components": [box_collider(size, trigger=True), {"type": "MissionFail"}]}
    under_water = (WATER_Y - 6.0, WATER_Y - 0.6)
    mid, depth = sum(under_water) / 2, under_water[1] - under_water[0]
    harbour_width = EDGE - QUAY_X - 2
    zones = [
        zone("HarbourWater", (QUAY_X + 2 + harbour_width / 2, mid, 0), (harbour_width, depth, 2 * EDGE)),
    ]
    height, thick = 400.0, 20.0
    for name, centre, size in (("EdgeNorth", (0, height / 2 - 20, EDGE), (2 * EDGE, height, thick)),
                               ("EdgeSouth", (0, height / 2 - 20, -EDGE), (2 * EDGE, height, thick)),
                               ("EdgeEast", (EDGE, height / 2 - 20, 0), (thick, height, 2 * EDGE)),
                               ("EdgeWest", (-EDGE, height / 2 - 20, 0), (thick, height, 2 * EDGE))):
        zones.append(zone(name, centre, size))
    return {"name": "FailureZones", "children": zones}
