// Writes the surface as an indexed PNG with the 16-colour palette. Screen dumps of the headless front
// end and the failure pictures of tests use it.
#include "platform/screen/surface.h"

#include "platform/runtime/replace_file.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

namespace plat {

bool write_png(const Surface &surface, const std::string &path, std::string *error) {
    auto fail = [&](const char *why) {
        if (error)
            *error = std::string(why) + ": " + path;
        return false;
    };
    // a new file beside the old one, renamed over it only when whole
    Replacement out;
    if (out.begin(path) != 0)
        return fail("PNG-Datei kann nicht angelegt werden");
    std::FILE *f = out.stream();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return fail("PNG-Bibliothek nicht bereit");
    }
    const Image image = surface.planes(); // taken at once
    const int width = image.width, height = image.height;
    // four bits a pixel, the left one in the high half of the byte, as the file holds them
    const std::size_t stride = (static_cast<std::size_t>(width) + 1) / 2;
    std::vector<std::uint8_t> packed(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *from = image.colours.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t *to = packed.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            to[x / 2] |= static_cast<std::uint8_t>((from[x] & 15) << (x % 2 == 0 ? 4 : 0));
    }
    std::vector<png_bytep> rows(height);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail("PNG-Datei kann nicht geschrieben werden");
    }
    png_init_io(png, f);
    // Drawings are long runs of one colour: without a row filter the fastest run-length deflate
    // takes a fraction of the default's time for files a little larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = {colour_table()[i].r, colour_table()[i].g, colour_table()[i].b};
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        rows[y] = packed.data() + static_cast<std::size_t>(y) * stride;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (out.commit() != 0)
        return fail("PNG-Datei kann nicht geschrieben werden");
    return true;
}

} // namespace plat
