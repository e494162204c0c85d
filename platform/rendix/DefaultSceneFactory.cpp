#include "DefaultSceneFactory.h"

#include <QFileInfo>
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

    if (m_imageFile.isEmpty() || !QFileInfo(m_imageFile).isFile()) {
        scene->error = QObject::tr("Cannot find the image file \"%1\".").arg(m_imageFile);
        return scene;
    }
    QImageReader reader(m_imageFile);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        scene->error = QObject::tr("Cannot read the image file \"%1\": %2").arg(m_imageFile, reader.errorString());
        return scene;
    }
    // Large prints lose rows, never columns: the strips under one lenticule must stay resolved.
    if (qint64(size.width()) * size.height() > MAX_IMAGE_PIXELS) {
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

    // Height from the picture's aspect and its recorded resolutions (square pixels when none is recorded).
    const double widthInches = m_printWidth * m_imageScale;
    const double inchesPerColumn = widthInches / size.width();
    double pixelAspect = 1.0;
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        pixelAspect = double(image.dotsPerMeterX()) / double(image.dotsPerMeterY());
    const double heightInches = size.height() * inchesPerColumn * pixelAspect;

    scene->image = image;
    scene->imageLeft = -0.5 * widthInches;
    scene->imageTop = 0.5 * heightInches;
    scene->imagePixelsPerInchX = image.width() / widthInches;
    scene->imagePixelsPerInchY = image.height() / heightInches;
    scene->hasPrint = true;
    return scene;
}
