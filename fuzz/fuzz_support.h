// Support of the fuzz harnesses: a scratch folder of the running process, the input split into
// lines, and a box presenter that drops every box (a harness never waits for a key).
#pragma once

#include "platform/runtime/message.h"
#include "platform/runtime/replace_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz {

inline std::string_view bytes(const std::uint8_t *data, std::size_t size) {
    return {reinterpret_cast<const char *>(data), size};
}

// A folder for this process below the temporary folder, emptied on every call.
inline std::filesystem::path scratch(std::string_view name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("suite_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

inline std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string line(text.substr(pos, eol - pos));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        pos = eol + 1;
    }
    return lines;
}

struct SilentBoxes : plat::BoxPresenter {
    plat::BoxAnswer show_box(const plat::BoxRequest &box) override { return box.headless_answer; }
};

// A property a harness checks failed: libFuzzer keeps the input.
[[noreturn]] inline void broken(const char *what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzz
