"""The player's forms: the templates robot, car (the car group: car, truck and leopard models),
bike, helicopter, plane, Animrobot and the two transformation effects, and their instances
in a scene. Every model faces +Z with its origin on the ground between its feet or wheels."""

from . import crash
from .objects import FREEZE_TILT, box_collider, group, instance, part, rigidbody
from .weapons import rocket_nozzle

FORMS = ["robot", "car", "bike", "helicopter", "plane"]  # the slots of RoboTransformControler.players


def wheel(name, pos, radius, width, rim="chrome", steer=0):
    """A wheel whose axle is its local X: tyre, hub and a spoke (to show it rolling) under one
    pivot that rolls with the vehicle's speed and turns by `steer` degrees at full steer."""
    d = radius * 2
    w = group(name, pos, [
        part("Tyre", "cylinder", "Tyre", (0, 0, 0), (d, width, d), (0, 0, 90)),
        part("Hub", "cylinder", rim, (0, 0, 0), (d * 0.55, width + 0.04, d * 0.55), (0, 0, 90)),
        part("Spoke", "box", "car_trim", (0, 0, 0), (width + 0.06, d * 0.5, d * 0.1)),
    ])
    fields = {"radius": radius}
    if steer:
        fields["steerDegrees"] = steer
    w["components"] = [{"type": "WheelSpin", "fields": fields}]
    return w


# The three skins of the robot selection: body colour per "Robot" value 0, 1, 2.
SKINS = ["yellow", "green", "red"]
SKIN_RIGS = ["RobotYellow", "RobotGreen", "RobotRed"]


def robot_parts(body="robot_body"):
    trim, visor = "robot_trim", "robot_visor"
    torso = group("Torso", (0, 1.55, 0), [
        part("Chest", "box", body, (0, 0.55, 0), (1.3, 0.85, 0.75), shadow=True),
        part("ChestPlate", "wedge", trim, (0, 0.72, 0.42), (1.0, 0.45, 0.18), (0, 180, 0)),
        part("Core", "sphere", visor, (0, 0.5, 0.4), (0.26, 0.26, 0.12)),
        part("Abdomen", "box", trim, (0, 0.0, 0), (0.8, 0.4, 0.55)),
        part("Pelvis", "box", body, (0, -0.3, 0), (1.0, 0.32, 0.62)),
        part("Backpack", "box", trim, (0, 0.55, -0.48), (0.9, 0.7, 0.3)),
        part("ExhaustL", "cylinder", "chrome", (-0.3, 0.95, -0.5), (0.16, 0.45, 0.16)),
        part("ExhaustR", "cylinder", "chrome", (0.3, 0.95, -0.5), (0.16, 0.45, 0.16)),
    ])
    head = group("Head", (0, 2.5, 0), [
        part("Neck", "cylinder", trim, (0, 0.0, 0), (0.3, 0.2, 0.3)),
        part("Helmet", "box", body, (0, 0.24, 0), (0.58, 0.46, 0.56)),
        part("Visor", "box", visor, (0, 0.27, 0.28), (0.48, 0.14, 0.06)),
        part("Crest", "wedge", trim, (0, 0.52, -0.02), (0.12, 0.16, 0.5)),
        part("EarL", "cylinder", trim, (-0.31, 0.24, 0), (0.22, 0.06, 0.22), (0, 0, 90)),
        part("EarR", "cylinder", trim, (0.31, 0.24, 0), (0.22, 0.06, 0.22), (0, 0, 90)),
        part("Antenna", "cylinder", "chrome", (-0.33, 0.5, -0.05), (0.04, 0.4, 0.04)),
    ])

    def arm(name, side):
        s = side
        return group(name, (s * 0.86, 2.25, 0), [
            part("Shoulder", "box", body, (s * 0.12, 0.05, 0), (0.55, 0.42, 0.7), shadow=True),
            part("UpperArm", "box", trim, (s * 0.12, -0.38, 0), (0.32, 0.5, 0.36)),
            part("Elbow", "sphere", trim, (s * 0.12, -0.65, 0), (0.34, 0.34, 0.34)),
            part("Forearm", "box", body, (s * 0.12, -0.95, 0.02), (0.44, 0.58, 0.48)),
            part("Fist", "box", trim, (s * 0.12, -1.35, 0.02), (0.34, 0.28, 0.36)),
        ])

    def leg(name, side):
        s = side
        return group(name, (s * 0.3, 1.2, 0), [
            part("Thigh", "box", trim, (0, -0.28, 0), (0.4, 0.5, 0.46)),
            part("Knee", "box", body, (0, -0.56, 0.06), (0.46, 0.2, 0.52)),
            part("Shin", "box", body, (0, -0.8, 0), (0.48, 0.46, 0.56), shadow=True),
            part("Wheel", "cylinder", "Tyre", (s * 0.27, -0.78, -0.08), (0.5, 0.12, 0.5), (0, 0, 90)),
            part("Foot", "box", trim, (0, -1.09, 0.1), (0.5, 0.22, 0.82)),
            part("Toe", "wedge", body, (0, -1.03, 0.56), (0.5, 0.16, 0.2)),
        ])

    return [torso, head, arm("ArmL", -1), arm("ArmR", 1), leg("LegL", -1), leg("LegR", 1)]


