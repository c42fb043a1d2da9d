#!/usr/bin/env python3
"""Writes the heroine's looks: run from anywhere, it rewrites the files it owns.

Spider/Normal.json            the normal heroine model (the body, her suit pieces, the web
                              shooter) with every normal skin's accessory, each switched off
Spider/<Key>.json             one model per special skin, on the same rig and animator
Spider/ShopShowSpider3D.json  the preview model the screens show (mode VictoryPanel)
Materials/Skins/*.mat         the body materials and the accessories' materials

and, in the hand-written Player/SpiderGril.json, the fields of her ShopShowSpider3D (they
point into the normal model, whose paths and materials are made here).

Pieces ride on bones (see "Attachments"). Head pieces sit under a holder scaled so that one
unit is about two and a half head heights (HEAD below): the head's middle is near (0, 0.15, 0),
its top near y 0.33, the face at z +0.2. Body pieces are in metres in the bone's own space.
Each special look keeps to one colour scheme and one or two signature pieces, so that all of
them tell apart at phone size. Standard library only.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, ".."))

# Holder scale of head pieces: the heroine's head is 0.115 high.
HEAD = 0.426

PROPORTIONS = {"height": 0.62, "shoulderWidth": 0.13, "hipWidth": 0.095, "armLength": 0.2,
               "legLength": 0.3, "headSize": 0.115, "girth": 0.9}

MATERIALS = {}


def mat(name, color, gloss=0.45, rim=(1, 1, 1, 0.6), rim_power=2.5, emission=None,
        outline=None, shader="Standard"):
    """Registers Materials/Skins/<name>.mat and returns its resource path."""
    props = {"_Color": list(color) + [1]}
    if shader == "Standard":
        props["_Glossiness"] = gloss
        props["_RimColor"] = list(rim)
        props["_RimPower"] = rim_power
    if emission:
        props["_EmissionColor"] = list(emission)
    if outline:
        props["_OutlineWidth"] = 0.03
        props["_OutlineColor"] = list(outline) + [1]
    MATERIALS[name] = {"shader": shader, "properties": props}
    return "Materials/Skins/" + name


def body_mat(name, color, gloss=0.55, rim=(0.9, 0.9, 1, 0.8), emission=None):
    """A body material: the suit's look (outlined) with its own colour."""
    m = mat(name, color, gloss, rim, 2.2, emission, outline=(0.06, 0.02, 0.05))
    MATERIALS[name]["properties"]["_DissolveGradientTexture"] = [1, 0.55, 0.1, 1]
    return m


def plain(body):
    """The body material's colour for pieces (no outline, so the pieces merge)."""
    name = body.rsplit("/", 1)[1]
    props = dict(MATERIALS[name]["properties"])
    props.pop("_OutlineWidth", None)
    props.pop("_OutlineColor", None)
    props.pop("_DissolveGradientTexture", None)
    MATERIALS[name + "Plain"] = {"shader": "Standard", "properties": props}
    return "Materials/Skins/" + name + "Plain"


