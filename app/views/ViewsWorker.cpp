#include "ViewsWorker.h"

#include "PairAlignment.h"
#include "PairDisparity.h"
#include "ViewRenderer.h"

#include "interlacer/PngWriter.h"

#include "FileUtils.h"
#include "PngChunks.h"
#include "ProcessorCount.h"
#include "StatusController.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <vector>

namespace {
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QImage readPicture(const QString& path)
{
    if (!FileUtils::isReadableFile(path) || !PngChunks::fileWithinLimits(path))
        return QImage();
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return QImage();
    return image;
}

// The picture as 8-bit BGR, the order the encoders write.
cv::Mat toColour(const QImage& image)
{
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    cv::Mat mat(bgr.height(), bgr.width(), CV_8UC3);
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(mat.ptr(y), bgr.constScanLine(y), size_t(bgr.width()) * 3);
    return mat;
}

// Grey levels 0 to 1; a colour map is taken as its luminance.
cv::Mat toLevels(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale16);
    cv::Mat mat(grey.height(), grey.width(), CV_32F);
    for (int y = 0; y < grey.height(); ++y) {
        const quint16* in = reinterpret_cast<const quint16*>(grey.constScanLine(y));
        float* out = mat.ptr<float>(y);
        for (int x = 0; x < grey.width(); ++x)
            out[x] = in[x] / 65535.0f;
    }
    return mat;
}

// The views' files while they are made: beside their targets, renamed only when every view is written, and gone
// on any other way out.
class TemporaryViews
{
public:
    ~TemporaryViews()
    {
        for (const QString& path : m_paths)
            QFile::remove(path);
    }

    // A name beside the target that no file has; the file itself is made by its writer, with the usual
    // permissions a new file gets.
    QString add(const QString& target)
    {
        const QFileInfo info(target);
        const QDir folder = info.absoluteDir();
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const QString path = folder.filePath(QStringLiteral(".%1.%2-%3.part")
                                                     .arg(info.fileName())
                                                     .arg(QCoreApplication::applicationPid())
                                                     .arg(s_next++));
            if (!QFileInfo::exists(path)) {
                m_paths << path;
                return path;
            }
        }
        return QString();
    }

    // Moves every file to its target; false (and the reason) when one cannot be moved.
    bool commit(const QStringList& targets, QString* error)
    {
        for (int i = 0; i < m_paths.size(); ++i) {
            // rename(2) replaces an existing target in one step.
            if (std::rename(QFile::encodeName(m_paths[i]).constData(), QFile::encodeName(targets[i]).constData()) !=
                0) {
                *error = QString::fromLocal8Bit(std::strerror(errno));
                m_paths = m_paths.mid(i);
                return false;
            }
        }
        m_paths.clear();
        return true;
    }

private:
    QStringList m_paths;
    // Shared by every job of the process, so two jobs never pick one name.
    static std::atomic<int> s_next;
};
std::atomic<int> TemporaryViews::s_next{0};

using Cancel = std::function<bool()>;
using Step = std::function<void(const QString&, int)>;

// What the views are made from: the sources, each view's position among them, and the resolution to keep.
struct Scene
{
    std::vector<ViewRenderer::Source> sources;
    std::vector<double> positions;
    // The first picture's, 72 pixels per inch when it names none.
    double resolution = 72.0;

    void keepResolution(const QImage& image)
    {
        if (image.dotsPerMeterX() > 0)
            resolution = image.dotsPerMeterX() * 0.0254;
    }
};

