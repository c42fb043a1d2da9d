// Template: a tree of scene objects authored as JSON (name, tag, layer, active, local pose,
// components with their fields, children, nested templates with overrides), parsed once into a
// prototype tree that never runs. Instantiate copies the prototype into the scene.
//
// Format (see docs/architecture.md for the whole of it):
//   { "name": "Grunt", "layer": "Enemy", "position": [0, 0, 2], "rotation": [0, 180, 0],
//     "components": [ { "Enemy": { "hp": 3, "head": "Body/face" } } ],
//     "children": [ { "template": "Prop/Knife", "name": "Knife",
//                     "overrides": [ { "path": "Blade", "Knife": { "speed": 4 } } ] } ] }
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class Template {
public:
    Template(std::string path, std::unique_ptr<SceneObject> root);

    /// The prototype: read it, copy it, never change it.
    const SceneObject& root() const { return *root_; }
    const std::string& path() const { return path_; }

    /// A copy in the current scene under `parent`, keeping the template's local pose.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
    /// A copy in the current scene at a world pose.
    SceneObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr) const;

    /// Loads through the resource cache ("Enemy/6_Spacecraft/Grunt").
    static std::shared_ptr<const Template> Load(std::string_view path);
    /// Reads a template from JSON text. Every problem is logged (tag "Template") with the file
    /// name and JSON path, and appended to `errors` when given. Objects with errors are left
    /// out; null when the root itself cannot be read.
    static std::shared_ptr<const Template> FromJson(std::string_view text, std::string file,
                                                    std::vector<std::string>* errors = nullptr);

private:
    std::string path_;
    std::unique_ptr<SceneObject> root_;
};

}  // namespace engine
