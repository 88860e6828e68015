"""Builders of user-interface objects on a 1280x720 canvas: rectangles, labels, images, buttons
with their bindings and keys, message panels, on-screen sticks; and the palette they share.
White text on translucent dark panels, large enough to read on a phone."""

PANEL = [0.06, 0.09, 0.18, 0.78]
WHITE = [1, 1, 1, 1]
ACCENT = [1.0, 0.8, 0.2, 1]
BUTTON = [0.13, 0.42, 0.86, 0.92]
LOCKED = [0.12, 0.12, 0.15, 0.9]
# Text.alignment values
UPPER_LEFT, MIDDLE_LEFT, MIDDLE_CENTER, UPPER_CENTER = 0, 3, 4, 1


def rect(anchor, pos, size, pivot=None, stretch=None):
    a_min, a_max = (stretch if stretch else (anchor, anchor))
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(a_min), "anchorMax": list(a_max), "pivot": list(pivot if pivot else anchor),
        "anchoredPosition": [pos[0], pos[1], 0], "sizeDelta": list(size)}}


FILL = ((0, 0), (1, 1))


def text(value, size, color=WHITE, align=MIDDLE_CENTER, bold=False, wrap=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                       "wrap": wrap, "bold": bold}}


def image(color, blocks=False):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": blocks}}


def label(name, value, size, pos=(0, 0), box=(-24, -12), **kw):
    """A label filling its parent, inset by `box`."""
    return {"name": name, "components": [rect((0.5, 0.5), pos, box, stretch=FILL), text(value, size, **kw)]}


def kit_call(target, component, operation, argument=None):
    """A binding to `operation` of `component` on the object `target`."""
    c = {"object": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, anchor, pos, size, caption, clicks, key=None, color=BUTTON, caption_size=24, oid=None,
           active=None, press=None, release=None):
    fields = {"onClick": clicks}
    if press:
        fields["onPress"] = press
    if release:
        fields["onRelease"] = release
    comps = [rect(anchor, pos, size), image(color, True), {"type": "Button", "fields": fields}]
    if key:
        comps.append({"type": "KeyShortcut", "fields": {"key": key}})
    o = {"name": name, "components": comps, "children": [label("Caption", caption, caption_size, bold=True)]}
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    return o


def message(name, oid, value, y, width=760, with_text_on_self=False):
    """A centred message panel, inactive until the game shows it."""
    if with_text_on_self:
        # The lock message: the game activates the object of its label and writes the text.
        return {"id": oid, "name": name, "active": False,
                "components": [rect((0.5, 0.5), (0, y), (width, 76)), image(PANEL),
                               text(value, 30, ACCENT, MIDDLE_CENTER, bold=True)]}
    return {"id": oid, "name": name, "active": False,
            "components": [rect((0.5, 0.5), (0, y), (width, 76)), image(PANEL)],
            "children": [label("Text", value, 28, bold=True)]}


# Joystick property and axis values, as the scene files store them.
NONE, TRANSLATION, LOCAL_TRANSLATION, ROTATION, LOCAL_ROTATION = 0, 1, 2, 3, 4
AXIS_X, AXIS_Y, AXIS_Z = 0, 1, 2


def joystick(name, oid, anchor, pos, target, h_speed, v_speed, active=True, size=230, pivot=None,
             horizontal=(LOCAL_ROTATION, AXIS_Y), vertical=(LOCAL_TRANSLATION, AXIS_Z), follows_form=False,
             caption=None, inputs=None):
    """An on-screen stick; with follows_form it moves whichever form the player controls now; `inputs`
    names the input axes (horizontal, vertical) that push it besides a finger. The knob travels as far
    as keeps it inside the pad; the caption stands above the pad, clear of the knob."""
    knob_side = round(size * 0.365)
    knob = {"id": oid + "knob", "name": "Knob",
            "components": [rect((0.5, 0.5), (0, 0), (knob_side, knob_side), pivot=(0.5, 0.5)),
                           image([1, 1, 1, 0.85])]}
    # The stick's pad takes the pointer: a press on it is the stick's, not the 3D view's.
    comps = [rect(anchor, pos, (size, size), pivot=pivot), image([0.06, 0.09, 0.18, 0.55], True),
             {"type": "Joystick", "fields": {
                 "joystickName": name, "moveTarget": target, "knob": oid + "knob",
                 "horizontalProperty": horizontal[0], "horizontalInfluence": horizontal[1],
                 "horizontalSpeed": h_speed,
                 "verticalProperty": vertical[0], "verticalInfluence": vertical[1], "verticalSpeed": v_speed,
                 "knobRange": (size - knob_side) / 2}}]
    if inputs:
        comps[2]["fields"].update({"horizontalInput": inputs[0], "verticalInput": inputs[1]})
    if follows_form:
        comps.append({"type": "FormJoystick"})
    children = [knob]
    if caption:
        children.insert(0, {"name": "Caption", "components": [
            rect((0.5, 1), (0, 2), (size, 22), pivot=(0.5, 0)), text(caption, 16, WHITE, UPPER_CENTER, True)]})
    o = {"id": oid, "name": name, "children": children, "components": comps}
    if not active:
        o["active"] = False
    return o
