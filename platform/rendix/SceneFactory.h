#pragma once

#include "RenderScene.h"

#include <memory>

// Describes a scene; the renderer builds it when it first needs it, on its own thread.
class SceneFactory
{
public:
    virtual ~SceneFactory() = default;

    virtual std::shared_ptr<const RenderScene> createScene() const = 0;
};
