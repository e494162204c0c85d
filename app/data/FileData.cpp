/*
 * Keeps one entry's values and tells the list that holds it which roles changed. The setters of
 * saved values ignore an equal value, then emit saveRequest() before reporting the role; those of
 * generated pictures report without comparing. Roles gather in m_pendingRoles while there is no
 * list or reporting is paused.
 */
#include "FileData.h"

#include "FilesData.h"

// Atomic, so entries made on different threads do not draw the same number.
std::atomic<quint32> FileData::m_globalId{1};

FileData::FileData() : m_id(nextId()) {}

// A QObject cannot be copied, so the base starts afresh and signal connections stay with the
// original.
FileData::FileData(FileData const& other)
    : QObject(), m_id(nextId()), m_fileName(other.m_fileName), m_filePath(other.m_filePath), m_enabled(other.m_enabled),
      m_thumbnail(other.m_thumbnail), m_image(other.m_image), m_thumbnailGenerated(other.m_thumbnailGenerated)
{
}

FileData::~FileData() = default;

quint32 FileData::nextId()
{
    quint32 id = m_globalId++;
    // 0 is never an identifier, also after the counter wraps.
    while (id == 0) {
        id = m_globalId++;
    }
    return id;
}

void FileData::setFileName(QString const& fileName)
{
    if (m_fileName == fileName) {
        return;
    }
    m_fileName = fileName;
    emit saveRequest();
    emitItemChanged(FileNameRole);
}

void FileData::setFilePath(QString const& filePath)
{
    if (m_filePath == filePath) {
        return;
    }
    m_filePath = filePath;
    emit saveRequest();
    emitItemChanged(FilePathRole);
}

void FileData::setEnabled(bool const& enabled)
{
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    emit saveRequest();
    emitItemChanged(EnabledRole);
}

// Generated pictures are not saved with the project: no saveRequest().
void FileData::setThumbnail(QByteArray const& thumbnail)
{
    m_thumbnail = thumbnail;
    emitItemChanged(ThumbnailRole);
}

void FileData::setImage(QByteArray const& image)
{
    m_image = image;
    emitItemChanged(ImageRole);
}

void FileData::setThumbnailGenerated(bool thumbnailGenerated)
{
    // There is no role for this flag, so the list is not told.
    m_thumbnailGenerated = thumbnailGenerated;
}

// Joining or leaving a list announces the whole entry, so roles collected before are moot.
void FileData::setParent(FilesData* list)
{
    m_list = list;
    m_pendingRoles.clear();
}

void FileData::beginDataChange() const
{
    // A flag, not a counter: after two nested begins the first endDataChange() already resumes
    // reporting.
    m_reporting = false;
}

void FileData::endDataChange() const
{
    m_reporting = true;
    // The list is called even if nothing changed in between, then with no roles.
    if (m_list) {
        QVector<int> const roles = m_pendingRoles;
        m_pendingRoles.clear();
        m_list->emitDataChanged(*this, roles);
    }
}

void FileData::emitItemChanged(int role) const
{
    // Each role is kept once: name, path and name again in one block report two roles.
    if (!m_pendingRoles.contains(role)) {
        m_pendingRoles.append(role);
    }
    if (!m_list || !m_reporting) {
        return;
    }
    // Copied and cleared before the call, so a setter called in response starts a new set instead
    // of repeating these roles.
    QVector<int> const roles = m_pendingRoles;
    m_pendingRoles.clear();
    m_list->emitDataChanged(*this, roles);
}
