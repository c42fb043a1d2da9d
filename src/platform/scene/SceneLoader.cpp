// SceneLoader: the background scene load with held-back activation; see SceneLoader.h.
#include "platform/scene/SceneLoader.h"

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

constexpr const char* kTag = "SceneLoader";

struct State {
    std::shared_ptr<SceneLoad> pending;
    std::function<void()> onActivated;
};

// The state is built on the first call, so a caller that runs during static initialization still
// finds it constructed.
State& S() {
    static State state;
    return state;
}

}  // namespace

std::shared_ptr<SceneLoad> SceneLoader::LoadSceneAsync(const std::string& path) {
    if (S().pending) {
        if (S().pending->path() != path) {
            Log::Warning(kTag, "a load of " + S().pending->path() + " is pending; the load of " +
                                   path + " is refused");
        }
        // The pending handle comes back even when its path differs from the one asked for, so a
        // caller must compare path() to know which load it holds.
        return S().pending;
    }
    auto load = std::make_shared<SceneLoad>();
    load->path_ = path;
    S().pending = load;
    return load;
}

void SceneLoader::Update(Scene& scene) {
    // This copy keeps the handle alive after the pending slot is reset below, even if the
    // requester has dropped its own.
    std::shared_ptr<SceneLoad> load = S().pending;
    if (!load) return;
    if (!load->template_ && !load->failed_) {
        std::shared_ptr<const Template> scenery = Resources::Load<Template>(load->path_);
        if (!scenery) {
            // Resources has said why; the running scene stays.
            load->failed_ = true;
            load->done_ = true;
            load->progress_ = 1;
            // The slot is emptied before the listener runs, so the listener can queue another
            // load.
            S().pending.reset();
            if (S().onActivated) S().onActivated();
            return;
        }
        load->template_ = scenery;
        load->progress_ = kHeldProgress;
        // Loading and activation take separate calls: even with allowSceneActivation already set,
        // the first Update goes from 0 to 0.9 and the second to 1.
        return;
    }
    if (!load->allowSceneActivation) return;
    S().pending.reset();
    auto scenery = std::static_pointer_cast<const Template>(load->template_);
    // Clearing must come before instantiating, or the new scene's roots would be destroyed with
    // the old ones.
    scene.Clear();
    scenery->Instantiate();
    load->template_.reset();
    load->progress_ = 1;
    load->done_ = true;
    Log::Info(kTag, "scene " + load->path_ + " activated");
    if (S().onActivated) S().onActivated();
}

void SceneLoader::SetActivationListener(std::function<void()> listener) {
    S().onActivated = std::move(listener);
}

void SceneLoader::Reset() {
    S().pending.reset();
    S().onActivated = nullptr;
}

}  // namespace engine
