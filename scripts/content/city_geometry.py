"""The geometry of "The City 1": its street grid with the blocks, the park, the channel with its
two bridges, the harbour, the outskirts, the spawn points, and the scenery templates the city
repeats (Building, StreetLight, Tree, PineTree, Container). Deterministic: a fixed seed."""

import math
import random

from .objects import box_collider, group, instance, mesh, part, spinning, vec

# The street grid: street centre lines (both axes), road width, the blocks between.
STREETS = [-200, -120, -40, 40, 120, 200]
ROAD = 12.0
HALF_ROAD = ROAD / 2
BLOCKS = [(STREETS[i] + STREETS[i + 1]) / 2 for i in range(len(STREETS) - 1)]
BLOCK = STREETS[1] - STREETS[0] - ROAD  # 68 m, sidewalk included
SIDEWALK = 4.0
CURB = 0.15
# The channel runs east-west through the block row between z = -120 and z = -40.
CHANNEL_Z = (-100.0, -60.0)
CHANNEL_ROW = -80.0
BRIDGES = [-40, 120]
WATER_Y = -2.0
CHANNEL_BED_Y = -6.0
# Ways out of the channel, staggered between the promenade trees and clear of the bridges: at each,
# a ramp the vehicles drive up and a flight of steps beside it, both of the quay's stone.
EXITS = {"south": [-140.0, -60.0, 20.0, 100.0, 180.0], "north": [-180.0, -100.0, -20.0, 60.0, 140.0]}
RAMP_WIDTH = 6.0
RAMP_DEGREES = 14.0
STAIR_WIDTH = 3.0
STAIR_COUNT = 21
STAIR_TREAD = 0.45
EXIT_WIDTH = RAMP_WIDTH + STAIR_WIDTH
FAR = 6000.0  # how far land and sea reach: past the fog, so no edge is ever seen
QUAY_X = 236.0
# The park spans two blocks of the row z = 80; the street between them is not laid.
PARK_BLOCKS = [(0.0, 80.0), (80.0, 80.0)]
PARK = (-34.0, 114.0, 46.0, 114.0)  # x0, x1, z0, z1

# Spawn points: street level, in the right-hand lane, heading along the street.
SPAWNS = [
    ((-37.0, 0.1, 8.0), 0.0),
    ((-150.0, 0.1, 117.0), 90.0),
    ((117.0, 0.1, 150.0), 180.0),
    ((10.0, 0.1, -117.0), 270.0),
    ((203.0, 0.1, 10.0), 0.0),
]

# Scenery templates: one object each where possible, scaled by the instance.

def building_template():
    # A unit box resting on its origin, scaled by the instance to its footprint and height.
    return {"name": "Building", "components": [box_collider((1, 1, 1), (0, 0.5, 0))],
            "children": [{"name": "Shell", "position": [0, 0.5, 0], "components": [mesh("box", "BuildingCream")]}]}


def street_light_template():
    return {"name": "StreetLight", "components": [box_collider((0.4, 7.6, 0.4), (0, 3.8, 0))],
            "children": [
                part("Base", "cylinder", "lamp_post", (0, 0.4, 0), (0.45, 0.8, 0.45)),
                part("Pole", "cylinder", "lamp_post", (0, 3.8, 0), (0.22, 7.6, 0.22)),
                part("Arm", "box", "lamp_post", (0, 7.5, 0.75), (0.14, 0.14, 1.6)),
                part("Lamp", "box", "LampGlow", (0, 7.38, 1.45), (0.45, 0.16, 0.8)),
            ]}


def tree_template():
    return {"name": "Tree", "components": [box_collider((0.6, 3.2, 0.6), (0, 1.6, 0))],
            "children": [
                part("Trunk", "cylinder", "Trunk", (0, 1.5, 0), (0.45, 3.0, 0.45)),
                part("Crown", "sphere", "Tree", (0, 4.1, 0), (3.6, 3.2, 3.6), shadow=True),
                part("CrownTop", "sphere", "leaves_light", (0.5, 5.2, 0.3), (2.2, 2.0, 2.2)),
            ]}


def pine_template():
    return {"name": "PineTree", "components": [box_collider((0.5, 3.0, 0.5), (0, 1.5, 0))],
            "children": [
                part("Trunk", "cylinder", "Trunk", (0, 1.0, 0), (0.4, 2.0, 0.4)),
                part("Lower", "cone", "leaves_dark", (0, 3.2, 0), (3.2, 3.6, 3.2), shadow=True),
                part("Upper", "cone", "leaves_dark", (0, 5.4, 0), (2.2, 2.8, 2.2)),
            ]}


