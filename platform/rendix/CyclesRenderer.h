#pragma once

#include "Position.h"
#include "RenderCamera.h"
#include "SceneFactory.h"
#include "StatusController.h"
#include "TileRenderer.h"

#include <QImage>
#include <QObject>

#include <memory>
#include <mutex>

// Offline path tracer of the print: set up on one thread, then render() blocks its caller while all cores trace.
// Reports 0..100 per render() through the given controller (from its worker threads), never an end state of its
// own except FAILED when the scene's image cannot be read, and stops soon after the controller is interrupted.
class CyclesRenderer : public QObject
{
    Q_OBJECT

public:
    explicit CyclesRenderer(QObject* parent = nullptr);
    ~CyclesRenderer() override;

    void setupScene(std::unique_ptr<SceneFactory> factory);

    void setCameraZoom(double zoom);
    double getCameraZoom() const { return m_camera.zoom; }
    double getCameraMinZoom() const { return RenderCamera::MIN_ZOOM; }
    double getCameraMaxZoom() const { return RenderCamera::MAX_ZOOM; }
    // Radians; positive turns the camera towards the print's right.
    void setCameraRotation(double rotation);
    double getCameraRotation() const { return m_camera.rotation; }
    // z is the viewing distance in inches.
    void setCameraPosition(const Position& position);
    Position getCameraPosition() const { return m_camera.position; }

    // Camera samples per pixel; 0 counts as 1. With adaptive sampling they are the average: pixels whose colour is
    // still uncertain get more, up to 8 times as many, and clean ones fewer (see TileRenderer::runAdaptive).
    void setSamples(unsigned short samples);
    unsigned short getSamples() const { return m_samples; }
    // On unless switched off; off gives every pixel the set count (references for comparisons).
    void setAdaptiveSampling(bool adaptive) { m_adaptive = adaptive; }
    bool getAdaptiveSampling() const { return m_adaptive; }
    // Threads used by render(); the processor count unless set.
    void setThreadCount(int threads);
    int getThreadCount() const { return m_threads; }

    void setStatusController(std::shared_ptr<StatusController> controller);

    // Exactly width x height; the background only when the scene has no print. A null image when either is 0 or
    // the image would hold more than MAX_PIXELS (reported as FAILED).
    // Virtual so that a job can be tested with a stand-in.
    virtual QImage render(unsigned short width, unsigned short height);

    static constexpr qint64 MAX_PIXELS = 32 * 1024 * 1024;

protected:
    std::shared_ptr<StatusController> const& statusController() const { return m_controller; }

private:
    void report(unsigned char value, Status::State state, const QString& message) const;

    std::unique_ptr<SceneFactory> m_factory;
    std::shared_ptr<const RenderScene> m_scene;
    CameraState m_camera;
    unsigned short m_samples = 1;
    bool m_adaptive = true;
    int m_threads;
    std::shared_ptr<StatusController> m_controller;
    // The last frame's buffers, reused by the next frame (grown when it is larger).
    TileRenderer::Accumulation m_buffers;
};
