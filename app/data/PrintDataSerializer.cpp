/*
 * Writes the print settings as one element with a leaf for each value and a nested image element,
 * and reads them back into a new record. Reading looks children up by name, so their order in the
 * file does not matter. The project file is passed through to the image serializer in both
 * directions.
 */
#include "PrintDataSerializer.h"

#include "ImageDataSerializer.h"
#include "PrintData.h"
#include "SerializerUtils.h"

namespace {
QString const kElement = QStringLiteral("print");
QString const kOpticalPitch = QStringLiteral("opticalPitch");
QString const kHorizontalResolution = QStringLiteral("horizontalResolution");
QString const kVerticalResolution = QStringLiteral("verticalResolution");
QString const kWidth = QStringLiteral("width");
QString const kHeight = QStringLiteral("height");
QString const kLayoutOption = QStringLiteral("layoutOption");
QString const kMarginsPosition = QStringLiteral("marginsPosition");
QString const kMarginWidth = QStringLiteral("marginWidth");
QString const kMarginHeight = QStringLiteral("marginHeight");
// Used only for reading. The image serializer names the element it writes, so that name and this
// one must agree or the image is not found on loading.
QString const kImage = QStringLiteral("image");
} // namespace

QDomElement PrintDataSerializer::marshal(PrintData const& data, QDomDocument& document, QFile& file) const
{
    QDomElement element = document.createElement(kElement);
    SerializerUtils::appendText(document, element, kOpticalPitch, data.opticalPitch());
    SerializerUtils::appendText(document, element, kHorizontalResolution, data.horizontalResolution());
    SerializerUtils::appendText(document, element, kVerticalResolution, data.verticalResolution());
    SerializerUtils::appendText(document, element, kWidth, data.width());
    SerializerUtils::appendText(document, element, kHeight, data.height());
    SerializerUtils::appendChoice(document, element, kLayoutOption, data.layoutOption());
    SerializerUtils::appendChoice(document, element, kMarginsPosition, data.marginsPosition());
    SerializerUtils::appendText(document, element, kMarginWidth, data.marginWidth());
    SerializerUtils::appendText(document, element, kMarginHeight, data.marginHeight());
    // The image pointer is dereferenced without a test, so the record must hold an image when it
    // is written.
    element.appendChild(ImageDataSerializer().marshal(*data.image(), document, file));
    return element;
}

std::unique_ptr<PrintData> PrintDataSerializer::unmarshal(QDomElement& element, QFile& file) const
{
    // The new record supplies the defaults for whatever the element lacks: without a layoutOption
    // leaf the result stays at FIT, without a marginsPosition leaf at INSIDE. A leaf that is
    // present but empty does reach the setter and gives an empty text.
    auto data = std::make_unique<PrintData>();
    SerializerUtils::readTextInto(element, kOpticalPitch, *data, &PrintData::setOpticalPitch);
    SerializerUtils::readTextInto(element, kHorizontalResolution, *data, &PrintData::setHorizontalResolution);
    SerializerUtils::readTextInto(element, kVerticalResolution, *data, &PrintData::setVerticalResolution);
    SerializerUtils::readTextInto(element, kWidth, *data, &PrintData::setWidth);
    SerializerUtils::readTextInto(element, kHeight, *data, &PrintData::setHeight);
    SerializerUtils::readChoiceInto(element, kLayoutOption, *data, &PrintData::setLayoutOption);
    SerializerUtils::readChoiceInto(element, kMarginsPosition, *data, &PrintData::setMarginsPosition);
    SerializerUtils::readTextInto(element, kMarginWidth, *data, &PrintData::setMarginWidth);
    SerializerUtils::readTextInto(element, kMarginHeight, *data, &PrintData::setMarginHeight);
    // Without an image element the record keeps the empty image made by its constructor, so
    // image() is not null either way. When there is one, setImage() also connects the loaded
    // image's save requests to the record.
    QDomElement imageElement = element.firstChildElement(kImage);
    if (!imageElement.isNull()) {
        data->setImage(ImageDataSerializer().unmarshal(imageElement, file));
    }
    return data;
}
