#include "PrintData.h"

PrintData::PrintData()
    : m_layoutOption(LayoutOption::FIT), m_marginsPosition(MarginsPosition::INSIDE),
      m_image(std::make_shared<ImageData>())
{
    connect(m_image.get(), &ImageData::saveRequest, this, &PrintData::saveRequest);
}

PrintData::~PrintData() = default;

void PrintData::setOpticalPitch(QString const& opticalPitch)
{
    if (m_opticalPitch == opticalPitch) {
        return;
    }
    m_opticalPitch = opticalPitch;
    emit opticalPitchChanged();
    emit saveRequest();
}

void PrintData::setWidth(QString const& width)
{
    if (m_width == width) {
        return;
    }
    m_width = width;
    emit widthChanged();
    emit saveRequest();
}

void PrintData::setHeight(QString const& height)
{
    if (m_height == height) {
        return;
    }
    m_height = height;
    emit heightChanged();
    emit saveRequest();
}

void PrintData::setHorizontalResolution(QString const& horizontalResolution)
{
    if (m_horizontalResolution == horizontalResolution) {
        return;
    }
    m_horizontalResolution = horizontalResolution;
    emit horizontalResolutionChanged();
    emit saveRequest();
}

void PrintData::setVerticalResolution(QString const& verticalResolution)
{
    if (m_verticalResolution == verticalResolution) {
        return;
    }
    m_verticalResolution = verticalResolution;
    emit verticalResolutionChanged();
    emit saveRequest();
}

void PrintData::setMarginWidth(QString const& marginWidth)
{
    if (m_marginWidth == marginWidth) {
        return;
    }
    m_marginWidth = marginWidth;
    emit marginWidthChanged();
    emit saveRequest();
}

void PrintData::setMarginHeight(QString const& marginHeight)
{
    if (m_marginHeight == marginHeight) {
        return;
    }
    m_marginHeight = marginHeight;
    emit marginHeightChanged();
    emit saveRequest();
}

void PrintData::setLayoutOption(LayoutOption const& layoutOption)
{
    if (m_layoutOption.value() == layoutOption.value()) {
        return;
    }
    m_layoutOption = layoutOption;
    emit layoutOptionChanged();
    emit saveRequest();
}

void PrintData::setMarginsPosition(MarginsPosition const& marginsPosition)
{
    if (m_marginsPosition.value() == marginsPosition.value()) {
        return;
    }
    m_marginsPosition = marginsPosition;
    emit marginsPositionChanged();
    emit saveRequest();
}

void PrintData::setImage(std::shared_ptr<ImageData> const& image)
{
    m_image = image;
    connect(m_image.get(), &ImageData::saveRequest, this, &PrintData::saveRequest);
}
