#pragma once

#include <cstdint>

// The outcome of a progression operation.
enum class Result : int32_t { success = 100, moneyNotEnough = 101, levelLimit = 102 };