# Every form keeps its height band while the altitude stick moves it: each form's JoystickEvent
# finds its own form, the one form active when it first runs.
FLIGHT_BAND = {"type": "JoystickEvent", "fields": {"maxlowlevel": 3, "maxHeight": 160}}


def robot_template():
    # One body per skin, all inactive: RobotMaterial shows the one the player chose.
    bodies = []
    for k, skin in enumerate(SKINS):
        body = group("Robo%d" % k, children=robot_parts("robot_" + skin), active=False)
        body["id"] = "robo%d" % k
        bodies.append(body)
    return {"id": "robot", "name": "robot", "tag": "Player",
            "components": [rigidbody(180, FREEZE_TILT),
                           {"type": "CapsuleCollider",
                            "fields": {"radius": 0.7, "height": 3.0, "center": [0, 1.5, 0], "direction": 1}},
                           # The stick walks the robot through this, so walls and rails stop it.
                           {"type": "CharacterController"},
                           {"type": "Roboflycontroler"},
                           {"type": "Animator", "fields": {"graph": "robot"}},
                           {"type": "RootMotion"},
                           {"type": "AudioSource"},
                           {"type": "JoyStickHandler", "fields": {"footstepsound": "footsteps", "audio": "robot"}},
                           FLIGHT_BAND,
                           {"type": "AnimationController"},
                           {"type": "RobotMaterial", "fields": {"Avatar": SKIN_RIGS,
                                                                "Robo": ["robo%d" % k for k in range(3)]}}],
            "children": bodies + [rocket_nozzle((0.98, 2.3, 0.9))]}


def animrobot_template():
    # The robot without physics, shown while it changes; the controller's "start" parameter runs the change.
    return {"name": "Animrobot", "components": [{"type": "Animator", "fields": {"graph": "transform"}},
                                                {"type": "Tranformationplayer"}],
            "children": robot_parts()}


def renderer_materials(node, out):
    """The materials of every MeshRenderer at and below `node`, in the order the skins dress them."""
    for c in node.get("components", []):
        if c["type"] == "MeshRenderer":
            out.append(c["fields"]["material"])
    for child in node.get("children", []):
        renderer_materials(child, out)
    return out


def skin_sets(node, paint, prefix):
    """SnakeMaterial/BikeMaterial sets: one entry per renderer of `node`, the paint swapped per skin."""
    used = renderer_materials(node, [])
    sets = {}
    for field, skin in (("Yellow", "yellow"), ("Green", "green"), ("Red", "red")):
        sets[field] = [prefix + skin if m == paint else m for m in used]
    sets["materials"] = used
    return sets


