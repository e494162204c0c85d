#pragma once

#include <QList>
#include <QMenu>
#include <QString>

class QAction;

// The most recently used files, newest first, kept as full paths under a settings key;
// the stored list is the state, so menus on the same key see the same entries.
class RecentFilesMenu : public QMenu
{
    Q_OBJECT

public:
    RecentFilesMenu(int maxFileNr, const QString& settingsFile, const QString& settingsKey, QWidget* parent = nullptr);

    // Puts filePath first (once) and cuts the list to the maximum.
    void adjustForCurrentFile(const QString& filePath);
    // Empties the stored list; the menu keeps its actions.
    void clear();

signals:
    void recentFileSelected(QString filePath);

private:
    QStringList storedFiles() const;
    void storeFiles(const QStringList& files);
    void updateRecentActions();

    int m_maxFileNr;
    QString m_settingsFile;
    QString m_settingsKey;
    QList<QAction*> m_recentActions;
    QAction* m_clearAction = nullptr;
};
