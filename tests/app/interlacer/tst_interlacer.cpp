/*
 * Runs the interlacer on small made-up pictures and compares the canvas with results that can be
 * worked out by hand or from an independent model. The providers stand in for picture files: they
 * give plain colours, pixels that tell their own position, an empty picture, a cancel during a
 * read, or a count of pictures alive. makeInterlacer joins a provider, a weight matrix, a light
 * field and the cameras around a canvas; the tests then call interlace() and read the canvas, the
 * failed picture's index and the status reports. A cancelled or failed run must leave the window
 * black, and only a real failure may name a picture.
 */
#include "TestSupport.h"

#include "interlacer/CamerasArray.h"
#include "interlacer/Canvas.h"
#include "interlacer/ColorImage.h"
#include "interlacer/FileImage.h"
#include "interlacer/Interlacer.h"
#include "interlacer/SphericalLightField.h"

#include "StatusController.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cmath>
#include <vector>

namespace {
constexpr double kLensAngle = 0.9272952180016123;

// Pictures of given colours.
class UniformProvider : public ImageProvider
{
public:
    UniformProvider(std::vector<Color> colors, uint32_t width, uint32_t height)
        : m_colors(std::move(colors)), m_width(width), m_height(height)
    {
    }
    uint16_t getNumberOfImages() const override { return uint16_t(m_colors.size()); }
    std::unique_ptr<Image> getImage(uint16_t index) const override
    {
        // An empty FileImage is what a failed load leaves behind, so this plays an unreadable
        // file.
        if (m_emptyIndex == int(index))
            return std::make_unique<FileImage>();
        return std::make_unique<ColorImage>(m_width, m_height, m_colors[index]);
    }
    // -1 matches no index. A test sets it before handing the provider over to the interlacer.
    int m_emptyIndex = -1;

private:
    std::vector<Color> m_colors;
    uint32_t m_width;
    uint32_t m_height;
};

// Pictures of one colour; the read of picture `cancelAt` waits until the gate opens, cancels the run
// and comes back empty, as a picture file's read that the cancel stopped does.
class CancellingProvider : public ImageProvider
{
public:
    CancellingProvider(std::shared_ptr<StatusController> controller, uint16_t count, uint16_t cancelAt,
                       QSemaphore& gate)
        : m_controller(std::move(controller)), m_count(count), m_cancelAt(cancelAt), m_gate(gate)
    {
    }
    uint16_t getNumberOfImages() const override { return m_count; }
    std::unique_ptr<Image> getImage(uint16_t index) const override
    {
        if (index != m_cancelAt)
            return std::make_unique<ColorImage>(2, 2, Color(1, 1, 1));
        // The wait has a limit, so a report that never comes makes the test fail instead of
        // hanging it.
        m_gate.tryAcquire(1, 20000);
        // The cancel is raised before the empty picture is returned; in the other order the
        // interlacer could take the picture for a failed read.
        m_controller->interrupt();
        return std::make_unique<FileImage>();
    }

private:
    std::shared_ptr<StatusController> m_controller;
    uint16_t m_count;
    uint16_t m_cancelAt;
    // Only a reference: the semaphore has to outlive the provider, so the test declares it before
    // the interlacer.
    QSemaphore& m_gate;
};

// A picture whose pixel tells where it was read: red = x / 100, green = y / 100.
class CoordinateImage : public Image
{
public:
    CoordinateImage(uint32_t width, uint32_t height) : m_width(width), m_height(height) {}
    uint32_t getWidth() const override { return m_width; }
    uint32_t getHeight() const override { return m_height; }
    // Positions must stay at or below 100 to fit a channel; the largest picture here is 41 wide,
    // so red reaches 0.40.
    Color getColor(uint32_t x, uint32_t y) const override { return Color(x / 100.0, y / 100.0, 0.0); }
    void setColor(uint32_t, uint32_t, const Color&) override {}

private:
    uint32_t m_width;
    uint32_t m_height;
};

class CoordinateProvider : public ImageProvider
{
public:
    CoordinateProvider(uint16_t count, uint32_t width, uint32_t height) : m_count(count), m_w(width), m_h(height) {}
    uint16_t getNumberOfImages() const override { return m_count; }
    std::unique_ptr<Image> getImage(uint16_t) const override { return std::make_unique<CoordinateImage>(m_w, m_h); }

private:
    uint16_t m_count;
    uint32_t m_w;
    uint32_t m_h;
};

// Pictures of one colour that count how many of them are alive at once.
class CountingProvider : public ImageProvider
{
public:
    class CountedImage : public ColorImage
    {
    public:
        CountedImage(const CountingProvider& owner, uint32_t width, uint32_t height)
            : ColorImage(width, height, Color(0.5, 0.5, 0.5)), m_owner(owner)
        {
            // Counts this picture in and raises the record if it was passed. When another thread
            // changes the record first, the failed exchange loads its new value into most, and the
            // loop goes on only while alive is still higher.
            const int alive = ++m_owner.m_alive;
            int most = m_owner.m_mostAlive.load();
            while (alive > most && !m_owner.m_mostAlive.compare_exchange_weak(most, alive)) {
            }
        }
        ~CountedImage() override { --m_owner.m_alive; }

