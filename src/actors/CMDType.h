#pragma once

#include <cstdint>

// The hero's command modes.
enum class CMDType : int32_t { move = 0, attack = 1, skill = 2, summon = 3 };
