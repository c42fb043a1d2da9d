// SkinDataManager: loading, merging and the catalogue's questions; see SkinDataManager.h.
#include "skins/SkinDataManager.h"

#include <string>

#include "managers/DeviceInfo.h"
#include "persistence/JsonKel.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

// Loads the heroine and web skin records, keeps the player's marks on them and answers questions
// by walking the lists. Awake runs Load, which fills the built-in lists and lets LoadOnce read or
// create the files, merge them by name and split the heroine records by type. The load has to come
// before the queries, since the lists start empty. Methods that change a mark do so on the shared
// record in place, then write the whole list of that kind. The templates at the top serve both
// kinds, each call passing the function that reads a record's name.
SILK_COMPONENT(SkinDataManager);

namespace {

constexpr const char* kTag = "SkinDataManager";
constexpr const char* kSpiderFile = "SpiderSkin";
constexpr const char* kNetFile = "NetSkin";

// Moves each record into a shared_ptr of its own, so the list returned holds no null entry.
template <class T>
std::vector<std::shared_ptr<T>> Shared(std::vector<T> records) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(records.size());
    for (T& r : records) out.push_back(std::make_shared<T>(std::move(r)));
    return out;
}

// Copies the values out of the shared records for the writer; null entries are skipped.
template <class T>
std::vector<T> Plain(const std::vector<std::shared_ptr<T>>& records) {
    std::vector<T> out;
    out.reserve(records.size());
    for (const auto& r : records) {
        if (r) out.push_back(*r);
    }
    return out;
}

// The built-in catalogue of `name`; empty when the resource is missing (JsonKel logs it).
template <class T>
std::vector<std::shared_ptr<T>> BuiltIn(const char* name) {
    return Shared(JsonKel::OnlyReaderJson<T>(name).value_or(std::vector<T>{}));
}

// The working list takes the built-in order: a saved record of the same name replaces the
// built-in one whole (the last match wins); the built-in list is consumed.
template <class T, class NameOf>
void Merge(std::vector<std::shared_ptr<T>>& working, std::vector<std::shared_ptr<T>>& builtIn,
           NameOf nameOf) {
    // With the built-in resource missing, the working list stays as it is; going on would replace
    // it with an empty one.
    if (builtIn.empty()) return;
    for (auto& entry : builtIn) {
        for (const auto& saved : working) {
            // Built-in A, B, C with saved C, X, A gives saved A, built-in B, saved C. The search
            // doesn't stop at a match, and the name compared stays the same after the replacement,
            // so a later duplicate still takes over.
            if (saved && nameOf(*saved) == nameOf(*entry)) entry = saved;
        }
    }
    working = builtIn;
    builtIn.clear();
}

template <class P, class N, class NameOf>
P FindByName(const std::vector<P>& list, N name, NameOf nameOf) {
    for (const auto& r : list) {
        if (r && nameOf(*r) == name) return r;
    }
    return nullptr;
}

// Counts only available records earned by getType. With num 2 and the records owned, match, other
// method, match, the fourth one's name is returned. A num below 1 never equals the count, so it
// gives the default name, as a list that is too short does.
template <class P, class N, class NameOf>
N NthAvailable(const std::vector<P>& list, int num, GetMethod getType, NameOf nameOf) {
    int seen = 0;
    for (const auto& r : list) {
        if (!r || !r->IsAvailable() || r->getMethod != getType) continue;
        if (++seen == num) return nameOf(*r);
    }
    return N{};
}

template <class P, class N, class NameOf>
int AvailableBefore(const std::vector<P>& list, N name, NameOf nameOf) {
    // Starting at 1 makes the result a position: for available A, owned B and then C, asking for C
    // gives 2. The named record is not counted itself, and the way of earning plays no part.
    int count = 1;
    for (const auto& r : list) {
        if (!r) continue;
        if (nameOf(*r) == name) break;
        if (r->IsAvailable()) ++count;
    }
    return count;
}

constexpr auto kSpiderName = [](const SpiderSkin& s) { return s.spiderSkinName; };
constexpr auto kNetName = [](const NetSkin& s) { return s.netSkinName; };

}  // namespace

