#include "Interlacer.h"

#include "InterlaceRunnable.h"
#include "PhaseTiming.h"
#include "TaskErrors.h"

#include "ProcessorCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <deque>
#include <future>
#include <limits>
#include <vector>

namespace {
// Bytes of a decoded picture's pixel.
constexpr uint64_t kBytesPerPicturePixel = 8;
// Pictures held besides those decoding: the current one and the one being let go.
constexpr uint64_t kPicturesBesideDecoders = 2;
// Rows handed to one task: a 512-row band alone would leave most cores idle on short windows.
constexpr uint32_t kRowsPerTask = 32;
// Samples with this share or less are not worth reading.
constexpr double kSmallestShare = 0.001;
// Tolerance below 1 of a column's summed shares before it is scaled back to 1.
constexpr double kShortfall = 1e-9;

Status interruptedStatus()
{
    return StatusBuilder::builder()
        ->setMessage(QCoreApplication::translate("QObject", "Interrupted"))
        .setInterruptable(true)
        .setState(Status::INTERRUPTED)
        .build();
}
} // namespace

Interlacer::Interlacer(Canvas& canvas, const Window<unsigned int>& window, std::unique_ptr<ImageWeightMatrix> weights,
                       std::unique_ptr<ImageProvider> provider, std::unique_ptr<LightField> lightField,
                       std::unique_ptr<CamerasArray> cameras)
    : m_controller(std::make_shared<StatusController>()), m_weights(std::move(weights)),
      m_provider(std::move(provider)), m_lightField(std::move(lightField)), m_cameras(std::move(cameras)),
      m_subdivision(std::make_unique<PixelSubdivisionMatrix>(1, 1)), m_curve(std::make_unique<TransitionCurve>()),
      m_canvas(canvas), m_window(window), m_maxThreadCount(ProcessorCount::usable())
{
}

Interlacer::~Interlacer() = default;

void Interlacer::setPixelSubdivisionMatrix(std::unique_ptr<PixelSubdivisionMatrix> matrix)
{
    m_subdivision = std::move(matrix);
}

void Interlacer::setTransitionCurve(std::unique_ptr<TransitionCurve> curve)
{
    m_curve = std::move(curve);
}

void Interlacer::setStatusController(std::shared_ptr<StatusController> controller)
{
    if (controller)
        m_controller = std::move(controller);
}

void Interlacer::setMaxThreadCount(int count)
{
    m_maxThreadCount = count;
}

uint16_t Interlacer::decodersFor(int threads, uint64_t pixels)
{
    const uint64_t byCores = uint64_t(std::max(1, threads - 1));
    const uint64_t held = kPictureMemory / kBytesPerPicturePixel / std::max<uint64_t>(1, pixels);
    const uint64_t byMemory = held > kPicturesBesideDecoders ? held - kPicturesBesideDecoders : 1;
    return uint16_t(std::min<uint64_t>({byCores, byMemory, std::numeric_limits<uint16_t>::max()}));
}

void Interlacer::populateWeights(uint32_t column, uint16_t picture, const Rectangle& pixel)
{
    const std::vector<Rectangle> subPixels = subdivide(pixel);
    const double share = columnShare(subPixels.data(), uint8_t(subPixels.size()), pixel.getArea(), picture);
    m_weights->setWeight(column, m_weights->getWeight(column) + share);
}

std::vector<Rectangle> Interlacer::subdivide(const Rectangle& pixel) const
{
    m_subdivision->subdividePixel(pixel);
    std::vector<Rectangle> subPixels(m_subdivision->getSize());
    for (uint8_t s = 0; s < m_subdivision->getSize(); ++s)
        subPixels[s] = m_subdivision->getSubPixelDimensions(s);
    return subPixels;
}

double Interlacer::columnShare(const Rectangle* subPixels, uint8_t count, double pixelArea, uint16_t picture) const
{
    double sum = 0.0;
    for (uint8_t s = 0; s < count; ++s) {
        const PixelPartitions parts = m_lightField->split(subPixels[s]);
        for (uint64_t p = 0; p < parts.count; ++p) {
            const PixelPartition& part = parts.parts[p];
            const Ray ray = m_lightField->ray(part.getCenter().x, part.getCenter().y);
            const double raw = m_cameras->imageWeight(picture, ray);
            const double share = m_curve->getY(raw) * (part.getArea() / pixelArea);
            if (share > 0)
                sum += share;
        }
    }
    return sum;
}

