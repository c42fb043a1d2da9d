// Records to and from JSON through their field descriptions; see RecordJson.h.
#include "platform/content/RecordJson.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/content/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberText.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

// Written with members in their described order, so a file reads like its record.
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

constexpr const char* kTag = "RecordJson";

std::string Message(std::string_view source, const std::string& where, std::string_view what) {
    return std::string(source) + ": " + (where.empty() ? "/" : where) + ": " + std::string(what);
}

[[noreturn]] void Fail(std::string_view source, const std::string& where, std::string_view what) {
    throw RecordJsonError(Message(source, where, what));
}

// A value no member of its enumeration has: the list element holding it is left out, the rest
// of the text still loads. Outside any list it fails the whole read.
struct RefusedElement {
    std::string message;
};

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1, not
// the 0.10000000149011612 of its double value).
double ShortestDouble(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    if (ec == std::errc()) {
        out = NumberText::ParseDouble(std::string_view(buffer, end - buffer)).value_or(out);
    }
    return out;
}

// Walks the described type and returns its JSON. `where` grows by one step per level, as in
// "/items/2/speed", and serves the error for a kind that JSON cannot hold.
OrderedJson WriteValue(const FieldType& type, const void* value, const std::string& where) {
    // The engine's accessors take mutable pointers; nothing below writes through them.
    void* at = const_cast<void*>(value);
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(value);
        case FieldKind::Int:
            return *static_cast<const int*>(value);
        case FieldKind::Float:
            return ShortestDouble(*static_cast<const float*>(value));
        case FieldKind::Double:
            return *static_cast<const double*>(value);
        case FieldKind::String:
            return *static_cast<const std::string*>(value);
        case FieldKind::Enum:
            return type.getEnum(value);
        case FieldKind::List: {
            // Made an array up front: a default-constructed JSON value is null, so an empty list
            // would otherwise be written as null, which ReadValue refuses.
            OrderedJson array = OrderedJson::array();
            const size_t n = type.size(value);
            for (size_t i = 0; i < n; ++i) {
                array.push_back(
                    WriteValue(*type.element, type.at(at, i), where + "/" + std::to_string(i)));
            }
            return array;
        }
        case FieldKind::Record: {
            OrderedJson object = OrderedJson::object();
            for (const FieldInfo& field : *type.recordFields()) {
                object[field.name] =
                    WriteValue(*field.type, field.address(at), where + "/" + field.name);
            }
            return object;
        }
        // Vectors, colours, object references, assets and events end here.
        default:
            throw RecordJsonError(where + ": a " + type.name + " field cannot be stored as JSON");
    }
}

// Takes a JSON integer that fits an int. 3.0 is parsed as floating point and is refused.
int ReadInt(const Json& j, std::string_view source, const std::string& where) {
    // Tested first because is_number_integer() is true for unsigned numbers as well. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range test; compared as uint64_t
    // it falls through to the range error. 2147483647 is the largest value taken.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (j.is_number_integer()) {
        // Reached by negative numbers, which the parser stores as signed; the ones without a minus
        // sign took the branch above.
        const auto i = j.get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    } else {
        Fail(source, where, "expected a whole number");
    }
    Fail(source, where, "number out of the 32-bit range");
}

// Enumerations are stored as their values. A registered enumeration takes only its members'
// values; one the registry does not know takes any int.
void ReadEnum(const FieldType& type, void* value, const Json& j, std::string_view source,
              const std::string& where) {
    if (!j.is_number_integer()) Fail(source, where, "expected a whole number");
    const EnumInfo* info = TypeRegistry::Get().FindEnum(type.enumType);
    const bool fits = j.is_number_unsigned()
                          ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                          : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (!info) {
        if (!fits) Fail(source, where, "number out of the 32-bit range");
        type.setEnum(value, static_cast<int>(j.get<int64_t>()));
        return;
    }
    if (!fits || !info->NameOf(static_cast<int>(j.get<int64_t>()))) {
        throw RefusedElement{
            Message(source, where, info->name + " has no member with value " + j.dump())};
    }
    type.setEnum(value, static_cast<int>(j.get<int64_t>()));
}

void ReadValue(const FieldType& type, void* value, const Json& j, std::string_view source,
               const std::string& where) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) Fail(source, where, "expected true or false");
            *static_cast<bool*>(value) = j.get<bool>();
            return;
        case FieldKind::Int:
            *static_cast<int*>(value) = ReadInt(j, source, where);
            return;
        case FieldKind::Float:
            if (!j.is_number()) Fail(source, where, "expected a number");
            *static_cast<float*>(value) = j.get<float>();
            return;
        case FieldKind::Double:
            if (!j.is_number()) Fail(source, where, "expected a number");
            *static_cast<double*>(value) = j.get<double>();
            return;
        case FieldKind::String:
            if (!j.is_string()) Fail(source, where, "expected a string");
            *static_cast<std::string*>(value) = j.get<std::string>();
            return;
        case FieldKind::Enum:
            ReadEnum(type, value, j, source, where);
            return;
        case FieldKind::List: {
            if (!j.is_array()) Fail(source, where, "expected an array");
            type.resize(value, j.size());
            size_t kept = 0;
            for (size_t i = 0; i < j.size(); ++i) {
                try {
                    ReadValue(*type.element, type.at(value, kept), j[i], source,
                              where + "/" + std::to_string(i));
                    ++kept;
                } catch (const RefusedElement& refused) {
                    Log::Error(kTag, refused.message + "; this element is left out");
                    // The slot may hold part of the refused element: give it a fresh default.
                    type.resize(value, kept);
                    type.resize(value, j.size());
                }
            }
            type.resize(value, kept);
            return;
        }
        case FieldKind::Record:
            if (!j.is_object()) Fail(source, where, "expected an object");
            for (const FieldInfo& field : *type.recordFields()) {
                const auto member = j.find(field.name);
                // A member the text lacks keeps the field's default.
                if (member == j.end()) continue;
                ReadValue(*field.type, field.address(value), *member, source,
                          where + "/" + field.name);
            }
            return;
        default:
            Fail(source, where, "a " + type.name + " field cannot be read from JSON");
    }
}

}  // namespace

std::string RecordJson::Write(const FieldType& type, const void* value) {
    try {
        // dump() is inside the try because it is the step that checks strings for UTF-8. A
        // RecordJsonError from WriteValue is not a json exception and passes through unchanged.
        return WriteValue(type, value, "").dump();
    } catch (const nlohmann::json::exception& e) {
        // Text that is not UTF-8 cannot be written as JSON.
        throw RecordJsonError(e.what());
    }
}

void RecordJson::Read(const FieldType& type, void* value, std::string_view text,
                      std::string_view source) {
    Json j;
    std::string why;
    if (!JsonReader::Parse(text, source, j, &why)) throw RecordJsonError(why);
    try {
        ReadValue(type, value, j, source, "");
    } catch (const RefusedElement& refused) {
        throw RecordJsonError(refused.message);
    }
}

}  // namespace engine
