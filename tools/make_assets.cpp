// Draws the program's own images: the default and "marble" skins (board,
// splash, backgrounds, preview, the twelve pieces) and the twelve on-screen
// keyboard images. The pieces are rendered from the chess glyphs of DejaVu
// Sans (free licence, Debian's fonts-dejavu-core); everything else is drawn
// here. Run from the source tree:
//   make_assets DejaVuSans.ttf DejaVuSans-Bold.ttf data
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/font.h"
#include "ui/keyboard.h"

namespace {

struct Rgba {
    float r, g, b, a;  // straight alpha, 0..1
};

struct Image {
    int w, h;
    std::vector<Rgba> p;
    Image(int width, int height, Rgba fill = {0, 0, 0, 0}) : w(width), h(height), p((size_t)width * height, fill) {}
    // Rows lie one after another. There is no bounds check here, so a caller that may leave the
    // image tests inside first, as Over does.
    Rgba &at(int x, int y) { return p[(size_t)y * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Colour channels come as 0..255, but alpha is already 0..1.
Rgba C(int r, int g, int b, float a = 1) { return Rgba{r / 255.f, g / 255.f, b / 255.f, a}; }

// t = 0 gives a and t = 1 gives b. t is not clamped, so callers keep it within 0..1.
Rgba Mix(Rgba a, Rgba b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints colour c over the pixel with coverage k.
void Over(Image &im, int x, int y, Rgba c, float k = 1) {
    // Shapes and glyphs may hang over the edge: the part outside is dropped here.
    if (!im.inside(x, y)) return;
    Rgba &d = im.at(x, y);
    const float a = c.a * k;
    // Straight alpha has to be weighted in and divided out again. An opaque colour at coverage 0.5
    // over an empty pixel gives alpha 0.5 and the full colour, not a darkened one.
    const float out = a + d.a * (1 - a);
    // With both layers transparent there is no colour to work out, and the divisions below would
    // be by zero.
    if (out <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Fill(Image &im, int x0, int y0, int w, int h, Rgba c) {
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) Over(im, x, y, c);
}

// Coverage comes from the distance between a pixel's centre and the rectangle shrunk by the
// radius. With radius 6, a distance of 5.5 is fully covered, 6 is half covered and 6.5 is empty,
// which smooths the corners. Both sides must be at least twice the radius, or the clamp's bounds
// would cross.
void RoundRect(Image &im, int x0, int y0, int w, int h, float radius, Rgba c) {
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            const float cx = std::clamp((float)x + 0.5f, x0 + radius, x0 + w - radius);
            const float cy = std::clamp((float)y + 0.5f, y0 + radius, y0 + h - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float k = std::clamp(radius - d + 0.5f, 0.f, 1.f);
            Over(im, x, y, c, k);
        }
}

// Writes an 8-bit PNG and ends the program when the file cannot be opened. Without alpha the
// channel is simply left out, with no blending onto a background, so such images should be opaque.
void Save(const Image &im, const std::string &path, bool alpha) {
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) {
        fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
        exit(1);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, im.w, im.h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Sized for four channels; an RGB row fills just the first three quarters.
    std::vector<png_byte> row((size_t)im.w * 4);
    for (int y = 0; y < im.h; y++) {
        size_t n = 0;
        for (int x = 0; x < im.w; x++) {
            const Rgba &c = im.p[(size_t)y * im.w + x];
            // Shading may push a channel above 1, so it is clamped before it is rounded to a byte.
            row[n++] = (png_byte)std::lround(std::clamp(c.r, 0.f, 1.f) * 255);
            row[n++] = (png_byte)std::lround(std::clamp(c.g, 0.f, 1.f) * 255);
            row[n++] = (png_byte)std::lround(std::clamp(c.b, 0.f, 1.f) * 255);
            if (alpha) row[n++] = (png_byte)std::lround(std::clamp(c.a, 0.f, 1.f) * 255);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(f);
}

// ---- Fonts -------------------------------------------------------------------

FT_Library library;

FT_Face OpenFace(const char *path) {
    FT_Face face;
    // FreeType returns nonzero on failure. The library must be initialised first, which main does.
    if (FT_New_Face(library, path, 0, &face)) {
        fprintf(stderr, "make_assets: cannot open %s\n", path);
        exit(1);
    }
    return face;
}

// A glyph's coverage (0..1) at a pixel size, with its offsets.
struct Coverage {
    // left runs from the pen to the bitmap's first column, top from the baseline up to its first
    // row.
    int w = 0, h = 0, left = 0, top = 0, advance = 0;
    std::vector<float> k;
    // Coordinates outside the bitmap read as no ink.
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : k[(size_t)y * w + x]; }
};

// The face holds one glyph at a time and the next load overwrites it, so the bitmap is copied out.
// A glyph that fails to load comes back with size and advance 0, and draws nothing.
Coverage Render(FT_Face face, unsigned ch, int pixels) {
    FT_Set_Pixel_Sizes(face, 0, pixels);
    Coverage c;
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER)) return c;
    const FT_Bitmap &b = face->glyph->bitmap;
    c.w = (int)b.width;
    c.h = (int)b.rows;
    c.left = face->glyph->bitmap_left;
    c.top = face->glyph->bitmap_top;
    // The advance is in 64ths of a pixel: 640 becomes 10.
    c.advance = (int)(face->glyph->advance.x >> 6);
    c.k.resize((size_t)c.w * c.h);
    // Source rows are pitch bytes apart, which may be more than the width; the copy is packed.
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) c.k[(size_t)y * c.w + x] = b.buffer[y * b.pitch + x] / 255.f;
    return c;
}

// Draws text with its baseline at y, starting at x; returns the width.
int TextWidth(FT_Face face, const char *text, int pixels) {
    // Adds the same advances by which DrawString moves its pen, so centring agrees with what is
    // drawn.
    int w = 0;
    for (const char *p = text; *p; p++) w += Render(face, (unsigned char)*p, pixels).advance;
    return w;
}

// Takes one byte as one character, so text is limited to codes below 256. top is measured upwards
// while y grows downwards, hence the subtraction.
void DrawString(Image &im, FT_Face face, const char *text, int pixels, int x, int y, Rgba colour) {
    for (const char *p = text; *p; p++) {
        const Coverage g = Render(face, (unsigned char)*p, pixels);
        for (int j = 0; j < g.h; j++)
            for (int i = 0; i < g.w; i++) Over(im, x + g.left + i, y - g.top + j, colour, g.at(i, j));
        x += g.advance;
    }
}

void DrawStringCentred(Image &im, FT_Face face, const char *text, int pixels, int cx, int y, Rgba colour) {
    DrawString(im, face, text, pixels, cx - TextWidth(face, text, pixels) / 2, y, colour);
}

// The program's own 6x10 font, for the keyboard's labels.
void DrawSmallGlyph(Image &im, int x, int y, int code, Rgba colour) {
    // Bit 5 is the leftmost of the six columns. Clear bits paint nothing, so the key's face shows
    // through.
    for (int r = 0; r < FONT_HEIGHT; r++)
        for (int c = 0; c < FONT_WIDTH; c++)
            if (FONT_6X10[code * FONT_HEIGHT + r] & (0x20 >> c)) Over(im, x + c, y + r, colour);
}

// ---- Textures ----------------------------------------------------------------

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so the same point and seed give the same value on
    // each run and the images can be reproduced. The low 16 bits are scaled to 0..1.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

float Smooth(float x, float y, int seed) {
    // floor, unlike a cast, also rounds negative coordinates down, which keeps the fractions
    // within 0..1.
    const int xi = (int)std::floor(x), yi = (int)std::floor(y);
    const float fx = x - xi, fy = y - yi;
    // Eases the fractions so that the slope is zero at the lattice points and no creases show
    // there: 0.25 becomes about 0.16, while 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    // Bilinear blend of the four corners: with sx and sy both 1, the terms cancel down to d.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Adds four octaves, each at twice the frequency and half the weight of the one before and with
// its own seed. The weights sum to 0.9375, so the result stays below 1.
float Noise(float x, float y, int seed) {
    float sum = 0, amp = 0.5f, freq = 1;
    for (int o = 0; o < 4; o++, amp *= 0.5f, freq *= 2) sum += amp * Smooth(x * freq, y * freq, seed + o);
    return sum;
}

// Wood: long grain along x with rings bent by noise.
Rgba Wood(int x, int y, Rgba dark, Rgba light, int seed, float scale = 1) {
    // y runs eight times as fast as x through the noise, which stretches its features along x.
    const float n = Noise(x * 0.01f * scale, y * 0.08f * scale, seed);
    // Without the noise term the rings would be straight and repeat about every 18 rows at scale
    // 1.
    const float ring = 0.5f + 0.5f * std::sin((y * 0.35f * scale + n * 18.f));
    const float fine = Noise(x * 0.2f, y * 1.5f, seed + 7) * 0.25f;
    return Mix(dark, light, std::clamp(ring * 0.6f + fine + n * 0.3f - 0.1f, 0.f, 1.f));
}

Rgba Marble(int x, int y, Rgba base, Rgba vein, int seed) {
    const float n = Noise(x * 0.03f, y * 0.03f, seed);
    // Veins lie where the sine crosses zero. The power below lifts small values quickly, 0.1 to
    // about 0.45, so the pure vein colour stays a thin line.
    const float v = std::fabs(std::sin((x + y) * 0.05f + n * 9.f));
    return Mix(vein, base, std::pow(v, 0.35f));
}

// ---- Pieces ------------------------------------------------------------------

// The glyph's inside: everything the outside cannot reach without crossing ink.
std::vector<uint8_t> Interior(const std::vector<float> &ink, int w, int h) {
    // Flood fill from the border with a stack of its own instead of recursion. The result is the
    // complement of what was reached, so it holds the ink itself as well as the gaps it encloses.
    std::vector<uint8_t> outside((size_t)w * h, 0);
    std::vector<int> stack;
    // All four edges are seeds, so background that ink cuts off from a corner is still reached.
    for (int x = 0; x < w; x++) stack.push_back(x), stack.push_back((h - 1) * w + x);
    for (int y = 0; y < h; y++) stack.push_back(y * w), stack.push_back(y * w + w - 1);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        // A pixel can be pushed by several neighbours; skipping those already marked is what ends
        // the loop.
        if (outside[i] || ink[i] > 0.5f) continue;
        outside[i] = 1;
        const int x = i % w, y = i / w;
        // Steps go to the four direct neighbours, so an outline joined only diagonally still holds
        // the fill back.
        if (x > 0) stack.push_back(i - 1);
        if (x < w - 1) stack.push_back(i + 1);
        if (y > 0) stack.push_back(i - w);
        if (y < h - 1) stack.push_back(i + w);
    }
    std::vector<uint8_t> inside((size_t)w * h);
    for (size_t i = 0; i < inside.size(); i++) inside[i] = !outside[i];
    return inside;
}

struct PieceStyle {
    Rgba lightBody, lightLine;  // white pieces: the body and its lines
    Rgba darkBody, darkLine;    // black pieces: the body and the details inside it
};

// Renders one piece at 4x and boxes it down to 29x29 for smooth edges. The
// font's solid glyph gives the body (its enclosed gaps are the details);
// white pieces are filled light and take the outline glyph's lines, black
// pieces are the solid glyph with its details drawn light.
Image Piece(FT_Face face, int kind, int colour, const PieceStyle &s) {
    // King, queen, rook, bishop, knight, pawn in the font; kinds 1..6 are P N B R Q K.
    static const int GLYPH_OF_KIND[7] = {0, 5, 4, 3, 2, 1, 0};
    // The large picture is 29 * 4 = 116 pixels a side.
    const int S = 4, N = 29 * S;
    // The solid glyphs follow the six outline ones in the same order. A knight, kind 2, is entry
    // 4: outline 0x2658 and solid 0x265E.
    const unsigned outlineGlyph = 0x2654 + GLYPH_OF_KIND[kind];
    const Coverage line = Render(face, outlineGlyph, 27 * S);
    const Coverage solid = Render(face, outlineGlyph + 6, 27 * S);
    // Both glyphs stand on the same baseline, centred in the square.
    const int baseline = N - 2 * S;
    // Both inks are placed on the same N by N grid, so one index means the same spot in either.
    std::vector<float> lineInk((size_t)N * N, 0), solidInk((size_t)N * N, 0);
    const auto place = [&](const Coverage &g, std::vector<float> &ink) {
        // Each glyph is centred by its own width; pixels that fall outside the grid are dropped
        // below.
        const int ox = (N - g.w) / 2, oy = baseline - g.top;
        for (int y = 0; y < g.h; y++)
            for (int x = 0; x < g.w; x++) {
                const int X = ox + x, Y = oy + y;
                if (X >= 0 && Y >= 0 && X < N && Y < N) ink[(size_t)Y * N + X] = g.at(x, y);
            }
    };
    place(line, lineInk);
    place(solid, solidInk);
    const std::vector<uint8_t> body = Interior(solidInk, N, N);
    Image big(N, N);
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            const size_t i = (size_t)y * N + x;
            // A little light from the top left gives the body some volume.
            const float shade = 0.9f + 0.2f * (1.f - (float)(x + y) / (2 * N));
            // The factor runs from 1.1 at the top left to about 0.9 at the bottom right. Light
            // colours can pass 1 here, and Save clamps them.
            const auto shaded = [shade](Rgba c) { return Rgba{c.r * shade, c.g * shade, c.b * shade, c.a}; };
            if (colour == 0) {
                if (body[i]) Over(big, x, y, shaded(s.lightBody));
                // Outside the body the solid glyph has just its soft rim, with ink of 0.5 or less.
                // Drawing that rim in the line colour keeps the outer edge smooth.
                Over(big, x, y, s.lightLine, std::max(lineInk[i], body[i] ? 0.f : solidInk[i]));
            } else {
                // The whole silhouette is first filled with the detail colour, then the solid ink
                // covers it, so the light colour remains in the gaps. The other order would hide
                // the dark body.
                if (body[i]) Over(big, x, y, s.darkLine);
                Over(big, x, y, shaded(s.darkBody), solidInk[i]);
            }
        }
    Image small(29, 29);
    for (int y = 0; y < 29; y++)
        for (int x = 0; x < 29; x++) {
            // Colours are weighted by alpha so that empty samples, stored as black, do not darken
            // the edge. With 4 opaque samples out of 16 the pixel keeps their colour and gets
            // alpha 0.25.
            float r = 0, gg = 0, b = 0, a = 0;
            for (int j = 0; j < S; j++)
                for (int i = 0; i < S; i++) {
                    const Rgba &c = big.at(x * S + i, y * S + j);
                    r += c.r * c.a, gg += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            small.at(x, y) = a > 0 ? Rgba{r / a, gg / a, b / a, a / (S * S)} : Rgba{0, 0, 0, 0};
        }
    return small;
}

void WritePieces(FT_Face face, const std::string &dir, const PieceStyle &s) {
    // Kinds start at 1, so entry 0 is a filler. Kind 2 in colour 1 is saved as ndl29.png.
    static const char LETTER[7] = {0, 'p', 'n', 'b', 'r', 'q', 'k'};
    for (int colour = 0; colour < 2; colour++)
        for (int kind = 1; kind <= 6; kind++) {
            char name[32];
            snprintf(name, sizeof name, "/%c%s29.png", LETTER[kind], colour == 0 ? "ll" : "dl");
            Save(Piece(face, kind, colour, s), dir + name, true);
        }
}

// ---- Skins -------------------------------------------------------------------

void Mkdir(const std::string &path) { mkdir(path.c_str(), 0755); }

// Darkens with the square of the distance from the centre. In the top left corner dx and dy are
// both -0.5, so k is 1 - strength: 0.6 leaves 40% of the brightness there.
void Vignette(Image &im, float strength) {
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            const float dx = (x - im.w / 2.f) / im.w, dy = (y - im.h / 2.f) / im.h;
            const float k = 1 - strength * (dx * dx + dy * dy) * 2;
            Rgba &c = im.at(x, y);
            c.r *= k, c.g *= k, c.b *= k;
        }
}

// The frame: a darker bevel just outside the 240x240 board.
void BoardFrame(Image &im, Rgba edge) {
    // Coverage falls from 0.45 for the innermost line to 0.15 for the fourth. The board fills the
    // full height, so there are lines at its sides but none above or below.
    for (int i = 1; i <= 4; i++) {
        const float k = 0.55f - 0.1f * i;
        for (int y = 0; y < 240; y++) {
            Over(im, 80 - i, y, edge, k);
            Over(im, 320 + i, y, edge, k);
        }
    }
}

void DefaultSkin(FT_Face regular, FT_Face bold, const std::string &dir) {
    Mkdir(dir);
    const Rgba walnutDark = C(58, 34, 20), walnutLight = C(112, 70, 40);
    // This board image is bare wood without squares, unlike the marble skin's.
    Image board(400, 240);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) board.at(x, y) = Wood(x, y, walnutDark, walnutLight, 11);
    // Darkened before the frame and the lettering go on, so those keep their own colours.
    Vignette(board, 0.6f);
    BoardFrame(board, C(20, 10, 5));
    // The side panel on the right: the name, standing up.
    DrawStringCentred(board, bold, "Quorn", 17, 360, 40, C(236, 214, 170, 0.85f));
    DrawStringCentred(board, bold, "Chess", 17, 360, 60, C(236, 214, 170, 0.85f));
    // The solid king, centred on the same x = 360 as the name, with its lowest row at y = 199.
    const Coverage king = Render(regular, 0x265A, 46);
    for (int y = 0; y < king.h; y++)
        for (int x = 0; x < king.w; x++)
            Over(board, 360 - king.w / 2 + x, 200 - king.h + y, C(20, 10, 5, 0.5f), king.at(x, y));
    Save(board, dir + "/board.png", false);

    Image splash(400, 240);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) splash.at(x, y) = Wood(x, y, C(40, 22, 12), C(96, 58, 32), 23, 0.8f);
    Vignette(splash, 0.9f);
    // A strip of checkers across the lower third.
    for (int i = 0; i < 14; i++)
        for (int j = 0; j < 2; j++)
            Fill(splash, 4 + 28 * i, 160 + 28 * j, 28, 28,
                 ((i + j) & 1) ? C(181, 136, 99, 0.55f) : C(238, 216, 176, 0.55f));
    // The solid knight ends just above y = 150, clear of the checkers that begin at 160.
    const Coverage big = Render(regular, 0x265E, 96);
    for (int y = 0; y < big.h; y++)
        for (int x = 0; x < big.w; x++) Over(splash, 40 + x, 150 - big.h + y, C(250, 240, 220, 0.9f), big.at(x, y));
    // The half-transparent black copy goes first, two pixels right and down, as the title's
    // shadow.
    DrawString(splash, bold, "Quorn Chess", 33, 150, 88, C(0, 0, 0, 0.5f));
    DrawString(splash, bold, "Quorn Chess", 33, 148, 86, C(250, 232, 190));
    DrawString(splash, regular, "a chess game for your pocket", 13, 150, 112, C(230, 210, 170));
    DrawStringCentred(splash, bold, "press B to play", 13, 200, 230, C(255, 240, 200));
    Save(splash, dir + "/splash.png", false);

