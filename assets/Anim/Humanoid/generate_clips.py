#!/usr/bin/env python3
"""Authors the humanoid clips: run from anywhere, it rewrites the .anim files beside it.

Each clip below is a few key poses: bone -> Euler degrees (x, y, z) of the bone's local
rotation, applied z, then x, then y, over the rest pose (every local rotation identity: standing,
facing +z, +x the character's right, arms hanging slightly out). A key names only the bones that
change; the others hold their last value. A looping clip gets its first pose again at its end.

Reading the angles (the bones hang down, the spine points up):
  thigh / upper_arm x < 0   swings the limb forward          x > 0  backward
  shin x > 0                bends the knee                   (never < 0)
  forearm x < 0             bends the elbow                  (never > 0)
  upper_arm.R z > 0         lifts the right arm out sideways (.L: z < 0)
  spine / face x > 0        bends forward / nods             y > 0  turns to the right
  hips x                    tilts the whole body (-90 lies on the back, +90 face down)

The feet: a foot given as FLAT gets the pitch that keeps its sole level (FLAT + d pitches the
toes down by d degrees). The hips height is computed: at every sample the body is lowered or
raised so that its lowest point touches the floor, then the clip's "lift" is added (jumps,
flying). So standing feet never sink and lying bodies rest on the floor. Clips play in place:
the hips keep their rest x / z, so root motion is zero.

The body used for the floor contact mirrors HumanoidRig's layout and HumanoidBody's shapes at
the default 1.8 m proportions; position offsets are in metres for that size, as clips expect.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FPS = 30

# --- rotations (the engine's convention: q = Y * X * Z, right-handed formulas, y up) ---------


def q_axis(axis, deg):
    h = math.radians(deg) * 0.5
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx,
            aw * bw - ax * bx - ay * by - az * bz)


def q_euler(e):
    return q_mul(q_mul(q_axis((0, 1, 0), e[1]), q_axis((1, 0, 0), e[0])), q_axis((0, 0, 1), e[2]))


def q_rot(q, v):
    x, y, z, w = q
    tx = 2 * (y * v[2] - z * v[1])
    ty = 2 * (z * v[0] - x * v[2])
    tz = 2 * (x * v[1] - y * v[0])
    return (v[0] + w * tx + (y * tz - z * ty),
            v[1] + w * ty + (z * tx - x * tz),
            v[2] + w * tz + (x * ty - y * tx))


def q_slerp(a, b, t):
    d = sum(a[i] * b[i] for i in range(4))
    if d < 0:
        b = tuple(-c for c in b)
        d = -d
    if d > 0.9995:
        r = tuple(a[i] + (b[i] - a[i]) * t for i in range(4))
        m = math.sqrt(sum(c * c for c in r))
        return tuple(c / m for c in r)
    th = math.acos(d)
    s = math.sin(th)
    wa, wb = math.sin((1 - t) * th) / s, math.sin(t * th) / s
    return tuple(a[i] * wa + b[i] * wb for i in range(4))


def q_from_to(a, b):
    c = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    d = max(-1.0, min(1.0, a[0] * b[0] + a[1] * b[1] + a[2] * b[2]))
    n = math.sqrt(sum(x * x for x in c))
    if n < 1e-9:
        return (0.0, 0.0, 0.0, 1.0)
    return q_axis(tuple(x / n for x in c), math.degrees(math.acos(d)))


def q_to_euler(q):
    """Euler degrees (x, y, z) with q = Y * X * Z, as the engine reads them."""
    x, y, z, w = q
    r10 = 2 * (x * y + w * z)
    r11 = 1 - 2 * (x * x + z * z)
    r12 = 2 * (y * z - w * x)
    r02 = 2 * (x * z + w * y)
    r22 = 1 - 2 * (x * x + y * y)
    return (round(math.degrees(math.asin(max(-1.0, min(1.0, -r12)))), 1),
            round(math.degrees(math.atan2(r02, r22)), 1),
            round(math.degrees(math.atan2(r10, r11)), 1))


def q_inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


# --- the rig at the default proportions (as HumanoidRig::RestLocalPositions) ----------------

BONES = ["hips", "spine", "spine.001", "spine.002", "face", "upper_arm.L", "forearm.L", "hand.L",
         "upper_arm.R", "forearm.R", "hand.R", "thigh.L", "shin.L", "foot.L", "toe.L", "thigh.R",
         "shin.R", "foot.R", "toe.R"]
PARENT = {"hips": None, "spine": "hips", "spine.001": "spine", "spine.002": "spine.001",
          "face": "spine.002"}
for side in "LR":
    PARENT.update({"upper_arm." + side: "spine.002", "forearm." + side: "upper_arm." + side,
                   "hand." + side: "forearm." + side, "thigh." + side: "hips",
                   "shin." + side: "thigh." + side, "foot." + side: "shin." + side,
                   "toe." + side: "foot." + side})


def rest_local(height=1.8, shoulder_width=0.42, hip_width=0.26, arm_length=0.62, leg_length=0.9,
               head_size=0.24):
    s = height / 1.8
    ankle, pelvis_drop, neck = 0.085 * s, 0.05 * s, 0.09 * s
    hips_y = leg_length + pelvis_drop
    chin_y = height - head_size
    shoulder_y = max(chin_y - neck, hips_y + 0.1 * s)
    torso = shoulder_y - hips_y
    thigh = (leg_length - ankle) * 0.5
    shin = leg_length - ankle - thigh
    upper, fore = arm_length * 0.53, arm_length * 0.47
    a = math.radians(12)
    spine2_y = hips_y + torso * 0.75
    loc = {"hips": (0, hips_y, 0), "spine": (0, torso * 0.15, 0),
           "spine.001": (0, torso * 0.3, 0), "spine.002": (0, torso * 0.3, 0),
           "face": (0, chin_y - spine2_y, 0)}
    for side, sx in (("L", -1), ("R", 1)):
        d = (sx * math.sin(a), -math.cos(a), 0)
        loc["upper_arm." + side] = (sx * shoulder_width * 0.5, shoulder_y - spine2_y, 0)
        loc["forearm." + side] = tuple(c * upper for c in d)
        loc["hand." + side] = tuple(c * fore for c in d)
        loc["thigh." + side] = (sx * hip_width * 0.5, -pelvis_drop, 0)
        loc["shin." + side] = (0, -thigh, 0)
        loc["foot." + side] = (0, -shin, 0)
        loc["toe." + side] = (0, -ankle + 0.025 * s, 0.12 * s)
    return loc


REST = rest_local()


def contact_points():
    """Points (bone, local offset, radius) whose lowest reach must stay on or above the floor."""
    pts = [("hips", (0, -0.04, 0), 0.135), ("hips", (-0.12, -0.05, 0), 0.11),
           ("hips", (0.12, -0.05, 0), 0.11), ("spine", (0, 0.04, 0), 0.13),
           ("spine.001", (0, 0.02, 0), 0.13), ("spine.002", (0, 0.02, 0), 0.145),
           ("spine.002", (-0.2, 0.11, 0), 0.08), ("spine.002", (0.2, 0.11, 0), 0.08),
           ("face", (0, 0.067, 0.01), 0.165)]
    for side in "LR":
        d = REST["hand." + side]
        n = math.sqrt(sum(c * c for c in d))
        d = tuple(c / n for c in d)
        up = REST["forearm." + side]
        pts += [("upper_arm." + side, tuple(c * 0.5 for c in up), 0.07),
                ("forearm." + side, (0, 0, 0), 0.062),
                ("forearm." + side, tuple(c * 0.5 * n for c in d), 0.057),
                ("hand." + side, tuple(c * 0.03 for c in d), 0.06),
                ("hand." + side, tuple(c * 0.09 for c in d), 0.066),
                ("thigh." + side, (0, -0.2, 0), 0.09), ("shin." + side, (0, 0, 0), 0.078),
                ("shin." + side, (0, -0.2, 0), 0.068)]
        # The shoe outline in the foot's side plane: heel ball, sole line, toe ball.
        for k in range(16):
            a = 2 * math.pi * k / 16
            pts.append(("foot." + side, (0, -0.03 + 0.055 * math.sin(a),
                                         -0.025 + 0.065 * math.cos(a)), 0))
            pts.append(("toe." + side, (0, 0.03 + 0.0506 * math.sin(a), 0.05 + 0.06 * math.cos(a)),
                        0))
        for z in (0.0, 0.04, 0.08):
            pts.append(("foot." + side, (0, -0.085, z), 0))
    return pts


CONTACTS = contact_points()


def world_pose(local_rot, hips_offset):
    rot, pos = {}, {}
    for b in BONES:
        p = PARENT[b]
        lp = REST[b] if b != "hips" else add(REST[b], hips_offset)
        if p is None:
            rot[b], pos[b] = local_rot[b], lp
        else:
            rot[b] = q_mul(rot[p], local_rot[b])
            pos[b] = add(pos[p], q_rot(rot[p], lp))
    return rot, pos


def lowest(local_rot, hips_offset):
    rot, pos = world_pose(local_rot, hips_offset)
    return min(add(pos[b], q_rot(rot[b], off))[1] - r for b, off, r in CONTACTS)


# --- authoring ---------------------------------------------------------------------------------

FLAT = ("flat", 0)


def flat(toes_down=0):
    return ("flat", toes_down)


ALIASES = {"hp": "hips", "sp": "spine", "sp1": "spine.001", "sp2": "spine.002", "hd": "face"}
for side in "LR":
    ALIASES.update({"ua." + side: "upper_arm." + side, "fa." + side: "forearm." + side,
                    "h." + side: "hand." + side, "th." + side: "thigh." + side,
                    "sh." + side: "shin." + side, "ft." + side: "foot." + side,
                    "to." + side: "toe." + side})


def mirror(pose):
    """The same pose on the other side: .L and .R swap, turns (y) and side tilts (z) flip."""
    out = {}
    for k, v in pose.items():
        k2 = k[:-1] + ("R" if k.endswith("L") else "L") if k[-2:] in (".L", ".R") else k
        out[k2] = (v[0], -v[1], -v[2]) if len(v) == 3 else v
    return out


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def arm(side, elbow, wrist):
    """Upper arm and forearm angles that put the elbow towards `elbow` and the wrist towards
    `wrist`, both given in the chest's frame (metres from the spine.002 bone: x right, y up,
    z forward). The limbs are round, so the shortest turn is as good as any twist."""
    shoulder = REST["upper_arm." + side]
    rest_dir = unit(REST["forearm." + side])
    upper_len = math.sqrt(sum(c * c for c in REST["forearm." + side]))
    elbow_dir = unit(tuple(elbow[i] - shoulder[i] for i in range(3)))
    q_upper = q_from_to(rest_dir, elbow_dir)
    elbow_at = tuple(shoulder[i] + elbow_dir[i] * upper_len for i in range(3))
    hand_dir = unit(tuple(wrist[i] - elbow_at[i] for i in range(3)))
    q_fore = q_from_to(rest_dir, q_rot(q_inverse(q_upper), hand_dir))
    return {"ua." + side: q_to_euler(q_upper), "fa." + side: q_to_euler(q_fore)}


def arms(right_elbow, right_wrist, left_elbow=None, left_wrist=None):
    """Both arms; the left defaults to the right mirrored."""
    if left_elbow is None:
        left_elbow = (-right_elbow[0], right_elbow[1], right_elbow[2])
    if left_wrist is None:
        left_wrist = (-right_wrist[0], right_wrist[1], right_wrist[2])
    return merge(arm("R", right_elbow, right_wrist), arm("L", left_elbow, left_wrist))


class Clip:
    def __init__(self, name, length, loop, keys, lift=(), events=(), travel=0.0):
        self.name, self.length, self.loop = name, length, loop
        self.keys = list(keys)           # [(time, pose)]
        self.lift = list(lift)           # [(time, metres)]
        self.events = list(events)       # [(time, function)]
        # Metres the hips travel forward (+z) over one pass, for animators that move the
        # character by its root motion; 0 plays in place.
        self.travel = travel

    def resolved(self):
        """Key poses with every bone carried forward and levelled feet resolved to angles."""
        bones = set()
        for _, p in self.keys:
            bones.update(ALIASES.get(k, k) for k in p)
        current = {b: (0.0, 0.0, 0.0) for b in bones}
        out = []
        for t, pose in self.keys:
            for k, v in pose.items():
                current[ALIASES.get(k, k)] = v
            frame = dict(current)
            for side in "LR":
                foot = frame.get("foot." + side)
                if foot is not None and isinstance(foot[0], str):
                    chain = [frame.get(b, (0, 0, 0)) for b in ("hips", "thigh." + side,
                                                                "shin." + side)]
                    frame["foot." + side] = (-sum(c[0] for c in chain) + foot[1], 0.0,
                                             -sum(c[2] for c in chain))
            out.append((t, frame))
        if self.loop and abs(out[-1][0] - self.length) > 1e-6:
            out.append((self.length, dict(out[0][1])))
        return out

    @staticmethod
    def local_rotations(frames, t):
        rot = {b: (0.0, 0.0, 0.0, 1.0) for b in BONES}
        if t <= frames[0][0]:
            a = b = frames[0]
            u = 0
        elif t >= frames[-1][0]:
            a = b = frames[-1]
            u = 0
        else:
            j = next(k for k in range(len(frames)) if frames[k][0] >= t)
            a, b = frames[j - 1], frames[j]
            u = (t - a[0]) / (b[0] - a[0])
        for bone in a[1]:
            rot[bone] = q_slerp(q_euler(a[1][bone]), q_euler(b[1][bone]), u)
        return rot

    def lift_at(self, t):
        if not self.lift:
            return 0.0
        if t <= self.lift[0][0]:
            return self.lift[0][1]
        for (t0, v0), (t1, v1) in zip(self.lift, self.lift[1:]):
            if t0 <= t <= t1:
                return v0 + (v1 - v0) * (t - t0) / (t1 - t0)
        return self.lift[-1][1]

    def build(self):
        frames = self.resolved()
        bones = {}
        for bone in BONES:
            if bone not in frames[0][1]:
                continue
            track = [[round(t, 4)] + [round(float(c), 2) for c in f[bone]] for t, f in frames]
            # Drop keys that repeat both neighbours.
            slim = [track[0]]
            for i in range(1, len(track) - 1):
                if not (track[i][1:] == track[i - 1][1:] == track[i + 1][1:]):
                    slim.append(track[i])
            if len(track) > 1:
                slim.append(track[-1])
            bones[bone] = {"rotation": slim}
        # Hips height: the body's lowest point on the floor, plus the lift.
        times = sorted(set([round(i / FPS, 4) for i in range(int(self.length * FPS) + 1)] +
                           [round(t, 4) for t, _ in frames] + [self.length]))
        samples = []
        for t in times:
            rot = self.local_rotations(frames, t)
            y = -lowest(rot, (0, 0, 0)) + self.lift_at(t)
            samples.append((t, y))
        if self.loop:
            samples[-1] = (samples[-1][0], samples[0][1])
        keys = [samples[0]]
        # Keep a sample unless the straight line between its kept neighbours is within 2 mm.
        for i in range(1, len(samples) - 1):
            t0, y0 = keys[-1]
            t1, y1 = samples[i + 1]
            t, y = samples[i]
            if abs(y0 + (y1 - y0) * (t - t0) / (t1 - t0) - y) > 0.002:
                keys.append(samples[i])
        keys.append(samples[-1])
        hips = bones.setdefault("hips", {})
        hips["position"] = [[round(t, 4), 0, round(y, 4), (round(self.travel * t / self.length, 4) if self.travel else 0)]
                            for t, y in keys]
        clip = {"name": self.name, "length": self.length, "loop": self.loop, "bones": bones}
        if self.events:
            clip["events"] = [{"time": t, "function": f} for t, f in self.events]
        return clip, min(y for _, y in samples)


def write(clip):
    data, _ = clip.build()
    # One key per line: readable diffs, compact files.
    lines = ["{", '  "name": %s, "length": %s, "loop": %s,' % (
        json.dumps(data["name"]), data["length"], "true" if data["loop"] else "false"),
        '  "bones": {']
    names = list(data["bones"])
    for i, bone in enumerate(names):
        tracks = data["bones"][bone]
        lines.append("    %s: {" % json.dumps(bone))
        kinds = list(tracks)
        for j, kind in enumerate(kinds):
            keys = ",\n        ".join(json.dumps(k) for k in tracks[kind])
            lines.append('      "%s": [\n        %s]%s' % (kind, keys, "," if j + 1 < len(kinds) else ""))
        lines.append("    }" + ("," if i + 1 < len(names) else ""))
    lines.append("  }" + ("," if "events" in data else ""))
    if "events" in data:
        lines.append('  "events": [' + ", ".join(json.dumps(e) for e in data["events"]) + "]")
    lines.append("}")
    with open(os.path.join(HERE, clip.name + ".anim"), "w") as f:
        f.write("\n".join(lines) + "\n")


# --- the clips ----------------------------------------------------------------------------------

CLIPS = []


def clip(*args, **kwargs):
    CLIPS.append(Clip(*args, **kwargs))



# Shared poses.
STAND = {"hp": (0, 0, 0), "sp": (0, 0, 0), "sp1": (0, 0, 0), "sp2": (0, 0, 0), "hd": (0, 0, 0),
         "ua.L": (-3, 0, 3), "fa.L": (-12, 0, 0), "h.L": (0, 0, 0),
         "ua.R": (-3, 0, -3), "fa.R": (-12, 0, 0), "h.R": (0, 0, 0),
         "th.L": (-2, 0, -3), "sh.L": (4, 0, 0), "ft.L": FLAT, "to.L": (0, 0, 0),
         "th.R": (-2, 0, 3), "sh.R": (4, 0, 0), "ft.R": FLAT, "to.R": (0, 0, 0)}

clip("Idle", 2.0, True, [
    (0.0, merge(STAND, {"sp2": (2, 0, 0), "hd": (1, 0, 0)})),
    (1.0, {"sp2": (-3, 0, 0), "hd": (-2, 6, 0), "ua.L": (-2, 0, 5), "ua.R": (-2, 0, -5),
           "fa.L": (-16, 0, 0), "fa.R": (-16, 0, 0), "sh.L": (7, 0, 0), "sh.R": (7, 0, 0),
           "th.L": (-3, 0, -3), "th.R": (-3, 0, 3)}),
])

# Walk: 1 s a cycle, left heel down at 0, right heel down at 0.5.
WALK_L_STRIKE = {"th.L": (-28, 0, 0), "sh.L": (6, 0, 0), "ft.L": flat(-10),
                 "th.R": (16, 0, 0), "sh.R": (28, 0, 0), "ft.R": flat(22),
                 "ua.R": (-26, 0, -4), "fa.R": (-34, 0, 0), "ua.L": (20, 0, 6), "fa.L": (-14, 0, 0),
                 "hp": (0, 7, 0), "sp": (4, -4, 0), "sp2": (0, -8, 0), "hd": (-2, 5, 0)}
WALK_L_PASS = {"th.L": (-4, 0, 0), "sh.L": (10, 0, 0), "ft.L": FLAT,
               "th.R": (-20, 0, 0), "sh.R": (62, 0, 0), "ft.R": flat(6),
               "ua.R": (-6, 0, -4), "fa.R": (-24, 0, 0), "ua.L": (2, 0, 6), "fa.L": (-20, 0, 0),
               "hp": (0, 0, 0), "sp": (4, 0, 0), "sp2": (0, 0, 0), "hd": (-2, 0, 0)}
clip("Walk", 1.0, True, [
    (0.0, merge(STAND, WALK_L_STRIKE)),
    (0.25, WALK_L_PASS),
    (0.5, mirror(WALK_L_STRIKE)),
    (0.75, mirror(WALK_L_PASS)),
])
# The same walk carrying its character forward 0.9 m a pass, for animators that walk by root
# motion (the enemies closing in).
clip("WalkForward", 1.0, True, [
    (0.0, merge(STAND, WALK_L_STRIKE)),
    (0.25, WALK_L_PASS),
    (0.5, mirror(WALK_L_STRIKE)),
    (0.75, mirror(WALK_L_PASS)),
], travel=0.9)

# Walking: a jaunty stride, slower, with bigger swings and a bounce.
STRIDE = {"th.L": (-34, 0, 0), "sh.L": (8, 0, 0), "ft.L": flat(-14),
          "th.R": (20, 0, 0), "sh.R": (30, 0, 0), "ft.R": flat(26),
          "ua.R": (-42, 0, -2), "fa.R": (-50, 0, 0), "ua.L": (32, 0, 8), "fa.L": (-18, 0, 0),
          "hp": (0, 10, 0), "sp": (-2, -5, 3), "sp2": (0, -10, 0), "hd": (2, 6, -3)}
STRIDE_PASS = {"th.L": (-2, 0, 0), "sh.L": (14, 0, 0), "ft.L": FLAT,
               "th.R": (-28, 0, 0), "sh.R": (72, 0, 0), "ft.R": flat(4),
               "ua.R": (-10, 0, -4), "fa.R": (-34, 0, 0), "ua.L": (4, 0, 6), "fa.L": (-26, 0, 0),
               "hp": (0, 0, 0), "sp": (-2, 0, 0), "sp2": (0, 0, 0), "hd": (0, 0, 0)}
clip("Walking", 1.2, True, [
    (0.0, merge(STAND, STRIDE)),
    (0.3, STRIDE_PASS),
    (0.6, mirror(STRIDE)),
    (0.9, mirror(STRIDE_PASS)),
], lift=[(0, 0), (0.15, 0.02), (0.3, 0.035), (0.45, 0.02), (0.6, 0), (0.75, 0.02), (0.9, 0.035),
         (1.05, 0.02), (1.2, 0)])

# Attack: a big right haymaker; the fist lands at 0.38 s.
GUARD_STANCE = {"th.L": (-18, 0, -4), "sh.L": (16, 0, 0), "ft.L": FLAT,
                "th.R": (12, 0, 6), "sh.R": (18, 0, 0), "ft.R": FLAT}
clip("Attack", 0.9, False, [
    (0.0, STAND),
    (0.2, merge(GUARD_STANCE, {"hp": (0, 18, 0), "sp": (-4, 16, 0), "sp2": (-6, 12, 0),
                               "hd": (4, -30, 0),
                               "ua.R": (24, 0, 70), "fa.R": (-105, 0, 0), "h.R": (0, 0, 0),
                               "ua.L": (-62, 0, -12), "fa.L": (-62, 0, 0)})),
    (0.38, {"hp": (0, -16, 0), "sp": (10, -22, 0), "sp2": (8, -14, 0), "hd": (0, 36, 0),
            "ua.R": (-84, -10, 20), "fa.R": (-8, 0, 0),
            "ua.L": (14, 0, -18), "fa.L": (-96, 0, 0),
            "th.L": (-24, 0, -4), "sh.L": (24, 0, 0), "th.R": (16, 0, 6), "sh.R": (12, 0, 0)}),
    (0.52, {"hp": (0, -20, 0), "sp": (12, -26, 0), "sp2": (8, -14, 0), "hd": (2, 38, 0),
            "ua.R": (-70, -30, 14), "fa.R": (-22, 0, 0)}),
    (0.9, STAND),
], events=[(0.38, "_AttackEvent")])

# Boxing: bouncing guard, a straight right lands at 0.36 s each loop.
GUARD = arms((0.2, -0.17, 0.16), (0.11, 0.05, 0.3), (-0.2, -0.12, 0.22), (-0.08, 0.08, 0.42))
BOX = merge(GUARD, {"hp": (0, 24, 0), "sp": (6, 0, 0), "sp2": (4, -8, 0), "hd": (6, -16, 0),
                    "h.L": (0, 0, 0), "h.R": (0, 0, 0),
                    "th.L": (-20, 0, -6), "sh.L": (24, 0, 0), "ft.L": FLAT, "to.L": (0, 0, 0),
                    "th.R": (10, 0, 8), "sh.R": (26, 0, 0), "ft.R": FLAT, "to.R": (0, 0, 0),
                    "sp1": (0, 0, 0)})
BOX_UP = {"sh.L": (14, 0, 0), "sh.R": (16, 0, 0), "th.L": (-14, 0, -6), "th.R": (8, 0, 8)}
clip("Boxing", 1.0, True, [
    (0.0, BOX),
    (0.18, BOX_UP),
    (0.36, merge(arm("R", (0.115, 0.165, 0.33), (0.02, 0.2, 0.66)),
                 {"hp": (0, -8, 0), "sp": (10, -14, 0), "sp2": (6, -12, 0), "hd": (4, 14, 0),
                  "th.L": (-22, 0, -6), "sh.L": (26, 0, 0), "th.R": (14, 0, 8),
                  "sh.R": (18, 0, 0)})),
    (0.52, BOX),
    (0.76, merge(BOX, BOX_UP)),
], events=[(0.36, "_AttackEvent")])

# Hit: knocked back, then recover.
clip("Hit", 0.55, False, [
    (0.0, STAND),
    (0.08, {"sp": (-14, 0, 0), "sp2": (-16, 0, 0), "hd": (-28, 0, 0),
            "ua.L": (-46, 0, -36), "fa.L": (-40, 0, 0), "ua.R": (-46, 0, 36), "fa.R": (-40, 0, 0),
            "th.L": (-14, 0, -4), "sh.L": (24, 0, 0), "th.R": (6, 0, 4), "sh.R": (22, 0, 0)}),
    (0.2, {"sp": (-10, 6, 0), "sp2": (-10, 4, 0), "hd": (-16, 8, 0),
           "ua.L": (-26, 0, -24), "fa.L": (-34, 0, 0), "ua.R": (-30, 0, 26), "fa.R": (-34, 0, 0),
           "th.L": (-10, 0, -4), "sh.L": (18, 0, 0), "th.R": (2, 0, 4), "sh.R": (16, 0, 0)}),
    (0.55, STAND),
])

# Damage: a quick flinch inwards.
clip("Damage", 0.4, False, [
    (0.0, STAND),
    (0.07, {"sp": (14, 0, 0), "sp2": (12, 0, 0), "hd": (14, 0, 0),
            "ua.L": (-26, 0, 4), "fa.L": (-86, 0, 0), "ua.R": (-26, 0, -4), "fa.R": (-86, 0, 0),
            "th.L": (-16, 0, -3), "sh.L": (30, 0, 0), "th.R": (-16, 0, 3), "sh.R": (30, 0, 0)}),
    (0.4, STAND),
])

# FlyOut: flung backwards through the air, folded round the blow, limbs flailing forwards.
FLY = {"hp": (-45, 0, 0), "sp": (12, 0, 0), "sp1": (6, 0, 0), "sp2": (6, 0, 0), "hd": (12, 0, 0),
       "ua.L": (-70, 0, -55), "fa.L": (-20, 0, 0), "h.L": (0, 0, 0),
       "ua.R": (-110, 0, 35), "fa.R": (-30, 0, 0), "h.R": (0, 0, 0),
       "th.L": (-55, 0, -10), "sh.L": (40, 0, 0), "ft.L": (20, 0, 0), "to.L": (0, 0, 0),
       "th.R": (-25, 0, 10), "sh.R": (60, 0, 0), "ft.R": (20, 0, 0), "to.R": (0, 0, 0)}
FLY2 = {"ua.L": (-110, 0, -35), "fa.L": (-30, 0, 0), "ua.R": (-70, 0, 55), "fa.R": (-20, 0, 0),
        "th.L": (-25, 0, -10), "sh.L": (60, 0, 0), "th.R": (-55, 0, 10), "sh.R": (40, 0, 0),
        "hd": (18, 8, 0)}
clip("FlyOut", 0.6, True, [(0.0, FLY), (0.3, FLY2)], lift=[(0, 0.2)])

# Death: knees buckle, falls back, lies on the back (the pose "Getting Up" starts from).
LYING = {"hp": (-90, 0, 0), "sp": (-2, 0, 0), "sp1": (0, 0, 0), "sp2": (0, 0, 0),
         "hd": (-6, 28, 0),
         "ua.L": (-10, 0, -62), "fa.L": (-6, 0, 0), "h.L": (0, 0, 0),
         "ua.R": (-4, 0, 70), "fa.R": (-8, 0, 0), "h.R": (0, 0, 0),
         "th.L": (4, 0, -10), "sh.L": (8, 0, 0), "ft.L": (40, 0, 0), "to.L": (0, 0, 0),
         "th.R": (-14, 0, 8), "sh.R": (26, 0, 0), "ft.R": (44, 0, 0), "to.R": (0, 0, 0)}
clip("Death", 1.6, False, [
    (0.0, STAND),
    (0.15, {"sp": (-12, 0, 0), "sp2": (-12, 0, 0), "hd": (-26, 0, 0),
            "ua.L": (-40, 0, -30), "fa.L": (-40, 0, 0), "ua.R": (-40, 0, 30), "fa.R": (-40, 0, 0)}),
    (0.45, {"hp": (-24, 0, 0), "sp": (6, 0, 0), "sp2": (4, 0, 0), "hd": (-10, 10, 0),
            "th.L": (-50, 0, -6), "sh.L": (90, 0, 0), "ft.L": FLAT,
            "th.R": (-40, 0, 6), "sh.R": (80, 0, 0), "ft.R": FLAT,
            "ua.L": (-50, 0, -40), "ua.R": (-50, 0, 40)}),
    (0.8, {"hp": (-70, 0, 0), "sp": (0, 0, 0), "sp2": (-4, 0, 0), "hd": (-14, 16, 0),
           "th.L": (-30, 0, -8), "sh.L": (50, 0, 0), "ft.L": (20, 0, 0),
           "th.R": (-30, 0, 8), "sh.R": (60, 0, 0), "ft.R": (24, 0, 0),
           "ua.L": (-60, 0, -50), "ua.R": (-60, 0, 55)}),
    (1.05, merge(LYING, {"hp": (-94, 0, 0), "hd": (-12, 20, 0)})),
    (1.25, merge(LYING, {"hp": (-87, 0, 0)})),
    (1.6, LYING),
])

# Getting Up: from lying on the back: sit up, tuck the feet, squat, stand.
clip("Getting Up", 2.2, False, [
    (0.0, LYING),
    (0.5, {"hp": (-38, 0, 0), "sp": (18, 0, 0), "sp2": (10, 0, 0), "hd": (10, 0, 0),
           "ua.L": (36, 0, -26), "fa.L": (-8, 0, 0), "ua.R": (36, 0, 26), "fa.R": (-8, 0, 0),
           "th.L": (-60, 0, -8), "sh.L": (110, 0, 0), "ft.L": FLAT,
           "th.R": (-70, 0, 8), "sh.R": (120, 0, 0), "ft.R": FLAT}),
    (1.0, {"hp": (24, 0, 0), "sp": (16, 0, 0), "sp2": (8, 0, 0), "hd": (-10, 0, 0),
           "ua.L": (-60, 0, -16), "fa.L": (-30, 0, 0), "ua.R": (-60, 0, 16), "fa.R": (-30, 0, 0),
           "th.L": (-124, 0, -10), "sh.L": (128, 0, 0),
           "th.R": (-124, 0, 10), "sh.R": (128, 0, 0)}),
    (1.55, {"hp": (18, 0, 0), "sp": (10, 0, 0), "sp2": (4, 0, 0), "hd": (-8, 0, 0),
            "ua.L": (-24, 0, -8), "fa.L": (-24, 0, 0), "ua.R": (-24, 0, 8), "fa.R": (-24, 0, 0),
            "th.L": (-60, 0, -5), "sh.L": (66, 0, 0), "th.R": (-60, 0, 5), "sh.R": (66, 0, 0)}),
    (2.2, STAND),
])

# Stand Up: from lying face down: push up, kneel on one knee, rise.
PRONE = {"hp": (90, 0, 0), "sp": (0, 0, 0), "sp1": (0, 0, 0), "sp2": (-6, 0, 0), "hd": (-30, 20, 0),
         "ua.L": (-80, 0, -70), "fa.L": (-80, 0, 0), "h.L": (0, 0, 0),
         "ua.R": (-80, 0, 70), "fa.R": (-80, 0, 0), "h.R": (0, 0, 0),
         "th.L": (0, 0, -6), "sh.L": (10, 0, 0), "ft.L": (60, 0, 0), "to.L": (0, 0, 0),
         "th.R": (0, 0, 6), "sh.R": (10, 0, 0), "ft.R": (60, 0, 0), "to.R": (0, 0, 0)}
clip("Stand Up", 1.8, False, [
    (0.0, PRONE),
    (0.45, {"hp": (62, 0, 0), "sp2": (-14, 0, 0), "hd": (-30, 0, 0),
            "ua.L": (-78, 0, -14), "fa.L": (-4, 0, 0), "ua.R": (-78, 0, 14), "fa.R": (-4, 0, 0),
            "th.L": (-20, 0, -6), "sh.L": (40, 0, 0), "th.R": (-20, 0, 6), "sh.R": (40, 0, 0)}),
    # The left foot steps through while the right knee stays down.
    (0.68, {"hp": (40, 0, 0), "sp": (8, 0, 0), "sp2": (-4, 0, 0), "hd": (-20, 0, 0),
            "ua.L": (-48, 0, -12), "fa.L": (-6, 0, 0), "ua.R": (-48, 0, 12), "fa.R": (-6, 0, 0),
            "th.L": (-120, 0, -6), "sh.L": (130, 0, 0), "ft.L": FLAT,
            "th.R": (-40, 0, 6), "sh.R": (90, 0, 0), "ft.R": (50, 0, 0)}),
    (0.9, {"hp": (20, 0, 0), "sp": (10, 0, 0), "sp2": (0, 0, 0), "hd": (-12, 0, 0),
           "ua.L": (-30, 0, -10), "fa.L": (-30, 0, 0), "ua.R": (-50, 0, 10), "fa.R": (-30, 0, 0),
           "th.L": (-110, 0, -6), "sh.L": (90, 0, 0), "ft.L": FLAT,
           "th.R": (-20, 0, 6), "sh.R": (90, 0, 0), "ft.R": (50, 0, 0)}),
    (1.35, {"hp": (14, 0, 0), "sp": (6, 0, 0), "hd": (-6, 0, 0),
            "ua.L": (-14, 0, -6), "fa.L": (-20, 0, 0), "ua.R": (-14, 0, 6), "fa.R": (-20, 0, 0),
            "th.L": (-56, 0, -5), "sh.L": (60, 0, 0), "th.R": (-10, 0, 5), "sh.R": (40, 0, 0),
            "ft.R": FLAT}),
    (1.8, STAND),
])

# Taunt1: left hand on the hip, beckons "come on" with the right hand.
HAND_ON_HIP = arm("L", (-0.43, -0.15, -0.06), (-0.22, -0.35, 0.02))
REACH = arm("R", (0.36, -0.1, 0.24), (0.46, 0.04, 0.5))
CURL = merge(arm("R", (0.36, -0.1, 0.24), (0.4, 0.3, 0.3)), {"h.R": (-30, 0, 0)})
clip("Taunt1", 2.0, False, [
    (0.0, STAND),
    (0.3, merge(REACH, HAND_ON_HIP, {"h.R": (0, 0, 0), "hp": (0, -10, 0), "sp": (-6, 0, 0),
                                     "sp2": (-6, 0, 0), "hd": (-10, 6, 6),
                                     "th.L": (-6, 0, -8), "th.R": (-2, 0, 8)})),
    (0.55, CURL),
    (0.8, merge(REACH, {"h.R": (0, 0, 0)})),
    (1.05, CURL),
    (1.3, merge(REACH, {"h.R": (0, 0, 0), "hd": (-12, 10, 8)})),
    (1.5, {}),
    (2.0, STAND),
])

# Taunt2: pounds the chest, then throws the arms wide and roars.
FIST_R = arm("R", (0.4, -0.06, 0.12), (0.09, 0.02, 0.22))
DOWN_R = arm("R", (0.42, -0.12, 0.0), (0.38, 0.16, 0.18))
clip("Taunt2", 2.0, False, [
    (0.0, STAND),
    (0.25, merge(FIST_R, mirror(DOWN_R), {"sp2": (-6, 0, 0), "hd": (-6, 0, 0),
                                          "th.L": (-8, 0, -8), "sh.L": (12, 0, 0),
                                          "th.R": (-8, 0, 8), "sh.R": (12, 0, 0)})),
    (0.45, merge(DOWN_R, mirror(FIST_R))),
    (0.65, merge(FIST_R, mirror(DOWN_R))),
    (0.85, merge(DOWN_R, mirror(FIST_R))),
    (1.2, {"ua.R": (-40, 0, 110), "fa.R": (-40, 0, 0), "ua.L": (-40, 0, -110),
           "fa.L": (-40, 0, 0), "sp": (-8, 0, 0), "sp2": (-12, 0, 0), "hd": (-26, 0, 0),
           "sh.L": (20, 0, 0), "sh.R": (20, 0, 0), "th.L": (-12, 0, -10), "th.R": (-12, 0, 10)}),
    (1.55, {"ua.R": (-46, 0, 104), "ua.L": (-46, 0, -104), "hd": (-22, 0, 0)}),
    (2.0, STAND),
])

# Spat In Face: head snaps back, hands fly up and wipe the face, a disgusted shake.
def hands_on_face(dx=0.0):
    """Both palms over the face; dx slides them to the character's right (wiping)."""
    return arms((0.2, -0.06, 0.22), (0.085 + dx, 0.16, 0.24), (-0.2, -0.06, 0.22),
                (-0.085 + dx, 0.16, 0.24))