    private:
        // The picture reports to its provider on destruction, so it must not outlive it.
        const CountingProvider& m_owner;
    };

    CountingProvider(uint16_t count, uint32_t width, uint32_t height) : m_count(count), m_w(width), m_h(height) {}
    uint16_t getNumberOfImages() const override { return m_count; }
    std::unique_ptr<Image> getImage(uint16_t) const override
    {
        QThread::msleep(2); // a decode takes a while: the others get their chance to start
        return std::make_unique<CountedImage>(*this, m_w, m_h);
    }
    int mostAlive() const { return m_mostAlive.load(); }

private:
    uint16_t m_count;
    uint32_t m_w;
    uint32_t m_h;
    // Mutable because getImage is const, atomic because pictures are made and dropped on several
    // threads.
    mutable std::atomic<int> m_alive{0};
    mutable std::atomic<int> m_mostAlive{0};
};

// weights, when given, receives the interlacer's own weight matrix.
std::unique_ptr<Interlacer> makeInterlacer(Canvas& canvas, const Window<unsigned int>& window,
                                           std::unique_ptr<ImageProvider> provider, double pitch,
                                           ImageWeightMatrix** weights = nullptr)
{
    // The count has to be read here, since the provider is moved away below.
    const uint16_t count = provider->getNumberOfImages();
    // With a whole-number resolution this comes back to the width itself: 12 * 10 / 10 = 12.
    // goldenColumns repeats the formula and has to stay in step with it.
    const double d =
        std::round(canvas.getWidth() * canvas.getHorizontalResolution()) / canvas.getHorizontalResolution();
    auto matrix = std::make_unique<ImageWeightMatrix>(canvas.getWidth());
    // The caller gets a plain pointer taken before the move. The interlacer owns the matrix, so
    // the pointer is good only while the interlacer lives.
    if (weights)
        *weights = matrix.get();
    return std::make_unique<Interlacer>(canvas, window, std::move(matrix), std::move(provider),
                                        std::make_unique<SphericalLightField>(pitch, kLensAngle, d),
                                        std::make_unique<CamerasArray>(count, kLensAngle, d, 0));
}

// Independent model of one column's shares, from the closed form: a sample at x in the cell centred
// at X crosses the camera line (of length B = d) at B·(X − x) / pitch; picture i's camera sits at
// −B/2 + (i + 0.5)·B/n and its tent is B/n wide on each side, repeating every B.
std::vector<double> referenceShares(double left, double width, double pitch, double d, int n)
{
    // B scales the crossing point, the cameras and the tents alike, so the shares do not depend on
    // its size.
    const double B = 2.0 * d * std::tan(kLensAngle / 2.0);
    std::vector<double> shares(n, 0.0);
    const double right = left + width;
    // The right edge of the lens cell that holds the pixel's left edge. The pixel is split there
    // at most once, so the model needs pixels no wider than the pitch.
    const double boundary = (std::round(left / pitch) + 0.5) * pitch;
    std::vector<std::pair<double, double>> parts; // centre, fraction of the pixel
    const double m = std::min(right, boundary);
    // With pitch 0.45 and pixels of 0.1, column 1 of 17 runs from -0.75 to -0.65 and the boundary
    // is at -0.675, so the parts weigh 0.75 and 0.25. A part without width is left out.
    if (m > left)
        parts.emplace_back((left + m) / 2.0, (m - left) / width);
    if (right > m)
        parts.emplace_back((right + m) / 2.0, (right - m) / width);
    for (const auto& part : parts) {
        // Each part has its own lens: the centre nearest to the middle of the part.
        const double X = std::round(part.first / pitch) * pitch;
        const double u = B * (X - part.first) / pitch;
        for (int i = 0; i < n; ++i) {
            const double camera = -B / 2.0 + (i + 0.5) * B / n;
            // Wraps the distance to the camera into -B/2 to B/2. With four pictures and u =
            // -0.4167 B, picture 3 at 0.375 B is -0.7917 B away, which wraps to 0.2083 B and a
            // share of 0.1667; picture 0 gets the other 0.8333. fmod keeps the sign of its first
            // argument, hence the added B for negative results.
            double v = std::fmod(u - camera + B / 2.0, B);
            if (v < 0)
                v += B;
            v -= B / 2.0;
            // The tents are as wide on each side as the cameras are apart, so the shares of one
            // sample sum to 1 and those of a pixel to the sum of its fractions.
            shares[i] += std::max(0.0, 1.0 - std::fabs(v) / (B / n)) * part.second;
        }
    }
    return shares;
}

// Expected channels are sums of shares and can pass 1 by a rounding error, so they are capped
// before being turned into 16-bit levels.
int level(double v)
{
    return int(std::lround(std::min(1.0, v) * 65535.0));
}

// Channel 0 is red, 1 is green and anything else blue. There is no cap here: this is what the
// canvas really holds.
int level16(const Color& c, int channel)
{
    const double v = channel == 0 ? c.red : channel == 1 ? c.green : c.blue;
    return int(std::lround(v * 65535.0));
}
} // namespace

