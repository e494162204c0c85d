/*
 * Writes the pitch test inputs as child elements of one XML element and reads them back into a new
 * record. Both directions use the same name constants, so a field must be added to both methods to
 * survive saving and loading. The values are handled as text throughout and are not checked here.
 */
#include "PitchTestDataSerializer.h"

#include "PitchTestData.h"
#include "SerializerUtils.h"

namespace {
// These names are part of the project file format; after renaming one, values saved under the old
// name would no longer be found.
QString const kElement = QStringLiteral("pitch-test");
QString const kType = QStringLiteral("type");
QString const kStartPitch = QStringLiteral("startPitch");
QString const kEndPitch = QStringLiteral("endPitch");
QString const kHorizontalResolution = QStringLiteral("horizontalResolution");
QString const kVerticalResolution = QStringLiteral("verticalResolution");
QString const kWidth = QStringLiteral("width");
QString const kHeight = QStringLiteral("height");
} // namespace

// The file goes unused because the record holds no paths that depend on where the project lies.
QDomElement PitchTestDataSerializer::marshal(PitchTestData const& data, QDomDocument& document, QFile& /*file*/) const
{
    // The element belongs to the document but is not yet placed in its tree; the caller has to
    // append it.
    QDomElement element = document.createElement(kElement);
    // Numbers are passed on as the text that was entered, so "60.10" is not reformatted to 60.1.
    SerializerUtils::appendText(document, element, kType, data.type());
    SerializerUtils::appendText(document, element, kStartPitch, data.startPitch());
    SerializerUtils::appendText(document, element, kEndPitch, data.endPitch());
    SerializerUtils::appendText(document, element, kHorizontalResolution, data.horizontalResolution());
    SerializerUtils::appendText(document, element, kVerticalResolution, data.verticalResolution());
    SerializerUtils::appendText(document, element, kWidth, data.width());
    SerializerUtils::appendText(document, element, kHeight, data.height());
    return element;
}

std::unique_ptr<PitchTestData> PitchTestDataSerializer::unmarshal(QDomElement& element, QFile& /*file*/) const
{
    // Begins with the constructor's values: type "COLOR" and empty texts.
    auto data = std::make_unique<PitchTestData>();
    // The setters run before anyone can connect to the new record, so loading notifies no
    // listener.
    SerializerUtils::readTextInto(element, kType, *data, &PitchTestData::setType);
    SerializerUtils::readTextInto(element, kStartPitch, *data, &PitchTestData::setStartPitch);
    SerializerUtils::readTextInto(element, kEndPitch, *data, &PitchTestData::setEndPitch);
    SerializerUtils::readTextInto(element, kHorizontalResolution, *data, &PitchTestData::setHorizontalResolution);
    SerializerUtils::readTextInto(element, kVerticalResolution, *data, &PitchTestData::setVerticalResolution);
    SerializerUtils::readTextInto(element, kWidth, *data, &PitchTestData::setWidth);
    SerializerUtils::readTextInto(element, kHeight, *data, &PitchTestData::setHeight);
    return data;
}