def container_template():
    return {"name": "Container", "components": [box_collider((1, 1, 1), (0, 0.5, 0))],
            "children": [{"name": "Box", "position": [0, 0.5, 0], "components": [mesh("box", "container_red")]}]}


# The city.

def is_park(cx, cz):
    return (cx, cz) in PARK_BLOCKS


def street_segment_allowed(axis, line, a, b):
    """Whether the street piece on `line` between cross streets a and b is laid."""
    lo, hi = min(a, b), max(a, b)
    if axis == "ns":
        if lo == -120 and hi == -40 and line not in BRIDGES:
            return False  # the channel
        if line == 40 and lo == 40 and hi == 120:
            return False  # the park
    return True


def roads():
    out = []
    lines = []
    for line in STREETS:
        for i in range(len(STREETS) - 1):
            a, b = STREETS[i], STREETS[i + 1]
            length = b - a - ROAD
            mid = (a + b) / 2
            if street_segment_allowed("ns", line, a, b):
                if a == -120 and b == -40:
                    # Over the bridges the deck carries the road; on land the short pieces reach it.
                    for z0, z1 in ((-114, CHANNEL_Z[0] - 2), (CHANNEL_Z[1] + 2, -46)):
                        out.append(part("Road_ns_%d_%d" % (line, z0), "box", "Road", (line, 0, (z0 + z1) / 2),
                                        (ROAD, 0.1, abs(z1 - z0))))
                else:
                    out.append(part("Road_ns_%d_%d" % (line, int(mid)), "box", "Road", (line, 0, mid),
                                    (ROAD, 0.1, length)))
                    lines.append(((line, 0.06, a + HALF_ROAD + 1.2), (ROAD * 0.45, 0.02, 0.5), line - ROAD * 0.25))
                    lines.append(((line, 0.06, b - HALF_ROAD - 1.2), (ROAD * 0.45, 0.02, 0.5), line + ROAD * 0.25))
            out.append(part("Road_ew_%d_%d" % (line, int(mid)), "box", "Road", (mid, 0.001, line),
                            (ROAD, 0.1, length), (0, 90, 0)))
        for cross in STREETS:
            out.append(part("Crossing_%d_%d" % (line, cross), "box", "asphalt", (line, 0.003, cross),
                            (ROAD, 0.1, ROAD)))
    # Stop lines before the crossings, in the lane that arrives there.
    for i, ((x, y, z), size, lane_x) in enumerate(lines):
        out.append(part("StopLine%d" % i, "box", "road_paint", (lane_x, y, z), size))
    return group("Roads", children=out)


def block_lots(rng, cx, cz):
    """Splits a block's inner square into lots: (x0, x1, z0, z1)."""
    half = BLOCK / 2 - SIDEWALK
    x0, x1, z0, z1 = cx - half, cx + half, cz - half, cz + half
    pattern = rng.choice(["2x2", "3x2", "2x3", "tower", "3x3"])
    if pattern == "tower":
        mx = rng.uniform(x0 + 24, x1 - 24)
        return [(x0, mx, z0, z1), (mx, x1, z0, (z0 + z1) / 2), (mx, x1, (z0 + z1) / 2, z1)]
    nx, nz = {"2x2": (2, 2), "3x2": (3, 2), "2x3": (2, 3), "3x3": (3, 3)}[pattern]
    xs = [x0 + (x1 - x0) * k / nx for k in range(nx + 1)]
    zs = [z0 + (z1 - z0) * k / nz for k in range(nz + 1)]
    lots = []
    for i in range(nx):
        for j in range(nz):
            lots.append((xs[i], xs[i + 1], zs[j], zs[j + 1]))
    return lots


BUILDING_MATERIALS = ["BuildingCream", "BuildingSky", "BuildingCoral", "BuildingMint", "BuildingSand",
                      "BuildingSlate", "building_white", "building_lilac"]


def building_height(rng, cx, cz):
    d = math.hypot(cx, cz)
    if d < 60:
        return rng.uniform(45, 95)
    if d < 130:
        return rng.uniform(22, 60)
    return rng.uniform(10, 34)


