// The registry of component types and their authored fields and operations.
//
// A component type registers itself once, in its .cpp:
//
//   SILK_COMPONENT(ObjectPool)            // uses ObjectPool::Describe if it has one
//
//   void ObjectPool::Describe(engine::TypeBuilder<ObjectPool>& t) {
//       t.Field("_objectPoolName", &ObjectPool::_objectPoolName);
//       t.Field("template", &ObjectPool::template_);
//   }
//
// Templates are read against these records, Instantiate copies components through them, and
// authored event lists call the "_"-named operations by name. Enumerations register their
// member names (SILK_ENUM) so that content may name members or give their values.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class TypeInfo;
struct FieldInfo;
class EventList;

/// Maps ids of an original tree to ids of its copy; ids outside the tree map to themselves.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual ObjectId Map(ObjectId id) const = 0;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;

    std::optional<int> ValueOf(std::string_view member) const;
    /// Member name of `value`, or null when no member has it.
    const char* NameOf(int value) const;
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    ObjectRef,
    Asset,
    List,
    Record,
    Events
};

/// How one C++ type is read, copied and described. Built once per type by FieldTypeOf<T>().
struct FieldType {
    FieldKind kind;
    std::string name;  // for messages: "float", "Ref<Enemy>", "list of int"
    void (*copy)(const void* src, void* dst) = nullptr;
    bool hasRefs = false;  // copying needs re-pointing of references

    // Enum
    std::type_index enumType = typeid(void);
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
    // ObjectRef: what a path in content resolves to on its target object
    Object* (*resolve)(SceneObject& target) = nullptr;
    ObjectId (*getRef)(const void*) = nullptr;
    /// Stores `target` (null or an object `resolve` could return); false when it does not fit.
    bool (*setRef)(void*, Object* target) = nullptr;
    // Asset: loads by resource path into the field; false (and nothing stored) when missing
    bool (*loadAsset)(void* field, const std::string& path) = nullptr;
    // List
    const FieldType* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // Record
    const std::vector<FieldInfo>* (*recordFields)() = nullptr;
};

struct FieldInfo {
    std::string name;
    const FieldType* type;
    /// Address of the field inside its declaring object (the component or record, as void*).
    std::function<void*(void*)> address;
    /// For component fields: the declaring class's `this` from a Component*.
    void* (*ownerCast)(Component*) = nullptr;

    void* AddressIn(Component& c) const { return address(ownerCast(&c)); }
    /// Number fields as text (for by-name tweens); nullopt for other kinds.
    std::optional<double> ReadNumber(Component& c) const;
    bool WriteNumber(Component& c, double value) const;
};

/// One argument of an operation called from an authored event list.
struct OperationArg {
    enum class Kind { None, Bool, Int, Float, String, Object } kind = Kind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    Ref<SceneObject> objectValue;
};