class TestInterlacer : public QObject
{
    Q_OBJECT

private slots:
    void goldenColumns_data();
    void goldenColumns();
    void sameResultOnOneThread();
    void whiteAndGreyKeepTheirLevel_data();
    void whiteAndGreyKeepTheirLevel();
    void picturesAreStretchedToTheWindow_data();
    void picturesAreStretchedToTheWindow();
    void lastTileRowsPastTheWindowAreBlack();
    void zeroPicturesLeaveTheWindowBlack();
    void progressReports();
    void cancelBeforeAPictureLeavesTheWindowBlack_data();
    void cancelBeforeAPictureLeavesTheWindowBlack();
    void unreadablePictureStopsTheRun();
    void readStoppedByACancelIsNoFailure();
    void decodersFollowCoresAndMemory_data();
    void decodersFollowCoresAndMemory();
    void picturesHeldStayWithinTheDecoders();
};

void TestInterlacer::goldenColumns_data()
{
    QTest::addColumn<uint>("width");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<int>("pictures");
    QTest::newRow("six columns per lens, three pictures") << 12u << 10.0 << 0.6 << 3;
    // 0.45 at 10 pixels per unit is 4.5 columns a lens, so some pixels are shared between two
    // lenses.
    QTest::newRow("lens boundary inside pixels, four pictures") << 17u << 10.0 << 0.45 << 4;
    // 720 / 60 = 12 columns a lens.
    QTest::newRow("60 lpi at 720 ppi, five pictures") << 40u << 720.0 << 1.0 / 60 << 5;
}