std::vector<std::vector<std::pair<uint32_t, double>>> Interlacer::computeWeights(QThreadPool& pool, TaskErrors& errors,
                                                                                 uint16_t count)
{
    // populateWeights for every column and picture at once: the sub-pixels are made here (the grid is
    // not shared between threads), the shares on the pool by columns.
    std::vector<std::vector<std::pair<uint32_t, double>>> weights(count);
    const uint8_t subCount = m_subdivision->getSize();
    const uint32_t chunk = 2048;
    const uint32_t columnsPerTask = 32;
    std::vector<Rectangle> subPixels(size_t(chunk) * subCount);
    std::vector<double> areas(chunk);
    struct Entry
    {
        uint32_t column;
        uint16_t picture;
        double weight;
    };
    std::vector<std::vector<Entry>> found((chunk + columnsPerTask - 1) / columnsPerTask);
    for (uint32_t first = 0; first < m_window.w; first += chunk) {
        const uint32_t columns = std::min(chunk, m_window.w - first);
        for (uint32_t c = 0; c < columns; ++c) {
            const Rectangle pixel = m_canvas.getPixelDimensions(m_window.x + first + c, 0);
            const std::vector<Rectangle> parts = subdivide(pixel);
            std::copy(parts.begin(), parts.end(), subPixels.begin() + std::ptrdiff_t(size_t(c) * subCount));
            areas[c] = pixel.getArea();
        }
        const uint32_t tasks = (columns + columnsPerTask - 1) / columnsPerTask;
        for (uint32_t t = 0; t < tasks; ++t) {
            found[t].clear();
            pool.start(QRunnable::create([&, t] {
                errors.run([&, t] {
                    const uint32_t end = std::min(columns, (t + 1) * columnsPerTask);
                    for (uint32_t c = t * columnsPerTask; c < end; ++c)
                        for (uint16_t i = 0; i < count; ++i) {
                            const double w =
                                columnShare(subPixels.data() + size_t(c) * subCount, subCount, areas[c], i);
                            if (w > 0)
                                found[t].push_back({first + c, i, w});
                        }
                });
            }));
        }
        pool.waitForDone();
        errors.rethrow();
        for (uint32_t t = 0; t < tasks; ++t)
            for (const Entry& e : found[t])
                weights[e.picture].emplace_back(e.column, e.weight);
    }
    return weights;
}

