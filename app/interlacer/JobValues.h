#pragma once

// The lens width and printer resolutions an interlacing or pitch-test job can work with. The commands check
// the project first; the jobs refuse what slipped past, before any size or lens count is turned into an integer.
namespace JobValues {
enum class Problem
{
    NONE,
    PITCH,
    RESOLUTION
};

// Finite and above 0.
bool positiveFinite(double value);
// What is wrong with a lens width (inches) and resolutions (pixels per inch), if anything.
Problem check(double lensWidth, double horizontalResolution, double verticalResolution);
} // namespace JobValues