def blocks(rng):
    """The city blocks, and the tallest building's (height, x, z, roof top) for the rooftop sign."""
    out = []
    tallest = None
    for cx in BLOCKS:
        for cz in BLOCKS:
            if cz == CHANNEL_ROW or is_park(cx, cz):
                continue
            children = [part("Pavement", "box", "Sidewalk", (0, CURB / 2, 0), (BLOCK, CURB, BLOCK),
                             extra=[box_collider((1, 1, 1))])]
            for k, (x0, x1, z0, z1) in enumerate(block_lots(rng, cx, cz)):
                gap = 2.0
                w, d = (x1 - x0) - gap, (z1 - z0) - gap
                h = round(building_height(rng, cx, cz) / 3.6) * 3.6 + 1.4
                bx, bz = (x0 + x1) / 2 - cx, (z0 + z1) / 2 - cz
                material = rng.choice(BUILDING_MATERIALS)
                name = "Building%d" % k
                children.append(instance("Building", name, (bx, CURB, bz), scale=(w, h, d), overrides=[
                    {"path": "Shell", "component": "MeshRenderer", "fields": {"material": material}}]))
                children.append(part(name + "Roof", "box", "Roof", (bx, CURB + h + 0.2, bz), (w - 1.2, 0.4, d - 1.2)))
                top = CURB + h + 0.4
                kind = rng.random()
                if kind < 0.35:
                    children.append(part(name + "Vent", "box", "roof_unit",
                                         (bx + rng.uniform(-w / 5, w / 5), top + 1.0, bz + rng.uniform(-d / 5, d / 5)),
                                         (rng.uniform(3, 6), 2.0, rng.uniform(3, 6))))
                elif kind < 0.6:
                    children.append(part(name + "Tank", "cylinder", "roof_unit",
                                         (bx + rng.uniform(-w / 5, w / 5), top + 1.6, bz + rng.uniform(-d / 5, d / 5)),
                                         (3.2, 3.2, 3.2)))
                elif h > 50:
                    children.append(part(name + "Mast", "cylinder", "chrome", (bx, top + 5, bz), (0.4, 10, 0.4)))
                    children.append(part(name + "Beacon", "sphere", "beacon", (bx, top + 10.2, bz), (0.8, 0.8, 0.8)))
                if tallest is None or h > tallest[0]:
                    tallest = (h, cx + bx, cz + bz, top)
            out.append(group("Block_%d_%d" % (int(cx), int(cz)), (cx, 0, cz), children))
    return group("Blocks", children=out), tallest


def street_lights():
    out = []
    n = 0
    half = BLOCK / 2 - 1.0
    for cx in BLOCKS:
        for cz in BLOCKS:
            if cz == CHANNEL_ROW:
                continue
            for t in (-0.25, 0.25):
                # Each side of the block: where the pole stands and which way its arm reaches.
                for (x, z, yaw) in ((cx + t * BLOCK, cz + half, 0), (cx + t * BLOCK, cz - half, 180),
                                    (cx + half, cz + t * BLOCK, 90), (cx - half, cz + t * BLOCK, 270)):
                    if is_park(cx, cz) and x > 40 - 30 and x < 40 + 30 and abs(z - cz) < 40:
                        continue
                    out.append(instance("StreetLight", "StreetLight%d" % n, (x, CURB, z), (0, yaw, 0)))
                    n += 1
    # Along both promenades of the channel, arms over the water side paths.
    for x in range(-190, 200, 40):
        for z, yaw in ((-102.5 - 10, 0), (-57.5 + 10, 180)):
            if any(abs(x - b) < 10 for b in BRIDGES):
                continue
            out.append(instance("StreetLight", "StreetLight%d" % n, (x, CURB, z), (0, yaw, 0)))
            n += 1
    return group("StreetLights", children=out)


def ground():
    out = []
    # Land on both sides of the channel; the harbour water begins at the quay.
    north = (CHANNEL_Z[1], FAR)
    south = (-FAR, CHANNEL_Z[0])
    for name, (z0, z1) in (("LandNorth", north), ("LandSouth", south)):
        cx, cz = (-FAR + QUAY_X) / 2, (z0 + z1) / 2
        out.append(part(name, "box", "Grass", (cx, -5, cz), (QUAY_X + FAR, 10, z1 - z0),
                        extra=[box_collider((1, 1, 1))]))
    # Under the street grid: the city's own ground colour.
    out.append(part("CityGround", "box", "Ground", (0, -0.04, 80), (420, 0.1, 260)))
    out.append(part("CityGroundSouth", "box", "Ground", (0, -0.04, -160), (420, 0.1, 100)))
    # Low green hills around the city.
    for i, (x, z, s) in enumerate([(-560, 420, 260), (-700, -160, 320), (-420, -620, 240), (140, 700, 300),
                                    (-200, 760, 240), (40, -700, 280), (-820, 700, 380), (-900, 200, 300)]):
        out.append(part("Hill%d" % i, "sphere", "hill", (x, -s * 0.3, z), (s, s * 1.0, s * 0.85)))
    return group("Ground", children=out)


