#pragma once

#include "CamerasArray.h"
#include "Canvas.h"
#include "ImageProvider.h"
#include "ImageWeightMatrix.h"
#include "LightField.h"
#include "PixelSubdivisionMatrix.h"
#include "Rectangle.h"
#include "TransitionCurve.h"
#include "Window.h"

#include "StatusController.h"

#include <memory>
#include <utility>
#include <vector>

class PhaseTiming;
class QThreadPool;
class TaskErrors;

// Fills a window of a canvas with the interlaced print: every column takes from every picture a
// share that depends on where it lies under its lens; the pictures are stretched to the window,
// summed in bands on a thread pool and written to the canvas once.
class Interlacer
{
public:
    Interlacer(Canvas& canvas, const Window<unsigned int>& window, std::unique_ptr<ImageWeightMatrix> weights,
               std::unique_ptr<ImageProvider> provider, std::unique_ptr<LightField> lightField,
               std::unique_ptr<CamerasArray> cameras);
    ~Interlacer();

    void setPixelSubdivisionMatrix(std::unique_ptr<PixelSubdivisionMatrix> matrix);
    void setTransitionCurve(std::unique_ptr<TransitionCurve> curve);
    void setStatusController(std::shared_ptr<StatusController> controller);
    void setMaxThreadCount(int count);
    // Not owned; null (the default) measures nothing.
    void setPhaseTiming(PhaseTiming* timing) { m_timing = timing; }
    // The pixels a picture is expected to have, before the first is read: how many may be decoded at
    // once is chosen from it. Unset, the first decoders are as few as memory of unknown pictures allows.
    void setExpectedPicturePixels(uint64_t pixels) { m_expectedPicturePixels = pixels; }

    void interlace();
    // Adds one picture's share of one column to the weights: the sum the interlacer itself makes for
    // every column and picture.
    void populateWeights(uint32_t column, uint16_t picture, const Rectangle& pixel);

    // The index of a picture that could not be read (it came back empty), or -1. Such a run stops
    // there; nothing of the pictures reaches the canvas.
    int getFailedImage() const { return m_failedImage; }

    // Pictures decoded at once for a pool of `threads` and pictures of `pixels` each: one a core but the
    // pool's own, while the pictures held (those decoding, the current one and the one let go) fit in
    // kPictureMemory; at least one. A picture is held at 8 bytes a pixel.
    static constexpr uint64_t kPictureMemory = uint64_t(1536) << 20;
    static uint16_t decodersFor(int threads, uint64_t pixels);

private:
    // The pixel's sub-pixels on the grid.
    std::vector<Rectangle> subdivide(const Rectangle& pixel) const;
    double columnShare(const Rectangle* subPixels, uint8_t count, double pixelArea, uint16_t picture) const;
    std::vector<std::vector<std::pair<uint32_t, double>>> computeWeights(QThreadPool& pool, TaskErrors& errors,
                                                                         uint16_t count);

    std::shared_ptr<StatusController> m_controller;
    std::unique_ptr<ImageWeightMatrix> m_weights;
    std::unique_ptr<ImageProvider> m_provider;
    std::unique_ptr<LightField> m_lightField;
    std::unique_ptr<CamerasArray> m_cameras;
    std::unique_ptr<PixelSubdivisionMatrix> m_subdivision;
    std::unique_ptr<TransitionCurve> m_curve;
    Canvas& m_canvas;
    Window<unsigned int> m_window;
    int m_maxThreadCount;
    PhaseTiming* m_timing = nullptr;
    int m_failedImage = -1;
    uint64_t m_expectedPicturePixels = 0;
};