void TestInterlacer::goldenColumns()
{
    QFETCH(uint, width);
    QFETCH(double, resolution);
    QFETCH(double, pitch);
    QFETCH(int, pictures);
    // Picture i has red i/(n-1), green 1 - i/(n-1) and blue 1 for the first picture only: each
    // channel of the print is then a known mix of the shares.
    std::vector<Color> colors;
    // With three pictures red runs 0, 0.5, 1 and green 1, 0.5, 0. The division needs at least two
    // pictures.
    for (int i = 0; i < pictures; ++i)
        colors.emplace_back(double(i) / (pictures - 1), 1.0 - double(i) / (pictures - 1), i == 0 ? 1.0 : 0.0);
    Canvas canvas(width, 3, resolution, resolution);
    ImageWeightMatrix* weights = nullptr;
    auto interlacer = makeInterlacer(canvas, Window<unsigned int>(0, 0, width, 3),
                                     std::make_unique<UniformProvider>(colors, 5, 5), pitch, &weights);
    interlacer->interlace();

    const double d = std::round(width * resolution) / resolution;
    for (uint32_t c = 0; c < width; ++c) {
        const Rectangle pixel = canvas.getPixelDimensions(c, 0);
        const std::vector<double> shares = referenceShares(pixel.x, pixel.w, pitch, d, pictures);
        // One column's share of one picture, asked of the interlacer, is the reference share.
        for (int i = 0; i < pictures; ++i) {
            // Cleared for each picture, so that the entry holds one share alone. The run is
            // already over, so the canvas no longer depends on the matrix.
            weights->reset();
            interlacer->populateWeights(c, uint16_t(i), pixel);
            QVERIFY2(qAbs(weights->getWeight(c) - shares[i]) < 1e-9,
                     qPrintable(QString("column %1 picture %2: %3, expected %4")
                                    .arg(c)
                                    .arg(i)
                                    .arg(weights->getWeight(c))
                                    .arg(shares[i])));
        }
        double sum = 0.0;
        Color expected;
        for (int i = 0; i < pictures; ++i) {
            // Shares of 0.001 or less are left out of the expected print. With five pictures at
            // most four can be dropped, which is where the allowed 0.004 off a full sum comes
            // from.
            if (shares[i] <= 0.001)
                continue;
            sum += shares[i];
            expected.red += shares[i] * colors[i].red;
            expected.green += shares[i] * colors[i].green;
            expected.blue += shares[i] * colors[i].blue;
        }
        QVERIFY2(qAbs(sum - 1.0) < 0.004, qPrintable(QString("column %1 sums to %2").arg(c).arg(sum)));
        for (uint32_t y = 0; y < 3; ++y) {
            const Color got = canvas.getColor(c, y);
            const int want[3] = {level(expected.red), level(expected.green), level(expected.blue)};
            for (int channel = 0; channel < 3; ++channel)
                QVERIFY2(qAbs(level16(got, channel) - want[channel]) <= 1,
                         qPrintable(QString("column %1 row %2 channel %3: %4, expected %5")
                                        .arg(c)
                                        .arg(y)
                                        .arg(channel)
                                        .arg(level16(got, channel))
                                        .arg(want[channel])));
        }
    }
}

// Interlaces the same pictures onto two canvases, one with the default number of threads and one
// with a single thread.
void TestInterlacer::sameResultOnOneThread()
{
    const std::vector<Color> colors{Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0)};
    Canvas many(50, 40, 72.0, 72.0);
    Canvas one(50, 40, 72.0, 72.0);
    auto a =
        makeInterlacer(many, Window<unsigned int>(0, 0, 50, 40), std::make_unique<UniformProvider>(colors, 7, 9), 0.1);
    auto b =
        makeInterlacer(one, Window<unsigned int>(0, 0, 50, 40), std::make_unique<UniformProvider>(colors, 7, 9), 0.1);
    b->setMaxThreadCount(1);
    a->interlace();
    b->interlace();
    for (uint32_t y = 0; y < 40; ++y)
        for (uint32_t x = 0; x < 50; ++x) {
            const Color p = many.getColor(x, y);
            const Color q = one.getColor(x, y);
            // Compared bit for bit: the way the work is divided must not change even the rounding.
            QVERIFY(p.red == q.red && p.green == q.green && p.blue == q.blue);
        }
}

