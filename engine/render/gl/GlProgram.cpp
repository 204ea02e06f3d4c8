/*
 * Builds GL programs from vertex and fragment sources; failures are logged and the handle is
 * returned regardless, so only Linked tells whether a program is usable.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Engine::Gl {

unsigned CompileShader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    // With null for the lengths, GL reads the source up to its terminating zero.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(fmt::format("Shader does not compile: {}", log), LogCategory::Engine);
    }
    return shader;
}

unsigned LinkProgram(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex);
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    // A shader that failed to compile also fails the link, so both messages are logged.
    if (!Linked(program)) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(fmt::format("Shader program does not link: {}", log), LogCategory::Engine);
    }
    return program;
}

bool Linked(unsigned program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

} // namespace Engine::Gl
