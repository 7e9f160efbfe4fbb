#pragma once
// A linked GL program built from GLSL ES 3.00 sources; the version line is chosen for the
// context (ES 3.00 or desktop 3.30 core), so each shader is written once.
#include <epoxy/gl.h>

#include <optional>
#include <string>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Logs the compiler's words with the program's name on failure. defines go right after the
    // version line of both stages ("#define X 1\n" lines).
    static std::optional<GlProgram> Build(const char* name, const char* vertexBody, const char* fragmentBody,
                                          const std::string& defines = {});

    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
};

}  // namespace engine::gl
