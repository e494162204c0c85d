#pragma once

#include <QList>

#include <memory>

class FileData;
class ImagesGenerator;

// Makes the list model's generation jobs; replaceable so that a different job can be run.
class ImagesGeneratorFactory
{
public:
    virtual ~ImagesGeneratorFactory();
    virtual std::unique_ptr<ImagesGenerator> createImageGenerator(QList<int> const& sizes,
                                                                  std::shared_ptr<FileData> const& file);
};
