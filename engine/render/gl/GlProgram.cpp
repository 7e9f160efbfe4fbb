/*
 * Compiles a vertex and a fragment body into a linked program and owns the GL name. Build runs
 * Compile for each stage, which puts Header's lines before the body, and wraps the name only after
 * a successful link. An id of 0 means no program, which is how moved-from objects stay harmless.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <string>
#include <utility>

namespace engine::gl {
namespace {

// The version directive must come first in GLSL. ES gives fragment shaders no default precision
// for float or usampler2D, so it is declared here for every fragment body.
std::string Header(GLenum stage, const std::string& defines) {
    std::string h = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
    h += defines;
    if (stage == GL_FRAGMENT_SHADER) h += "precision highp float;\nprecision highp int;\nprecision highp usampler2D;\n";
    return h;
}

// GL has separate log queries for programs and shaders, hence the flag. The reported length counts
// the closing null, and at least one character is kept so that the buffer is never empty.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns 0 on failure, which GL never uses as a shader name. The joined source only has to live
// through glShaderSource, which copies it.
GLuint Compile(const char* name, GLenum stage, const char* body, const std::string& defines) {
    const std::string source = Header(stage, defines) + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Errorf("GL: the {} shader of \"{}\" does not compile: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    name, InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test a self-move would delete the program and then keep its dead name.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

std::optional<GlProgram> GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody,
                                          const std::string& defines) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody, defines);
    // The fragment stage is skipped after a vertex failure, so below only the vertex shader can be
    // left to delete.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody, defines) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return std::nullopt;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Errorf("GL: \"{}\" does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return std::nullopt;
    }
    return GlProgram(program);
}

}  // namespace engine::gl
