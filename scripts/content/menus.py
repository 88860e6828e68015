"""Writes the scenes before the robot showroom: the splash with the game's title (scenes/Splash.json,
build index 0), the first-run notice of what the game keeps on the device (scenes/FirstRunNotice.json,
index 1) and the main menu "MainMenu3" (scenes/MainMenu3.json, index 2) with its exit dialog, store
links, privacy panel and the saved-progress notice."""

from .dialogs import GO, STOP, button_row, dialog, message_text
from .menu_look import audio_menu, body_text, canvas, menu_button, panel, screen, stage, standing_robot, title
from .ui import ACCENT, MIDDLE_CENTER, WHITE, kit_call, rect, text
from .writer import write_indented

SPLASH, NOTICE, MENU = "Splash", "FirstRunNotice", "MainMenu3"

KEPT = ("YOUR PROGRESS", "The open worlds and missions and the robot you chose are kept on this device, "
        "in progress.db in the game's data folder. Nothing is sent anywhere.")
ANALYTICS = ("ANALYTICS", "The screens you open and the missions you start are written to "
             "analytics-events.jsonl in the same folder, on this device only.")
PRIVACY = ("PRIVACY", "The game asks for no account and collects nothing about you. The store links open "
           "your browser only when you press them.")

POLICY = (
    "PRIVACY POLICY\n\n"
    "What the game keeps. Your progress (the open worlds, the open missions of each world and the robot "
    "you chose) is kept on this device in the file progress.db in the game's data folder. It stays there "
    "until you remove the game or the folder.\n\n"
    "Analytics. The game writes a line for each screen you open and each mission you start to the file "
    "analytics-events.jsonl in the same folder. The file stays on this device; the game sends it nowhere.\n\n"
    "Adverts. The adverts the game shows are its own and are drawn on this device; they record nothing "
    "about you.\n\n"
    "Links. RATE US, FEEDBACK and the game lists open the application store in your browser, only when "
    "you press them. What the store does is its own business.\n\n"
    "No account, no name, no address and no location are ever asked for or kept.")


def splash():
    """The title over the sky for a moment; then the notice on a first run, or the menu."""
    logo = [{"name": "Logo", "components": [
        rect((0.5, 0.5), (0, 150), (980, 240)),
        {"type": "Image", "fields": {"color": [0.07, 0.1, 0.2, 0.9], "cornerRadius": 40, "outlineWidth": 6,
                                     "outlineColor": ACCENT}}],
        "children": [
            {"name": "Name", "components": [rect((0.5, 0.5), (0, 26), (900, 130)),
                                            text("ROBOCITY", 120, ACCENT, MIDDLE_CENTER, bold=True)]},
            {"name": "Line", "components": [rect((0.5, 0.5), (0, -66), (900, 44)),
                                            text("ROBOT WARS IN THE CITY", 34, WHITE, MIDDLE_CENTER, bold=True)]}]},
        {"name": "Loading", "components": [rect((0.5, 0), (0, 60), (600, 40), pivot=(0.5, 0)),
                                           text("Starting the engines...", 26, WHITE, MIDDLE_CENTER)]}]
    return {"objects": stage((0, 2.4, -11), (0, 0, 0)) + [
        standing_robot("robot", (0, 0, 0), 180),
        {"name": "Splash", "components": [{"type": "SplashScreen", "fields": {
            "seconds": 1.5, "noticeScene": NOTICE, "menuScene": MENU}}]},
        canvas(logo)]}


def notice():
    """What the game keeps, where, and the privacy text, before the first main menu; CONTINUE."""
    sections = []
    for i, (head, body) in enumerate((KEPT, ANALYTICS, PRIVACY)):
        y = 120 - i * 130
        sections.append({"name": "Section%d" % i, "components": [rect((0.5, 0.5), (0, y), (880, 120))], "children": [
            {"name": "Head", "components": [rect((0, 1), (0, 0), (880, 36), pivot=(0, 1)),
                                            text(head, 28, ACCENT, 0, bold=True)]},
            body_text("Body", body, (0, 0), (0, 0), (880, 84), font=24)]})
    box = panel("Notice", (0.5, 0.5), (0, 10), (960, 600), [
        {"name": "Title", "components": [rect((0.5, 1), (0, -20), (900, 60), pivot=(0.5, 1)),
                                         text("BEFORE YOU PLAY", 44, ACCENT, MIDDLE_CENTER, bold=True)]}]
        + sections + [
        menu_button("continue", (0.5, 0), (0, 28), (300, 76), "CONTINUE", [kit_call("notice", "FirstRunNotice",
                                                                                    "Continue")],
                    color=GO, key="Back")], pivot=(0.5, 0.5))
    return {"objects": stage((8, 4, -20), (4, -18, 0)) + [
        {"id": "notice", "name": "Notice", "components": [{"type": "FirstRunNotice", "fields": {"menuScene": MENU}}]},
        canvas([screen("noticescreen", [box])])]}


