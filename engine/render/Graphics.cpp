#include "engine/render/Graphics.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct OverlayEntry {
    int id;
    int order;
    Graphics::Overlay draw;
};

struct GraphicsState {
    NullRenderBackend null;
    IRenderBackend* backend = &null;
    ComponentList<Renderer> renderers;
    ComponentList<Camera> cameras;
    std::vector<OverlayEntry> overlays;
    int nextOverlay = 1;
    Graphics::Capture capture;
    DrawList frame;
    std::vector<std::pair<Renderer*, std::size_t>> sorted;
};

GraphicsState& S() {
    static GraphicsState state;
    return state;
}

// Sets the size camera conversions use while a frame of another size is built.
struct TargetScope {
    explicit TargetScope(glm::ivec2 size) { Camera::SetTargetSize(glm::vec2(size)); }
    ~TargetScope() { Camera::ClearTargetSize(); }
};

}  // namespace

void Graphics::EnsureSystem() {
    static const int system = PlayerLoop::AddSystem(
        LoopPhase::Render, 0, [] { RenderFrame(); },
        [] {
            S().renderers.Clear();
            S().cameras.Clear();
        });
    (void)system;
}

void Graphics::SetBackend(IRenderBackend* backend) {
    EnsureSystem();
    S().backend = backend ? backend : &S().null;
}

IRenderBackend& Graphics::backend() { return *S().backend; }

ComponentList<Renderer>& Graphics::renderers() { return S().renderers; }
ComponentList<Camera>& Graphics::cameras() { return S().cameras; }

void Graphics::BuildFrame(DrawList& out, glm::ivec2 size) {
    GraphicsState& s = S();
    TargetScope target(size);
    Camera* camera = Camera::main();
    out.Reset(size, camera ? camera->backgroundColor : Color::Black());
    if (camera) {
        RenderView view;
        view.eye = glm::vec2(camera->transform().position());
        view.pixelsPerUnit = camera->pixelsPerUnit();
        view.size = glm::vec2(size);
        s.sorted.clear();
        s.renderers.ForEach([&](Renderer& r) {
            if (r.isActiveAndEnabled()) s.sorted.emplace_back(&r, s.sorted.size());
        });
        std::sort(s.sorted.begin(), s.sorted.end(), [](const auto& a, const auto& b) {
            return a.first->sortingOrder != b.first->sortingOrder ? a.first->sortingOrder < b.first->sortingOrder
                                                                    : a.second < b.second;
        });
        for (auto& entry : s.sorted) {
            Renderer* r = entry.first;
            Guarded("drawing a renderer", [&] { r->Draw(out, view); });
        }
    }
    for (const OverlayEntry& o : s.overlays) Guarded("drawing an overlay", [&] { o.draw(out, size); });
}

void Graphics::RenderFrame() {
    GraphicsState& s = S();
    ParticleSystem::SimulateAll(Time::deltaTime());
    // Nobody sees the default headless backend's frames: skip building them.
    if (s.backend == &s.null) return;
    BuildFrame(s.frame, s.backend->OutputSize());
    s.backend->Submit(s.frame);
}

int Graphics::AddOverlay(int order, Overlay overlay) {
    EnsureSystem();
    GraphicsState& s = S();
    const int id = s.nextOverlay++;
    s.overlays.push_back({id, order, std::move(overlay)});
    std::stable_sort(s.overlays.begin(), s.overlays.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemoveOverlay(int id) {
    std::erase_if(S().overlays, [id](const OverlayEntry& o) { return o.id == id; });
}

void Graphics::SetCapture(Capture capture) { S().capture = std::move(capture); }

bool Graphics::CaptureToPng(const std::filesystem::path& path, glm::ivec2 size) {
    GraphicsState& s = S();
    if (!s.capture) {
        Debug::LogError(fmt::format("screenshot '{}': no offscreen renderer is installed", path.string()));
        return false;
    }
    DrawList frame;
    BuildFrame(frame, size);
    std::string error;
    if (!s.capture(frame, path, error)) {
        Debug::LogError(fmt::format("screenshot '{}': {}", path.string(), error));
        return false;
    }
    return true;
}

}  // namespace engine
