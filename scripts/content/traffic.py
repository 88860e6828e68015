"""The city's traffic: cars of four colours driving up and down the streets that no spawn point
looks along, so they never stand between the player and a level's first targets. Each is tagged
"TrafficCar": a rocket or a round that destroys one leaves debris and counts nothing."""

from .enemies import car_model
from .objects import box_collider, group, instance, vec

PAINTS = ["Blue", "Yellow", "Green", "car_paint"]
# The runs: a street (east-west at z, or north-south at x) between two cross streets that no spawn
# point faces along: out in the right-hand lane, back in the other.
RUNS = [("ew", -200, -190, 190), ("ew", -40, -190, 190), ("ew", 200, -190, 190),
        ("ns", -200, -30, 110), ("ns", -120, -30, 30)]
LANE = 3.0
SPEED = 9.0  # metres a second


def templates():
    return {"TrafficCar%d" % i: car_model("TrafficCar%d" % i, paint, armed=False) for i, paint in enumerate(PAINTS)}


def loop(axis, line, a, b):
    """The four corners of a run, right-hand lanes: out from `a` to `b`, then back."""
    if axis == "ew":
        return [(a, line - LANE), (b, line - LANE), (b, line + LANE), (a, line + LANE)]
    return [(line + LANE, a), (line + LANE, b), (line - LANE, b), (line - LANE, a)]


def traffic():
    """Two cars on each run, starting at its two ends."""
    cars = []
    n = 0
    for r, run in enumerate(RUNS):
        corners = loop(*run)
        ids = ["traffic%d_wp%d" % (r, j) for j in range(4)]
        cars += [{"id": wid, "name": "Waypoint", "position": vec((x, 0.1, z))} for wid, (x, z) in zip(ids, corners)]
        for start in (0, 2):
            model = "TrafficCar%d" % (n % len(PAINTS))
            x, z = corners[start]
            heading = 90 if run[0] == "ew" else 0
            cars.append({"name": "TrafficCar%d" % n, "tag": "TrafficCar", "position": vec((x, 0.1, z)),
                         "rotation": [0, heading + 180 * (start // 2), 0],
                         "components": [
                             box_collider((2.0, 1.6, 4.2), (0, 0.8, 0)), {"type": "DamageManager"},
                             {"type": "PathFollower", "fields": {"waypoints": ids[start:] + ids[:start],
                                                                 "speed": SPEED, "turnDegreesPerSecond": 120}}],
                         "children": [instance(model, model, (0, 0, 0))]})
            n += 1
    return group("Traffic", children=cars)