HANDS_FACE = hands_on_face()
clip("Spat In Face", 1.6, False, [
    (0.0, STAND),
    (0.1, {"sp": (-8, 0, 0), "sp2": (-14, 0, 0), "hd": (-30, 0, 0),
           "ua.L": (-20, 0, -30), "fa.L": (-50, 0, 0), "ua.R": (-20, 0, 30), "fa.R": (-50, 0, 0),
           "sh.L": (14, 0, 0), "sh.R": (14, 0, 0), "th.L": (-6, 0, -3), "th.R": (-6, 0, 3)}),
    (0.4, merge(HANDS_FACE, {"sp": (8, 0, 0), "sp2": (8, 0, 0), "hd": (16, 0, 0)})),
    (0.6, merge(hands_on_face(0.07), {"hd": (16, -18, 0)})),
    (0.8, merge(hands_on_face(-0.07), {"hd": (16, 18, 0)})),
    (1.0, merge(hands_on_face(0.06), {"hd": (16, -14, 0)})),
    (1.2, {"hd": (6, 0, 0), "ua.L": (-10, 0, -20), "fa.L": (-40, 0, 0),
           "ua.R": (-10, 0, 20), "fa.R": (-40, 0, 0), "sp": (4, 0, 0), "sp2": (0, 0, 0)}),
    (1.6, STAND),
])

