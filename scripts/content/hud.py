"""The HUD of "The City 1": the goal panel and briefing, the seven form buttons with their lock
covers, take-off and landing with the flight sticks, the player's stick, the robot's moves,
the car and bike driving panels, the key and gamepad legends, the minimap's place and the
mission's message panels.

Laid out by anchors on a 1280x720 canvas that matches width and height halfway, so the canvas is
1108x831 units on a 4:3 screen, 1280x720 on 16:9 and 1431x644 on a phone's 20:9. Each element
keeps to its own part of the screen at all three: the top row (goal panel, timer, pause button,
minimap), the left column (the stick, the robot's moves or the steering pedals), the right
column (take-off or landing with the flight sticks, gas and brake, fire), and the bottom band
between the columns (the form row and the legend above it), which stretches with the width.
The weapon controls stand beside FIRE (SHOOT left of it, the switch above it); the player's hit
points stand under the goal panel. The mission's messages show under the briefing's place, clear
of both columns."""

from .health import hit_points_panel
from .ui import (ACCENT, AXIS_X, AXIS_Y, AXIS_Z, BUTTON, FILL, LOCAL_TRANSLATION, LOCKED, MIDDLE_CENTER,
                 MIDDLE_LEFT, NONE, PANEL, TRANSLATION, UPPER_LEFT, WHITE, button, image,
                 joystick, kit_call, message, rect, text)
from .weapons import weapon_hud

# Canvas units kept free at each side of the bottom band: the columns' width and a gap.
SIDE = 292
# Anchored, empty elements the fight's own HUD goes into: (anchor, position, size).
HIT_POINTS_PLACE = ((0, 1), (20, -160), (330, 32))  # anchor, position, size: under the goal panel
# Where the weapon controls stand: SHOOT left of FIRE, the weapon switch above it.
WEAPON_PLACES = {"btn_Shoot": (-416, 160), "btn_Weapon": (-SIDE, 284)}
# The legends over the form row, one for the ground and one for flight on each device, each short
# enough for two lines of 20 units (14 px at 800x600) in the band's width at 4:3. A line breaks only
# between two entries.


def legend_text(*entries):
    return " \u00b7 ".join(entry.replace(" ", "\u00a0") for entry in entries)


KEYS_LEGEND = legend_text("WASD move", "Space rocket", "Ctrl shoot", "Q E weapon", "1-7 transform", "F take off",
                          "IJKL moves", "Esc pause")
KEYS_FLIGHT_LEGEND = legend_text("WASD steer", "R V climb / dive", "Z X slide", "T G faster / slower", "F land",
                                 "Space rocket", "1-7 transform")
PAD_LEGEND = legend_text("Left stick move", "A rocket", "X shoot", "LB RB weapon", "d-pad \u25c0 \u25b6 \u25b2 transform",
                         "Y take off", "Right stick moves")
PAD_FLIGHT_LEGEND = legend_text("Left stick steer", "Right stick climb / slide", "RT LT faster / slower", "Y land",
                                "A rocket", "X shoot")

# The seven transformation buttons: form name, caption, desktop key.
TRANSFORM_BUTTONS = [("robot", "Robot", "1"), ("car", "Car", "2"), ("truck", "Truck", "3"),
                     ("leopard", "Leopard", "4"), ("bike", "Bike", "5"), ("helicopter", "Heli", "6"),
                     ("plane", "Plane", "7")]


def call(target, operation, argument=None):
    """A binding to an operation of the mission controller on `target`."""
    return kit_call(target, "RoboTransformControler", operation, argument)


def flight_sticks():
    """Two small sticks over the landing button, there while the form flies: "LeftJoy" slides the form
    sideways (Z X, the right stick) and speeds it up or holds it back (T G, the triggers), "RightJoy"
    climbs and dives within the height band (R V, the right stick)."""
    return [
        joystick("LeftJoy", "leftjoy", (0, 1), (0, 12), None, 12, 20, size=120, pivot=(0, 0),
                 horizontal=(LOCAL_TRANSLATION, AXIS_X), vertical=(LOCAL_TRANSLATION, AXIS_Z),
                 follows_form=True, caption="SLIDE", inputs=("RightHorizontal", "Triggers")),
        joystick("RightJoy", "rightjoy", (1, 1), (0, 12), None, 0, 16, size=120, pivot=(1, 0),
                 horizontal=(NONE, AXIS_X), vertical=(TRANSLATION, AXIS_Y), follows_form=True,
                 caption="ALTITUDE", inputs=("", "RightVertical")),
    ]