    Image background(400, 240);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) {
            const Rgba base = Mix(C(34, 22, 16), C(14, 10, 8), y / 240.f);
            // A quarter of wood over the dark gradient, so the grain is faint.
            background.at(x, y) = Mix(base, Wood(x, y, C(40, 24, 14), C(70, 44, 26), 31), 0.25f);
        }
    DrawString(background, bold, "Quorn Chess", 12, 300, 14, C(200, 170, 120, 0.6f));
    Save(background, dir + "/background.png", false);

    Image help(400, 240);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) help.at(x, y) = Mix(C(18, 22, 30), C(8, 10, 14), y / 240.f);
    Save(help, dir + "/help.png", false);

    // In the order of PieceStyle: white's body and lines, then black's body and details.
    PieceStyle style{C(252, 246, 232), C(34, 24, 16), C(40, 32, 28), C(196, 176, 150)};
    WritePieces(regular, dir, style);

    // The preview: a corner of the board with two pieces.
    Image preview(96, 64, C(20, 10, 5));
    // Squares of 30 pixels step by 31, so one pixel of the dark fill shows between them as a line.
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++)
            Fill(preview, 2 + 31 * c, 2 + 31 * r, 30, 30, ((r + c) & 1) ? C(181, 136, 99) : C(238, 216, 176));
    // The white king stands on the first square and the black queen on the third of the second
    // row: 2 + 31 * 2 + 1 = 65 and 2 + 31 + 1 = 34.
    const Image wk = Piece(regular, 6, 0, style), bq = Piece(regular, 5, 1, style);
    for (int y = 0; y < 29; y++)
        for (int x = 0; x < 29; x++) {
            Over(preview, 3 + x, 3 + y, wk.p[(size_t)y * 29 + x]);
            Over(preview, 65 + x, 34 + y, bq.p[(size_t)y * 29 + x]);
        }
    Save(preview, dir + "/skin.png", false);
}

