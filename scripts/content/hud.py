"""The HUD of "The City 1": the goal panel and briefing, the seven form buttons with their lock
covers, take-off and landing with the flight sticks, the player's stick, the robot's moves,
the car and bike driving panels, the key legend and the mission's message panels."""

from .health import hit_points_panel
from .ui import (ACCENT, AXIS_X, AXIS_Y, AXIS_Z, BUTTON, FILL, LOCAL_TRANSLATION, LOCKED, MIDDLE_CENTER,
                 MIDDLE_LEFT, NONE, PANEL, TRANSLATION, UPPER_LEFT, WHITE, button, image,
                 joystick, kit_call, message, rect, text)
from .weapons import weapon_hud

# The seven transformation buttons: form name, caption, desktop key.
TRANSFORM_BUTTONS = [("robot", "Robot", "1"), ("car", "Car", "2"), ("truck", "Truck", "3"),
                     ("leopard", "Leopard", "4"), ("bike", "Bike", "5"), ("helicopter", "Heli", "6"),
                     ("plane", "Plane", "7")]


def call(target, operation, argument=None):
    """A binding to an operation of the mission controller on `target`."""
    return kit_call(target, "RoboTransformControler", operation, argument)


def flight_sticks():
    """Two small sticks over the landing button, there while the form flies: "LeftJoy" slides the form
    sideways and speeds it up or holds it back, "RightJoy" climbs and dives within the height band."""
    return [
        joystick("LeftJoy", "leftjoy", (0, 1), (0, 12), None, 12, 20, size=120, pivot=(0, 0),
                 horizontal=(LOCAL_TRANSLATION, AXIS_X), vertical=(LOCAL_TRANSLATION, AXIS_Z),
                 follows_form=True, caption="SLIDE"),
        joystick("RightJoy", "rightjoy", (1, 1), (0, 12), None, 0, 16, size=120, pivot=(1, 0),
                 horizontal=(NONE, AXIS_X), vertical=(TRANSLATION, AXIS_Y), follows_form=True,
                 caption="ALTITUDE"),
    ]


