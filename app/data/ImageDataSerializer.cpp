/*
 * Writes the blending settings and the picture list as one XML element and reads them back. The
 * settings go through the SerializerUtils helpers, the nested list through FilesDataSerializer,
 * which also gets the project file for its paths. Reading fills a new record by way of its
 * setters.
 */
#include "ImageDataSerializer.h"

#include "FilesDataSerializer.h"
#include "ImageData.h"
#include "SerializerUtils.h"

namespace {
QString const kElement = QStringLiteral("image");
QString const kBokehEnabled = QStringLiteral("bokehEnabled");
QString const kTransitionCurveWeight = QStringLiteral("transitionCurveWeight");
QString const kTransitionCurveType = QStringLiteral("transitionCurveType");
QString const kSideImagesToBlend = QStringLiteral("sideImagesToBlend");
// Must equal the element name that FilesDataSerializer writes, because unmarshal finds the list by
// it.
QString const kFiles = QStringLiteral("files");
} // namespace

QDomElement ImageDataSerializer::marshal(ImageData const& data, QDomDocument& document, QFile& file) const
{
    QDomElement element = document.createElement(kElement);
    SerializerUtils::appendFlag(document, element, kBokehEnabled, data.bokeh());
    SerializerUtils::appendText(document, element, kTransitionCurveWeight, data.transitionCurveWeight());
    SerializerUtils::appendChoice(document, element, kTransitionCurveType, data.transitionCurveType());
    SerializerUtils::appendText(document, element, kSideImagesToBlend, data.sideImagesToBlend());
    // The list serializer only returns its element; without appendChild the pictures would not be
    // in the tree.
    element.appendChild(FilesDataSerializer().marshal(*data.files(), document, file));
    return element;
}

std::unique_ptr<ImageData> ImageDataSerializer::unmarshal(QDomElement& element, QFile& file) const
{
    // Begins with the constructor's values, such as "0" side images and a curve weight of "1".
    auto data = std::make_unique<ImageData>();
    SerializerUtils::readFlagInto(element, kBokehEnabled, *data, &ImageData::setBokeh);
    SerializerUtils::readTextInto(element, kTransitionCurveWeight, *data, &ImageData::setTransitionCurveWeight);
    SerializerUtils::readChoiceInto(element, kTransitionCurveType, *data, &ImageData::setTransitionCurveType);
    SerializerUtils::readTextInto(element, kSideImagesToBlend, *data, &ImageData::setSideImagesToBlend);
    QDomElement filesElement = element.firstChildElement(kFiles);
    // Without a list element the empty list made by the constructor stays, so files() is not null
    // either way.
    if (!filesElement.isNull()) {
        // The unique pointer turns into a shared one here, and setFiles connects the list's save
        // requests.
        data->setFiles(FilesDataSerializer().unmarshal(filesElement, file));
    }
    return data;
}
