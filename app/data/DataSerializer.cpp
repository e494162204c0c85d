#include "DataSerializer.h"

#include "ProjectData.h"
#include "ProjectDataSerializer.h"

#include "FileUtils.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {
QString const kProject = QStringLiteral("project");
} // namespace

bool DataSerializer::saveProject(ProjectData const& project, QFile& file)
{
    // Written beside the target and renamed over it at the end, so a failure midway keeps the saved project.
    // Where nothing can be made beside it (a folder the user may not write), a writable file is written in place.
    QSaveFile target(file.fileName());
    target.setDirectWriteFallback(true);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    QDomDocument const document = marshalProject(project, file);
    QTextStream stream(&target);
    stream.setCodec("UTF-8");
    stream << document.toString(1);
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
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
    // The stream reader never fetches external entities.
    QXmlStreamReader reader(&file);
    QDomDocument document;
    if (!document.setContent(&reader, false)) {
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
