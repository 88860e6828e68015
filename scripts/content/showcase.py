"""Writes the Showcase (scenes/Showcase.json): a street grid of 1,000 buildings, 50 parked cars
and the robot, the city's robot model standing at rest (templates/ShowcaseRobot.json).
Deterministic: a fixed seed."""

import random

from .forms import robot_parts
from .writer import write_indented, write_object_lines

BLOCKS = 16            # blocks along each axis; roads run between and around them
PITCH = 44.0           # metres from one road's centre to the next
ROAD_WIDTH = 12.0
WALK = 2.5             # sidewalk ring inside each block
BUILDING_COUNT = 1000
CAR_COUNT = 50
PALETTE = ["BuildingCream", "BuildingSky", "BuildingCoral", "BuildingMint", "BuildingSand", "BuildingSlate"]
CAR_COLOURS = ["Red", "Blue", "Yellow", "Green", "DroidWhite", "EnemyDark", "RobotMetal"]

# The camera stands on the avenue x = 0, looking north (+z) at the robot.
CAMERA = [0.0, 7.0, -212.0]
ROBOT = [0.0, 0.0, -193.0]
# A coral tower at the front left of the view, so the window test knows where a wall is.
LANDMARK_BLOCK = (7, 3)


def r1(v):
    """Rounds for stable, readable output."""
    return round(v, 2)


def mesh(name, primitive, material, position, scale, rotation=None, tag=None, shadow=False, children=None):
    fields = {"mesh": primitive, "material": material}
    if shadow:
        fields["castShadow"] = True
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["position"] = [r1(v) for v in position]
    if rotation:
        o["rotation"] = rotation
    o["scale"] = [r1(v) for v in scale]
    o["components"] = [{"type": "MeshRenderer", "fields": fields}]
    if children:
        o["children"] = children
    return o


def block_origin(i, j):
    """The south-west corner of block (i, j)'s ground between the roads."""
    x0 = (i - BLOCKS / 2) * PITCH + ROAD_WIDTH / 2
    z0 = (j - BLOCKS / 2) * PITCH + ROAD_WIDTH / 2
    return x0, z0


