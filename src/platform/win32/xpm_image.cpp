/*
 * Parses XPM pictures, given as their strings or as the C source holding them, into 0xAARRGGBB
 * pixels, then makes an icon of them or paints them. ReadXpmSource gathers the quoted strings and
 * ReadXpm reads the header, palette and rows from them; MakeIcon and DrawXpm expect width times
 * height pixels, as ReadXpm yields.
 */
#include "xpm_image.h"

#include <algorithm>
#include <map>
#include <sstream>

XpmImage ReadXpm(const std::vector<std::string>& lines)
{
    XpmImage image;
    int colours = 0, charsPerPixel = 0;
    // The header string holds width, height, colour count and characters per pixel; a bad header
    // or too few strings yields the empty image.
    if (lines.empty() || !(std::istringstream(lines[0]) >> image.width >> image.height >> colours >> charsPerPixel)
        || image.width <= 0 || image.height <= 0 || charsPerPixel <= 0
        || lines.size() < static_cast<size_t>(1 + colours + image.height))
        return {};
    std::map<std::string, uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const auto& line = lines[static_cast<size_t>(i)];
        // The colour is the line's last word; its key is the first charsPerPixel characters.
        const auto value = line.substr(line.find_last_of(' ') + 1);
        palette[line.substr(0, static_cast<size_t>(charsPerPixel))]
            = value.size() == 7 && value[0] == '#' ? 0xFF000000u | std::stoul(value.substr(1), nullptr, 16) : 0u;
    }
    for (int row = 0; row < image.height; ++row) {
        const auto& line = lines[static_cast<size_t>(1 + colours + row)];
        for (int column = 0; column < image.width; ++column) {
            const auto found = palette.find(
                line.substr(static_cast<size_t>(column * charsPerPixel), static_cast<size_t>(charsPerPixel)));
            image.pixels.push_back(found == palette.end() ? 0u : found->second);
        }
    }
    return image;
}

XpmImage ReadXpmSource(const std::string& source)
{
    std::vector<std::string> lines;
    for (size_t open = source.find('"'); open != std::string::npos; open = source.find('"', open)) {
        // Each quoted string, in order, is one line; an unclosed quote ends the scan.
        const size_t close = source.find('"', open + 1);
        if (close == std::string::npos) break;
        lines.push_back(source.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return ReadXpm(lines);
}

HICON MakeIcon(const XpmImage& image)
{
    if (image.pixels.empty()) return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = image.width;
    header.bV5Height = -image.height; // top-down, as the rows come
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    // These masks lay the 32-bit pixels out as 0xAARRGGBB, so the image's pixels copy in
    // unchanged.
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour
        = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    std::copy(image.pixels.begin(), image.pixels.end(), static_cast<uint32_t*>(bits));
    // All clear: the colour bitmap's alpha decides.
    const std::vector<uint8_t> clear(static_cast<size_t>((image.width + 15) / 16 * 2 * image.height), 0);
    // Monochrome rows pad to 16 bits, so a row takes (width + 15) / 16 * 2 bytes: 20 pixels take
    // 4.
    HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, clear.data());
    ICONINFO parts{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&parts);
    // CreateIconIndirect copies both bitmaps, so they are freed here.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

void DrawXpm(HDC context, const XpmImage& image, int x, int y)
{
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            const uint32_t pixel = image.pixels[static_cast<size_t>(row * image.width + column)];
            // Pixels with zero alpha are skipped; any other pixel is painted solid, without
            // blending.
            if (pixel >> 24)
                SetPixelV(context, x + column, y + row, RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
        }
    }
}
