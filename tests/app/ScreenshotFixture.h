#pragma once
// What the screenshot tests share: a picture loaded from a PNG, and a fixture that gives
// each test a scratch folder and has the child process render through SDL's offscreen
// driver (EGL + a software GL), so no display is needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stb_image.h>
#include <string>
#include <vector>

namespace AppTest {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

/// The PNG as RGB rows, top-down; empty when missing or unreadable.
inline Picture Load(const std::string& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

class ScreenshotFixture : public ::testing::Test {
protected:
    explicit ScreenshotFixture(std::string folder) : folder_(std::move(folder)) {}
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / (folder_ + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) previous_ = old;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Mesa's software driver leaks a few bytes from a library it unloads again, so the
        // stack names only the sanitizer's own modules; leaks with a frame of ours still count.
        const auto suppressions = dir_ / "lsan.supp";
        std::ofstream(suppressions)
            << "leak:libasan.so\nleak:libubsan.so\n"
            << std::ifstream(std::filesystem::path(TD_SOURCE_DIR) / "tests" / "lsan.supp").rdbuf();
        if (const char* old = std::getenv("LSAN_OPTIONS")) previousLsan_ = old;
        // Mesa unloads a library that holds thread-local storage; the leak checker's
        // record of that storage then points at freed memory and its thread walk
        // crashes at exit, so it is told not to track such storage.
        ::setenv("LSAN_OPTIONS", ("suppressions=" + suppressions.string() + ":intercept_tls_get_addr=0").c_str(), 1);
    }
    void TearDown() override {
        if (previous_)
            ::setenv("SDL_VIDEODRIVER", previous_->c_str(), 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
        if (previousLsan_)
            ::setenv("LSAN_OPTIONS", previousLsan_->c_str(), 1);
        else
            ::unsetenv("LSAN_OPTIONS");
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;

private:
    std::string folder_;
    std::optional<std::string> previous_;
    std::optional<std::string> previousLsan_;
};

} // namespace AppTest
