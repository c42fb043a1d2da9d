// Keyboard keys the game reads, and their names.
//
// The names are what input scripts and config files write ("Space", "N", "Alpha1",
// "KeypadEnter"). The window maps SDL key symbols onto these codes; nothing here depends on SDL.
#pragma once

#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space,
    Return,
    Escape,
    Insert,
    KeypadEnter,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
};
// clang-format on

/// Number of KeyCode values, None included; codes index arrays of this size.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::DownArrow) + 1;

namespace detail {
// clang-format off
inline constexpr std::array<const char*, kKeyCodeCount> kKeyCodeNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Insert", "KeypadEnter", "Backspace", "Tab",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
};
// clang-format on
static_assert(kKeyCodeNames[kKeyCodeCount - 1] != nullptr, "every KeyCode needs a name");
}  // namespace detail

/// The key's name, e.g. "Space"; "None" for KeyCode::None and for values outside the enum.
constexpr const char* KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCodeCount ? detail::kKeyCodeNames[index] : "None";
}

/// The key named `name`, ignoring letter case ("space" == "Space"). "None" and unknown names
/// give nullopt, so a successful lookup is always a real key.
inline std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int index = 1; index < kKeyCodeCount; ++index) {
        const std::string_view candidate = detail::kKeyCodeNames[index];
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(candidate[i]));
        }
        if (same) return static_cast<KeyCode>(index);
    }
    return std::nullopt;
}

}  // namespace engine
