/*
 * Turns a list of file paths into pictures, loading one anew on each request and keeping none, so
 * concurrent calls share only the unchanging list.
 */
#include "FileImageProvider.h"

#include "FileImage.h"

FileImageProvider::FileImageProvider(QVector<QString> files) : m_files(std::move(files)) {}

uint16_t FileImageProvider::getNumberOfImages() const
{
    return static_cast<uint16_t>(m_files.size());
}

std::unique_ptr<Image> FileImageProvider::getImage(uint16_t index) const
{
    auto image = std::make_unique<FileImage>();
    image->load(m_files[index]);
    return image;
}
