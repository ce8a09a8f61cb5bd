/*
 * Simulates how a colour looks under a dichromacy and measures how far apart two colours look.
 * Both start from linear light: Simulate multiplies it by the matrix for the vision and encodes
 * back to sRGB, while Distance takes both colours to Lab and ignores alpha. To judge a pair as
 * such a player sees it, simulate both colours first, then measure.
 */
#include "engine/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    // The matrices have negative entries and entries above 1, so a product can leave 0..1: pure
    // red under protanopia gives blue -0.003882, which becomes 0 here.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

using Matrix = float[3][3];
// In all three matrices each row makes one output channel and sums to about 1, which keeps greys
// grey; a changed entry must preserve that sum.
constexpr Matrix kProtanopia = {{0.152286f, 1.052583f, -0.204868f},
                                {0.114503f, 0.786281f, 0.099216f},
                                {-0.003882f, -0.048116f, 1.051998f}};
constexpr Matrix kDeuteranopia = {{0.367322f, 0.860646f, -0.227968f},
                                  {0.280085f, 0.672501f, 0.047413f},
                                  {-0.011820f, 0.042940f, 0.968881f}};
constexpr Matrix kTritanopia = {{1.255528f, -0.076749f, -0.178779f},
                                {-0.078411f, 0.930809f, 0.147602f},
                                {0.004733f, 0.691367f, 0.303900f}};

struct Lab {
    float l, a, b;
};

Lab ToLab(Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Linear sRGB to XYZ (D65), relative to the white point.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // A straight line replaces the cube root near black; the two meet at about 0.207, and f(0) =
    // 16/116 brings black's l to 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
} // namespace

Color ColourVision::Simulate(Color c, Vision v) {
    const Matrix* m = v == Vision::protanopia     ? &kProtanopia
                      : v == Vision::deuteranopia ? &kDeuteranopia
                      : v == Vision::tritanopia   ? &kTritanopia
                                                  : nullptr;
    if (!m) return c;
    const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), c.a};
}

float ColourVision::Distance(Color a, Color b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

const char* ColourVision::Name(Vision v) {
    switch (v) {
    case Vision::protanopia:
        return "protanopia";
    case Vision::deuteranopia:
        return "deuteranopia";
    case Vision::tritanopia:
        return "tritanopia";
    default:
        return "normal vision";
    }
}

} // namespace engine
