// The build's skin-icon run; see SkinIconShots.h.
#include "devtools/SkinIconShots.h"

#include <algorithm>
#include <cmath>

#include "devtools/CameraRenderShot.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataDirectory.h"
#include "player/NetSkinDate.h"
#include "skins/NetSkinName.h"
#include "skins/ShopShowSpider3D.h"
#include "skins/SpiderSkinName.h"

// Produces skin icons and their outlines in one unattended run. Start configures two shot rigs,
// fills each with one dressed model per skin, and starts them. Update then polls until both rigs
// report finished, derives an outline picture from each captured texture, and sets finished_. The
// object names given while dressing carry through to the outline file names, and started_ keeps
// Update idle if the setup failed.
SILK_COMPONENT(SkinIconShots);

namespace {
constexpr const char* kTag = "SkinIcons";
// The loop in DressNets casts 0 to 8 straight to NetSkinName, so this count has to follow the
// enum: a skin with a higher value gets no model and no icon.
constexpr int kNetSkinCount = 9;

// Clamping first keeps out-of-range channels from wrapping in the cast; 0.24 gives 61.2, which
// rounds to 61.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

engine::Transform* ActiveGos(CameraRenderShot& shot) {
    return shot.transform().Find("ActiveGos");
}
}  // namespace

void SkinIconShots::Describe(engine::TypeBuilder<SkinIconShots>& t) {
    t.Field("spiderShot", &SkinIconShots::spiderShot)
        .Field("netShot", &SkinIconShots::netShot)
        .Field("spiderModel", &SkinIconShots::spiderModel)
        .Field("netModel", &SkinIconShots::netModel)
        .Field("normalNetMaterial", &SkinIconShots::normalNetMaterial)
        .Field("outLineFill", &SkinIconShots::outLineFill)
        .Field("outLineEdge", &SkinIconShots::outLineEdge)
        .Field("outLineWidth", &SkinIconShots::outLineWidth);
}

void SkinIconShots::Start() {
    for (CameraRenderShot* shot : {spiderShot.Get(), netShot.Get()}) {
        if (!shot) {
            // Returning here leaves started_ false, so Update stays idle and finished() never
            // turns true.
            engine::Log::Error(kTag, "both shot rigs are needed; no icons are made");
            return;
        }
        shot->outputRoot = engine::DataDirectory::Get();
        shot->nameFilesByObject = true;
        shot->directChildrenOnly = true;
        // A rig that already has a texture keeps it, but WriteOutlines skips icons whose width is
        // not kShotSize.
        if (!shot->renderTexture) {
            shot->renderTexture = std::make_shared<engine::RenderTexture>(
                CameraRenderShot::kShotSize, CameraRenderShot::kShotSize, true);
        }
    }
    // Both holders are filled before either rig starts shooting.
    DressSpiders(*spiderShot.Get());
    DressNets(*netShot.Get());
    spiderShot->StartShot();
    netShot->StartShot();
    started_ = true;
}

void SkinIconShots::DressSpiders(CameraRenderShot& shot) {
    engine::Transform* holder = ActiveGos(shot);
    if (!holder || !spiderModel) {
        engine::Log::Error(kTag, "the heroine rig needs ActiveGos and a model");
        return;
    }
    for (SpiderSkinName skin : kAllSpiderSkins) {
        engine::SceneObject* model = spiderModel->Instantiate(holder);
        if (!model) continue;
        // The name matters: the rigs are set to name files by object, and WriteOutlines builds the
        // outline's file name from it.
        model->SetName(engine::EnumName(skin));
        if (auto* show = model->GetComponent<ShopShowSpider3D>()) show->SetNowSKin(skin);
        // Left inactive so that the copies, which share one holder, do not all show at once.
        model->SetActive(false);
    }
}

void SkinIconShots::DressNets(CameraRenderShot& shot) {
    engine::Transform* holder = ActiveGos(shot);
    if (!holder || !netModel) {
        engine::Log::Error(kTag, "the web rig needs ActiveGos and a model");
        return;
    }
    for (int i = 0; i < kNetSkinCount; ++i) {
        const auto skin = static_cast<NetSkinName>(i);
        engine::SceneObject* model = netModel->Instantiate(holder);
        if (!model) continue;
        model->SetName(engine::EnumName(skin));
        // The built-in material is the fallback; it stays when the skin has no template, no
        // NetSkinDate, or no material in it.
        std::shared_ptr<const engine::Material> material = normalNetMaterial;
        const std::string key = SkinKeyOf(skin);
        // The skin's own model brings its effects (flames, sparks, bubbles) along.
        if (auto look = engine::Template::Load("Net/Skin/" + key)) {
            // The effects become children of the emblem, so they are shown and hidden with it.
            if (engine::SceneObject* effects = look->Instantiate(&model->transform())) {
                if (auto* data = effects->GetComponent<NetSkinDate>(); data && data->skinMaterial) {
                    material = data->skinMaterial;
                }
            }
        }
        if (material) {
            for (engine::MeshRenderer* r :
                 model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                r->SetSharedMaterial(material);
            }
        }
        model->SetActive(false);
    }
}

