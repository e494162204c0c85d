/*
 * Stores a size as width and height texts inside an element whose name the caller chooses, and
 * reads both back by name.
 */
#include "SizeDataSerializer.h"

#include "SerializerUtils.h"

namespace {
QString const kWidth = QStringLiteral("width");
QString const kHeight = QStringLiteral("height");
} // namespace

SizeDataSerializer::SizeDataSerializer(QString const& elementName) : m_elementName(elementName) {}

QDomElement SizeDataSerializer::marshal(SizeData const& data, QDomDocument& document) const
{
    QDomElement element = document.createElement(m_elementName);
    SerializerUtils::appendText(document, element, kWidth, data.width());
    SerializerUtils::appendText(document, element, kHeight, data.height());
    return element;
}

// The element's own name is not compared with m_elementName; picking the right element is the
// caller's job.
SizeData SizeDataSerializer::unmarshal(QDomElement& element) const
{
    QString width;
    QString height;
    SerializerUtils::readText(element, kWidth, &width);
    SerializerUtils::readText(element, kHeight, &height);
    return SizeData(width, height);
}