void Interlacer::interlace()
{
    m_failedImage = -1;
    m_canvas.setColor(m_window, Color(0, 0, 0));

    QThreadPool pool;
    pool.setMaxThreadCount(m_maxThreadCount);
    // A task's exception (the image library's pixel cache) is thrown again here, after its pool is drained.
    TaskErrors errors;

    const uint32_t tileCount = (m_window.h + Tile::ROWS - 1) / Tile::ROWS;
    std::vector<std::unique_ptr<Tile>> tiles;
    tiles.reserve(tileCount);
    for (uint32_t k = 0; k < tileCount; ++k)
        tiles.push_back(std::make_unique<Tile>(Window<unsigned int>(
            m_window.x, m_window.y + Tile::ROWS * k, m_window.w, std::min(Tile::ROWS, m_window.h - Tile::ROWS * k))));

    const uint16_t count = m_provider->getNumberOfImages();
    // A cancel that came while the canvas was made: no picture is read.
    if (m_controller->isInterrupted()) {
        m_controller->setStatus(interruptedStatus());
        return;
    }

    // The next pictures are decoded on their own threads while the pool works (first on the weights,
    // then on the current picture): a decoder reads one picture on one core, so several run at once,
    // as many as decodersFor allows for the largest picture known so far; at most that many and two more
    // are held (those decoding, the current one, the one being let go). The picture done with is let go
    // on a decoder thread, before its next one is read. A cancel stops a picture file's read part way.
    auto decode = [this](uint16_t i, std::unique_ptr<Image> done) {
        return std::async(std::launch::async, [this, i, done = std::move(done)]() mutable {
            done.reset();
            const FileImage::ReadCancel stop([controller = m_controller] { return controller->isInterrupted(); });
            return m_provider->getImage(i);
        });
    };
    std::deque<std::future<std::unique_ptr<Image>>> decoding;
    uint16_t decoded = 0;
    std::unique_ptr<Image> previous;
    uint64_t largestPicture = m_expectedPicturePixels;
    // Starts decoders up to the count allowed; the first takes the picture done with to let it go.
    auto startDecoders = [&] {
        const uint16_t decoders =
            decodersFor(m_maxThreadCount, largestPicture > 0 ? largestPicture : kPictureMemory / kBytesPerPicturePixel);
        while (decoded < count && decoding.size() < decoders)
            decoding.push_back(decode(decoded++, std::move(previous)));
        previous.reset();
    };
    startDecoders();

    // Every picture's weights first, so that each column's shares can be checked to sum to 1.
    PhaseClock weightsClock(m_timing);
    std::vector<std::vector<std::pair<uint32_t, double>>> weights = computeWeights(pool, errors, count);
    std::vector<double> columnSums(m_window.w, 0.0);
    for (const auto& picture : weights)
        for (const auto& entry : picture)
            columnSums[entry.first] += entry.second;
    // Where the shares fall short of 1 the print would darken: scale the column's shares back to 1.
    for (auto& picture : weights)
        for (auto& entry : picture) {
            const double sum = columnSums[entry.first];
            if (sum < 1.0 - kShortfall)
                entry.second /= sum;
        }
    // A picture reaches only a few columns of each lens. Storing the columns in the bands grouped by the
    // first picture they show keeps each picture's columns together, so a pass over one picture
    // touches a small part of the bands' memory instead of all of it.
    std::vector<uint32_t> firstPicture(m_window.w, count);
    for (uint16_t i = count; i-- > 0;)
        for (const auto& entry : weights[i])
            if (entry.second > kSmallestShare)
                firstPicture[entry.first] = i;
    std::vector<uint32_t> columnOfSlot(m_window.w);
    for (uint32_t c = 0; c < m_window.w; ++c)
        columnOfSlot[c] = c;
    std::stable_sort(columnOfSlot.begin(), columnOfSlot.end(),
                     [&firstPicture](uint32_t a, uint32_t b) { return firstPicture[a] < firstPicture[b]; });
    std::vector<uint32_t> slotOfColumn(m_window.w);
    for (uint32_t s = 0; s < m_window.w; ++s)
        slotOfColumn[columnOfSlot[s]] = s;
    weightsClock.stop("weights");

    for (uint16_t i = 0; i < count; ++i) {
        if (m_controller->isInterrupted()) {
            m_controller->setStatus(interruptedStatus());
            return;
        }
        m_controller->setStatus(
            StatusBuilder::builder()
                ->setValue(static_cast<unsigned char>(i * 100.0 / count))
                .setDescription(QCoreApplication::translate("QObject", "Interlacing"))
                .setMessage(QCoreApplication::translate("QObject", "Processing image %1 of %2").arg(i + 1).arg(count))
                .setInterruptable(true)
                .setState(Status::RUNNING)
                .build());

        PhaseClock decodeClock(m_timing);
        std::unique_ptr<Image> picture = decoding.front().get();
        decoding.pop_front();
        decodeClock.stop("decode");
        if (!picture || picture->getWidth() == 0 || picture->getHeight() == 0) {
            // A read the cancel stopped is no unreadable picture.
            if (m_controller->isInterrupted()) {
                m_controller->setStatus(interruptedStatus());
                return;
            }
            m_failedImage = i;
            return;
        }
        largestPicture = std::max(largestPicture, uint64_t(picture->getWidth()) * picture->getHeight());
        startDecoders();

        PhaseClock accumulationClock(m_timing);
        const uint32_t widthSteps = m_window.w - 1;
        const double sx = widthSteps == 0 ? 0.0 : double(picture->getWidth() - 1) / double(widthSteps);
        std::vector<ColumnShare> shares;
        std::vector<uint32_t> sourceColumns;
        shares.reserve(weights[i].size());
        sourceColumns.reserve(weights[i].size());
        for (const auto& entry : weights[i])
            if (entry.second > kSmallestShare) {
                const uint32_t sourceX = uint32_t(std::round(entry.first * sx));
                shares.push_back({slotOfColumn[entry.first], sourceX, float(entry.second)});
                sourceColumns.push_back(sourceX);
            }
        std::sort(shares.begin(), shares.end(),
                  [](const ColumnShare& a, const ColumnShare& b) { return a.slot < b.slot; });
        // Each sampled source column once, ascending; the shares then name it by its index.
        std::sort(sourceColumns.begin(), sourceColumns.end());
        sourceColumns.erase(std::unique(sourceColumns.begin(), sourceColumns.end()), sourceColumns.end());
        for (ColumnShare& share : shares)
            share.column = uint32_t(std::lower_bound(sourceColumns.begin(), sourceColumns.end(), share.column) -
                                    sourceColumns.begin());

        if (!shares.empty()) {
            for (auto& tile : tiles)
                for (uint32_t r = 0; r < tile->getWindow().h; r += kRowsPerTask) {
                    auto* task = new InterlaceRunnable(shares, sourceColumns, *picture, m_window, *tile, r,
                                                       std::min(kRowsPerTask, tile->getWindow().h - r), errors);
                    pool.start(task, 0);
                }
            pool.waitForDone();
            errors.rethrow();
        }
        previous = std::move(picture);
        accumulationClock.stop("accumulation");
    }
    previous.reset();

    // Each band reaches the canvas once, rounded to the nearest level; rows of a band's 512 past the
    // window go in as black, clipped at the canvas edge.
    PhaseClock transferClock(m_timing);
    const double half = 0.5 / 65535.0;
    std::vector<uint32_t> canvasColumnOfSlot(m_window.w);
    for (uint32_t slot = 0; slot < m_window.w; ++slot)
        canvasColumnOfSlot[slot] = m_window.x + columnOfSlot[slot];
    for (uint32_t j = 0; j < tileCount; ++j) {
        m_controller->setStatus(
            StatusBuilder::builder()
                ->setValue(static_cast<unsigned char>((j + 1) * 100.0 / tileCount))
                .setDescription(QCoreApplication::translate("QObject", "Tiling"))
                .setMessage(
                    QCoreApplication::translate("QObject", "Processing tile %1 of %2").arg(j + 1).arg(tileCount))
                .setInterruptable(true)
                .setState(Status::RUNNING)
                .build());
        const Tile& tile = *tiles[j];
        const Window<unsigned int>& w = tile.getWindow();
        const uint32_t lastRow = uint32_t(std::min<uint64_t>(uint64_t(w.y) + Tile::ROWS, m_canvas.getHeight()));
        // Rows of the canvas are written from several threads at once: each task owns its rows.
        for (uint32_t top = w.y; top < lastRow; top += kRowsPerTask) {
            const uint32_t bottom = std::min(lastRow, top + kRowsPerTask);
            pool.start(QRunnable::create([this, &errors, &tile, &w, &canvasColumnOfSlot, top, bottom, half] {
                errors.run([&] {
                    std::vector<Color> colors(w.w);
                    for (uint32_t y = top; y < bottom; ++y) {
                        const uint32_t r = y - w.y;
                        if (r >= w.h) {
                            std::fill(colors.begin(), colors.end(), Color(0, 0, 0));
                        } else {
                            const float* sums = tile.row(r);
                            for (uint32_t slot = 0; slot < w.w; ++slot) {
                                const float* s = sums + size_t(slot) * 3;
                                colors[slot] = Color(s[0] + half, s[1] + half, s[2] + half);
                            }
                        }
                        m_canvas.setColors(y, canvasColumnOfSlot.data(), w.w, colors.data());
                    }
                });
            }));
        }
        // The band before is let go while the pool writes this one: freeing its memory takes a while.
        if (j > 0)
            tiles[j - 1].reset();
        pool.waitForDone();
        errors.rethrow();
    }
    tiles.clear();
    transferClock.stop("accumulation");
}
