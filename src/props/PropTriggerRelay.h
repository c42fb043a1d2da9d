// PropTriggerRelay: sits on a moving part of a prop (a gun's sweep, a sprayer's jet) whose
// collider has no body of its own, and hands the part's trigger contacts to the prop, which
// the engine would not tell: contacts go to the collider's own object and its body's object.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class PropBase;

class PropTriggerRelay : public engine::Component {
public:
    /// The prop told of the contacts; the nearest one above when not authored.
    engine::Ref<PropBase> prop;

    static void Describe(engine::TypeBuilder<PropTriggerRelay>& t);

    void OnTriggerEnter(engine::Collider& other) override;
};
