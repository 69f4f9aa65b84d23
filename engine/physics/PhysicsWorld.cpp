#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

PhysicsWorld* g_world = nullptr;
PhysicsSettings g_settings;

// A Transform set further than this in one step is a teleport, not a push: Box2D clamps a body's
// travel per step to this.
constexpr float kMaxDrivenTravel = b2_maxTranslation;

b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 G(b2Vec2 v) { return {v.x, v.y}; }

float WrapAngle(float a) {
    constexpr float kPi = 3.14159265358979f;
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
PhysicsBody* BodyOf(b2Body* b) { return reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer); }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

void RecordPose(b2Body* b) {
    if (b->GetType() != b2_dynamicBody) return;
    PhysicsBody* pb = BodyOf(b);
    const b2Transform& xf = b->GetTransform();
    const b2Transform& last = pb->path.empty() ? pb->start : pb->path.back();
    if (xf.p.x == last.p.x && xf.p.y == last.p.y && xf.q.s == last.q.s && xf.q.c == last.q.c) return;
    pb->path.push_back(xf);
}

}  // namespace

// Records solid contacts as they begin and end inside a step, and keeps triggers out of Box2D's
// contact solver (the trigger tracker finds them along the swept path instead).
class ContactEvents final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactEvents(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (!ca || !cb) return false;
        return world_.LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
    }

    void BeginContact(b2Contact* contact) override { Record(contact, PhysicsEvent::Kind::CollisionEnter); }
    void EndContact(b2Contact* contact) override { Record(contact, PhysicsEvent::Kind::CollisionExit); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        if (!world_.inStep_) return;
        RecordPose(contact->GetFixtureA()->GetBody());
        RecordPose(contact->GetFixtureB()->GetBody());
    }

