// GoldManager: gold mode and its hidden tap sequence; see GoldManager.h.
#include "economy/GoldManager.h"

#include "persistence/SaveKeys.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

// Keeps one on/off flag, cached from the save on first use, and shows or hides an overlay object
// with it. Update watches for three runs of taps, each on its own UI element, counted in one
// running total; a pause that is too long starts the count over, and the last tap flips the flag.
SILK_COMPONENT(GoldManager);

namespace {
constexpr std::string_view kTag = "GoldManager";
}  // namespace

void GoldManager::Describe(engine::TypeBuilder<GoldManager>& t) {
    t.Field("inGameDebug", &GoldManager::inGameDebug)
        .Field("operation1Need", &GoldManager::operation1Need)
        .Field("operation2Need", &GoldManager::operation2Need)
        .Field("operation3Need", &GoldManager::operation3Need)
        .Field("operation1Element", &GoldManager::operation1Element)
        .Field("operation2Element", &GoldManager::operation2Element)
        .Field("operation3Element", &GoldManager::operation3Element);
}

void GoldManager::Awake() {
    Load();
    ShowOverlay();
}

void GoldManager::Load() {
    if (loaded_) return;
    loaded_ = true;
    isGoldOpen_ = SaveKeys::isGold.Read();
}

bool GoldManager::IsGoldOpen() {
    Load();
    return isGoldOpen_;
}

void GoldManager::SetIsGoldOpen(bool open) {
    // Marks the cache as filled, so a Load that comes later cannot replace the new value with a
    // second read.
    loaded_ = true;
    isGoldOpen_ = open;
    SaveKeys::isGold.Write(open);
    engine::Log::Info(kTag, open ? "gold mode on" : "gold mode off");
    ShowOverlay();
}

void GoldManager::SwitchGoldMode() {
    SetIsGoldOpen(!IsGoldOpen());
}

void GoldManager::ShowOverlay() {
    if (engine::SceneObject* overlay = inGameDebug.Get()) overlay->SetActive(isGoldOpen_);
}

bool GoldManager::IsPointerOverUIObject() {
    return !engine::EventSystem::RaycastAll(engine::Input::mousePosition()).empty();
}

std::string GoldManager::TappedElement() {
    const auto hits = engine::EventSystem::RaycastAll(engine::Input::mousePosition());
    if (hits.empty() || !hits.front().gameObject) return "";
    engine::SceneObject* hit = hits.front().gameObject;
    // The topmost hit may be a label or icon inside a button, so the nearest Selectable upwards
    // gives the name; with none, the hit's own name is used.
    for (engine::Transform* t = &hit->transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<engine::Selectable>()) return t->gameObject().name();
    }
    return hit->name();
}

// The needs are running totals. With 3, 5 and 8, for instance, taps 1 to 3 belong to the first
// element, 4 and 5 to the second, 6 to 8 to the third.
const std::string& GoldManager::RunElement() const {
    if (operation < operation1Need) return operation1Element;
    if (operation < operation2Need) return operation2Element;
    return operation3Element;
}

void GoldManager::Update() {
    if (operation > 0) {
        timer += engine::Time::deltaTime();
        if (timer > interval) {
            timer = 0;
            operation = 0;
            interval = kTapInterval;
        }
    }
    if (!engine::Input::GetMouseButtonDown(0) || !IsPointerOverUIObject()) return;
    // A tap on another element is ignored: it neither adds to the count nor restarts the timer.
    if (timer > interval || TappedElement() != RunElement()) return;
    timer = 0;
    ++operation;
    if (operation == operation1Need || operation == operation2Need) {
        interval = kNextRunInterval;
    } else if (operation >= operation3Need) {
        interval = kTapInterval;
        operation = 0;
        // Flipped from the store, as the loading screen reads it there too.
        SetIsGoldOpen(!SaveKeys::isGold.Read());
    } else {
        interval = kTapInterval;
    }
}
