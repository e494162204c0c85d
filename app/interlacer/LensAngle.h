#pragma once

// The lens angle of view of the whole engine, 2·atan(1/2), in radians.
constexpr double kLensAngle = 0.9272952180016123;