def menu_call(operation):
    return [kit_call("menu", "MainMenu_HS", operation)]


def main_menu():
    """PLAY and the store links on the screen, EXIT in the corner, PRIVACY under it; the exit
    dialog, the privacy panel and the saved-progress notice over them."""
    side = (0.5, 0)
    links = [("feedback", "FEEDBACK", menu_call("FeedBack"), None, "feedback"),
             ("moreapps", "OUR GAMES", menu_call("MoreApps"), None, None),
             ("rate", "RATE US", [], {"type": "RateUS"}, None),
             ("moregames", "MORE GAMES", [], {"type": "MoreGames"}, None)]
    buttons = [menu_button("play", side, (0, 206), (380, 110), "PLAY", menu_call("Play"), color=GO, caption_size=52,
                           oid="play")]
    for i, (name, caption, clicks, extra, oid) in enumerate(links):
        x = -435 + i * 290
        buttons.append(menu_button(name, side, (x, 98), (250, 76), caption, clicks, caption_size=26, oid=oid,
                                   extra=[extra] if extra else ()))
    buttons += [
        menu_button("exitbt", (1, 1), (-28, -28), (170, 68), "EXIT", menu_call("Exit"), color=STOP, caption_size=26,
                    oid="exitbt"),
        menu_button("privacyButton", (0, 1), (28, -28), (200, 68), "PRIVACY",
                    [kit_call("privacy", "privacypolicy", "OnPrivacyButtonClicked")], caption_size=24,
                    oid="privacyButton"),
    ]
    # NO first, so Enter on the dialog keeps the player in the game; the back key is NO too.
    no, yes = button_row([("no", "NO", menu_call("ButtonNo"), GO), ("yes", "YES", menu_call("ButtonYes"), STOP)])
    no["components"].append({"type": "KeyShortcut", "fields": {"key": "Back"}})
    exit_dialog = dialog("dialogexit", "dialogexit", "EXIT GAME?", [
        message_text("Message", "Leave the city? Your progress is kept."), no, yes], width=640, height=360)
    policy = dialog("scrollview", "scrollview", "PRIVACY", [
        {"name": "Policy", "components": [rect((0.5, 0.5), (0, -20), (-80, -150), stretch=((0, 0), (1, 1))),
                                          {"type": "ScrollText", "fields": {"text": POLICY, "fontSize": 24,
                                                                            "color": [0.86, 0.9, 0.98, 1]}}]},
        menu_button("crossbt", (1, 1), (-16, -16), (60, 60), "X",
                    [kit_call("privacy", "privacypolicy", "OnExitButtonClicked")], color=STOP, caption_size=30,
                    oid="crossbt", key="Back", active=False)], width=900, height=600)
    saved = dialog("noticepanel", "noticepanel", "YOUR PROGRESS", [
        message_text("noticetext", "", oid="noticetext")] + button_row([
            ("noticeok", "OK", [kit_call("savednotice", "SavedProgressNotice", "Close")], GO)]),
        width=760, height=400)
    return {"objects": stage((-4.2, 2.1, -9.5), (0, -4, 0)) + [
        standing_robot("robot", (0, 0, 0), 200),
        audio_menu("menu", "menu", "MainMenu_HS", {"dialogexit": "dialogexit", "play": "play", "feedback": "feedback",
                                                  "exitbt": "exitbt", "buttonSound": "click"}),
        {"name": "ZorvantAds", "components": [{"type": "ZorvantAds"}]},
        {"id": "privacy", "name": "privacy", "components": [{"type": "privacypolicy", "fields": {
            "scrollview": "scrollview", "crossbt": "crossbt", "privacyButton": "privacyButton"}}]},
        {"id": "savednotice", "name": "SavedProgressNotice", "components": [{"type": "SavedProgressNotice",
                                                                             "fields": {"panel": "noticepanel",
                                                                                        "label": "noticetext"}}]},
        canvas([screen("menuscreen", title() + buttons, first="play"), exit_dialog, policy, saved])]}


def files():
    """(path under the content folder, data, writer) of every file this module generates."""
    return [("scenes/Splash.json", splash(), write_indented),
            ("scenes/FirstRunNotice.json", notice(), write_indented),
            ("scenes/MainMenu3.json", main_menu(), write_indented)]
