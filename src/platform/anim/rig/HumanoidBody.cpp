// HumanoidBody: builds the body from lofted rings and weights each vertex by where it sits
// relative to the joints; dresses a skeleton with it.
#include "platform/anim/rig/HumanoidBody.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/foundation/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

constexpr const char* kTag = "Rig";
constexpr float kPi = 3.14159265f;

// Ring resolution: enough to read as smooth on a phone, few enough for a crowd of enemies
// (each body draws up to three times a frame: shadow, surface, outline). Limbs are straight
// tapers, so rings between the end caps only serve the bend at the joints: one for an arm
// segment, two for the longer leg segments.
struct Detail {
    int around;       // sides of a limb
    int torsoAround;  // sides of the torso
    int headAround, headCapRings;
    int capRings;  // rings of a limb's rounded end
    int limbRings, legRings;
};
constexpr Detail kFull{12, 16, 20, 6, 3, 2, 3};
// For shadows and for characters far from the camera: a third of the triangles, the same
// outline to within a pixel at the size such a character is drawn.
constexpr Detail kCoarse{8, 10, 10, 3, 2, 1, 2};

// Grey levels the material colour multiplies: skin parts full, clothes slightly darker,
// shoes and gloves dark so hands and feet read at a glance.
constexpr float kShadeHead = 1.0f;
constexpr float kShadeTorso = 0.92f;
constexpr float kShadeLegs = 0.72f;
constexpr float kShadeArms = 0.92f;
constexpr float kShadeHands = 1.0f;
constexpr float kShadeFeet = 0.32f;

using Weights = std::vector<std::pair<int, float>>;

int B(const char* name) {
    return HumanoidRig::BoneIndex(name);
}

BoneWeight Pack(Weights w) {
    std::sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    BoneWeight out;
    out.weight[0] = 0;
    float sum = 0;
    for (size_t i = 0; i < w.size() && i < 4; ++i) {
        if (w[i].second <= 1e-4f) break;
        out.boneIndex[i] = w[i].first;
        out.weight[i] = w[i].second;
        sum += w[i].second;
    }
    if (sum <= 0) {
        out.boneIndex[0] = w.empty() ? 0 : w[0].first;
        out.weight[0] = 1;
        return out;
    }
    for (float& f : out.weight) f /= sum;
    return out;
}

float Smooth(float edge0, float edge1, float x) {
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// One cross-section of a lofted part: an ellipse around `centre` in the plane of u and w.
struct Ring {
    Vector3 centre;
    float ru;  // radius along u (the part's side-to-side axis)
    float rw;  // radius along w (front-to-back, or up for the feet)
};

// A part is a closed loft: a pole, rings, a pole.
struct Loft {
    Vector3 u, w;  // cross-section axes, orthonormal, perpendicular to the part's axis
    Vector3 startPole, endPole;
    std::vector<Ring> rings;
    int around = kFull.around;
};

class BodyWriter {
public:
    explicit BodyWriter(Mesh& mesh) : mesh_(mesh) {}

    template <class WeightFn>
    void Add(const Loft& loft, float shade, WeightFn&& weights) {
        const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
        const int n = loft.around;
        auto emit = [&](const Vector3& p) {
            mesh_.vertices.push_back(p);
            mesh_.colors.push_back(Color(shade, shade, shade, 1));
            mesh_.uv.push_back(Vector2(0, 0));
            mesh_.boneWeights.push_back(Pack(weights(p)));
        };
        emit(loft.startPole);
        for (const Ring& r : loft.rings) {
            for (int k = 0; k < n; ++k) {
                const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
                emit(r.centre + loft.u * (std::cos(a) * r.ru) + loft.w * (std::sin(a) * r.rw));
            }
        }
        emit(loft.endPole);
        const uint32_t rings = static_cast<uint32_t>(loft.rings.size());
        const uint32_t endPole = base + 1 + rings * n;
        auto at = [&](uint32_t ring, int k) { return base + 1 + ring * n + (k % n); };
        // Winding: clockwise seen from outside, given u × w points along the part's axis
        // (start pole towards end pole).
        for (int k = 0; k < n; ++k) Tri(base, at(0, k + 1), at(0, k));
        for (uint32_t r = 0; r + 1 < rings; ++r) {
            for (int k = 0; k < n; ++k) {
                Tri(at(r, k), at(r, k + 1), at(r + 1, k + 1));
                Tri(at(r, k), at(r + 1, k + 1), at(r + 1, k));
            }
        }
        for (int k = 0; k < n; ++k) Tri(endPole, at(rings - 1, k), at(rings - 1, k + 1));
    }

private:
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
    }
    Mesh& mesh_;
};

