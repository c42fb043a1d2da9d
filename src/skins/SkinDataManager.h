// SkinDataManager: the heroine-skin and web-skin catalogues with the player's state (owned,
// worn, passed over). It loads them when created, from the skin files merged with the built-in
// catalogue (the text resources "SpiderSkin" and "NetSkin"), writes a file back after every
// change of its kind, and answers the questions the reward and shop screens ask: which skin is
// next to offer for a way of earning, how many skins lie ahead of one, whether a group is all
// owned.
//
// Merge: the working list follows the built-in order; a saved record whose name matches a
// built-in one replaces it whole (the last match wins), so saved state survives, skins new to
// the catalogue come in with their built-in state, and saved skins the catalogue dropped go.
// A load that fails (a corrupt file) is retried once through a rebuild of both files from the
// built-in catalogue; a second failure leaves the catalogue as far as it got.
//
// The records are shared (std::shared_ptr): the normal and special lists hold the same records
// as spiderSkinList, and screens may keep them; a change made through any of them is what the
// next write saves.
//
// Desktop builds log the catalogue when S is pressed.
//
// Depends on: MonoSingleton, JsonKel, SaveKeys, SaveManager (the worn heroine skin), Input, Log.
#pragma once

#include <memory>
#include <vector>

#include "managers/MonoSingleton.h"
#include "skins/SkinRecords.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SkinDataManager : public VornFramework::MonoSingleton<SkinDataManager> {
public:
    using SpiderSkinPtr = std::shared_ptr<SpiderSkin>;
    using NetSkinPtr = std::shared_ptr<NetSkin>;

    /// Built-in heroine catalogue while loading; empty after the merge.
    std::vector<SpiderSkinPtr> spiderSkinListInResources;
    /// The heroine catalogue with the player's state, in built-in order.
    std::vector<SpiderSkinPtr> spiderSkinList;
    /// The Normal records of spiderSkinList (same records, same order).
    std::vector<SpiderSkinPtr> spiderNormalSkinList;
    /// The Special records of spiderSkinList.
    std::vector<SpiderSkinPtr> spiderSpecialSkinList;
    /// Built-in web catalogue while loading; empty after the merge.
    std::vector<NetSkinPtr> netSkinListInResources;
    /// The web catalogue with the player's state.
    std::vector<NetSkinPtr> netSkinList;
    /// 0 until a load has failed once, then 1 (one retry at most).
    int errorNumber = 0;

    static void Describe(engine::TypeBuilder<SkinDataManager>& t);

    void Awake() override;
    void Update() override;

    /// Loads both catalogues (what Awake does): files merged with the built-in catalogue.
    void Load();

    /// First worn heroine skin, or Normal_normal.
    SpiderSkinName GetUsingSpiderSkin() const;
    /// First worn web skin, or Normal_normal.
    NetSkinName GetUsingNetSKin() const;
    /// Wears `name` (clears every other record's worn mark), tells SaveManager, writes the file.
    void UseSpiderSkin(SpiderSkinName name);
    /// Wears `name` among the web skins and writes the file. SaveManager's worn web skin is the
    /// caller's to set.
    void UseNetSkin(NetSkinName name);
    /// Owns and wears the first record of that name; a name not in the catalogue changes nothing.
    void GetSpiderSkin(SpiderSkinName name);
    void GetNetSkin(NetSkinName name);
    /// Marks the first record of that name passed over and writes its file.
    void SetOneSpiderSkinToGetHalf(SpiderSkinName name);
    void SetOneNetSkinToGetHalf(NetSkinName name);

    /// The num-th (from 1) heroine skin, in catalogue order, that is neither owned nor passed
    /// over and is earned by `getType`; Normal_normal when there are fewer.
    SpiderSkinName GetOneNoHaveSpiderSkinName(int num, GetMethod getType) const;
    NetSkinName GetOneNoHaveNetSKinName(int num, GetMethod getType) const;
    /// 1 + the available special heroine skins before the first one named `name` (the whole
    /// list's when none is).
    int GainHowManySpiderSkinsNotHave(SpiderSkinName name) const;
    /// The same over the whole web catalogue.
    int GainHowManyNetSkinsNotHave(NetSkinName name) const;
    /// Every normal heroine skin is owned (true for none).
    bool IsAllNormalSpiderSKinHave() const;
    /// No special heroine skin is left to be earned by passing levels.
    bool IsAllSpecialSpiderSKinHave() const;

    /// The record of that name, or null.
    SpiderSkinPtr FindSpiderSkin(SpiderSkinName name) const;
    NetSkinPtr FindNetSkin(NetSkinName name) const;

    /// Rebuilds the normal and special lists from spiderSkinList by type.
    void UpdateSpiderlList();
    /// Writes the heroine file / the web file (a failed write is logged by JsonKel, not raised).
    void WriteSpiderJsonData();
    void WriteNetJsonData();

private:
    // One pass of the load; throws what the readers throw.
    void LoadOnce();
};
