// EventManager: the table, the shared checks with their messages, and the readable names of
// callback types used in those messages.
#include "managers/EventManager.h"

#include <cstdlib>
#include <exception>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "platform/foundation/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace {

constexpr const char* kTag = "EventManager";

std::unordered_map<std::type_index, std::string>& TypeNames() {
    static std::unordered_map<std::type_index, std::string> names = {
        {typeid(int), "int"},
        {typeid(float), "float"},
        {typeid(double), "double"},
        {typeid(bool), "bool"},
        {typeid(std::string), "std::string"},
        {typeid(engine::Object), "Object"},
        {typeid(engine::SceneObject), "SceneObject"},
        {typeid(engine::Transform), "Transform"},
        {typeid(engine::Component), "Component"},
    };
    return names;
}

std::string Demangled(const char* mangled) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && out) return out.get();
#endif
    return mangled;
}

}  // namespace

void EventManager::Broadcast(EventID eventId) {
    bool found = false;
    Stored stored = Fetch(eventId, found);
    if (!found) return;
    if (!stored || stored->type.id != typeid(CallBack<>)) ThrowBroadcastTypeError(eventId);
    for (const auto& target : static_cast<const ListenersOf<>&>(*stored).targets) target();
}

// The table lives in a function so that it exists from the first call, whenever that is.
std::unordered_map<EventID, EventManager::Stored>& EventManager::EventTable() {
    static std::unordered_map<EventID, Stored> m_EventTable;
    return m_EventTable;
}

// Every use of an id starts here: listeners whose owner is gone are dropped, and an entry left
// without listeners is deleted, as if they had removed themselves.
EventManager::Stored* EventManager::LiveEntry(EventID eventId) {
    auto& table = EventTable();
    auto it = table.find(eventId);
    if (it == table.end()) return nullptr;
    Stored& stored = it->second;
    if (!stored) return &stored;
    size_t alive = stored->CountAlive();
    if (alive == stored->size()) return &stored;
    engine::Log::Warning(kTag, std::to_string(stored->size() - alive) + " listener(s) of " +
                                   EventIDName(eventId) +
                                   " dropped: destroyed without removing themselves");
    if (alive == 0) {
        table.erase(it);
        return nullptr;
    }
    stored = stored->Alive();
    return &stored;
}

EventManager::Stored EventManager::OnListenerAdding(EventID eventId, const CallBackType& type) {
    Stored* entry = LiveEntry(eventId);
    if (!entry) {
        EventTable()[eventId] = nullptr;
        return nullptr;
    }
    if (*entry && (*entry)->type.id != type.id) {
        throw EventBusError("尝试为事件" + EventIDName(eventId) +
                            "添加不同类型的委托，当前事件所对应的委托是" + (*entry)->type.name() +
                            "，要添加的委托类型为" + type.name());
    }
    return *entry;
}

EventManager::Stored EventManager::OnListenerRemoving(EventID eventId, const CallBackType& type) {
    Stored* entry = LiveEntry(eventId);
    if (!entry) throw EventBusError("移除监听错误：没有事件码" + EventIDName(eventId));
    if (!*entry)
        throw EventBusError("移除监听错误：事件" + EventIDName(eventId) + "没有对应的委托");
    if ((*entry)->type.id != type.id) {
        throw EventBusError("移除监听错误：尝试为事件" + EventIDName(eventId) +
                            "移除不同类型的委托，当前委托类型为" + (*entry)->type.name() +
                            "，要移除的委托类型为" + type.name());
    }
    return *entry;
}

void EventManager::OnListenerRemoved(EventID eventId) {
    auto& table = EventTable();
    auto it = table.find(eventId);
    if (it != table.end() && !it->second) table.erase(it);
}

void EventManager::Store(EventID eventId, Stored listeners) {
    EventTable()[eventId] = std::move(listeners);
}

EventManager::Stored EventManager::Fetch(EventID eventId, bool& found) {
    Stored* entry = LiveEntry(eventId);
    found = entry != nullptr;
    return found ? *entry : nullptr;
}

void EventManager::ThrowBroadcastTypeError(EventID eventId) {
    throw EventBusError("广播事件错误：事件" + EventIDName(eventId) + "对应委托具有不同的类型");
}

// With nobody listening, a cut-in has nothing to show and the rest of the caller's work goes on
// at once. It runs inside the caller's frame, so a failure there is logged and not passed on.
void EventManager::RunContinuation(const CallBack<>& continuation) {
    try {
        continuation();
    } catch (const std::exception& ex) {
        engine::Log::Error(kTag, std::string("转换错误: ") + ex.what());
    } catch (...) {
        engine::Log::Error(kTag, "转换错误");
    }
}

void EventManager::SetTypeName(std::type_index type, std::string name) {
    TypeNames()[type] = std::move(name);
}

std::string EventManager::TypeName(std::type_index type) {
    const auto& names = TypeNames();
    if (auto it = names.find(type); it != names.end()) return it->second;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    if (const engine::EnumInfo* e = registry.FindEnum(type)) return e->name;
    if (const engine::TypeInfo* t = registry.Find(type)) return t->name();
    return Demangled(type.name());
}