// The pair read, brought in line and matched. The failure's message; empty when done or cancelled.
QString preparePair(const ViewsJob& job, const Step& step, const Cancel& cancelled, Scene& scene)
{
    QElapsedTimer clock;
    clock.start();
    step(ViewsWorker::tr("Reading the pictures"), -1);
    // The two are decoded at once.
    QFuture<QImage> rightRead = QtConcurrent::run(readPicture, job.right);
    const QImage leftImage = readPicture(job.left);
    const QImage rightImage = rightRead.result();
    if (leftImage.isNull())
        return ViewsJob::unreadablePicture(job.left);
    scene.keepResolution(leftImage);
    const cv::Mat left = toColour(leftImage);
    if (rightImage.isNull())
        return ViewsJob::unreadablePicture(job.right);
    cv::Mat right = toColour(rightImage);
    if (right.size() != left.size()) {
        if (!job.scaleRight)
            return ViewsJob::sizesDiffer(job.left, QSize(left.cols, left.rows), job.right,
                                         QSize(right.cols, right.rows));
        cv::resize(right, right, left.size(), 0, 0, right.cols > left.cols ? cv::INTER_AREA : cv::INTER_LINEAR);
    }
    qInfo("Views: pair read in %lld ms", clock.restart());
    if (cancelled())
        return QString();

    step(ViewsWorker::tr("Aligning the pair"), -1);
    const PairAlignment::Result alignment = PairAlignment::measure(left, right);
    qInfo() << "Views: pair offset" << alignment.offset << "px, shift" << alignment.shift << "angle" << alignment.angle
            << "matches" << alignment.matches << "disparity" << alignment.minDisparity << alignment.maxDisparity;
    if (alignment.measured && alignment.offset > ViewsJob::MAX_VERTICAL_OFFSET) {
        if (!job.alignPair)
            return ViewsWorker::tr(
                       "The pictures are not aligned: they are %1 pixels apart vertically (at most %2 allowed).")
                .arg(alignment.offset, 0, 'f', 1)
                .arg(ViewsJob::MAX_VERTICAL_OFFSET);
        right = PairAlignment::align(right, alignment);
    }
    qInfo("Views: pair aligned in %lld ms", clock.restart());
    if (cancelled())
        return QString();

    step(ViewsWorker::tr("Matching the pair"), -1);
    // Without matches to go by, a range wide enough for common pairs.
    const double reach = left.cols / 10.0;
    const PairDisparity::Result disparity =
        PairDisparity::compute(left, right, alignment.measured ? alignment.minDisparity : -reach,
                               alignment.measured ? alignment.maxDisparity : reach, cancelled);
    qInfo("Views: pair matched in %lld ms", clock.restart());
    if (cancelled())
        return QString();
    scene.sources.push_back({left, disparity.left, 0.0});
    scene.sources.push_back({right, disparity.right, 1.0});
    for (int i = 0; i < job.count; ++i)
        scene.positions.push_back(ViewsJob::pairPosition(i, job.count, job.beyond));
    return QString();
}

// The picture with its depth map as disparity: parallax * (level - still), the picture at the centre.
QString prepareDepth(const ViewsJob& job, const Step& step, Scene& scene)
{
    step(ViewsWorker::tr("Reading the pictures"), -1);
    const QImage image = readPicture(job.picture);
    if (image.isNull())
        return ViewsJob::unreadablePicture(job.picture);
    scene.keepResolution(image);
    const cv::Mat picture = toColour(image);
    const QImage depthImage = readPicture(job.depth);
    if (depthImage.isNull())
        return ViewsJob::unreadableDepth(job.depth);
    cv::Mat levels = toLevels(depthImage);
    if (levels.size() != picture.size())
        cv::resize(levels, levels, picture.size(), 0, 0,
                   levels.cols > picture.cols ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::Mat disparity;
    levels.convertTo(disparity, CV_32F, job.parallax, -job.parallax * job.still);
    scene.sources.push_back({picture, disparity, 0.5});
    for (int i = 0; i < job.count; ++i)
        scene.positions.push_back(double(i) / double(job.count - 1));
    return QString();
}

QString writePng(const cv::Mat& view, const QString& path, const QString& target, double resolution,
                 const Cancel& cancelled)
{
    PngWriter writer(uint32_t(view.cols), uint32_t(view.rows), resolution, resolution);
    writer.setCancelCheck(cancelled);
    const PngWriter::Result written = writer.write(path, [&view](uint32_t first, uint32_t rows, uint8_t* out) {
        for (uint32_t y = first; y < first + rows; ++y) {
            const cv::Vec3b* in = view.ptr<cv::Vec3b>(int(y));
            for (int x = 0; x < view.cols; ++x, out += 3) {
                out[0] = in[x][2];
                out[1] = in[x][1];
                out[2] = in[x][0];
            }
        }
    });
    if (written != PngWriter::Result::FAILED)
        return QString();
    // The encoder's own text names the temporary file: the log keeps it, the user sees the view's.
    qCritical() << "Views:" << writer.errorString();
    return ViewsWorker::tr("Cannot write \"%1\".").arg(shown(target));
}

QString writeJpeg(const cv::Mat& view, const QString& path, const QString& target)
{
    std::vector<uchar> bytes;
    try {
        if (!cv::imencode(".jpg", view, bytes, {cv::IMWRITE_JPEG_QUALITY, 95}))
            return ViewsWorker::tr("Cannot write \"%1\".").arg(shown(target));
    } catch (const std::exception& e) {
        return ViewsWorker::tr("Cannot write \"%1\": %2").arg(shown(target), QString::fromLocal8Bit(e.what()));
    }
    QString error;
    if (!FileUtils::writeWholeFile(
            path, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), &error))
        return ViewsWorker::tr("Cannot write \"%1\": %2").arg(shown(target), error);
    return QString();
}

