/*
 * Holds the blending settings of a print together with its picture list. The setters hand the
 * field, the new value and the matching change signal to RecordSetter. Save requests of the list
 * are passed on through this object's own signal, so a listener needs to connect only here.
 */
#include "ImageData.h"

#include "RecordSetter.h"

ImageData::ImageData()
    : m_bokeh(false), m_sideImagesToBlend(QStringLiteral("0")), m_transitionCurveWeight(QStringLiteral("1")),
      m_transitionCurveType(TransitionType::SMOOTH), m_files(std::make_shared<FilesData>())
{
    // Signal to signal: a request from the list is re-emitted without a slot in between.
    connect(m_files.get(), &FilesData::saveRequest, this, &ImageData::saveRequest);
}

ImageData::~ImageData() = default;

void ImageData::setBokeh(bool bokeh)
{
    RecordSetter::assign(this, m_bokeh, bokeh, &ImageData::bokehChanged);
}

void ImageData::setSideImagesToBlend(QString const& sideImagesToBlend)
{
    RecordSetter::assign(this, m_sideImagesToBlend, sideImagesToBlend, &ImageData::sideImagesToBlendChanged);
}

void ImageData::setTransitionCurveWeight(QString const& transitionCurveWeight)
{
    RecordSetter::assign(this, m_transitionCurveWeight, transitionCurveWeight,
                         &ImageData::transitionCurveWeightChanged);
}

void ImageData::setTransitionCurveType(TransitionType const& transitionCurveType)
{
    RecordSetter::assign(this, m_transitionCurveType, transitionCurveType, &ImageData::transitionCurveTypeChanged);
}

void ImageData::setFiles(std::shared_ptr<FilesData> const& files)
{
    // The list is shared with the caller, not copied. It must not be null, since the serializer
    // and the validator dereference files() unchecked.
    m_files = files;
    // The constructor connected only the list it created, so a new list needs its own connection.
    connect(m_files.get(), &FilesData::saveRequest, this, &ImageData::saveRequest);
}
