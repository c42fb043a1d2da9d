/*
 * Turns template JSON into prototype trees and copies them into scenes. During static
 * initialisation a loader for .json files is registered with Resources, so Load reaches it through
 * the cache; the loader reads the text and passes it to FromJson, which runs a TemplateReader and
 * wraps the root it returns. Both Instantiate forms leave the prototype as it is and have a scene
 * copy it.
 */
#include "platform/content/Template.h"

#include <set>

#include "platform/content/ContentFile.h"
#include "platform/content/TemplateReader.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

Template::Template(std::string path, std::unique_ptr<SceneObject> root)
    : path_(std::move(path)), root_(std::move(root)) {}

SceneObject* Template::Instantiate(Transform* parent) const {
    // A parent decides the scene, even when another one is current; a parent that is in no scene
    // gives the error below.
    Scene* scene = parent ? parent->gameObject().scene() : Scene::Current();
    if (!scene) {
        Log::Error("Template", "no scene to instantiate '" + path_ + "' into");
        return nullptr;
    }
    return scene->Instantiate(*root_, parent);
}

SceneObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) const {
    Scene* scene = parent ? parent->gameObject().scene() : Scene::Current();
    if (!scene) {
        Log::Error("Template", "no scene to instantiate '" + path_ + "' into");
        return nullptr;
    }
    return scene->Instantiate(*root_, position, rotation, parent);
}

std::shared_ptr<const Template> Template::Load(std::string_view path) {
    return Resources::Load<Template>(path);
}

std::shared_ptr<const Template> Template::FromJson(std::string_view text, std::string file,
                                                   std::vector<std::string>* errors) {
    TemplateReader reader(std::move(file));
    std::unique_ptr<SceneObject> root = reader.Read(text);
    // Copied before the null check, so the caller also learns why a root was refused.
    if (errors) errors->insert(errors->end(), reader.errors().begin(), reader.errors().end());
    if (!root) return nullptr;
    std::string path = reader.file();
    // "Enemy/Grunt.json" becomes "Enemy/Grunt"; a bare ".json" has only 5 characters and stays
    // whole.
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    return std::make_shared<const Template>(std::move(path), std::move(root));
}

namespace {

// Templates being read right now: a template that nests itself would never finish.
std::set<std::string>& Loading() {
    static std::set<std::string> loading;
    return loading;
}

const bool kRegistered = [] {
    Resources::RegisterLoader<Template>(
        {".json"},
        [](const std::filesystem::path& file,
           const std::string& resourcePath) -> std::shared_ptr<const void> {
            // A failed insert means an outer call is still reading this path. That call erases the
            // entry, so it is left in place here.
            if (!Loading().insert(resourcePath).second) {
                Log::Error("Template", file.string() + ": the template nests itself");
                return nullptr;
            }
            std::string error;
            const std::optional<std::string> text = ContentFile::ReadText(file, &error);
            if (!text) {
                Log::Error("Template",
                           file.string() + ": cannot read the template (" + error + ")");
                Loading().erase(resourcePath);
                return nullptr;
            }
            // The entry must stay in the set during this call, because nested templates are loaded
            // from inside it.
            auto t = Template::FromJson(*text, resourcePath + ".json");
            Loading().erase(resourcePath);
            return t;
        });
    return true;
}();

}  // namespace
}  // namespace engine
