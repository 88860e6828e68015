"""The dialogs of "The City 1": the mission dialog with its start button, the intro's own dialog
and skip button, and every dialog of GameDialogs (pause, success, failed, time's up, game over,
get-health, get-more-nitros, the directions panel). Each is a dimmed backdrop that takes every
tap, with a centred panel, a title, a message and a row of buttons; each is marked as a dialog
(DialogFocus), so the arrows move a visible focus between its buttons and Enter (the gamepad's A)
presses the focused one, the first button until the focus moves. The mission dialog's HOW TO PLAY
opens the directions panel over it; the get-health and get-more-nitros dialogs carry a PanelSwitch
for whatever opens them in the fight.

The success and failed dialogs carry the ad trigger: placement 7 when the mission is won,
placement 8 when it is lost."""

from .ui import ACCENT, BUTTON, FILL, MIDDLE_CENTER, WHITE, image, kit_call, label, rect, text

# Ad placements asked for when the success and the failed dialogs come on.
SUCCESS_PLACEMENT = 7
FAILED_PLACEMENT = 8

PANEL_FILL = [0.07, 0.1, 0.2, 0.97]
PANEL_EDGE = [1.0, 0.8, 0.2, 1]
BACKDROP = [0.0, 0.02, 0.06, 0.62]
GO = [0.16, 0.64, 0.3, 0.97]
STOP = [0.8, 0.22, 0.2, 0.97]
BODY = [0.86, 0.9, 0.98, 1]

BUTTON_W, BUTTON_H, BUTTON_GAP = 210, 74, 22


def rounded(color, radius):
    """A box with rounded corners that takes the taps on it."""
    return {"type": "Image", "fields": {"color": color, "raycastTarget": True, "cornerRadius": radius}}


def dialog_call(operation, argument=None):
    """A binding to an operation of GameDialogs on the main camera."""
    return kit_call("camera", "GameDialogs", operation, argument)


def dialog_button(name, caption, clicks, color=BUTTON, x=0.0, y=34.0, width=BUTTON_W):
    """A button of a dialog's row, centred at `x` along the panel's bottom edge."""
    return {"name": name, "components": [
        rect((0.5, 0), (x, y), (width, BUTTON_H), pivot=(0.5, 0)),
        rounded(color, 14),
        {"type": "Button", "fields": {"onClick": clicks}}],
        "children": [label("Caption", caption, 28, bold=True)]}


def button_row(buttons):
    """(name, caption, clicks, colour) rows laid out side by side, centred."""
    width = len(buttons) * BUTTON_W + (len(buttons) - 1) * BUTTON_GAP
    x0 = -width / 2 + BUTTON_W / 2
    return [dialog_button(name, caption, clicks, color, x=x0 + i * (BUTTON_W + BUTTON_GAP))
            for i, (name, caption, clicks, color) in enumerate(buttons)]


def close_cross(clicks):
    """The round cross in the panel's top right corner."""
    return {"name": "Cross", "components": [
        rect((1, 1), (-16, -16), (60, 60), pivot=(1, 1)),
        rounded(STOP, 30),
        {"type": "Button", "fields": {"onClick": clicks}}],
        "children": [label("Caption", "X", 30, box=(0, 0), bold=True)]}


def message_text(name, value, oid=None, top=96, bottom=128, size=30):
    """Wrapped text between the title and the button row, drawn smaller if it would overflow."""
    body = text(value, size, BODY, MIDDLE_CENTER, wrap=True)
    body["fields"]["shrinkToFit"] = True
    o = {"name": name, "components": [
        rect((0.5, 0.5), (0, (bottom - top) / 2), (-64, -(top + bottom)), stretch=FILL), body]}
    if oid:
        o["id"] = oid
    return o


def dialog(oid, name, title, children, width=760, height=420, active=False, extra=(), title_color=ACCENT):
    """A dialog: the backdrop (the object the game shows and hides) and its centred panel."""
    panel = {"name": "Panel", "components": [
        rect((0.5, 0.5), (0, 0), (width, height), pivot=(0.5, 0.5)),
        {"type": "Image", "fields": {"color": PANEL_FILL, "raycastTarget": True, "cornerRadius": 24,
                                     "outlineWidth": 4, "outlineColor": PANEL_EDGE}}],
        "children": [{"name": "Title", "components": [
            rect((0.5, 1), (0, -22), (width - 140, 60), pivot=(0.5, 1)),
            text(title, 46, title_color, MIDDLE_CENTER, bold=True, wrap=False)]}] + children}
    o = {"id": oid, "name": name, "components": [
        rect((0.5, 0.5), (0, 0), (0, 0), stretch=FILL), image(BACKDROP, True), {"type": "DialogFocus"}]
        + list(extra), "children": [panel]}
    if not active:
        o["active"] = False
    return o