# ReadyFire: both hands forward on an aim, weight on the back leg, a steady breath.
AIM_ARMS = arms((0.14, 0.0, 0.3), (0.05, 0.04, 0.6), (-0.12, -0.1, 0.28), (0.03, 0.0, 0.53))
AIM = {"hp": (0, 14, 0), "sp": (2, -6, 0), "sp1": (0, 0, 0), "sp2": (0, -6, 0), "hd": (6, -4, 0),
       "ua.R": AIM_ARMS["ua.R"], "fa.R": AIM_ARMS["fa.R"], "h.R": (0, 0, 0),
       "ua.L": AIM_ARMS["ua.L"], "fa.L": AIM_ARMS["fa.L"], "h.L": (0, 0, 0),
       "th.L": (-16, 0, -6), "sh.L": (12, 0, 0), "ft.L": FLAT, "to.L": (0, 0, 0),
       "th.R": (8, 0, 8), "sh.R": (16, 0, 0), "ft.R": FLAT, "to.R": (0, 0, 0)}
clip("ReadyFire", 1.2, True, [
    (0.0, AIM),
    (0.6, {"sp2": (-2, -6, 0), "hd": (4, -4, 0),
           "sh.L": (16, 0, 0), "sh.R": (20, 0, 0), "th.L": (-18, 0, -6)}),
])

