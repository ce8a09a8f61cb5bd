#pragma once

#include <cstdint>

// Where an actor faces.
enum class Direction : int32_t { down = 0, left = 1, right = 2, up = 3 };
