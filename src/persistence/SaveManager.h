// SaveManager: the scene's keeper of the treasure-key count, of the heroine and web skins worn
// now, and of the skin icons, handed out by skin name.
//
// The key count lives in the store under "KeyNum" and is cached here; it holds 0..3 keys. A
// change is stored first and announced after: listeners of KeyAdd / KeyConsume still read the
// previous count from keyNum() (the cache follows once they are done) and find the key slot
// that changes from it, while the store already holds the new count. The cap is kept by
// refusal: a count above 3 is announced and then dropped, so adding a key to 3 keys leaves 3.
//
// The worn-skin fields are copies for the scene; the skin files stay the truth across runs.
//
// Depends on MonoSingleton, EventManager, SaveKeys (Prefs), SkinDataManager and Sprite.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "managers/MonoSingleton.h"

namespace engine {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

// The skin enumerations belong to the skin catalogue; their member values are what the skin
// files store.
enum class NetSkinName : int;
enum class SpiderSkinName : int;

class SaveManager : public VornFramework::MonoSingleton<SaveManager> {
public:
    using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

    /// Web skin worn now: the catalogue's worn web skin from Start on; then set by whoever
    /// puts a web skin on (the victory screen's grant, the web-skin shop, the sign-in reward).
    NetSkinName netSkinName{};
    /// Web-skin icons, each named after its NetSkinName member (scene content).
    SpriteList netSkinList;
    /// Outline web-skin icons, named member name + "OutLine".
    SpriteList netSkinOutLineList;
    /// Heroine skin worn now: the catalogue's from Start on, then set whenever one is put on.
    SpiderSkinName spiderSkinName{};
    /// Heroine-skin icons, each named after its SpiderSkinName member.
    SpriteList spiderSkinList;
    /// Outline heroine-skin icons, named member name + "OutLine".
    SpriteList spiderSkinOutLineList;

    /// Treasure keys held. Reads "KeyNum" (absent: 0) while the cached count is 0, so a count
    /// of 0 is read again on every call.
    int keyNum();
    /// Stores `value` when it is at most 3 (below 0 stores 0), then broadcasts KeyAdd when
    /// `value` is above the cached count, KeyConsume otherwise (equal included); keyNum()
    /// answers the previous count until the broadcast is over.
    void SetKeyNum(int value);

    /// The heroine-skin icon named `name` (a SpiderSkinName member name, "Special_Poison");
    /// the first icon when none has that name; null only for an empty list.
    std::shared_ptr<const engine::Sprite> GetSpiderSkinSprite(std::string_view name);
    /// The outline icon named `name` + "OutLine"; the first outline icon when none is.
    std::shared_ptr<const engine::Sprite> GetSpiderSkinOutLineSprite(std::string_view name);
    /// The web-skin icon named `name` (a NetSkinName member name); the first when none is.
    std::shared_ptr<const engine::Sprite> GetNetSkinSprite(std::string_view name);
    /// The outline web-skin icon named `name` + "OutLine"; the first when none is.
    std::shared_ptr<const engine::Sprite> GetNetSkinOutLineSprite(std::string_view name);

    static void Describe(engine::TypeBuilder<SaveManager>& t);

    /// Takes the worn skins from the skin catalogue, before the first frame of anything that
    /// shows them.
    void Start() override;

private:
    /// In-memory copy of "KeyNum"; 0 means not read yet.
    int _keyNum = 0;
    /// A key change is being announced: keyNum() answers the cached previous count, even 0.
    bool isAnnouncing_ = false;
    /// Whether an empty list has been reported, per list (warned once each).
    bool reportedEmpty_[4] = {false, false, false, false};

    std::shared_ptr<const engine::Sprite> Find(const SpriteList& list, std::string_view name,
                                               int listIndex, std::string_view listName);
};
