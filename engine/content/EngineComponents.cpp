/*
 * Fills the component registry with the engine types that content can name and those that
 * reference fields can ask for. The public function runs three groups in sequence: input,
 * animation, then the list kept here. A function-local static guards the sequence, so callers need
 * not know whether it has run already.
 */
#include "engine/content/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Modules without a registration function of their own yet; a module that adds one takes its
// lines from here.
void RegisterOtherEngineComponents() {
    using R = ComponentRegistry;
    // The string is the name content uses for the type, so changing one breaks the files that use
    // it.
    R::Register<Rigidbody2D>("Rigidbody2D");
    R::Register<BoxCollider2D>("BoxCollider2D");
    R::Register<CircleCollider2D>("CircleCollider2D");
    R::Register<EdgeCollider2D>("EdgeCollider2D");
    R::Register<PolygonCollider2D>("PolygonCollider2D");
    R::Register<TilemapCollider2D>("TilemapCollider2D");
    // Registered by type alone: content gets no name to add it by, but a reference field may ask
    // for it.
    R::RegisterReferenceType<Collider2D>();
    R::Register<Camera>("Camera");
    R::Register<SpriteRenderer>("SpriteRenderer");
    R::Register<LineRenderer>("LineRenderer");
    R::Register<ParticleSystem>("ParticleSystem");
    R::Register<Tilemap>("Tilemap");
    R::RegisterReferenceType<Renderer>();
    R::Register<AudioSource>("AudioSource");
    R::Register<RectTransform>("RectTransform");
    R::Register<Canvas>("Canvas");
    R::Register<CanvasScaler>("CanvasScaler");
    R::Register<Image>("Image");
    R::Register<Text>("Text");
    R::Register<Button>("Button");
    R::Register<Slider>("Slider");
    R::Register<RectMask>("RectMask");
    R::Register<ScrollRect>("ScrollRect");
    R::Register<StackLayout>("StackLayout");
    R::RegisterReferenceType<Graphic>();
    R::RegisterReferenceType<Selectable>();
}

}  // namespace

void RegisterEngineComponents() {
    // The initializer of a local static runs once even when several threads arrive together. If a
    // registration throws, the static stays uninitialized and the next call starts again from the
    // first group.
    static const bool once = [] {
        RegisterInputComponents();
        RegisterAnimComponents();
        RegisterOtherEngineComponents();
        return true;
    }();
    (void)once;
}

}  // namespace engine
