#include "platform/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so index 0 also means none
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

ObjectTable& Table() {
    // Never destroyed: objects owned by other statics (cached template prototypes) are freed
    // at exit, possibly after this table would have been, and must still find their slots.
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& slot = t.slots[index];
    slot.object = this;
    id_ = {index, slot.generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& slot = t.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // never hand out generation 0
    t.freeSlots.push_back(id_.index);
    --t.live;
}

Object* Object::Find(ObjectId id) {
    if (!id) return nullptr;
    ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
