// NetShopShow3D: the web strand preview; see NetShopShow3D.h.
#include "skins/NetShopShow3D.h"

#include <string>

#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"

// Dresses a strand in the material of a web skin and shows it through a texture. Start does the
// wiring, but ChangeNetSKin needs only `silk` and the material list, so the shop may call it
// before Start. Later changes arrive through the event until OnDestroy.
SILK_COMPONENT(NetShopShow3D);

namespace {

// The last segment of a resource path.
std::string LastSegment(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

void NetShopShow3D::Describe(engine::TypeBuilder<NetShopShow3D>& t) {
    t.Field("silk", &NetShopShow3D::silk)
        .Field("materialsList", &NetShopShow3D::materialsList)
        .Field("previewCamera", &NetShopShow3D::previewCamera)
        .Field("screen", &NetShopShow3D::screen);
}

void NetShopShow3D::Start() {
    EventManager::AddListener(EventID::ChangeNetSKin,
                              CallBack<NetSkinName>(this, &NetShopShow3D::ChangeNetSKin));
    listening_ = true;
    // Only this strand's pulse is restarted: another preview (the victory screen's, the web
    // shop's) shares the id and keeps pulsing.
    if (engine::SceneObject* strand = silk.Get()) {
        engine::Transform& t = strand->transform();
        // An older tween on this transform would go on writing the scale, so it ends before the
        // rest scale is set.
        engine::TweenManager::Get().KillTarget(t);
        t.SetLocalScale(engine::Vector3{kRestScale, kRestScale, kRestScale});
        // Yoyo with endless loops runs from 18 to 19 and back, one beat every 1.2 seconds.
        engine::Tweens::Scale(t, kPulseScale, kPulseSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kTweenId);
    }
    engine::Camera* camera = previewCamera.Get();
    engine::RawImage* image = screen.Get();
    // Without both parts no texture is made, and the pulse and skin changes work all the same.
    if (camera && image) {
        texture_ = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize);
        camera->targetTexture = texture_;
        image->SetTexture(texture_->colorTexture());
    }
}

void NetShopShow3D::OnDestroy() {
    // An object destroyed before its Start never added a listener, so there is none to remove.
    if (!listening_) return;
    listening_ = false;
    EventManager::RemoveListener(EventID::ChangeNetSKin,
                                 CallBack<NetSkinName>(this, &NetShopShow3D::ChangeNetSKin));
}

void NetShopShow3D::ChangeNetSKin(NetSkinName name) {
    engine::SceneObject* strand = silk.Get();
    if (!strand) return;
    const std::string key = SkinKeyOf(name);
    for (const auto& material : materialsList) {
        // Null entries are skipped, and the comparison is exact, case included, so "normal" does
        // not match a material ending in "/Normal".
        if (!material || LastSegment(material->name) != key) continue;
        for (engine::MeshRenderer* renderer :
             strand->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            renderer->SetSharedMaterial(material);
        }
        return;
    }
}