// Cross-section axes for a part along `axis`: w leans towards `wHint`, u completes the frame
// so that u × w = axis.
void Frame(const Vector3& axis, const Vector3& wHint, Vector3& u, Vector3& w) {
    w = (wHint - axis * Vector3::Dot(wHint, axis)).normalized();
    u = Vector3::Cross(w, axis).normalized();
}

// A rounded, tapered segment from a (radius ra) to b (radius rb); `squash` scales the section
// along u (x) and w (y) of the frame.
Loft Segment(const Vector3& a, float ra, const Vector3& b, float rb, const Vector3& wHint,
             Vector2 squash, int around, int bodyRings, int capRings) {
    Loft loft;
    loft.around = around;
    Vector3 axis = b - a;
    const float length = axis.magnitude();
    axis = length > 1e-6f ? axis / length : Vector3::up();
    Frame(axis, wHint, loft.u, loft.w);
    loft.startPole = a - axis * ra;
    loft.endPole = b + axis * rb;
    auto ring = [&](const Vector3& c, float r) {
        loft.rings.push_back({c, r * squash.x, r * squash.y});
    };
    for (int i = 1; i <= capRings; ++i) {
        const float phi = 0.5f * kPi * static_cast<float>(i) / capRings;
        ring(a - axis * (ra * std::cos(phi)), ra * std::sin(phi));
    }
    for (int i = 1; i < bodyRings; ++i) {
        const float t = static_cast<float>(i) / bodyRings;
        ring(Vector3::Lerp(a, b, t), ra + (rb - ra) * t);
    }
    // A zero-length segment (a ball) shares its equator between the two caps.
    for (int i = length > 1e-6f ? capRings : capRings - 1; i >= 1; --i) {
        const float phi = 0.5f * kPi * static_cast<float>(i) / capRings;
        ring(b + axis * (rb * std::cos(phi)), rb * std::sin(phi));
    }
    return loft;
}

// Weights along a limb segment from joint `a` (bone `bone`) towards joint `b` (bone `child`):
// the part near `a` blends into `parent`, the part near `b` into `child` (either may be -1).
struct LimbWeights {
    Vector3 a;
    Vector3 axis;
    float length;
    int parent, bone, child;
    float blendA, blendB;  // half-widths of the blend zones, metres

    Weights operator()(const Vector3& p) const {
        const float d = Vector3::Dot(p - a, axis);
        const float toParent = parent < 0 ? 0.0f : 1.0f - Smooth(-blendA, blendA, d);
        const float toChild = child < 0 ? 0.0f : Smooth(length - blendB, length + blendB, d);
        return {{bone, 1.0f - toParent - toChild}, {parent, toParent}, {child, toChild}};
    }
};

LimbWeights Limb(const Vector3& a, const Vector3& b, int parent, int bone, int child, float blendA,
                 float blendB) {
    const Vector3 d = b - a;
    const float length = d.magnitude();
    return {
        a,     length > 1e-6f ? d / length : Vector3::down(), length, parent, bone, child, blendA,
        blendB};
}

// The rest pose's world positions (root space) of every bone.
std::vector<Vector3> RestWorld(const HumanoidProportions& p) {
    const std::vector<Vector3> local = HumanoidRig::RestLocalPositions(p);
    const std::vector<int>& parents = HumanoidRig::BoneParents();
    std::vector<Vector3> world(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        world[i] = parents[i] < 0 ? local[i] : world[parents[i]] + local[i];
    }
    return world;
}

float Scale(const HumanoidProportions& p) {
    return p.height / 1.8f;
}

// The head is drawn bigger than the proportion's head height (a chunky toy look) and sits
// with its top at the full height, sunk onto the shoulders.
float HeadRadiusOf(const HumanoidProportions& p) {
    return 0.72f * p.headSize;
}
constexpr Vector3 kHeadSquash{1.05f, 1.0f, 0.95f};