// "marble": the squares are part of the board image (draw_board 0), and
// the pieces come from the default skin.
void MarbleSkin(FT_Face bold, const std::string &dir) {
    Mkdir(dir);
    Image board(400, 240);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) board.at(x, y) = Marble(x, y, C(30, 44, 40), C(60, 84, 76), 5);
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            // Equal parity of row and column is light, which makes the top left square light, as
            // on a chessboard. The two kinds of square use different seeds, so their veins do not
            // run on from one to the next.
            const bool light = ((r ^ c) & 1) == 0;
            for (int y = 30 * r; y < 30 * r + 30; y++)
                for (int x = 80 + 30 * c; x < 110 + 30 * c; x++)
                    board.at(x, y) = light ? Marble(x, y, C(236, 232, 220), C(196, 190, 176), 41)
                                           : Marble(x, y, C(70, 120, 104), C(46, 88, 76), 43);
        }
    BoardFrame(board, C(0, 0, 0));
    DrawStringCentred(board, bold, "Quorn", 17, 360, 40, C(220, 230, 222, 0.8f));
    DrawStringCentred(board, bold, "Chess", 17, 360, 60, C(220, 230, 222, 0.8f));
    Save(board, dir + "/board.png", false);
    Image preview(96, 64, C(0, 0, 0));
    // A margin of 2 pixels stays black. The 92 columns inside hold three squares and a 2-pixel
    // sliver of a fourth.
    for (int y = 2; y < 62; y++)
        for (int x = 2; x < 94; x++) {
            const bool light = (((x - 2) / 30 + (y - 2) / 30) & 1) == 0;
            preview.at(x, y) = light ? Marble(x, y, C(236, 232, 220), C(196, 190, 176), 41)
                                     : Marble(x, y, C(70, 120, 104), C(46, 88, 76), 43);
        }
    Save(preview, dir + "/skin.png", false);
}

