// Render queue override at start; see SetMatRenderQueue.h.
#include "devtools/SetMatRenderQueue.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"

// Start gives one queue number to each material of the renderer on the same object; without a
// renderer it does nothing, and this code does not pick up later changes to queue.
SILK_COMPONENT(SetMatRenderQueue);

void SetMatRenderQueue::Describe(engine::TypeBuilder<SetMatRenderQueue>& t) {
    t.Field("queue", &SetMatRenderQueue::queue);
}

void SetMatRenderQueue::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    for (engine::Material* material : renderer->materials()) material->SetRenderQueue(queue);
}
