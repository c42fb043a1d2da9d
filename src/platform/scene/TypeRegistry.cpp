/*
 * Finds, reads and copies component fields through type-erased records, and holds the single
 * registry of those records. A TypeInfo stores only the members its own type declared, so lookups
 * walk the base() chain, which is resolved through the registry at each step. CopyFields first
 * copies plain values, then RepointRefs walks source and copy side by side to redirect references.
 */
#include "platform/scene/TypeRegistry.h"

#include <cassert>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/scene/EventList.h"

namespace engine {

std::optional<int> EnumInfo::ValueOf(std::string_view member) const {
    for (const auto& [n, v] : members) {
        if (n == member) return v;
    }
    return std::nullopt;
}

// When several members share a value, the first one listed wins. The returned pointer refers into
// members and lasts only as long as that entry.
const char* EnumInfo::NameOf(int value) const {
    for (const auto& [n, v] : members) {
        if (v == value) return n.c_str();
    }
    return nullptr;
}

std::optional<double> FieldInfo::ReadNumber(Component& c) const {
    void* p = AddressIn(c);
    switch (type->kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(p) ? 1.0 : 0.0;
        case FieldKind::Int:
            return *static_cast<int*>(p);
        case FieldKind::Float:
            return *static_cast<float*>(p);
        case FieldKind::Double:
            return *static_cast<double*>(p);
        case FieldKind::Enum:
            return type->getEnum(p);
        default:
            return std::nullopt;
    }
}

bool FieldInfo::WriteNumber(Component& c, double value) const {
    void* p = AddressIn(c);
    switch (type->kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(p) = value != 0.0;
            return true;
        // The cast drops the fraction toward zero, so 2.9 stores 2 and -2.9 stores -2; the value
        // must fit in an int.
        case FieldKind::Int:
            *static_cast<int*>(p) = static_cast<int>(value);
            return true;
        case FieldKind::Float:
            *static_cast<float*>(p) = static_cast<float>(value);
            return true;
        case FieldKind::Double:
            *static_cast<double*>(p) = value;
            return true;
        default:
            return false;
    }
}

// --- copying ------------------------------------------------------------------------------

namespace {

// Reads ids from src and writes the mapped objects into dst. Lists must already have equal sizes,
// which the plain copy in CopyFields ensures. If the remap turns 5 into 12 and leaves 9 alone, a
// list of references to 5 and 9 becomes 12 and 9.
void RepointRefs(const FieldType& type, const void* src, void* dst, const RefRemap& remap) {
    switch (type.kind) {
        case FieldKind::ObjectRef: {
            ObjectId mapped = remap.Map(type.getRef(src));
            type.setRef(dst, Object::Find(mapped));
            break;
        }
        case FieldKind::List: {
            size_t n = type.size(src);
            for (size_t i = 0; i < n; ++i) {
                RepointRefs(*type.element, type.at(const_cast<void*>(src), i), type.at(dst, i),
                            remap);
            }
            break;
        }
        case FieldKind::Record:
            for (const FieldInfo& f : *type.recordFields()) {
                if (!f.type->hasRefs) continue;
                RepointRefs(*f.type, f.address(const_cast<void*>(src)), f.address(dst), remap);
            }
            break;
        case FieldKind::Events:
            static_cast<EventList*>(dst)->CopyFrom(*static_cast<const EventList*>(src), remap);
            break;
        default:
            break;
    }
}

}  // namespace

void TypeInfo::CopyFields(const Component& src, Component& dst, const RefRemap& remap) const {
    // AddressIn needs a non-const component; the source is only read through it.
    auto& s = const_cast<Component&>(src);
    for (const FieldInfo* f : AllFields()) {
        const void* from = f->AddressIn(s);
        void* to = f->AddressIn(dst);
        // A direct event list skips the plain copy, since CopyFrom receives both the source and
        // the remap.
        if (f->type->kind == FieldKind::Events) {
            RepointRefs(*f->type, from, to, remap);
            continue;
        }
        f->type->copy(from, to);
        if (f->type->hasRefs) RepointRefs(*f->type, from, to, remap);
    }
}

// --- lookups ------------------------------------------------------------------------------

const TypeInfo* TypeInfo::base() const {
    // An unregistered base yields null, which ends the chain walks below just as having no base
    // does.
    return baseType_ ? TypeRegistry::Get().Find(*baseType_) : nullptr;
}

// Searches from the derived type upward, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const FieldInfo& f : t->fields_) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const OperationInfo& op : t->operations_) {
            if (op.name == name) return &op;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // The chain was gathered from derived to base, so it is walked backwards to put base fields
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& f : (*it)->fields_) out.push_back(&f);
    }
    return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        // Comparing addresses is enough because lookups hand out pointers to the registry's own
        // records, not copies.
        if (t == &other) return true;
    }
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call, so static registrations in different .cpp files can run in any
    // order.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name_ = name;
    info->cppType_ = type;
    // The record lives on the heap, so this pointer stays valid in both maps while types_ grows.
    TypeInfo* raw = info.get();
    assert(!byName_.count(name) && "component type registered twice");
    types_.push_back(std::move(info));
    byName_[name] = raw;
    byType_.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

void TypeRegistry::RegisterEnum(std::type_index type, EnumInfo info) {
    // Registering the same type again replaces its earlier entry.
    enums_[type] = std::move(info);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::string TypeRegistry::EnumMemberName(std::type_index type, int value) const {
    const EnumInfo* info = FindEnum(type);
    const char* member = info ? info->NameOf(value) : nullptr;
    return member ? member : std::to_string(value);
}

}  // namespace engine
