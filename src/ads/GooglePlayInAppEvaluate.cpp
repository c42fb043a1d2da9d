// GooglePlayInAppEvaluate: the store review request, then its launch; see the header.
#include "ads/GooglePlayInAppEvaluate.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/services/StoreReview.h"

// OpenReview runs two asynchronous steps, request and then launch, and running_ spans both so that
// a second call in between is ignored. The callbacks hold a Ref and check it, because the store
// may answer after the component is gone.
SILK_COMPONENT(GooglePlayInAppEvaluate);

namespace {

engine::Ref<GooglePlayInAppEvaluate>& Registered() {
    static engine::Ref<GooglePlayInAppEvaluate> instance;
    return instance;
}

}  // namespace

GooglePlayInAppEvaluate* GooglePlayInAppEvaluate::Instance() {
    return Registered().Get();
}

void GooglePlayInAppEvaluate::Describe(engine::TypeBuilder<GooglePlayInAppEvaluate>&) {}

void GooglePlayInAppEvaluate::Awake() {
    Registered() = engine::Ref<GooglePlayInAppEvaluate>(this);
}

void GooglePlayInAppEvaluate::OpenReview() {
    if (running_) return;
    running_ = true;
    const engine::Ref<GooglePlayInAppEvaluate> self(this);
    engine::StoreReview::RequestReviewFlow([self](int error, engine::StoreReview::ReviewInfo info) {
        GooglePlayInAppEvaluate* me = self.Get();
        if (!me) return;
        if (error != 0) {
            // A failed request never reaches the launch callback, so the flag is cleared here;
            // otherwise every later OpenReview would return early.
            me->running_ = false;
            return;
        }
        engine::StoreReview::LaunchReviewFlow(info, [self] {
            if (GooglePlayInAppEvaluate* done = self.Get()) done->running_ = false;
        });
    });
}
