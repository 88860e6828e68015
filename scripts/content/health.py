"""The player's hit points: a damage receiver on every form, and the bar on the HUD that shows
what the current form has left."""

from .ui import PANEL, WHITE, MIDDLE_LEFT, rect, text

FULL_HP = 3000  # what every form has when it is switched on
FORM_TEMPLATES = ("robot", "car", "bike", "helicopter", "plane")


def arm_forms(form_templates):
    """Every form of the player is a damageable object: enemy rounds take its hit points down, and
    at none the mission fails."""
    for name in FORM_TEMPLATES:
        form_templates[name].setdefault("components", []).append(
            {"type": "DamageManager", "fields": {"HitSound": ["hit"]}})


def hit_points_panel(anchor, position, size):
    """A red bar over its dark track and the figure on it, at the HUD's place for it."""
    return {"name": "HitPoints", "components": [
        rect(anchor, position, size), {"type": "Image", "fields": {"color": PANEL, "raycastTarget": False,
                                                                          "cornerRadius": 10}},
        {"type": "PlayerHitPoints", "fields": {"bar": "hpbar", "label": "hplabel", "fullHP": FULL_HP}}],
        "children": [
            {"id": "hpbar", "name": "HPBar", "components": [
                rect((0.5, 0.5), (0, 0), (-12, -12), stretch=((0, 0), (1, 1))),
                {"type": "Image", "fields": {"color": [0.86, 0.2, 0.16, 0.95], "raycastTarget": False,
                                             "fillAmount": 1, "cornerRadius": 6}}]},
            {"id": "hplabel", "name": "HPText", "components": [
                rect((0.5, 0.5), (12, 0), (-24, 0), stretch=((0, 0), (1, 1))),
                text("HP %d" % FULL_HP, 24, WHITE, MIDDLE_LEFT, bold=True)]},
        ]}
