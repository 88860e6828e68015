"""The front end's one look, shared by every screen before the mission: the sky and stage behind
the menus, the canvas, the screen panel that the keys work (DialogFocus), the game's title,
rounded buttons with their captions, locks, and the back button that the back key presses.
Colours and shapes are the mission dialogs' own (dialogs.py), so the menus and the mission read
as one game."""

import math

from .dialogs import BODY, PANEL_EDGE, PANEL_FILL, STOP, rounded
from .objects import instance, part
from .ui import ACCENT, BUTTON, FILL, MIDDLE_CENTER, WHITE, label, rect, text

TITLE = "ROBOCITY"
SUBTITLE = "ROBOT WARS IN THE CITY"
LOCK = [0.05, 0.06, 0.1, 0.82]
LOCK_EDGE = [0.55, 0.6, 0.7, 1]


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}], "children": children}


def stage(camera_pos, camera_rot, extra_camera=()):
    """Sun, sky, the camera (with the audio source the screens click on), and a plaza to stand on."""
    return [
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {
            "color": [1.0, 0.96, 0.88, 1], "intensity": 1.1, "ambientColor": [0.58, 0.62, 0.72, 1],
            "groundHeight": 0.06}}]},
        {"name": "Sky", "components": [{"type": "Skybox", "fields": {
            "_Rotation": 0, "zenithColor": [0.2, 0.42, 0.86, 1], "horizonColor": [0.86, 0.9, 0.98, 1],
            "groundColor": [0.86, 0.9, 0.98, 1], "sunColor": [1.0, 0.95, 0.8, 1], "cloudColor": [1, 1, 1, 1],
            "cloudCover": 0.38, "fogStart": 120, "fogEnd": 700}}, {"type": "skyboxrotation", "fields": {"speed": 1.2}}]},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": list(camera_pos),
         "rotation": list(camera_rot), "components": [
             {"type": "Camera", "fields": {"fieldOfView": 55, "nearClip": 0.3, "farClip": 900,
                                           "backgroundColor": [0.78, 0.88, 0.98, 1]}},
             {"type": "AudioSource"}] + list(extra_camera)},
        plaza(),
    ]


def plaza():
    """A round plaza in a ring of towers, far enough to read as a skyline."""
    towers = []
    palette = ["BuildingCream", "BuildingSky", "BuildingCoral", "BuildingMint", "BuildingSand", "BuildingSlate"]
    for k in range(18):
        a = math.radians(k * 20 + 7)
        d = 70 + (k % 3) * 14
        h = 18 + (k * 7) % 26
        towers.append(part("Tower%d" % k, "box", palette[k % len(palette)],
                           (math.sin(a) * d, h / 2, math.cos(a) * d), (16, h, 16), (0, k * 20 + 7, 0)))
    return {"name": "Plaza", "children": [
        part("Ground", "box", "park_grass", (0, -0.5, 0), (400, 1, 400)),
        part("Pad", "cylinder", "asphalt", (0, 0.02, 0), (26, 0.04, 26)),
        part("Ring", "cylinder", "quay_edge", (0, 0.01, 0), (27, 0.02, 27)),
    ] + towers}


def standing_robot(name, pos, yaw, skin=0):
    """The robot the city plays, standing still in colour set `skin`: no body falls, and the one
    shown is `skin` whatever "Robot" holds (RobotMaterial dresses the instance itself instead)."""
    o = instance("robot", name, pos, (0, yaw, 0), overrides=[
        {"component": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"path": "Robo%d" % skin, "active": True},
        {"component": "RobotMaterial", "fields": {"Robo": [name, name, name]}}])
    o["id"] = name
    return o


def screen(oid, children, first=None):
    """The screen's buttons on a full-screen layer marked as a dialog: the arrows, the d-pad or the
    stick move the focus between them, Enter or the gamepad's A presses it."""
    focus = {"type": "DialogFocus"}
    if first:
        focus["fields"] = {"firstButton": first}
    return {"id": oid, "name": "Screen", "components": [
        rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL), focus], "children": children}