def channel():
    z0, z1 = CHANNEL_Z
    cz = (z0 + z1) / 2
    x0, x1 = -FAR, QUAY_X
    out = [
        part("ChannelBed", "box", "channel_bed", ((x0 + x1) / 2, CHANNEL_BED_Y - 1, cz), (x1 - x0, 2, z1 - z0 + 2),
             extra=[box_collider((1, 1, 1))]),
        part("ChannelWater", "box", "sea", ((x0 + x1) / 2, WATER_Y - 0.1, cz), (x1 - x0, 0.2, z1 - z0)),
    ]
    out[-1]["id"] = "channelwater"
    # Walls and promenades stop where a bridge deck meets the land; at each way out the wall
    # comes down to the promenade's level.
    decks = [(b - ROAD / 2 - 1.5, b + ROAD / 2 + 1.5) for b in BRIDGES]
    for side, name, z in (("south", "WallSouth", z0 + 0.6), ("north", "WallNorth", z1 - 0.6)):
        ways_out = [(e - EXIT_WIDTH / 2, e + EXIT_WIDTH / 2) for e in EXITS[side]]
        cuts = sorted({x0, x1} | {v for span in decks + ways_out for v in span})
        for k in range(len(cuts) - 1):
            span = (cuts[k], cuts[k + 1])
            a, b = span
            if span in ways_out:
                out.append(part("%sGap%d" % (name, k), "box", "quay", ((a + b) / 2, (-6.3 + CURB) / 2, z),
                                (b - a, CURB + 6.3, 1.2), extra=[box_collider((1, 1, 1))]))
            elif span not in decks:
                out.append(part("%s%d" % (name, k), "box", "quay", ((a + b) / 2, -3.0, z), (b - a, 6.6, 1.2),
                                extra=[box_collider((1, 1, 1))]))
        for k, x in enumerate(EXITS[side]):
            out += channel_exit("%sExit%d" % (name, k), x, z0 + 1.2 if side == "south" else z1 - 1.2,
                                1 if side == "south" else -1)
    # The promenades between the street along the channel and its walls: a path and a lawn strip.
    walk = [-206.0] + [v for b in BRIDGES for v in (b - HALF_ROAD, b + HALF_ROAD)] + [206.0]
    walk_spans = [(walk[i], walk[i + 1]) for i in range(0, len(walk), 2)]
    for name, za, zb in (("PromenadeSouth", -114, z0), ("PromenadeNorth", z1, -46)):
        for k, (a, b) in enumerate(walk_spans):
            out.append(part("%s%d" % (name, k), "box", "Sidewalk", ((a + b) / 2, CURB / 2, (za + zb) / 2),
                            (b - a, CURB, abs(zb - za)), extra=[box_collider((1, 1, 1))]))
            lawn_z = (za + zb) / 2 + (2.5 if name == "PromenadeSouth" else -2.5)
            out.append(part("%sLawn%d" % (name, k), "box", "Grass", ((a + b) / 2, CURB + 0.02, lawn_z),
                            (b - a - 4, 0.04, 5)))
    n = 0
    for x in range(-180, 200, 40):
        for z in (-108.0, -52.0):
            if any(abs(x + 20 - b) < 12 for b in BRIDGES):
                continue
            out.append(instance("Tree", "PromenadeTree%d" % n, (x + 20, CURB, z), scale=(0.9, 0.9, 0.9)))
            n += 1
    return group("Channel", children=out)


def channel_exit(name, x, wall_z, outward):
    """A way out against the wall whose inner face is at `wall_z`, `outward` (+1 or -1 along Z)
    pointing from the wall into the channel: a ramp of stone climbing from the bed to the
    promenade's level, and steps of the same stone beside it towards +X."""
    rise = CURB - CHANNEL_BED_Y
    slope = math.radians(RAMP_DEGREES)
    run = rise / math.tan(slope)
    # One solid block whose top face is the ramp; it reaches down into the bed and back into
    # the wall and the land, so only the ramp and its sides show.
    depth = 7.0
    top = (x - EXIT_WIDTH / 2 + RAMP_WIDTH / 2, CURB, wall_z)
    up = (0, math.sin(slope), -outward * math.cos(slope))
    normal = (0, math.cos(slope), outward * math.sin(slope))
    length = run / math.cos(slope)
    center = [top[i] - up[i] * length / 2 - normal[i] * depth / 2 for i in range(3)]
    out = [part(name + "Ramp", "box", "quay", center, (RAMP_WIDTH, depth, length),
                (outward * RAMP_DEGREES, 0, 0), extra=[box_collider((1, 1, 1))])]
    # Steps: each a block from the bed to its tread, the top one level with the promenade.
    riser = rise / STAIR_COUNT
    sx = x - EXIT_WIDTH / 2 + RAMP_WIDTH + STAIR_WIDTH / 2
    for i in range(STAIR_COUNT):
        tread_top = CURB - i * riser
        near = wall_z + outward * i * STAIR_TREAD
        height = tread_top - CHANNEL_BED_Y + 0.5
        out.append(part("%sStep%d" % (name, i), "box", "quay",
                        (sx, tread_top - height / 2, near + outward * STAIR_TREAD / 2),
                        (STAIR_WIDTH, height, STAIR_TREAD), extra=[box_collider((1, 1, 1))]))
    return out


