#pragma once
// Creates scene objects from an object template. The whole tree is built and its fields set
// before any component wakes, so Awake already sees authored values and resolved references;
// references inside the template point at the new instance's own objects and components.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace engine {

class GameObject;
class ObjectTemplate;
class Transform;

// At the template's own pose, local to parent (world when there is none), in the active scene.
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
// At a world position and rotation, under parent when given.
GameObject* Instantiate(const ObjectTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// A null template is a ContentError.
GameObject* Instantiate(const std::shared_ptr<const ObjectTemplate>& original, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const ObjectTemplate>& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

}  // namespace engine
