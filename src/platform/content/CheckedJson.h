// CheckedJson: typed reading of hand-written JSON content (materials, clips, controllers,
// atlases, sprite settings, the physics and layer tables, service settings), with every
// complaint in one form:
//
//     <file>: <JSON pointer>: <what is wrong>
//     Materials/Web.mat: /properties/_Color: expected a colour "#RRGGBB" or "#RRGGBBAA"
//
// The root is written "/", and a key holding '~' or '/' is escaped as a JSON pointer escapes
// it ("~0", "~1"), so the pointer leads to exactly one value.
//
// A CheckedJson is a view of one value of a parsed document. It shares the document, so views
// may be kept and copied freely; a member or element taken from it carries the file, the log
// tag and its own pointer. A required getter (Float, Int, ...) that finds a missing member or
// a value of the wrong kind logs one error through Report and answers empty; Read... fills an
// optional member and is quiet while it is absent. The caller decides what a failure leaves
// out: the value, the list element or the whole file.
//
// Depends on: JsonReader (parsing), Log, nlohmann/json (in the .cpp).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class CheckedJson {
public:
    /// Parses `text` (see JsonReader::Parse) whose top must be an object. `file` names it in
    /// messages and `tag` is the log tag they go under; a non-empty `outcome` ends every
    /// message of a reader that gives up on any mistake ("; using the default settings").
    /// Empty, after one logged error, when the text is not JSON or not an object.
    static std::optional<CheckedJson> ParseObject(std::string_view text, std::string file,
                                                  std::string tag, std::string outcome = {});

    /// Whether the value exists (false for a member or element the file lacks).
    bool present() const { return value_ != nullptr; }
    /// The value itself; only while present().
    const nlohmann::json& json() const { return *value_; }
    /// The JSON pointer to the value, "" for the root.
    const std::string& pointer() const { return pointer_; }
    const std::string& file() const;

    /// The member `key` of an object (not present when absent or when this is no object).
    CheckedJson operator[](std::string_view key) const;
    /// The element `index` of an array (not present when out of range or no array).
    CheckedJson operator[](size_t index) const;
    /// Elements of an array or members of an object; 0 for anything else.
    size_t size() const;
    /// The members of an object, by key, in key order.
    std::vector<std::pair<std::string, CheckedJson>> Members() const;

    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;

    // Required values: missing or of the wrong kind → one error "expected <what>", empty.
    /// A finite number.
    std::optional<float> Float(std::string_view what = "a number") const;
    /// A whole number that fits an int.
    std::optional<int> Int(std::string_view what = "an integer") const;
    std::optional<bool> Bool(std::string_view what = "true or false") const;
    std::optional<std::string> String(std::string_view what = "a string") const;
    /// An array of `minCount` to `maxCount` finite numbers written into `out`; answers the
    /// count, or 0 (reported, `out` untouched) for anything else.
    size_t Floats(float* out, size_t minCount, size_t maxCount, std::string_view what) const;
    /// True for an object; otherwise one error "expected <what>".
    bool ExpectObject(std::string_view what = "an object") const;
    /// True for an array; otherwise one error "expected <what>".
    bool ExpectArray(std::string_view what = "a list") const;

    // Optional members: absent leaves `out` as it is and answers true; a value of the right
    // kind is stored and answers true; the wrong kind is reported and answers false.
    bool Read(std::string_view key, float& out, std::string_view what = "a number") const;
    bool Read(std::string_view key, int& out, std::string_view what = "an integer") const;
    bool Read(std::string_view key, bool& out, std::string_view what = "true or false") const;
    bool Read(std::string_view key, std::string& out, std::string_view what = "a string") const;

    /// "<file>: <pointer>: <what>[; <outcome>]", the one form of a content message.
    std::string Message(std::string_view what) const;
    /// Logs Message(what) as an error under the document's tag.
    void Report(std::string_view what) const;

private:
    struct Document;
    CheckedJson(std::shared_ptr<const Document> doc, const nlohmann::json* value,
                std::string pointer);
    /// Reports "expected <what>" (with the value found, when there is one).
    void Expected(std::string_view what) const;

    std::shared_ptr<const Document> doc_;
    const nlohmann::json* value_ = nullptr;
    std::string pointer_;
};

}  // namespace engine