# Each model of the car group drives as it looks: mass (kg), top speed (m/s), acceleration (m/s^2),
# grip (sideways slide lost per second), wheels (half track, half wheelbase) and a chassis box whose
# bottom stands 0.4 m or more above the tyres, so that a 15 cm kerb passes under it while the
# suspension lifts the wheels onto it. The truck is heavy and slow to pick up speed; the leopard is
# light on its paws and grips. The truck's chassis is two boxes, so a round is stopped where the
# truck stands: its frame, cab and cargo up to the cab's roof, and the cargo's top above that. Each
# model fires from just ahead of its own front (the group's nozzle moves with the model shown): a
# rocket born inside the truck's cab would blow up on it.
NOZZLE_Y = 1.2
HANDLING = {
    "car": {"mass": 1200, "maxSpeed": 28, "acceleration": 14, "grip": 10,
            "wheelSpan": [0.88, 0, 1.4], "chassisSize": [1.9, 1.0, 4.5], "chassisCenter": [0, 0.9, 0],
            "muzzlePosition": [0, NOZZLE_Y, 2.9]},
    "truck": {"mass": 6000, "maxSpeed": 22, "acceleration": 7, "grip": 8,
              "wheelSpan": [1.05, 0, 2.8], "chassisSize": [2.5, 2.35, 8.2], "chassisCenter": [0, 1.625, 0.15],
              "upperSize": [2.5, 0.55, 5.4], "upperCenter": [0, 3.075, -1.2],
              "muzzlePosition": [0, NOZZLE_Y, 4.75]},
    "leopard": {"mass": 900, "maxSpeed": 26, "acceleration": 16, "grip": 18,
                "wheelSpan": [0.42, 0, 1.2], "chassisSize": [1.2, 1.5, 4.2], "chassisCenter": [0, 1.3, 0],
                "muzzlePosition": [0, NOZZLE_Y, 2.9]},
}


def handling(name):
    return {"type": "CarHandling", "fields": dict(HANDLING[name], muzzle="rocketnozzle")}


def car_model():
    paint = "car_paint"
    model = group("carModel", children=[
                part("Body", "box", paint, (0, 0.68, 0), (1.9, 0.62, 4.5), shadow=True),
                part("Hood", "wedge", paint, (0, 1.06, 1.55), (1.86, 0.14, 1.4)),
                part("Cabin", "box", paint, (0, 1.22, -0.35), (1.62, 0.5, 2.1)),
                part("Windscreen", "wedge", "Glass", (0, 1.22, 0.95), (1.56, 0.48, 0.5)),
                part("RearWindow", "wedge", "Glass", (0, 1.22, -1.62), (1.56, 0.48, 0.45), (0, 180, 0)),
                part("SideWindows", "box", "Glass", (0, 1.24, -0.35), (1.64, 0.34, 1.8)),
                part("Stripe", "box", "car_trim", (0, 1.0, 0), (1.92, 0.1, 4.3)),
                part("BumperFront", "box", "car_trim", (0, 0.45, 2.22), (1.95, 0.22, 0.16)),
                part("BumperBack", "box", "car_trim", (0, 0.45, -2.22), (1.95, 0.22, 0.16)),
                part("HeadlightL", "box", "Headlight", (-0.62, 0.78, 2.26), (0.4, 0.16, 0.05)),
                part("HeadlightR", "box", "Headlight", (0.62, 0.78, 2.26), (0.4, 0.16, 0.05)),
                part("TaillightL", "box", "taillight", (-0.65, 0.8, -2.26), (0.4, 0.14, 0.05)),
                part("TaillightR", "box", "taillight", (0.65, 0.8, -2.26), (0.4, 0.14, 0.05)),
                part("Spoiler", "box", "car_trim", (0, 1.2, -2.05), (1.7, 0.06, 0.35)),
                wheel("WheelFL", (-0.88, 0.36, 1.4), 0.36, 0.28, steer=28),
                wheel("WheelFR", (0.88, 0.36, 1.4), 0.36, 0.28, steer=28),
                wheel("WheelBL", (-0.88, 0.36, -1.4), 0.36, 0.28),
                wheel("WheelBR", (0.88, 0.36, -1.4), 0.36, 0.28),
            ])
    model["components"] = [handling("car")]
    return model