# Shoot: from the aim, a sharp recoil and back.
clip("Shoot", 0.5, False, [
    (0.0, AIM),
    (0.05, merge(arms((0.14, 0.04, 0.29), (0.06, 0.26, 0.54), (-0.12, -0.06, 0.27),
                      (0.04, 0.22, 0.5)),
                 {"sp": (-6, -6, 0), "sp2": (-8, -6, 0), "hd": (-6, -4, 0)})),
    (0.18, merge(arms((0.14, 0.02, 0.3), (0.055, 0.1, 0.59), (-0.12, -0.08, 0.28),
                      (0.035, 0.06, 0.52)),
                 {"sp": (0, -6, 0), "sp2": (-2, -6, 0), "hd": (3, -4, 0)})),
    (0.5, AIM),
])

# Dance: side to side on the beat, pointing up and down, hips swinging.
DANCE_A = {"hp": (0, 18, 6), "sp": (0, -6, -8), "sp1": (0, 0, 0), "sp2": (0, -8, -6),
           "hd": (-6, -6, 10),
           "ua.R": (-160, 0, 26), "fa.R": (-10, 0, 0), "h.R": (0, 0, 0),
           "ua.L": (10, 0, -30), "fa.L": (-90, 0, 0), "h.L": (0, 0, 0),
           "th.L": (-14, 0, -12), "sh.L": (26, 0, 0), "ft.L": FLAT, "to.L": (0, 0, 0),
           "th.R": (-4, 0, 4), "sh.R": (8, 0, 0), "ft.R": FLAT, "to.R": (0, 0, 0)}
