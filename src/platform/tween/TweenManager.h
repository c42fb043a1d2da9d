// TweenManager: owns every tween, advances them in the scene's frame and answers the
// manager-level calls (kill and complete by id or target).
//
// The Scene calls FixedUpdate once per physics step (after the components' FixedUpdate) and
// Update once per frame (after routines). Within a pass tweens advance in creation order. A
// tween killed before its turn does not advance; a tween created during a pass first advances
// in the next pass. A tween whose owner is destroyed, or queued for destruction (itself or an
// ancestor), dies silently at its next update: no setter call, no callback.
//
// Tweens live in a pool of records reused through a free list; records killed during a pass
// are recycled when the outermost pass or call ends, so nothing in flight is ever reused.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/TweenHandle.h"

namespace engine {

class Object;
class Tween;

class TweenManager {
public:
    static TweenManager& Get();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances normal tweens: scaled time, and real time for tweens that ignore the time scale.
    void Update(float scaledSeconds, float unscaledSeconds);
    /// Advances tweens that run on the physics step.
    void FixedUpdate(float fixedSeconds);
    /// Kills every tween without completing it and without callbacks (new runs, tests); the
    /// shake seeds start over.
    void Clear();

    /// Kills the tweens with this id; with `complete` they jump to their end and run OnComplete
    /// first. Returns how many were killed. Tweens inside sequences are not reached by id.
    int Kill(std::string_view id, bool complete = false);
    /// Completes the tweens with this id (see TweenHandle::Complete); returns how many.
    int Complete(std::string_view id);
    /// Kills every tween (sequences with what they hold); returns how many.
    int KillAll(bool complete = false);
    /// Kills the tweens whose owner is exactly `target`; returns how many.
    int KillTarget(const Object& target, bool complete = false);
    /// Whether an active tween (playing, paused or kept at its end) has this id.
    bool IsTweening(std::string_view id) const;
    /// Active tweens, sequences counting as one.
    int Count() const;

private:
    friend class TweenHandle;
    friend class Sequence;
    friend class Tweens;

    // Kept open by every pass and by every call that runs callbacks: records killed meanwhile
    // are recycled when the outermost one closes.
    class Busy {
    public:
        explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
        ~Busy() {
            if (--m_.busy_ == 0) m_.Recycle();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& m_;
    };
    enum class Mode { Normal, Silent };  // Silent: values only, no callbacks

    TweenManager();

    // For the handle, the sequence builder and the starters.
    TweenHandle Create(const Object& owner);
    Tween* Find(TweenHandle handle) const;
    uint32_t IndexOf(TweenHandle handle) const { return handle.index_; }
    Tween& At(uint32_t index) const { return *pool_[index]; }
    TweenHandle HandleOf(uint32_t index) const;
    void KillTween(uint32_t index, bool complete);
    void CompleteTween(uint32_t index, bool thenKill);
    void RestartTween(uint32_t index);
    bool IsPlaying(uint32_t index) const;
    /// Puts `child` on the timeline of `sequence` at `time`; false (logged) when it may not go.
    bool Nest(uint32_t sequence, uint32_t child, double time);
    uint32_t NextSeed();

    // Playback.
    void RunPass(UpdateType type, float scaledSeconds, float unscaledSeconds);
    void Advance(uint32_t index, float seconds);
    void Lock(Tween& t);
    bool Goto(uint32_t index, double position, Mode mode);
    bool Show(uint32_t index, int loop, double fraction, Mode mode);
    bool ShowSequence(uint32_t index, int loop, double fraction, Mode mode);
    bool DriveTo(uint32_t index, double head, Mode mode);
    void Rewind(uint32_t index);
    bool Capture(uint32_t index);
    bool OwnerAlive(const Tween& t) const;
    /// After a callback: false when the tween was killed, restarted or completed meanwhile, or
    /// its owner has gone (it then dies silently).
    bool StillRunning(uint32_t index, uint32_t epoch);
    bool RunCallback(uint32_t index, std::function<void()> Tween::*slot, const char* what);
    void Kill(uint32_t index, bool runOnKill);
    void MarkDead(uint32_t index);
    void Recycle();
    void Release(uint32_t index);
    template <class Match>
    int KillMatching(Match match, bool complete);

    std::vector<std::unique_ptr<Tween>> pool_;
    std::vector<uint32_t> active_;  // top-level tweens in creation order (dead ones until recycled)
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dying_;  // killed top-level records awaiting recycling
    int busy_ = 0;
    bool activeDirty_ = false;  // active_ holds records that were killed or nested
    uint32_t seedCounter_ = 0;
};

}  // namespace engine