struct OperationInfo {
    std::string name;
    OperationArg::Kind argKind = OperationArg::Kind::None;
    std::function<void(Component&, const OperationArg&)> invoke;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    std::type_index cppType() const { return cppType_; }
    /// The registered base type, if any (looked up lazily: registration order is free).
    const TypeInfo* base() const;
    std::unique_ptr<Component> Create() const { return factory_(); }
    /// A field of this type or of a base type.
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    /// All fields, base types' first.
    std::vector<const FieldInfo*> AllFields() const;
    /// FrameHookBit mask of the frame hooks this type (or a base class) overrides.
    unsigned frameHooks() const { return frameHooks_; }
    bool IsA(const TypeInfo& other) const;
    /// Copies every registered field from `src` into `dst` (same type), re-pointing references
    /// through `remap`.
    void CopyFields(const Component& src, Component& dst, const RefRemap& remap) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    std::string name_;
    std::type_index cppType_ = typeid(void);
    std::optional<std::type_index> baseType_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    unsigned frameHooks_ = kAllFrameHooks;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T>
    bool Register(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

    void RegisterEnum(std::type_index type, EnumInfo info);
    const EnumInfo* FindEnum(std::type_index type) const;
    /// The member name of `value` in the enumeration registered for `type`, or the value as
    /// a number when no member has it (or the enumeration is not registered).
    std::string EnumMemberName(std::type_index type, int value) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

// --- field types --------------------------------------------------------------------------

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<const T>> : std::true_type {
    using Asset = T;
};

template <class R>
class RecordBuilder;
template <class T>
const FieldType& FieldTypeOf();

/// Loads an asset of type A by resource path; defined by the content layer for each asset type.
template <class A>
std::shared_ptr<const A> LoadAssetForField(const std::string& path);

template <class R>
const std::vector<FieldInfo>* RecordFieldsOf() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        RecordBuilder<R> b(out);
        R::Describe(b);
        return out;
    }();
    return &fields;
}

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = [] {
        FieldType t{};
        t.copy = [](const void* s, void* d) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        if constexpr (std::is_same_v<T, bool>) {
            t.kind = FieldKind::Bool, t.name = "bool";
        } else if constexpr (std::is_same_v<T, int>) {
            t.kind = FieldKind::Int, t.name = "int";
        } else if constexpr (std::is_same_v<T, float>) {
            t.kind = FieldKind::Float, t.name = "float";
        } else if constexpr (std::is_same_v<T, double>) {
            t.kind = FieldKind::Double, t.name = "double";
        } else if constexpr (std::is_same_v<T, std::string>) {
            t.kind = FieldKind::String, t.name = "string";
        } else if constexpr (std::is_same_v<T, Vector2>) {
            t.kind = FieldKind::Vector2, t.name = "Vector2";
        } else if constexpr (std::is_same_v<T, Vector3>) {
            t.kind = FieldKind::Vector3, t.name = "Vector3";
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            t.kind = FieldKind::Quaternion, t.name = "Quaternion";
        } else if constexpr (std::is_same_v<T, Color>) {
            t.kind = FieldKind::Color, t.name = "Color";
        } else if constexpr (std::is_enum_v<T>) {
            t.kind = FieldKind::Enum, t.name = "enum";
            t.enumType = typeid(T);
            t.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
            t.setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            t.kind = FieldKind::ObjectRef, t.name = "reference", t.hasRefs = true;
            t.resolve = [](SceneObject& o) -> Object* {
                if constexpr (std::is_same_v<Target, SceneObject>) {
                    return &o;
                } else if constexpr (std::is_same_v<Target, Transform>) {
                    return &o.transform();
                } else {
                    return o.GetComponent<Target>();
                }
            };
            t.getRef = [](const void* p) { return static_cast<const T*>(p)->id(); };
            t.setRef = [](void* p, Object* target) {
                auto* typed = dynamic_cast<Target*>(target);
                if (target && !typed) return false;
                *static_cast<T*>(p) = T(typed);
                return true;
            };
        } else if constexpr (IsSharedAsset<T>::value) {
            using A = typename IsSharedAsset<T>::Asset;
            t.kind = FieldKind::Asset, t.name = "asset";
            t.loadAsset = [](void* p, const std::string& path) {
                auto asset = LoadAssetForField<A>(path);
                if (!asset) return false;
                *static_cast<T*>(p) = std::move(asset);
                return true;
            };
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Element;
            const FieldType& e = FieldTypeOf<E>();
            t.kind = FieldKind::List, t.name = "list of " + e.name, t.element = &e;
            t.hasRefs = e.hasRefs;
            t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
            t.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
            t.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        } else if constexpr (std::is_same_v<T, EventList>) {
            t.kind = FieldKind::Events, t.name = "event list", t.hasRefs = true;
        } else {
            static_assert(
                requires(RecordBuilder<T> & b) { T::Describe(b); },
                "this C++ type cannot be an authored field; give it a Describe");
            t.kind = FieldKind::Record, t.name = "record";
            t.recordFields = &RecordFieldsOf<T>;
            for (const FieldInfo& f : *RecordFieldsOf<T>())
                t.hasRefs = t.hasRefs || f.type->hasRefs;
        }
        return t;
    }();
    return type;
}

/// Describes the fields of a plain record type (authored structs inside components).
template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo>& out) : out_(out) {}
    template <class M>
    RecordBuilder& Field(std::string name, M R::*member) {
        out_.push_back(
            {std::move(name), &FieldTypeOf<M>(),
             [member](void* owner) -> void* { return &(static_cast<R*>(owner)->*member); },
             nullptr});
        return *this;
    }

