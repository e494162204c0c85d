/*
 * Turns a camera position into an XML element with three text leaves and back. Writing and reading
 * share the same leaf names, so a position written here is found again under the same keys.
 */
#include "PositionDataSerializer.h"

#include "SerializerUtils.h"

namespace {
QString const kX = QStringLiteral("x");
QString const kY = QStringLiteral("y");
QString const kZ = QStringLiteral("z");
} // namespace

PositionDataSerializer::PositionDataSerializer(QString const& elementName) : m_elementName(elementName) {}

QDomElement PositionDataSerializer::marshal(PositionData const& data, QDomDocument& document) const
{
    QDomElement element = document.createElement(m_elementName);
    SerializerUtils::appendText(document, element, kX, data.x());
    SerializerUtils::appendText(document, element, kY, data.y());
    SerializerUtils::appendText(document, element, kZ, data.z());
    return element;
}

PositionData PositionDataSerializer::unmarshal(QDomElement& element) const
{
    // Each text stays empty unless its leaf is found, and the result of readText is not needed for
    // that reason.
    QString x;
    QString y;
    QString z;
    SerializerUtils::readText(element, kX, &x);
    SerializerUtils::readText(element, kY, &y);
    SerializerUtils::readText(element, kZ, &z);
    return PositionData(x, y, z);
}
