"""The content generators: every generated scene and template file of the game's content
folder. A new scene gets a module with a `files()` function, listed in SCENES."""

from . import city, showcase

# Each entry's files() lists (path under the content folder, data, writer).
SCENES = [showcase, city]