def truck_model():
    cab, cargo = "truck_paint", "truck_cargo"
    model = group("truckModel", active=False, children=[
                part("Chassis", "box", "car_trim", (0, 0.75, 0), (2.2, 0.4, 7.8)),
                part("Cab", "box", cab, (0, 1.75, 2.8), (2.5, 2.1, 2.2), shadow=True),
                part("CabNose", "wedge", cab, (0, 1.0, 4.05), (2.46, 0.6, 0.4)),
                part("Windscreen", "box", "Glass", (0, 2.25, 3.91), (2.2, 0.8, 0.04)),
                part("SideWindowL", "box", "Glass", (-1.26, 2.25, 3.2), (0.04, 0.7, 1.1)),
                part("SideWindowR", "box", "Glass", (1.26, 2.25, 3.2), (0.04, 0.7, 1.1)),
                part("Visor", "box", "car_trim", (0, 2.85, 3.1), (2.5, 0.14, 1.6)),
                part("Grille", "box", "chrome", (0, 1.2, 3.91), (1.6, 0.55, 0.04)),
                part("HeadlightL", "box", "Headlight", (-0.95, 1.05, 3.92), (0.35, 0.2, 0.05)),
                part("HeadlightR", "box", "Headlight", (0.95, 1.05, 3.92), (0.35, 0.2, 0.05)),
                part("Cargo", "box", cargo, (0, 2.0, -1.2), (2.5, 2.7, 5.4), shadow=True),
                part("CargoStripe", "box", cab, (0, 1.6, -1.2), (2.52, 0.35, 5.42)),
                part("TaillightL", "box", "taillight", (-1.0, 0.95, -3.92), (0.3, 0.2, 0.05)),
                part("TaillightR", "box", "taillight", (1.0, 0.95, -3.92), (0.3, 0.2, 0.05)),
                part("Exhaust", "cylinder", "chrome", (1.1, 2.6, 1.6), (0.18, 1.6, 0.18)),
                wheel("WheelFL", (-1.05, 0.5, 2.8), 0.5, 0.4, steer=24),
                wheel("WheelFR", (1.05, 0.5, 2.8), 0.5, 0.4, steer=24),
                wheel("WheelML", (-1.05, 0.5, -1.6), 0.5, 0.4),
                wheel("WheelMR", (1.05, 0.5, -1.6), 0.5, 0.4),
                wheel("WheelBL", (-1.05, 0.5, -2.8), 0.5, 0.4),
                wheel("WheelBR", (1.05, 0.5, -2.8), 0.5, 0.4),
            ])
    model["components"] = [handling("truck")]
    return model


