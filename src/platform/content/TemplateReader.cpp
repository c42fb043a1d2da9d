/*
 * Builds a prototype tree from template JSON in two passes. The first walks the JSON recursively:
 * each node is created or cloned from a nested template, attached to its parent, then given its
 * properties, components, overrides and children, with field values written straight into the
 * components by their registered types. References to other objects are only queued, since their
 * targets may not exist yet. The second pass resolves the queue against the finished tree. Errors
 * are collected rather than thrown, and a growing error count during a node's own part makes that
 * node drop out, together with its queued references.
 */
#include "platform/content/TemplateReader.h"

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/content/JsonReader.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

using Json = nlohmann::json;

namespace {

std::string Describe(const Json& j) {
    return JsonReader::Excerpt(j);
}

// A reference written as a path; resolved once the whole tree exists.
struct PendingRef {
    // Points into a component of the tree, so the entry has to be erased before that component is
    // destroyed.
    void* address;
    const FieldType* type;
    std::string path;
    // JSON path of the value, kept because an unresolved reference is reported long after the walk
    // has left it.
    std::string where;
    SceneObject* owner;  // the object whose field it is; dropped objects drop their refs
};

// The target of an event call. It needs no FieldType, because the object itself is stored and no
// component is looked up on it.
struct PendingEventTarget {
    Ref<SceneObject>* target;
    std::string path;
    std::string where;
    SceneObject* owner;
};

}  // namespace

// The working state of a single Read call. The two queues fill while nodes are read and are used
// up by ResolveRefs; errors go to the reader, which outlives this object.
struct TemplateReader::Impl {
    TemplateReader& reader;
    SceneObject* root = nullptr;
    std::vector<PendingRef> refs;
    std::vector<PendingEventTarget> eventTargets;
    SceneObject* current = nullptr;  // the object whose components are being read
    int nodeErrors = 0;              // errors in the object being read

    // Logs and stores one message such as "Enemy/Grunt.json: /children/0/colour: unknown key
    // 'colour'"; the root's empty path is shown as "/". Adding to errors_ is also what marks a
    // node as broken, because ReadNode compares the size of that list, so a problem reported only
    // to the log would not drop the object.
    void Error(const std::string& where, const std::string& what) {
        std::string message = reader.file_ + ": " + (where.empty() ? "/" : where) + ": " + what;
        Log::Error("Template", message);
        reader.errors_.push_back(std::move(message));
        ++nodeErrors;
    }

    // --- values ---------------------------------------------------------------------------

