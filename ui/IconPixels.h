#pragma once

#include <cstdint>
#include <span>

// The renderings of the program's window icon as 32-bit ARGB pixels, made
// from its PNGs (ui/icons) when the program is built, so that starting it
// decodes no PNG.
namespace wyrmholt::ui {

struct IconRendering {
    int width;
    int height;
    // Row by row, as QImage::Format_ARGB32 holds them.
    const std::uint32_t *pixels;
};

std::span<const IconRendering> iconRenderings();

} // namespace wyrmholt::ui
