#pragma once

#include "SizeData.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// A screenshot size under the element name its caller gives ("size").
class SizeDataSerializer
{
public:
    explicit SizeDataSerializer(QString const& elementName);

    QDomElement marshal(SizeData const& data, QDomDocument& document) const;
    // An absent dimension reads as an empty text.
    SizeData unmarshal(QDomElement& element) const;

private:
    QString m_elementName;
};