void BuildBody(Mesh& mesh, const HumanoidProportions& p, const Detail& d) {
    const std::vector<Vector3> j = RestWorld(p);
    const float s = Scale(p);
    const float g = std::max(0.3f, p.girth);
    BodyWriter out(mesh);
    const Vector3 front = Vector3::forward();

    // Torso: hips to shoulders, blended up the spine chain by height.
    {
        const float hipsY = j[B("hips")].y;
        const float shoulderY = j[B("upper_arm.R")].y;
        const float waistY = j[B("spine.001")].y;
        const float chestY = j[B("spine.002")].y;
        const float hw = p.hipWidth * 0.5f;
        const float sw = p.shoulderWidth * 0.5f;
        Loft torso;
        torso.around = d.torsoAround;
        Frame(Vector3::up(), front, torso.u, torso.w);
        const float bottom = hipsY - 0.14f * s;
        const float top = shoulderY + 0.075f * s;
        torso.startPole = {0, bottom, 0};
        torso.endPole = {0, top, 0};
        auto ring = [&](float y, float ru, float rw) {
            torso.rings.push_back({Vector3(0, y, 0.0f), ru * g, rw * g});
        };
        ring(bottom + 0.02f * s, hw * 0.6f + 0.03f * s, 0.07f * s);
        ring(hipsY - 0.09f * s, hw + 0.05f * s, 0.11f * s);
        ring(hipsY - 0.03f * s, hw + 0.075f * s, 0.13f * s);
        ring(hipsY + 0.05f * s, hw + 0.075f * s, 0.135f * s);
        ring(waistY, std::max(hw + 0.05f * s, sw * 0.82f), 0.13f * s);
        ring(chestY, sw, 0.145f * s);
        ring(shoulderY - 0.03f * s, sw + 0.03f * s, 0.13f * s);
        ring(shoulderY + 0.03f * s, sw * 0.86f, 0.105f * s);
        ring(shoulderY + 0.06f * s, sw * 0.5f, 0.07f * s);
        const float y1 = j[B("spine")].y, y2 = waistY, y3 = chestY;
        const float r1 = std::min(0.06f * s, (y2 - y1) * 0.45f);
        const float r2 = std::min(0.08f * s, (y3 - y2) * 0.45f);
        out.Add(torso, kShadeTorso, [=](const Vector3& v) -> Weights {
            const float a1 = Smooth(y1 - r1, y1 + r1, v.y);
            const float a2 = Smooth(y2 - r2, y2 + r2, v.y);
            const float a3 = Smooth(y3 - r2, y3 + r2, v.y);
            return {{B("hips"), 1 - a1},
                    {B("spine"), a1 - a2},
                    {B("spine.001"), a2 - a3},
                    {B("spine.002"), a3}};
        });
    }

    // Neck and head.
    const Vector3 chin = j[B("face")];
    const float rh = HeadRadiusOf(p);
    const Vector3 headCentre = chin + HumanoidBody::HeadCentre(p);
    {
        const Vector3 a = {0, j[B("upper_arm.R")].y - 0.02f * s, 0};
        out.Add(Segment(a, 0.055f * s * g, headCentre, 0.05f * s * g, front, {1, 1}, d.around,
                        d.limbRings, d.capRings),
                kShadeHead, Limb(a, chin, -1, B("spine.002"), B("face"), 0, 0.04f * s));
        // A ball squashed across (u is x) and front to back (w is z).
        const Loft head = Segment(headCentre, rh, headCentre, rh, front,
                                  {kHeadSquash.x, kHeadSquash.z}, d.headAround, 1, d.headCapRings);
        out.Add(head, kShadeHead, [&](const Vector3&) -> Weights { return {{B("face"), 1}}; });
    }

    for (const char* side : {"L", "R"}) {
        auto bone = [&](const char* name) { return B((std::string(name) + "." + side).c_str()); };
        const int upper = bone("upper_arm"), fore = bone("forearm"), hand = bone("hand");
        const int thigh = bone("thigh"), shin = bone("shin"), foot = bone("foot"),
                  toe = bone("toe");
        const Vector3 shoulder = j[upper], elbow = j[fore], wrist = j[hand];
        const Vector3 armDir = (wrist - elbow).normalized();
        const float blendElbow = 0.05f * s;

        out.Add(Segment(shoulder, 0.076f * s * g, elbow, 0.062f * s * g, front, {1, 1}, d.around,
                        d.limbRings, d.capRings),
                kShadeArms,
                Limb(shoulder, elbow, B("spine.002"), upper, fore, 0.05f * s, blendElbow));
        out.Add(Segment(elbow, 0.062f * s * g, wrist, 0.052f * s * g, front, {1, 1}, d.around,
                        d.limbRings, d.capRings),
                kShadeArms, Limb(elbow, wrist, upper, fore, hand, blendElbow, 0.03f * s));
        // A mitten: flat across the palm (the palm faces the thigh in the rest pose).
        const Vector3 handEnd = wrist + armDir * (0.09f * s);
        out.Add(Segment(wrist + armDir * (0.025f * s), 0.06f * s * g, handEnd, 0.066f * s * g,
                        front, {0.8f, 1.0f}, d.around, d.limbRings, d.capRings),
                kShadeHands, Limb(wrist, handEnd, fore, hand, -1, 0.025f * s, 0));

        const Vector3 hip = j[thigh], knee = j[shin], ankle = j[foot], ball = j[toe];
        const float blendKnee = 0.06f * s;
        out.Add(Segment(hip, 0.1f * s * g, knee, 0.078f * s * g, front, {1, 1}, d.around,
                        d.legRings, d.capRings),
                kShadeLegs, Limb(hip, knee, B("hips"), thigh, shin, 0.05f * s, blendKnee));
        out.Add(Segment(knee, 0.078f * s * g, ankle, 0.06f * s * g, front, {1, 1}, d.around,
                        d.legRings, d.capRings),
                kShadeLegs, Limb(knee, ankle, thigh, shin, foot, blendKnee, 0.035f * s));
        // The shoe: along +z from the heel to past the ball of the foot, its sole on y = 0.
        const float footHalfHeight = 0.055f * s;
        const float footRadius = 0.065f * s * std::sqrt(g);
        const float squashUp = footHalfHeight / footRadius;
        const Vector3 heel = {ankle.x, footHalfHeight, ankle.z - 0.025f * s};
        const Vector3 tip = {ankle.x, footHalfHeight, ball.z + 0.05f * s};
        const float toeZ = ball.z, toeBlend = 0.03f * s;
        out.Add(Segment(heel, footRadius, tip, footRadius * 0.92f, Vector3::up(), {1.0f, squashUp},
                        d.around, d.limbRings, d.capRings),
                kShadeFeet, [=](const Vector3& v) -> Weights {
                    const float t = Smooth(toeZ - toeBlend, toeZ + toeBlend, v.z);
                    return {{foot, 1 - t}, {toe, t}};
                });
    }

    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    // Bind poses: the mesh is in root space and every bone's rest rotation is identity, so
    // mesh → bone space is a translation by minus the bone's rest position.
    for (const Vector3& bone : j) {
        mesh.bindposes.push_back(
            Matrix4x4::TRS(bone * -1.0f, Quaternion::identity(), Vector3::one()));
    }
}