def leopard_model():
    fur, spot, trim = "leopard_paint", "leopard_spots", "robot_trim"

    def leg(name, x, z):
        return group(name, (x, 1.25, z), [
            part("Upper", "box", fur, (0, -0.3, 0), (0.36, 0.6, 0.42)),
            part("Lower", "box", trim, (0, -0.8, 0.04), (0.28, 0.5, 0.32)),
            part("Paw", "box", fur, (0, -1.12, 0.1), (0.36, 0.16, 0.5)),
        ])

    spots = []
    for i, (x, z) in enumerate([(-0.42, 0.8), (0.4, 0.3), (-0.36, -0.5), (0.44, -0.95), (0.0, 0.1), (-0.1, -1.2)]):
        spots.append(part("Spot%d" % i, "sphere", spot, (x, 1.77, z), (0.3, 0.08, 0.36)))
    model = group("leopardModel", active=False, children=[
                part("Body", "capsule", fur, (0, 1.45, 0), (1.1, 1.6, 0.7), (90, 0, 0), shadow=True),
                part("Armor", "box", trim, (0, 1.82, 0), (0.8, 0.12, 2.4)),
                group("Head", (0, 1.75, 1.85), [
                    part("Skull", "box", fur, (0, 0, 0), (0.7, 0.55, 0.7)),
                    part("Snout", "box", fur, (0, -0.1, 0.45), (0.46, 0.3, 0.35)),
                    part("Jaw", "box", trim, (0, -0.3, 0.3), (0.44, 0.12, 0.45)),
                    part("EyeL", "box", "robot_visor", (-0.2, 0.1, 0.36), (0.14, 0.08, 0.03)),
                    part("EyeR", "box", "robot_visor", (0.2, 0.1, 0.36), (0.14, 0.08, 0.03)),
                    part("EarL", "cone", fur, (-0.24, 0.38, -0.1), (0.18, 0.26, 0.14)),
                    part("EarR", "cone", fur, (0.24, 0.38, -0.1), (0.18, 0.26, 0.14)),
                ]),
                group("Tail", (0, 1.6, -1.55), [
                    part("TailBase", "capsule", fur, (0, 0.1, -0.45), (0.2, 0.5, 0.2), (-60, 0, 0)),
                    part("TailTip", "capsule", spot, (0, 0.5, -0.95), (0.16, 0.35, 0.16), (-20, 0, 0)),
                ]),
                leg("LegFL", -0.42, 1.2), leg("LegFR", 0.42, 1.2),
                leg("LegBL", -0.42, -1.2), leg("LegBR", 0.42, -1.2),
            ] + spots)
    model["id"] = "leopard"
    model["components"] = [
        handling("leopard"),
        {"type": "Animator", "fields": {"graph": "leopard", "entryState": "idle"}},
        {"type": "AudioSource"},
        {"type": "LeopardJoyStick", "fields": {"footstepsound": "footsteps", "audio": "leopard", "charac": "leopard"}},
        {"type": "SnakeMaterial", "fields": dict(skin_sets(model, fur, "leopard_"), head1="leopard")},
    ]
    return model


def car_template():
    # The car group is one form: the transformation shows the model of the name asked for.
    return {"name": "car", "tag": "Player",
            "components": [rigidbody(HANDLING["car"]["mass"]),
                           box_collider(HANDLING["car"]["chassisSize"], HANDLING["car"]["chassisCenter"]),
                           dict(box_collider(HANDLING["truck"]["upperSize"], HANDLING["truck"]["upperCenter"]),
                                enabled=False),
                           {"type": "CarController"}, crash.crash_reaction(), {"type": "Carflycontroler"},
                           FLIGHT_BAND],
            "children": [car_model(), truck_model(), leopard_model(), rocket_nozzle(HANDLING["car"]["muzzlePosition"])]}


