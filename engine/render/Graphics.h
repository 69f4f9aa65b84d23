#pragma once
// The renderer: builds each frame's draw list in the Render phase and hands it to the backend.
#include "engine/core/ComponentList.h"
#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Camera;
class IRenderBackend;
class Renderer;

class Graphics {
public:
    // The backend frames go to; null restores the headless one (which builds no frames). Not owned.
    static void SetBackend(IRenderBackend* backend);
    static IRenderBackend& backend();

    // Registers the Render phase system (once per process); components call it when they wake.
    static void EnsureSystem();

    // World (camera, renderers by sorting order), then overlays such as UI canvases.
    static void BuildFrame(DrawList& out, glm::ivec2 size);
    // What the Render phase does: advances particles, builds the frame, submits it.
    static void RenderFrame();

    // Something painted over the world, in increasing order; returns an id for RemoveOverlay.
    using Overlay = std::function<void(DrawList&, glm::ivec2 size)>;
    static int AddOverlay(int order, Overlay overlay);
    static void RemoveOverlay(int id);

    // Writes a frame of the given size to a PNG through the installed capture (an offscreen
    // backend); false with a console error when none is installed or writing fails.
    using Capture = std::function<bool(const DrawList&, const std::filesystem::path&, std::string& error)>;
    static void SetCapture(Capture capture);
    static bool CaptureToPng(const std::filesystem::path& path, glm::ivec2 size);
    // The same, with why it failed in `error` as well as in the console line.
    static bool CaptureToPng(const std::filesystem::path& path, glm::ivec2 size, std::string& error);

    static ComponentList<Renderer>& renderers();
    static ComponentList<Camera>& cameras();
};

}  // namespace engine
