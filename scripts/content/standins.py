"""Writes the two scenes the mission's dialogs lead to until the front end's menus replace them:
"MainMenu3" (scenes/MainMenu3.json, where the main-menu buttons go) and "PlayerSelection"
(scenes/PlayerSelection.json, where the next button goes). Each is a title over the sky and one
dialog whose button loads "The City 1" again; Enter or the gamepad's A presses it."""

from .dialogs import GO, dialog, dialog_button, message_text
from .ui import kit_call
from .writer import write_indented

MISSION = "The City 1"


def standin(title, message):
    link = {"id": "link", "name": "SceneLink", "components": [{"type": "SceneLink", "fields": {"sceneName": MISSION}}]}
    panel = dialog("menu", "Menu", title, [
        message_text("Message", message),
        dialog_button("btn_Play", "PLAY THE CITY 1", [kit_call("link", "SceneLink", "Open")], GO, width=340)],
        active=True)
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
            {"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": [0.2, 0.42, 0.78, 1]}},
            {"type": "AudioSource"}]},
        link,
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720],
                                                                        "matchWidthOrHeight": 0.5}}],
         "children": [panel]},
    ]}


def files():
    """(path under the content folder, data, writer) of every file this module generates."""
    return [
        ("scenes/MainMenu3.json", standin("MAIN MENU", "The city is waiting for its robot."), write_indented),
        ("scenes/PlayerSelection.json",
         standin("NEXT MISSION", "Pick up where you left off: the next mission starts from the city."),
         write_indented),
    ]
