#pragma once

#include "Position.h"
#include "RenderCamera.h"
#include "SceneFactory.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Interactive viewport: renders the scene progressively (one sample per pixel and pass, up to the sample count)
// on a background thread into an image that paintEvent shows; no OpenGL. Every camera change restarts the
// passes. Left drag turns, right or middle drag moves, the wheel zooms; each emits sceneChanged().
class CyclesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CyclesWidget(QWidget* parent = nullptr);
    ~CyclesWidget() override;

    // Replaces the scene; nothing is shown of it until render().
    void setupScene(std::unique_ptr<SceneFactory> factory);
    // Starts showing the scene; later camera changes restart it by themselves.
    void render();

    // 0 counts as 1.
    void setSamples(unsigned short samples);
    void setCameraRotation(double rotation);
    double getCameraRotation() const;
    void setCameraPosition(const Position& position);
    Position getCameraPosition() const;
    void setCameraZoom(double zoom);
    double getCameraZoom() const;
    double getCameraMinZoom() const { return RenderCamera::MIN_ZOOM; }
    double getCameraMaxZoom() const { return RenderCamera::MAX_ZOOM; }

    bool isPaused() const;
    // The picture shown now and how many samples per pixel it holds.
    QImage currentFrame() const;
    unsigned int currentSamples() const;

public slots:
    // true stops all rendering work until false; repeated calls change nothing.
    void pause(bool paused);

signals:
    void sceneChanged();
    // A pass has finished and is shown.
    void frameRendered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void restart();
    void renderLoop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<SceneFactory> m_factory;
    quint64 m_factoryVersion = 0;
    CameraState m_camera;
    QSize m_size;
    unsigned short m_samples = 1;
    bool m_active = false;
    QImage m_display;
    unsigned int m_displaySamples = 0;

    // Read by the tracing threads before every pixel.
    std::atomic<quint64> m_generation{0};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_quit{false};

    QPoint m_lastMouse;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    // Wheel turn not yet worth a whole zoom step.
    int m_wheelRemainder = 0;
    std::thread m_thread;
};
