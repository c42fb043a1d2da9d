// RecordJson: authored records (types described with RecordBuilder, lists of them, plain
// values) to and from JSON text, by field name, enumerations as integers.
//
// Writing keeps the described member order, so a file reads like its record; floats are
// written as the shortest decimal that reads back as the same float. Reading fills what the
// text has: a member the text lacks keeps the field's default, unknown members are ignored, a
// wrong JSON type throws RecordJsonError naming the source and the JSON pointer. A value that
// no member of its (registered) enumeration has refuses the list element holding it: that
// element is logged and left out, the other elements load; outside any list the read throws.
// Text nested too deep or not JSON at all throws (see JsonReader).
//
// Depends on: TypeRegistry (field descriptions), nlohmann/json (in the .cpp only).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct FieldType;

class RecordJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordJson {
public:
    /// `value` (of the described `type`) as compact JSON text. Throws RecordJsonError for a
    /// field kind JSON cannot hold or text that is not UTF-8.
    static std::string Write(const FieldType& type, const void* value);
    /// Parses `text` into `value`; `source` names the text in errors.
    static void Read(const FieldType& type, void* value, std::string_view text,
                     std::string_view source);
};

}  // namespace engine