// Every view made and written to its temporary file. The failure's message; empty when done or cancelled.
QString makeViews(const ViewsJob& job, const Scene& scene, const Step& step, const Cancel& cancelled,
                  TemporaryViews& temporary)
{
    // A PNG is deflated on every core by the print's own encoder, which stops between bands on a cancel: one
    // is written while the next view is made. A JPEG encoder takes one core: one for each.
    const bool jpeg = job.format == ViewsJob::Format::JPEG;
    QThreadPool pool;
    pool.setMaxThreadCount(ProcessorCount::usable());
    const size_t inFlight = jpeg ? size_t(std::max(1, ProcessorCount::usable())) : 1;
    std::deque<QFuture<QString>> writes;
    QString failure;
    auto collect = [&](size_t keep) {
        while (writes.size() > keep) {
            const QString error = writes.front().result();
            writes.pop_front();
            if (failure.isEmpty())
                failure = error;
        }
    };
    for (int i = 0; i < job.count; ++i) {
        step(ViewsWorker::tr("Making view %1 of %2").arg(i + 1).arg(job.count), 100 * i / job.count);
        if (cancelled() || !failure.isEmpty())
            break;
        const cv::Mat view = ViewRenderer::render(scene.sources, scene.positions[size_t(i)], cancelled);
        if (view.empty())
            break;
        const QString target = job.outputs[i];
        const QString path = temporary.add(target);
        if (path.isEmpty()) {
            failure = ViewsWorker::tr("Cannot write \"%1\".").arg(shown(target));
            break;
        }
        collect(inFlight - 1);
        if (!failure.isEmpty())
            break;
        const double resolution = scene.resolution;
        writes.push_back(QtConcurrent::run(&pool, [=]() -> QString {
            return jpeg ? writeJpeg(view, path, target) : writePng(view, path, target, resolution, cancelled);
        }));
    }
    collect(0);
    return failure;
}
} // namespace

ViewsWorker::ViewsWorker(ViewsJob job) : m_job(std::move(job)), m_statusController(std::make_shared<StatusController>())
{
}

void ViewsWorker::setStatusController(std::shared_ptr<StatusController> controller)
{
    if (controller)
        m_statusController = std::move(controller);
}

void ViewsWorker::report(const Status& status)
{
    m_statusController->setStatus(status);
}

void ViewsWorker::fail(const QString& message)
{
    report(StatusBuilder::builder()->setMessage(message).setState(Status::FAILED).build());
}

void ViewsWorker::onStarted()
{
    try {
        run();
    } catch (const std::exception& e) {
        // OpenCV throws on what it cannot do (memory, a picture too large); the job fails and writes nothing.
        qCritical() << "Views failed:" << e.what();
        fail(tr("Making the views failed: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    emit finished();
}

void ViewsWorker::run()
{
    const Step step = [this](const QString& message, int value) {
        report(StatusBuilder::builder()
                   ->setMessage(message)
                   .setInterruptable(true)
                   .setIndeterminate(value < 0)
                   .setValue(uchar(std::max(0, value)))
                   .setState(Status::RUNNING)
                   .build());
    };
    const Cancel cancelled = [controller = m_statusController] { return controller->isInterrupted(); };
    auto interrupted = [this] {
        if (!m_statusController->isInterrupted())
            return false;
        report(StatusBuilder::builder()->setMessage(tr("Interrupted")).setState(Status::INTERRUPTED).build());
        return true;
    };

    step(tr("Checking the pictures"), -1);
    const ViewsJob::Check check = m_job.check();
    if (check.problem != ViewsJob::Problem::NONE) {
        fail(check.message);
        return;
    }
    if (interrupted())
        return;

    Scene scene;
    QString failure = m_job.source == ViewsJob::Source::STEREO_PAIR ? preparePair(m_job, step, cancelled, scene)
                                                                    : prepareDepth(m_job, step, scene);
    if (!failure.isEmpty()) {
        fail(failure);
        return;
    }
    if (interrupted())
        return;

    QElapsedTimer clock;
    clock.start();
    TemporaryViews temporary;
    failure = makeViews(m_job, scene, step, cancelled, temporary);
    qInfo("Views: %d views made in %lld ms", m_job.count, clock.elapsed());
    if (interrupted())
        return;
    if (!failure.isEmpty()) {
        qCritical() << "Views not written:" << failure;
        fail(failure);
        return;
    }

    step(tr("Writing the views"), 100);
    QString error;
    if (!temporary.commit(m_job.outputs, &error)) {
        fail(tr("The views cannot be written: %1").arg(error));
        return;
    }
    emit viewsSaved(m_job.outputs);
    report(StatusBuilder::builder()->setMessage(tr("Process completed")).setState(Status::COMPLETED).build());
}
