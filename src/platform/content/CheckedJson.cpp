// Checked, typed reading of JSON content with one message form; see CheckedJson.h.
#include "platform/content/CheckedJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/content/JsonReader.h"
#include "platform/foundation/Log.h"

namespace engine {

// Turns JSON text into one shared parsed document and hands out views on its values, each holding
// the document, a raw pointer into its tree and the path text. ParseObject makes the root view,
// and indexing and Members derive further views from it. A failed lookup still yields a view, with
// a null value and its full path. Typed getters check kind and range before converting; on failure
// they log through Expected, Report and Message. The tree must not change once views exist, since
// they hold addresses inside it.
struct CheckedJson::Document {
    nlohmann::json root;
    std::string file;
    std::string tag;
    std::string outcome;
};

namespace {

// A key as one JSON pointer step: '~' and '/' would otherwise change where it leads.
std::string PointerStep(std::string_view key) {
    std::string step = "/";
    // One pass over the key, so the '~' of an escape just written is not escaped again: "a/b~c"
    // becomes "/a~1b~0c".
    for (char c : key) {
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else
            step += c;
    }
    return step;
}

}  // namespace

// `value` must point into the tree of `doc`, whose shared ownership keeps it valid, or be null for
// a missing value.
CheckedJson::CheckedJson(std::shared_ptr<const Document> doc, const nlohmann::json* value,
                         std::string pointer)
    : doc_(std::move(doc)), value_(value), pointer_(std::move(pointer)) {}

std::optional<CheckedJson> CheckedJson::ParseObject(std::string_view text, std::string file,
                                                    std::string tag, std::string outcome) {
    auto doc = std::make_shared<Document>();
    doc->file = std::move(file);
    doc->tag = std::move(tag);
    doc->outcome = std::move(outcome);
    std::string why;
    if (!JsonReader::Parse(text, doc->file, doc->root, &why)) {
        // No view exists yet, so this error is put together here instead of going through Report.
        Log::Error(doc->tag, doc->outcome.empty() ? why : why + "; " + doc->outcome);
        return std::nullopt;
    }
    // The root's address stays good for every view because the document lives on the heap and is
    // shared, not copied.
    CheckedJson top(doc, &doc->root, "");
    if (!top.ExpectObject("a JSON object")) return std::nullopt;
    return top;
}

const std::string& CheckedJson::file() const {
    return doc_->file;
}

// Lookups chain through gaps: with no "a" in the root, root["a"]["b"] is a missing view whose
// pointer is "/a/b", so the later error still names the full place.
CheckedJson CheckedJson::operator[](std::string_view key) const {
    const nlohmann::json* member = nullptr;
    if (value_ && value_->is_object()) {
        auto it = value_->find(key);
        if (it != value_->end()) member = &*it;
    }
    return CheckedJson(doc_, member, pointer_ + PointerStep(key));
}

CheckedJson CheckedJson::operator[](size_t index) const {
    const nlohmann::json* element = nullptr;
    // The bounds test has to come first: indexing a const array past its end is undefined in
    // nlohmann/json.
    if (value_ && value_->is_array() && index < value_->size()) element = &(*value_)[index];
    return CheckedJson(doc_, element, pointer_ + "/" + std::to_string(index));
}

size_t CheckedJson::size() const {
    // The kind is tested because nlohmann/json gives a size of 1 for a plain number, string or
    // boolean.
    return value_ && (value_->is_array() || value_->is_object()) ? value_->size() : 0;
}

std::vector<std::pair<std::string, CheckedJson>> CheckedJson::Members() const {
    std::vector<std::pair<std::string, CheckedJson>> members;
    if (!value_ || !value_->is_object()) return members;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        members.emplace_back(it.key(),
                             CheckedJson(doc_, &it.value(), pointer_ + PointerStep(it.key())));
    }
    return members;
}

bool CheckedJson::IsObject() const {
    return value_ && value_->is_object();
}
bool CheckedJson::IsArray() const {
    return value_ && value_->is_array();
}
bool CheckedJson::IsString() const {
    return value_ && value_->is_string();
}
bool CheckedJson::IsNumber() const {
    return value_ && value_->is_number();
}

