// VideoButtonHop: the video button's hop; see VideoButtonHop.h.
#include "economy/VideoButtonHop.h"

#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace {

constexpr float kRise = 20.0f;
constexpr float kUpSeconds = 0.3f;
constexpr float kBackSeconds = 0.2f;
// Longer than the 0.2 s fall it is joined to, so the second landing lasts 0.3 s and one full cycle
// takes 0.3 + 0.2 + 0.3 + 0.3 + 2.0 = 3.1 s.
constexpr float kSecondLandingSeconds = 0.3f;
constexpr float kRestSeconds = 2.0f;
const engine::Vector3 kSquash{0.9f, 1.05f, 1.0f};

}  // namespace

void VideoButtonHop::Start(engine::Button& button, engine::Vector2 rest) {
    using engine::Ease;
    using engine::Tweens;
    using engine::UITweens;
    auto& tweens = engine::TweenManager::Get();
    // Comes before the checks below, so a call for a button that is not interactable still ends
    // the running hop.
    tweens.Kill(kTweenId);
    if (!button.interactable()) return;
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Transform& t = button.transform();
    // A hop killed midway leaves the button in the air; measuring from the given rest instead of
    // the current position keeps restarts from creeping upward.
    rect->SetAnchoredPosition(rest);
    const engine::Vector2 up{rest.x, rest.y + kRise};

    const engine::Sequence hop = Tweens::NewSequence(button);
    // Each Append starts a new step and the Join after it runs alongside, so scale and position
    // move together.
    hop.Append(Tweens::Scale(t, kSquash, kUpSeconds).SetEase(Ease::OutQuad))
        .Join(UITweens::AnchorPos(*rect, up, kUpSeconds).SetEase(Ease::OutQuad))
        .Append(Tweens::Scale(t, 1.0f, kBackSeconds).SetEase(Ease::OutBack))
        .Join(UITweens::AnchorPos(*rect, rest, kBackSeconds).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, kSquash, kUpSeconds).SetEase(Ease::OutQuad))
        .Join(UITweens::AnchorPos(*rect, up, kUpSeconds).SetEase(Ease::OutQuad))
        .Append(Tweens::Scale(t, 1.0f, kSecondLandingSeconds).SetEase(Ease::OutBack))
        .Join(UITweens::AnchorPos(*rect, rest, kBackSeconds).SetEase(Ease::Linear))
        .AppendInterval(kRestSeconds);
    // The button may be destroyed before the callback runs; the Ref then yields null and the cycle
    // ends.
    const engine::Ref<engine::Button> again(&button);
    hop.AppendCallback([again, rest] {
        // Restarting through Start rather than looping the sequence tests interactable() again on
        // every cycle.
        if (engine::Button* b = again.Get()) Start(*b, rest);
    });
    hop.SetId(std::string(kTweenId));
}

void VideoButtonHop::Stop() {
    // Completing jumps to the end pose without passing the restart callback.
    engine::TweenManager::Get().Kill(kTweenId, true);
}
