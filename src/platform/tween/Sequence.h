// Sequence: a tween made of other tweens and callbacks placed on one timeline.
//
//   Tweens::NewSequence(*this)
//       .Append(Tweens::Scale(t, 1.2f, 0.1f))
//       .Join(Tweens::Rotate(t, {0, 0, 10}, 0.1f))
//       .AppendInterval(0.3f)
//       .AppendCallback([this] { ShowButton(); })
//       .SetLoops(2, LoopType::Yoyo);
//
// A sequence is itself a tween: it has an owner, loops (Restart or Yoyo), an id, callbacks and
// an optional ease over its timeline. A tween placed in it is driven by the sequence alone: it
// is no longer updated on its own, its handle still answers queries but refuses control calls,
// and it dies with the sequence. Tweens inside capture their start values when the timeline
// first reaches them, so a tween appended after another starts where that one ended.
//
// The timeline is built before the sequence first updates; later building calls are refused.
#pragma once

#include <functional>
#include <string>

#include "platform/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle {
public:
    Sequence() = default;

    /// Places `tween` at the end of the timeline. The tween must not have started (fresh from
    /// a starter) and must not be in a sequence already; endless loops count as one.
    Sequence Append(TweenHandle tween) const;
    /// Places `tween` at the time of the last appended or inserted element.
    Sequence Join(TweenHandle tween) const;
    /// Places `tween` at `atSeconds` from the start of the timeline.
    Sequence Insert(float atSeconds, TweenHandle tween) const;
    Sequence AppendInterval(float seconds) const;
    /// Moves everything placed so far later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    /// Runs `fn` when the timeline passes the current end (in either direction).
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

    // The tween settings, returning the sequence so that building can go on after them.
    Sequence SetEase(Ease ease, float overshoot = kBackOvershoot) const {
        TweenHandle::SetEase(ease, overshoot);
        return *this;
    }
    /// Incremental loops are not supported on sequences and play as Restart (logged).
    Sequence SetLoops(int count, LoopType type = LoopType::Restart) const {
        TweenHandle::SetLoops(count, type);
        return *this;
    }
    Sequence SetRelative(bool) const = delete;  // a timeline has no end value
    Sequence SetDelay(float seconds) const {
        TweenHandle::SetDelay(seconds);
        return *this;
    }
    Sequence SetId(std::string id) const {
        TweenHandle::SetId(std::move(id));
        return *this;
    }
    Sequence SetUpdate(UpdateType type) const {
        TweenHandle::SetUpdate(type);
        return *this;
    }
    Sequence SetIgnoreTimeScale(bool ignore = true) const {
        TweenHandle::SetIgnoreTimeScale(ignore);
        return *this;
    }
    Sequence SetAutoKill(bool autoKill) const {
        TweenHandle::SetAutoKill(autoKill);
        return *this;
    }
    Sequence OnStart(std::function<void()> fn) const {
        TweenHandle::OnStart(std::move(fn));
        return *this;
    }
    Sequence OnStepComplete(std::function<void()> fn) const {
        TweenHandle::OnStepComplete(std::move(fn));
        return *this;
    }
    Sequence OnUpdate(std::function<void()> fn) const {
        TweenHandle::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence OnComplete(std::function<void()> fn) const {
        TweenHandle::OnComplete(std::move(fn));
        return *this;
    }
    Sequence OnKill(std::function<void()> fn) const {
        TweenHandle::OnKill(std::move(fn));
        return *this;
    }

private:
    friend class Tweens;
    explicit Sequence(TweenHandle handle) : TweenHandle(handle) {}
    /// Nests `tween` at the time `when` picks from the sequence record (Append, Join, Insert).
    template <class When>
    void PlaceTween(TweenHandle tween, const char* call, When when) const;
};

}  // namespace engine
