// picture.h - the screen as a VGA text mode shows it: 80 x 25 cells of
// 8 x 16 pixels in the 16 DOS colours, written as a 640 x 400 PNG.
#ifndef VOSKLAR_PREVIEW_PICTURE_H
#define VOSKLAR_PREVIEW_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "font.h"
#include "terminal.h"

// The DOS palette in ANSI order (1 red, 3 brown, 4 blue, 8 dark grey), as RGB.
extern const uint8_t dos_palette[16][3];

struct picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows from the top
};

picture draw_screen(const Terminal &term, const font &f);
int write_png(const std::string &path, const picture &p);  // 1 or 0

#endif