DANCE_DOWN = {"th.L": (-24, 0, -12), "sh.L": (44, 0, 0), "th.R": (-20, 0, 6), "sh.R": (38, 0, 0),
              "ua.R": (-70, 0, 40), "fa.R": (-60, 0, 0)}
clip("Dance", 2.0, True, [
    (0.0, DANCE_A),
    (0.25, DANCE_DOWN),
    (0.5, mirror(DANCE_A)),
    (0.75, mirror(merge(DANCE_A, DANCE_DOWN))),
    (1.0, merge(DANCE_A, {"ua.L": (-160, 0, -26), "fa.L": (-10, 0, 0), "hd": (-10, 0, 0)})),
    (1.25, merge(DANCE_DOWN, {"ua.L": (-70, 0, -40), "fa.L": (-60, 0, 0)})),
    (1.5, mirror(merge(DANCE_A, {"ua.L": (-160, 0, -26), "fa.L": (-10, 0, 0)}))),
    (1.75, mirror(merge(DANCE_A, DANCE_DOWN, {"ua.L": (-70, 0, -40), "fa.L": (-60, 0, 0)}))),
], lift=[(0, 0.03), (0.25, 0), (0.5, 0.03), (0.75, 0), (1.0, 0.03), (1.25, 0), (1.5, 0.03),
         (1.75, 0), (2.0, 0.03)])