void BuildFace(Mesh& mesh, const HumanoidProportions& p) {
    // A patch of the head's ellipsoid, a little proud of it, over the front of the head:
    // yaw ±kYaw from +z, pitch from kPitchLow (below the eyes line) to kPitchHigh.
    constexpr int kCols = 10, kRows = 10;
    constexpr float kYaw = 52.0f, kPitchLow = -40.0f, kPitchHigh = 36.0f;
    const Vector3 centre = HumanoidBody::HeadCentre(p);
    const float r = HeadRadiusOf(p) * 1.012f;
    for (int row = 0; row <= kRows; ++row) {
        const float v = static_cast<float>(row) / kRows;
        const float pitch = (kPitchLow + (kPitchHigh - kPitchLow) * v) * kPi / 180.0f;
        for (int col = 0; col <= kCols; ++col) {
            const float u = static_cast<float>(col) / kCols;
            // Seen from the front the character's right (+x) is on the picture's left.
            const float yaw = (kYaw - 2 * kYaw * u) * kPi / 180.0f;
            const Vector3 dir(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                              std::cos(yaw) * std::cos(pitch));
            mesh.vertices.push_back(
                centre +
                Vector3(dir.x * kHeadSquash.x, dir.y * kHeadSquash.y, dir.z * kHeadSquash.z) * r);
            mesh.normals.push_back(dir);
            mesh.uv.push_back(Vector2(u, v));
        }
    }
    auto at = [](int row, int col) { return static_cast<uint32_t>(row * (kCols + 1) + col); };
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            mesh.triangles.insert(mesh.triangles.end(),
                                  {at(row, col), at(row + 1, col), at(row + 1, col + 1)});
            mesh.triangles.insert(mesh.triangles.end(),
                                  {at(row, col), at(row + 1, col + 1), at(row, col + 1)});
        }
    }
    mesh.RecalculateBounds();
}

using Key = std::tuple<float, float, float, float, float, float, float>;
Key KeyOf(const HumanoidProportions& p) {
    return {p.height, p.shoulderWidth, p.hipWidth, p.armLength, p.legLength, p.headSize, p.girth};
}