def bike_template():
    paint = "bike_paint"

    def tire(name, z):
        # The wheel turns about its local X; the spokes show the turn.
        t = group(name, (0, 0.36, z), [
            part("Tyre", "cylinder", "Tyre", (0, 0, 0), (0.72, 0.16, 0.72), (0, 0, 90)),
            part("Rim", "cylinder", "chrome", (0, 0, 0), (0.46, 0.18, 0.46), (0, 0, 90)),
            part("Spoke", "box", "car_trim", (0, 0, 0), (0.2, 0.6, 0.07)),
        ])
        t["components"] = [{"type": "Transformback_Tire", "fields": {"bikeScript": "bike"}}]
        return t

    body = group("Body", (0, 0, 0), [
                part("Frame", "box", "car_trim", (0, 0.62, 0), (0.22, 0.22, 1.2)),
                part("Engine", "box", "chrome", (0, 0.5, 0.05), (0.4, 0.36, 0.55)),
                part("Tank", "capsule", paint, (0, 0.95, 0.3), (0.42, 0.3, 0.7), (90, 0, 0), shadow=True),
                part("Seat", "box", "car_trim", (0, 0.95, -0.35), (0.34, 0.12, 0.7)),
                part("Tail", "wedge", paint, (0, 0.92, -0.8), (0.34, 0.2, 0.45), (0, 180, 0)),
                part("Fairing", "wedge", paint, (0, 1.05, 0.75), (0.5, 0.4, 0.4)),
                part("Screen", "wedge", "Glass", (0, 1.32, 0.68), (0.4, 0.2, 0.2)),
                part("Headlight", "box", "Headlight", (0, 0.98, 0.96), (0.2, 0.14, 0.05)),
                part("Taillight", "box", "taillight", (0, 0.95, -1.03), (0.2, 0.08, 0.04)),
                part("Fork", "box", "chrome", (0, 0.75, 0.68), (0.08, 0.8, 0.08), (-20, 0, 0)),
                part("Handlebar", "box", "car_trim", (0, 1.18, 0.55), (0.8, 0.06, 0.06)),
                part("Swingarm", "box", "chrome", (0, 0.42, -0.45), (0.12, 0.08, 0.7)),
                tire("FrontTire", 0.78),
                tire("BackTire", -0.75),
            ])
    body["id"] = "bikebody"
    return {"id": "bike", "name": "bike", "tag": "Player",
            # The frame clears a kerb by 0.35 m, the wheels 1.5 m apart ride onto it.
            "components": [rigidbody(250), box_collider((0.8, 0.95, 2.2), (0, 0.83, 0)),
                           {"type": "MotorbikeController", "fields": {
                               "canControl": False, "leanObject": "bikebody", "maxSpeed": 32, "acceleration": 16,
                               "grip": 14, "wheelSpan": [0.1, 0, 0.76], "stepHeight": 0.3}},
                           crash.crash_reaction(),
                           {"type": "BikeflyContrloler"},
                           FLIGHT_BAND,
                           {"type": "BikeMaterial", "fields": dict(skin_sets(body, paint, "bike_"), head1="bikebody")}],
            "children": [body, rocket_nozzle((0, 1.0, 1.6))]}


def rotor(node, idle, full):
    """`node` spinning about its own X, from `idle` degrees a second with the stick let go to
    `full` with it pushed all the way."""
    node.setdefault("components", []).append({"type": "Rotor", "fields": {
        "idleDegreesPerSecond": idle, "fullDegreesPerSecond": full}})
    return node


def helicopter_template():
    paint, trim = "heli_paint", "car_trim"
    blades = [
        part("BladeA", "box", "rotor", (0, 0, 0), (0.06, 11.0, 0.42)),
        part("BladeB", "box", "rotor", (0, 0, 0), (0.06, 0.42, 11.0)),
        part("Hub", "cylinder", "chrome", (0, 0, 0), (0.3, 0.6, 0.6), (0, 0, 90)),
    ]
    tail_blades = [
        part("BladeA", "box", "rotor", (0, 0, 0), (0.05, 2.2, 0.22)),
        part("BladeB", "box", "rotor", (0, 0, 0), (0.05, 0.22, 2.2)),
    ]

    def skid(name, x):
        return group(name, (x, 0, 0), [
            part("Rail", "cylinder", trim, (0, 0.1, 0.2), (0.12, 3.6, 0.12), (90, 0, 0)),
            part("StrutF", "box", trim, (0, 0.5, 1.1), (0.08, 0.8, 0.08)),
            part("StrutB", "box", trim, (0, 0.5, -0.8), (0.08, 0.8, 0.08)),
        ])

    return {"name": "helicopter", "tag": "Player",
            "components": [rigidbody(2500), box_collider((2.4, 2.9, 9.5), (0, 1.5, -1.5)),
                           {"type": "Helicoptercontroler"}, FLIGHT_BAND],
            "children": [
                part("Cabin", "sphere", paint, (0, 1.8, 0.6), (2.3, 2.2, 4.2), shadow=True),
                part("Canopy", "sphere", "Glass", (0, 2.0, 1.5), (1.9, 1.6, 2.4)),
                part("Engine", "box", trim, (0, 2.9, -0.3), (1.2, 0.5, 2.0)),
                part("Boom", "cylinder", paint, (0, 2.25, -4.4), (0.55, 5.2, 0.55), (90, 0, 0)),
                part("Fin", "wedge", paint, (0, 3.0, -7.0), (0.12, 1.5, 1.0)),
                part("Stabiliser", "box", paint, (0, 2.3, -6.3), (2.0, 0.08, 0.5)),
                part("Stripe", "sphere", "heli_trim", (0, 1.6, 0.55), (2.36, 0.5, 4.1)),
                skid("SkidL", -1.0),
                skid("SkidR", 1.0),
                # Turned so the spin axis is the rotor's local X (up here).
                rotor(group("MainRotor", (0, 3.35, 0), blades, rot=(0, 0, 90)), 360, 900),
                rotor(group("TailRotor", (0.36, 2.9, -7.2), tail_blades), 540, 1350),
                rocket_nozzle((0, 1.0, 3.8)),
            ]}


