"""Shared builders of scene objects and their components: rounded vectors, meshes, colliders,
groups, template instances, bodies. Every scene and template module writes through these."""

# Freeze bits of Rigidbody.constraints: rotation about X and Z, so a walker stays upright.
FREEZE_TILT = 8 | 32

def r(v):
    """Rounds for stable, readable output."""
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


def vec(v):
    return [r(x) for x in v]


def mesh(mesh_name, material, shadow=False):
    fields = {"mesh": mesh_name, "material": material}
    if shadow:
        fields["castShadow"] = True
    return {"type": "MeshRenderer", "fields": fields}


def box_collider(size, center=(0, 0, 0), trigger=False):
    fields = {"size": vec(size), "center": vec(center)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def part(name, mesh_name, material, pos, scale, rot=None, shadow=False, children=None, extra=None):
    o = {"name": name, "position": vec(pos), "scale": vec(scale), "components": [mesh(mesh_name, material, shadow)]}
    if rot is not None:
        o["rotation"] = vec(rot)
    if extra:
        o["components"].extend(extra)
    if children:
        o["children"] = children
    return o


def group(name, pos=(0, 0, 0), children=None, rot=None, active=None, tag=None):
    o = {"name": name, "position": vec(pos)}
    if rot is not None:
        o["rotation"] = vec(rot)
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    o["children"] = children or []
    return o


def instance(template, name, pos, rot=None, scale=None, overrides=None, active=None):
    o = {"template": template, "name": name, "position": vec(pos)}
    if rot is not None:
        o["rotation"] = vec(rot)
    if scale is not None:
        o["scale"] = vec(scale)
    if active is not None:
        o["active"] = active
    if overrides:
        o["overrides"] = overrides
    return o


def rigidbody(mass, constraints=None):
    fields = {"mass": mass}
    if constraints is not None:
        fields["constraints"] = constraints
    return {"type": "Rigidbody", "fields": fields}


def spinning(node, degrees_per_second):
    """`node` turning about its own X axis all the time (`rotation`)."""
    node.setdefault("components", []).append({"type": "rotation", "fields": {"speed": degrees_per_second}})
    return node
