// JsonKel: records to and from JSON through their field descriptions; see JsonKel.h.
#include "persistence/JsonKel.h"

#include "managers/KelReasourcesManager.h"
#include "platform/content/RecordJson.h"
#include "platform/content/TextAsset.h"
#include "platform/foundation/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataDirectory.h"

namespace {

// Holds the record-independent half of the JSON list storage: paths, file access, resource lookup
// and error translation. The header's templates supply a field description and an untyped list
// pointer, so this code is compiled once for all record types. Reading reports trouble by
// exception, or by nullopt for an absent resource, while writing reports it as false.
constexpr std::string_view kTag = "JsonKel";

}  // namespace

std::filesystem::path JsonKel::FilePath(std::string_view jsonName) {
    // The size test keeps a bare "/" from being stripped to nothing: list "A" then maps to
    // "/A.json".
    std::string directory = engine::DataDirectory::Get().string();
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return std::filesystem::path(directory + std::string(jsonName) + ".json");
}

std::string JsonKel::WriteList(const engine::FieldType& listType, const void* list) {
    try {
        return engine::RecordJson::Write(listType, list);
    } catch (const engine::RecordJsonError& e) {
        // Rethrown as JsonKelError so that callers have one exception type to catch for both bad
        // JSON and bad files.
        throw JsonKelError(e.what());
    }
}

void JsonKel::ReadList(const engine::FieldType& listType, void* list, std::string_view text,
                       std::string_view source) {
    try {
        engine::RecordJson::Read(listType, list, text, source);
    } catch (const engine::RecordJsonError& e) {
        throw JsonKelError(e.what());
    }
}

std::optional<std::string> JsonKel::ResourceText(std::string_view jsonName) {
    std::shared_ptr<const engine::TextAsset> asset =
        KelReasourcesManager::Load<engine::TextAsset>(jsonName);
    if (!asset) {
        engine::Log::Error(kTag, "读取失败");
        return std::nullopt;
    }
    // Returned as an owned string, so the text outlives the asset pointer released here.
    return asset->text();
}

bool JsonKel::FileExists(const std::filesystem::path& file) {
    return engine::AtomicFile::Exists(file);
}

std::string JsonKel::FileText(const std::filesystem::path& file) {
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    if (text) return std::move(*text);
    // Existence is checked only after the read has failed, just to choose the message.
    throw JsonKelError(file.string() + (FileExists(file) ? ": cannot be read" : ": no such file"));
}

bool JsonKel::WriteFile(const std::filesystem::path& file, const std::string& text) {
    // AtomicFile logs its own failures.
    return engine::AtomicFile::Write(file, text);
}

bool JsonKel::WriteFailed(std::string_view jsonName, std::string_view why) {
    engine::Log::Error(kTag,
                       "Cannot write the list " + std::string(jsonName) + ": " + std::string(why));
    // The constant false lets WriterJson's catch blocks log and return in one statement.
    return false;
}
