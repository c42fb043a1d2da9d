// Point recording and strip building of trails; see TrailRenderer.h.
#include "platform/render/fx/TrailRenderer.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/fx/ParticleTextures.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace engine {

// Records where a moving object has been and turns those positions into a camera-facing strip of
// triangles. LateUpdate ages the recorded points, may add a new one, then notes the current
// position as the head and refreshes the bounds. CollectDraws reads the points and head and
// rebuilds the component's one mesh from them for the given camera. Clear resets points, flags and
// bounds together, and enabling the component goes through it.
SILK_COMPONENT(TrailRenderer);

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Base<Renderer>();
    t.Field("time", &TrailRenderer::time);
    t.Field("startWidth", &TrailRenderer::startWidth);
    t.Field("endWidth", &TrailRenderer::endWidth);
    t.Field("widthCurve", &TrailRenderer::widthCurve);
    t.Field("colorGradient", &TrailRenderer::colorGradient);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("emitting", &TrailRenderer::emitting);
    t.Field("autodestruct", &TrailRenderer::autodestruct);
    t.Field("texture", &TrailRenderer::texture);
    t.Field("blendMode", &TrailRenderer::blendMode);
    t.Operation("_Clear", &TrailRenderer::_Clear);
    t.Operation("_SetEmitting", &TrailRenderer::_SetEmitting);
}

TrailRenderer::TrailRenderer() : mesh_(std::make_unique<Mesh>()) {
    mesh_->name = "Trail";
    mesh_->MarkDynamic();
    castShadows = false;
    receiveShadows = false;
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Awake() {
    auto where = [this] { return "trail on '" + name() + "': "; };
    if (!widthCurve.SortKeys()) {
        Log::Warning("Particles", where() + "widthCurve keys are out of time order; sorted");
    }
    if (!colorGradient.SortKeys()) {
        Log::Warning("Particles", where() + "colorGradient keys are out of time order; sorted");
    }
    // Checked here because ParticleTextures::Get would turn an unknown name into SoftDot, while a
    // trail falls back to Streak. Authored materials make the name irrelevant.
    if (materialCount() == 0 && !ParticleTextures::Has(texture)) {
        Log::Warning("Particles", where() + "no built-in texture '" + texture + "'; using Streak");
        texture = "Streak";
    }
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A pooled object is re-enabled after being moved to its new place: start afresh there.
    Clear();
}

void TrailRenderer::Clear() {
    points_.clear();
    hasHead_ = false;
    // Keeps autodestruct from firing on a restarted trail before it has recorded anything.
    hadPoints_ = false;
    bounds_ = Bounds(transform().position(), Vector3::zero());
}

// With time 0.5 and points aged 0.7, 0.6 and 0.3, the first is erased and the second slides a
// third of the way to the last, (0.6 - 0.5) / (0.6 - 0.3), and becomes exactly 0.5 old.
void TrailRenderer::DropExpired(double now) {
    const double life = time;
    // A point goes only once its successor has expired too, so one expired point stays as the tail
    // to slide.
    size_t expired = 0;
    while (expired + 1 < points_.size() && now - points_[expired + 1].time >= life) ++expired;
    if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<long>(expired));
    if (points_.empty() || now - points_[0].time <= life) return;
    // A lone expired point has no neighbour to slide towards. Removing it is what lets the list
    // become empty, which autodestruct waits for.
    if (points_.size() == 1) {
        points_.clear();
        return;
    }
    // The oldest point is past its time but the next is not: slide it along the segment to
    // where the tail is exactly `time` old, so the tail shortens smoothly rather than by jumps.
    TrailPoint& tail = points_[0];
    const TrailPoint& next = points_[1];
    double a0 = now - tail.time, a1 = now - next.time;
    float f = a0 > a1 ? static_cast<float>((a0 - life) / (a0 - a1)) : 1.0f;
    tail.position = Vector3::Lerp(tail.position, next.position, f);
    tail.time = now - life;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    const Vector3 position = transform().position();
    DropExpired(now);
    // Must run after expiry and before recording: an emitting trail adds a point to an empty list
    // below, so a later test would miss the empty moment.
    if (autodestruct && hadPoints_ && points_.empty() && gameObject().scene()) {
        // Nothing left to draw and nothing moved for a whole `time`: the trail is done.
        gameObject().scene()->DestroyObject(&gameObject());
        return;
    }
    // An empty list takes a point at any distance. A minVertexDistance of zero or less records one
    // each frame, even at rest.
    if (emitting && (points_.empty() || Vector3::Distance(position, points_.back().position) >=
                                            std::max(minVertexDistance, 0.0f))) {
        points_.push_back({position, now});
    }
    head_ = position;
    hasHead_ = true;
    if (!points_.empty()) hadPoints_ = true;
    UpdateBounds();
}

