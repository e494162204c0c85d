#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class PrintData;

// The "print" element of the project file.
class PrintDataSerializer
{
public:
    QDomElement marshal(PrintData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<PrintData> unmarshal(QDomElement& element, QFile& file) const;
};
