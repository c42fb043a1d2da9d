// Icon shots from a camera's render target; see CameraRenderShot.h.
#include "devtools/CameraRenderShot.h"

#include <algorithm>

#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/AtomicFile.h"

// Takes a timed series of pictures through a camera, writing each one to disk and keeping it in
// memory as a sprite. StartShot first rebuilds the object list with one texture and one sprite
// slot per object, then starts a routine that shows a model, waits, and captures it. A single
// index ties an object or mesh to its texture, sprite and file, so these lists must keep matching
// sizes while a series runs.
SILK_COMPONENT(CameraRenderShot);
SILK_ENUM(CameraRenderShot::ShotMode, {{"Active", 0}, {"SkinMesh", 1}});

namespace {
constexpr const char* kTag = "RenderShot";

// "\_Texture\UI\RenderShot" → "_Texture/UI/RenderShot": authored with Windows separators.
std::filesystem::path RelativeFolder(const std::string& authored) {
    std::string text = authored;
    std::replace(text.begin(), text.end(), '\\', '/');
    while (!text.empty() && text.front() == '/') text.erase(text.begin());
    // The leading separators had to go: joining a root with an absolute path drops the root.
    return std::filesystem::path(text);
}
}  // namespace

void CameraRenderShot::Describe(engine::TypeBuilder<CameraRenderShot>& t) {
    t.Field("_camera", &CameraRenderShot::_camera)
        .Field("shotMode", &CameraRenderShot::shotMode)
        .Field("path", &CameraRenderShot::path)
        .Field("skinmesh", &CameraRenderShot::skinmesh)
        .Field("nameFilesByObject", &CameraRenderShot::nameFilesByObject)
        .Field("directChildrenOnly", &CameraRenderShot::directChildrenOnly);
}

std::filesystem::path CameraRenderShot::OutputFolder() const {
    const std::filesystem::path root = outputRoot.empty() ? engine::Resources::Root() : outputRoot;
    return root / RelativeFolder(path);
}

std::filesystem::path CameraRenderShot::ShotFile(int index) const {
    const size_t i = static_cast<size_t>(index);
    // Falls back to the number when the object is gone or the index is out of range; a negative
    // index becomes a huge size_t and fails the size test.
    if (nameFilesByObject && shotMode == ShotMode::Active && i < objects.size()) {
        if (const engine::SceneObject* o = objects[i].Get())
            return OutputFolder() / (o->name() + ".png");
    }
    return OutputFolder() / (std::to_string(index) + ".png");
}

// Ready must come before the routine, which indexes the lists built there.
void CameraRenderShot::StartShot() {
    finished_ = false;
    Ready();
    StartRoutine(Shoot());
}

void CameraRenderShot::Ready() {
    objects.clear();
    if (engine::Transform* active = transform().Find("ActiveGos")) {
        // Slot 0 is the parent itself, which is why Active mode counts from 1.
        objects.emplace_back(&active->gameObject());
        // Every descendant, inactive ones included, depth first.
        std::vector<engine::Transform*> stack = {active};
        std::vector<engine::Transform*> order;
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            if (t != active) order.push_back(t);
            // The parent is still expanded, but its children are recorded without going deeper.
            if (directChildrenOnly && t != active) continue;
            const std::vector<engine::Transform*> children = t->children();
            // Pushed in reverse so the first child is popped first: A (holding A1) and B come out
            // as A, A1, B.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        }
        for (engine::Transform* t : order) objects.emplace_back(&t->gameObject());
    }
    renderTextures.clear();
    for (size_t i = 0; i < objects.size(); ++i) {
        renderTextures.push_back(std::make_shared<engine::Texture>(kShotSize, kShotSize));
    }
    sprites.assign(objects.size(), nullptr);
    // With an error code the call reports failure instead of throwing; the series then goes on and
    // each write reports its own result.
    std::error_code error;
    std::filesystem::create_directories(OutputFolder(), error);
    if (error) engine::Log::Error(kTag, OutputFolder().string() + ": " + error.message());
}

engine::Routine CameraRenderShot::Shoot() {
    if (shotMode == ShotMode::Active) {
        for (size_t i = 1; i < objects.size(); ++i) {
            if (engine::SceneObject* o = objects[i].Get()) o->SetActive(true);
            co_await engine::WaitForSeconds(0.5f);
            Capture(static_cast<int>(i));
            // The reference is resolved again because the object may have been destroyed during
            // the wait.
            if (engine::SceneObject* o = objects[i].Get()) o->SetActive(false);
        }
    } else {
        // Textures and sprites are sized by the objects, the parent included, so 5 meshes need the
        // parent and at least 4 descendants. Otherwise Capture would index past the end.
        if (meshs.size() > objects.size()) {
            engine::Log::Error(kTag,
                               "SkinMesh mode needs at least as many objects under "
                               "ActiveGos as meshes");
            co_return;
        }
        for (size_t i = 0; i < meshs.size(); ++i) {
            if (engine::SkinnedMeshRenderer* skin = skinmesh.Get()) skin->sharedMesh = meshs[i];
            co_await engine::WaitForSeconds(0.5f);
            Capture(static_cast<int>(i));
        }
    }
    finished_ = true;
}

void CameraRenderShot::Capture(int index) {
    engine::Texture& picture = *renderTextures[static_cast<size_t>(index)];
    // Render now so the picture shows this frame's model even when no frame loop draws.
    if (engine::Camera* camera = _camera.Get()) {
        // The target stays set on the camera after the shot.
        if (renderTexture) camera->targetTexture = renderTexture;
        camera->Render();
    }
    if (!renderTexture) {
        engine::Log::Error(kTag, "no render texture to read the shot from");
        return;
    }
    // ReadPixels takes its pixels from the active render texture, so it is set just for the read
    // and cleared afterwards.
    engine::RenderTexture::SetActive(renderTexture);
    picture.ReadPixels(0, 0, kShotSize, kShotSize);
    engine::RenderTexture::SetActive(nullptr);
    picture.Apply();
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    const std::filesystem::path file = ShotFile(index);
    // A failed write is only logged; the sprite is still made and the series continues.
    if (!engine::AtomicFile::Write(file, std::string(png.begin(), png.end()))) {
        engine::Log::Error(kTag, file.string() + ": cannot write the shot");
    }
    sprites[static_cast<size_t>(index)] = engine::Sprite::Create(
        renderTextures[static_cast<size_t>(index)], {0, 0, kShotSize, kShotSize}, {0, 0});
}