private:
    void Record(b2Contact* contact, PhysicsEvent::Kind kind) {
        // Outside the step a contact only ends because a collider left the world: that is silent.
        if (!world_.inStep_) return;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb) return;
        PhysicsEvent e{kind, Ref<Collider2D>(ca), Ref<Collider2D>(cb)};
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        b2Vec2 at = ba->GetWorldCenter();
        if (kind == PhysicsEvent::Kind::CollisionEnter) {
            const int count = contact->GetManifold()->pointCount;
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.contactCount = std::min(count, 2);
            for (int i = 0; i < e.contactCount; ++i)
                e.contacts[static_cast<std::size_t>(i)] = {G(wm.points[i]), G(wm.normal), wm.separations[i]};
            if (count > 0) at = wm.points[0];
        }
        e.velocityA = G(ba->GetLinearVelocityFromWorldPoint(at));
        e.velocityB = G(bb->GetLinearVelocityFromWorldPoint(at));
        world_.events_.push_back(e);
    }

    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld() : world_(B2(g_settings.gravity)), contacts_(std::make_unique<ContactEvents>(*this)) {
    world_.SetContactListener(contacts_.get());
    world_.SetContactFilter(contacts_.get());
    world_.SetContinuousPhysics(true);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive nothing here: a reset frees them first, so only clear the back-pointers.
    for (Collider2D* c : colliders_) {
        c->registered_ = false;
        c->body_ = nullptr;
        c->fixtures_.clear();
    }
    for (auto& pb : bodies_)
        if (pb->rigidbody) pb->rigidbody->body_ = nullptr;
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

void PhysicsWorld::EnsureRegistered() {
    static const bool registered = [] {
        PlayerLoop::AddSystem(
            LoopPhase::PhysicsStep, 0,
            [] {
                if (g_world) g_world->Step(Time::fixedDeltaTime());
            },
            [] {
                Destroy();
                g_settings = PhysicsSettings{};
            });
        return true;
    }();
    (void)registered;
}

PhysicsWorld& PhysicsWorld::Get() {
    EnsureRegistered();
    if (!g_world) g_world = new PhysicsWorld();
    return *g_world;
}

PhysicsWorld* PhysicsWorld::IfExists() { return g_world; }

PhysicsSettings& PhysicsWorld::Settings() {
    EnsureRegistered();
    return g_settings;
}

void PhysicsWorld::Destroy() {
    delete g_world;
    g_world = nullptr;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return (g_settings.collisionMasks[static_cast<std::size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
}

// ---- bodies ----------------------------------------------------------------------------------

PhysicsBody* PhysicsWorld::CreateBody(GameObject& object, Rigidbody2D* rigidbody) {
    auto pb = std::make_unique<PhysicsBody>();
    pb->object = &object;
    pb->rigidbody = rigidbody;
    const Transform& t = object.transform();
    const glm::vec3 p = t.position();
    pb->position = {p.x, p.y};
    pb->angle = glm::radians(t.angle());
    pb->version = t.version();

    b2BodyDef def;
    def.position = pb->position;
    def.angle = pb->angle;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(pb.get());
    if (rigidbody) {
        def.type = ToB2(rigidbody->bodyType_);
        def.gravityScale = rigidbody->gravityScale_;
        def.bullet = rigidbody->bullet_;
        def.fixedRotation = rigidbody->freezeRotation_;
        def.linearVelocity = B2(rigidbody->pendingVelocity_);
        def.angularVelocity = glm::radians(rigidbody->pendingAngular_);
    } else {
        def.type = b2_staticBody;
    }
    pb->body = world_.CreateBody(&def);
    pb->start = pb->body->GetTransform();
    bodies_.push_back(std::move(pb));
    return bodies_.back().get();
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    world_.DestroyBody(body->body);
    std::erase_if(bodies_, [body](const std::unique_ptr<PhysicsBody>& p) { return p.get() == body; });
}

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
    if (rigidbody.body_) return;
    rigidbody.body_ = CreateBody(rigidbody.gameObject(), &rigidbody);
    // Colliders below it now move with it.
    for (Collider2D* c : colliders_)
        if (c->transform().IsChildOf(rigidbody.transform())) MarkDirty(*c);
}

void PhysicsWorld::Remove(Rigidbody2D& rigidbody) {
    PhysicsBody* pb = rigidbody.body_;
    if (!pb) return;
    const b2Vec2 v = pb->body->GetLinearVelocity();
    rigidbody.pendingVelocity_ = G(v);
    rigidbody.pendingAngular_ = glm::degrees(pb->body->GetAngularVelocity());
    std::vector<Collider2D*> attached = pb->colliders;
    for (Collider2D* c : attached) {
        Detach(*c);
        MarkDirty(*c);  // rejoins another body, or becomes static, before the next step
    }
    rigidbody.body_ = nullptr;
    DestroyBody(pb);
}

// ---- colliders -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.push_back(&collider);
    MarkDirty(collider);
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    if (!collider.registered_ || collider.dirty_) return;
    collider.dirty_ = true;
    dirty_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider, bool reportExits) {
    if (!collider.registered_) return;
    Detach(collider);
    collider.registered_ = false;
    collider.dirty_ = false;
    std::erase(colliders_, &collider);
    std::erase(dirty_, &collider);
    triggers_.Forget(collider, reportExits ? &events_ : nullptr);
    if (reportExits) Dispatch();
}

Rigidbody2D* PhysicsWorld::FindRigidbody(Collider2D& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c);
            if (rb && rb->body_ && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::Detach(Collider2D& collider) {
    PhysicsBody* pb = collider.body_;
    if (!pb) return;
    for (b2Fixture* f : collider.fixtures_) pb->body->DestroyFixture(f);
    collider.fixtures_.clear();
    std::erase(pb->colliders, &collider);
    collider.body_ = nullptr;
    if (collider.ownsBody_) DestroyBody(pb);
    collider.ownsBody_ = false;
}

void PhysicsWorld::Build(Collider2D& collider) {
    Detach(collider);
    Rigidbody2D* rb = FindRigidbody(collider);
    PhysicsBody* pb = rb ? rb->body_ : CreateBody(collider.gameObject(), nullptr);
    collider.ownsBody_ = rb == nullptr;
    collider.body_ = pb;
    pb->colliders.push_back(&collider);

    const Transform& own = collider.transform();
    const Transform& bodyT = pb->object->transform();
    collider.builtScale_ = own.lossyScale();
    collider.builtRelativeVersion_ = own.version() - bodyT.version();

    // Collider-local points to body space, through the Transforms as they are now.
    const glm::vec3 bp = bodyT.position();
    const glm::mat4 bodyWorld =
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(bp.x, bp.y, 0.0f)), glm::radians(bodyT.angle()),
                    glm::vec3(0, 0, 1));
    const glm::mat4 toBody = glm::inverse(bodyWorld) * own.localToWorldMatrix();
    auto map = [&toBody](glm::vec2 p) {
        const glm::vec4 r = toBody * glm::vec4(p, 0.0f, 1.0f);
        return b2Vec2(r.x, r.y);
    };
    const glm::vec3 s = collider.builtScale_;
    const bool mirrored = s.x * s.y < 0.0f;
    const float radiusScale = std::max(std::abs(s.x), std::abs(s.y));

    ColliderGeometry geometry;
    collider.BuildGeometry(geometry);

    b2FixtureDef def;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    def.isSensor = collider.isTrigger_;
    def.friction = collider.friction_;
    def.restitution = collider.bounciness_;
    def.restitutionThreshold = 0.5f;
    def.density = collider.density_;
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        collider.fixtures_.push_back(pb->body->CreateFixture(&def));
    };

    for (const auto& c : geometry.circles) {
        b2CircleShape shape;
        shape.m_p = map(c.center);
        shape.m_radius = c.radius * radiusScale;
        if (shape.m_radius > 0.0f) add(shape);
    }
    for (const auto& poly : geometry.polygons) {
        if (poly.size() < 3 || poly.size() > b2_maxPolygonVertices) continue;
        b2Vec2 pts[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < poly.size(); ++i) pts[i] = map(poly[i]);
        // Box2D replaces a degenerate polygon by a unit box: leave such shapes out instead.
        float area = 0.0f, shortest = 1e30f;
        const auto n = static_cast<int>(poly.size());
        for (int i = 0; i < n; ++i) {
            area += b2Cross(pts[i], pts[(i + 1) % n]);
            shortest = std::min(shortest, b2Distance(pts[i], pts[(i + 1) % n]));
        }
        if (std::abs(area) * 0.5f < 1e-5f || shortest < b2_linearSlop) continue;
        b2PolygonShape shape;
        shape.Set(pts, n);
        add(shape);
    }
    for (const auto& e : geometry.edges) {
        const b2Vec2 a = map(e.a), b = map(e.b);
        if (b2Distance(a, b) < b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        add(shape);
    }
    for (const auto& loop : geometry.loops) {
        std::vector<b2Vec2> pts;
        pts.reserve(loop.size());
        for (glm::vec2 p : loop) {
            const b2Vec2 m = map(p);
            if (pts.empty() || b2Distance(pts.back(), m) > b2_linearSlop) pts.push_back(m);
        }
        while (pts.size() > 1 && b2Distance(pts.back(), pts.front()) <= b2_linearSlop) pts.pop_back();
        if (pts.size() < 3) continue;
        if (mirrored) std::reverse(pts.begin(), pts.end());
        b2ChainShape shape;
        shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        add(shape);
    }
    if (pb->rigidbody) pb->body->ResetMassData();
}

