/*
 * Gathers a level's boxes and works out an orthographic camera for them. CollectLevelBoxes reduces
 * tile maps to one wall box and colliders, plate paths and fire points to a list of kept boxes;
 * these reach FrameLevel through FramingInput. FrameLevel first cuts the screen down to a free
 * band, fits the walls into it, then projects each kept box with ScreenRectOf to test it against
 * the controls, zooming out until none overlap or the steps run out.
 */
#include "game/gameplay/visuals/LevelFraming.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"
#include "game/gameplay/obstacles/PlateController.h"
#include "game/gameplay/thrower/ThrowerController.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Rect ScreenRectOf(const WorldBox& box, const CameraFrame& frame, glm::vec2 screen) {
    // Pixels per world unit: a 1000 pixel high screen with an orthographic size of 5 shows 10
    // units, so 100 pixels each. The frame's size must not be zero here.
    const float ppu = screen.y / (2.0f * frame.orthographicSize);
    const glm::vec2 half = screen * 0.5f;
    return {(box.min - frame.center) * ppu + half, (box.max - frame.center) * ppu + half};
}

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

CameraFrame FrameLevel(const FramingInput& in) {
    CameraFrame frame;
    if (in.screen.x <= 0.0f || in.screen.y <= 0.0f || in.walls.Empty()) return frame;
    // The free band: inside the safe area, below the top bar and above the banner.
    engine::Rect band = in.safeArea;
    // An empty safe area falls back to the whole screen.
    if (!(band.max.x > band.min.x && band.max.y > band.min.y)) band = {{0.0f, 0.0f}, in.screen};
    // The threshold is fixed before the loop, so lowering the band does not draw further controls
    // into the top bar. With a 2000 pixel high screen and a band top of 1950 it is 1830: a control
    // spanning 1850 to 1930 counts and brings the band down to 1850.
    const float topEdge = band.max.y - 0.06f * in.screen.y;
    for (const engine::Rect& c : in.controls)
        if (c.max.y >= topEdge && c.min.y < band.max.y) band.max.y = std::min(band.max.y, c.min.y);
    band.min.y = std::max(band.min.y, in.bannerTop);
    band.min += glm::vec2(in.marginPixels);
    band.max -= glm::vec2(in.marginPixels);
    const glm::vec2 room = band.size();
    const glm::vec2 size = in.walls.max - in.walls.min;
    // With no usable room the frame goes back with size 0, as for empty input, so callers must
    // check the size before projecting with it.
    if (room.x <= 1.0f || room.y <= 1.0f) return frame;

    // Pixels per world unit that fit the walls, then smaller steps while a control covers
    // something that must be seen. The walls stay centred in the band.
    const float fit = std::min(room.x / size.x, room.y / size.y);
    const glm::vec2 bandCentre = (band.min + band.max) * 0.5f;
    const glm::vec2 wallsCentre = (in.walls.min + in.walls.max) * 0.5f;
    for (int step = 0; step <= 30; ++step) {
        // Each step takes 2% of the full fit, not of the previous step: a fit of 100 gives 98, 96
        // and so on, down to 40 at step 30.
        const float ppu = fit * (1.0f - 0.02f * static_cast<float>(step));
        // If the band's centre is 100 pixels below the screen's and a unit is 50 pixels, the
        // camera looks 2 units above the walls' centre, which puts the walls 100 pixels lower.
        frame.orthographicSize = in.screen.y / (2.0f * ppu);
        // The walls' centre lands on the band's centre.
        frame.center = wallsCentre - (bandCentre - in.screen * 0.5f) / ppu;
        frame.clear = true;
        for (const WorldBox& k : in.keep) {
            const engine::Rect r = ScreenRectOf(k, frame, in.screen);
            for (const engine::Rect& c : in.controls)
                if (Overlap(r, c)) frame.clear = false;
        }
        // When no step clears the controls, the last and smallest view is returned with clear
        // still false.
        if (frame.clear) break;
    }
    return frame;
}

