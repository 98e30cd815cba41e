// picture.cpp - see picture.h.
#include "picture.h"

#include <png.h>

// Turns a terminal's cells into a packed RGB image and saves it as a PNG: the font gives the glyph
// for a cell's character, and the glyph's bits choose which of the cell's two colours indexes the
// palette.
const uint8_t dos_palette[16][3] = {
    {0x00, 0x00, 0x00}, {0xAA, 0x00, 0x00}, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0xAA}, {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

picture draw_screen(const Terminal &term, const font &f)
{
    picture p;
    p.width = TERM_COLS * 8;
    p.height = TERM_ROWS * f.height;
    p.rgb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    for (int row = 1; row <= TERM_ROWS; row++)
        for (int col = 1; col <= TERM_COLS; col++) {
            term_cell c = term.cell(col, row);
            const uint8_t *glyph = font_glyph(f, c.ch);
            for (int y = 0; y < f.height; y++)
                for (int x = 0; x < 8; x++) {
                    // The row byte is tested from its leftmost pixel: with 0xC0, x 0 and 1 take fg
                    // and the rest bg.
                    const uint8_t *rgb = dos_palette[glyph[y] & (0x80 >> x) ? c.fg : c.bg];
                    // Row 2, column 3, y 0, x 1 in a 16-pixel font: (16 * 640 + 17) * 3 = 30771.
                    size_t at = (static_cast<size_t>((row - 1) * f.height + y) * p.width +
                                 static_cast<size_t>((col - 1) * 8 + x)) * 3;
                    p.rgb[at] = rgb[0], p.rgb[at + 1] = rgb[1], p.rgb[at + 2] = rgb[2];
                }
        }
    return p;
}

int write_png(const std::string &path, const picture &p)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    // The second 0 is the row stride: rows packed end to end, as draw_screen fills them.
    return png_image_write_to_file(&image, path.c_str(), 0, p.rgb.data(), 0, nullptr) != 0;
}
