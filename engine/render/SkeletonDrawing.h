#pragma once
// Paints a posed skeleton's attachments (boxes, circles, sprites) for its world and UI forms.
#include <glm/glm.hpp>

namespace engine {

class DrawList;
class SkeletonPlayer;

// skeletonToPixel maps skeleton space to output pixels (origin at the top left).
void DrawSkeleton(DrawList& out, const SkeletonPlayer& player, const glm::mat3& skeletonToPixel);

// The affine map of a 3D transform's x/y plane (rotation about z, scale, translation).
glm::mat3 PlaneOf(const glm::mat4& m);

}  // namespace engine
