// TextAsset: the text of a .txt or .json file under assets/, loaded by resource path.
#pragma once

#include <string>

namespace engine {

class TextAsset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