    bool ReadFloats(const Json& j, float* out, size_t n, size_t minN, const std::string& where) {
        // Accepts minN to n numbers and leaves the entries of `out` past the array's end
        // untouched, so the caller's initial values act as defaults.
        if (!j.is_array() || j.size() < minN || j.size() > n) {
            Error(where, "expected an array of " + std::to_string(minN) +
                             (minN == n ? "" : " to " + std::to_string(n)) + " numbers, got " +
                             Describe(j));
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                Error(where + "/" + std::to_string(i), "expected a number, got " + Describe(j[i]));
                return false;
            }
            // Written as it goes: a bad third number leaves the first two already stored. Callers
            // therefore pass a local buffer and use it only when the result is true.
            out[i] = j[i].get<float>();
        }
        return true;
    }

    // Writes one JSON value into the field memory at `address`, which must really hold the type
    // that `type` describes, because the casts are unchecked. A value of the wrong JSON type is
    // reported and the field is not assigned. Lists and records call back into this method with a
    // longer `where`, so an error names the exact element, for example
    // "/components/0/Enemy/points/2".
    void ReadValue(const FieldType& type, void* address, const Json& j, const std::string& where) {
        switch (type.kind) {
            case FieldKind::Bool:
                // The numbers 1 and 0 are taken as true and false; 2 or 1.0 is an error.
                if (j.is_boolean()) {
                    *static_cast<bool*>(address) = j.get<bool>();
                } else if (j.is_number_integer() && (j == 0 || j == 1)) {
                    *static_cast<bool*>(address) = j.get<int>() == 1;
                } else {
                    Error(where, "expected true or false, got " + Describe(j));
                }
                return;
            case FieldKind::Int:
                // A float without a fraction is taken too: 3.0 is stored as 3, while 3.5 is
                // refused.
                if (j.is_number_integer()) {
                    *static_cast<int*>(address) = j.get<int>();
                } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
                    *static_cast<int*>(address) = static_cast<int>(j.get<double>());
                } else {
                    Error(where, "expected a whole number, got " + Describe(j));
                }
                return;
            case FieldKind::Float:
                if (j.is_number()) {
                    *static_cast<float*>(address) = j.get<float>();
                } else {
                    Error(where, "expected a number, got " + Describe(j));
                }
                return;
            case FieldKind::Double:
                if (j.is_number()) {
                    *static_cast<double*>(address) = j.get<double>();
                } else {
                    Error(where, "expected a number, got " + Describe(j));
                }
                return;
            case FieldKind::String:
                if (j.is_string()) {
                    *static_cast<std::string*>(address) = j.get<std::string>();
                } else {
                    Error(where, "expected a string, got " + Describe(j));
                }
                return;
            case FieldKind::Enum:
                ReadEnum(type, address, j, where);
                return;
            case FieldKind::Vector2: {
                float v[2] = {0, 0};
                if (ReadFloats(j, v, 2, 2, where)) *static_cast<Vector2*>(address) = {v[0], v[1]};
                return;
            }
            case FieldKind::Vector3: {
                float v[3] = {0, 0, 0};
                if (ReadFloats(j, v, 3, 3, where)) {
                    *static_cast<Vector3*>(address) = {v[0], v[1], v[2]};
                }
                return;
            }
            case FieldKind::Quaternion: {
                // Rotations are authored as three Euler angles, not as four quaternion components.
                float v[3] = {0, 0, 0};
                if (ReadFloats(j, v, 3, 3, where)) {
                    *static_cast<Quaternion*>(address) = Quaternion::Euler(v[0], v[1], v[2]);
                }
                return;
            }
            case FieldKind::Color:
                ReadColor(address, j, where);
                return;
            case FieldKind::ObjectRef:
                // Null clears the reference at once, which lets an override empty a field that the
                // nested template had set.
                if (j.is_null()) {
                    type.setRef(address, nullptr);
                } else if (j.is_string()) {
                    // The target may come later in the file, so only the path is queued. `current`
                    // is recorded as owner so that Drop can find the entry if this object is left
                    // out.
                    refs.push_back({address, &type, j.get<std::string>(), where, current});
                } else {
                    Error(where,
                          "expected a path to an object of this template, got " + Describe(j));
                }
                return;
            case FieldKind::Asset:
                // Null leaves the asset field as it was, unlike an object reference, which null
                // clears.
                if (j.is_null()) return;
                if (!j.is_string()) {
                    Error(where, "expected a resource path, got " + Describe(j));
                } else if (!type.loadAsset(address, j.get<std::string>())) {
                    Error(where, "the asset '" + j.get<std::string>() + "' could not be loaded");
                }
                return;
            case FieldKind::List:
                if (!j.is_array()) {
                    Error(where, "expected an array, got " + Describe(j));
                    return;
                }
                // Sized before any element is read: a queued reference keeps an element's address,
                // and growing the list step by step could move the elements.
                type.resize(address, j.size());
                for (size_t i = 0; i < j.size(); ++i) {
                    ReadValue(*type.element, type.at(address, i), j[i],
                              where + "/" + std::to_string(i));
                }
                return;
            case FieldKind::Record:
                ReadRecord(type, address, j, where);
                return;
            case FieldKind::Events:
                ReadEvents(address, j, where);
                return;
        }
    }

    // Takes a member's name or its number. A number has to belong to a registered member, so a
    // field cannot be given a value outside its enumeration from here.
    void ReadEnum(const FieldType& type, void* address, const Json& j, const std::string& where) {
        const EnumInfo* info = TypeRegistry::Get().FindEnum(type.enumType);
        if (!info) {
            Error(where, "the enumeration of this field is not registered");
            return;
        }
        if (j.is_string()) {
            if (auto v = info->ValueOf(j.get<std::string>())) {
                type.setEnum(address, *v);
            } else {
                Error(where, info->name + " has no member " + Describe(j));
            }
        } else if (j.is_number_integer()) {
            if (info->NameOf(j.get<int>())) {
                type.setEnum(address, j.get<int>());
            } else {
                Error(where, info->name + " has no member with value " + Describe(j));
            }
        } else {
            Error(where, "expected a member name of " + info->name + ", got " + Describe(j));
        }
    }

    void ReadColor(void* address, const Json& j, const std::string& where) {
        auto* c = static_cast<Color*>(address);
        if (j.is_string()) {
            const std::optional<Color> parsed = Color::ParseHex(j.get<std::string>());
            if (!parsed) {
                Error(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(j));
                return;
            }
            *c = *parsed;
            return;
        }
        // The alpha of 1 remains when only three numbers are given: [1, 0.5, 0] becomes {1, 0.5,
        // 0, 1}.
        float v[4] = {0, 0, 0, 1};
        if (ReadFloats(j, v, 4, 3, where)) *c = {v[0], v[1], v[2], v[3]};
    }

    // Walks the keys in the JSON rather than the record's fields, so a field that is not mentioned
    // keeps its value and a misspelt key is reported instead of being ignored.
    void ReadRecord(const FieldType& type, void* address, const Json& j, const std::string& where) {
        if (!j.is_object()) {
            Error(where, "expected an object, got " + Describe(j));
            return;
        }
        const std::vector<FieldInfo>& fields = *type.recordFields();
        for (auto& [key, value] : j.items()) {
            const FieldInfo* field = nullptr;
            for (const FieldInfo& f : fields) {
                if (f.name == key) field = &f;
            }
            if (!field) {
                Error(where + "/" + key, "no field named '" + key + "' in this record");
                continue;
            }
            ReadValue(*field->type, field->address(address), value, where + "/" + key);
        }
    }

    // Fills an EventList from an array of calls. Component and operation are looked up in the
    // TypeRegistry now, so a wrong name is caught while loading; the target object is only queued.
    void ReadEvents(void* address, const Json& j, const std::string& where) {
        auto* list = static_cast<EventList*>(address);
        if (!j.is_array()) {
            Error(where, "expected an array of calls, got " + Describe(j));
            return;
        }
        // The full size is set first because the address of each call's target is queued below and
        // must not move afterwards.
        list->calls.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& call = j[i];
            std::string at = where + "/" + std::to_string(i);
            EventCall& out = list->calls[i];
            if (!call.is_object() || !call.contains("component") || !call.contains("operation")) {
                Error(at, "expected { \"target\", \"component\", \"operation\", \"argument\" }");
                continue;
            }
            for (auto& [key, value] : call.items()) {
                if (key != "target" && key != "component" && key != "operation" &&
                    key != "argument") {
                    Error(at + "/" + key, "unknown key '" + key + "' in a call");
                }
            }
            // A value that is not a string becomes an empty name, so the lookups below report it
            // with the original JSON in the message.
            out.component = call["component"].is_string() ? call["component"].get<std::string>()
                                                          : std::string();
            out.operation = call["operation"].is_string() ? call["operation"].get<std::string>()
                                                          : std::string();
            const TypeInfo* type = TypeRegistry::Get().Find(out.component);
            const OperationInfo* op = type ? type->FindOperation(out.operation) : nullptr;
            if (!type) {
                Error(at + "/component", "unknown component type " + Describe(call["component"]));
                continue;
            }
            if (!op) {
                Error(at + "/operation",
                      out.component + " has no operation " + Describe(call["operation"]));
                continue;
            }
            // A call without "target" queues an empty path, which ResolvePath turns into the root
            // of the template, not the object that holds the event.
            eventTargets.push_back(
                {&out.target, call.value("target", std::string()), at + "/target", current});
            // The operation decides which kind of argument is read, not the JSON. A missing
            // argument arrives as null, which suits an operation that takes none and is an error
            // for a number, a bool or a string.
            ReadArgument(op->argKind, out.argument, call.value("argument", Json()), at);
        }
    }

    void ReadArgument(OperationArg::Kind kind, OperationArg& arg, const Json& j,
                      const std::string& at) {
        // Stored before the value is read, so the kind and the member filled below belong
        // together.
        arg.kind = kind;
        std::string where = at + "/argument";
        switch (kind) {
            case OperationArg::Kind::None:
                if (!j.is_null()) Error(where, "this operation takes no argument");
                return;
            case OperationArg::Kind::Bool:
                ReadValue(FieldTypeOf<bool>(), &arg.boolValue, j, where);
                return;
            case OperationArg::Kind::Int:
                ReadValue(FieldTypeOf<int>(), &arg.intValue, j, where);
                return;
            case OperationArg::Kind::Float:
                ReadValue(FieldTypeOf<float>(), &arg.floatValue, j, where);
                return;
            case OperationArg::Kind::String:
                ReadValue(FieldTypeOf<std::string>(), &arg.stringValue, j, where);
                return;
            case OperationArg::Kind::Object:
                // Goes through the object reference case, so the argument is a path that is queued
                // like a reference field, and null or a missing argument means no object.
                ReadValue(FieldTypeOf<Ref<SceneObject>>(), &arg.objectValue, j, where);
                return;
        }
    }

    // --- objects --------------------------------------------------------------------------

    void ReadComponent(SceneObject& object, const Json& j, const std::string& where) {
        // Exactly one key is allowed, since that key is the type name; two components have to be
        // two entries of the array, which also fixes the order in which they are added.
        if (!j.is_object() || j.size() != 1) {
            Error(where, "expected { \"TypeName\": { fields } }, got " + Describe(j));
            return;
        }
        const std::string& typeName = j.begin().key();
        const Json& fields = j.begin().value();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            Error(where, "unknown component type '" + typeName + "'");
            return;
        }
        if (!fields.is_object()) {
            Error(where + "/" + typeName, "expected an object of fields, got " + Describe(fields));
            return;
        }
        // The component exists before its fields are read, because ReadFields writes into it
        // directly. If a field then fails, the component stays until the whole object is dropped.
        Component* c = object.AddComponent(*type);
        if (!c) {
            Error(where, "component type '" + typeName + "' cannot be created from content");
            return;
        }
        ReadFields(*c, *type, fields, where + "/" + typeName);
    }

    // Shared by new components and overrides. Fields that are not named keep what they hold: the
    // type's defaults for a new component, the nested template's values for an override.
    void ReadFields(Component& c, const TypeInfo& type, const Json& fields,
                    const std::string& where) {
        for (auto& [key, value] : fields.items()) {
            // Handled before the field lookup because it goes through SetEnabled instead of a
            // field address; a registered field called "enabled" would never be reached.
            if (key == "enabled") {
                if (value.is_boolean()) {
                    c.SetEnabled(value.get<bool>());
                } else {
                    Error(where + "/enabled", "expected true or false, got " + Describe(value));
                }
                continue;
            }
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                Error(where + "/" + key, type.name() + " has no field '" + key + "'");
                continue;
            }
            ReadValue(*field->type, field->AddressIn(c), value, where + "/" + key);
        }
    }

    // Sets only the parts of the local pose that are present, so a nested template keeps its own
    // rotation when just a position is given.
    bool ReadPose(SceneObject& o, const Json& j, const std::string& where) {
        Transform& t = o.transform();
        float v[3];
        if (j.contains("position") && ReadFloats(j["position"], v, 3, 3, where + "/position")) {
            t.SetLocalPosition({v[0], v[1], v[2]});
        }
        if (j.contains("rotation") && ReadFloats(j["rotation"], v, 3, 3, where + "/rotation")) {
            t.SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
        }
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            // One number scales evenly: 2 gives (2, 2, 2).
            if (s.is_number()) {
                t.SetLocalScale(Vector3::one() * s.get<float>());
            } else if (ReadFloats(s, v, 3, 3, where + "/scale")) {
                t.SetLocalScale({v[0], v[1], v[2]});
            }
        }
        return true;
    }

    // Applies the keys an object and an override have in common. Each one is optional and an
    // absent key changes nothing, which is what preserves the values of a cloned nested template.
    void ReadObjectProperties(SceneObject& o, const Json& j, const std::string& where) {
        if (j.contains("name")) {
            if (j["name"].is_string()) {
                o.SetName(j["name"].get<std::string>());
            } else {
                Error(where + "/name", "expected a string, got " + Describe(j["name"]));
            }
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string()) {
                o.SetTag(j["tag"].get<std::string>());
            } else {
                Error(where + "/tag", "expected a string, got " + Describe(j["tag"]));
            }
        }
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            // A value that is neither a number nor a string becomes -1, so the range check below
            // covers every bad form with one message.
            int layer = l.is_number_integer() ? l.get<int>()
                        : l.is_string()       ? LayerMask::NameToLayer(l.get<std::string>())
                                              : -1;
            if (layer < 0 || layer > 31) {
                Error(where + "/layer",
                      "expected a layer name or number 0..31, got " + Describe(l));
            } else {
                o.SetLayer(layer);
            }
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean()) {
                o.SetPrototypeActive(j["active"].get<bool>());
            } else {
                Error(where + "/active", "expected true or false, got " + Describe(j["active"]));
            }
        }
        ReadPose(o, j, where);
    }

    // Changes one object inside `node`, found by a path relative to `node` and not to the
    // template's root; "" and "." mean `node` itself. Keys other than the known properties and
    // "children" are taken as component type names.
    void ReadOverride(SceneObject& node, const Json& j, const std::string& where) {
        if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
            Error(where, "expected { \"path\": \"child/path\", ... }");
            return;
        }
        const std::string path = j["path"].get<std::string>();
        Transform* t =
            path.empty() || path == "." ? &node.transform() : node.transform().Find(path);
        if (!t) {
            Error(where + "/path", "no object at " + Describe(j["path"]) + " in the template");
            return;
        }
        SceneObject& target = t->gameObject();
        // References read below belong to the target, not to the node that lists the override, so
        // that dropping the target also drops them. The old value is put back at the end.
        SceneObject* saved = current;
        current = &target;
        for (auto& [key, value] : j.items()) {
            // These are left for ReadObjectProperties after the loop, or they would be looked up
            // as component types.
            if (key == "path" || key == "name" || key == "tag" || key == "layer" ||
                key == "active" || key == "position" || key == "rotation" || key == "scale") {
                continue;
            }
            if (key == "children") {
                // Objects added under the overridden one (a bomb in a hand).
                if (!value.is_array()) {
                    Error(where + "/children", "expected an array of objects");
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i)
                    ReadNode(&target, value[i], where + "/children/" + std::to_string(i), nullptr);
                continue;
            }
            const TypeInfo* type = TypeRegistry::Get().Find(key);
            if (!type) {
                Error(where + "/" + key, "unknown key or component type '" + key + "'");
                continue;
            }
            Component* c = nullptr;
            // The match is on the exact type, and the loop runs on, so with two components of the
            // same type the last one is overridden.
            for (Component* candidate : target.components()) {
                if (candidate->type() == type) c = candidate;
            }
            if (!c) {
                Error(where + "/" + key, "the object has no " + key + " to override");
            } else if (!value.is_object()) {
                Error(where + "/" + key, "expected an object of fields, got " + Describe(value));
            } else {
                ReadFields(*c, *type, value, where + "/" + key);
            }
        }
        ReadObjectProperties(target, j, where);
        current = saved;
    }

    // Reads one object (and its subtree) under `parent` (null for the root). Returns null when
    // the object had errors; it is then left out.
    SceneObject* ReadNode(SceneObject* parent, const Json& j, const std::string& where,
                          std::unique_ptr<SceneObject>* rootOut) {
        if (!j.is_object()) {
            Error(where, "expected an object, got " + Describe(j));
            return nullptr;
        }
        // "comment" is accepted here but never read, so notes in the file do not count as unknown
        // keys.
        static const char* kKeys[] = {"name",     "tag",      "layer",     "active",
                                      "position", "rotation", "scale",     "components",
                                      "children", "template", "overrides", "comment"};
        // The list spans the whole file, so only its growth from here tells whether this node is
        // at fault. Errors inside a nested template go to that template's own reader and do not
        // count.
        int errorsBefore = static_cast<int>(reader.errors_.size());
        for (auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : kKeys) known = known || key == k;
            if (!known) Error(where + "/" + key, "unknown key '" + key + "'");
        }

        std::unique_ptr<SceneObject> made;
        if (j.contains("template")) {
            const Json& path = j["template"];
            // This can run the template loader again, and with it another TemplateReader, before
            // the present one has finished. A template that nests itself gets null here, because
            // its path is still marked as loading.
            std::shared_ptr<const Template> nested =
                path.is_string() ? Resources::Load<Template>(path.get<std::string>()) : nullptr;
            if (!nested) {
                Error(where + "/template",
                      "the template " + Describe(path) + " could not be loaded");
                return nullptr;
            }
            // The loaded template is shared through the cache, so the properties and overrides
            // below must work on a copy.
            made = Scene::ClonePrototype(nested->root());
        } else {
            made = SceneObject::CreatePrototype("GameObject");
        }
        // Moving the unique_ptr hands over ownership without moving the object, so this pointer
        // stays valid after the node joins its parent.
        SceneObject* node = made.get();
        if (parent) {
            parent->AdoptPrototypeChild(std::move(made));
        } else {
            *rootOut = std::move(made);
            root = node;
        }

        // Saved because an override can add children, which brings the reader back into this
        // method while the outer object is still being read.
        SceneObject* saved = current;
        current = node;
        ReadObjectProperties(*node, j, where);
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) {
                Error(where + "/components", "expected an array of components");
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    ReadComponent(*node, list[i], where + "/components/" + std::to_string(i));
                }
            }
        }
        // Runs after the node's components and before its children. An override with the path "."
        // can thus change a component added just above, but no path can reach an object listed in
        // this node's "children".
        if (j.contains("overrides")) {
            const Json& list = j["overrides"];
            if (!list.is_array()) {
                Error(where + "/overrides", "expected an array of overrides");
            } else {
                for (size_t i = 0; i < list.size(); ++i) {
                    ReadOverride(*node, list[i], where + "/overrides/" + std::to_string(i));
                }
            }
        }
        current = saved;
        // Judged before the children are read, so a broken entry of "children" is left out alone
        // and its parent stays.
        bool ok = static_cast<int>(reader.errors_.size()) == errorsBefore;

        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) {
                Error(where + "/children", "expected an array of objects");
                ok = false;
            } else {
                // Children are read even when this node is already known to be broken, so that a
                // single load reports their errors as well.
                for (size_t i = 0; i < list.size(); ++i) {
                    ReadNode(node, list[i], where + "/children/" + std::to_string(i), nullptr);
                }
            }
        }
        if (!ok) {
            Drop(*node);
            return nullptr;
        }
        return node;
    }

    // Leaves an object out: its pending references go with it.
    void Drop(SceneObject& node) {
        // The owner is dereferenced here, so the queues must be cleaned while the node and its
        // subtree are still alive; discarding first would leave dangling owners and field
        // addresses.
        auto inside = [&](SceneObject* o) {
            return o && o->transform().IsChildOf(node.transform());
        };
        refs.erase(std::remove_if(refs.begin(), refs.end(),
                                  [&](const PendingRef& r) { return inside(r.owner); }),
                   refs.end());
        eventTargets.erase(
            std::remove_if(eventTargets.begin(), eventTargets.end(),
                           [&](const PendingEventTarget& r) { return inside(r.owner); }),
            eventTargets.end());
        // The root has no parent and is not discarded here. ReadNode returns null for it, and Read
        // then frees the tree through its own unique_ptr.
        if (SceneObject* p =
                node.transform().parent() ? &node.transform().parent()->gameObject() : nullptr) {
            p->DiscardPrototypeChild(node);
        }
    }

    // Finds an object by its path from the template's root, wherever the reference was written: a
    // field on "Body/face" still names its neighbour as "Body/neck".
    SceneObject* ResolvePath(const std::string& path) {
        if (path.empty() || path == ".") return root;
        Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    // Runs once after the walk, when broken objects are already gone, so a path to a dropped
    // object is reported instead of leaving a dangling pointer. Errors found here come too late to
    // drop anything: the reference is not set and the template still loads.
    void ResolveRefs() {
        for (const PendingRef& r : refs) {
            SceneObject* target = ResolvePath(r.path);
            if (!target) {
                Error(r.where, "no object at '" + r.path + "' in this template");
                continue;
            }
            // The field's type picks what to store from the object found, such as a component of
            // the kind it refers to; null means the object has nothing suitable.
            Object* resolved = r.type->resolve(*target);
            if (!resolved || !r.type->setRef(r.address, resolved)) {
                Error(r.where, "the object at '" + r.path +
                                   "' has no component of the kind "
                                   "this field refers to");
            }
        }
        for (const PendingEventTarget& e : eventTargets) {
            SceneObject* target = ResolvePath(e.path);
            if (!target) {
                Error(e.where, "no object at '" + e.path + "' in this template");
                continue;
            }
            *e.target = Ref<SceneObject>(target);
        }
    }
};

TemplateReader::TemplateReader(std::string file) : file_(std::move(file)) {}
TemplateReader::~TemplateReader() = default;

// Returns the finished tree, or null when the text does not parse or the root has errors of its
// own. A tree can come back with errors in the list, so a caller that needs a faultless template
// has to check errors() too.
std::unique_ptr<SceneObject> TemplateReader::Read(std::string_view text) {
    Impl impl{*this};
    Json j;
    std::string why;
    if (!JsonReader::Parse(text, file_, j, &why, true)) {
        // Logged and stored directly, not through Error, because there is no JSON path to name
        // before the text has been parsed.
        Log::Error("Template", why);
        errors_.push_back(std::move(why));
        return nullptr;
    }
    std::unique_ptr<SceneObject> root;
    if (!impl.ReadNode(nullptr, j, "", &root)) return nullptr;
    // Has to wait until the whole tree is read, and must run before `impl` goes away, since the
    // queues live in it.
    impl.ResolveRefs();
    return root;
}

}  // namespace engine
