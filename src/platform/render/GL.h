// The engine's one include of the GL ES 3 API, for the render and overlay layers' .cpp files
// only: headers stay free of GL so game code never sees it.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

namespace engine {

/// Drops errors left by earlier calls (bounded: a lost context can keep reporting errors).
inline void ClearGlErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

/// True while a GL context is current on this thread. Resource loaders run without one (the
/// content test, tools), so GPU objects are created lazily at first use.
bool HasCurrentGlContext();

/// A number that changes whenever the current GL context is not the one GL objects were last
/// made in (a new window, a test's new context). Objects that cache GL names store it and
/// recreate their names when it differs. Cheap: one SDL lookup per call.
uint32_t GlContextGeneration();
/// Also catches a context recreated at the same address (a pointer comparison cannot): checks a
/// marker object made in the current context. The pipeline calls it once per frame.
void CheckGlContext();
/// Declares every GL name cached so far stale: the window calls it when it has replaced its
/// context (a phone lost it). Objects rebuild their names from their CPU data on next use.
void ForgetGlContext();

}  // namespace engine