void TestInterlacer::whiteAndGreyKeepTheirLevel_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<double>("grey");
    // Shares that fell just short of a full sum would show up here as a white that is slightly
    // grey.
    QTest::newRow("two white pictures stay white") << 2 << 1.0;
    QTest::newRow("seven white pictures stay white") << 7 << 1.0;
    QTest::newRow("uniform grey 128 keeps its level") << 5 << 128 / 255.0;
    QTest::newRow("uniform grey 1 keeps its level") << 3 << 1 / 255.0;
}

void TestInterlacer::whiteAndGreyKeepTheirLevel()
{
    QFETCH(int, pictures);
    QFETCH(double, grey);
    Canvas canvas(90, 2, 720.0, 720.0);
    auto interlacer = makeInterlacer(
        canvas, Window<unsigned int>(0, 0, 90, 2),
        std::make_unique<UniformProvider>(std::vector<Color>(size_t(pictures), Color(grey, grey, grey)), 3, 3),
        1.0 / 60);
    interlacer->interlace();
    // Grey 128 is 128 * 257 = 32896 in 16 bits. One 8-bit level is 257 wide, so being off by 2
    // cannot move the pixel to another level.
    const int expected = int(std::lround(grey * 65535));
    for (uint32_t x = 0; x < 90; ++x) {
        const int got = level16(canvas.getColor(x, 1), 1);
        // Within half an 8-bit level, so the print keeps the level.
        QVERIFY2(qAbs(got - expected) <= 2,
                 qPrintable(QString("column %1: %2, expected %3").arg(x).arg(got).arg(expected)));
    }
    // White gets no tolerance at all: it must be the full 65535.
    if (grey == 1.0)
        for (uint32_t x = 0; x < 90; ++x)
            QCOMPARE(level16(canvas.getColor(x, 0), 0), 65535);
}

void TestInterlacer::picturesAreStretchedToTheWindow_data()
{
    QTest::addColumn<uint>("pictureWidth");
    QTest::addColumn<uint>("pictureHeight");
    QTest::addColumn<uint>("windowWidth");
    QTest::addColumn<uint>("windowHeight");
    // The outer pixels are matched: 40 picture steps over 10 window steps is a scale of 4, so
    // window column 3 reads picture column 12.
    QTest::newRow("picture larger than the window") << 41u << 21u << 11u << 6u;
    // Down the picture the scale is 2 / 8 = 0.25: window row 1 reads row 0, and row 2, at exactly
    // 0.5, rounds up to row 1.
    QTest::newRow("picture smaller than the window") << 5u << 3u << 20u << 9u;
    QTest::newRow("window one row high reads row 0") << 9u << 9u << 9u << 1u;
    QTest::newRow("window one column wide reads column 0") << 9u << 9u << 1u << 4u;
}

void TestInterlacer::picturesAreStretchedToTheWindow()
{
    QFETCH(uint, pictureWidth);
    QFETCH(uint, pictureHeight);
    QFETCH(uint, windowWidth);
    QFETCH(uint, windowHeight);
    // Identical pictures: the shares of a column sum to 1, so the print is the stretched picture.
    Canvas canvas(windowWidth + 4, windowHeight + 2, 100.0, 100.0);
    // The window is moved off the canvas corner, so mixing up canvas and window coordinates would
    // give wrong pixels.
    const Window<unsigned int> window(2, 1, windowWidth, windowHeight);
    auto interlacer =
        makeInterlacer(canvas, window, std::make_unique<CoordinateProvider>(3, pictureWidth, pictureHeight), 0.05);
    interlacer->interlace();
    // A window of one column has no steps to divide by, so the scale is 0 and column 0 is read;
    // the same goes for rows.
    const double sx = windowWidth > 1 ? double(pictureWidth - 1) / (windowWidth - 1) : 0.0;
    const double sy = windowHeight > 1 ? double(pictureHeight - 1) / (windowHeight - 1) : 0.0;
    for (uint32_t r = 0; r < windowHeight; ++r)
        for (uint32_t c = 0; c < windowWidth; ++c) {
            const Color got = canvas.getColor(window.x + c, window.y + r);
            const int wantX = level(std::round(c * sx) / 100.0);
            const int wantY = level(std::round(r * sy) / 100.0);
            QVERIFY2(qAbs(level16(got, 0) - wantX) <= 1 && qAbs(level16(got, 1) - wantY) <= 1,
                     qPrintable(QString("pixel %1,%2").arg(c).arg(r)));
        }
}

