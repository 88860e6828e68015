"""The content generators: every generated scene and template file of the game's content
folder. A new scene, or a new set of templates, gets a module with a `files()` function listed
in GENERATORS."""

from . import anims, city, menus, selection, showcase, showroom

# Each module's files() lists (path under the content folder, data, writer).
GENERATORS = [showcase, city, menus, showroom, selection, anims]
