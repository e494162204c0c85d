/*
 * Gives the caller sole ownership of a new generator on each call; starting it is left to the
 * caller.
 */
#include "ImagesGeneratorFactory.h"

#include "ImagesGenerator.h"

ImagesGeneratorFactory::~ImagesGeneratorFactory() = default;

std::unique_ptr<ImagesGenerator> ImagesGeneratorFactory::createImageGenerator(QList<int> const& sizes,
                                                                              std::shared_ptr<FileData> const& file)
{
    return std::make_unique<ImagesGenerator>(sizes, file);
}
