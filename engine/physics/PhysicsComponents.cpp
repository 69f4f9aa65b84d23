/*
 * Makes the concrete body and collider types known to the component registry by name, and the
 * collider base as a type that references can have.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine {

void RegisterPhysicsComponents() {
    using R = ComponentRegistry;
    R::Register<Rigidbody2D>("Rigidbody2D");
    R::Register<BoxCollider2D>("BoxCollider2D");
    R::Register<CircleCollider2D>("CircleCollider2D");
    R::Register<EdgeCollider2D>("EdgeCollider2D");
    R::Register<PolygonCollider2D>("PolygonCollider2D");
    R::Register<TilemapCollider2D>("TilemapCollider2D");
    // Collider2D has a pure virtual BuildGeometry and cannot be created itself, so it is
    // registered for references alone.
    R::RegisterReferenceType<Collider2D>();
}

}  // namespace engine