void TestInterlacer::lastTileRowsPastTheWindowAreBlack()
{
    Canvas canvas(4, 700, 100.0, 100.0);
    canvas.setColor(Window<unsigned int>(0, 0, 4, 700), Color(1, 1, 1));
    // The second tile starts at canvas row 562 and the window ends at row 649, but the canvas goes
    // on to row 699.
    const Window<unsigned int> window(0, 50, 4, 600); // tiles of 512 and 88 rows
    auto interlacer = makeInterlacer(
        canvas, window, std::make_unique<UniformProvider>(std::vector<Color>(2, Color(0, 0, 1)), 2, 2), 0.1);
    interlacer->interlace();
    auto blue = [&canvas](uint32_t y) { return canvas.getColor(1, y).blue; };
    // Blue alone cannot tell the white canvas from the blue pictures, so red is checked too on
    // both sides of the window's first row.
    QCOMPARE(blue(0), 1.0);
    QCOMPARE(canvas.getColor(1, 49).red, 1.0); // above the window: untouched
    QCOMPARE(canvas.getColor(1, 50).red, 0.0);
    QCOMPARE(blue(50), 1.0);
    QCOMPARE(blue(649), 1.0);
    QCOMPARE(blue(650), 0.0); // the last band's rows past the window come in black
    QCOMPARE(blue(699), 0.0);
}

void TestInterlacer::zeroPicturesLeaveTheWindowBlack()
{
    Canvas canvas(10, 10, 100.0, 100.0);
    canvas.setColor(Window<unsigned int>(0, 0, 10, 10), Color(1, 1, 1));
    auto interlacer = makeInterlacer(canvas, Window<unsigned int>(2, 2, 6, 6),
                                     std::make_unique<UniformProvider>(std::vector<Color>(), 2, 2), 0.1);
    interlacer->interlace();
    QCOMPARE(canvas.getColor(4, 4).red, 0.0);
    // Column 1 lies left of the window and keeps its white.
    QCOMPARE(canvas.getColor(1, 4).red, 1.0);
    QCOMPARE(canvas.getColor(4, 8).red, 0.0); // the band's rows past the window
}

void TestInterlacer::progressReports()
{
    Canvas canvas(8, 600, 100.0, 100.0);
    auto interlacer =
        makeInterlacer(canvas, Window<unsigned int>(0, 0, 8, 600),
                       std::make_unique<UniformProvider>(std::vector<Color>(3, Color(1, 0, 0)), 2, 2), 0.1);
    auto controller = std::make_shared<StatusController>();
    QList<Status> reports;
    // Connected before the run, so that the first report is caught as well.
    connect(controller.get(), &StatusController::status, this, [&reports](Status s) { reports.append(s); });
    interlacer->setStatusController(controller);
    interlacer->interlace();
    const QStringList messages{"Processing image 1 of 3", "Processing image 2 of 3", "Processing image 3 of 3",
                               "Processing tile 1 of 2", "Processing tile 2 of 2"};
    // A picture is reported with the part done before it, 0, 1/3 and 2/3 with the fraction cut
    // off; a tile is reported with itself counted in, so the last one reads 100.
    const QList<int> values{0, 33, 66, 50, 100};
    QCOMPARE(reports.size(), messages.size());
    for (int k = 0; k < reports.size(); ++k) {
        QCOMPARE(reports[k].getMessage(), messages[k]);
        QCOMPARE(int(reports[k].getValue()), values[k]);
        QCOMPARE(reports[k].getDescription(), QString(k < 3 ? "Interlacing" : "Tiling"));
        QVERIFY(reports[k].isInterruptable());
        QCOMPARE(reports[k].getState(), Status::RUNNING);
    }
}