# Jump: crouch, spring with the arms, tuck at the top, land soft.
CROUCH = {"hp": (22, 0, 0), "sp": (14, 0, 0), "sp2": (6, 0, 0), "hd": (-14, 0, 0),
          "ua.L": (40, 0, -14), "fa.L": (-20, 0, 0), "ua.R": (40, 0, 14), "fa.R": (-20, 0, 0),
          "th.L": (-80, 0, -6), "sh.L": (96, 0, 0), "ft.L": FLAT,
          "th.R": (-80, 0, 6), "sh.R": (96, 0, 0), "ft.R": FLAT}
clip("Jump", 1.1, False, [
    (0.0, STAND),
    (0.2, CROUCH),
    (0.34, {"hp": (-4, 0, 0), "sp": (-4, 0, 0), "sp2": (-4, 0, 0), "hd": (-8, 0, 0),
            "ua.L": (-160, 0, -16), "fa.L": (-10, 0, 0), "ua.R": (-160, 0, 16), "fa.R": (-10, 0, 0),
            "th.L": (2, 0, -3), "sh.L": (2, 0, 0), "ft.L": (34, 0, 0),
            "th.R": (2, 0, 3), "sh.R": (2, 0, 0), "ft.R": (34, 0, 0)}),
    (0.56, {"hp": (6, 0, 0), "sp": (6, 0, 0), "hd": (-4, 0, 0),
            "ua.L": (-120, 0, -40), "fa.L": (-40, 0, 0), "ua.R": (-120, 0, 40), "fa.R": (-40, 0, 0),
            "th.L": (-60, 0, -6), "sh.L": (80, 0, 0), "ft.L": (20, 0, 0),
            "th.R": (-50, 0, 6), "sh.R": (90, 0, 0), "ft.R": (20, 0, 0)}),
    (0.76, {"hp": (2, 0, 0), "sp": (2, 0, 0),
            "ua.L": (-60, 0, -40), "fa.L": (-30, 0, 0), "ua.R": (-60, 0, 40), "fa.R": (-30, 0, 0),
            "th.L": (-14, 0, -4), "sh.L": (14, 0, 0), "ft.L": flat(10),
            "th.R": (-14, 0, 4), "sh.R": (14, 0, 0), "ft.R": flat(10)}),
    (0.88, merge(CROUCH, {"hp": (16, 0, 0), "th.L": (-62, 0, -6), "sh.L": (78, 0, 0),
                          "th.R": (-62, 0, 6), "sh.R": (78, 0, 0),
                          "ua.L": (-30, 0, -30), "ua.R": (-30, 0, 30)})),
    (1.1, STAND),
], lift=[(0, 0), (0.34, 0), (0.4, 0.22), (0.48, 0.38), (0.56, 0.44), (0.64, 0.38), (0.72, 0.2),
         (0.77, 0), (1.1, 0)])

