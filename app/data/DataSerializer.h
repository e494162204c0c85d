#pragma once

#include <QDomDocument>
#include <QFile>

#include <memory>

class ProjectData;

// Creates, saves and loads projects; the project file is one XML document with the root "project".
class DataSerializer
{
public:
    // Makes the whole document first; the file then holds it or, on any failure (false), the old project.
    static bool saveProject(ProjectData const& project, QFile& file);
    static QDomDocument marshalProject(ProjectData const& project, QFile& file);
    // Null when the file cannot be read, is not well-formed XML, goes beyond the bounds of `BoundedXmlReader` or has
    // another root; nothing else fails.
    static std::unique_ptr<ProjectData> loadProject(QFile& file);
    static std::unique_ptr<ProjectData> unmarshalProject(QDomDocument const& document, QFile& file);
    static std::unique_ptr<ProjectData> createDefaultProject();
};
