/*
 * Holds the size and rendering type used for a screenshot and announces changes to them. The
 * getters return copies, so a changed size must be handed back through setSize() to take effect.
 */
#pragma once

#include "ImageRenderingType.h"
#include "SizeData.h"

#include <QObject>
#include <QString>

#include <memory>

// Settings of the screenshot export.
class ScreenshotData : public QObject
{
    Q_OBJECT

public:
    ScreenshotData();
    ~ScreenshotData() override;

    SizeData size() const { return m_size; }
    ImageRenderingType renderingType() const { return m_renderingType; }

    void setSize(SizeData const& size);
    void setRenderingType(ImageRenderingType const& renderingType);

signals:
    void sizeChanged();
    void renderingTypeChanged();
    // Follows either of the two signals above.
    void saveRequest();

private:
    SizeData m_size;
    ImageRenderingType m_renderingType;
};