# Drag: leaning back and hauling hand over hand, heels dug in.
HAUL = {"hp": (-20, 0, 0), "sp": (4, 0, 0), "sp1": (0, 0, 0), "sp2": (6, 0, 0), "hd": (10, 0, 0),
        "h.L": (0, 0, 0), "h.R": (0, 0, 0),
        "th.L": (-10, 0, -6), "sh.L": (10, 0, 0), "ft.L": flat(-14), "to.L": (0, 0, 0),
        "th.R": (10, 0, 6), "sh.R": (40, 0, 0), "ft.R": FLAT, "to.R": (0, 0, 0)}
HAUL_NEAR, HAUL_FAR = ((0.24, -0.2, 0.12), (0.08, -0.12, 0.4)), ((0.12, -0.1, 0.3),
                                                                  (0.03, -0.05, 0.6))
clip("Drag", 1.0, True, [
    (0.0, merge(HAUL, arm("R", *HAUL_NEAR), mirror(arm("R", *HAUL_FAR)))),
    (0.5, merge(arm("R", *HAUL_FAR), mirror(arm("R", *HAUL_NEAR)),
                {"hp": (-24, 0, 0), "sh.L": (16, 0, 0), "sh.R": (46, 0, 0)})),
])

# Defend: crouched behind crossed forearms, trembling.
COVER = {"hp": (10, 0, 0), "sp": (10, 0, 0), "sp1": (0, 0, 0), "sp2": (8, 0, 0), "hd": (16, 0, 0),
         "h.L": (0, 0, 0), "h.R": (0, 0, 0),
         "th.L": (-40, 0, -8), "sh.L": (60, 0, 0), "ft.L": FLAT, "to.L": (0, 0, 0),
         "th.R": (-26, 0, 8), "sh.R": (56, 0, 0), "ft.R": FLAT, "to.R": (0, 0, 0)}
