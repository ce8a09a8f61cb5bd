/*
 * Holds the drawing area's size and density for the whole process, and counts each set, even one
 * that changes nothing.
 */
#include "engine/Screen.h"

namespace engine {

namespace {
int gWidth = 1920;
int gHeight = 1080;
float gDensity = 1;
uint64_t gChanges = 0;
} // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int w, int h) {
    // Zero or negative sizes become 1, so dividing by them stays possible.
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
    ++gChanges;
}

float Screen::pixelsPerPoint() { return gDensity; }

void Screen::SetPixelsPerPoint(float density) {
    gDensity = density > 0 ? density : 1;
    ++gChanges;
}

uint64_t Screen::Changes() { return gChanges; }

void Screen::Reset() {
    SetSize(1920, 1080);
    SetPixelsPerPoint(1);
}

} // namespace engine
