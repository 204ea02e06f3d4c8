#pragma once
// The OpenGL entry points for the engine's drawing: libepoxy over a 3.3 core context
// natively, OpenGL ES 3.0 (WebGL2) in the web build. The shaders are written once in the
// common part of GLSL 3.30 and GLSL ES 3.00; only their first lines differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl {

/// The version line every shader starts with (ES also needs a default float precision,
/// high for the positions and the lighting).
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

/// The version line ImGui's OpenGL backend compiles its shaders with.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kImGuiShaderVersion = "#version 300 es";
#else
inline constexpr const char* kImGuiShaderVersion = "#version 330 core";
#endif

} // namespace Engine::Gl