private:
    std::vector<FieldInfo>& out_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Fields and operations of the registered base type B are inherited.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType_ = std::type_index(typeid(B));
        return *this;
    }
    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        info_.fields_.push_back(
            {std::move(name), &FieldTypeOf<M>(),
             [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); },
             [](Component* c) -> void* { return static_cast<T*>(c); }});
        return *this;
    }
    /// An operation that authored event lists may call; its name begins with "_".
    TypeBuilder& Operation(std::string name, void (T::*fn)()) {
        return Add(std::move(name), OperationArg::Kind::None,
                   [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& Operation(std::string name, void (T::*fn)(bool)) {
        return Add(
            std::move(name), OperationArg::Kind::Bool,
            [fn](Component& c, const OperationArg& a) { (static_cast<T&>(c).*fn)(a.boolValue); });
    }
    TypeBuilder& Operation(std::string name, void (T::*fn)(int)) {
        return Add(
            std::move(name), OperationArg::Kind::Int,
            [fn](Component& c, const OperationArg& a) { (static_cast<T&>(c).*fn)(a.intValue); });
    }
    TypeBuilder& Operation(std::string name, void (T::*fn)(float)) {
        return Add(
            std::move(name), OperationArg::Kind::Float,
            [fn](Component& c, const OperationArg& a) { (static_cast<T&>(c).*fn)(a.floatValue); });
    }
    TypeBuilder& Operation(std::string name, void (T::*fn)(std::string)) {
        return Add(
            std::move(name), OperationArg::Kind::String,
            [fn](Component& c, const OperationArg& a) { (static_cast<T&>(c).*fn)(a.stringValue); });
    }
    TypeBuilder& Operation(std::string name, void (T::*fn)(SceneObject*)) {
        return Add(std::move(name), OperationArg::Kind::Object,
                   [fn](Component& c, const OperationArg& a) {
                       (static_cast<T&>(c).*fn)(a.objectValue.Get());
                   });
    }

private:
    TypeBuilder& Add(std::string name, OperationArg::Kind kind,
                     std::function<void(Component&, const OperationArg&)> invoke);
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Add(std::string name, OperationArg::Kind kind,
                                    std::function<void(Component&, const OperationArg&)> invoke) {
    info_.operations_.push_back({std::move(name), kind, std::move(invoke)});
    return *this;
}

// Whether T, or a class between it and Component, declares the hook `Name`. A pointer to a
// virtual member cannot be compared (the result is unspecified), but its type names the class
// that declared it. A hook T hides from this code (a private override) counts as declared.
#define SILK_DECLARES_HOOK(Name)                                               \
    template <class T>                                                         \
    constexpr bool Declares##Name() {                                          \
        if constexpr (requires { &T::Name; }) {                                \
            return !std::is_same_v<decltype(&T::Name), void (Component::*)()>; \
        } else {                                                               \
            return true;                                                       \
        }                                                                      \
    }
SILK_DECLARES_HOOK(FixedUpdate)
SILK_DECLARES_HOOK(Update)
SILK_DECLARES_HOOK(LateUpdate)
#undef SILK_DECLARES_HOOK

/// The FrameHookBit mask of the frame hooks T overrides.
template <class T>
constexpr unsigned FrameHooksOf() {
    return (DeclaresFixedUpdate<T>() ? FrameHookBit(FrameHook::FixedUpdate) : 0u) |
           (DeclaresUpdate<T>() ? FrameHookBit(FrameHook::Update) : 0u) |
           (DeclaresLateUpdate<T>() ? FrameHookBit(FrameHook::LateUpdate) : 0u);
}

template <class T>
bool TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Add(std::move(name), typeid(T));
    info.frameHooks_ = FrameHooksOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    } else {
        info.factory_ = [] { return std::unique_ptr<Component>(); };
    }
    TypeBuilder<T> builder(info);
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) T::Describe(builder);
    return true;
}

/// The registered member name of an enumeration value (EnumName(SuperPower::ElasticWeb) is
/// "ElasticWeb"), or its number for a value no member has. Content paths, saved lists and
/// messages all name members this way.
template <class E>
std::string EnumName(E value) {
    static_assert(std::is_enum_v<E>);
    return TypeRegistry::Get().EnumMemberName(typeid(E), static_cast<int>(value));
}

/// Registers an enumeration's members by name: SILK_ENUM(ObjectPoolName, {{"None", 0}, ...}).
template <class E>
bool RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> members) {
    TypeRegistry::Get().RegisterEnum(typeid(E), EnumInfo{std::move(name), std::move(members)});
    return true;
}

}  // namespace engine

#define SILK_CONCAT_INNER(a, b) a##b
#define SILK_CONCAT(a, b) SILK_CONCAT_INNER(a, b)
/// Registers a component type under its C++ name. Put it in the type's .cpp, at namespace scope.
#define SILK_COMPONENT(Type)                                                    \
    [[maybe_unused]] static const bool SILK_CONCAT(silkRegistered_, __LINE__) = \
        ::engine::TypeRegistry::Get().Register<Type>(#Type)
/// Registers an enumeration's member names.
#define SILK_ENUM(Type, ...)                                                        \
    [[maybe_unused]] static const bool SILK_CONCAT(silkEnumRegistered_, __LINE__) = \
        ::engine::RegisterEnum<Type>(#Type, __VA_ARGS__)
