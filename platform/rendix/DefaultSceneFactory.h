#pragma once

#include "SceneFactory.h"
#include "SphericalLens.h"

#include <QColor>
#include <QString>

// The print under its lens sheet: sheet printWidth x printHeight inches, the image imageScale times as wide as the
// sheet and centred on it, a frame of borderSize inches around the sheet, the background everywhere else.
class DefaultSceneFactory : public SceneFactory
{
public:
    DefaultSceneFactory(const SphericalLens& lens, double distance, double printWidth, double printHeight,
                        const QString& imageFile, double imageScale, double borderSize, const QColor& borderColor,
                        const QColor& backgroundColor);

    std::shared_ptr<const RenderScene> createScene() const override;

    // Pictures above this many pixels are read with fewer rows; columns are never dropped.
    static constexpr qint64 MAX_IMAGE_PIXELS = 64 * 1024 * 1024;

private:
    SphericalLens m_lens;
    double m_distance;
    double m_printWidth;
    double m_printHeight;
    QString m_imageFile;
    double m_imageScale;
    double m_borderSize;
    QColor m_borderColor;
    QColor m_backgroundColor;
};
