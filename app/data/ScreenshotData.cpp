#include "ScreenshotData.h"

ScreenshotData::ScreenshotData() : m_size(SizeData()), m_renderingType(ImageRenderingType::SINGLE_IMAGE) {}

ScreenshotData::~ScreenshotData() = default;

void ScreenshotData::setSize(SizeData const& size)
{
    if (m_size == size) {
        return;
    }
    m_size = size;
    emit sizeChanged();
    emit saveRequest();
}

void ScreenshotData::setRenderingType(ImageRenderingType const& renderingType)
{
    if (m_renderingType.value() == renderingType.value()) {
        return;
    }
    m_renderingType = renderingType;
    emit renderingTypeChanged();
    emit saveRequest();
}
