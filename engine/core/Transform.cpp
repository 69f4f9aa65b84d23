/*
 * Keeps a tree of transforms that store only their local pose; world values are worked out on
 * demand by walking up the parents, with nothing cached. World setters convert into the parent's
 * space and go through the local setters, which raise the version counter. Reparenting links both
 * sides, the child's parent pointer and the parent's child list, between two GameObject notices.
 * Child pointers are plain and are not deleted here.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

glm::quat ZRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// Measures where the rotation sends the x axis, seen in the xy plane: a quarter turn gives (0, 1,
// 0), and atan2(1, 0) is 90 degrees.
float ZAngle(const glm::quat& q) {
    glm::vec3 r = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(r.y, r.x));
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    assert(parent != this && "Transform::SetParent: an object cannot be its own parent");
    // IsChildOf counts the transform itself, so this also turns away parent == this where assert
    // is compiled out.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    if (parent == parent_) return;
    // The world pose must be read before parent_ changes, since these getters walk the old chain.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    GameObject& self = gameObject();
    self.BeforeReparent();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale is the componentwise product up the chain, so dividing undoes the parent's
        // share: world 2 under a parent of 4 gives local 0.5.
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = worldScale / parentScale;
    }
    // Needed even when the local pose is kept, because the new parent alone can move the object in
    // the world.
    Touch();
    self.AfterReparent();
}

void Transform::DetachChild(Transform* child) {
    std::erase(children_, child);
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().RootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal, when the list is one shorter: moving A in A, B, C to index 5
    // leaves B, C, clamps to 2 and gives B, C, A.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Takes one name per round and goes down into the first live child that bears it, without
// backtracking to a later sibling of the same name. An empty path yields this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : current->children_) {
            if (c->gameObject().name() == part && !c->gameObject().IsDestroyed()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}
float Transform::localAngle() const { return ZAngle(localRotation_); }
void Transform::SetLocalAngle(float degrees) { SetLocalRotation(ZRotation(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Read right to left: scale, then rotate, then translate; the parent's matrix goes on the left
    // so that it applies last.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

float Transform::angle() const { return ZAngle(rotation()); }
void Transform::SetAngle(float degrees) { SetRotation(ZRotation(degrees)); }

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetRight(const glm::vec3& direction) {
    SetAngle(glm::degrees(std::atan2(direction.y, direction.x)));
}

void Transform::SetUp(const glm::vec3& direction) {
    // The up axis lies 90 degrees ahead of the right axis, so pointing up along (0, 1) means an
    // angle of 90 - 90 = 0.
    SetAngle(glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

// Each counter only grows, so with the same chain of parents a change anywhere in it raises the
// sum: 3 + 5 = 8 becomes 9 once the ancestor moves. Children therefore need no visit when a parent
// changes.
std::uint64_t Transform::version() const {
    std::uint64_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->localVersion_;
    return v;
}

}  // namespace engine
