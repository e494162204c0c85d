/*
 * Each call hands out a fresh default scene whose hasPrint is false.
 */
#include "EmptySceneFactory.h"

std::shared_ptr<const RenderScene> EmptySceneFactory::createScene() const
{
    return std::make_shared<RenderScene>();
}
