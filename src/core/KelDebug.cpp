// KelDebug: see KelDebug.h.
#include "core/KelDebug.h"

#include "platform/core/Log.h"

// Passes the message unchanged to the engine log at info level.
void KelDebug::Log(std::string_view logMsg) {
    engine::Log::Info("KelDebug", logMsg);
}