namespace {

WorldBox ColliderBox(const engine::Collider2D& collider) {
    engine::ColliderGeometry geometry;
    collider.BuildGeometry(geometry);
    const engine::Transform& t = collider.transform();
    WorldBox box;
    bool any = false;
    auto add = [&](glm::vec2 local) {
        const glm::vec2 p(t.TransformPoint(glm::vec3(local, 0.0f)));
        // The first point seeds both corners; otherwise the box would always stretch to the world
        // origin.
        if (!any) box.min = box.max = p;
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
        any = true;
    };
    // The corners of the square round the circle are transformed, so under rotation the box may be
    // larger than the circle but still holds it.
    for (const auto& c : geometry.circles)
        for (glm::vec2 d : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) add(c.center + d * c.radius);
    for (const auto& p : geometry.polygons)
        for (glm::vec2 v : p) add(v);
    for (const auto& e : geometry.edges) {
        add(e.a);
        add(e.b);
    }
    for (const auto& l : geometry.loops)
        for (glm::vec2 v : l) add(v);
    return box;
}

}  // namespace

void CollectLevelBoxes(const engine::GameObject& level, WorldBox& walls, std::vector<WorldBox>& keep) {
    walls = {};
    keep.clear();
    bool anyWall = false;
    for (const engine::Tilemap* map : level.GetComponentsInChildren<engine::Tilemap>()) {
        const engine::BoundsInt cells = map->cellBounds();
        if (cells.size.x <= 0 || cells.size.y <= 0) continue;
        const glm::vec2 a(map->CellToWorld(cells.min));
        const glm::vec2 b(map->CellToWorld(cells.max()));
        // The corners are sorted again because a flipped or rotated map can swap their order in
        // world space.
        WorldBox box{glm::min(a, b), glm::max(a, b)};
        if (!anyWall) walls = box;
        walls.min = glm::min(walls.min, box.min);
        walls.max = glm::max(walls.max, box.max);
        anyWall = true;
    }
    for (const engine::Collider2D* collider : level.GetComponentsInChildren<engine::Collider2D>()) {
        // Tile map colliders belong to the walls, which may lie under a control.
        if (dynamic_cast<const engine::TilemapCollider2D*>(collider)) continue;
        keep.push_back(ColliderBox(*collider));
    }
    // A plate is seen over its whole travel, and what it carries too.
    for (const PlateController* plate : level.GetComponentsInChildren<PlateController>()) {
        const engine::GameObject* moving = plate->_plateTrans.Get();
        const engine::GameObject* end = plate->_finalPoint.Get();
        if (!moving || !end) continue;
        // Travel is measured from where the plate stands now, so the boxes cover the whole path
        // only if they are collected before it moves.
        const glm::vec2 travel = glm::vec2(end->transform().position()) - glm::vec2(moving->transform().position());
        const engine::GameObject* carriedItem = plate->_carriedItemTrans.Get();
        for (const engine::GameObject* carried : {moving, carriedItem}) {
            if (!carried) continue;
            for (const engine::Collider2D* collider : carried->GetComponentsInChildren<engine::Collider2D>()) {
                WorldBox box = ColliderBox(*collider);
                // The box grows only towards the travel: for (3, -1) its right side moves out by 3
                // and its bottom down by 1.
                box.min += glm::min(travel, glm::vec2(0.0f));
                box.max += glm::max(travel, glm::vec2(0.0f));
                keep.push_back(box);
            }
        }
    }
    for (const ThrowerController* thrower : level.GetComponentsInChildren<ThrowerController>())
        if (const engine::GameObject* fire = thrower->Firepoint.Get()) {
            const glm::vec2 p(fire->transform().position());
            keep.push_back({p - glm::vec2(0.05f), p + glm::vec2(0.05f)});
        }
}

}  // namespace game
