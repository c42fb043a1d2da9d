// SpriteFramePlayer: a clip of sprites; see SpriteFramePlayer.h.
#include "ui/SpriteFramePlayer.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

// Steps through a list of sprites by adding up game time and showing a new picture when at least
// one frame's worth has passed. Play resets the position and the clock, so it restarts a stopped
// clip rather than resuming it.
SILK_COMPONENT(SpriteFramePlayer);

void SpriteFramePlayer::Describe(engine::TypeBuilder<SpriteFramePlayer>& t) {
    t.Field("frames", &SpriteFramePlayer::frames)
        .Field("framesPerSecond", &SpriteFramePlayer::framesPerSecond)
        .Field("isLooping", &SpriteFramePlayer::isLooping);
}

void SpriteFramePlayer::Play() {
    playing_ = true;
    frame_ = 0;
    clock_ = 0;
    ShowFrame();
}

void SpriteFramePlayer::Stop() {
    playing_ = false;
}

void SpriteFramePlayer::Update() {
    // The rate check also protects the division below from zero.
    if (!playing_ || frames.empty() || framesPerSecond <= 0) return;
    clock_ += engine::Time::deltaTime();
    const float step = 1.0f / framesPerSecond;
    const int count = static_cast<int>(frames.size());
    bool moved = false;
    // A slow frame can cover several steps: at 8 pictures per second a step is 0.125 s, so 0.3 s
    // moves two pictures and keeps 0.05 s for later.
    while (clock_ >= step) {
        clock_ -= step;
        if (frame_ + 1 < count) {
            ++frame_;
        } else if (isLooping) {
            frame_ = 0;
        } else {
            // The last picture has had its full step by now; it stays on screen and playing ends.
            playing_ = false;
            break;
        }
        moved = true;
    }
    if (moved) ShowFrame();
}

void SpriteFramePlayer::ShowFrame() {
    if (frames.empty()) return;
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetSprite(frames[static_cast<size_t>(frame_)]);
    }
}
