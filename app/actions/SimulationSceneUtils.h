#pragma once

#include <memory>

class CyclesRenderer;
class SceneFactory;
class PrintData;
class ProjectData;

// The offline scene that the screenshot and video commands render: the print's page snapped to whole printer
// pixels, its lens and its frame, as the viewport shows them.
class SimulationSceneUtils
{
public:
    SimulationSceneUtils() = delete;

    struct Sheet
    {
        double width = 0.0;
        double height = 0.0;
        double imageScale = 1.0;
        // False when the margins leave no print to show (or the numbers give none).
        bool isValid() const;
    };

    // With the registration shown the whole page, scale 1; otherwise the content, the image scaled so that its
    // margins fall outside the sheet.
    static Sheet sheet(PrintData const& print, bool registrationVisible);

    // The project's lens sheet, or an empty scene when there is no sheet to show; the viewport and the renderer
    // of the screenshot and video commands show the same.
    static std::unique_ptr<SceneFactory> sceneFactory(ProjectData const& project);

    // A renderer with the project's scene and the "offlineSamples" setting; its camera is the caller's to set.
    static std::unique_ptr<CyclesRenderer> createRenderer(ProjectData const& project);
};
