// Time to write a result picture as PNG: a 1024 x 768 drawing (frame, grid, hatching, text) on the
// white page, as the picture converter writes the pictures of a position.
#include "platform/screen/surface.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void draw(plat::Surface &s) {
    s.set_colour(15);
    s.fill_rect(0, 0, s.width() - 1, s.height() - 1);
    s.set_colour(0);
    for (int x = 40; x < s.width() - 40; x += 64) {
        s.move_to(x, 40);
        s.line_to(x, s.height() - 40);
    }
    for (int y = 40; y < s.height() - 40; y += 48) {
        s.move_to(40, y);
        s.line_to(s.width() - 40, y);
    }
    s.set_colour(4);
    for (int k = 0; k < 200; k += 6) {
        s.move_to(300 + k, 300);
        s.line_to(400 + k, 500);
    }
    s.set_colour(1);
    for (int y = 60; y < 700; y += 20)
        s.text(60, y, "Feldmoment 123.45 kNm  Querkraft -67.8 kN");
}

void WritePicturePng(benchmark::State &state) {
    plat::Surface s(1024, 768);
    draw(s);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("write_png_bench_" + std::to_string(getpid()) + ".png"))
            .string();
    for (auto _ : state)
        if (!plat::write_png(s, path)) {
            state.SkipWithError("PNG not written");
            break;
        }
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(WritePicturePng)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