void TrailRenderer::UpdateBounds() {
    // Starting from the head gives a valid box even with no points.
    Vector3 lo = hasHead_ ? head_ : transform().position(), hi = lo;
    for (const TrailPoint& p : points_) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    Vector3 pad = Vector3::one() * (std::max(startWidth, endWidth) * 0.5f);
    bounds_.SetMinMax(lo - pad, hi + pad);
}

const Material* TrailRenderer::DrawingMaterial() {
    if (materialCount() > 0) return DrawMaterial(0);
    // Made at first need and then kept; texture and blendMode are read at that moment.
    if (!builtinMaterial_) builtinMaterial_ = ParticleSystem::BuiltinMaterial(texture, blendMode);
    return builtinMaterial_.get();
}

void TrailRenderer::CollectDraws(DrawList& out, const Camera& camera) {
    strip_.clear();
    for (const TrailPoint& p : points_) strip_.push_back(p.position);
    // The head joins the strip to the object between recorded points. It is left out when within
    // 0.0001 units of the last point, which would make a near-zero segment, and when not emitting,
    // so the old trail stays behind.
    if (emitting && hasHead_ &&
        (strip_.empty() || (head_ - strip_.back()).sqrMagnitude() > 1e-8f)) {
        strip_.push_back(head_);
    }
    const size_t m = strip_.size();
    if (m < 2) return;
    const Material* material = DrawingMaterial();
    if (!material) return;

    // Distance from the head along the strip gives each point its place in the gradient.
    along_.resize(m);
    // Filled backwards from the head: strip points at x = 0, 3, 4 give 4, 1, 0, so t becomes 1,
    // 0.25, 0.
    along_[m - 1] = 0.0f;
    for (size_t i = m - 1; i-- > 0;) {
        along_[i] = along_[i + 1] + Vector3::Distance(strip_[i + 1], strip_[i]);
    }
    const float total = along_[0];

    const Transform& cam = camera.transform();
    const Vector3 camPos = cam.position();
    Mesh& mesh = *mesh_;
    mesh.vertices.resize(m * 2);
    mesh.uv.resize(m * 2);
    mesh.colors.resize(m * 2);
    mesh.normals.clear();
    // Indices depend only on the segment number, so existing ones stay right and only added
    // segments are written. Growing from 3 to 5 segments fills 3 and 4.
    size_t filled = mesh.triangles.size() / 6;
    mesh.triangles.resize((m - 1) * 6);
    for (size_t s = filled; s < m - 1; ++s) {
        uint32_t v = static_cast<uint32_t>(s * 2);
        uint32_t* t = &mesh.triangles[s * 6];
        // Two triangles per segment: segment 1 uses vertices 2, 4, 5 and 2, 5, 3.
        t[0] = v, t[1] = v + 2, t[2] = v + 3, t[3] = v, t[4] = v + 3, t[5] = v + 1;
    }

    Vector3 side = cam.right();
    for (size_t i = 0; i < m; ++i) {
        const Vector3& p = strip_[i];
        // Spans both neighbours at inner points, so the strip turns evenly at bends; the two ends
        // use their single segment.
        Vector3 along = strip_[std::min(i + 1, m - 1)] - strip_[i > 0 ? i - 1 : 0];
        // Across the strip and facing the camera; where that is undefined (a segment pointing
        // at the camera) the previous side carries on.
        Vector3 across = Vector3::Cross(along, p - camPos).normalized();
        if (across.sqrMagnitude() > 0.0f) side = across;
        // Coincident points can make the total zero; everything then counts as the head.
        float t = total > 0.0f ? along_[i] / total : 0.0f;
        float width = (startWidth + (endWidth - startWidth) * t) * widthCurve.Evaluate(t);
        Vector3 offset = side * (width * 0.5f);
        Color color = colorGradient.Evaluate(t);
        mesh.vertices[i * 2] = p - offset;
        mesh.vertices[i * 2 + 1] = p + offset;
        mesh.uv[i * 2] = {t, 0.0f};
        mesh.uv[i * 2 + 1] = {t, 1.0f};
        mesh.colors[i * 2] = color;
        mesh.colors[i * 2 + 1] = color;
    }
    mesh.RecalculateBounds();
    mesh.MarkChanged();

    DrawItem item;
    item.mesh = mesh_.get();
    item.material = material;
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.sortingOrder = sortingOrder;
    // Vertices are already in world space, so the mesh's own bounds serve as world bounds.
    item.worldBounds = mesh.bounds();
    out.Add(item);
}

}  // namespace engine