def robot_moves():
    """The robot's four moves, one button each, in a cross right of the stick, shown only with the robot
    on the ground (`FormPanel` on the HUD): I J K L, or a flick of the gamepad's right stick."""
    width, gap = 50, 4
    step = width + gap
    centre = (240 + step + width / 2, 160 + step + width / 2)
    out = []
    for op, caption, key, (dx, dy), flick in (
            ("go", "\u25b2", "I", (0, 1), "Up"), ("back", "\u25bc", "K", (0, -1), "Down"),
            ("left", "\u25c0", "J", (-1, 0), "Left"), ("right", "\u25b6", "L", (1, 0), "Right")):
        b = button("btn_" + op, (0, 0), (centre[0] + dx * step, centre[1] + dy * step), (width, width),
                   caption, [kit_call("robot", "AnimationController", op)], key=key, caption_size=20)
        b["components"][0]["fields"]["pivot"] = [0.5, 0.5]
        b["components"].append({"type": "PadStickButton", "fields": {"direction": flick}})
        out.append(b)
    return {"id": "robotmoves", "name": "RobotMoves",
            "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)], "children": out}


def driving_panel(name, oid, controller, component, active, extra=()):
    """Gas and brake on the right, steering on the left, each held down while pressed."""
    def pedal(bname, anchor, pos, caption, op, color):
        return button(bname, anchor, pos, (120, 120), caption, [], color=color, caption_size=26,
                      press=[kit_call(controller, component, op, True)],
                      release=[kit_call(controller, component, op, False)])
    children = [
        pedal("Gas", (1, 0), (-24, 24), "GAS", "gas", [0.18, 0.66, 0.3, 0.92]),
        pedal("Brake", (1, 0), (-156, 24), "BRAKE", "brake", [0.82, 0.24, 0.2, 0.92]),
        pedal("Left", (0, 0), (24, 24), "<", "steerLeft", BUTTON),
        pedal("Right", (0, 0), (156, 24), ">", "steerRight", BUTTON),
    ] + list(extra)
    return {"id": oid, "name": name, "active": active,
            "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)], "children": children}


def fire_button():
    """The rocket button on the right, left of take-off and landing: Space, or the gamepad's A."""
    b = button("btn_Fire", (1, 0), (-SIDE, 160), (112, 112), "FIRE", [call("controls", "onfire")], key="Space",
               color=[0.86, 0.2, 0.16, 0.94], caption_size=28)
    b["components"][1]["fields"]["cornerRadius"] = 56
    b["components"][3]["fields"]["gamepadButton"] = "A"
    return b


def timer():
    """The countdown at the top centre; its background is what the HUD group shows and hides."""
    return {"id": "timebg", "name": "timebg", "components": [
        rect((0.5, 1), (0, -18), (190, 64), pivot=(0.5, 1)),
        {"type": "Image", "fields": {"color": PANEL, "raycastTarget": False, "cornerRadius": 16}}],
        "children": [{"id": "timer", "name": "timeTM", "components": [
            rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL), text("06:00", 40, ACCENT, MIDDLE_CENTER, bold=True,
                                                                    wrap=False)]}]}


def pause_button():
    """The pause button at the top right, left of the minimap: Escape (the back key), or the gamepad's
    Start."""
    b = button("btn_Paused", (1, 1), (-212, -20), (84, 84), "II", [kit_call("camera", "TimeController", "Pasue")],
               caption_size=34, oid="pausebtn")
    b["components"].append({"type": "KeyShortcut", "fields": {"gamepadButton": "Start"}})
    b["components"][0]["fields"]["pivot"] = [1, 1]
    b["components"][1]["fields"]["cornerRadius"] = 18
    return b


# The form row's captions, all of one size: 20 units, 14 px at 800x600 like the legend. Each button
# is as wide as its caption asks (its letters and a margin), so "Leopard" fits its button at that
# size in the band's 524 units at 4:3 as "Car" does, and no caption is shrunk on its own.
CAPTION_SIZE = 20
CAPTION_MARGIN = 1.5  # letters' worth of room round a caption


def form_row():
    """The seven transformation buttons along the bottom, stretched between the columns, the lock covers
    over two of them and a frame round the current form's button, which the gamepad's d-pad moves to
    choose another (`PadFormPicker`)."""
    weights = [len(caption) + CAPTION_MARGIN for _, caption, _ in TRANSFORM_BUTTONS]
    edges = [sum(weights[:i]) / sum(weights) for i in range(len(weights) + 1)]

    def slot(name, i, caption, clicks, key, **kw):
        b = button(name, (0, 0), (0, 0), (-6, 0), caption, clicks, key=key, caption_size=CAPTION_SIZE, **kw)
        b["components"][0]["fields"].update({"anchorMin": [edges[i], 0], "anchorMax": [edges[i + 1], 1],
                                             "pivot": [0.5, 0.5]})
        label = b["children"][0]["components"]
        label[0]["fields"]["sizeDelta"][:2] = [-8, -8]
        label[1]["fields"].update({"bold": False, "shrinkToFit": True})
        return b
    children = []
    places = {}
    for i, (form, caption, key) in enumerate(TRANSFORM_BUTTONS):
        places[form] = i
        children.append(slot("btn_" + form, i, caption, [call("controls", "start_transformationto_Obj", form)], key,
                             oid="btn" + form))
    # A lock cover shows its form's caption on the locked colour: "LOCKED" would not fit the bike's
    # button at the row's size, and a tap on the cover says what unlocks the form.
    captions = {form: caption for form, caption, _ in TRANSFORM_BUTTONS}
    for name, oid, form, key in (("Snakebtn", "snakebtn", "leopard", "4"), ("Carbtn", "carbtn", "bike", "5")):
        children.append(slot(name, places[form], captions[form], [call("controls", "locktext", form)], key,
                             color=LOCKED, oid=oid, active=False))
    # First, so drawn under the buttons: only its outline shows, round the current form's button.
    children.insert(0, {"id": "formchoice", "name": "FormChoice", "components": [
        rect((0, 0), (0, 0), (-6, 0)),
        {"type": "Image", "fields": {"color": ACCENT, "raycastTarget": False, "outlineWidth": 5,
                                     "outlineColor": ACCENT}}]})
    return {"name": "FormRow", "components": [
        rect((0.5, 0), (0, 20), (-2 * SIDE, 64), pivot=(0.5, 0), stretch=((0, 0), (1, 0))),
        {"type": "PadFormPicker", "fields": {"buttons": ["btn" + f for f, _, _ in TRANSFORM_BUTTONS],
                                             "forms": [f for f, _, _ in TRANSFORM_BUTTONS],
                                             "highlight": "formchoice"}}],
        "children": children}


def legends():
    """Over the form row: the keys, or the gamepad's buttons while one is connected, each for the ground or
    for flight (`InputLegend` on the HUD); on phones none."""
    def legend(name, oid, value):
        o = {"id": oid, "name": name, "active": oid == "keyslegend", "components": [
            rect((0.5, 0.5), (0, 0), (-16, -6), stretch=FILL), text(value, 20, WHITE, MIDDLE_CENTER, wrap=True)]}
        o["components"][1]["fields"]["shrinkToFit"] = True
        return o
    return {"name": "KeyLegend", "components": [
        rect((0.5, 0), (0, 92), (-2 * SIDE, 60), pivot=(0.5, 0), stretch=((0, 0), (1, 0))),
        image([0.06, 0.09, 0.18, 0.6]), {"type": "DesktopOnly"}],
        "children": [legend("Keys", "keyslegend", KEYS_LEGEND), legend("KeysFlight", "keysflightlegend", KEYS_FLIGHT_LEGEND),
                     legend("Gamepad", "padlegend", PAD_LEGEND),
                     legend("GamepadFlight", "padflightlegend", PAD_FLIGHT_LEGEND)]}


def weapon_controls():
    """The fight's SHOOT and weapon-switch buttons, put in their places of this layout."""
    out = weapon_hud()
    for b in out:
        b["components"][0]["fields"]["anchoredPosition"][:2] = WEAPON_PLACES[b["name"]]
    return out


def placed_message(*args, **kw):
    """A message of the mission, under the briefing's place at the top centre."""
    m = message(*args, width=600, **kw)
    m["components"][0]["fields"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                         "anchoredPosition": [0, -250, 0]})
    return m


