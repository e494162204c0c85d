#pragma once

#include <QFileIconProvider>
#include <QStringList>

// Icons of the file dialogs from the current icon theme.
class FileIconProvider : public QFileIconProvider
{
public:
    FileIconProvider();
    ~FileIconProvider() override;

    QIcon icon(QFileIconProvider::IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;

private:
    QStringList m_imageSuffixes;
};
