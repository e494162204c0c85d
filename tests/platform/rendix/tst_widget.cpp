/*
 * Drives a CyclesWidget through its public calls and hand-made mouse and wheel events, then checks
 * its state, its current frame and the signals it emits. Passes arrive through the event loop, so
 * the tests wait on the frameRendered count or on currentFrame() instead of expecting a result
 * straight after render(). The picture is written once and shared, while each test and each data
 * row gets a new widget, so zoom, rotation and pause state never carry over. A test sets up a
 * scene first and then calls render(); later camera changes need no further call.
 */
#include "TestSupport.h"

#include "CyclesWidget.h"
#include "DefaultSceneFactory.h"
#include "EmptySceneFactory.h"
#include "SphericalLens.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

class WidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refinesUpToSampleCount_data();
    void refinesUpToSampleCount();
    void nothingBeforeRender();
    void pauseStopsAllWork();
    void cameraChangeRestarts();
    void zoomBounds_data();
    void zoomBounds();
    void mouseTurnsMovesAndZooms();
    void wheelAddsUpNotchesAndReportsChanges_data();
    void wheelAddsUpNotchesAndReportsChanges();
    void missingImageShowsBackground();

private:
    std::unique_ptr<SceneFactory> scene(const QString& image) const;

    QTemporaryDir m_dir;
    QString m_picture;
    std::unique_ptr<CyclesWidget> m_widget;
};

void WidgetTest::initTestCase()
{
    // On failure QVERIFY returns from this function, so no picture is written, and Qt Test then
    // skips the remaining tests.
    QVERIFY(m_dir.isValid());
    m_picture = TestSupport::writeGradientPicture(m_dir.filePath("print.png"), 60, 40);
}

void WidgetTest::init()
{
    m_widget = std::make_unique<CyclesWidget>(nullptr);
    m_widget->resize(48, 32);
    m_widget->show();
    // The same distance of 20 that scene() gives its lens; the mouse test also expects z to keep
    // this value.
    m_widget->setCameraPosition(Position(0.0, 0.0, 20.0));
}

void WidgetTest::cleanup()
{
    // Runs after a failed test too, and leaves m_widget null until the next init().
    m_widget.reset();
}

// The image path is passed on unchecked, which lets a test ask for a file that does not exist. The
// last colour, (10, 20, 30), is the one missingImageShowsBackground() looks for.
std::unique_ptr<SceneFactory> WidgetTest::scene(const QString& image) const
{
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 0.7, 0.05, 20.0);
    return std::make_unique<DefaultSceneFactory>(lens, 20.0, 3.0, 2.0, image, 1.0, 0.1, QColor(Qt::white),
                                                 QColor(10, 20, 30));
}

void WidgetTest::refinesUpToSampleCount_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("expected");
    QTest::newRow("0 counts as 1") << 0 << 1;
    QTest::newRow("three passes") << 3 << 3;
}

void WidgetTest::refinesUpToSampleCount()
{
    QFETCH(int, samples);
    QFETCH(int, expected);
    m_widget->setSamples(static_cast<unsigned short>(samples));
    m_widget->setupScene(scene(m_picture));
    // Counted from the start: the samples are shown before their pass's signal is delivered.
    QSignalSpy frames(m_widget.get(), &CyclesWidget::frameRendered);
    m_widget->render();
    QTRY_COMPARE(frames.count(), expected);
    QCOMPARE(int(m_widget->currentSamples()), expected);
    // The frame is measured in device pixels: at a pixel ratio of 2, the 48 by 32 widget has a 96
    // by 64 frame.
    QCOMPARE(m_widget->currentFrame().size(), m_widget->size() * m_widget->devicePixelRatioF());
    // Then it rests: no further passes.
    QTest::qWait(100);
    QCOMPARE(frames.count(), expected);
    QCOMPARE(int(m_widget->currentSamples()), expected);
}