std::optional<float> CheckedJson::Float(std::string_view what) const {
    if (IsNumber()) {
        const double v = value_->get<double>();
        // Checked as a double before narrowing: 1e39 is finite here but above the largest float
        // (about 3.4e38), so it is reported, not converted.
        if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(v);
        }
    }
    Expected(what);
    return std::nullopt;
}

std::optional<int> CheckedJson::Int(std::string_view what) const {
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this branch comes first. 3000000000 fits uint64_t but exceeds 2147483647 and
    // is reported. A number written 2.0 is stored as floating point and matches neither branch.
    if (value_ && value_->is_number_unsigned()) {
        const auto v = value_->get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value_ && value_->is_number_integer()) {
        const auto v = value_->get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    }
    Expected(what);
    return std::nullopt;
}

std::optional<bool> CheckedJson::Bool(std::string_view what) const {
    if (value_ && value_->is_boolean()) return value_->get<bool>();
    Expected(what);
    return std::nullopt;
}

std::optional<std::string> CheckedJson::String(std::string_view what) const {
    if (IsString()) return value_->get<std::string>();
    Expected(what);
    return std::nullopt;
}

size_t CheckedJson::Floats(float* out, size_t minCount, size_t maxCount,
                           std::string_view what) const {
    // The whole array is checked before anything is written, so one bad element leaves `out` as it
    // was. When this first test fails, `ok` also keeps the loop from touching a null `value_`.
    bool ok = IsArray() && value_->size() >= minCount && value_->size() <= maxCount;
    for (size_t i = 0; ok && i < value_->size(); ++i) {
        const nlohmann::json& e = (*value_)[i];
        ok = e.is_number() && std::isfinite(e.get<double>()) &&
             std::fabs(e.get<double>()) <= std::numeric_limits<float>::max();
    }
    if (!ok) {
        Expected(what);
        return 0;
    }
    // `out` needs room for `maxCount` floats; the size was limited to that above.
    for (size_t i = 0; i < value_->size(); ++i) out[i] = (*value_)[i].get<float>();
    return value_->size();
}

bool CheckedJson::ExpectObject(std::string_view what) const {
    if (IsObject()) return true;
    Expected(what);
    return false;
}

bool CheckedJson::ExpectArray(std::string_view what) const {
    if (IsArray()) return true;
    Expected(what);
    return false;
}

// Absence is settled before Float is called, since Float would report it. A member written as null
// is present, so it is reported as the wrong kind. If this value is no object, every member counts
// as absent and the answer is true; callers that care use ExpectObject first.
bool CheckedJson::Read(std::string_view key, float& out, std::string_view what) const {
    const CheckedJson member = (*this)[key];
    if (!member.present()) return true;
    const std::optional<float> v = member.Float(what);
    if (v) out = *v;
    return v.has_value();
}

bool CheckedJson::Read(std::string_view key, int& out, std::string_view what) const {
    const CheckedJson member = (*this)[key];
    if (!member.present()) return true;
    const std::optional<int> v = member.Int(what);
    if (v) out = *v;
    return v.has_value();
}

bool CheckedJson::Read(std::string_view key, bool& out, std::string_view what) const {
    const CheckedJson member = (*this)[key];
    if (!member.present()) return true;
    const std::optional<bool> v = member.Bool(what);
    if (v) out = *v;
    return v.has_value();
}

bool CheckedJson::Read(std::string_view key, std::string& out, std::string_view what) const {
    const CheckedJson member = (*this)[key];
    if (!member.present()) return true;
    // Not const, unlike in the other overloads, so that the string can be moved out.
    std::optional<std::string> v = member.String(what);
    if (v) out = std::move(*v);
    return v.has_value();
}

std::string CheckedJson::Message(std::string_view what) const {
    std::string message =
        doc_->file + ": " + (pointer_.empty() ? "/" : pointer_) + ": " + std::string(what);
    if (!doc_->outcome.empty()) message += "; " + doc_->outcome;
    return message;
}

void CheckedJson::Report(std::string_view what) const {
    Log::Error(doc_->tag, Message(what));
}

void CheckedJson::Expected(std::string_view what) const {
    std::string message = "expected " + std::string(what);
    // Tells a missing value from a wrong one: "expected a number (missing)" against "expected a
    // number, got " and an excerpt of what was found.
    message += value_ ? ", got " + JsonReader::Excerpt(*value_) : " (missing)";
    Report(message);
}

}  // namespace engine
