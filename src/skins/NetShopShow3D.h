// NetShopShow3D: the pulsing web strand that previews a web skin (the web shop and the victory
// screen's web offer). Once before its first frame the strand is set to scale 18 and pulses to
// 19 and back (0.6 s each way, tween id "NetShopShow3DTween"; a start restarts the pulse of its
// own strand only, so the victory screen's and the web shop's previews pulse side by side);
// ChangeNetSKin puts on the strand
// the material of `materialsList` named after the skin's key, the part of its member name after
// the "_" ("Fire", "normal"). It also follows EventID::ChangeNetSKin.
//
// A material's name is its resource path; the key is matched against its last segment
// ("Materials/Net/Fire" is "Fire").
//
// The strand is drawn over the overlay through a render texture: when `previewCamera` and
// `screen` are authored, the camera draws into a texture of its own that the overlay image
// shows. The preview sits far from every level, so the main camera never sees it and the
// preview camera (short far plane) sees nothing else.
//
// Depends on: EventManager, MeshRenderer, Material, Camera, RenderTexture, RawImage, tweens.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "skins/NetSkinName.h"

namespace engine {
class Camera;
class Material;
class RawImage;
class RenderTexture;
template <class T>
class TypeBuilder;
}  // namespace engine

class NetShopShow3D : public engine::Component {
public:
    static constexpr const char* kTweenId = "NetShopShow3DTween";
    static constexpr float kRestScale = 18.0f;
    static constexpr float kPulseScale = 19.0f;
    static constexpr float kPulseSeconds = 0.6f;
    /// Pixels of the preview texture's side.
    static constexpr int kTextureSize = 512;

    /// The web strand (its MeshRenderers wear the skin).
    engine::Ref<engine::SceneObject> silk;
    /// One material per web skin, named after its key (authored).
    std::vector<std::shared_ptr<const engine::Material>> materialsList;
    /// The camera that draws the strand and the overlay image that shows it (optional).
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::RawImage> screen;

    static void Describe(engine::TypeBuilder<NetShopShow3D>& t);

    /// Starts listening, starts the pulse, wires the render texture.
    void Start() override;
    void OnDestroy() override;

    /// Shows `name` on the strand; a skin with no material here changes nothing.
    void ChangeNetSKin(NetSkinName name);

private:
    bool listening_ = false;
    std::shared_ptr<engine::RenderTexture> texture_;
};
