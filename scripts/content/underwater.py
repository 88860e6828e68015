"""The view under water in "The City 1": the main camera's UnderwaterView over the channel and the
harbour, and the blue-green tint it shows, on a canvas under the HUD."""

from .ui import FILL, image, rect

WATERS = ["channelwater", "harbourwater"]
TINT = [0.05, 0.42, 0.46, 0.42]


def underwater_view():
    """The main camera's component: the water boxes by id and the tint it switches."""
    return {"type": "UnderwaterView", "fields": {"waters": WATERS, "tint": "underwatertint"}}


def tint_canvas():
    # Under every other canvas, so the HUD stays clear while the scene behind it is tinted.
    return {"name": "UnderwaterCanvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                      "sortOrder": -10}}],
            "children": [{"id": "underwatertint", "name": "UnderwaterTint", "active": False,
                          "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL), image(TINT)]}]}
