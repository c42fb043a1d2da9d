// Reads one template's JSON into a prototype tree, checking every key and field against the
// type registry. Each problem becomes one message "file: /json/path: what is wrong", logged
// with the tag "Template"; the object that holds it is left out and reading goes on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace engine {

class TemplateReader {
public:
    explicit TemplateReader(std::string file);
    ~TemplateReader();

    /// The prototype root, or null when the root object itself could not be read.
    std::unique_ptr<SceneObject> Read(std::string_view text);
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& file() const { return file_; }

private:
    struct Impl;
    std::string file_;
    std::vector<std::string> errors_;
};

}  // namespace engine
