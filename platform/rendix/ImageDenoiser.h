#pragma once

#include "StatusController.h"

#include <QImage>

#include <memory>

// Removes the path tracer's sampling noise with OpenCV's non-local-means colour denoiser, run over overlapping
// tiles so that it reports progress per tile and stops between tiles once interrupted. Reports no end state of
// its own except FAILED.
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
    // The library's search and template windows reach 7 + 3 pixels beyond a tile; the overlap covers them.
    static constexpr int OVERLAP = 16;
    static constexpr float STRENGTH = 7.0f;
    static constexpr int TEMPLATE_WINDOW = 7;
    static constexpr int SEARCH_WINDOW = 15;

protected:
    std::shared_ptr<StatusController> const& statusController() const { return m_controller; }

private:
    void report(unsigned char value, Status::State state, const QString& message) const;

    std::shared_ptr<StatusController> m_controller;
};
