// DeviceInfo: the shape class of the screen (for layouts that differ on tablets and on tall
// phones) and whether the game runs in a development build rather than on a phone.
#pragma once

class DeviceInfo {
public:
    enum class DeviceType { iPad = 0, Normal = 1, AndroidNarrow = 2, iPhoneX = 3, SuperNarrow = 4 };

    /// Classifies height / width of the screen; the bounds of the ranges themselves are Normal.
    static DeviceType CurrentDevice();
    /// True in desktop builds (the window and headless runs), which stand in for an authoring
    /// editor; false on Android.
    static bool IsEditor();
};
