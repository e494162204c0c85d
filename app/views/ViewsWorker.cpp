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
    auto step = [this](const QString& message, int value = -1) {
        report(StatusBuilder::builder()
                   ->setMessage(message)
                   .setInterruptable(true)
                   .setIndeterminate(value < 0)
                   .setValue(uchar(std::max(0, value)))
                   .setState(Status::RUNNING)
                   .build());
    };
    auto interrupted = [this] {
        if (!m_statusController->isInterrupted())
            return false;
        report(StatusBuilder::builder()->setMessage(tr("Interrupted")).setState(Status::INTERRUPTED).build());
        return true;
    };
    const auto cancelled = [controller = m_statusController] { return controller->isInterrupted(); };

    QElapsedTimer clock;
    clock.start();
    auto phase = [&clock](const char* name) { qInfo("Views: %s after %lld ms", name, clock.elapsed()); };
    step(tr("Checking the pictures"));
    const ViewsJob::Check check = m_job.check();
    if (check.problem != ViewsJob::Problem::NONE) {
        fail(check.message);
        return;
    }
    if (interrupted())
        return;

    std::vector<ViewRenderer::Source> sources;
    // The views keep the first picture's resolution, 72 pixels per inch when it names none.
    double resolution = 72.0;
    auto keepResolution = [&resolution](const QImage& image) {
        if (image.dotsPerMeterX() > 0)
            resolution = image.dotsPerMeterX() * 0.0254;
    };
    std::vector<double> positions;
    const int count = m_job.count;
    if (m_job.source == ViewsJob::Source::STEREO_PAIR) {
        step(tr("Reading the pictures"));
        const QImage leftImage = readPicture(m_job.left);
        if (leftImage.isNull()) {
            fail(tr("The picture \"%1\" cannot be read.").arg(shown(m_job.left)));
            return;
        }
        keepResolution(leftImage);
        cv::Mat left = toColour(leftImage);
        QImage rightImage = readPicture(m_job.right);
        if (rightImage.isNull()) {
            fail(tr("The picture \"%1\" cannot be read.").arg(shown(m_job.right)));
            return;
        }
        cv::Mat right = toColour(rightImage);
        rightImage = QImage();
        if (right.size() != left.size()) {
            if (!m_job.scaleRight) {
                fail(tr("The pictures differ in size: \"%1\" is %2 x %3 pixels, \"%4\" is %5 x %6 pixels.")
                         .arg(shown(m_job.left))
                         .arg(left.cols)
                         .arg(left.rows)
                         .arg(shown(m_job.right))
                         .arg(right.cols)
                         .arg(right.rows));
                return;
            }
            cv::resize(right, right, left.size(), 0, 0, right.cols > left.cols ? cv::INTER_AREA : cv::INTER_LINEAR);
        }
        if (interrupted())
            return;

        phase("pair read");
        step(tr("Aligning the pair"));
        const PairAlignment::Result alignment = PairAlignment::measure(left, right);
        qInfo() << "Views: pair offset" << alignment.offset << "px, shift" << alignment.shift << "angle"
                << alignment.angle << "matches" << alignment.matches << "disparity" << alignment.minDisparity
                << alignment.maxDisparity;
        if (alignment.measured && alignment.offset > ViewsJob::MAX_VERTICAL_OFFSET) {
            if (!m_job.alignPair) {
                fail(tr("The pictures are not aligned: they are %1 pixels apart vertically (at most %2 allowed).")
                         .arg(alignment.offset, 0, 'f', 1)
                         .arg(ViewsJob::MAX_VERTICAL_OFFSET));
                return;
            }
            right = PairAlignment::align(right, alignment);
        }
        if (interrupted())
            return;

        phase("pair aligned");
        step(tr("Matching the pair"));
        // Without matches to go by, a range wide enough for common pairs.
        const double reach = left.cols / 10.0;
        const PairDisparity::Result disparity =
            PairDisparity::compute(left, right, alignment.measured ? alignment.minDisparity : -reach,
                                   alignment.measured ? alignment.maxDisparity : reach, cancelled);
        if (interrupted())
            return;
        phase("pair matched");
        sources.push_back({left, disparity.left, 0.0});
        sources.push_back({right, disparity.right, 1.0});
        for (int i = 0; i < count; ++i)
            positions.push_back(ViewsJob::pairPosition(i, count, m_job.beyond));
    } else {
        step(tr("Reading the pictures"));
        const QImage image = readPicture(m_job.picture);
        if (image.isNull()) {
            fail(tr("The picture \"%1\" cannot be read.").arg(shown(m_job.picture)));
            return;
        }
        keepResolution(image);
        const cv::Mat picture = toColour(image);
        const QImage depthImage = readPicture(m_job.depth);
        if (depthImage.isNull()) {
            fail(tr("The depth map \"%1\" cannot be read.").arg(shown(m_job.depth)));
            return;
        }
        cv::Mat levels = toLevels(depthImage);
        if (levels.size() != picture.size())
            cv::resize(levels, levels, picture.size(), 0, 0,
                       levels.cols > picture.cols ? cv::INTER_AREA : cv::INTER_LINEAR);
        cv::Mat disparity;
        levels.convertTo(disparity, CV_32F, m_job.parallax, -m_job.parallax * m_job.still);
        sources.push_back({picture, disparity, 0.5});
        for (int i = 0; i < count; ++i)
            positions.push_back(double(i) / double(count - 1));
    }
    if (interrupted())
        return;

    // Each view is encoded and written on the pool while the next one is made.
    // Declared before the pool: on any way out the pool's writes end first, then their files are removed.
    TemporaryViews temporary;
    QThreadPool pool;
    pool.setMaxThreadCount(ProcessorCount::usable());
    const size_t inFlight = size_t(std::max(2, ProcessorCount::usable()));
    std::deque<QFuture<QString>> writes;
    QString writeError;
    auto collect = [&](size_t keep) {
        while (writes.size() > keep) {
            const QString error = writes.front().result();
            writes.pop_front();
            if (writeError.isEmpty())
                writeError = error;
        }
    };
    const bool jpeg = m_job.format == ViewsJob::Format::JPEG;
    for (int i = 0; i < count; ++i) {
        step(tr("Making view %1 of %2").arg(i + 1).arg(count), 100 * i / count);
        if (m_statusController->isInterrupted() || !writeError.isEmpty())
            break;
        cv::Mat view = ViewRenderer::render(sources, positions[size_t(i)], cancelled);
        if (view.empty())
            break;
        const QString target = m_job.outputs[i];
        const QString path = temporary.add(target);
        if (path.isEmpty()) {
            writeError = tr("Cannot write \"%1\".").arg(shown(target));
            break;
        }
        if (!jpeg) {
            // The print's own encoder deflates on every core and stops between bands on a cancel; one view is
            // written while the next is made.
            collect(0);
            if (!writeError.isEmpty())
                break;
            writes.push_back(QtConcurrent::run(&pool, [view, path, target, resolution, cancelled]() -> QString {
                PngWriter writer(uint32_t(view.cols), uint32_t(view.rows), resolution, resolution);
                writer.setCancelCheck(cancelled);
                const PngWriter::Result written =
                    writer.write(path, [&view](uint32_t first, uint32_t rows, uint8_t* out) {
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
                return tr("Cannot write \"%1\".").arg(shown(target));
            }));
            continue;
        }
        // A JPEG is encoded on the pool while the next view is made.
        collect(inFlight - 1);
        writes.push_back(QtConcurrent::run(&pool, [view, path, target]() -> QString {
            std::vector<uchar> bytes;
            try {
                if (!cv::imencode(".jpg", view, bytes, {cv::IMWRITE_JPEG_QUALITY, 95}))
                    return tr("Cannot write \"%1\".").arg(shown(target));
            } catch (const std::exception& e) {
                return tr("Cannot write \"%1\": %2").arg(shown(target), QString::fromLocal8Bit(e.what()));
            }
            QString error;
            if (!FileUtils::writeWholeFile(
                    path, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())),
                    &error))
                return tr("Cannot write \"%1\": %2").arg(shown(target), error);
            return QString();
        }));
    }
    collect(0);
    phase("views made");
    if (interrupted())
        return;
    if (!writeError.isEmpty()) {
        qCritical() << "Views not written:" << writeError;
        fail(writeError);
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
