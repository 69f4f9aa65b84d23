/*
 * Enters the concrete UI components in ComponentRegistry by name, and two base classes as
 * reference types.
 */
#include "engine/ui/UIComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUIComponents() {
    using R = ComponentRegistry;
    // The string is separate from the C++ type, so renaming a class does not change its registered
    // name.
    R::Register<RectTransform>("RectTransform");
    R::Register<Canvas>("Canvas");
    R::Register<CanvasScaler>("CanvasScaler");
    R::Register<Image>("Image");
    R::Register<Text>("Text");
    R::Register<Button>("Button");
    R::Register<Slider>("Slider");
    R::Register<ParticleGraphic>("ParticleGraphic");
    R::Register<RectMask>("RectMask");
    R::Register<ScrollRect>("ScrollRect");
    R::Register<StackLayout>("StackLayout");
    // Base classes get no name here; fields such as Selectable's targetGraphic hold a Ref to the
    // base, not to one concrete type.
    R::RegisterReferenceType<Graphic>();
    R::RegisterReferenceType<Selectable>();
}

}  // namespace engine
