/*
 * Keeps one project document on disk as the copy of a project's unsaved state. write() stamps the
 * project's own file name on the root element, and read() loads the document, then parses the root
 * a second time to put that name back. The object holds nothing but the path, so exists(), read()
 * and remove() look at the disk afresh, and with an empty path they do nothing.
 */
#include "ProjectRecovery.h"

#include "Config.h"
#include "data/DataSerializer.h"
#include "data/ProjectData.h"
#include "data/SerializerUtils.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {
// Attribute of the document's root: the project file the copy was made from.
const QString kOrigin = QStringLiteral("origin");
} // namespace

ProjectRecovery::ProjectRecovery(QString const& file) : m_file(file) {}

QString ProjectRecovery::defaultFile()
{
    const QString home = Config::getHomeDirectory();
    return home.isEmpty() ? QString() : home + QStringLiteral("/recovery.ondrix");
}

bool ProjectRecovery::exists() const
{
    return !m_file.isEmpty() && QFileInfo(m_file).isFile();
}

QDateTime ProjectRecovery::written() const
{
    return QFileInfo(m_file).lastModified();
}

bool ProjectRecovery::write(ProjectData const& project) const
{
    if (m_file.isEmpty())
        return false;
    // Never opened here: it only hands the serializer the copy's path and, as a dynamic property,
    // the request for absolute paths.
    QFile names(m_file);
    names.setProperty(SerializerUtils::kAbsolutePaths, true);
    QDomDocument document = DataSerializer::marshalProject(project, names);
    document.documentElement().setAttribute(kOrigin, project.fileName());

    // Renamed over the earlier copy only once it is whole: a crash while writing keeps that one.
    QSaveFile target(m_file);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&target);
    // The document arrives as a QString, so the codec decides the bytes; a locale codec could lose
    // characters in file names.
    stream.setCodec("UTF-8");
    stream << document.toString(1);
    // The stream buffers its text, so it must be flushed before its status means anything and
    // before commit().
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

std::unique_ptr<ProjectData> ProjectRecovery::read() const
{
    if (!exists())
        return nullptr;
    QFile file(m_file);
    std::unique_ptr<ProjectData> project = DataSerializer::loadProject(file);
    if (!project)
        return nullptr;

    QFile again(m_file);
    if (!again.open(QIODevice::ReadOnly))
        return nullptr;
    QXmlStreamReader reader(&again);
    if (!reader.readNextStartElement())
        return nullptr;
    // Without the attribute the value is empty, which is the name of an untitled project.
    project->setFileName(reader.attributes().value(kOrigin).toString());
    project->setSaved(false);
    return project;
}

void ProjectRecovery::remove() const
{
    if (exists())
        QFile::remove(m_file);
}
