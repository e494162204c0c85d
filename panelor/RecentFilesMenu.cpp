/*
 * Shows a stored list of paths through a fixed set of actions, created once and then relabelled,
 * shown or hidden. Each change writes the list to the settings first and then refreshes the
 * actions from what is stored. Choosing an entry only emits its full path; the order changes when
 * adjustForCurrentFile is called.
 */
#include "RecentFilesMenu.h"

#include "SessionSettings.h"

#include <QAction>
#include <QFileInfo>

RecentFilesMenu::RecentFilesMenu(int maxFileNr, const QString& settingsFile, const QString& settingsKey,
                                 QWidget* parent)
    : QMenu(parent), m_maxFileNr(qMax(0, maxFileNr)), m_settingsFile(settingsFile), m_settingsKey(settingsKey)
{
    for (int i = 0; i < m_maxFileNr; ++i) {
        auto* action = new QAction(this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this] {
            if (auto* action = qobject_cast<QAction*>(sender()))
                emit recentFileSelected(action->data().toString());
        });
        m_recentActions << action;
    }
    m_clearAction = new QAction(tr("Clear"), this);
    connect(m_clearAction, &QAction::triggered, this, &RecentFilesMenu::clear);

    for (QAction* action : m_recentActions)
        addAction(action);
    addSeparator();
    addAction(m_clearAction);
    updateRecentActions();
}

QStringList RecentFilesMenu::storedFiles() const
{
    return SessionSettings(m_settingsFile, nullptr).value(m_settingsKey).toStringList();
}

void RecentFilesMenu::storeFiles(const QStringList& files)
{
    SessionSettings(m_settingsFile, nullptr).setValue(m_settingsKey, files);
}

void RecentFilesMenu::adjustForCurrentFile(const QString& filePath)
{
    QStringList files = storedFiles();
    setWindowFilePath(filePath);
    // Removing before prepending moves a known file to the front: A B C, then C again, gives C A
    // B. Strings are compared exactly, so two spellings of one path make two entries.
    files.removeAll(filePath);
    files.prepend(filePath);
    while (files.size() > m_maxFileNr)
        files.removeLast();
    storeFiles(files);
    updateRecentActions();
}

void RecentFilesMenu::clear()
{
    storeFiles(QStringList());
    updateRecentActions();
}

void RecentFilesMenu::updateRecentActions()
{
    const QStringList files = storedFiles();
    // The stored list can be longer than this menu, for instance when one with a larger maximum
    // wrote it.
    const int shown = qMin(files.size(), m_maxFileNr);
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        if (i < shown) {
            action->setText(QFileInfo(files[i]).fileName());
            action->setData(files[i]);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    setEnabled(!files.isEmpty());
}