void WidgetTest::nothingBeforeRender()
{
    QSignalSpy frames(m_widget.get(), &CyclesWidget::frameRendered);
    m_widget->setupScene(scene(m_picture));
    // Neither a scene nor a camera change may start work before the first render().
    m_widget->setCameraRotation(0.1);
    QTest::qWait(100);
    QCOMPARE(frames.count(), 0);
    QVERIFY(m_widget->currentFrame().isNull());

    // A new scene empties the view until it is rendered.
    m_widget->render();
    QTRY_VERIFY(!m_widget->currentFrame().isNull());
    m_widget->setupScene(std::make_unique<EmptySceneFactory>());
    // Checked without returning to the event loop, so setupScene() itself has to drop the old
    // frame.
    QVERIFY(m_widget->currentFrame().isNull());
}

void WidgetTest::pauseStopsAllWork()
{
    m_widget->setSamples(2);
    m_widget->setupScene(scene(m_picture));
    m_widget->pause(true);
    // Pausing twice is undone by the single pause(false) below: pause is a state, not a count.
    m_widget->pause(true);
    QVERIFY(m_widget->isPaused());
    m_widget->render();
    m_widget->setCameraRotation(0.2);
    QSignalSpy frames(m_widget.get(), &CyclesWidget::frameRendered);
    QTest::qWait(150);
    QCOMPARE(frames.count(), 0);

    m_widget->pause(false);
    QVERIFY(!m_widget->isPaused());
    // No second render() is made, so the request made while paused must have been kept.
    QTRY_COMPARE(int(m_widget->currentSamples()), 2);
}

void WidgetTest::cameraChangeRestarts()
{
    m_widget->setSamples(2);
    m_widget->setupScene(scene(m_picture));
    QSignalSpy frames(m_widget.get(), &CyclesWidget::frameRendered);
    m_widget->render();
    QTRY_COMPARE(frames.count(), 2);
    QCOMPARE(int(m_widget->currentSamples()), 2);
    const QImage before = m_widget->currentFrame();
    // Without this the old count of 2 would satisfy the next wait at once, before any pass with
    // the new zoom.
    frames.clear();
    m_widget->setCameraZoom(2.0);
    QTRY_COMPARE(frames.count(), 2);
    QCOMPARE(int(m_widget->currentSamples()), 2);
    QVERIFY(m_widget->currentFrame() != before);
}

void WidgetTest::zoomBounds_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("expected");
    // Qt Test calls the _data function before init(), when m_widget is null, so the limits come
    // from a widget of their own.
    CyclesWidget bounds(nullptr);
    QTest::newRow("zero") << 0.0 << bounds.getCameraMinZoom();
    QTest::newRow("inside") << 2.5 << 2.5;
    QTest::newRow("beyond the maximum") << 100.0 << bounds.getCameraMaxZoom();
    // NaN compares false with both limits, so it needs its own rule; 1.0 is the zoom a new widget
    // starts with.
    QTest::newRow("not a number keeps the zoom") << std::numeric_limits<double>::quiet_NaN() << 1.0;
}

void WidgetTest::zoomBounds()
{
    QFETCH(double, requested);
    QFETCH(double, expected);
    QVERIFY(m_widget->getCameraMinZoom() < 1.0 && m_widget->getCameraMaxZoom() > 1.0);
    m_widget->setCameraZoom(requested);
    QCOMPARE(m_widget->getCameraZoom(), expected);
}

