// TrailRenderer: a ribbon left behind a moving object (flying webs, thrown enemies, missiles).
//
// Each LateUpdate (after the frame's movement) the object's world position becomes a new point
// when it is at least minVertexDistance from the last one; points older than `time` scaled
// seconds are dropped, the oldest sliding along towards the next so the tail shrinks smoothly.
// CollectDraws builds a camera-facing strip through the points and the object's current
// position: width from startWidth (head) to endWidth (tail), colour from the gradient over the
// length (0 at the head, 1 at the tail), texture u along the length and v across.
//
// Pooled objects jump from where they were returned to where they are spawned: OnEnable
// clears the points, so no streak joins the two places. Call Clear() after teleporting an
// object that stays active.
//
// Depends on: Renderer, Mesh, ColorGradient, FloatCurve, ParticleSystem's built-in material,
// Time, Scene (autodestruct).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/fx/ColorGradient.h"
#include "platform/render/fx/FloatCurve.h"
#include "platform/render/fx/ParticleSystem.h"

namespace engine {

class Mesh;
class Material;

/// One recorded position of a trail.
struct TrailPoint {
    Vector3 position;  ///< World space.
    double time = 0;   ///< Scaled clock (Time::time) when it was recorded.
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    // Authored.
    float time = 0.5f;               ///< Seconds a point lives.
    float startWidth = 0.3f;         ///< World units at the head.
    float endWidth = 0.0f;           ///< World units at the tail.
    FloatCurve widthCurve;           ///< Multiplies the width over the length; empty: 1.
    ColorGradient colorGradient;     ///< Over the length, head (0) to tail (1); empty: white.
    float minVertexDistance = 0.1f;  ///< World units between recorded points.
    bool emitting = true;            ///< False: records nothing; existing points age out.
    bool autodestruct = false;       ///< Destroys the object once its points are all gone.
    /// A built-in picture for the built-in material; ignored when `materials` are authored.
    std::string texture = "Streak";
    ParticleBlendMode blendMode = ParticleBlendMode::Alpha;

    static void Describe(TypeBuilder<TrailRenderer>& t);

    /// Forgets every point; the trail starts again from where the object is next frame.
    void Clear();
    /// Recorded points, oldest first (the current position is not among them).
    const std::vector<TrailPoint>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void CollectDraws(DrawList& out, const Camera& camera) override;
    Bounds bounds() const override { return bounds_; }

    // Authored operations (event lists).
    void _Clear() { Clear(); }
    void _SetEmitting(bool on) { emitting = on; }

private:
    void DropExpired(double now);
    void UpdateBounds();
    const Material* DrawingMaterial();

    std::vector<TrailPoint> points_;
    Vector3 head_;            // the object's position at the last LateUpdate
    bool hasHead_ = false;    // head_ is valid (set by the first LateUpdate after a clear)
    bool hadPoints_ = false;  // for autodestruct: it has drawn something since the clear
    Bounds bounds_;
    std::unique_ptr<Mesh> mesh_;
    std::vector<Vector3> strip_;  // drawing scratch: points then head
    std::vector<float> along_;    // distance from the head, per strip point
    std::shared_ptr<const Material> builtinMaterial_;
};

}  // namespace engine
