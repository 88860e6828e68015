"""Writes "The City 1" (scenes/TheCity1.json) and the templates it instances (templates/*.json):
light and sky, the camera and the controller, the forms at the first spawn point, the mission's
objects with the enemies of every level, its start and intro, the tint under water, the HUD, the
dialogs, the failure zones, the traffic and the city; the rocket and its explosion, the four
weapons with their projectiles and effects, the debris, the enemies and the traffic cars."""

from . import city_geometry, enemies, forms, health, traffic, weapons
from .city_geometry import SPAWNS
from .dialogs import dialogs
from .form_sounds import form_sounds
from .hud import hud
from .underwater import tint_canvas
from .wiring import controls_object, failure_zones, flow_objects, main_camera, mission_objects
from .writer import write_indented, write_object_tree


def scene():
    objects = [
        {"name": "Sun", "rotation": [48, -35, 0], "components": [{"type": "Light", "fields": {
            "color": [1.0, 0.96, 0.88, 1], "intensity": 1.05, "ambientColor": [0.55, 0.6, 0.7, 1],
            "groundHeight": 0.06}}]},
        {"name": "Sky", "components": [{"type": "Skybox", "fields": {
            "_Rotation": 0, "zenithColor": [0.26, 0.52, 0.93, 1], "horizonColor": [0.8, 0.89, 0.98, 1],
            "groundColor": [0.8, 0.89, 0.98, 1], "sunColor": [1.0, 0.95, 0.8, 1], "cloudColor": [1, 1, 1, 1],
            "cloudCover": 0.42, "fogStart": 260, "fogEnd": 1500}}, {"type": "skyboxrotation", "fields": {"speed": 0.6}}]},
        main_camera(SPAWNS[0]),
        controls_object(len(SPAWNS)),
    ]
    objects += weapons.arm_robot(forms.form_instances(SPAWNS[0]))
    objects += weapons.weapon_objects()
    objects += mission_objects(SPAWNS)
    objects += flow_objects(SPAWNS[0])
    objects += [tint_canvas(), hud(), dialogs(), failure_zones(), traffic.traffic(), city_geometry.city()]
    objects += form_sounds()
    return {"objects": objects}


def files():
    """(path under the content folder, data, writer) of every file this module generates."""
    out = [("scenes/TheCity1.json", scene(), write_object_tree)]
    templates = dict(forms.templates(), **city_geometry.templates(), **weapons.templates(), **enemies.templates(),
                     **traffic.templates())
    health.arm_forms(templates)
    out += [("templates/%s.json" % name, {"root": root}, write_indented) for name, root in templates.items()]
    return out