// ---- Keyboard ----------------------------------------------------------------

// Backspace and space have no glyph of their own: a left arrow and an open
// box; emptying the name (form feed) is a cross. The other control codes type
// nothing into a name, so their places stay blank rather than show the
// font's box-drawing glyphs of those codes.
void DrawKeyLabel(Image &im, int x, int y, int code, Rgba colour) {
    // Form feed is tested first because the next branch would drop it with the other control
    // codes. Code 0 draws nothing either.
    if (code == 0x0C) {
        DrawSmallGlyph(im, x, y, 0xD7, colour);
    } else if (code < 0x20 && code != 0x08) {
        return;
    } else if (code == 0x08) {
        // A shaft of six pixels with its tip at the left; the two strokes of the head spread by
        // one row per column.
        for (int i = 0; i < 6; i++) Over(im, x + i, y + 5, colour);
        for (int i = 1; i <= 2; i++) Over(im, x + i, y + 5 - i, colour), Over(im, x + i, y + 5 + i, colour);
    } else if (code == 0x20) {
        for (int i = 0; i < 6; i++) Over(im, x + i, y + 7, colour);
        Over(im, x, y + 6, colour), Over(im, x + 5, y + 6, colour);
    } else if (code) {
        DrawSmallGlyph(im, x, y, code, colour);
    }
}

