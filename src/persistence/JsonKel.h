// JsonKel: reads and writes a list of records as a JSON array, from a built-in text resource or
// from a file beside the persistent-data directory (the skin catalogue and the player's flags).
//
// A record is a plain struct that describes its public fields with a Describe, as records inside
// components do:
//
//     struct SpiderSkin {
//         int ID = 0;
//         bool isGet = false;
//         static void Describe(engine::RecordBuilder<SpiderSkin>& r) {
//             r.Field("ID", &SpiderSkin::ID).Field("isGet", &SpiderSkin::isGet);
//         }
//     };
//
// Each element of the array is an object with one member per described field, by name. Stored
// kinds: bool, int, float, double, string, enumerations (written and read as their integer
// values), lists and nested records. On reading, a member the file lacks keeps the field's
// default and members the record does not describe are ignored; a member of the wrong JSON type
// is an error. A record whose enumeration field holds a value its enumeration has no member for
// (77, -1) is refused: logged and left out of the list, while the other records load.
//
// The file of a list named N is the persistent-data directory path, without a trailing
// separator, followed directly by N and ".json": for a directory ".../files" the file of
// "SpiderSkin" is ".../filesSpiderSkin.json", beside that directory and not inside it. Saves on
// players' devices already live there, so the rule stays.
//
// Depends on Resources/TextAsset (built-in lists), DataDirectory and AtomicFile (files), the
// engine's field records, and Log.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/TypeRegistry.h"

/// A list that cannot be read: a file that is missing or unreadable, text that is not JSON, or
/// JSON that does not have the record's shape. what() names the file and the JSON pointer.
class JsonKelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonKel {
public:
    /// The list held by the read-only text resource `jsonName` (assets/<jsonName>.json or .txt).
    /// No such resource: logs "读取失败" and returns nullopt. Throws JsonKelError when the text
    /// is not a JSON array of T.
    template <class T>
    static std::optional<std::vector<T>> OnlyReaderJson(std::string_view jsonName);

    /// The list in the file of `jsonName` (see FilePath). When no file is there, it is first
    /// made from the built-in resource of the same name. Throws JsonKelError when the file is
    /// still missing, cannot be read or does not hold a JSON array of T.
    template <class T>
    static std::vector<T> ReaderJson(std::string_view jsonName);

    /// Replaces the file of `jsonName` with `list` as JSON text, all or nothing: a crash or a
    /// full disk mid-write leaves the old file whole. Returns false on any failure, never
    /// throws.
    template <class T>
    static bool WriterJson(const std::vector<T>& list, std::string_view jsonName);

    /// The persistent-data directory path (trailing separators dropped) + `jsonName` + ".json",
    /// concatenated with no separator.
    static std::filesystem::path FilePath(std::string_view jsonName);

    /// `list` as compact JSON text. Throws JsonKelError for a field kind JSON does not hold.
    template <class T>
    static std::string ToJson(const std::vector<T>& list);
    /// The list in `text`; `source` names it in error messages. Throws JsonKelError.
    template <class T>
    static std::vector<T> FromJson(std::string_view text, std::string_view source = "JSON text");

private:
    // The record-independent work, over the engine's description of std::vector<T>.
    static std::string WriteList(const engine::FieldType& listType, const void* list);
    static void ReadList(const engine::FieldType& listType, void* list, std::string_view text,
                         std::string_view source);
    /// The resource's text, or nullopt after logging "读取失败".
    static std::optional<std::string> ResourceText(std::string_view jsonName);
    static bool FileExists(const std::filesystem::path& file);
    /// The file's text; throws JsonKelError when it cannot be read.
    static std::string FileText(const std::filesystem::path& file);
    static bool WriteFile(const std::filesystem::path& file, const std::string& text);
    /// Logs why the list `jsonName` was not written; returns false.
    static bool WriteFailed(std::string_view jsonName, std::string_view why);
};

template <class T>
std::string JsonKel::ToJson(const std::vector<T>& list) {
    return WriteList(engine::FieldTypeOf<std::vector<T>>(), &list);
}

template <class T>
std::vector<T> JsonKel::FromJson(std::string_view text, std::string_view source) {
    std::vector<T> list;
    ReadList(engine::FieldTypeOf<std::vector<T>>(), &list, text, source);
    return list;
}

template <class T>
std::optional<std::vector<T>> JsonKel::OnlyReaderJson(std::string_view jsonName) {
    std::optional<std::string> text = ResourceText(jsonName);
    if (!text) return std::nullopt;
    return FromJson<T>(*text, jsonName);
}

template <class T>
std::vector<T> JsonKel::ReaderJson(std::string_view jsonName) {
    const std::filesystem::path file = FilePath(jsonName);
    if (!FileExists(file)) {
        // A missing seed leaves no file; reading it below then reports that.
        if (std::optional<std::vector<T>> seed = OnlyReaderJson<T>(jsonName)) {
            WriterJson(*seed, jsonName);
        }
    }
    return FromJson<T>(FileText(file), file.string());
}

template <class T>
bool JsonKel::WriterJson(const std::vector<T>& list, std::string_view jsonName) {
    try {
        return WriteFile(FilePath(jsonName), ToJson(list));
    } catch (const std::exception& e) {
        return WriteFailed(jsonName, e.what());
    } catch (...) {
        return WriteFailed(jsonName, "unknown error");
    }
}
