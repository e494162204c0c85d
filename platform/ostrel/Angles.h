#pragma once

// Angles are entered in degrees and computed with in radians.
inline constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;
