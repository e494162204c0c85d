/*
 * Keeps the print settings and reports edits to whoever listens. The value setters go through
 * RecordSetter::assign, which compares, stores and emits, while the image is a record of its own
 * whose save requests are passed on as this record's. Replacing the image is therefore the one
 * setter here that emits nothing itself.
 */
#include "PrintData.h"

#include "RecordSetter.h"

// The text fields start empty. An image record exists from the start, so image() can be
// dereferenced on a new object.
PrintData::PrintData()
    : m_layoutOption(LayoutOption::FIT), m_marginsPosition(MarginsPosition::INSIDE),
      m_image(std::make_shared<ImageData>())
{
    connect(m_image.get(), &ImageData::saveRequest, this, &PrintData::saveRequest);
}

PrintData::~PrintData() = default;

void PrintData::setOpticalPitch(QString const& opticalPitch)
{
    // The comparison is on text: going from "60" to "60.0" counts as an edit and emits both
    // signals.
    RecordSetter::assign(this, m_opticalPitch, opticalPitch, &PrintData::opticalPitchChanged);
}

void PrintData::setWidth(QString const& width)
{
    RecordSetter::assign(this, m_width, width, &PrintData::widthChanged);
}

void PrintData::setHeight(QString const& height)
{
    RecordSetter::assign(this, m_height, height, &PrintData::heightChanged);
}

void PrintData::setHorizontalResolution(QString const& horizontalResolution)
{
    RecordSetter::assign(this, m_horizontalResolution, horizontalResolution, &PrintData::horizontalResolutionChanged);
}

void PrintData::setVerticalResolution(QString const& verticalResolution)
{
    RecordSetter::assign(this, m_verticalResolution, verticalResolution, &PrintData::verticalResolutionChanged);
}

void PrintData::setMarginWidth(QString const& marginWidth)
{
    RecordSetter::assign(this, m_marginWidth, marginWidth, &PrintData::marginWidthChanged);
}

void PrintData::setMarginHeight(QString const& marginHeight)
{
    RecordSetter::assign(this, m_marginHeight, marginHeight, &PrintData::marginHeightChanged);
}

void PrintData::setLayoutOption(LayoutOption const& layoutOption)
{
    RecordSetter::assign(this, m_layoutOption, layoutOption, &PrintData::layoutOptionChanged);
}

void PrintData::setMarginsPosition(MarginsPosition const& marginsPosition)
{
    RecordSetter::assign(this, m_marginsPosition, marginsPosition, &PrintData::marginsPositionChanged);
}

void PrintData::setImage(std::shared_ptr<ImageData> const& image)
{
    m_image = image;
    // The constructor's connection covers only the first image, so a new one must be connected
    // here or its edits would never reach saveRequest().
    connect(m_image.get(), &ImageData::saveRequest, this, &PrintData::saveRequest);
}
