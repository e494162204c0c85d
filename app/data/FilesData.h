#pragma once

#include "FileData.h"

#include <QHash>
#include <QObject>
#include <QVector>

#include <memory>

// The ordered picture list. Structural changes are announced with begin and end signals in the manner
// of a Qt item model, changes inside an entry as its index with the changed roles.
class FilesData : public QObject
{
    Q_OBJECT

public:
    using Entries = QVector<std::shared_ptr<FileData>>;

    FilesData();
    ~FilesData() override;

    void insert(int index, std::shared_ptr<FileData> const& entry);
    void append(std::shared_ptr<FileData> const& entry);
    void remove(int index);
    void clear();
    // Moves the entry at from so that it ends at index to.
    void moveAfter(int from, int to);
    void reverse();

    std::shared_ptr<FileData> const& item(int index) const { return m_entries.at(index); }
    int size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    int getTotalDisabledImages() const;

    Entries::const_iterator begin() const { return m_entries.cbegin(); }
    Entries::const_iterator end() const { return m_entries.cend(); }

    // Emits dataChanged for the first entry with the identifier of the given one; nothing when none has it.
    void emitDataChanged(FileData const& entry, QVector<int> const& roles);

signals:
    void saveRequest();
    void beginReset();
    void endReset();
    void beginInsert(int first, int last);
    void endInsert();
    void beginRemove(int first, int last);
    void endRemove();
    void beginMove(int fromIndex, int toIndex);
    void endMove();
    void dataChanged(int index, QVector<int> const& roles = QVector<int>());
    void layoutChanged();

private:
    void release(std::shared_ptr<FileData> const& entry);
    // The row of the first entry with the identifier, -1 for none; the index behind it is rebuilt once after
    // structural changes, so bulk edits of long sequences stay linear.
    int rowOf(quint32 id) const;

    Entries m_entries;
    mutable QHash<quint32, int> m_rows;
    mutable bool m_rowsStale = false;
};
