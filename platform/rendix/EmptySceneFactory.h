#pragma once

#include "SceneFactory.h"

// No print: the renderer shows black, the viewport its own background.
class EmptySceneFactory : public SceneFactory
{
public:
    EmptySceneFactory() = default;

    std::shared_ptr<const RenderScene> createScene() const override;
};