void SkinIconShots::Update() {
    if (!started_ || finished_) return;
    CameraRenderShot* spiders = spiderShot.Get();
    CameraRenderShot* nets = netShot.Get();
    // Outlines are computed from the rigs' captured textures, so nothing is written until both
    // rigs are done. A rig that has gone away keeps the run waiting.
    if (!spiders || !nets || !spiders->finished() || !nets->finished()) return;
    WriteOutlines(*spiders);
    WriteOutlines(*nets);
    finished_ = true;
    engine::Log::Info(kTag, "icons written to " + engine::DataDirectory::Get().string());
}

void SkinIconShots::WriteOutlines(CameraRenderShot& shot) {
    const std::filesystem::path folder = shot.OutputFolder() / "OutLine";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Starts at 1, so entry 0 of both lists gets no outline. The lists are read in step and the
    // shorter one ends the loop.
    for (size_t i = 1; i < shot.objects.size() && i < shot.renderTextures.size(); ++i) {
        const engine::SceneObject* model = shot.objects[i].Get();
        const engine::Texture* icon = shot.renderTextures[i].get();
        // OutlinePicture is told the picture is kShotSize square, so a texture of another width
        // would be read with the wrong row length.
        if (!model || !icon || icon->width() != CameraRenderShot::kShotSize) continue;
        engine::Texture outline(CameraRenderShot::kShotSize, CameraRenderShot::kShotSize);
        outline.SetPixels(CameraRenderShot::kShotSize, CameraRenderShot::kShotSize,
                          OutlinePicture(icon->pixels(), CameraRenderShot::kShotSize, outLineFill,
                                         outLineEdge, outLineWidth));
        const std::vector<uint8_t> png = outline.EncodeToPNG();
        const std::filesystem::path file = folder / (model->name() + "OutLine.png");
        // A failed write is logged and the loop goes on to the next icon.
        if (!engine::AtomicFile::Write(file, std::string(png.begin(), png.end()))) {
            engine::Log::Error(kTag, file.string() + ": cannot write the outline icon");
        }
    }
}

// Works in two passes: first a mask of the silhouette, then a colour for each pixel. The mask does
// not change during the second pass, so rim pixels cannot spread the rim further. An outside pixel
// tests up to (2 * width + 1) squared offsets, 121 for a width of 5, so the cost climbs quickly
// with the width.
std::vector<uint8_t> SkinIconShots::OutlinePicture(const std::vector<uint8_t>& icon, int size,
                                                   engine::Color fill, engine::Color edge,
                                                   int width) {
    const size_t count = static_cast<size_t>(size) * static_cast<size_t>(size);
    std::vector<uint8_t> out(count * 4, 0);
    // An icon with too few bytes gives a fully clear picture instead of reading past its end.
    if (icon.size() < count * 4 || size <= 0) return out;
    std::vector<bool> inside(count);
    for (size_t i = 0; i < count; ++i) inside[i] = icon[i * 4 + 3] >= 128;
    // A negative width counts as 0, which leaves the silhouette without a rim.
    const int reach = std::max(width, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i =
                static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
            const engine::Color* c = nullptr;
            if (inside[i]) {
                c = &fill;
            } else {
                // The rim: any silhouette pixel within a round brush of `reach` pixels.
                for (int dy = -reach; dy <= reach && !c; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // Comparing squares makes the brush round: with a reach of 5, offset (3,
                        // 4) gives 25 and counts, while (4, 4) gives 32 and does not. The bounds
                        // tests must come before the mask is indexed.
                        if (dx * dx + dy * dy > reach * reach || nx < 0 || ny < 0 || nx >= size ||
                            ny >= size) {
                            continue;
                        }
                        if (inside[static_cast<size_t>(ny) * static_cast<size_t>(size) +
                                   static_cast<size_t>(nx)]) {
                            c = &edge;
                            // Leaves only the dx loop; the dy loop stops through its !c condition.
                            break;
                        }
                    }
                }
            }
            // Pixels outside both silhouette and rim keep the zeros that out was filled with.
            if (!c) continue;
            out[i * 4 + 0] = Byte(c->r);
            out[i * 4 + 1] = Byte(c->g);
            out[i * 4 + 2] = Byte(c->b);
            out[i * 4 + 3] = Byte(c->a);
        }
    }
    return out;
}
