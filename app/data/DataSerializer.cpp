#include "DataSerializer.h"

#include "BoundedXmlReader.h"
#include "FileUtils.h"
#include "ProjectData.h"
#include "ProjectDataSerializer.h"

#include "FileUtils.h"

#include <QDateTime>

namespace {
QString const kProject = QStringLiteral("project");
} // namespace

bool DataSerializer::saveProject(ProjectData const& project, QFile& file)
{
    // The whole document is made before the disk is touched; the file then holds either it or the old project.
    QByteArray const text = marshalProject(project, file).toString(1).toUtf8();
    return FileUtils::writeWholeFile(file.fileName(), text);
}

QDomDocument DataSerializer::marshalProject(ProjectData const& project, QFile& file)
{
    QDomDocument document;
    document.appendChild(ProjectDataSerializer().marshal(project, document, file));
    return document;
}

std::unique_ptr<ProjectData> DataSerializer::loadProject(QFile& file)
{
    // A FIFO or device is not opened: the read would block or never end.
    if (!FileUtils::isReadableFile(file.fileName()) || !file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    QDomDocument document;
    if (!BoundedXmlReader::read(file.readAll(), document)) {
        return nullptr;
    }
    std::unique_ptr<ProjectData> project = unmarshalProject(document, file);
    if (project) {
        project->setFileName(file.fileName());
    }
    return project;
}

std::unique_ptr<ProjectData> DataSerializer::unmarshalProject(QDomDocument const& document, QFile& file)
{
    QDomElement root = document.firstChildElement(kProject);
    if (root.isNull()) {
        return nullptr;
    }
    return ProjectDataSerializer().unmarshal(root, file);
}

std::unique_ptr<ProjectData> DataSerializer::createDefaultProject()
{
    auto project = std::make_unique<ProjectData>();
    project->setCreationDateTime(QDateTime::currentDateTime());
    return project;
}