def surface(name, pos, size, degrees, vertical=False, hinge=(1, 0, 0)):
    """A control surface of the plane: a plate behind its hinge, turning with the stick."""
    g = group(name, pos, [part("Plate", "box", "plane_trim", (0, 0, -size[2] / 2), size)])
    fields = {"maxDegrees": degrees, "hinge": list(hinge)}
    if vertical:
        fields["followsVertical"] = True
    g["components"] = [{"type": "ControlSurface", "fields": fields}]
    return g


def plane_template():
    paint, trim = "plane_paint", "plane_trim"
    return {"name": "plane", "tag": "Player",
            "components": [rigidbody(1500), box_collider((10.5, 2.4, 9.0), (0, 1.6, -0.5)),
                           {"type": "PlaneControler"}, FLIGHT_BAND],
            "children": [
                part("Fuselage", "capsule", paint, (0, 1.7, 0), (1.4, 4.2, 1.5), (90, 0, 0), shadow=True),
                part("Cowl", "cylinder", trim, (0, 1.7, 3.6), (1.2, 0.8, 1.2), (90, 0, 0)),
                part("Spinner", "cone", "chrome", (0, 1.7, 4.25), (0.45, 0.5, 0.45), (90, 0, 0)),
                part("Canopy", "sphere", "Glass", (0, 2.35, 1.0), (1.0, 0.8, 2.0)),
                part("Wing", "box", paint, (0, 1.45, 0.6), (10.5, 0.16, 1.7), shadow=True),
                part("WingTipL", "box", trim, (-5.0, 1.45, 0.6), (0.6, 0.18, 1.72)),
                part("WingTipR", "box", trim, (5.0, 1.45, 0.6), (0.6, 0.18, 1.72)),
                part("Tailplane", "box", paint, (0, 1.9, -3.7), (3.6, 0.12, 1.0)),
                part("Fin", "wedge", trim, (0, 2.6, -3.8), (0.14, 1.4, 1.3)),
                part("Stripe", "box", trim, (0, 1.7, -0.5), (1.44, 0.2, 6.0)),
                # Hinged at their front edges; each follows the player's stick.
                surface("Elevator", (0, 1.9, -4.2), (3.4, 0.08, 0.4), 18, vertical=True),
                surface("AileronL", (-3.6, 1.45, -0.25), (2.4, 0.1, 0.4), 22),
                surface("AileronR", (3.6, 1.45, -0.25), (2.4, 0.1, 0.4), -22),
                surface("Rudder", (0, 2.55, -4.45), (0.1, 1.1, 0.4), -25, hinge=(0, 1, 0)),
                part("GearStrutL", "box", "car_trim", (-0.9, 0.7, 1.3), (0.1, 0.9, 0.1), (0, 0, -15)),
                part("GearStrutR", "box", "car_trim", (0.9, 0.7, 1.3), (0.1, 0.9, 0.1), (0, 0, 15)),
                wheel("GearL", (-1.05, 0.3, 1.3), 0.3, 0.2),
                wheel("GearR", (1.05, 0.3, 1.3), 0.3, 0.2),
                wheel("GearTail", (0, 0.9, -4.0), 0.15, 0.1),
                # Turned so the spin axis is the propeller's local X (forward here).
                rotor(group("Propeller", (0, 1.7, 4.45), [
                    part("BladeA", "box", "rotor", (0, 0, 0), (0.06, 2.6, 0.22)),
                    part("BladeB", "box", "rotor", (0, 0, 0), (0.06, 0.22, 2.6)),
                ], rot=(0, 90, 0)), 720, 1800),
                rocket_nozzle((0, 1.2, 4.9)),
            ]}


