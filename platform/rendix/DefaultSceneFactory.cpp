#include "DefaultSceneFactory.h"

#include "FileUtils.h"
#include "PngChunks.h"

#include <QFile>
#include <QImageReader>
#include <QObject>

#include <cmath>

namespace {
glm::vec3 toVector(const QColor& color)
{
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return {float(rgb.redF()), float(rgb.greenF()), float(rgb.blueF())};
}

bool positiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// The pixel aspect (horizontal over vertical resolution) a PNG file records in its pHYs chunk, read from the chunks
// before the picture data as libpng gives it; 0 when it records none in pixels per metre. Qt's PNG reader scales
// the vertical resolution with the rows when it reads fewer of them, so the copy it reads no longer tells the
// file's own.
double recordedPngAspect(QIODevice& file)
{
    quint32 x = 0;
    quint32 y = 0;
    int unit = 0;
    if (!PngChunks::physicalPixels(file, x, y, unit) || unit != 1)
        return 0.0;
    return x > 0 && y > 0 ? double(x) / double(y) : 0.0;
}
} // namespace

DefaultSceneFactory::DefaultSceneFactory(const SphericalLens& lens, double distance, double printWidth,
                                         double printHeight, const QString& imageFile, double imageScale,
                                         double borderSize, const QColor& borderColor, const QColor& backgroundColor)
    : m_lens(lens), m_distance(distance), m_printWidth(printWidth), m_printHeight(printHeight), m_imageFile(imageFile),
      m_imageScale(imageScale), m_borderSize(borderSize), m_borderColor(borderColor), m_backgroundColor(backgroundColor)
{
}

std::shared_ptr<const RenderScene> DefaultSceneFactory::createScene() const
{
    auto scene = std::make_shared<RenderScene>();
    scene->lens = m_lens;
    scene->distance = m_distance;
    scene->borderColor = toVector(m_borderColor);
    scene->backgroundColor = toVector(m_backgroundColor);
    scene->borderSize = (std::isfinite(m_borderSize) && m_borderSize > 0.0) ? m_borderSize : 0.0;

    if (!positiveFinite(m_printWidth) || !positiveFinite(m_printHeight) || !positiveFinite(m_imageScale)) {
        scene->error = QObject::tr("The print has no size.");
        return scene;
    }
    scene->sheetWidth = m_printWidth;
    scene->sheetHeight = m_printHeight;

    if (!FileUtils::isReadableFile(m_imageFile)) {
        scene->error = QObject::tr("Cannot find the image file \"%1\".").arg(m_imageFile);
        return scene;
    }
    QFile file(m_imageFile);
    if (!file.open(QIODevice::ReadOnly)) {
        scene->error = QObject::tr("Cannot read the image file \"%1\": %2").arg(m_imageFile, file.errorString());
        return scene;
    }
    // The PNG reader allocates what a chunk claims before it reads it.
    if (!PngChunks::fileWithinLimits(m_imageFile)) {
        scene->error = QObject::tr("Cannot read the image file \"%1\": %2")
                           .arg(m_imageFile, QObject::tr("a chunk is longer than the file or the limit"));
        return scene;
    }
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    const QByteArray format = reader.format();
    if (!size.isValid() || size.isEmpty()) {
        scene->error = QObject::tr("Cannot read the image file \"%1\": %2").arg(m_imageFile, reader.errorString());
        return scene;
    }
    // Large prints lose rows, never columns: the strips under one lenticule must stay resolved.
    const bool reduced = qint64(size.width()) * size.height() > MAX_IMAGE_PIXELS;
    if (reduced) {
        const int rows = int(std::max<qint64>(1, MAX_IMAGE_PIXELS / size.width()));
        reader.setScaledSize(QSize(size.width(), rows));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        scene->error = QObject::tr("Cannot read the image file \"%1\": %2").arg(m_imageFile, reader.errorString());
        return scene;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        scene->error = QObject::tr("Not enough memory for the image file \"%1\".").arg(m_imageFile);
        return scene;
    }

    // Height from the file's rows and its own recorded resolutions (square pixels when none is recorded), never from
    // the reduced copy's, whose vertical resolution a reader may have scaled with the rows.
    const double widthInches = m_printWidth * m_imageScale;
    const double inchesPerColumn = widthInches / size.width();
    double pixelAspect = 1.0;
    if (reduced && format == "png") {
        const double recorded = recordedPngAspect(file);
        if (recorded > 0.0)
            pixelAspect = recorded;
    } else if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        pixelAspect = double(image.dotsPerMeterX()) / double(image.dotsPerMeterY());
    }
    const double heightInches = size.height() * inchesPerColumn * pixelAspect;

    scene->image = image;
    scene->imageLeft = -0.5 * widthInches;
    scene->imageTop = 0.5 * heightInches;
    scene->imagePixelsPerInchX = image.width() / widthInches;
    scene->imagePixelsPerInchY = image.height() / heightInches;
    scene->hasPrint = true;
    return scene;
}