def title(y=-24):
    """The game's name and its line across the top, on a band that keeps them readable."""
    return [panel("Title", (0.5, 1), (0, y), (640, 136), [
        {"name": "Name", "components": [rect((0.5, 1), (0, -6), (600, 80), pivot=(0.5, 1)),
                                        text(TITLE, 64, ACCENT, MIDDLE_CENTER, bold=True)]},
        {"name": "Subtitle", "components": [rect((0.5, 0), (0, 12), (600, 34), pivot=(0.5, 0)),
                                            text(SUBTITLE, 24, WHITE, MIDDLE_CENTER, True)]}])]


def heading(value, y=-30):
    """A screen's own heading on a band across the top."""
    return {"name": "Heading", "components": [
        rect((0.5, 1), (0, y), (720, 76), pivot=(0.5, 1)),
        {"type": "Image", "fields": {"color": PANEL_FILL, "cornerRadius": 22, "outlineWidth": 3,
                                     "outlineColor": PANEL_EDGE}}],
        "children": [label("Caption", value, 40, box=(-20, -8), color=ACCENT, bold=True)]}


def panel(name, anchor, pos, size, children, oid=None, active=None, pivot=None):
    """A rounded, framed panel."""
    o = {"name": name, "components": [
        rect(anchor, pos, size, pivot=pivot or anchor),
        {"type": "Image", "fields": {"color": PANEL_FILL, "raycastTarget": True, "cornerRadius": 24,
                                     "outlineWidth": 4, "outlineColor": PANEL_EDGE}}],
        "children": children}
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    return o


def body_text(name, value, anchor, pos, size, font=26, oid=None):
    o = {"name": name, "components": [rect(anchor, pos, size), dict(text(value, font, BODY, MIDDLE_CENTER, wrap=True))]}
    o["components"][1]["fields"]["shrinkToFit"] = True
    if oid:
        o["id"] = oid
    return o


def menu_button(name, anchor, pos, size, caption, clicks, color=BUTTON, caption_size=30, oid=None, key=None,
                active=None, interactable=None, extra=(), children=()):
    """A rounded button with a bold caption; `key` a KeyShortcut name ("Back" for the back key)."""
    fields = {"onClick": clicks}
    if interactable is not None:
        fields["interactable"] = interactable
    comps = [rect(anchor, pos, size), rounded(color, min(size[1] // 4, 22)),
             {"type": "Button", "fields": fields}] + list(extra)
    if key:
        comps.append({"type": "KeyShortcut", "fields": {"key": key}})
    o = {"name": name, "components": comps,
         "children": [label("Caption", caption, caption_size, box=(-12, -6), bold=True)] + list(children)}
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    return o


def back_button(clicks, key="Back"):
    """BACK in the top left corner; the back key presses it (`key` None: the screen takes the back
    key itself)."""
    return menu_button("back", (0, 1), (28, -28), (170, 68), "< BACK", clicks, color=STOP, caption_size=26,
                       key=key)


def lock(name, caption="LOCKED", size=22):
    """The lock overlay over a button: dark, framed, a padlock drawn from shapes and a word."""
    return {"name": name, "components": [
        rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL),
        {"type": "Image", "fields": {"color": LOCK, "raycastTarget": True, "cornerRadius": 18,
                                     "outlineWidth": 3, "outlineColor": LOCK_EDGE}}],
        "children": [
            {"name": "Shackle", "components": [rect((0.5, 0.5), (0, 26), (34, 34)), {"type": "Image", "fields": {
                "color": [0, 0, 0, 0], "cornerRadius": 17, "outlineWidth": 6, "outlineColor": LOCK_EDGE}}]},
            {"name": "Body", "components": [rect((0.5, 0.5), (0, 6), (50, 36)), rounded(LOCK_EDGE, 6)]},
            {"name": "Word", "components": [rect((0.5, 0.5), (0, -40), (-16, 32), stretch=((0, 0.5), (1, 0.5))),
                                            text(caption, size, LOCK_EDGE, MIDDLE_CENTER, bold=True)]}]}


def audio_menu(oid, name, component, fields):
    """The object carrying a screen's component and the audio source its click plays on."""
    return {"id": oid, "name": name, "components": [{"type": "AudioSource"}, {"type": component, "fields": fields}]}

