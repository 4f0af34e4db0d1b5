// The program's pictures are XPM, as C source; Win32 takes bitmaps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct XpmImage {
    int width = 0;
    int height = 0;
    // Row by row, 0xAARRGGBB; a pixel of colour "None" is transparent.
    std::vector<uint32_t> pixels;
};

// From the picture's strings; an empty image when they are no XPM.
XpmImage ReadXpm(const std::vector<std::string>& lines);
// From an XPM file's text: the strings of its C source.
XpmImage ReadXpmSource(const std::string& source);

// An icon of the picture, alpha included; none for an empty one.
HICON MakeIcon(const XpmImage& image);
// Paints the picture's opaque pixels with its top-left corner at x, y.
void DrawXpm(HDC context, const XpmImage& image, int x, int y);
