#pragma once
// What the interface's benchmark programs share: the offscreen window with its GL renderer,
// the "BM_Floor" case drawn on it (one full-screen quad sampling three textures, the pass every
// drawn frame is quoted against), and a main that registers the cases, runs them and prints
// each as a multiple of the floor (FloorRatioReporter). `--shots DIR` asks the cases for PNG
// files of what they drew.
#include <functional>
#include <string>

namespace engine {
class GlRenderer;
}

class GpuBench {
public:
    struct Program {
        const char* name = "bench";
        int width = 540, height = 960;
        // Registered always, and only once the window and its renderer are open.
        std::function<void()> cpuCases, gpuCases;
    };

    // Installs the text rasterizer (1 without one), registers the cases and runs them.
    static int Main(int argc, char** argv, const Program& program);

    // The renderer of the open window; only the GPU cases call these.
    static engine::GlRenderer& renderer();
    // Presents the drawn frame and waits until the GPU has finished it.
    static void Present();
    // Writes the last drawn frame to DIR/`file` when --shots gave DIR.
    static void Shot(const std::string& file);
};