def city(rand):
    inner = PITCH - ROAD_WIDTH
    objects = []
    half = BLOCKS / 2 * PITCH
    length = BLOCKS * PITCH + ROAD_WIDTH
    objects.append(mesh("Ground", "box", "Ground", [0, -0.5, 0], [length + 400, 1, length + 400]))
    for k in range(BLOCKS + 1):
        c = k * PITCH - half
        objects.append(mesh("Road", "box", "Road", [c, 0.01, 0], [ROAD_WIDTH, 0.02, length]))
        # A hair higher, so the crossings draw the east-west road without flicker.
        objects.append(mesh("Road", "box", "Road", [0, 0.012, c], [ROAD_WIDTH, 0.02, length], [0, 90, 0]))

    # Six blocks are parks, so the grid is not all towers: 250 blocks of four buildings remain.
    parks = {(8, 5), (3, 12), (12, 9), (5, 6), (13, 2), (10, 14)}
    buildings = 0
    for j in range(BLOCKS):
        for i in range(BLOCKS):
            x0, z0 = block_origin(i, j)
            cx, cz = x0 + inner / 2, z0 + inner / 2
            if (i, j) in parks:
                objects.append(mesh("Park", "box", "Grass", [cx, 0.1, cz], [inner, 0.2, inner]))
                for t in range(9):
                    tx = x0 + 6 + (t % 3) * (inner - 12) / 2 + rand.uniform(-1.5, 1.5)
                    tz = z0 + 6 + (t // 3) * (inner - 12) / 2 + rand.uniform(-1.5, 1.5)
                    size = rand.uniform(3.2, 4.6)
                    objects.append({"name": "Tree", "position": [r1(tx), 0, r1(tz)], "children": [
                        mesh("Trunk", "cylinder", "Trunk", [0, 1.2, 0], [0.5, 2.4, 0.5]),
                        mesh("Crown", "sphere", "Tree", [0, 2.4 + size / 2, 0], [size, size * 1.1, size], shadow=True),
                    ]})
                continue
            objects.append(mesh("Sidewalk", "box", "Sidewalk", [cx, 0.1, cz], [inner, 0.2, inner]))
            lot = (inner - 2 * WALK - 2.0) / 2
            for q in range(4):
                bx = x0 + WALK + lot / 2 + (q % 2) * (lot + 2.0)
                bz = z0 + WALK + lot / 2 + (q // 2) * (lot + 2.0)
                # Taller towers downtown, lower houses towards the edge, and a few landmarks.
                centre = 1.0 - (abs(i - BLOCKS / 2 + 0.5) + abs(j - BLOCKS / 2 + 0.5)) / BLOCKS
                height = rand.uniform(10, 26) + 46 * centre * rand.random()
                if rand.random() < 0.04:
                    height += rand.uniform(30, 60)
                width = lot * rand.uniform(0.78, 1.0)
                depth = lot * rand.uniform(0.78, 1.0)
                material = rand.choice(PALETTE)
                if (i, j) == LANDMARK_BLOCK and q == 3:
                    material, height, width, depth = "BuildingCoral", 64.0, lot, lot
                name = "Landmark" if (i, j) == LANDMARK_BLOCK and q == 3 else "Building"
                roof = mesh("Roof", "box", "Roof", [0, 0.5, 0], [0.92, 0.6 / height, 0.92])
                objects.append(mesh(name, "box", material, [bx, height / 2, bz], [width, height, depth],
                                    tag="Building", children=[roof]))
                buildings += 1
    assert buildings == BUILDING_COUNT, buildings
    return objects


def cars(rand):
    """Parked along the kerbs: a dozen on the camera's avenue, the rest about the grid."""
    placed = []
    slots = []
    for n in range(12):
        side = -1 if n % 2 == 0 else 1
        slots.append((side * 4.3, CAMERA[2] + 14 + n * 9.5 + rand.uniform(-1, 1), 0 if side < 0 else 180))
    while len(slots) < CAR_COUNT:
        k = rand.randrange(BLOCKS + 1)
        along = rand.uniform(-BLOCKS / 2 * PITCH, BLOCKS / 2 * PITCH)
        if abs(((along + PITCH / 2) % PITCH) - PITCH / 2) < ROAD_WIDTH:
            continue  # not in a crossing
        side = rand.choice([-1, 1])
        c = k * PITCH - BLOCKS / 2 * PITCH + side * 4.3
        if rand.random() < 0.5:
            slots.append((c, along, 0 if side < 0 else 180))
        else:
            slots.append((along, c, 90 if side > 0 else 270))
    for n, (x, z, heading) in enumerate(slots):
        placed.append({"template": "ParkedCar", "name": "ParkedCar", "position": [r1(x), 0, r1(z)],
                       "rotation": [0, heading, 0],
                       "overrides": [{"path": "Body", "component": "MeshRenderer",
                                      "fields": {"material": CAR_COLOURS[n % len(CAR_COLOURS)]}}]})
    return placed


def hud():
    def rect(anchor_min, anchor_max, pivot, position, size):
        return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max,
                                                    "pivot": pivot, "anchoredPosition": position,
                                                    "sizeDelta": size}}

    def label(name, text, size, position, bold=False, colour=(1, 1, 1, 1), alignment=3):
        return {"name": name, "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], position, [-40, size[1]]),
            {"type": "Text", "fields": {"text": text, "fontSize": size[0], "bold": bold,
                                        "color": list(colour), "alignment": alignment, "wrap": False}}]}

    panel = {"name": "Panel", "components": [
        rect([0, 1], [0, 1], [0, 1], [24, -24, 0], [470, 104]),
        {"type": "Image", "fields": {"color": [0.07, 0.11, 0.24, 0.86], "raycastTarget": False}}],
        "children": [
            label("Title", "ROBOCITY", (40, 52), [0, 18, 0], bold=True),
            label("Subtitle", "1,000 buildings \u00b7 50 cars \u00b7 one robot", (20, 30), [0, -26, 0],
                  colour=(0.78, 0.86, 1.0, 1.0)),
        ]}
    button = {"name": "HelloButton", "components": [
        rect([1, 0], [1, 0], [1, 0], [-24, 24, 0], [220, 64]),
        {"type": "Image", "fields": {"color": [1.0, 0.79, 0.16, 1]}},
        {"type": "Button", "fields": {"onClick": [
            {"object": "showcase", "component": "ShowcaseButton", "operation": "Clicked"}]}}],
        "children": [label("Caption", "Say hello", (26, 40), [0, 0, 0], bold=True,
                           colour=(0.10, 0.12, 0.20, 1), alignment=4)]}
    return {"name": "HUD", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
        "children": [panel, button]}


def scene():
    objects = [
        {"name": "Sun", "rotation": [48, -38, 0], "components": [
            {"type": "Light", "fields": {"color": [1.0, 0.96, 0.88, 1], "intensity": 0.92,
                                         "ambientColor": [0.52, 0.57, 0.68, 1]}}]},
        {"name": "Sky", "components": [
            {"type": "Skybox", "fields": {"_Rotation": 30, "cloudCover": 0.45, "fogStart": 140, "fogEnd": 700}}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": CAMERA, "rotation": [9, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClip": 0.3, "farClip": 900}}]},
        {"template": "ShowcaseRobot", "name": "Robot", "position": ROBOT, "rotation": [0, 200, 0], "scale": [1.5, 1.5, 1.5]},
        {"id": "showcase", "name": "Showcase", "components": [{"type": "ShowcaseButton"}]},
        hud(),
    ]
    rand = random.Random(1)
    objects += cars(rand)
    objects += city(rand)
    return {"objects": objects}


def robot_template():
    """The city's robot in its first skin, without the player's controls, idling."""
    return {"name": "ShowcaseRobot", "tag": "Robot",
            "components": [{"type": "Animator", "fields": {"graph": "robot"}}],
            "children": robot_parts("robot_yellow")}


def files():
    """(path under the content folder, data, writer) of the files this module generates."""
    return [("scenes/Showcase.json", scene(), write_object_lines),
            ("templates/ShowcaseRobot.json", {"root": robot_template()}, write_indented)]
