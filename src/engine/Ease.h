#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, SmoothStep };

// The eased fraction for a linear fraction t in [0, 1].
float Evaluate(Ease ease, float t);

} // namespace engine
