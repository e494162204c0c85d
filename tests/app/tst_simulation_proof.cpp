#include "TestSupport.h"

#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "SphericalLens.h"
#include "StatusController.h"

#include "interlacer/InterlacerWorker.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

namespace {
constexpr int PICTURES = 4;
constexpr double OPTICAL_PITCH = 0.1; // inches per lens
constexpr double RESOLUTION = 160.0;  // 4 pixel columns per picture under each lens
constexpr double PRINT_WIDTH = 1.0;
constexpr double PRINT_HEIGHT = 0.5;
constexpr double DISTANCE = 20.0;
constexpr double REFRACTIVE_INDEX = 1.5;
constexpr double ANGLE_OF_VIEW = 30.0 * 3.141592653589793 / 180.0;

const QRgb COLORS[PICTURES] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
} // namespace

// From the pictures to the simulated view: uniformly coloured pictures interlaced by the engine, the print
// loaded into the renderer and viewed from a sweep of rotations across the lens's angle of view.
class SimulationProofTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachPictureAtItsOwnAngle_data();
    void eachPictureAtItsOwnAngle();
    void sweepFollowsPictureOrder();

private:
    // The picture most pixels show; -1 when a majority is asked for and none has it.
    int dominantPicture(double rotation, bool majority = false);
    double rotationForPicture(int picture, int cellsAway) const;

    QTemporaryDir m_dir;
    QString m_print;
    SphericalLens m_lens;
};

void SimulationProofTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVector<QString> pictures;
    for (int i = 0; i < PICTURES; ++i)
        pictures.append(
            TestSupport::writeUniformPicture(m_dir.filePath(QString("picture%1.png").arg(i)), 40, 20, COLORS[i]));
    m_print = m_dir.filePath("print.png");

    // Hard steps between pictures (weight 0), no margins, stretched to the print height.
    InterlacerWorker worker(pictures, m_print, OPTICAL_PITCH, RESOLUTION, RESOLUTION, PRINT_WIDTH, PRINT_HEIGHT, true,
                            LayoutOption::FIT, 0.0, 0.0, 0.0, TransitionCurve::LINEAR, false, 0);
    auto controller = std::make_shared<StatusController>();
    worker.setStatusController(controller);
    QSignalSpy saved(&worker, &InterlacerWorker::imageSaved);
    worker.onStarted();
    QCOMPARE(saved.count(), 1);
    const QImage print(m_print);
    QCOMPARE(print.size(), QSize(int(PRINT_WIDTH * RESOLUTION), int(PRINT_HEIGHT * RESOLUTION)));

    m_lens = SphericalLens::lensWithOptimalFocusOnBackPlane(REFRACTIVE_INDEX, ANGLE_OF_VIEW, OPTICAL_PITCH, DISTANCE);
}

double SimulationProofTest::rotationForPicture(int picture, int cellsAway) const
{
    // The engine lays the pictures in reverse order from a cell's left edge to its right edge, so picture j
    // fills the strip n - 1 - j, whose middle lies (n - 1 - j + 1/2)/n of a cell right of the left edge.
    const double fromLeft = (PICTURES - 1 - picture + 0.5) / PICTURES;
    const double offset = (fromLeft - 0.5 - cellsAway) * m_lens.getWidth();
    // The ray aimed at the centre of curvature meets the face along its normal and is not bent, so a viewer at
    // rotation r sees the back plane at -h tan(r), h the height of that centre above the print.
    const double h = m_lens.getThickness() - m_lens.getRadius();
    return std::atan(-offset / h);
}

int SimulationProofTest::dominantPicture(double rotation, bool majority)
{
    CyclesRenderer renderer(nullptr);
    renderer.setupScene(std::make_unique<DefaultSceneFactory>(m_lens, DISTANCE, PRINT_WIDTH, PRINT_HEIGHT, m_print, 1.0,
                                                              0.0, QColor(Qt::black), QColor(Qt::black)));
    renderer.setSamples(6);
    renderer.setCameraZoom(2.0); // the frame shows the sheet only
    renderer.setCameraPosition(Position(0.0, 0.0, DISTANCE));
    renderer.setCameraRotation(rotation);
    const QImage frame = renderer.render(24, 16);
    int counts[PICTURES] = {};
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            int best = 0;
            long bestDistance = -1;
            for (int i = 0; i < PICTURES; ++i) {
                const long dr = qRed(pixel) - qRed(COLORS[i]);
                const long dg = qGreen(pixel) - qGreen(COLORS[i]);
                const long db = qBlue(pixel) - qBlue(COLORS[i]);
                const long distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            ++counts[best];
        }
    }
    const int* most = std::max_element(counts, counts + PICTURES);
    if (majority && *most * 2 < frame.width() * frame.height())
        return -1;
    return int(most - counts);
}

// Sense of rotation: a positive rotation moves the camera to the print's right; the lenticules then show points
// left of their cells' centres, where the later pictures lie, so the picture index grows with the rotation.
void SimulationProofTest::eachPictureAtItsOwnAngle_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("cellsAway");
    for (int picture = 0; picture < PICTURES; ++picture)
        QTest::addRow("picture %d inside the viewing zone", picture) << picture << 0;
    QTest::newRow("first picture again right of the zone") << 0 << 1;
    QTest::newRow("last picture again left of the zone") << PICTURES - 1 << -1;
}

void SimulationProofTest::eachPictureAtItsOwnAngle()
{
    QFETCH(int, picture);
    QFETCH(int, cellsAway);
    const double rotation = rotationForPicture(picture, cellsAway);
    QCOMPARE(std::abs(rotation) > 0.5 * ANGLE_OF_VIEW, cellsAway != 0);
    QCOMPARE(dominantPicture(rotation, true), picture);
}

void SimulationProofTest::sweepFollowsPictureOrder()
{
    const int steps = 24;
    const double first = -0.5 * ANGLE_OF_VIEW;
    const double step = ANGLE_OF_VIEW / steps;
    int counts[PICTURES] = {};
    int previous = 0;
    for (int i = 0; i < steps; ++i) {
        const int picture = dominantPicture(first + (i + 0.5) * step);
        QVERIFY2(picture >= previous,
                 qPrintable(QString("step %1 shows %2 after %3").arg(i).arg(picture).arg(previous)));
        previous = picture;
        ++counts[picture];
    }
    // Each picture over about a/n.
    for (int picture = 0; picture < PICTURES; ++picture)
        QVERIFY2(std::abs(counts[picture] * step - ANGLE_OF_VIEW / PICTURES) <= 0.35 * ANGLE_OF_VIEW / PICTURES,
                 qPrintable(QString("picture %1 over %2 steps").arg(picture).arg(counts[picture])));
    // Beyond the viewing zone the views repeat.
    QCOMPARE(dominantPicture(0.5 * ANGLE_OF_VIEW + 0.5 * step), 0);
    QCOMPARE(dominantPicture(-0.5 * ANGLE_OF_VIEW - 0.5 * step), PICTURES - 1);
}

ONDRIX_TEST_MAIN(SimulationProofTest)
#include "tst_simulation_proof.moc"
