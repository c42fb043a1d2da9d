// KelDebug: the game's plain debug line, written to the engine log with the tag "KelDebug".
#pragma once

#include <string_view>

class KelDebug {
public:
    static void Log(std::string_view logMsg);
};