def robot_moves():
    """The robot's four moves, one button each, in a cross above the stick."""
    width, gap = 50, 4
    step = width + gap
    centre = (24 + step + width / 2, 240)
    out = []
    for op, caption, key, (dx, dy) in (("go", "\u25b2", "I", (0, 1)), ("back", "\u25bc", "K", (0, -1)),
                                       ("left", "\u25c0", "J", (-1, 0)), ("right", "\u25b6", "L", (1, 0))):
        b = button("btn_" + op, (0, 1), (centre[0] + dx * step, -(centre[1] - dy * step)), (width, width),
                   caption, [kit_call("robot", "AnimationController", op)], key=key, caption_size=20)
        b["components"][0]["fields"]["pivot"] = [0.5, 0.5]
        out.append(b)
    return {"name": "RobotMoves", "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)],
            "children": out}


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
    """The rocket button on the right, between the flight sticks and the minimap: Space, or the gamepad's
    A."""
    b = button("btn_Fire", (1, 0), (-24, 370), (112, 112), "FIRE", [call("controls", "onfire")], key="Space",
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
    """The pause button at the top right, left of the minimap."""
    b = button("btn_Paused", (1, 1), (-256, -20), (84, 84), "II", [kit_call("camera", "TimeController", "Pasue")],
               caption_size=34, oid="pausebtn")
    b["components"][0]["fields"]["pivot"] = [1, 1]
    b["components"][1]["fields"]["cornerRadius"] = 18
    return b


def hud():
    goal = {"name": "GoalPanel", "components": [rect((0, 1), (20, -20), (330, 132)), image(PANEL)], "children": [
        {"id": "goal", "name": "totalstatementtext",
         "components": [rect((0, 1), (18, -10), (300, 44)), text("Shoot 0 Droids", 32, WHITE, MIDDLE_LEFT, True)]},
        {"id": "counter", "name": "TotalCarstext",
         "components": [rect((0, 1), (18, -54), (300, 40)), text("0/0", 30, ACCENT, MIDDLE_LEFT, True)]},
        {"id": "level", "name": "leveltext",
         "components": [rect((0, 1), (18, -94), (300, 32)), text("Level 1", 24, WHITE, MIDDLE_LEFT)]},
    ]}
    briefing = {"id": "briefing", "name": "missionStatement", "active": False,
                "components": [rect((0.5, 1), (0, -170), (820, 150)), image(PANEL)], "children": [
                    {"name": "Title", "components": [rect((0, 1), (22, -10), (400, 34)),
                                                     text("MISSION BRIEFING", 24, ACCENT, MIDDLE_LEFT, True)]},
                    {"id": "statement", "name": "statement",
                     "components": [rect((0.5, 0.5), (0, -16), (-44, -64), stretch=FILL),
                                    text("", 26, WHITE, UPPER_LEFT, wrap=True)]},
                ]}
    # Seven transformation buttons in a row along the bottom, the lock covers over two of them.
    width, gap = 98, 6
    row = len(TRANSFORM_BUTTONS) * (width + gap) - gap
    x0 = -row / 2 + width / 2
    xs = {}
    controls = []
    for i, (form, caption, key) in enumerate(TRANSFORM_BUTTONS):
        xs[form] = x0 + i * (width + gap)
        controls.append(button("btn_" + form, (0.5, 0), (xs[form], 20), (width, 64),
                               caption, [call("controls", "start_transformationto_Obj", form)], key=key))
        controls[-1]["components"][0]["fields"]["pivot"] = [0.5, 0]
    for name, oid, form, key in (("Snakebtn", "snakebtn", "leopard", "4"), ("Carbtn", "carbtn", "bike", "5")):
        cover = button(name, (0.5, 0), (xs[form], 20), (width, 64), "LOCKED",
                       [call("controls", "locktext", form)], key=key, color=LOCKED, caption_size=20,
                       oid=oid, active=False)
        cover["components"][0]["fields"]["pivot"] = [0.5, 0]
        controls.append(cover)
    legend = text("WASD move  Space rocket  Ctrl/click shoot  Q/E weapon  1-7 transform  F fly/land  IJKL moves"
                  "  Esc pause", 20, WHITE, MIDDLE_CENTER)
    legend["fields"]["shrinkToFit"] = True
    controls += [
        button("takeoff", (1, 0), (-24, 168), (252, 64), "TAKE OFF", [call("controls", "onflymode", True)],
               key="F", oid="takeoff", color=[0.95, 0.55, 0.12, 0.92]),
        button("landing", (1, 0), (-24, 168), (252, 64), "LAND", [call("controls", "onflymode", False)],
               key="F", oid="landing", color=[0.95, 0.55, 0.12, 0.92]),
        joystick("playerjoystick", "joystick", (0, 0), (24, 100), "robot", 90, 10, active=False,
                 follows_form=True),
        robot_moves(),
        fire_button(),
        *weapon_hud(),
        {"name": "KeyLegend", "components": [
            rect((0.5, 0), (0, 92), (900, 30), pivot=(0.5, 0)), image([0.06, 0.09, 0.18, 0.6]),
            legend,
            {"type": "DesktopOnly"}]},
    ]
    # The landing button carries the flight sticks: they come and go with it.
    landing = next(c for c in controls if c["name"] == "landing")
    landing["children"] += flight_sticks()
    for c in controls:
        c["components"][0]["fields"].setdefault("pivot", c["components"][0]["fields"]["anchorMin"])
    game_controls = {"id": "gamecontrols", "name": "GameControls",
                     "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)], "children": controls}
    car_panel = driving_panel("CarPanel", "carpanel", "car", "CarController", True, extra=[
        # Events only: the leopard's run and idle follow it while the car controller drives (the
        # keys would otherwise move the car twice, through this stick and the controller).
        joystick("player2joystick", "leopardjoystick", (0, 0), (24, 160), None, 60, 12)])
    bike_panel = driving_panel("BikePanel", "bikepanel", "bike", "MotorbikeController", False)
    return {"name": "HUD", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720],
                                                                       "matchWidthOrHeight": 0.5}}],
            "children": [
                goal, hit_points_panel(), briefing, car_panel, bike_panel, game_controls,
                timer(), pause_button(),
                message("lockText", "locktext", "", 40, with_text_on_self=True),
                message("UnlockHeliplane_text", "heliplanetext", "Helicopter and plane unlock at level 6", 40),
                message("showText1", "showtext1", "Press a form button to transform", -40),
                message("showText2", "showtext2", "Take off to fly in any form", -40),
            ]}
