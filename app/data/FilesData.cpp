#include "FilesData.h"

#include <algorithm>
#include <utility>

FilesData::FilesData() = default;

FilesData::~FilesData()
{
    // Entries may outlive the list (a job can still hold one); they must not reach it then.
    for (auto const& entry : m_entries) {
        entry->setParent(nullptr);
    }
}

void FilesData::insert(int index, std::shared_ptr<FileData> const& entry)
{
    emit beginInsert(index, index);
    m_entries.insert(index, entry);
    // Appending, as loading a sequence does, keeps the index; any other insertion shifts rows.
    if (index == m_entries.size() - 1 && !m_rowsStale)
        m_rows.insert(entry->id(), m_rows.value(entry->id(), index));
    else
        m_rowsStale = true;
    entry->setParent(this);
    emit endInsert();
    emit saveRequest();
    connect(entry.get(), &FileData::saveRequest, this, &FilesData::saveRequest, Qt::UniqueConnection);
}

void FilesData::append(std::shared_ptr<FileData> const& entry)
{
    insert(m_entries.size(), entry);
}

void FilesData::remove(int index)
{
    emit beginRemove(index, index);
    std::shared_ptr<FileData> const entry = m_entries.takeAt(index);
    m_rowsStale = true;
    release(entry);
    emit endRemove();
    emit saveRequest();
}

void FilesData::clear()
{
    if (m_entries.isEmpty()) {
        return;
    }
    emit beginRemove(0, m_entries.size() - 1);
    Entries const released = std::exchange(m_entries, Entries());
    m_rows.clear();
    m_rowsStale = false;
    for (auto const& entry : released) {
        release(entry);
    }
    emit endRemove();
    emit saveRequest();
}

void FilesData::moveAfter(int from, int to)
{
    emit beginMove(from, to);
    m_entries.move(from, to);
    m_rowsStale = true;
    emit endMove();
    emit saveRequest();
}

void FilesData::reverse()
{
    std::reverse(m_entries.begin(), m_entries.end());
    m_rowsStale = true;
    emit layoutChanged();
    emit saveRequest();
}

int FilesData::getTotalDisabledImages() const
{
    return static_cast<int>(
        std::count_if(m_entries.cbegin(), m_entries.cend(), [](auto const& entry) { return !entry->isEnabled(); }));
}

void FilesData::emitDataChanged(FileData const& entry, QVector<int> const& roles)
{
    int const row = rowOf(entry.id());
    if (row >= 0)
        emit dataChanged(row, roles);
}

int FilesData::rowOf(quint32 id) const
{
    if (m_rowsStale) {
        m_rows.clear();
        m_rows.reserve(m_entries.size());
        // From the back, so that the first of an entry held twice keeps its row.
        for (int i = m_entries.size() - 1; i >= 0; --i)
            m_rows.insert(m_entries.at(i)->id(), i);
        m_rowsStale = false;
    }
    return m_rows.value(id, -1);
}

// An entry that leaves the list neither reports to it nor marks the project unsaved any more.
// An entry held twice stays attached while one place still holds it.
void FilesData::release(std::shared_ptr<FileData> const& entry)
{
    if (m_entries.contains(entry)) {
        return;
    }
    entry->setParent(nullptr);
    disconnect(entry.get(), &FileData::saveRequest, this, &FilesData::saveRequest);
}
