// SpriteFramePlayer: plays a short clip made of sprites (a sheet cut by an atlas) on the Image
// of its object, frame after frame at a fixed rate, looping. Screens use it where a phone game
// would play a small video (the drag tutorial).
//
// Play() starts at the first frame; Stop() keeps the frame it is on. The clip runs on game
// time, so it pauses with the game.
//
// Depends on: engine Image, Sprite, Time.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class SpriteFramePlayer : public engine::Component {
public:
    /// The clip's pictures in order (authored).
    std::vector<std::shared_ptr<const engine::Sprite>> frames;
    /// Pictures per second (authored).
    float framesPerSecond = 8.0f;
    bool isLooping = true;

    static void Describe(engine::TypeBuilder<SpriteFramePlayer>& t);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Index of the picture shown.
    int frame() const { return frame_; }

    void Update() override;

private:
    void ShowFrame();
    bool playing_ = false;
    int frame_ = 0;
    float clock_ = 0;
};
