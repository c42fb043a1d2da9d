// SkinIconShots: the build's skin-icon run. In the tool scene "Tools/SkinIcons" it dresses one
// preview model per heroine skin and one web emblem per web skin under the "ActiveGos" of two
// CameraRenderShot rigs, shoots them into the data folder (<data>/UI/Skins/Spider/<Member>.png
// and <data>/UI/Skins/Net/<Member>.png), and then writes each picture's outline icon beside them
// (OutLine/<Member>OutLine.png): the same silhouette as one flat shadow colour inside a light
// rim, which the screens show behind a skin not owned yet. The build copies the folder into its
// generated content.
//
// Everything runs on game time with fixed steps, so the pictures come out the same each run.
//
// Depends on: CameraRenderShot, ShopShowSpider3D, NetSkinDate, Template, DataDirectory,
// Texture, AtomicFile, Log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Material;
class Template;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine
class CameraRenderShot;

class SkinIconShots : public engine::Component {
public:
    /// The rig that shoots the heroine skins, and the one that shoots the web skins.
    engine::Ref<CameraRenderShot> spiderShot;
    engine::Ref<CameraRenderShot> netShot;
    /// The dressed preview model (a ShopShowSpider3D in VictoryPanel mode).
    std::shared_ptr<const engine::Template> spiderModel;
    /// The web emblem whose renderers take a web skin's material.
    std::shared_ptr<const engine::Template> netModel;
    /// The built-in web's material (the "normal" web skin).
    std::shared_ptr<const engine::Material> normalNetMaterial;
    /// Outline icon: the silhouette's fill and its rim, and the rim's width in pixels.
    engine::Color outLineFill{0.24f, 0.22f, 0.32f, 1};
    engine::Color outLineEdge{0.93f, 0.93f, 1, 1};
    int outLineWidth = 5;

    static void Describe(engine::TypeBuilder<SkinIconShots>& t);

    /// The outline icon of `icon` (RGBA, top row first, `size` × `size`): pixels whose alpha is
    /// at least half are the silhouette (filled), transparent pixels within `width` of it are
    /// the rim, the rest stays clear.
    static std::vector<uint8_t> OutlinePicture(const std::vector<uint8_t>& icon, int size,
                                               engine::Color fill, engine::Color edge, int width);

    /// True once every icon and outline icon has been written.
    bool finished() const { return finished_; }

    void Start() override;
    void Update() override;

private:
    void DressSpiders(CameraRenderShot& shot);
    void DressNets(CameraRenderShot& shot);
    void WriteOutlines(CameraRenderShot& shot);
    bool finished_ = false;
    bool started_ = false;
};
