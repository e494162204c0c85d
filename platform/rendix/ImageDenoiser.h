#pragma once

#include "StatusController.h"

#include <QImage>

#include <memory>

// Removes the path tracer's sampling noise with OpenCV's non-local-means colour denoiser, run over overlapping
// tiles so that it reports progress per tile and stops between tiles once interrupted. Its strength follows the
// noise measured in the image, and an image whose noise lies below the floor is returned as it is: on the lens
// sheet's fine strips the filter cannot tell little noise from detail and would only blur (measured in
// bench_video_frame). Reports no end state of its own except FAILED.
class ImageDenoiser
{
public:
    ImageDenoiser() = default;
    // Virtual so that a job can be tested with a stand-in.
    virtual ~ImageDenoiser();

    void setStatusController(std::shared_ptr<StatusController> controller);

    // The denoised copy, RGB32, of the same size; the input itself when it is null or the library fails.
    virtual QImage denoise(const QImage& image) const;

    static constexpr int TILE_SIZE = 256;
    // The library's search and template windows reach half their size beyond a tile; the overlap covers them.
    static constexpr int OVERLAP = 16;

    // How hard and how widely the non-local means look. strength 0 means: from the noise measured in the image,
    // strengthPerSigma times its standard deviation, and nothing at all below noiseFloor grey levels.
    struct Parameters
    {
        float strength = 0.0f;
        float strengthPerSigma = 1.0f;
        float noiseFloor = 4.0f;
        int templateWindow = 5;
        int searchWindow = 11;
        int tileSize = TILE_SIZE;
    };
    void setParameters(Parameters const& parameters) { m_parameters = parameters; }

    // The standard deviation of the image's fine-grained noise in grey levels, from the median response of a
    // Laplacian that cancels smooth shading (robust against edges and texture).
    static double estimateNoise(const QImage& image);

protected:
    std::shared_ptr<StatusController> const& statusController() const { return m_controller; }

private:
    void report(unsigned char value, Status::State state, const QString& message) const;

    std::shared_ptr<StatusController> m_controller;
    Parameters m_parameters;
};