def flight_buttons():
    """Take-off and landing at the right, one shown at a time: F, or the gamepad's Y."""
    out = []
    for name, caption, flying in (("takeoff", "TAKE OFF", True), ("landing", "LAND", False)):
        b = button(name, (1, 0), (-24, 160), (252, 64), caption, [call("controls", "onflymode", flying)],
                   key="F", oid=name, color=[0.95, 0.55, 0.12, 0.92])
        b["components"][3]["fields"]["gamepadButton"] = "Y"
        out.append(b)
    return out


def hud():
    goal = {"name": "GoalPanel", "components": [rect((0, 1), (20, -20), (330, 132)), image(PANEL)], "children": [
        {"id": "goal", "name": "totalstatementtext",
         "components": [rect((0, 1), (18, -10), (300, 44)), text("Shoot 0 Droids", 32, WHITE, MIDDLE_LEFT, True)]},
        {"id": "counter", "name": "TotalCarstext",
         "components": [rect((0, 1), (18, -54), (300, 40)), text("0/0", 30, ACCENT, MIDDLE_LEFT, True)]},
        {"id": "level", "name": "leveltext",
         "components": [rect((0, 1), (18, -94), (300, 32)), text("Level 1", 24, WHITE, MIDDLE_LEFT)]},
    ]}
    # Under the timer, between the goal panel and the pause button, as wide as the screen lets it be.
    statement = text("", 24, WHITE, UPPER_LEFT, wrap=True)
    statement["fields"]["shrinkToFit"] = True
    briefing = {"id": "briefing", "name": "missionStatement", "active": False,
                "components": [rect((0.5, 1), (27, -96), (-686, 140), pivot=(0.5, 1), stretch=((0, 1), (1, 1))),
                               image(PANEL)], "children": [
                    {"name": "Title", "components": [rect((0, 1), (22, -10), (400, 34)),
                                                     text("MISSION BRIEFING", 24, ACCENT, MIDDLE_LEFT, True)]},
                    {"id": "statement", "name": "statement",
                     "components": [rect((0.5, 0.5), (0, -16), (-44, -64), stretch=FILL), statement]},
                ]}
    controls = [form_row()] + flight_buttons() + [
        joystick("playerjoystick", "joystick", (0, 0), (24, 100), "robot", 90, 10, active=False, size=200,
                 follows_form=True),
        robot_moves(),
        fire_button(),
        *weapon_controls(),
        legends(),
    ]
    # The landing button carries the flight sticks: they come and go with it.
    landing = next(c for c in controls if c["name"] == "landing")
    landing["children"] += flight_sticks()
    for c in controls:
        c["components"][0]["fields"].setdefault("pivot", c["components"][0]["fields"]["anchorMin"])
    game_controls = {"id": "gamecontrols", "name": "GameControls",
                     "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)], "children": controls}
    # Inactive until the car is chosen: the robot starts the mission.
    car_panel = driving_panel("CarPanel", "carpanel", "car", "CarController", False, extra=[
        # Events only: the leopard's run and idle follow it while the car controller drives (the
        # keys would otherwise move the car twice, through this stick and the controller).
        joystick("player2joystick", "leopardjoystick", (0, 0), (24, 160), None, 60, 12, size=200)])
    bike_panel = driving_panel("BikePanel", "bikepanel", "bike", "MotorbikeController", False)
    minimap_area = {"id": "minimaparea", "name": "MinimapArea",
                    "components": [rect((1, 1), (-16, -16), (180, 180), pivot=(1, 1))]}
    return {"name": "HUD", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "FormPanel", "fields": {"formName": "robot", "panel": "robotmoves"}},
        {"type": "InputLegend", "fields": {"keysLegend": "keyslegend", "padLegend": "padlegend",
                                           "keysFlightLegend": "keysflightlegend",
                                           "padFlightLegend": "padflightlegend"}}],
            "children": [
                goal, briefing, car_panel, bike_panel, game_controls,
                timer(), pause_button(), minimap_area,
                hit_points_panel(*HIT_POINTS_PLACE),
                placed_message("lockText", "locktext", "", 0, with_text_on_self=True),
                placed_message("UnlockHeliplane_text", "heliplanetext", "Helicopter and plane unlock at level 6", 0),
                placed_message("showText1", "showtext1", "Press a form button to transform", 0),
                placed_message("showText2", "showtext2", "Take off to fly in any form", 0),
            ]}