void SkinDataManager::Describe(engine::TypeBuilder<SkinDataManager>& t) {
    t.Field("errorNumber", &SkinDataManager::errorNumber);
}

void SkinDataManager::Awake() {
    Load();
}

void SkinDataManager::Load() {
    spiderSkinListInResources = BuiltIn<SpiderSkin>(kSpiderFile);
    netSkinListInResources = BuiltIn<NetSkin>(kNetFile);
    try {
        LoadOnce();
    } catch (const std::exception& e) {
        // errorNumber is not reset in this code, so once a load has failed, a later failing Load
        // logs and stops here without another rebuild.
        if (errorNumber != 0) {
            engine::Log::Error(kTag,
                               std::string("the skin files cannot be read again: ") + e.what());
            return;
        }
        errorNumber = 1;
        engine::Log::Error(kTag, std::string("the skin files cannot be read (") + e.what() +
                                     "); both are made again from the built-in catalogue");
        // Clearing the flag sends the next LoadOnce down the branch that writes the files instead
        // of the one that reads them.
        SaveKeys::FirstReadJson.Write(false);
        // Merge empties a built-in list once it has used it, so one already consumed must be read
        // again before the retry.
        if (spiderSkinListInResources.empty()) {
            spiderSkinListInResources = BuiltIn<SpiderSkin>(kSpiderFile);
        }
        if (netSkinListInResources.empty()) netSkinListInResources = BuiltIn<NetSkin>(kNetFile);
        try {
            LoadOnce();
        } catch (const std::exception& again) {
            engine::Log::Error(kTag,
                               std::string("the skin files cannot be made again: ") + again.what());
        }
    }
}

void SkinDataManager::LoadOnce() {
    if (!SaveKeys::FirstReadJson.Read()) {
        SaveKeys::FirstReadJson.Write(true);
        if (spiderSkinList.empty()) {
            // Reads the catalogue afresh, because Merge below consumes the built-in lists filled
            // by Load.
            spiderSkinList = BuiltIn<SpiderSkin>(kSpiderFile);
            netSkinList = BuiltIn<NetSkin>(kNetFile);
        }
        WriteSpiderJsonData();
        WriteNetJsonData();
    } else if (spiderSkinList.empty()) {
        // Only an empty heroine list leads here; a repeated Load otherwise merges the records
        // already in memory. An exception from these reads leaves before either merge, and Load
        // catches it.
        spiderSkinList = Shared(JsonKel::ReaderJson<SpiderSkin>(kSpiderFile));
        netSkinList = Shared(JsonKel::ReaderJson<NetSkin>(kNetFile));
    }
    Merge(spiderSkinList, spiderSkinListInResources, kSpiderName);
    Merge(netSkinList, netSkinListInResources, kNetName);
    // Must follow the merge, which can change which record objects spiderSkinList holds.
    UpdateSpiderlList();
}

void SkinDataManager::Update() {
    if (!DeviceInfo::IsEditor() || !engine::Input::GetKeyDown(engine::KeyCode::S)) return;
    std::string normal = "普通皮肤";
    for (const auto& s : spiderNormalSkinList) normal += " " + engine::EnumName(s->spiderSkinName);
    std::string special = "特殊皮肤";
    for (const auto& s : spiderSpecialSkinList) {
        special += " " + engine::EnumName(s->spiderSkinName);
    }
    engine::Log::Info(kTag, normal);
    engine::Log::Info(kTag, special);
    engine::Log::Info(kTag, "蜘蛛网皮肤");
    for (const auto& s : netSkinList) {
        engine::Log::Info(kTag, engine::EnumName(s->netSkinName) + "   " +
                                    (s->isGet ? "True" : "False") + "   " +
                                    (s->getHalf ? "True" : "False"));
    }
}

SpiderSkinName SkinDataManager::GetUsingSpiderSkin() const {
    for (const auto& s : spiderSkinList) {
        if (s && s->isUsing) return s->spiderSkinName;
    }
    return SpiderSkinName::Normal_normal;
}

NetSkinName SkinDataManager::GetUsingNetSKin() const {
    for (const auto& s : netSkinList) {
        if (s && s->isUsing) return s->netSkinName;
    }
    return NetSkinName::Normal_normal;
}

