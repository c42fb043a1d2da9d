// SaveManager: key count and skin icons; see SaveManager.h.
#include "persistence/SaveManager.h"

#include <string>

#include "managers/EventManager.h"
#include "persistence/SaveKeys.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Sprite.h"
#include "skins/SkinDataManager.h"

// Keeps a small persistent count in memory and picks sprites out of lists by name. The count is
// read through keyNum and changed through SetKeyNum, which tells listeners first and then updates
// the cached field and the store together. The four sprite getters differ only in list, index and
// name suffix; they all end in Find, which falls back to the list's first entry.
SILK_COMPONENT(SaveManager);

namespace {

constexpr std::string_view kTag = "SaveManager";
constexpr int kMaxKeys = 3;

}  // namespace

void SaveManager::Describe(engine::TypeBuilder<SaveManager>& t) {
    t.Field("netSkinList", &SaveManager::netSkinList)
        .Field("netSkinOutLineList", &SaveManager::netSkinOutLineList)
        .Field("spiderSkinList", &SaveManager::spiderSkinList)
        .Field("spiderSkinOutLineList", &SaveManager::spiderSkinOutLineList);
}

void SaveManager::Start() {
    const SkinDataManager* skins = SkinDataManager::KelInstance();
    netSkinName = skins->GetUsingNetSKin();
    spiderSkinName = skins->GetUsingSpiderSkin();
}

int SaveManager::keyNum() {
    if (_keyNum == 0 && !isAnnouncing_) _keyNum = SaveKeys::KeyNum.Read();
    return _keyNum;
}

void SaveManager::SetKeyNum(int value) {
    // Compared with the count as read, not the raw cache: an unread cache of 0 would
    // announce using up a stored key as an addition.
    const int previous = keyNum();
    const EventID change = previous < value ? EventID::KeyAdd : EventID::KeyConsume;
    // Saved first, so no key is announced that a kill could take back; the cached count
    // changes only after the announcement, as listeners find the slot that changes from the
    // count they read.
    const int stored = value > kMaxKeys ? previous : SaveKeys::KeyNum.Write(value);
    isAnnouncing_ = true;
    try {
        EventManager::Broadcast(change);
    } catch (...) {
        isAnnouncing_ = false;
        _keyNum = stored;
        throw;
    }
    isAnnouncing_ = false;
    _keyNum = stored;
}

std::shared_ptr<const engine::Sprite> SaveManager::GetSpiderSkinSprite(std::string_view name) {
    return Find(spiderSkinList, name, 0, "spiderSkinList");
}

std::shared_ptr<const engine::Sprite> SaveManager::GetSpiderSkinOutLineSprite(
    std::string_view name) {
    // The joined string is a temporary that lives until Find returns, long enough for the view.
    // "Special_Poison" searches for "Special_PoisonOutLine".
    return Find(spiderSkinOutLineList, std::string(name) + "OutLine", 1, "spiderSkinOutLineList");
}

std::shared_ptr<const engine::Sprite> SaveManager::GetNetSkinSprite(std::string_view name) {
    return Find(netSkinList, name, 2, "netSkinList");
}

std::shared_ptr<const engine::Sprite> SaveManager::GetNetSkinOutLineSprite(std::string_view name) {
    return Find(netSkinOutLineList, std::string(name) + "OutLine", 3, "netSkinOutLineList");
}

std::shared_ptr<const engine::Sprite> SaveManager::Find(const SpriteList& list,
                                                        std::string_view name, int listIndex,
                                                        std::string_view listName) {
    for (const auto& sprite : list) {
        // Null entries are skipped because their name cannot be read.
        if (sprite && sprite->name == name) return sprite;
    }
    // Every shop and reward panel still gets a picture for a skin without an icon.
    if (!list.empty()) return list.front();
    // Each list needs its own index from 0 to 3; a shared one would let the first empty list
    // silence the other's warning.
    if (!reportedEmpty_[listIndex]) {
        reportedEmpty_[listIndex] = true;
        engine::Log::Warning(kTag, "No icons in " + std::string(listName) + " (asked for " +
                                       std::string(name) + "); skin pictures stay empty");
    }
    return nullptr;
}
