// What the GL driver can do at all, as the yardstick of BM_RenderFrame at the same sizes:
//
//   BM_RenderLimit/W/H   one full-screen textured quad and a swap (with glFinish), in the
//                        same kind of window as the rendered game: the fill limit. The
//                        game's frame over this is its overdraw and per-draw cost (goal for
//                        the phone frame <= 1.3)
//   BM_RenderClear/W/H   a bare clear and swap: what a frame costs before it draws anything
//
// Each frame goes through Window::BeginFrame/EndFrame, as the game's does (an empty
// interface frame costs next to nothing). Without a window the benchmarks skip.
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlProgram.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// After Gl::kShaderHeader, as the renderer's own shaders.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv * 3.0); }
)";

// A textured quad over the whole window: a program, a checker texture, two triangles.
class FullScreenQuad {
public:
    FullScreenQuad() {
        const std::string header = Engine::Gl::kShaderHeader;
        program_ = Engine::Gl::LinkProgram((header + kVertex).c_str(), (header + kFragment).c_str());
        linked_ = Engine::Gl::Linked(program_);

        constexpr int kSide = 256;
        std::vector<unsigned char> texels(static_cast<std::size_t>(kSide) * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                unsigned char* t = &texels[(static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4];
                const bool light = ((x / 16) + (y / 16)) % 2 == 0;
                t[0] = light ? 230 : 40;
                t[1] = static_cast<unsigned char>(x);
                t[2] = static_cast<unsigned char>(y);
                t[3] = 255;
            }
        }
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

        const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    ~FullScreenQuad() {
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteTextures(1, &texture_);
        glDeleteProgram(program_);
    }
    FullScreenQuad(const FullScreenQuad&) = delete;
    FullScreenQuad& operator=(const FullScreenQuad&) = delete;

    bool Linked() const { return linked_; }

    void Draw() const {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    bool linked_ = false;
};

void RunLimit(benchmark::State& state, bool quad) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Engine::WindowSettings settings;
    settings.width = static_cast<int>(state.range(0));
    settings.height = static_cast<int>(state.range(1));
    settings.vsync = false;
    settings.resizable = false;
    std::string problem;
    std::unique_ptr<Engine::Window> window = Engine::Window::Create(settings, problem);
    if (!window) {
        state.SkipWithError(("no window: " + problem).c_str());
        return;
    }
    {
        FullScreenQuad fill;
        if (!fill.Linked()) {
            state.SkipWithError("the quad's shader does not link");
            return;
        }
        const Engine::Vec2 size = window->DrawableSize();
        state.SetLabel(
            fmt::format("{}x{} {}", size.x, size.y, reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
        const auto frame = [&] {
            window->PollEvents();
            window->BeginFrame();
            glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
            glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (quad) fill.Draw();
            window->EndFrame(true);
            glFinish();
        };
        for (int i = 0; i < 10; ++i) frame(); // the driver's first frames compile and allocate
        for (auto _ : state) frame();
    }
    window.reset();
}

void BM_RenderLimit(benchmark::State& state) { RunLimit(state, true); }
void BM_RenderClear(benchmark::State& state) { RunLimit(state, false); }

// The sizes of BM_RenderFrame: a landscape window and an upright phone.
void RenderSizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})
        ->Args({1080, 2340})
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
}
BENCHMARK(BM_RenderLimit)->Apply(RenderSizes);
BENCHMARK(BM_RenderClear)->Apply(RenderSizes);

} // namespace