void SkinDataManager::UseSpiderSkin(SpiderSkinName name) {
    // Visits every record, so the old mark is cleared in the same pass. A name not in the list
    // leaves none worn, and GetUsingSpiderSkin then answers Normal_normal.
    for (const auto& s : spiderSkinList) {
        if (s) s->isUsing = s->spiderSkinName == name;
    }
    SaveManager::KelInstance()->spiderSkinName = name;
    WriteSpiderJsonData();
}

void SkinDataManager::UseNetSkin(NetSkinName name) {
    for (const auto& s : netSkinList) {
        if (s) s->isUsing = s->netSkinName == name;
    }
    WriteNetJsonData();
}

void SkinDataManager::GetSpiderSkin(SpiderSkinName name) {
    const SpiderSkinPtr skin = FindSpiderSkin(name);
    if (!skin) return;
    // Set before UseSpiderSkin, whose single write then saves both the owned and the worn mark.
    skin->isGet = true;
    UseSpiderSkin(name);
}

void SkinDataManager::GetNetSkin(NetSkinName name) {
    const NetSkinPtr skin = FindNetSkin(name);
    if (!skin) return;
    skin->isGet = true;
    UseNetSkin(name);
}

void SkinDataManager::SetOneSpiderSkinToGetHalf(SpiderSkinName name) {
    const SpiderSkinPtr skin = FindSpiderSkin(name);
    if (!skin) return;
    skin->getHalf = true;
    WriteSpiderJsonData();
}

void SkinDataManager::SetOneNetSkinToGetHalf(NetSkinName name) {
    const NetSkinPtr skin = FindNetSkin(name);
    if (!skin) return;
    skin->getHalf = true;
    WriteNetJsonData();
}

SpiderSkinName SkinDataManager::GetOneNoHaveSpiderSkinName(int num, GetMethod getType) const {
    return NthAvailable<SpiderSkinPtr, SpiderSkinName>(spiderSkinList, num, getType, kSpiderName);
}

NetSkinName SkinDataManager::GetOneNoHaveNetSKinName(int num, GetMethod getType) const {
    return NthAvailable<NetSkinPtr, NetSkinName>(netSkinList, num, getType, kNetName);
}

int SkinDataManager::GainHowManySpiderSkinsNotHave(SpiderSkinName name) const {
    return AvailableBefore(spiderSpecialSkinList, name, kSpiderName);
}

int SkinDataManager::GainHowManyNetSkinsNotHave(NetSkinName name) const {
    return AvailableBefore(netSkinList, name, kNetName);
}

bool SkinDataManager::IsAllNormalSpiderSKinHave() const {
    for (const auto& s : spiderNormalSkinList) {
        if (!s->isGet) return false;
    }
    return true;
}

bool SkinDataManager::IsAllSpecialSpiderSKinHave() const {
    for (const auto& s : spiderSpecialSkinList) {
        // Only an unowned PassLevel skin that has not been passed over makes this false. Skins
        // earned in other ways don't count, so true does not mean that every special skin is
        // owned.
        if (!s->isGet && s->getMethod == GetMethod::PassLevel && !s->getHalf) return false;
    }
    return true;
}

SkinDataManager::SpiderSkinPtr SkinDataManager::FindSpiderSkin(SpiderSkinName name) const {
    return FindByName(spiderSkinList, name, kSpiderName);
}

SkinDataManager::NetSkinPtr SkinDataManager::FindNetSkin(NetSkinName name) const {
    return FindByName(netSkinList, name, kNetName);
}

void SkinDataManager::UpdateSpiderlList() {
    spiderNormalSkinList.clear();
    spiderSpecialSkinList.clear();
    for (const auto& s : spiderSkinList) {
        // Leaving nulls out here lets the loops over the two split lists use their entries without
        // a check.
        if (!s) continue;
        if (s->type == SkinType::Normal) spiderNormalSkinList.push_back(s);
        if (s->type == SkinType::Special) spiderSpecialSkinList.push_back(s);
    }
}

void SkinDataManager::WriteSpiderJsonData() {
    JsonKel::WriterJson(Plain(spiderSkinList), kSpiderFile);
}

void SkinDataManager::WriteNetJsonData() {
    JsonKel::WriterJson(Plain(netSkinList), kNetFile);
}
