// SceneLoader: loads a scene template behind the running scene and swaps it in on demand.
//
// LoadSceneAsync(path) queues the load and returns its handle. The template is read (parsed,
// with its nested templates) at the end of a later frame, outside any hook, so the screen that
// asked has drawn at least once; progress then reads kHeldProgress (0.9) while activation is
// held back. Once `allowSceneActivation` is set, the next Update clears the current scene (roots
// marked to survive scene changes stay) and instantiates the template: progress 1, isDone. A
// template that fails to load is logged once by Resources; the handle is done at once (progress
// 1, failed) and activating it changes nothing, so the running scene stays.
//
// The app calls Update after each Scene::Tick (between frames, as Scene::Clear requires) and
// may listen to activations (it restarts its frame count there). One load at a time: a second
// request while one is pending returns the pending handle.
//
// Depends on: Scene, Resources, Template, Log.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

class SceneLoad {
public:
    /// 0 queued, 0.9 loaded and held, 1 activated (or failed).
    float progress() const { return progress_; }
    /// The scene has been activated (or the load failed).
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& path() const { return path_; }
    /// Set to let the loaded scene replace the running one at the next Update.
    bool allowSceneActivation = false;

private:
    friend class SceneLoader;
    std::string path_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::shared_ptr<const void> template_;
};

class SceneLoader {
public:
    static constexpr float kHeldProgress = 0.9f;

    /// Queues the load of the scene template at `path` (a resource path).
    static std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& path);
    /// Advances the pending load on `scene`; call between frames.
    static void Update(Scene& scene);
    /// Called when a load ends: after an activation, once the new scene is built, or when the
    /// template failed to load (the running scene stays).
    static void SetActivationListener(std::function<void()> listener);
    /// Drops the pending load and the listener (tests).
    static void Reset();
};

}  // namespace engine
