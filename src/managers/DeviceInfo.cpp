// DeviceInfo: the ratio ranges of the screen classes; see DeviceInfo.h.
#include "managers/DeviceInfo.h"

#include "platform/foundation/Screen.h"

DeviceInfo::DeviceType DeviceInfo::CurrentDevice() {
    // Float literals on purpose: a ratio of exactly 1.8 or 2.2 (as a float) sits on a bound and
    // must read as Normal.
    const float r =
        static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    if (r > 1.3f && r < 1.4f) return DeviceType::iPad;
    if (r > 1.7f && r < 1.8f) return DeviceType::Normal;
    if (r > 1.8f && r < 2.1f) return DeviceType::AndroidNarrow;
    if (r > 2.1f && r < 2.2f) return DeviceType::iPhoneX;
    if (r > 2.2f) return DeviceType::SuperNarrow;
    return DeviceType::Normal;
}

bool DeviceInfo::IsEditor() {
#if defined(__ANDROID__)
    return false;
#else
    return true;
#endif
}
