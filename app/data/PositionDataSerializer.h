#pragma once

#include "PositionData.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A camera position under the element name its caller gives ("cameraPosition").
class PositionDataSerializer
{
public:
    explicit PositionDataSerializer(QString const& elementName);

    QDomElement marshal(PositionData const& data, QDomDocument& document) const;
    // An absent coordinate reads as an empty text, not as the default.
    PositionData unmarshal(QDomElement& element) const;

private:
    QString m_elementName;
};