# The change's effects stand 8 m above the spot: what they throw out falls over the form below
# (about 8 m in the 1.1 s a particle lives) rather than hanging in the air above it.
def effect_template(name, start, end, speed, gravity, size, count, children=None, graph=None):
    emitter = {"type": "ParticleEmitter", "fields": {
        "burstCount": count // 3, "rate": count, "duration": 1.3, "loop": False, "playOnEnable": True,
        "startColor": start, "endColor": end, "lifetime": 1.1, "speed": speed, "spread": 1.0,
        "gravity": gravity, "drag": 0.2, "startSize": size, "endSize": size * 0.3,
        "additive": True, "maxParticles": 512}}
    components = [emitter] + ([{"type": "Animator", "fields": {"graph": graph}}] if graph else [])
    t = {"name": name, "components": components}
    if children:
        t["children"] = children
    return t


def flash():
    # A ball of light over the form (8 m below the effect), swelling at the end of the change.
    return part("Flash", "sphere", "Headlight", (0, -6.8, 0), (0.01, 0.01, 0.01))


def templates():
    """The form templates by file name."""
    return {
        "robot": robot_template(),
        "car": car_template(),
        "bike": bike_template(),
        "helicopter": helicopter_template(),
        "plane": plane_template(),
        "Animrobot": animrobot_template(),
        # Blue-white sparks, fast and small, and warm light, slower and larger, raining down.
        "TransformEffect1": effect_template("TransformEffect1", [0.7, 0.95, 1.0, 1], [0.2, 0.5, 1.0, 0], 4.5, -15,
                                            0.35, 180, [flash()], "transformflash"),
        **crash.templates(),
        "TransformEffect2": effect_template("TransformEffect2", [1.0, 0.9, 0.5, 1], [1.0, 0.45, 0.1, 0], 3, -12,
                                            0.9, 70),
    }


def form_instances(spawn):
    """Every form at `spawn` ((x, y, z), yaw), only the robot active; the change's robot and effects."""
    (x, y, z), yaw = spawn
    out = []
    for name in FORMS:
        # The helicopter's camera follows it from 44 m: a larger craft stays readable from there.
        scale = (1.6, 1.6, 1.6) if name == "helicopter" else None
        o = instance(name, name, (x, y, z), (0, yaw, 0), scale=scale, active=(name == "robot"))
        o["id"] = name
        out.append(o)
    robot = out[0]
    # What the follow camera looks at: the robot's chest, and the transformation view
    # (the spot where the robot stood, which every change moves the robot to first).
    robot["children"] = [
        {"id": "robotcam", "name": "CamTarget", "position": [0, 2, 0]},
        {"id": "transformview", "name": "TransformView", "position": [0, 3, 0]},
    ]
    anim = instance("Animrobot", "Animrobot", (x, y, z), (0, yaw, 0), active=False)
    anim["id"] = "animrobot"
    out.append(anim)
    for k in (1, 2):
        effect = instance("TransformEffect%d" % k, "TransformEffect%d" % k, (x, y + 8, z), active=False)
        effect["id"] = "effect%d" % k
        out.append(effect)
    return out
