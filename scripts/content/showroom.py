"""Writes the robot showroom "PlayerSelection" (scenes/PlayerSelection.json, build index 3): the
city's robot three times on the plaza, each in its colour set, a viewpoint in front of each, and
the camera that glides between them (CameraController); the arrows step through the robots,
SELECT keeps the one in view and goes on to the worlds, BACK (the back key too) returns to the
main menu."""

from .dialogs import GO
from .forms import SKINS
from .menu_look import back_button, canvas, heading, menu_button, screen, stage, standing_robot
from .objects import part
from .ui import kit_call
from .writer import write_indented

SPACING = 11.0
VIEW_HEIGHT, VIEW_DISTANCE, VIEW_PITCH = 3.6, 8.5, 11
RING = ["Yellow", "Green", "Red"]


def robot_on_pad(k):
    """Robot k in colour set k on its pad: the body shown is its own whatever "Robot" holds."""
    x = (k - 1) * SPACING
    pad = part("Pad%d" % k, "cylinder", "chrome", (x, 0.15, 0), (4.2, 0.3, 4.2), children=[
        part("Ring", "cylinder", RING[k], (0, 0.02, 0), (1.06, 0.9, 1.06))])
    view = {"id": "view%d" % k, "name": "view%d" % k, "position": [x, VIEW_HEIGHT, -VIEW_DISTANCE],
            "rotation": [VIEW_PITCH, 0, 0]}
    return [pad, standing_robot("robot%d" % k, (x, 0.3, 0), 180, skin=k), view]


def camera_call(operation):
    return [kit_call("camera", "CameraController", operation)]


def scene():
    objects = stage((-SPACING, VIEW_HEIGHT, -VIEW_DISTANCE), (VIEW_PITCH, 0, 0), extra_camera=[
        {"type": "CameraController", "fields": {"views": ["view%d" % k for k in range(len(SKINS))],
                                                "transitionSpeed": 4, "Playbtn": "select"}}])
    for k in range(len(SKINS)):
        objects += robot_on_pad(k)
    buttons = [
        heading("CHOOSE YOUR ROBOT"),
        menu_button("previous", (0, 0.5), (40, 0), (110, 150), "<", camera_call("_previous"), caption_size=72),
        menu_button("next", (1, 0.5), (-40, 0), (110, 150), ">", camera_call("_next"), caption_size=72),
        menu_button("select", (0.5, 0), (0, 96), (360, 96), "SELECT", camera_call("_Selected"), color=GO,
                    caption_size=44, oid="select"),
        back_button(camera_call("_back")),
    ]
    objects.append(canvas([screen("showroomscreen", buttons, first="select")]))
    return {"objects": objects}


def files():
    """(path under the content folder, data, writer) of every file this module generates."""
    return [("scenes/PlayerSelection.json", scene(), write_indented)]
