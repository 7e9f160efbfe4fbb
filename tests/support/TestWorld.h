#pragma once
// A headless world for tests: a fixed 1/60 s step, the toy's default camera on a 540 × 960
// screen, and helpers to step frames and inject input. Each test world has services of its own
// (engine::ServiceSet): preferences in memory until the test opens a file, the silent audio
// device, an HTTP client polled every frame, and a fresh data directory removed with it.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/ServiceSet.h"
#include "tests/engine/platform/TempFolder.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(int width = 540, int height = 960, float dpi = 160);

    engine::World& world() { return *world_; }
    engine::ServiceSet& services() { return services_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }
    engine::Camera& camera() { return *camera_; }
    engine::Input& input() { return world_->input(); }

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    void Touch(int finger, engine::TouchPhase phase, glm::vec2 pixels);
    // Began at from, `frames` moved samples along the line (the last one at to), ended at to;
    // one event per frame, stepped as it goes.
    void Stroke(int finger, glm::vec2 from, glm::vec2 to, int frames);
    void BackKey();
    // The pixel under a point of the sequin plane (y = 0).
    glm::vec2 ScreenOf(glm::vec3 world) const;

private:
    platform_tests::TempFolder data_;
    engine::ServiceSet services_;
    std::unique_ptr<engine::World> world_;
    engine::Camera* camera_ = nullptr;
};

// Records every log line written while it lives (warnings always; debug lines while debug
// tracing is on).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const;
    bool Contains(const std::string& text) const;
    void Clear();
};

}  // namespace testing_support