def piece(name, prim, pos, scale, material, rot=None, shadows=True):
    node = {"name": name, "position": list(pos)}
    if rot:
        node["rotation"] = list(rot)
    node["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
    renderer = {"materials": [material]}
    if not shadows:
        renderer["castShadows"] = False
    node["components"] = [{"MeshFilter": {"primitive": prim}}, {"MeshRenderer": renderer}]
    return node


def group(name, children, active=True, scale=None, comment=None, pos=None, rot=None):
    node = {"name": name}
    if comment:
        node["comment"] = comment
    if not active:
        node["active"] = False
    if pos:
        node["position"] = list(pos)
    if rot:
        node["rotation"] = list(rot)
    if scale is not None:
        node["scale"] = scale
    node["children"] = children
    return node


def head(name, children, active=True, comment=None):
    return group(name, children, active, HEAD, comment)


def mirrored(name, prim, pos, scale, material, rot=(0, 0, 0)):
    """A left and a right piece: the given one on the character's right (+x)."""
    x, y, z = pos
    rx, ry, rz = rot
    return [piece(name + "R", prim, (x, y, z), scale, material, (rx, ry, rz)),
            piece(name + "L", prim, (-x, y, z), scale, material, (rx, -ry, -rz))]


# --- the heroine's own pieces --------------------------------------------------------------

SUIT_DARK = "Materials/Player/SuitDark"
HAIR = "Materials/Player/Hair"


def base_bones(suit_dark=SUIT_DARK, hair=True, legging=None, boot=None, belt=None):
    """The bone groups every look shares: the web shooter in her right hand, the leggings,
    boots and belt (in the look's colours), and her ponytail unless the look hides it."""
    legging = legging or suit_dark
    boot = boot or suit_dark
    belt = belt or suit_dark
    bones = {
        "hand.R": [{"name": "Muzzle", "position": [0.0114, -0.0538, 0]},
                   {"name": "Wrist", "position": [0.001, -0.005, 0]}],
        "forearm.R": [
            piece("WebShooter", "Cylinder", (0.015, -0.0704, 0), (0.05, 0.022, 0.05),
                  "Materials/Player/Shooter", (0, 0, 12)),
            piece("ShooterLight", "Sphere", (0.016, -0.072, 0.024), 0.016,
                  "Materials/Player/ShooterLight", shadows=False)],
        "face": [],
        "spine.002": [],
        "hips": [piece("Belt", "Cylinder", (0, 0.012, 0), (0.118, 0.018, 0.1), belt)],
        "thigh.L": [piece("Legging", "Capsule", (0, -0.068, 0), (0.07, 0.08, 0.07), legging)],
        "thigh.R": [piece("Legging", "Capsule", (0, -0.068, 0), (0.07, 0.08, 0.07), legging)],
        "shin.L": [piece("Boot", "Capsule", (0, -0.07, 0), (0.058, 0.076, 0.058), boot)],
        "shin.R": [piece("Boot", "Capsule", (0, -0.07, 0), (0.058, 0.076, 0.058), boot)],
    }
    if hair:
        bones["face"] += [
            piece("HairTie", "Sphere", (0, 0.082, -0.088), 0.042, SUIT_DARK),
            piece("Ponytail", "Capsule", (0, 0.005, -0.118), (0.05, 0.09, 0.044), HAIR, (16, 0, 0))]
    return bones


def attachments(bones):
    return {"name": "Attachments",
            "comment": "One child per bone; what lies under it rides on that bone (placed in the bone's own space, rest pose).",
            "children": [{"name": bone, "children": kids} for bone, kids in bones.items() if kids]}


def character(name, comment, body_material, bones, face="Textures/Faces/Heroine"):
    return {
        "name": name,
        "comment": comment,
        "layer": "Player",
        "components": [
            {"HumanoidCharacter": {"proportions": PROPORTIONS, "bodyMaterial": body_material,
                                   "faceTexture": face}},
            {"Animator": {"controller": "Anim/Heroine"}},
            {"BoneAttachments": {}},
        ],
        "children": [attachments(bones)],
    }


def dumps(data):
    """JSON with two-space indents and short lists of numbers on one line."""
    text = json.dumps(data, indent=2, ensure_ascii=False)
    return re.sub(r"\[\s*([-0-9.e,\s]+?)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(dumps(data) + "\n")


# --- the normal model and its accessories --------------------------------------------------

def normal_model():
    bones = base_bones()
    white = mat("RabbitWhite", (0.97, 0.96, 0.98), 0.3)
    pink = mat("RabbitPink", (1.0, 0.55, 0.72), 0.3)
    bones["face"].append(head("RabbitEars", [
        *mirrored("Ear", "Capsule", (0.085, 0.44, -0.03), (0.08, 0.2, 0.04), white, (0, 0, -12)),
        *mirrored("Inner", "Capsule", (0.088, 0.43, -0.005), (0.045, 0.15, 0.02), pink, (0, 0, -12)),
    ], active=False, comment="Long white rabbit ears, pink inside."))

    stick = mat("BambooGreen", (0.45, 0.78, 0.3), 0.35)
    hub = mat("BambooYellow", (1.0, 0.82, 0.15), 0.5)
    blade = mat("BambooBlade", (1.0, 0.45, 0.12), shader="Unlit")
    bones["face"].append(head("BambooDragonfly", [
        piece("Stick", "Cylinder", (0, 0.38, 0), (0.035, 0.07, 0.035), stick),
        piece("Hub", "Sphere", (0, 0.45, 0), 0.07, hub),
        {"name": "Propeller", "position": [0, 0.47, 0],
         "comment": "Spins 360 degrees a second (ShopShowSpider3D); unlit, so it stays a piece of its own.",
         "children": [piece("Blade", "Cube", (0, 0, 0), (0.62, 0.02, 0.09), blade, shadows=False)]},
    ], active=False, comment="A little bamboo propeller on a stick, on top of her head."))

    cap = mat("CapRed", (0.86, 0.12, 0.14), 0.3)
    cap_white = mat("CapWhite", (0.96, 0.96, 0.94), 0.3)
    bones["face"].append(head("Cap", [
        piece("Crown", "Sphere", (0, 0.2, -0.01), (0.45, 0.28, 0.43), cap),
        piece("Button", "Sphere", (0, 0.34, -0.01), 0.05, cap_white),
        piece("Brim", "Cylinder", (0, 0.21, 0.18), (0.32, 0.01, 0.22), cap_white, (-10, 0, 0)),
    ], active=False, comment="A red baseball cap with a white brim."))
    bones["spine.002"].append(group("Tie", [
        piece("Knot", "Sphere", (0, 0.035, 0.052), (0.024, 0.02, 0.014), cap),
        piece("Blade", "Capsule", (0, -0.01, 0.056), (0.026, 0.045, 0.01), cap, (0, 0, 0)),
    ], active=False, comment="A red tie to go with the cap."))

    feather = mat("WingWhite", (0.98, 0.98, 1.0), 0.35, (0.7, 0.85, 1, 0.8))
    feather_tip = mat("WingSky", (0.62, 0.84, 1.0), 0.35)
    bones["spine.002"].append(group("Wing", [
        *mirrored("Upper", "Sphere", (0.12, 0.05, -0.07), (0.24, 0.1, 0.016), feather, (0, 25, 30)),
        *mirrored("Lower", "Sphere", (0.1, -0.01, -0.072), (0.18, 0.065, 0.014), feather_tip, (0, 25, 8)),
    ], active=False, comment="Two white feathered wings on her back, sky-blue below."))

    horn = mat("HornIvory", (0.96, 0.9, 0.74), 0.5)
    horn_tip = mat("HornBrown", (0.45, 0.28, 0.16), 0.4)
    bones["face"].append(head("OxHorn", [
        *mirrored("Base", "Capsule", (0.2, 0.3, 0.02), (0.08, 0.13, 0.08), horn, (0, 0, -62)),
        *mirrored("Tip", "Capsule", (0.31, 0.4, 0.02), (0.05, 0.09, 0.05), horn_tip, (0, 0, -20)),
    ], active=False, comment="Curved ivory ox horns with dark tips."))

    bow = mat("BowPink", (1.0, 0.3, 0.52), 0.4)
    bow_knot = mat("BowRose", (0.8, 0.08, 0.3), 0.4)
    bones["face"].append(head("Bowknot", [
        *mirrored("Loop", "Sphere", (0.12, 0.36, -0.06), (0.2, 0.13, 0.07), bow, (0, 0, 22)),
        piece("Knot", "Sphere", (0, 0.35, -0.06), 0.085, bow_knot),
    ], active=False, comment="A big pink bow on top of her head."))

    gold = mat("CrownGold", (1.0, 0.78, 0.18), 0.8, (1, 0.95, 0.6, 0.9))
    ruby = mat("CrownRuby", (0.9, 0.05, 0.2), 0.8)
    points = []
    for i, (x, z) in enumerate([(0, 0.13), (0.12, 0.05), (-0.12, 0.05), (0.08, -0.1), (-0.08, -0.1)]):
        points.append(piece("Point%d" % i, "Capsule", (x, 0.42, z), (0.045, 0.08, 0.045), gold))
    bones["face"].append(head("Crown", [
        piece("Band", "Cylinder", (0, 0.34, 0), (0.3, 0.05, 0.3), gold),
        *points,
        piece("Gem", "Sphere", (0, 0.35, 0.15), 0.06, ruby),
    ], active=False, comment="A little gold crown with a ruby in front."))

    band = mat("HeadsetBlack", (0.12, 0.12, 0.15), 0.6)
    cup = mat("HeadsetCyan", (0.1, 0.85, 0.9), 0.6)
    bones["face"].append(head("Headset", [
        piece("BandTop", "Capsule", (0, 0.36, 0), (0.05, 0.12, 0.05), band, (0, 0, 90)),
        *mirrored("BandSide", "Capsule", (0.17, 0.29, 0), (0.045, 0.1, 0.045), band, (0, 0, -40)),
        *mirrored("Cup", "Cylinder", (0.23, 0.15, 0), (0.17, 0.05, 0.17), cup, (0, 0, 90)),
        piece("Mic", "Capsule", (-0.2, 0.06, 0.12), (0.025, 0.09, 0.025), band, (70, 0, -20)),
    ], active=False, comment="Black headphones with cyan ear cups and a microphone."))

    return character("Normal", "The normal heroine: the violet suit with a web pattern, the dark teal leggings, boots and belt, the spider on chest and back and her ponytail. Every normal skin wears one of the accessories here (switched off until worn) and its body material.",
                     "Materials/Player/Suit", add_emblems(bones))


def add_emblems(bones, emblem="Materials/Player/Emblem"):
    bones["spine.002"] = [
        piece("ChestEmblem", "Quad", (0, -0.005, 0.05), 0.065, emblem, (0, 180, 0), shadows=False),
        piece("BackEmblem", "Quad", (0, -0.048, -0.047), 0.07, emblem, shadows=False),
    ] + bones["spine.002"]
    return bones


NORMAL_BODIES = {
    "Normal_normal": None,
    "Normal_RabbitEars": ("SuitPink", (0.95, 0.5, 0.72)),
    "Normal_BambooDragonfly": ("SuitMint", (0.3, 0.8, 0.66)),
    "Normal_Cap": ("SuitNavy", (0.2, 0.3, 0.68)),
    "Normal_Wing": ("SuitSky", (0.45, 0.7, 0.95)),
    "Normal_OxHorn": ("SuitRust", (0.66, 0.36, 0.18)),
    "Normal_Bowknot": ("SuitCream", (0.97, 0.9, 0.84)),
    "Normal_Crown": ("SuitWine", (0.55, 0.1, 0.26)),
    "Normal_Headset": ("SuitGraphite", (0.3, 0.32, 0.38)),
}


# --- the special skins ---------------------------------------------------------------------

def special(key, comment, body, bones):
    return character(key, comment, body, bones)


def poison():
    body = body_mat("PoisonBody", (0.45, 0.86, 0.16), rim=(0.85, 1, 0.4, 0.9))
    purple = mat("PoisonPurple", (0.36, 0.12, 0.5), 0.5)
    glow = mat("PoisonGlow", (0.7, 1.0, 0.25), emission=(0.45, 0.8, 0.1))
    bones = base_bones(purple, hair=False)
    bones["face"].append(head("Spikes", [
        piece("Spike%d" % i, "Capsule", (0, 0.3 + 0.02 * (1 - abs(i - 1)), z), (0.07, 0.14, 0.07), purple, (a, 0, 0))
        for i, (z, a) in enumerate([(0.08, 25), (-0.04, -5), (-0.15, -35)])]))
    bones["spine.002"] += [
        piece("Drip%d" % i, "Sphere", (x, y, 0.048), 0.022, glow, shadows=False)
        for i, (x, y) in enumerate([(0.025, 0.01), (-0.03, -0.02), (0.0, -0.045)])]
    bones["spine.002"] += mirrored("BackSpike", "Capsule", (0.03, -0.02, -0.06), (0.025, 0.06, 0.025), purple, (-40, 0, -20))
    bones["forearm.L"] = [piece("Glove", "Capsule", (0, -0.06, 0), (0.045, 0.06, 0.045), purple)]
    return special("Poison", "Poison: acid-green suit with purple boots, belt and glove, a purple crest of three spikes over the head, purple spines on the back and glowing green drops on the chest.", body, bones)


def batman():
    body = body_mat("BatBody", (0.2, 0.21, 0.25), gloss=0.4, rim=(0.6, 0.65, 0.8, 0.8))
    black = mat("BatBlack", (0.05, 0.05, 0.07), 0.3)
    yellow = mat("BatYellow", (1.0, 0.82, 0.1), 0.5)
    bones = base_bones(black, hair=False, belt=yellow)
    bones["face"].append(head("Cowl", [
        piece("Hood", "Sphere", (0, 0.2, -0.02), (0.44, 0.3, 0.43), black),
        *mirrored("Ear", "Capsule", (0.11, 0.38, -0.01), (0.05, 0.12, 0.05), black, (0, 0, -10)),
    ]))
    bones["spine.002"].append(piece("Cape", "Cube", (0, -0.13, -0.075), (0.2, 0.28, 0.008), black, (8, 0, 0)))
    bones["spine.002"].append(piece("Collar", "Cylinder", (0, 0.045, -0.01), (0.13, 0.015, 0.1), black))
    return special("BatMan", "Night: charcoal suit, a black cowl with two pointed ears, a long black cape and a yellow belt.", body, bones)


def fire():
    body = body_mat("FireBody", (0.45, 0.07, 0.04), rim=(1, 0.6, 0.2, 1), emission=(0.12, 0.02, 0))
    flame = mat("FireFlame", (1.0, 0.55, 0.1), emission=(0.9, 0.35, 0.05))
    core = mat("FireCore", (1.0, 0.9, 0.3), emission=(1.0, 0.75, 0.2))
    bones = base_bones(mat("FireDark", (0.18, 0.05, 0.03), 0.3), hair=False)
    flames = []
    for i, (x, z, a, s) in enumerate([(0, 0.05, 10, 0.2), (0.1, -0.02, -25, 0.16), (-0.1, -0.02, 25, 0.16),
                                       (0, -0.12, -30, 0.17), (0.06, 0.12, -10, 0.12), (-0.06, 0.12, 10, 0.12)]):
        flames.append(piece("Flame%d" % i, "Capsule", (x, 0.36, z), (0.09, s, 0.09), flame, (a * 0.3, 0, a)))
    flames.append(piece("Core", "Sphere", (0, 0.34, 0.0), (0.2, 0.12, 0.2), core))
    bones["face"].append(head("FlameHair", flames))
    bones["forearm.L"] = [piece("Cuff", "Sphere", (0, -0.075, 0), 0.05, core)]
    bones["forearm.R"].append(piece("Cuff", "Sphere", (0, -0.05, 0), 0.045, flame))
    bones["spine.002"].append(piece("Heart", "Sphere", (0, 0.0, 0.046), (0.05, 0.05, 0.014), core, shadows=False))
    return special("Fire", "Fire: an ember-red suit that glows, a head of yellow and orange flames, glowing cuffs and a burning heart on the chest.", body, bones)


def ironman():
    body = body_mat("IronBody", (0.68, 0.06, 0.1), gloss=0.85, rim=(1, 0.8, 0.5, 1))
    gold = mat("IronGold", (0.98, 0.72, 0.2), 0.85, (1, 0.95, 0.7, 0.9))
    light = mat("IronLight", (0.75, 0.97, 1.0), shader="Unlit")
    plate = plain(body)
    bones = base_bones(gold, hair=False, legging=plate, belt=gold)
    bones["face"].append(head("Helmet", [
        piece("Shell", "Sphere", (0, 0.17, -0.02), (0.45, 0.35, 0.44), plate),
        piece("Faceplate", "Sphere", (0, 0.12, 0.09), (0.34, 0.26, 0.24), gold),
        *mirrored("Eye", "Cube", (0.06, 0.15, 0.2), (0.08, 0.025, 0.02), light),
    ]))
    bones["spine.002"].append(piece("Reactor", "Cylinder", (0, 0.01, 0.05), (0.04, 0.006, 0.04), light, (90, 0, 0), shadows=False))
    bones["upper_arm.R"] = [piece("Shoulder", "Sphere", (0, -0.01, 0), 0.055, gold)]
    bones["upper_arm.L"] = [piece("Shoulder", "Sphere", (0, -0.01, 0), 0.055, gold)]
    return special("IronMan", "Armour: glossy crimson plates with a gold faceplate, gold shoulders, boots and belt, and a glowing white-blue core in the chest and eye slits.", body, bones)


def spiderman():
    body = body_mat("SpiderRed", (0.9, 0.1, 0.12), rim=(1, 0.7, 0.7, 0.8))
    blue = mat("SpiderBlue", (0.12, 0.25, 0.78), 0.5)
    white = mat("SpiderLens", (0.97, 0.98, 1.0), 0.2, (1, 1, 1, 0.3), emission=(0.45, 0.45, 0.45))
    black = mat("SpiderBlack", (0.06, 0.06, 0.08), 0.4)
    bones = base_bones(blue, hair=False, boot=plain(body), belt=black)
    bones["face"].append(head("Lenses", [
        *mirrored("Lens", "Sphere", (0.08, 0.17, 0.19), (0.14, 0.1, 0.05), white, (0, 18, -20)),
        *mirrored("Rim", "Sphere", (0.082, 0.17, 0.18), (0.165, 0.125, 0.05), black, (0, 18, -20)),
    ]))
    bones["upper_arm.R"] = [piece("Sleeve", "Capsule", (0, -0.045, 0), (0.045, 0.055, 0.045), blue)]
    bones["upper_arm.L"] = [piece("Sleeve", "Capsule", (0, -0.045, 0), (0.045, 0.055, 0.045), blue)]
    add_emblems(bones)
    return special("SpiderMan", "Classic spider: a bright red suit with blue sleeves and leggings, red boots, big white eye lenses ringed in black, and the black spider on chest and back.", body, bones)


def saiyan():
    body = body_mat("SaiyanOrange", (1.0, 0.52, 0.1), gloss=0.3, rim=(1, 0.9, 0.6, 0.8))
    blue = mat("SaiyanBlue", (0.1, 0.22, 0.6), 0.35)
    gold = mat("SaiyanHair", (1.0, 0.88, 0.2), 0.6, (1, 1, 0.7, 1), emission=(0.35, 0.28, 0.02))
    bones = base_bones(blue, hair=False, legging=plain(body), boot=blue, belt=blue)
    spikes = []
    for i, (x, y, z, rz, rx) in enumerate([(0, 0.42, 0.0, 0, -10), (0.13, 0.38, 0.0, -40, 0), (-0.13, 0.38, 0.0, 40, 0),
                                            (0.2, 0.28, -0.04, -70, 0), (-0.2, 0.28, -0.04, 70, 0),
                                            (0, 0.33, -0.2, 0, -70)]):
        spikes.append(piece("Spike%d" % i, "Capsule", (x, y, z), (0.1, 0.2, 0.1), gold, (rx, 0, rz)))
    spikes.append(piece("Crown", "Sphere", (0, 0.25, -0.02), (0.42, 0.24, 0.42), gold))
    bones["face"].append(head("SpikyHair", spikes))
    bones["spine.002"].append(piece("Undershirt", "Sphere", (0, 0.035, 0.035), (0.05, 0.03, 0.02), blue))
    bones["forearm.L"] = [piece("Wristband", "Cylinder", (0, -0.07, 0), (0.05, 0.02, 0.05), blue)]
    return special("Saiyan", "Fighter: an orange training suit with a dark blue belt, boots and wristband, and a tall glowing gold head of spiky hair.", body, bones)


def ice():
    body = body_mat("IceBody", (0.68, 0.9, 1.0), gloss=0.9, rim=(1, 1, 1, 1))
    crystal = mat("IceCrystal", (0.85, 0.98, 1.0), 0.95, (1, 1, 1, 1), emission=(0.2, 0.35, 0.45))
    deep = mat("IceDeep", (0.2, 0.55, 0.85), 0.8)
    bones = base_bones(deep, hair=False, boot=crystal)
    shards = []
    for i, (x, z, rz, rx, s) in enumerate([(0, 0.1, 0, 20, 0.2), (0.12, 0.02, -30, 5, 0.16), (-0.12, 0.02, 30, 5, 0.16),
                                            (0.06, -0.1, -15, -25, 0.13), (-0.06, -0.1, 15, -25, 0.13)]):
        shards.append(piece("Shard%d" % i, "Cube", (x, 0.38, z), (0.06, s, 0.06), crystal, (rx, 45, rz)))
    bones["face"].append(head("IceCrown", shards))
    bones["upper_arm.R"] = [piece("Frost", "Cube", (0.01, 0.0, 0), (0.035, 0.035, 0.035), crystal, (30, 45, 20))]
    bones["upper_arm.L"] = [piece("Frost", "Cube", (-0.01, 0.0, 0), (0.035, 0.035, 0.035), crystal, (30, 45, -20))]
    return special("Ice", "Ice: a pale glacier-blue glossy suit, deep-blue leggings, a crown of crystal shards, frost on the shoulders and crystal boots.", body, bones)


def captain():
    body = body_mat("CaptainNavy", (0.14, 0.24, 0.6), rim=(0.8, 0.85, 1, 0.8))
    red = mat("CaptainRed", (0.85, 0.1, 0.14), 0.45)
    white = mat("CaptainWhite", (0.96, 0.96, 0.98), 0.45)
    navy = plain(body)
    bones = base_bones(red, hair=True, legging=navy, belt=white)
    bones["face"].append(head("Helmet", [
        piece("Shell", "Sphere", (0, 0.2, -0.02), (0.44, 0.28, 0.43), navy),
        *mirrored("Wing", "Sphere", (0.2, 0.2, 0.0), (0.04, 0.09, 0.14), white, (20, 0, 0)),
    ]))
    bones["spine.002"].append(piece("ChestBand", "Cube", (0, -0.03, 0.045), (0.1, 0.02, 0.01), white))
    # The shield rides on the outside of the left forearm, facing out and a little forward.
    bones["forearm.L"] = [
        piece("Glove", "Capsule", (0, -0.06, 0), (0.045, 0.06, 0.045), red),
        group("Shield", [
            piece("Outer", "Cylinder", (0, 0, 0), (0.16, 0.006, 0.16), red),
            piece("Ring", "Cylinder", (0, 0.005, 0), (0.115, 0.006, 0.115), white),
            piece("Inner", "Cylinder", (0, 0.01, 0), (0.075, 0.006, 0.075), red),
            piece("Centre", "Cylinder", (0, 0.015, 0), (0.037, 0.006, 0.037), navy),
        ], pos=(-0.035, -0.05, 0.01), rot=(0, 0, 70)),
    ]
    return special("CaptainAmerica", "Shield bearer: a navy suit and helmet with small white wings, red boots and glove, a white chest band, and a round red-and-white shield on the left arm.", body, bones)


def superman():
    body = body_mat("SuperBlue", (0.16, 0.38, 0.95), rim=(0.8, 0.9, 1, 0.9))
    red = mat("SuperRed", (0.9, 0.08, 0.1), 0.4)
    yellow = mat("SuperYellow", (1.0, 0.85, 0.15), 0.5)
    hair = mat("SuperHair", (0.06, 0.06, 0.1), 0.7)
    bones = base_bones(red, hair=False, legging=plain(body), belt=yellow)
    bones["face"].append(head("Hair", [
        piece("Cap", "Sphere", (0, 0.22, -0.03), (0.44, 0.26, 0.43), hair),
        piece("Curl", "Capsule", (0.02, 0.27, 0.19), (0.04, 0.07, 0.03), hair, (20, 0, -30)),
    ]))
    bones["spine.002"] += [
        piece("Cape", "Cube", (0, -0.15, -0.08), (0.22, 0.34, 0.008), red, (10, 0, 0)),
        piece("CapeClaspR", "Sphere", (0.045, 0.04, 0.0), 0.02, yellow),
        piece("CapeClaspL", "Sphere", (-0.045, 0.04, 0.0), 0.02, yellow),
        piece("Badge", "Cube", (0, 0.0, 0.047), (0.045, 0.045, 0.008), yellow, (0, 0, 45)),
        piece("BadgeCore", "Cube", (0, 0.0, 0.05), (0.028, 0.028, 0.008), red, (0, 0, 45)),
    ]
    return special("Superman", "Sky hero: a bright blue suit, a long red cape with gold clasps, red boots, a yellow belt, a red-and-gold diamond badge on the chest and a dark curl of hair.", body, bones)


def preview_model():
    return {
        "name": "ShopShowSpider3D",
        "comment": "The heroine as the screens show her: the normal model, dressed by ShopShowSpider3D in the skin a screen asks for. Everything is on the render layer \"Skin\"; the idle cycle picks one of five idles.",
        "layer": "Skin",
        "components": [{"ShopShowSpider3D": dict(show_fields("Normal"), my="VictoryPanel",
                                                 previewController="Spider/Show")}],
        "children": [{"name": "Normal", "template": "Spider/Normal"}],
    }


def show_fields(normal_path):
    """The ShopShowSpider3D fields that point into the normal model at `normal_path`."""
    att = normal_path + "/Attachments/"
    fields = {
        "normal": normal_path,
        "normalMaterial": "Materials/Player/Suit",
        "normalSkin_RabbitEars": att + "face/RabbitEars",
        "normalSkin_BambooDragonfly": att + "face/BambooDragonfly",
        "bambooPropeller": att + "face/BambooDragonfly/Propeller",
        "normalSkin_Cap": att + "face/Cap",
        "normalSkin_Tie": att + "spine.002/Tie",
        "normalSkin_Wing": att + "spine.002/Wing",
        "normalSkin_OxHorn": att + "face/OxHorn",
        "normalSkin_Bowknot": att + "face/Bowknot",
        "normalSkin_Crown": att + "face/Crown",
        "normalSkin_Headset": att + "face/Headset",
    }
    names = {"Normal_RabbitEars": "rabbitMaterial", "Normal_BambooDragonfly": "bambooDragonflyMaterial",
             "Normal_Cap": "capMaterial", "Normal_Wing": "wingMaterial", "Normal_OxHorn": "oxHornMaterial",
             "Normal_Bowknot": "bowknotMaterial", "Normal_Crown": "crownMaterial", "Normal_Headset": "headsetMaterial"}
    for skin, field in names.items():
        fields[field] = "Materials/Skins/" + NORMAL_BODIES[skin][0]
    return fields


SHOW_CONTROLLER = {
    "parameters": [{"name": "State", "type": "Int", "default": 0}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": "Anim/Humanoid/Idle", "speed": 1},
        {"name": "Taunt1", "clip": "Anim/Humanoid/Taunt1", "speed": 1},
        {"name": "Dance", "clip": "Anim/Humanoid/Dance", "speed": 1},
        {"name": "Taunt2", "clip": "Anim/Humanoid/Taunt2", "speed": 1},
        {"name": "ReadyFire", "clip": "Anim/Humanoid/ReadyFire", "speed": 1},
    ],
    "transitions": [
        {"from": "Any", "to": name, "duration": 0.3,
         "conditions": [{"parameter": "State", "mode": "Equals", "value": i}]}
        for i, name in enumerate(["Idle", "Taunt1", "Dance", "Taunt2", "ReadyFire"])
    ],
}


def main():
    for skin, look in NORMAL_BODIES.items():
        if look:
            body_mat(look[0], look[1])
    write("Spider/Normal.json", normal_model())
    for make in (poison, batman, fire, ironman, spiderman, saiyan, ice, captain, superman):
        model = make()
        write("Spider/%s.json" % model["name"], model)
    write("Spider/ShopShowSpider3D.json", preview_model())
    write("Spider/Show.controller", SHOW_CONTROLLER)
    for name, data in sorted(MATERIALS.items()):
        write("Materials/Skins/%s.mat" % name, data)
    heroine_path = os.path.join(ASSETS, "Player/SpiderGril.json")
    with open(heroine_path, encoding="utf-8") as f:
        heroine = json.load(f)
    for component in heroine["components"]:
        if "ShopShowSpider3D" in component:
            component["ShopShowSpider3D"] = dict(my="Player", **show_fields("Body/Normal"))
    write("Player/SpiderGril.json", heroine)


if __name__ == "__main__":
    main()
