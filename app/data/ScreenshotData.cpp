/*
 * Starts with a default size and a single image as rendering type. Both setters store and emit
 * only on a real change, which for the size means that SizeData's own comparison decides.
 */
#include "ScreenshotData.h"

#include "RecordSetter.h"

ScreenshotData::ScreenshotData() : m_size(SizeData()), m_renderingType(ImageRenderingType::SINGLE_IMAGE) {}

ScreenshotData::~ScreenshotData() = default;

void ScreenshotData::setSize(SizeData const& size)
{
    RecordSetter::assign(this, m_size, size, &ScreenshotData::sizeChanged);
}

void ScreenshotData::setRenderingType(ImageRenderingType const& renderingType)
{
    RecordSetter::assign(this, m_renderingType, renderingType, &ScreenshotData::renderingTypeChanged);
}
