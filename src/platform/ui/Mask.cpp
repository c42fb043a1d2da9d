// Stencil clipping to the shape of a graphic; the drawing is the renderer's. See Mask.h.
#include "platform/ui/Mask.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace engine {

SILK_COMPONENT(Mask);

void Mask::Describe(TypeBuilder<Mask>& t) {
    t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

Graphic* Mask::graphic() const {
    return GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    const Graphic* g = graphic();
    return isActiveAndEnabled() && g && g->enabled();
}

}  // namespace engine
