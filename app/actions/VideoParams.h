#pragma once

// A sweep of camera rotations: frame k is rendered at startAngle + k x angleIncrement (radians).
class VideoParams
{
public:
    VideoParams() = default;
    VideoParams(double startAngle, double angleIncrement, int frames);

    double startAngle() const { return m_startAngle; }
    double angleIncrement() const { return m_angleIncrement; }
    int frames() const { return m_frames; }

private:
    double m_startAngle = 0.0;
    double m_angleIncrement = 0.0;
    int m_frames = 0;
};
