// The game flow fixture with a play bot driving it frame by frame, as the app's bot mode does.
#pragma once

#include "app/PlayBot.h"
#include "managers/GameFlowFixture.h"
#include "platform/input/Input.h"

namespace flowtest {

class PlayBotFlowTest : public GameFlowTest {
protected:
    /// Up to `frames` frames of 1/60 s, until the bot is finished: input frame, the bot's turn,
    /// scene tick. `afterFrame` runs after each.
    template <class F>
    void Run(silk::PlayBot& bot, int frames, F afterFrame) {
        for (int i = 0; i < frames && !bot.IsFinished(); ++i) {
            engine::Input::BeginFrame();
            bot.Update(1.0f / 60);
            Step();
            afterFrame();
        }
    }
    void Run(silk::PlayBot& bot, int frames) {
        Run(bot, frames, [] {});
    }
};

}  // namespace flowtest
