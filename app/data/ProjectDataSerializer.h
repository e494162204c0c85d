#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>

class ProjectData;

// The root "project" element with its creation time and the five record elements.
class ProjectDataSerializer
{
public:
    QDomElement marshal(ProjectData const& data, QDomDocument& document, QFile& file) const;
    std::unique_ptr<ProjectData> unmarshal(QDomElement& element, QFile& file) const;
};
