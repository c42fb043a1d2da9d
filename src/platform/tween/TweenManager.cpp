#include "platform/tween/TweenManager.h"

namespace engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}
void TweenManager::Update(float, float) {}
void TweenManager::FixedUpdate(float) {}
void TweenManager::Clear() {}

}  // namespace engine
