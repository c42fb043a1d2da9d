// GooglePlayInAppEvaluate: asks the app store for its in-app review, without leaving the game.
// OpenReview requests a review flow and, when the store answers with one, launches it; an error
// ends the attempt quietly, and the outcome (rated or not) is not observed. The store decides
// whether a prompt really shows and how often. The victory screens call it on fixed levels.
//
// Depends on: the store-review service (StoreReview), Component.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class GooglePlayInAppEvaluate : public engine::Component {
public:
    /// The component registered last when created, or none.
    static GooglePlayInAppEvaluate* Instance();

    static void Describe(engine::TypeBuilder<GooglePlayInAppEvaluate>& t);

    void Awake() override;

    /// Starts the review request and returns at once.
    void OpenReview();
    /// Whether a request or a launched review is still waiting for the store.
    bool reviewRunning() const { return running_; }

private:
    bool running_ = false;
};
