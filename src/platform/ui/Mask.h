// Mask: clips the children of its object to the shape of the graphic on the same object
// (through the stencil buffer, so any shape works: a rounded panel, a circle). showMaskGraphic
// false hides the mask's own graphic and keeps only its clipping. Touches outside the mask's
// rectangle do not reach the clipped children.
//
// Depends on: Graphic (on the same object), the overlay renderer.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class Graphic;
template <class T>
class TypeBuilder;

class Mask : public Component {
public:
    static void Describe(TypeBuilder<Mask>& t);

    bool showMaskGraphic = true;

    /// The graphic whose shape clips, or null (then the mask clips nothing).
    Graphic* graphic() const;
    /// Whether the mask clips at all (enabled, active, with a graphic).
    bool MaskEnabled() const;
};

}  // namespace engine
