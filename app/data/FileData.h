#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

class FilesData;

// One picture of the sequence: its file, whether it takes part, and the generated thumbnail and preview.
// Changes are reported to the owning list as item roles; between beginDataChange() and endDataChange()
// they are collected and reported at once.
class FileData : public QObject
{
    Q_OBJECT

public:
    enum Role
    {
        FileNameRole = Qt::UserRole + 1,
        FilePathRole = Qt::UserRole + 2,
        EnabledRole = Qt::UserRole + 3,
        ThumbnailRole = Qt::UserRole + 4,
        ImageRole = Qt::UserRole + 5,
    };

    FileData();
    // A new entry (next identifier, no list) with the same file, flag and generated pictures.
    FileData(FileData const& other);
    ~FileData() override;

    quint32 id() const { return m_id; }
    QString const& fileName() const { return m_fileName; }
    QString const& filePath() const { return m_filePath; }
    bool const& isEnabled() const { return m_enabled; }
    QByteArray const& thumbnail() const { return m_thumbnail; }
    QByteArray const& image() const { return m_image; }
    bool const& isThumbnailGenerated() const { return m_thumbnailGenerated; }

    void setFileName(QString const& fileName);
    void setFilePath(QString const& filePath);
    void setEnabled(bool const& enabled);
    void setThumbnail(QByteArray const& thumbnail);
    void setImage(QByteArray const& image);
    void setThumbnailGenerated(bool thumbnailGenerated);

    // The list that holds this entry (not the QObject parent, which stays empty); set by the list only.
    void setParent(FilesData* list);

    void beginDataChange() const;
    void endDataChange() const;

signals:
    void saveRequest();

private:
    void emitItemChanged(int role) const;
    static quint32 nextId();

    FilesData* m_list = nullptr;
    quint32 m_id;
    QString m_fileName;
    QString m_filePath;
    bool m_enabled = true;
    QByteArray m_thumbnail;
    QByteArray m_image;
    bool m_thumbnailGenerated = false;
    mutable bool m_reporting = true;
    mutable QVector<int> m_pendingRoles;

    static std::atomic<quint32> m_globalId;
};

Q_DECLARE_METATYPE(std::shared_ptr<FileData>)
