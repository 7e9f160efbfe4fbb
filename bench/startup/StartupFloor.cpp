// The floor of the start-up benchmark: what any program of ours pays before its first frame on
// this machine. It opens SDL's offscreen window with its GL context (the platform the app uses,
// without audio), compiles and links one shader, draws one full-screen frame with it and
// presents it. The app's start to its first frame is measured against this (startup.sh).
#include "engine/render/gl/GlProgram.h"
#include "engine/sdl/Platform.h"

#include <cstdio>

namespace {

const char* const kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
uniform vec2 uViewport;
out vec4 fragColor;
void main() { fragColor = vec4(gl_FragCoord.xy / uViewport, 0.5, 1.0); }
)";

}  // namespace

int main() {
    engine::sdl::Platform platform;
    engine::sdl::PlatformOptions options;
    options.headless = true;
    options.audio = false;
    if (!platform.Init(options)) {
        std::fprintf(stderr, "startup_floor: %s\n", platform.error().c_str());
        return 1;
    }
    auto program = engine::gl::GlProgram::Build("floor", kVertex, kFragment);
    if (!program) return 1;
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    const glm::ivec2 size = platform.drawableSize();
    glViewport(0, 0, size.x, size.y);
    program->Use();
    glUniform2f(program->Uniform("uViewport"), static_cast<float>(size.x), static_cast<float>(size.y));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    platform.Present();
    glFinish();
    glDeleteVertexArrays(1, &vao);
    return 0;
}