CROSSED = merge(arm("R", (0.24, -0.02, 0.3), (-0.12, 0.3, 0.31)),
                arm("L", (-0.24, 0.0, 0.34), (0.12, 0.26, 0.37)))
CROSSED_SHAKE = merge(arm("R", (0.24, -0.01, 0.3), (-0.11, 0.31, 0.31)),
                      arm("L", (-0.24, 0.01, 0.34), (0.13, 0.27, 0.37)))
clip("Defend", 0.6, True, [
    (0.0, merge(COVER, CROSSED)),
    (0.15, merge(CROSSED_SHAKE, {"sp2": (10, 2, 0), "hd": (18, 3, 0)})),
    (0.3, merge(CROSSED, {"sp2": (8, -2, 0), "hd": (16, -3, 0)})),
    (0.45, merge(CROSSED_SHAKE, {"sp2": (9, 0, 0), "hd": (17, 0, 0)})),
])

# NoFace: hands clamped over the face, staggering from foot to foot.
BLIND = merge(STAND, HANDS_FACE, {"sp": (10, 0, 6), "sp2": (8, 0, 0), "hd": (14, 10, 0),
                                  "th.L": (-12, 0, -4), "sh.L": (20, 0, 0),
                                  "th.R": (6, 0, 6), "sh.R": (14, 0, 0)})
clip("NoFace", 1.6, True, [
    (0.0, BLIND),
    (0.4, merge(hands_on_face(0.05), {"sp": (14, 0, 0), "hd": (18, -12, 0)})),
    (0.8, mirror(BLIND)),
    (1.2, mirror(merge(hands_on_face(0.05), {"sp": (14, 0, 0), "hd": (18, -12, 0)}))),
])

def write_demo_controller():
    """Anim/Demo.controller: every clip as a state, each handing over to the next once it has
    played through (a looping one after one cycle), so a preview cycles through them all. Clips
    that travel are left out: the preview stands in place."""
    shown = [c for c in CLIPS if not c.travel]
    states = [{"name": c.name, "clip": "Anim/Humanoid/" + c.name, "speed": 1} for c in shown]
    transitions = [{"from": a.name, "to": b.name, "duration": 0.2, "hasExitTime": True,
                    "exitTime": 1.0} for a, b in zip(shown, shown[1:] + shown[:1])]
    lines = ["{", '  "parameters": [],', '  "defaultState": %s,' % json.dumps(shown[0].name),
             '  "states": [']
    lines += ["    " + json.dumps(st) + ("," if i + 1 < len(states) else "")
              for i, st in enumerate(states)]
    lines += ["  ],", '  "transitions": [']
    lines += ["    " + json.dumps(t) + ("," if i + 1 < len(transitions) else "")
              for i, t in enumerate(transitions)]
    lines += ["  ]", "}"]
    with open(os.path.join(HERE, "..", "Demo.controller"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    for e in ((10, 20, 30), (-80, 0, 70), (35, -120, 5)):
        back = q_to_euler(q_euler(e))
        assert all(abs(a - b) < 0.2 for a, b in zip(back, e)), (e, back)
    for c in CLIPS:
        write(c)
        print("wrote", c.name + ".anim")
    write_demo_controller()
    print("wrote ../Demo.controller")
