#!/usr/bin/env python3
"""Writes IceToEnemy.json: the ice block that closes around a frozen enemy.

Four rings of five cubes from the feet to above the head (the block is placed at the hips,
about 0.95 m up) and a cap, each cube turned a little at random so the block reads as chunks
of ice, not a wall of tiles. The cubes are kinematic rigid bodies on the "Frozen" layer (webs
pass them) and one DynamicBatch on the root draws them all in one draw. Run it from anywhere;
it writes beside itself.
"""
import json
import math
import os
import random

random.seed(7)
cubes = []
rings = [(-0.72, 0.31, 0.44), (-0.26, 0.33, 0.46), (0.2, 0.33, 0.46), (0.64, 0.29, 0.42)]
for r, (y, radius, size) in enumerate(rings):
    for i in range(5):
        a = (i + 0.5 * (r % 2)) * 2 * math.pi / 5
        cubes.append(((round(math.sin(a) * radius, 3), y, round(math.cos(a) * radius, 3)),
                      size * random.uniform(0.9, 1.08)))
cubes.append(((0.0, 0.98, 0.0), 0.36))

children = []
refs = []
for n, ((x, y, z), size) in enumerate(cubes):
    name = "Cube%02d" % n
    rot = [random.randint(-14, 14), random.randint(0, 359), random.randint(-14, 14)]
    s = round(size, 3)
    children.append({
        "name": name, "layer": "Frozen", "position": [x, y, z], "rotation": rot,
        "components": [
            {"RigidBody": {"mass": 2, "isKinematic": True, "useGravity": False,
                           "angularDrag": 0.4}},
            {"BoxCollider": {"size": [s, s, s]}},
        ],
        "children": [{
            "name": "Look", "scale": s,
            "components": [
                {"MeshFilter": {"primitive": "Cube"}},
                {"MeshRenderer": {"materials": ["Prop/Materials/Ice"], "castShadows": False}},
            ],
        }],
    })
    refs.append(name)

# Bottom ring first, so the ice climbs up the body.
block = {
    "name": "IceToEnemy",
    "comment": "Written by generate_ice_block.py. The ice block around a frozen enemy: cubes "
               "that appear one after another from the feet up and fall apart when it shatters.",
    "components": [
        {"IceToEnemy": {"iceCube": refs}},
        {"DynamicBatch": {}},
    ],
    "children": children,
}
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "IceToEnemy.json"), "w") as f:
    json.dump(block, f, indent=1)
    f.write("\n")
