#pragma once
// The render module's process-wide state: the graphics state (backend, renderers, cameras,
// overlays, capture, the frame being built), the caches of sprites and tiles, the particle
// systems, the image decoder, the camera's target size while a frame of another size is built,
// and the scratch buffers a steady frame reuses. ResetEngine forgets the renderers and cameras;
// the backend, overlays, caches and decoder outlive a reset.
#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/ComponentList.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TileBase.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SkeletonAnimation;

struct GraphicsState {
    struct OverlayEntry {
        int id;
        int order;
        Graphics::Overlay draw;
    };
    struct Item {
        int order;
        std::size_t seq;
        Renderer* renderer;
        SkeletonAnimation* skeleton;
    };
    NullRenderBackend null;
    IRenderBackend* backend = &null;
    ComponentList<Renderer> renderers;
    ComponentList<Camera> cameras;
    std::vector<OverlayEntry> overlays;
    int nextOverlay = 1;
    Graphics::Capture capture;
    DrawList frame;
    std::vector<Item> sorted;
    bool systemJoined = false;  // the frame's render system is in the player loop
};

struct RenderModuleState {
    // Inline: the hot paths that reach it (handles, the step) pay one guarded load.
    static RenderModuleState& Get() {
        static RenderModuleState state;
        return state;
    }
    void Reset();

    struct TileEntry {
        std::shared_ptr<const TileBase> tile;
        std::string folder;
    };

    GraphicsState graphics;
    std::optional<glm::vec2> cameraTargetSize;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::vector<TileEntry> tiles;
    ComponentList<ParticleSystem> particleSystems;
    std::atomic<std::uint64_t> nextTextureId{1};
    ImageDecoder imageDecoder;
    std::set<std::string, std::less<>> missingAttachmentSprites;  // reported once each
    std::vector<PosedAttachment> posedAttachments;                // scratch: skeleton to skeleton
    std::vector<Vertex> lineVertices;                             // scratch: line to line
};

}  // namespace engine