def arch_bridge(x):
    """The main bridge: a road deck hung from two arches."""
    z0, z1 = CHANNEL_Z[0] - 2, CHANNEL_Z[1] + 2
    length = z1 - z0
    cz = (z0 + z1) / 2
    out = [
        part("Deck", "box", "bridge_deck", (0, -0.45, 0), (ROAD + 3, 0.9, length), extra=[box_collider((1, 1, 1))]),
        part("DeckRoad", "box", "Road", (0, 0.0, 0), (ROAD, 0.1, length)),
        part("RailL", "box", "bridge_steel", (-(ROAD / 2 + 1.2), 0.55, 0), (0.3, 1.1, length),
             extra=[box_collider((1, 1, 1))]),
        part("RailR", "box", "bridge_steel", (ROAD / 2 + 1.2, 0.55, 0), (0.3, 1.1, length),
             extra=[box_collider((1, 1, 1))]),
    ]
    segments = 8
    rise = 13.0
    pts = []
    for k in range(segments + 1):
        t = k / segments
        z = -length / 2 + t * length
        pts.append((z, 0.6 + rise * 4 * t * (1 - t)))
    for side, sx in (("L", -(ROAD / 2 + 1.2)), ("R", ROAD / 2 + 1.2)):
        for k in range(segments):
            (za, ya), (zb, yb) = pts[k], pts[k + 1]
            seg = math.hypot(zb - za, yb - ya)
            pitch = -math.degrees(math.atan2(yb - ya, zb - za))
            out.append(part("Arch%s%d" % (side, k), "box", "bridge_arch", (sx, (ya + yb) / 2, (za + zb) / 2),
                            (0.9, 0.9, seg + 0.5), (pitch, 0, 0)))
            if 0 < k:
                out.append(part("Hanger%s%d" % (side, k), "box", "bridge_steel", (sx, ya / 2, za), (0.12, ya, 0.12)))
        out.append(part("Abutment%sS" % side, "box", "quay", (sx, -2.5, -length / 2 + 1), (1.6, 5, 2)))
        out.append(part("Abutment%sN" % side, "box", "quay", (sx, -2.5, length / 2 - 1), (1.6, 5, 2)))
    # Cross braces between the arch tops.
    for k in (3, 4, 5):
        z, y = pts[k]
        out.append(part("Brace%d" % k, "box", "bridge_steel", (0, y, z), (ROAD + 2.4, 0.4, 0.4)))
    return group("BridgeArch", (x, 0, cz), out)


def flat_bridge(x):
    z0, z1 = CHANNEL_Z[0] - 2, CHANNEL_Z[1] + 2
    length = z1 - z0
    cz = (z0 + z1) / 2
    out = [
        part("Deck", "box", "bridge_deck", (0, -0.6, 0), (ROAD + 3, 1.2, length), extra=[box_collider((1, 1, 1))]),
        part("DeckRoad", "box", "Road", (0, 0.0, 0), (ROAD, 0.1, length)),
        part("RailL", "box", "bridge_rail", (-(ROAD / 2 + 1.2), 0.55, 0), (0.3, 1.1, length),
             extra=[box_collider((1, 1, 1))]),
        part("RailR", "box", "bridge_rail", (ROAD / 2 + 1.2, 0.55, 0), (0.3, 1.1, length),
             extra=[box_collider((1, 1, 1))]),
    ]
    for k, z in enumerate((-8.0, 8.0)):
        out.append(part("Pier%d" % k, "cylinder", "quay", (0, -4.0, z), (4.0, 6.5, 4.0)))
    return group("BridgeFlat", (x, 0, cz), out)


