// KelDebug: see KelDebug.h.
#include "managers/KelDebug.h"

#include "platform/foundation/Log.h"

// Forwards game debug text unchanged to the engine log at info level.
void KelDebug::Log(std::string_view logMsg) {
    engine::Log::Info("KelDebug", logMsg);
}
