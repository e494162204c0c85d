#pragma once

#include "ImageProvider.h"

#include <QString>
#include <QVector>

// The user's picture files, read when asked for.
class FileImageProvider : public ImageProvider
{
public:
    explicit FileImageProvider(QVector<QString> files);

    uint16_t getNumberOfImages() const override;
    // A picture that cannot be read comes back empty (0 x 0) after its failure was logged.
    std::unique_ptr<Image> getImage(uint16_t index) const override;

    const QString& getFile(uint16_t index) const { return m_files[index]; }

private:
    QVector<QString> m_files;
};
