// Test fixture of the metafile layer: the shell's temporary tree with a settings file of a
// 640 x 350 screen (25 rows, 80 columns, 24 x 18 cm, pixel factor 0.729), the stroke font in the
// current folder, a surface of the screen class, and helpers that read a metafile back as records.
#pragma once

#include "Library/Msklib/masks/window_calls.h"
#include "Library/Msklib/metafile/metafile.h"
#include "Library/Msklib/testing/shell_testing.h"

#include <sstream>
#include <vector>

namespace msk::test {

struct Record {
    int code = 0;
    std::string args;
    std::string text; // record 8 only
};

class MetafileTree : public ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        write_bconf(640, 350, "0.729");
        std::filesystem::copy_file(ZGRA_DAT_PATH, work() / "ZGRA.DAT");
        surface_.resize(640, 350);
        set_screen(&surface_);
        clear_surface();
    }
    void TearDown() override {
        set_screen(nullptr);
        ShellTree::TearDown();
    }
    // Settings of a window of w x h pixels, 24 x 18 cm, with the pixel factor text.
    void write_bconf(int w, int h, const std::string &factor, const std::string &limits = "1 1 0 0 0 0") {
        std::vector<std::string> l(35, "0 ");
        l[0] = "1 ";
        l[1] = "24.0 18.0 ";
        l[2] = "0 " + std::to_string(h - 1) + " " + std::to_string(w - 1) + " 0 ";
        l[3] = "   " + factor + " ";
        l[4] = "1 25 80 1 25 80 ";
        l[13] = limits + " ";
        std::string s;
        for (const auto &x : l)
            s += x + "\r\n";
        spit(work() / "bconf", s);
    }
    void clear_surface() {
        surface_.set_colour(0);
        surface_.fill_rect(0, 0, surface_.width() - 1, surface_.height() - 1);
    }
    std::vector<std::string> lines(const std::string &file) {
        std::vector<std::string> out;
        std::istringstream in(slurp(work() / file));
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    std::vector<Record> records(const std::string &file) {
        const auto l = lines(file);
        std::vector<Record> out;
        for (std::size_t i = 2; i + 1 < l.size();) {
            Record r{std::stoi(l[i]), l[i + 1], {}};
            i += 2;
            if (r.code == 8 && i < l.size())
                r.text = l[i++];
            out.push_back(r);
        }
        return out;
    }
    static std::vector<float> values(const std::string &args) {
        std::istringstream in(args);
        std::vector<float> v;
        float x;
        while (in >> x)
            v.push_back(x);
        return v;
    }
    plat::Surface surface_;
};

} // namespace msk::test