def park(rng):
    x0, x1, z0, z1 = PARK
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    out = [
        part("Lawn", "box", "park_grass", (cx, CURB / 2, cz), (w, CURB, d), extra=[box_collider((1, 1, 1))]),
        part("PathEW", "box", "park_path", (cx, CURB + 0.02, cz), (w, 0.04, 4)),
        part("PathNS", "box", "park_path", (cx - 40, CURB + 0.02, cz), (4, 0.04, d)),
        part("PathDiag", "box", "park_path", (cx + 38, CURB + 0.02, cz + 20), (3, 0.04, 40), (0, 50, 0)),
    ]
    pond_x, pond_z, pond_r = cx + 22, cz - 16, 13.0
    out += [
        part("PondRim", "cylinder", "quay", (pond_x, CURB + 0.15, pond_z), (pond_r * 2 + 2, 0.3, pond_r * 2 + 2)),
        part("Pond", "cylinder", "Water", (pond_x, CURB + 0.2, pond_z), (pond_r * 2, 0.32, pond_r * 2)),
        part("Fountain", "cylinder", "quay", (pond_x, CURB + 0.8, pond_z), (2.0, 1.2, 2.0)),
        {"name": "FountainSpray", "position": vec((pond_x, CURB + 1.6, pond_z)), "rotation": [-90, 0, 0],
         "components": [{"type": "ParticleEmitter", "fields": {
             "burstCount": 0, "rate": 40, "duration": 1, "loop": True, "playOnEnable": True,
             "startColor": [0.85, 0.95, 1.0, 0.9], "endColor": [0.6, 0.85, 1.0, 0.0],
             "lifetime": 1.4, "speed": 7, "spread": 0.12, "gravity": -9, "drag": 0.1,
             "startSize": 0.45, "endSize": 0.9, "additive": False, "maxParticles": 96}}]},
        part("Island", "sphere", "park_grass", (pond_x + 4, CURB + 0.2, pond_z + 3), (4, 1.2, 3)),
    ]
    # A bandstand at the crossing of the paths.
    out += [
        part("BandstandFloor", "cylinder", "Sidewalk", (cx - 40, CURB + 0.3, cz), (9, 0.6, 9),
             extra=[box_collider((0.7, 1, 0.7))]),
        part("BandstandRoof", "cone", "awning", (cx - 40, CURB + 5.0, cz), (10, 2.4, 10)),
    ]
    for k in range(6):
        a = k * math.pi / 3
        out.append(part("BandstandPost%d" % k, "cylinder", "building_white",
                        (cx - 40 + 3.8 * math.cos(a), CURB + 2.2, cz + 3.8 * math.sin(a)), (0.25, 3.6, 0.25)))
    trees = []
    placed = 0
    tries = 0
    while placed < 46 and tries < 2000:
        tries += 1
        x = rng.uniform(x0 + 2, x1 - 2)
        z = rng.uniform(z0 + 2, z1 - 2)
        if math.hypot(x - pond_x, z - pond_z) < pond_r + 4:
            continue
        if abs(z - cz) < 4.5 or abs(x - (cx - 40)) < 4.5 or math.hypot(x - (cx - 40), z - cz) < 9:
            continue
        if any(math.hypot(x - tx, z - tz) < 6 for tx, tz in trees):
            continue
        trees.append((x, z))
        template = "PineTree" if rng.random() < 0.3 else "Tree"
        s = rng.uniform(0.8, 1.35)
        out.append(instance(template, "ParkTree%d" % placed, (x, CURB, z), (0, rng.uniform(0, 360), 0), (s, s, s)))
        placed += 1
    for k, (x, z) in enumerate([(cx - 20, cz + 3.2), (cx - 60, cz + 3.2), (cx + 5, cz - 3.2), (cx - 25, cz - 3.2)]):
        out.append(part("Bench%d" % k, "box", "Trunk", (x, CURB + 0.45, z), (2.2, 0.15, 0.7)))
    return group("Park", children=out)


def harbour(rng):
    out = []
    z0, z1 = CHANNEL_Z
    # The quay strip east of the last street, on both sides of the channel mouth.
    for name, za, zb in (("QuayNorth", z1, 880.0), ("QuaySouth", -880.0, z0)):
        out.append(part(name, "box", "quay", ((206 + QUAY_X) / 2, -1.5, (za + zb) / 2), (QUAY_X - 206, 3.1, zb - za),
                        extra=[box_collider((1, 1, 1))]))
        out.append(part(name + "Edge", "box", "quay_edge", (QUAY_X - 0.5, 0.15, (za + zb) / 2), (1.0, 0.3, zb - za)))
        out.append(part(name + "Wall", "box", "quay", (QUAY_X, -4.0, (za + zb) / 2), (0.8, 8.0, zb - za)))
    out.append(part("HarbourWater", "box", "sea", (QUAY_X + FAR / 2, WATER_Y - 0.1, 0), (FAR, 0.2, FAR * 2)))
    out[-1]["id"] = "harbourwater"
    out.append(part("HarbourBed", "box", "channel_bed", (QUAY_X + FAR / 2, -9, 0), (FAR, 2, FAR * 2),
                    extra=[box_collider((1, 1, 1))]))
    for k, z in enumerate(range(-400, 420, 24)):
        if z0 - 4 < z < z1 + 4:
            continue
        out.append(part("Bollard%d" % k, "cylinder", "car_trim", (QUAY_X - 1.6, 0.4, z), (0.5, 0.8, 0.5)))

    def crane(name, z):
        legs = []
        for lx in (-6.0, 6.0):
            for lz in (-5.0, 5.0):
                legs.append(part("Leg%d%d" % (lx > 0, lz > 0), "box", "crane", (lx, 11, lz), (0.9, 22, 0.9)))
        return group(name, (QUAY_X - 10, 0, z), legs + [
            part("BeamL", "box", "crane", (0, 22.5, -5), (13, 1.2, 1.0)),
            part("BeamR", "box", "crane", (0, 22.5, 5), (13, 1.2, 1.0)),
            part("Boom", "box", "crane", (14, 25, 0), (48, 1.6, 2.2)),
            part("Backstay", "box", "crane", (-12, 25, 0), (10, 1.6, 2.2)),
            part("Counterweight", "box", "car_trim", (-15, 24, 0), (4, 3.5, 4)),
            part("Cabin", "box", "building_white", (3, 23.6, 0), (3, 2.6, 3)),
            part("CabinGlass", "box", "Glass", (4.55, 23.8, 0), (0.1, 1.4, 2.6)),
            part("Cable", "box", "car_trim", (26, 17.5, 0), (0.1, 14, 0.1)),
            part("Spreader", "box", "crane_dark", (26, 10.3, 0), (2.8, 0.6, 8)),
        ])

    for k, z in enumerate((30.0, 110.0, 190.0)):
        out.append(crane("Crane%d" % k, z))
    colours = ["container_red", "container_blue", "container_green", "container_orange", "building_white"]
    n = 0
    for row_z in (0.0, 70.0, 150.0, 230.0, -160.0, -230.0):
        for col in range(3):
            for stack in range(rng.randint(1, 3)):
                x = 210 + col * 3.0
                z = row_z + rng.choice((0.0, 13.0))
                out.append(instance("Container", "Container%d" % n, (x, 0.05 + stack * 2.6, z),
                                    scale=(2.5, 2.6, 12), overrides=[
                                        {"path": "Box", "component": "MeshRenderer",
                                         "fields": {"material": rng.choice(colours)}}]))
                n += 1
    # A freighter at the quay.
    sx, sz = QUAY_X + 12, 70.0
    out.append(group("Ship", (sx, WATER_Y, sz), [
        part("Hull", "box", "ship_hull", (0, 1.0, 0), (14, 6, 64), shadow=True),
        part("BowL", "wedge", "ship_hull", (-3.5, 1.0, 36), (6, 7, 8), (0, 0, 90)),
        part("BowR", "wedge", "ship_hull", (3.5, 1.0, 36), (6, 7, 8), (0, 0, -90)),
        part("Waterline", "box", "container_red", (0, -1.6, 2), (14.1, 0.8, 72)),
        part("Deck", "box", "ship_deck", (0, 4.05, 0), (13.4, 0.1, 63)),
        part("Bridge", "box", "building_white", (0, 8.5, -24), (12, 9, 8)),
        part("BridgeGlass", "box", "Glass", (0, 11.5, -19.95), (11, 1.4, 0.1)),
        part("Funnel", "cylinder", "container_orange", (0, 15, -27), (3, 5, 3)),
        part("Cargo0", "box", "container_blue", (0, 5.4, 6), (12, 2.6, 12)),
        part("Cargo1", "box", "container_green", (0, 5.4, 20), (12, 2.6, 10)),
        part("Cargo2", "box", "container_orange", (0, 8.0, 6), (9, 2.6, 12)),
    ]))
    # A lighthouse where the channel meets the harbour.
    lx, lz = QUAY_X - 8, z0 - 12
    out.append(group("Lighthouse", (lx, 0, lz), [
        part("Tower", "cylinder", "building_white", (0, 9, 0), (5, 18, 5), extra=[box_collider((1, 1, 1))]),
        part("Band0", "cylinder", "container_red", (0, 5, 0), (5.1, 2.5, 5.1)),
        part("Band1", "cylinder", "container_red", (0, 12, 0), (5.1, 2.5, 5.1)),
        part("Gallery", "cylinder", "car_trim", (0, 18.3, 0), (6.4, 0.6, 6.4)),
        part("Lantern", "cylinder", "beacon", (0, 20, 0), (3.2, 2.8, 3.2)),
        part("Cap", "cone", "container_red", (0, 22.5, 0), (4, 2.4, 4)),
    ]))
    return group("Harbour", children=out)


