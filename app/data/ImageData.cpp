#include "ImageData.h"

ImageData::ImageData()
    : m_bokeh(false), m_sideImagesToBlend(QStringLiteral("0")), m_transitionCurveWeight(QStringLiteral("1")),
      m_transitionCurveType(TransitionType::SMOOTH), m_files(std::make_shared<FilesData>())
{
    connect(m_files.get(), &FilesData::saveRequest, this, &ImageData::saveRequest);
}

ImageData::~ImageData() = default;

void ImageData::setBokeh(bool bokeh)
{
    if (m_bokeh == bokeh) {
        return;
    }
    m_bokeh = bokeh;
    emit bokehChanged();
    emit saveRequest();
}

void ImageData::setSideImagesToBlend(QString const& sideImagesToBlend)
{
    if (m_sideImagesToBlend == sideImagesToBlend) {
        return;
    }
    m_sideImagesToBlend = sideImagesToBlend;
    emit sideImagesToBlendChanged();
    emit saveRequest();
}

void ImageData::setTransitionCurveWeight(QString const& transitionCurveWeight)
{
    if (m_transitionCurveWeight == transitionCurveWeight) {
        return;
    }
    m_transitionCurveWeight = transitionCurveWeight;
    emit transitionCurveWeightChanged();
    emit saveRequest();
}

void ImageData::setTransitionCurveType(TransitionType const& transitionCurveType)
{
    if (m_transitionCurveType.value() == transitionCurveType.value()) {
        return;
    }
    m_transitionCurveType = transitionCurveType;
    emit transitionCurveTypeChanged();
    emit saveRequest();
}

void ImageData::setFiles(std::shared_ptr<FilesData> const& files)
{
    m_files = files;
    connect(m_files.get(), &FilesData::saveRequest, this, &ImageData::saveRequest);
}
