// CameraRenderShot: renders a series of models through a camera into 256 × 256 pictures and
// saves them as PNG files — how the skin icons are made.
//
// `Active` mode shoots every object under the child "ActiveGos" in turn (each shown alone for
// 0.5 s, then captured as <i>.png, i from 1); `SkinMesh` mode swaps each of `meshs` into one
// skinned renderer and shoots it as <i>.png, i from 0. Files go to the content folder (the
// assets root) + `path`; backslashes in `path` are read as folder separators, so the authored
// default works on every platform. A tool that writes elsewhere (the build's generated content)
// sets `outputRoot`; `nameFilesByObject` names each Active-mode shot after its object instead.
//
// Depends on: Camera, RenderTexture, Texture, Sprite, SkinnedMeshRenderer, Resources (the
// content root), routines.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class CameraRenderShot : public engine::Component {
public:
    enum class ShotMode { Active = 0, SkinMesh = 1 };
    static constexpr int kShotSize = 256;

    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    std::vector<std::shared_ptr<engine::Texture>> renderTextures;
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    ShotMode shotMode = ShotMode::Active;
    std::string path = "\\_Texture\\UI\\RenderShot";
    std::vector<engine::Ref<engine::SceneObject>> objects;
    engine::Ref<engine::SkinnedMeshRenderer> skinmesh;
    std::vector<std::shared_ptr<engine::Mesh>> meshs;
    /// Folder `path` is read below; empty: the content root (authored content is not written
    /// from the game, only from tools).
    std::filesystem::path outputRoot;
    /// Active mode: <object name>.png instead of <i>.png.
    bool nameFilesByObject = false;
    /// Active mode: shoot only the direct children of "ActiveGos" (whole models whose parts
    /// must not be switched off one by one), not every descendant.
    bool directChildrenOnly = false;

    static void Describe(engine::TypeBuilder<CameraRenderShot>& t);

    /// Starts the series (a routine: one shot every 0.5 s of game time).
    void StartShot();
    /// The folder the pictures are written to.
    std::filesystem::path OutputFolder() const;
    /// True once the last shot of the running series has been written.
    bool finished() const { return finished_; }
    /// The file shot `index` is written to.
    std::filesystem::path ShotFile(int index) const;

private:
    void Ready();
    engine::Routine Shoot();
    void Capture(int index);
    bool finished_ = false;
};