constexpr int CELL = 43;

void DrawCell(Image &im, int x, int y, const int32_t chars[5], bool lit, bool dim) {
    // lit wins over dim when both are set.
    Rgba face = lit ? C(250, 208, 96) : dim ? C(58, 52, 48) : C(86, 74, 64);
    Rgba edge = lit ? C(255, 244, 200) : C(130, 112, 96);
    Rgba ink = lit ? C(40, 24, 8) : dim ? C(150, 140, 130) : C(248, 240, 226);
    // The face goes on one pixel smaller at each side, which leaves the edge colour as a thin rim.
    RoundRect(im, x + 1, y + 1, CELL - 2, CELL - 2, 6, edge);
    RoundRect(im, x + 2, y + 2, CELL - 4, CELL - 4, 5, face);
    // SPACE (X) on top, SHIFT (Y) left, CTRL (A) right, ALT (B) below: the
    // face buttons' places on the pad.
    DrawKeyLabel(im, x + 18, y + 4, chars[0], ink);
    // The entries run top, left, below, right, so the right-hand label is chars[3] and the lower
    // one chars[2].
    DrawKeyLabel(im, x + 5, y + 16, chars[1], ink);
    DrawKeyLabel(im, x + 32, y + 16, chars[3], ink);
    DrawKeyLabel(im, x + 18, y + 29, chars[2], ink);
}