template <class BuildFn>
std::shared_ptr<Mesh> Cached(std::map<Key, std::weak_ptr<Mesh>>& cache,
                             const HumanoidProportions& p, const char* name, BuildFn build) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto found = cache[KeyOf(p)].lock()) return found;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    build(*mesh, p);
    cache[KeyOf(p)] = mesh;
    return mesh;
}

}  // namespace

Vector3 HumanoidBody::HeadCentre(const HumanoidProportions& p) {
    const float rh = HeadRadiusOf(p);
    return {0, p.headSize - rh * kHeadSquash.y, 0.01f * Scale(p)};
}

float HumanoidBody::HeadRadius(const HumanoidProportions& p) {
    return HeadRadiusOf(p);
}

std::shared_ptr<Mesh> HumanoidBody::BodyMesh(const HumanoidProportions& p) {
    static std::map<Key, std::weak_ptr<Mesh>> cache;
    return Cached(cache, p, "HumanoidBody",
                  [](Mesh& mesh, const HumanoidProportions& q) { BuildBody(mesh, q, kFull); });
}

std::shared_ptr<Mesh> HumanoidBody::CoarseBodyMesh(const HumanoidProportions& p) {
    static std::map<Key, std::weak_ptr<Mesh>> cache;
    return Cached(cache, p, "HumanoidBody (coarse)",
                  [](Mesh& mesh, const HumanoidProportions& q) { BuildBody(mesh, q, kCoarse); });
}

std::shared_ptr<Mesh> HumanoidBody::FaceMesh(const HumanoidProportions& p) {
    static std::map<Key, std::weak_ptr<Mesh>> cache;
    return Cached(cache, p, "HumanoidFace", BuildFace);
}

SkinnedMeshRenderer* HumanoidBody::Dress(Transform& characterRoot, Transform& rig,
                                         const HumanoidProportions& p,
                                         std::shared_ptr<const Material> bodyMaterial,
                                         std::shared_ptr<const Texture> faceTexture) {
    const std::vector<Transform*> bones = HumanoidRig::FindBones(rig);
    for (size_t i = 0; i < bones.size(); ++i) {
        if (!bones[i]) {
            Log::Error(kTag, characterRoot.gameObject().name() + ": the rig has no bone '" +
                                 HumanoidRig::BoneNames()[i] + "'; no body");
            return nullptr;
        }
    }
    SceneObject* body = characterRoot.gameObject().CreateChild("Body");
    body->transform().SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    body->SetLayer(characterRoot.gameObject().layer());
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = BodyMesh(p);
    skin->coarseMesh = CoarseBodyMesh(p);
    for (Transform* bone : bones) skin->bones.emplace_back(bone);
    skin->rootBone = Ref<Transform>(bones[HumanoidRig::BoneIndex("hips")]);
    if (!bodyMaterial) bodyMaterial = std::make_shared<Material>("Standard");
    skin->SetSharedMaterial(std::move(bodyMaterial));

    SceneObject& face = bones[HumanoidRig::BoneIndex("face")]->gameObject();
    auto* filter = face.GetComponent<MeshFilter>();
    if (!filter) filter = face.AddComponent<MeshFilter>();
    filter->mesh = FaceMesh(p);
    auto* faceRenderer = face.GetComponent<MeshRenderer>();
    if (!faceRenderer) faceRenderer = face.AddComponent<MeshRenderer>();
    faceRenderer->castShadows = false;
    SetFace(*faceRenderer, std::move(faceTexture));
    return skin;
}

void HumanoidBody::SetFace(MeshRenderer& face, std::shared_ptr<const Texture> faceTexture) {
    // One shared material per face texture: swapping faces allocates nothing after the first
    // character wore that face, and copies of a character keep the face they show.
    // The material holds its texture, so a key stays a live texture's address.
    static std::map<const Texture*, std::shared_ptr<const Material>> materials;
    if (!faceTexture) {
        face.SetEnabled(false);
        return;
    }
    std::shared_ptr<const Material>& slot = materials[faceTexture.get()];
    if (!slot) {
        auto material = std::make_shared<Material>("UnlitTransparent");
        material->name = "Face (" + faceTexture->name + ")";
        material->SetMainTexture(faceTexture);
        slot = std::move(material);
    }
    face.SetSharedMaterial(slot);
    face.SetEnabled(true);
}

}  // namespace engine