def turbine(name, pos, yaw):
    # The hub turns about its local X, which the turbine's yaw points along its facing.
    blades = []
    for k in range(3):
        blades.append(group("Blade%d" % k, rot=(k * 120, 0, 0), children=[
            part("Vane", "box", "turbine_white", (0, 9.5, 0), (0.3, 19, 1.4))]))
    return group(name.replace("Spinner", "WindTurbine"), pos, [
        part("Tower", "cylinder", "turbine_white", (0, 20, 0), (2.2, 40, 2.2), extra=[box_collider((1, 1, 1))]),
        part("Nacelle", "box", "turbine_white", (0, 40.5, 0), (2.6, 2.6, 6), shadow=False),
        spinning(group(name, (0, 40.5, 3.4),
                       [part("Nose", "cone", "turbine_white", (0, 0, 0), (2.2, 1.6, 2.2), (0, 0, -90))] + blades,
                       rot=(0, -90, 0)), 40),
    ], rot=(0, yaw, 0))


def spinners(tallest):
    h, x, z, top = tallest
    # A rooftop sign turned about the vertical: its spin axis (local X) points up.
    sign = spinning(group("SpinnerSign", (x, top + 8, z), [
        part("PanelA", "box", "sign_panel", (0, 0, 0), (6, 14, 0.6)),
        part("PanelB", "box", "sign_accent", (0, 0, 0), (6, 0.6, 14)),
    ], rot=(0, 0, 90)), 30)
    mast = part("SignMast", "cylinder", "chrome", (x, top + 2.5, z), (0.8, 5, 0.8))
    return group("Spinners", children=[
        turbine("SpinnerTurbine1", (226, 0, -250), 90),
        turbine("SpinnerTurbine2", (226, 0, -330), 90),
        mast, sign,
    ])


def outskirts(rng):
    out = []
    n = t = 0
    for k in range(260):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(250, 520)
        x, z = math.cos(a) * d, math.sin(a) * d
        if x > QUAY_X - 30 or CHANNEL_Z[0] - 12 < z < CHANNEL_Z[1] + 12:
            continue
        if rng.random() < 0.45:
            w, dd = rng.uniform(8, 14), rng.uniform(8, 14)
            h = round(rng.uniform(4, 12) / 3.6) * 3.6 + 1.4
            material = rng.choice(BUILDING_MATERIALS)
            roof = "awning" if n % 3 else "Roof"
            # A gable of two ramps, each high at the ridge.
            out.append(group("House%d" % n, (x, 0, z), [
                instance("Building", "Walls", (0, 0, 0), scale=(w, h, dd), overrides=[
                    {"path": "Shell", "component": "MeshRenderer", "fields": {"material": material}}]),
                part("RoofFront", "wedge", roof, (0, h + 1.1, dd / 4), (w + 0.6, 2.2, dd / 2 + 0.3)),
                part("RoofBack", "wedge", roof, (0, h + 1.1, -dd / 4), (w + 0.6, 2.2, dd / 2 + 0.3), (0, 180, 0)),
            ], rot=(0, rng.uniform(0, 360), 0)))
            n += 1
        else:
            s = rng.uniform(1.0, 1.8)
            out.append(instance("PineTree" if t % 2 else "Tree", "Tree%d" % t, (x, 0, z), (0, rng.uniform(0, 360), 0),
                                (s, s, s)))
            t += 1
    return group("Outskirts", children=out)

def billboard():
    # A city sign by the first spawn point that keeps facing the player.
    (x, y, z), _ = SPAWNS[0]
    return group("Billboard", (x + 14, 0, z + 26), [
        part("Pole", "cylinder", "lamp_post", (0, 3, 0), (0.4, 6, 0.4)),
        {"name": "Face", "position": [0, 7.5, 0], "components": [{"type": "Lookat", "fields": {"player": "robot"}}],
         "children": [part("Panel", "box", "sign_panel", (0, 0, 0), (7, 3.2, 0.3)),
                      part("Stripe", "box", "sign_accent", (0, -1.2, -0.2), (7.02, 0.5, 0.1))]},
    ])


def templates():
    """The scenery templates by file name."""
    return {
        "Building": building_template(),
        "StreetLight": street_light_template(),
        "Tree": tree_template(),
        "PineTree": pine_template(),
        "Container": container_template(),
    }


def city():
    """The whole city under one "City" object."""
    rng = random.Random(20240611)
    block_group, tallest = blocks(rng)
    return group("City", children=[ground(), roads(), block_group, park(rng), channel(),
                                   arch_bridge(BRIDGES[0]), flat_bridge(BRIDGES[1]), harbour(rng),
                                   street_lights(), outskirts(rng), spinners(tallest), billboard()])