void TestInterlacer::cancelBeforeAPictureLeavesTheWindowBlack_data()
{
    QTest::addColumn<int>("cancelAt"); // the report after which the cancel comes; -1: before the start
    QTest::newRow("cancel before the first picture") << -1;
    QTest::newRow("cancel while the second picture is summed") << 1;
}

void TestInterlacer::cancelBeforeAPictureLeavesTheWindowBlack()
{
    QFETCH(int, cancelAt);
    Canvas canvas(6, 6, 100.0, 100.0);
    canvas.setColor(Window<unsigned int>(0, 0, 6, 6), Color(1, 1, 1));
    auto interlacer =
        makeInterlacer(canvas, Window<unsigned int>(0, 0, 6, 6),
                       std::make_unique<UniformProvider>(std::vector<Color>(3, Color(1, 1, 1)), 2, 2), 0.1);
    auto controller = std::make_shared<StatusController>();
    QList<Status> reports;
    // The cancel is raised from inside the report, so it arrives at a known point of the run. With
    // cancelAt at -1 the condition would need an empty list, which cannot be right after an
    // append.
    connect(controller.get(), &StatusController::status, this, [&](Status s) {
        reports.append(s);
        if (reports.size() == cancelAt + 1)
            controller->interrupt();
    });
    // Raised before the interlacer even has the controller: the request must be remembered until
    // the run looks for it.
    if (cancelAt < 0)
        controller->interrupt();
    interlacer->setStatusController(controller);
    interlacer->interlace();
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().getMessage(), QString("Interrupted"));
    QCOMPARE(reports.last().getState(), Status::INTERRUPTED);
    // Without a start there is only the final report; otherwise the two picture reports come
    // before it.
    QCOMPARE(reports.size(), cancelAt < 0 ? 1 : cancelAt + 2);
    // The canvas was painted white, so black here was written by the cancelled run itself.
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 6; ++x)
            QCOMPARE(canvas.getColor(x, y).red, 0.0);
}

void TestInterlacer::unreadablePictureStopsTheRun()
{
    Canvas canvas(6, 6, 100.0, 100.0);
    auto provider = std::make_unique<UniformProvider>(std::vector<Color>(3, Color(1, 1, 1)), 2, 2);
    // The middle picture fails, so one good picture has been delivered before it.
    provider->m_emptyIndex = 1;
    auto interlacer = makeInterlacer(canvas, Window<unsigned int>(0, 0, 6, 6), std::move(provider), 0.1);
    // -1 means that no picture has failed, which also holds before a run.
    QCOMPARE(interlacer->getFailedImage(), -1);
    interlacer->interlace();
    QCOMPARE(interlacer->getFailedImage(), 1);
    QCOMPARE(canvas.getColor(3, 3).red, 0.0); // nothing of the first picture reached the canvas
}

void TestInterlacer::readStoppedByACancelIsNoFailure()
{
    // The cancel comes while the run waits for picture 2, after its cancel check.
    Canvas canvas(6, 6, 100.0, 100.0);
    auto controller = std::make_shared<StatusController>();
    // Starts without a permit, so the read of the second picture, index 1, blocks until its report
    // has been sent.
    QSemaphore gate;
    QList<Status> reports;
    // Without a context object the handler runs at once in the thread that sends the report. A
    // queued call would not open the gate while this thread is busy in interlace().
    QObject::connect(controller.get(), &StatusController::status, [&reports, &gate](Status s) {
        reports.append(s);
        if (s.getMessage() == "Processing image 2 of 3")
            gate.release();
    });
    auto interlacer = makeInterlacer(canvas, Window<unsigned int>(0, 0, 6, 6),
                                     std::make_unique<CancellingProvider>(controller, 3, 1, gate), 0.1);
    interlacer->setStatusController(controller);
    interlacer->interlace();
    // The empty picture came from a cancel, so it must not be blamed on the file.
    QCOMPARE(interlacer->getFailedImage(), -1);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().getState(), Status::INTERRUPTED);
    QCOMPARE(reports.last().getMessage(), QString("Interrupted"));
    QCOMPARE(canvas.getColor(3, 3).red, 0.0);
}

