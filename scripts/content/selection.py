"""Writes the world selection "LevelSelection" (scenes/LevelSelection.json, build index 4) and the
two worlds' mission selections (scenes/MissionOneSelection.json, scenes/MissionTwoSelection.json):
world cards and mission cards that start locked (a dark cover with a padlock, their first child)
until the screen opens them, the two pages of five missions that slide in, the page arrows, BACK,
and the loading panel with its bar that covers the screen while "The City 1" loads."""

from .dialogs import rounded
from .menu_look import audio_menu, back_button, canvas, heading, lock, menu_button, panel, screen, stage
from .ui import ACCENT, FILL, MIDDLE_CENTER, WHITE, image, kit_call, rect, text
from .writer import write_indented

WORLDS = [("MissionOneSelection", "MissionOneSelection_HS", "WORLD 1", "DOWNTOWN", [0.16, 0.5, 0.9, 0.97], 0),
          ("MissionTwoSelection", "MissionTwoSelection_HS", "WORLD 2", "HARBOUR", [0.85, 0.45, 0.16, 0.97], 10)]
# Where a mission card rests on its page, and where it waits off the screen.
CARD, CARD_GAP = 180, 26
OUT_X = 1572


def card(name, caption, clicks, color, size, lock_caption, caption_size):
    """A button drawn as a card: its colour and caption on itself, so the lock (its first child) covers both."""
    return {"id": name, "name": name, "components": [
        rect((0.5, 0.5), (0, 0), size), rounded(color, 26),
        {"type": "Button", "fields": {"onClick": clicks, "interactable": False}},
        text(caption, caption_size, WHITE, MIDDLE_CENTER, bold=True, wrap=True)],
        "children": [lock(name + "lock", lock_caption)]}


def worlds():
    cards = []
    for i, (scene_name, _, title, place, color, _) in enumerate(WORLDS):
        c = card("world%d" % (i + 1), "%s\n%s\n10 MISSIONS" % (title, place),
                 [kit_call("worlds", "LevelSelection_HS", "ChangeScene", scene_name)], color, (440, 340),
                 "WIN WORLD %d TO OPEN" % i if i else "", 44)
        c["components"][0] = rect((0.5, 0.5), ((i - 0.5) * 520, -20), (440, 340))
        cards.append(c)
    bg = {"id": "bg", "name": "bg", "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL),
                                                  image([0.0, 0.02, 0.06, 0.3])]}
    scroll = {"id": "scroll", "name": "scroll", "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)],
              "children": cards}
    btns = {"id": "btns", "name": "btns", "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)],
            # LevelSelection_HS takes the back key itself: a click, and back only on phones.
            "children": [back_button([kit_call("worlds", "LevelSelection_HS", "OnBtnBack")], key=None)]}
    return {"objects": stage((10, 5, -26), (6, -20, 0)) + [
        audio_menu("worlds", "worlds", "LevelSelection_HS", {
            "levelsContent": ["world1", "world2"], "buttonSound": "click", "bg": "bg", "scroll": "scroll",
            "btns": "btns"}),
        canvas([screen("worldscreen", [bg, heading("CHOOSE A WORLD"), scroll, btns], first="world1")])]}


def loading_panel(world_title):
    """Over everything while the mission loads; it takes every tap and key."""
    bar = {"id": "bar", "name": "bar", "components": [
        rect((0.5, 0.5), (0, -60), (720, 40)), rounded([0.12, 0.14, 0.22, 1], 20),
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                                      "fillImage": "barfill"}}],
        "children": [{"id": "barfill", "name": "Fill", "components": [
            rect((0.5, 0.5), (0, 0), (-8, -8), stretch=FILL),
            {"type": "Image", "fields": {"color": ACCENT, "cornerRadius": 16, "fillAmount": 0, "fillMethod": 0}}]}]}
    box = panel("Box", (0.5, 0.5), (0, 0), (880, 360), [
        {"name": "Title", "components": [rect((0.5, 1), (0, -30), (800, 70), pivot=(0.5, 1)),
                                         text("LOADING MISSION", 52, ACCENT, MIDDLE_CENTER, bold=True)]},
        {"name": "World", "components": [rect((0.5, 0.5), (0, 20), (800, 40)),
                                         text(world_title + ": get ready, robot!", 28, WHITE, MIDDLE_CENTER)]},
        bar])
    return {"id": "loading", "name": "loading", "active": False, "components": [
        rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL), image([0.02, 0.03, 0.08, 0.92], True),
        {"type": "DialogFocus"}], "children": [box]}


def missions(world):
    scene_name, component, title, place, color, first_index = WORLDS[world]
    slots = []
    for i in range(10):
        column = i % 5
        slot_x = (column - 2) * (CARD + CARD_GAP)
        c = card("mission%d" % i, str(first_index + i + 1),
                 [kit_call("missions", component, "levels", first_index + i)], color, (CARD, CARD), "", 84)
        c["components"][0] = rect((0.5, 0.5), (OUT_X, 0), (CARD, CARD))
        slots.append({"name": "slot%d" % i, "components": [rect((0.5, 0.5), (slot_x, -10), (CARD, CARD))],
                      "children": [c]})
    page_arrows = [
        # leftbutton shows on the first page and turns to the second; Rightbutton the other way.
        menu_button("leftbutton", (1, 0.5), (-30, -10), (96, 150), ">",
                    [kit_call("missions", component, "SecondAnimation")], caption_size=64, oid="leftbutton"),
        menu_button("Rightbutton", (0, 0.5), (30, -10), (96, 150), "<",
                    [kit_call("missions", component, "FirstAnimation")], caption_size=64, oid="Rightbutton"),
    ]
    back = back_button([kit_call("missions", component, "OnBtnBack")])
    hint = panel("Hint", (0.5, 0), (0, 96), (640, 56), [
        {"name": "Caption", "components": [rect((0.5, 0.5), (0, 0), (-20, -8), stretch=FILL),
                                           text("Win a mission to open the next one", 26, WHITE, MIDDLE_CENTER,
                                                bold=True)]}])
    page = {"name": "page", "components": [rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL)], "children": slots}
    fields = {"levelsContent": ["mission%d" % i for i in range(10)], "firsHalfLevel": 4,
              "leftbutton": "leftbutton", "Rightbutton": "Rightbutton", "loading": "loading", "myslider": "bar",
              "buttonSound": "click"}
    objects = stage((-12 + 24 * world, 6, -28), (8, 22 - 44 * world, 0)) + [
        audio_menu("missions", "missions", component, fields),
        canvas([screen("missionscreen", [heading("%s: %s" % (title, place)), page] + page_arrows + [back, hint],
                       first="mission0"),
                loading_panel(title)])]
    return scene_name, {"objects": objects}


def files():
    """(path under the content folder, data, writer) of every file this module generates."""
    out = [("scenes/LevelSelection.json", worlds(), write_indented)]
    for world in range(len(WORLDS)):
        name, data = missions(world)
        out.append(("scenes/%s.json" % name, data, write_indented))
    return out
