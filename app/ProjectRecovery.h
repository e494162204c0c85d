#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class ProjectData;

// The copy of an unsaved project that survives a crash: one project document in a file of its own,
// never the user's file, with every path absolute and the name of the project file it came from.
class ProjectRecovery
{
public:
    explicit ProjectRecovery(QString const& file);

    // "recovery.ondrix" in the program's home directory; empty while there is none.
    static QString defaultFile();

    QString file() const { return m_file; }
    bool exists() const;
    // When the copy was last written.
    QDateTime written() const;

    // Replaces the copy as a whole; false (and the earlier copy kept) when it cannot be written.
    bool write(ProjectData const& project) const;
    // The project as it was written: unsaved, under the file name it had (empty for an untitled one);
    // null when the copy cannot be read.
    std::unique_ptr<ProjectData> read() const;
    void remove() const;

private:
    QString m_file;
};
