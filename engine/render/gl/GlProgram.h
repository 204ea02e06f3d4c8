#pragma once
// Compiling and linking the GLSL programs the engine draws with: one place for the steps
// and their error messages (the renderer and the fill-limit benchmark use the same).
#include "engine/render/gl/Gl.h"

namespace Engine::Gl {

/// Compiles one shader stage; a shader that does not compile is logged as an error (with
/// the driver's message) and returned anyway, so that linking fails and says so too.
unsigned CompileShader(GLenum type, const char* source);

/// Compiles both stages and links them into a program (the shaders are freed after the
/// link). A program that does not link is logged as an error and returned anyway;
/// `Linked` tells.
unsigned LinkProgram(const char* vertex, const char* fragment);

/// Whether the program linked.
bool Linked(unsigned program);

} // namespace Engine::Gl