void Keyboard(const std::string &dir) {
    Mkdir(dir);
    // Rows follow the first index of KEYBOARD_LAYOUT. Within a row come the plain image, the
    // dimmed one and the sheet of lit cells.
    static const char *const NAMES[4][3] = {{"keys", "keys_t", "keys_s"},
                                            {"keys_c", "keys_c_t", "keys_s_c"},
                                            {"nums", "nums_t", "nums_s"},
                                            {"nums_c", "nums_c_t", "nums_s_c"}};
    for (int m = 0; m < 4; m++) {
        for (int held = 0; held < 2; held++) {
            // The 6 extra pixels make room for the shadow, which starts at 4 and spans 131: 4 +
            // 131 = 135 = 3 * 43 + 6.
            Image im(3 * CELL + 6, 3 * CELL + 6);
            RoundRect(im, 4, 4, 3 * CELL + 2, 3 * CELL + 2, 8, C(0, 0, 0, 0.45f));  // shadow
            RoundRect(im, 0, 0, 3 * CELL + 1, 3 * CELL + 1, 8, C(30, 24, 20, 0.92f));
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++) DrawCell(im, CELL * c, CELL * r, KEYBOARD_LAYOUT[m][r][c], false, held != 0);
            Save(im, dir + "/" + NAMES[m][held] + ".png", true);
        }
        // Lit cells sit 64 pixels apart, one to a 64x64 tile, and the rest of the tile stays
        // transparent.
        Image lit(192, 192);
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) DrawCell(lit, 64 * c, 64 * r, KEYBOARD_LAYOUT[m][r][c], true, false);
        Save(lit, dir + "/" + NAMES[m][2] + ".png", true);
    }
}

}  // namespace

int main(int argc, char **argv) {
    // Three arguments plus the program's name. Wrong usage returns 2, while a file that cannot be
    // opened exits with 1.
    if (argc != 4) {
        fprintf(stderr, "usage: make_assets DejaVuSans.ttf DejaVuSans-Bold.ttf DATA_DIR\n");
        return 2;
    }
    // Must come before OpenFace, which loads through this library handle.
    FT_Init_FreeType(&library);
    FT_Face regular = OpenFace(argv[1]), bold = OpenFace(argv[2]);
    const std::string data = argv[3];
    // mkdir makes one level at a time, so these come before the folders inside them, and DATA_DIR
    // itself must already exist.
    Mkdir(data + "/skins");
    Mkdir(data + "/graphics");
    DefaultSkin(regular, bold, data + "/skins/default");
    MarbleSkin(bold, data + "/skins/marble");
    Keyboard(data + "/graphics/default");
    return 0;
}