void TestInterlacer::decodersFollowCoresAndMemory_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<qulonglong>("pixels");
    QTest::addColumn<int>("decoders");
    // A held pixel takes 8 bytes: 24 million pixels make 192 MB.
    const qulonglong photo = 6000ull * 4000; // 192 MB held
    QTest::newRow("one core") << 1 << photo << 1;
    // Zero threads must still give one decoder, or no picture would ever be read.
    QTest::newRow("no core reported") << 0 << photo << 1;
    // One of the 8 threads is left to the summing, and pictures this small do not reach the memory
    // limit.
    QTest::newRow("8 cores, small pictures: one a core but the pool's") << 8 << 1000000ull << 7;
    QTest::newRow("8 cores, 24 Mpx pictures: 8 held fit") << 8 << photo << 6;
    // Two pictures are held beyond those being decoded, so 6 decoders mean 8 pictures or 1536 MB.
    // A seventh would make nine, which no longer fit, however many cores there are.
    QTest::newRow("64 cores, 24 Mpx pictures: memory decides") << 64 << photo << 6;
    QTest::newRow("pictures larger than the memory: one at a time") << 16 << 200000000ull << 1;
    // A picture that fills the whole allowance by itself leaves room for a single decoder.
    QTest::newRow("unknown size: as few as possible") << 16 << qulonglong(Interlacer::kPictureMemory / 8) << 1;
}

void TestInterlacer::decodersFollowCoresAndMemory()
{
    QFETCH(int, threads);
    QFETCH(qulonglong, pixels);
    QFETCH(int, decoders);
    QCOMPARE(int(Interlacer::decodersFor(threads, pixels)), decoders);
    // The pictures held never pass the memory they are given, unless one alone does.
    const uint64_t held = (uint64_t(Interlacer::decodersFor(threads, pixels)) + 2) * pixels * 8;
    QVERIFY(held <= Interlacer::kPictureMemory || decoders == 1);
}

void TestInterlacer::picturesHeldStayWithinTheDecoders()
{
    // Pictures of a size that allows 3 decoders: at most 5 are alive at once, and the print is whole.
    const uint64_t pixels = Interlacer::kPictureMemory / 8 / 5;
    // Five such pictures fill the memory, and two of them are held beyond the decoders: 5 - 2 = 3.
    QCOMPARE(int(Interlacer::decodersFor(8, pixels)), 3);
    Canvas canvas(24, 8, 10.0, 10.0);
    // The pictures are really only 4 by 4. Forty of them give the decoders plenty of chances to
    // run ahead of the summing.
    auto provider = std::make_unique<CountingProvider>(40, 4, 4);
    // Taken before the provider is moved; it stays valid because the interlacer keeps the provider
    // alive until the test ends.
    const CountingProvider& counter = *provider;
    auto interlacer = makeInterlacer(canvas, Window<unsigned int>(0, 0, 24, 8), std::move(provider), 0.6);
    interlacer->setMaxThreadCount(8);
    // The limit follows this announced size and not the real pictures, so the test needs hardly
    // any memory.
    interlacer->setExpectedPicturePixels(pixels);
    interlacer->interlace();
    QCOMPARE(interlacer->getFailedImage(), -1);
    QVERIFY2(counter.mostAlive() <= 5, qPrintable(QString::number(counter.mostAlive())));
    // A lower bound as well, so that a run which holds just one picture at a time does not pass
    // unnoticed.
    QVERIFY(counter.mostAlive() >= 2);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 24; ++x)
            QVERIFY(std::abs(canvas.getColor(x, y).red - 0.5) < 1e-4);
}

ONDRIX_TEST_MAIN(TestInterlacer)
#include "tst_interlacer.moc"