void PhysicsWorld::SyncStructure() {
    // Building can make more colliders dirty (a body's colliders move to another body).
    while (!dirty_.empty()) {
        std::vector<Collider2D*> batch = std::move(dirty_);
        dirty_.clear();
        for (Collider2D* c : batch) c->dirty_ = false;
        for (Collider2D* c : batch)
            if (c->registered_ && !c->dirty_) Build(*c);
    }
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::PushTransform(PhysicsBody& pb, float dt, std::vector<Collider2D*>& rebuild) {
    b2Body* body = pb.body;
    if (Rigidbody2D* rb = pb.rigidbody) {
        // Authored fields may have been written straight into the component.
        const b2BodyType type = ToB2(rb->bodyType_);
        if (body->GetType() != type) body->SetType(type);
        if (body->GetGravityScale() != rb->gravityScale_) body->SetGravityScale(rb->gravityScale_);
        if (body->IsBullet() != rb->bullet_) body->SetBullet(rb->bullet_);
        if (body->IsFixedRotation() != rb->freezeRotation_) body->SetFixedRotation(rb->freezeRotation_);
    }
    const Transform& t = pb.object->transform();
    const std::uint64_t version = t.version();
    const bool versionChanged = version != pb.version;
    bool moved = false;
    b2Vec2 target = pb.position;
    float targetAngle = pb.angle;
    if (versionChanged) {
        pb.version = version;
        const glm::vec3 p = t.position();
        target = {p.x, p.y};
        targetAngle = glm::radians(t.angle());
        moved = b2DistanceSquared(target, pb.position) > 1e-12f || std::abs(WrapAngle(targetAngle - pb.angle)) > 1e-6f;
    }
    // A collider on the body's own object changes only with it; one on a child can change alone.
    for (Collider2D* c : pb.colliders) {
        if (&c->gameObject() == pb.object && !versionChanged) continue;
        const Transform& ct = c->transform();
        if (ct.lossyScale() != c->builtScale_ || ct.version() - version != c->builtRelativeVersion_)
            rebuild.push_back(c);
    }
    if (moved) {
        const b2BodyType type = body->GetType();
        const bool teleport = type == b2_dynamicBody || (type == b2_staticBody && pb.rigidbody);
        const b2Vec2 delta = target - body->GetPosition();
        const float turn = WrapAngle(targetAngle - body->GetAngle());
        if (teleport || delta.Length() > kMaxDrivenTravel || dt <= 0.0f) {
            body->SetTransform(target, targetAngle);
            body->SetAwake(true);
            if (pb.driven) {
                body->SetLinearVelocity({0.0f, 0.0f});
                body->SetAngularVelocity(0.0f);
                pb.driven = false;
            }
        } else {
            if (type == b2_staticBody) body->SetType(b2_kinematicBody);
            body->SetLinearVelocity((1.0f / dt) * delta);
            body->SetAngularVelocity(turn / dt);
            pb.driven = true;
        }
        pb.position = target;
        pb.angle = targetAngle;
    } else if (pb.driven) {
        body->SetLinearVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        pb.driven = false;
    }
}

void PhysicsWorld::SyncTransforms(float stepSeconds) {
    // Colliders destroyed since the last step leave before it (their OnDisable comes at frame end).
    for (std::size_t i = 0; i < colliders_.size();) {
        Collider2D* c = colliders_[i];
        if (c->IsDestroyed())
            Remove(*c, true);
        else
            ++i;
    }
    SyncStructure();
    std::vector<Collider2D*> rebuild;
    for (auto& pb : bodies_) PushTransform(*pb, stepSeconds, rebuild);
    for (Collider2D* c : rebuild) MarkDirty(*c);
    SyncStructure();
}

void PhysicsWorld::WriteBack() {
    for (auto& pb : bodies_) {
        Rigidbody2D* rb = pb->rigidbody;
        if (!rb || pb->driven) continue;
        b2Body* body = pb->body;
        if (body->GetType() == b2_staticBody) continue;
        const b2Vec2 p = body->GetPosition();
        const float a = body->GetAngle();
        const bool movedPos = p.x != pb->position.x || p.y != pb->position.y;
        const bool turned = a != pb->angle;
        if (!movedPos && !turned) continue;
        Transform& t = pb->object->transform();
        if (movedPos) t.SetPosition(glm::vec3(p.x, p.y, t.position().z));
        if (turned) t.SetAngle(glm::degrees(a));
        pb->position = p;
        pb->angle = a;
        pb->version = t.version();
    }
}

void PhysicsWorld::Step(float seconds) {
    if (busy_) return;
    busy_ = true;
    SyncTransforms(seconds);
    for (auto& pb : bodies_) {
        pb->start = pb->body->GetTransform();
        pb->path.clear();
    }
    inStep_ = true;
    world_.Step(seconds, 8, 3);
    inStep_ = false;
    WriteBack();
    triggers_.Sweep(*this, events_);
    busy_ = false;
    Dispatch();
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::GravityChanged() { world_.SetGravity(B2(g_settings.gravity)); }

// ---- events ----------------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
    if (busy_ || dispatching_) return;
    dispatching_ = true;
    // Callbacks may add events (a collider leaving the world): they are delivered in this pass.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const PhysicsEvent e = events_[i];
        Deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

namespace {

template <class Call>
void SendTo(Collider2D& receiver, Call&& call) {
    GameObject* targets[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody2D* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    for (GameObject* go : targets) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        std::vector<Ref<Component>> components(go->components().begin(), go->components().end());
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) call(*c);
    }
}

}  // namespace

void PhysicsWorld::Deliver(const PhysicsEvent& e) {
    Collider2D* a = e.a.GetEvenIfDestroyed();
    Collider2D* b = e.b.GetEvenIfDestroyed();
    if (!a || !b) return;
    const bool enter = e.kind == PhysicsEvent::Kind::CollisionEnter || e.kind == PhysicsEvent::Kind::TriggerEnter;
    // An enter whose collider has left the world since is stale; exits are always told.
    if (enter && (!a->registered_ || !b->registered_ || a->IsDestroyed() || b->IsDestroyed())) return;

    switch (e.kind) {
        case PhysicsEvent::Kind::CollisionEnter:
        case PhysicsEvent::Kind::CollisionExit: {
            std::array<ContactPoint2D, 2> forA = e.contacts, forB = e.contacts;
            for (auto& p : forA) p.normal = -p.normal;
            const Collision2D seenByA(b, a, e.velocityB - e.velocityA, forA, e.contactCount);
            const Collision2D seenByB(a, b, e.velocityA - e.velocityB, forB, e.contactCount);
            if (e.kind == PhysicsEvent::Kind::CollisionEnter) {
                SendTo(*a, [&](Component& c) { ComponentCalls::CollisionEnter(c, seenByA); });
                if (!b->IsDestroyed()) SendTo(*b, [&](Component& c) { ComponentCalls::CollisionEnter(c, seenByB); });
            } else {
                SendTo(*a, [&](Component& c) { ComponentCalls::CollisionExit(c, seenByA); });
                SendTo(*b, [&](Component& c) { ComponentCalls::CollisionExit(c, seenByB); });
            }
            break;
        }
        case PhysicsEvent::Kind::TriggerEnter:
            SendTo(*a, [&](Component& c) { ComponentCalls::TriggerEnter(c, *b); });
            if (!b->IsDestroyed()) SendTo(*b, [&](Component& c) { ComponentCalls::TriggerEnter(c, *a); });
            break;
        case PhysicsEvent::Kind::TriggerExit:
            SendTo(*a, [&](Component& c) { ComponentCalls::TriggerExit(c, *b); });
            SendTo(*b, [&](Component& c) { ComponentCalls::TriggerExit(c, *a); });
            break;
    }
}

// ---- queries ---------------------------------------------------------------------------------

namespace {

// Box2D casts rays against outline loops from both sides; they are solid from outside only.
bool HitsOutlineFromBehind(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& direction) {
    const auto* chain = static_cast<const b2ChainShape*>(fixture->GetShape());
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    const b2Vec2 p = b2MulT(xf, point);
    const b2Vec2 d = b2MulT(xf.q, direction);
    // The edge the point lies on; at a corner it lies on two, and facing either one counts.
    float best = 1e30f;
    bool bestFaces = false, anyOnFaces = false;
    for (int32 i = 0; i + 1 < chain->m_count; ++i) {
        const b2Vec2 a = chain->m_vertices[i], b = chain->m_vertices[i + 1];
        const b2Vec2 e = b - a;
        const float len2 = b2Dot(e, e);
        const float t = len2 > 0.0f ? b2Clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = b2DistanceSquared(p, a + t * e);
        const bool faces = b2Dot(d, b2Vec2(e.y, -e.x)) < 0.0f;
        if (dist < 1e-8f && faces) anyOnFaces = true;
        if (dist < best) {
            best = dist;
            bestFaces = faces;
        }
    }
    return !(anyOnFaces || bestFaces);
}

class ClosestRay final : public b2RayCastCallback {
public:
    ClosestRay(LayerMask mask, bool hitTriggers, b2Vec2 direction)
        : mask_(mask), hitTriggers_(hitTriggers), direction_(direction) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c || (fixture->IsSensor() && !hitTriggers_) || !mask_.Contains(c->gameObject().layer()) ||
            c->IsDestroyed())
            return -1.0f;
        if (fixture->GetType() == b2Shape::e_chain && HitsOutlineFromBehind(fixture, point, direction_)) return -1.0f;
        hit = c;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;
    }
    Collider2D* hit = nullptr;
    b2Vec2 point{0.0f, 0.0f}, normal{0.0f, 0.0f};
    float fraction = 0.0f;

private:
    LayerMask mask_;
    bool hitTriggers_;
    b2Vec2 direction_;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
    SyncStructure();
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(distance > 0.0f)) return {};
    // An endless ray still needs an end point for the tree walk.
    const float reach = std::min(distance, 1.0e5f);
    const glm::vec2 d = direction / len;
    ClosestRay cb(mask, g_settings.queriesHitTriggers, B2(d));
    world_.RayCast(&cb, B2(origin), B2(origin + d * reach));
    if (!cb.hit) return {};
    RaycastHit2D hit;
    hit.collider = cb.hit;
    hit.point = G(cb.point);
    hit.normal = G(cb.normal);
    hit.distance = cb.fraction * reach;
    hit.fraction = std::isfinite(distance) ? cb.fraction : 0.0f;
    return hit;
}

}  // namespace engine
