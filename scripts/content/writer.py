"""Writes the generated JSON files: indented, with vectors, colours and other number arrays on
one line, the same bytes for the same data; and refuses a file that names an undefined material."""

import json
import os


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _dump(value, depth):
    """`value` as indented JSON text, one space per level, number arrays kept on one line."""
    if isinstance(value, list) and value and not all(_is_number(v) for v in value):
        inner = " " * (depth + 1)
        items = (",\n" + inner).join(_dump(v, depth + 1) for v in value)
        return "[\n" + inner + items + "\n" + " " * depth + "]"
    if isinstance(value, dict) and value:
        inner = " " * (depth + 1)
        items = (",\n" + inner).join(json.dumps(k) + ": " + _dump(v, depth + 1) for k, v in value.items())
        return "{\n" + inner + items + "\n" + " " * depth + "}"
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _save(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_indented(path, data):
    """Indented, so a change to a generator reads as a reviewable diff of its files."""
    _save(path, _dump(data, 0) + "\n")


def write_object_lines(path, scene):
    """A scene of many small objects, one object a line: a diff still reads, and it loads fast."""
    lines = [json.dumps(o, ensure_ascii=False, separators=(",", ":")) for o in scene["objects"]]
    _save(path, '{"objects":[\n' + ",\n".join(lines) + "\n]}\n")


def _dump_object(o, depth):
    """`o` compact on one line, but each of its children (and theirs) on a line of its own."""
    if not isinstance(o, dict) or "children" not in o:
        return json.dumps(o, ensure_ascii=False, separators=(",", ":"))
    own = {k: v for k, v in o.items() if k != "children"}
    head = json.dumps(own, ensure_ascii=False, separators=(",", ":"))[:-1]
    inner = "\n" + " " * (depth + 1)
    children = ("," + inner).join(_dump_object(c, depth + 1) for c in o["children"])
    return head + ("," if own else "") + '"children":[' + inner + children + "]}"


def write_object_tree(path, scene):
    """A big scene of nested groups, one object a line at every depth: about half the bytes of the
    indented form, so it is read in about half the time, and a diff still reads by object."""
    lines = [_dump_object(o, 0) for o in scene["objects"]]
    _save(path, '{"objects":[\n' + ",\n".join(lines) + "\n]}\n")


def materials_used(node, out):
    """Every material a MeshRenderer or an override names, anywhere below `node`."""
    if isinstance(node, dict):
        if node.get("type") == "MeshRenderer" or node.get("component") == "MeshRenderer":
            material = node.get("fields", {}).get("material")
            if material:
                out.add(material)
        for v in node.values():
            materials_used(v, out)
    elif isinstance(node, list):
        for v in node:
            materials_used(v, out)
    return out


def missing_materials(documents, materials_file):
    """The materials the documents name that `materials_file` does not define, sorted."""
    with open(materials_file, encoding="utf-8") as f:
        defined = set(json.load(f))
    return sorted(materials_used(documents, set()) - defined)
