#!/usr/bin/env python3
"""Writes the platform and the four blade templates of every saw model.

Run from anywhere: python3 content/tools/make_saw_templates.py
A saw lies flat and spins about its up axis; the runner template scales it by 5, so one unit
here is 5 on the track. Every model's blades reach the same distances from the centre, one per
length step (REACH), so a longer blade shows as a visibly wider saw whatever the model; the
models differ in their shapes and colours. Blades are wide and thick enough to read from the
camera above and behind the runners.
"""
import json
import os

from pixel_art import CONTENT

TEMPLATES = os.path.join(CONTENT, "templates")
REACH = [1.4, 1.6, 1.8, 2.0]  # the blade tip's distance from the centre, per length step


def part(name, mesh, colour, scale, position=(0, 0, 0), rotation=None, emission=None):
    material = {"colors": {"_Color": colour}}
    if emission:
        material["emission"] = emission
    node = {"name": name, "position": [round(v, 4) for v in position]}
    if rotation:
        node["rotation"] = list(rotation)
    node["scale"] = [round(v, 4) for v in scale]
    node["components"] = [{"type": "MeshDrawer", "mesh": mesh, "material": material}]
    return node


def bar(name, colour, start, end, width, thickness, emission=None):
    """A box lying along x from `start` to `end`."""
    return part(name, "cube", colour, (end - start, thickness, width), ((start + end) / 2, 0, 0),
                emission=emission)


def classic_platform():
    return [part("Disc", "cylinder", "#2F4B7C", (1.3, 0.14, 1.3)),
            part("Rim", "cylinder", "#1C2E4F", (1.4, 0.08, 1.4)),
            part("Hub", "cylinder", "#E0E3E8", (0.42, 0.34, 0.42))]


def classic_blade(reach):
    # A steel bar with a bright tooth turned 45 degrees at its end.
    return [bar("Bar", "#B4BCCA", 0.45, reach - 0.2, 0.4, 0.14),
            part("Tooth", "cube", "#F4F6FA", (0.34, 0.16, 0.34), (reach - 0.24, 0, 0), (0, 45, 0))]


def ember_platform():
    return [part("Core", "sphere", "#C8281E", (1.05, 0.7, 1.05), emission="#601008"),
            part("Heart", "sphere", "#FFD23C", (0.45, 0.8, 0.45), emission="#806010")]


def ember_blade(reach):
    # A flattened flame whose yellow tip glows.
    length = reach - 0.3
    return [part("Flame", "capsule", "#F0641E", (0.3, length, 0.95), (0.3 + length / 2, 0, 0),
                 (0, 0, 90), emission="#401000"),
            part("Tip", "sphere", "#FFD040", (0.34, 0.22, 0.34), (reach - 0.2, 0, 0),
                 emission="#604010")]


def frost_platform():
    return [part("Crystal", "cube", "#286ECB", (0.85, 0.55, 0.85), rotation=(0, 45, 0)),
            part("Ring", "cylinder", "#B4ECFF", (1.45, 0.06, 1.45))]


def frost_blade(reach):
    # A diamond-sectioned icicle with a white shard at its end.
    return [part("Icicle", "cube", "#6CCFF5", (reach - 0.55, 0.24, 0.24),
                 ((0.45 + reach - 0.1) / 2, 0, 0), (45, 0, 0)),
            part("Shard", "cube", "#FFFFFF", (0.3, 0.18, 0.3), (reach - 0.2, 0, 0), (0, 45, 0))]


def venom_platform():
    return [part("Drum", "cylinder", "#5A1E82", (1.05, 0.5, 1.05)),
            part("Cap", "sphere", "#8CF03C", (0.5, 0.5, 0.5), (0, 0.25, 0))]


def venom_blade(reach):
    # A broad lime fang, hooked back near its violet point.
    return [bar("Fang", "#8CF03C", 0.4, reach - 0.3, 0.44, 0.14),
            part("Hook", "cube", "#8CF03C", (0.34, 0.14, 0.22), (reach - 0.36, 0, 0.24), (0, -30, 0)),
            part("Tip", "cube", "#B43CDC", (0.36, 0.18, 0.36), (reach - 0.25, 0, 0), (0, 45, 0))]


def storm_platform():
    return [part("Core", "capsule", "#F2C230", (0.75, 1.3, 0.75), rotation=(0, 0, 90),
                 emission="#4A3A08"),
            part("Ring", "cylinder", "#1F2A55", (1.4, 0.1, 1.4))]


def storm_blade(reach):
    # A gold lightning bolt bent halfway, with a white spark at its end.
    inner, outer = 0.4, reach - 0.25
    half = (outer - inner) / 2
    return [bar("Cloud", "#1F2A55", inner, outer, 0.5, 0.1),
            part("BoltInner", "cube", "#FFD21F", (half + 0.08, 0.14, 0.3),
                 (inner + half / 2, 0.04, 0.1), (0, 20, 0)),
            part("BoltOuter", "cube", "#FFD21F", (half + 0.08, 0.14, 0.3),
                 (inner + half * 1.5, 0.04, -0.1), (0, -20, 0)),
            part("Spark", "sphere", "#FFFFFF", (0.38, 0.38, 0.38), (reach - 0.19, 0, 0),
                 emission="#808080")]


MODELS = [
    ("Classic", "a blued steel disc with a bright hub", classic_platform,
     "a steel bar with a bright tooth", classic_blade),
    ("Ember", "a glowing red ball with a yellow heart", ember_platform,
     "a flat orange flame with a glowing tip", ember_blade),
    ("Frost", "a turned ice block with a pale ring", frost_platform,
     "an icicle with a white shard", frost_blade),
    ("Venom", "a dark violet drum with a lime cap", venom_platform,
     "a broad lime fang with a hook and a violet point", venom_blade),
    ("Storm", "a gold capsule lying across a navy ring", storm_platform,
     "a bent gold bolt on a navy cloud, with a white spark", storm_blade),
]


def write(name, comment, children):
    with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
        json.dump({"//": comment, "name": name, "children": children}, f, indent=2)
        f.write("\n")


def main():
    for model, platform_look, platform, blade_look, blade in MODELS:
        write("Saw%sPlatform" % model, "%s saw: %s." % (model, platform_look), platform())
        for step, reach in enumerate(REACH):
            write("Saw%sBlade%d" % (model, step),
                  "%s saw blade, length step %d: %s, reaching %s from the centre." %
                  (model, step, blade_look, reach), blade(reach))


if __name__ == "__main__":
    main()
