/*
 * Wraps an engine world whose time passes only when a test steps it, with input queued between the
 * steps. LogCapture is separate from the world: its lines go to one list for the whole process,
 * guarded by a mutex, so captures alive at the same time would share it.
 */
#include "tests/support/TestWorld.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>

namespace testing_support {

// The header declares data_, services_ and world_ in this order, so each exists before the one
// that uses it and is destroyed after it.
TestWorld::TestWorld(int width, int height, float dpi)
    : services_(data_.path()),
      world_(std::make_unique<engine::World>(services_, std::make_unique<engine::FixedStepClock>(engine::kFixedStep))) {
    world_->input().SetScreen(width, height, dpi);
    camera_ = &engine::Camera::AddDefault(world_->CreateObject("Main Camera"));
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Tick();
}

void TestWorld::StepSeconds(double seconds) { Step(engine::FixedStepsIn(seconds)); }

void TestWorld::Touch(int finger, engine::TouchPhase phase, glm::vec2 pixels) {
    world_->input().QueueTouch(finger, phase, pixels);
}

void TestWorld::Stroke(int finger, glm::vec2 from, glm::vec2 to, int frames) {
    Touch(finger, engine::TouchPhase::Began, from);
    Step();
    // With 4 frames, t is 0.25, 0.5, 0.75 and 1, and the stroke takes 6 steps, counting those for
    // Began and Ended.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Touch(finger, engine::TouchPhase::Moved, from + (to - from) * t);
        Step();
    }
    Touch(finger, engine::TouchPhase::Ended, to);
    Step();
}

void TestWorld::BackKey() { world_->input().QueueBackKey(); }

glm::vec2 TestWorld::ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = camera_->WorldToScreenPoint(world);
    return {s.x, s.y};
}

namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;
void Sink(std::string_view level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    g_lines.push_back(std::string(level) + ": " + std::string(message));
}
}  // namespace

LogCapture::LogCapture() {
    // Emptied before the sink is set, so lines of an earlier capture are not found by this one.
    Clear();
    engine::Log::SetSink(&Sink);
}
LogCapture::~LogCapture() { engine::Log::SetSink(nullptr); }
const std::vector<std::string>& LogCapture::lines() const { return g_lines; }
bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(g_mutex);
    return std::any_of(g_lines.begin(), g_lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
void LogCapture::Clear() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

}  // namespace testing_support