def mission_dialog():
    """The mission dialog the scene starts on: the mission line and the start button. Its start button
    calls StartMission on the "MissionStart" object, which stays active when the dialog hides."""
    how_to = dialog_button("btn_HowToPlay", "HOW TO PLAY", [kit_call("howtoplay", "PanelSwitch", "Show")],
                           x=150, width=260)
    how_to["id"] = "howtoplay"
    how_to["components"].append({"type": "PanelSwitch", "fields": {"panel": "directions"}})
    return dialog("missiondialog", "MissionDialog", "MISSION", [
        message_text("MissionLine", "Destroy the enemy droids before the time runs out", oid="missionline"),
        dialog_button("btn_Start", "START", [kit_call("missionstart", "startmission", "StartMission")], GO,
                      x=-150, width=260),
        how_to], active=True)


def intro_objects():
    """The intro: Start_game on its own object, its dialog and skip button (both gone after its first
    frame), the point of its first shot."""
    intro_dialog = dialog("introdialog", "IntroDialog", "GET READY", [], width=520, height=160)
    skip = {"id": "skipintro", "name": "btn_SkipIntro", "components": [
        rect((1, 0), (-24, 24), (180, 64), pivot=(1, 0)),
        rounded(BUTTON, 14),
        {"type": "Button", "fields": {"onClick": [kit_call("intro", "Start_game", "stopstartanim")]}}],
        "children": [label("Caption", "SKIP", 26, bold=True)]}
    return [intro_dialog, skip]


def directions_panel():
    """The directions, opened from the mission dialog and drawn over it; PLAY goes back to it."""
    return dialog("directions", "DirectionPanal", "HOW TO PLAY", [
        message_text("Directions", "Move with the stick or WASD, transform with the form buttons and fire "
                     "rockets at the enemy droids. Destroy them all before the time runs out.", size=28),
        dialog_button("btn_Play", "PLAY", [dialog_call("PlayGame")], GO)], height=440)


def game_dialogs():
    """The dialogs GameDialogs shows during and after play, in the order they are drawn (a later one
    over an earlier one)."""
    home = ("btn_Home", "MAIN MENU", [dialog_call("Btn_Main")], BUTTON)
    restart = ("btn_Restart", "RESTART", [dialog_call("Btn_Restart")], BUTTON)
    resume_hud = ("btn_Continue", "CONTINUE", [dialog_call("GameResume")], GO)
    ads = lambda placement: [{"type": "CallAdsBySceneIndex", "fields": {"sceneIndexToCall": placement}}]
    opened_by_the_fight = [{"type": "PanelSwitch"}]
    return [
        # Continue first, so Enter carries on; the cross gives up.
        dialog("gethealth", "DiagetHealth", "LOW HEALTH", [
            message_text("Message", "Your robot is badly damaged. Carry on, or give up the mission.")]
            + button_row([resume_hud]) + [close_cross([dialog_call("cross")])], extra=opened_by_the_fight),
        dialog("nitros", "GetMoreNitros", "OUT OF NITRO", [
            message_text("Message", "Your nitro tank is empty. Carry on without it?")]
            + button_row([resume_hud]) + [close_cross([dialog_call("Nitrocross")])], extra=opened_by_the_fight),
        dialog("paused", "Paused", "PAUSED", [message_text("Message", "The city waits for you.")] + button_row([
            ("btn_Resume", "RESUME", [dialog_call("Btn_Resume")], GO), restart, home])),
        dialog("timesup", "TimesUp", "TIME'S UP", [
            message_text("Message", "The enemy droids got away. Try again, faster!")] + button_row([restart, home]),
            title_color=[1.0, 0.55, 0.35, 1]),
        dialog("gameover", "GameOver", "GAME OVER", [
            message_text("Message", "Your robot is out of the fight.")] + button_row([restart, home]),
            title_color=[1.0, 0.45, 0.4, 1]),
        dialog("failed", "Failed", "MISSION FAILED", [
            message_text("Message", "Your robot was lost. Try the mission again!")] + button_row([restart, home]),
            extra=ads(FAILED_PLACEMENT), title_color=[1.0, 0.45, 0.4, 1]),
        dialog("success", "Success", "MISSION COMPLETE", [
            message_text("completed", "Mission complete", oid="completed", top=92, bottom=176, size=30),
            {"id": "finaltime", "name": "finalTime", "components": [
                rect((0.5, 0), (0, 124), (600, 40), pivot=(0.5, 0)),
                text("Time recorded: 0 Sec", 28, WHITE, MIDDLE_CENTER, bold=True, wrap=False)]},
        ] + button_row([("btn_Next", "NEXT", [dialog_call("Btn_Next")], GO), restart, home]),
            height=460, extra=ads(SUCCESS_PLACEMENT), title_color=[0.45, 1.0, 0.5, 1]),
    ]


def dialogs():
    """The dialogs' canvas, drawn over the HUD."""
    children = intro_objects() + game_dialogs() + [mission_dialog(), directions_panel()]
    return {"name": "Dialogs", "components": [{"type": "Canvas", "fields": {
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 10}}],
        "children": children}