void WidgetTest::mouseTurnsMovesAndZooms()
{
    m_widget->setupScene(scene(m_picture));
    m_widget->render();
    QSignalSpy changed(m_widget.get(), &CyclesWidget::sceneChanged);

    QTest::mousePress(m_widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QMouseEvent drag(QEvent::MouseMove, QPointF(30, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_widget.get(), &drag);
    QTest::mouseRelease(m_widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    // Press, move and release together report one change. The counts below are cumulative.
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_widget->getCameraRotation() != 0.0);
    QCOMPARE(m_widget->getCameraPosition(), Position(0.0, 0.0, 20.0));

    QTest::mousePress(m_widget.get(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 20), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(m_widget.get(), &move);
    QTest::mouseRelease(m_widget.get(), Qt::RightButton, Qt::NoModifier, QPoint(15, 20));
    QCOMPARE(changed.count(), 2);
    // The pointer went 5 right and 10 down; the camera moves the opposite way across the sheet, as
    // widget y grows downwards.
    QVERIFY(m_widget->getCameraPosition().x() < 0.0);
    QVERIFY(m_widget->getCameraPosition().y() > 0.0);
    QCOMPARE(m_widget->getCameraPosition().z(), 20.0);

    // An angle delta of 120 is one standard wheel notch, which multiplies the zoom by 1.25.
    QWheelEvent wheel(QPointF(20, 15), m_widget->mapToGlobal(QPoint(20, 15)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_widget.get(), &wheel);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(m_widget->getCameraZoom(), 1.25);

    // Zooming far out stops at the bound.
    for (int i = 0; i < 20; ++i) {
        // Each notch out multiplies by 0.8, so twenty of them would take 1.25 down to about 0.014
        // if nothing stopped them.
        QWheelEvent out(QPointF(20, 15), m_widget->mapToGlobal(QPoint(20, 15)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_widget.get(), &out);
    }
    QCOMPARE(m_widget->getCameraZoom(), m_widget->getCameraMinZoom());
}

void WidgetTest::wheelAddsUpNotchesAndReportsChanges_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QVector<int>>("deltas");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("reports");
    CyclesWidget bounds(nullptr);
    const double lowest = bounds.getCameraMinZoom();
    const double highest = bounds.getCameraMaxZoom();
    QTest::newRow("three thirds of a notch make one step") << 1.0 << QVector<int>{40, 40, 40} << 1.25 << 1;
    QTest::newRow("half a notch zooms nothing yet") << 1.0 << QVector<int>{60} << 1.0 << 0;
    // Two steps in one event give 1.25 * 1.25 = 1.5625 but only one report.
    QTest::newRow("two notches at once") << 1.0 << QVector<int>{240} << 1.5625 << 1;
    // Each change of direction drops the fraction collected so far: 90, then -60, then 90, never a
    // full 120. A plain sum would reach 90 - 60 + 90 = 120 and zoom one step.
    QTest::newRow("a turn back starts afresh") << 1.0 << QVector<int>{90, -60, 90} << 1.0 << 0;
    QTest::newRow("fractions out") << 1.0 << QVector<int>{-30, -30, -30, -30} << 0.8 << 1;
    // A full notch that cannot change the zoom is not reported either.
    QTest::newRow("at the largest zoom nothing changes") << highest << QVector<int>{120, 120} << highest << 0;
    QTest::newRow("at the smallest zoom nothing changes") << lowest << QVector<int>{-120} << lowest << 0;
}

void WidgetTest::wheelAddsUpNotchesAndReportsChanges()
{
    QFETCH(double, start);
    QFETCH(QVector<int>, deltas);
    QFETCH(double, zoom);
    QFETCH(int, reports);
    // Set before the spy exists, so that only changes made by the wheel are counted.
    m_widget->setCameraZoom(start);
    QSignalSpy changed(m_widget.get(), &CyclesWidget::sceneChanged);
    for (const int delta : deltas) {
        QWheelEvent wheel(QPointF(20, 15), m_widget->mapToGlobal(QPoint(20, 15)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_widget.get(), &wheel);
    }
    // QCOMPARE allows doubles a tiny relative difference, so rounding in the repeated steps does
    // no harm.
    QCOMPARE(m_widget->getCameraZoom(), zoom);
    QCOMPARE(changed.count(), reports);
}

void WidgetTest::missingImageShowsBackground()
{
    // The directory exists and only the file is absent, so the failure is in loading the picture.
    m_widget->setupScene(scene(m_dir.filePath("missing.png")));
    m_widget->render();
    QTRY_VERIFY(!m_widget->currentFrame().isNull());
    const QImage frame = m_widget->currentFrame();
    QCOMPARE(frame.pixel(frame.width() / 2, frame.height() / 2), qRgb(10, 20, 30));
}

// The moc include below is needed because a class with Q_OBJECT is defined in this .cpp rather
// than in a header.
ONDRIX_TEST_MAIN(WidgetTest)
#include "tst_widget.moc"
