/*
 * Turns the project's print and simulation records into a scene and a renderer for it. The sheet
 * function works out the visible size and the image scale, sceneFactory adds the lens, frame and
 * colours or falls back to an empty scene, and createRenderer loads the result and sets the sample
 * count.
 */
#include "SimulationSceneUtils.h"

#include "Config.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "data/LayoutUtils.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"

#include "Angles.h"
#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "EmptySceneFactory.h"
#include "SphericalLens.h"

#include <QColor>

#include <cmath>

namespace {

// A name that Qt cannot parse gives an invalid colour, not an error.
QColor namedColor(QString const& name)
{
    QColor color;
    color.setNamedColor(name);
    return color;
}
} // namespace

// Infinity would pass the comparison with zero, so finiteness is tested as well.
bool SimulationSceneUtils::Sheet::isValid() const
{
    return std::isfinite(width) && width > 0.0 && std::isfinite(height) && height > 0.0 && std::isfinite(imageScale) &&
           imageScale > 0.0;
}

SimulationSceneUtils::Sheet SimulationSceneUtils::sheet(PrintData const& print, bool registrationVisible)
{
    const PageLayout page = LayoutUtils::convert(print);
    const double h = print.horizontalResolution().toDouble();
    const double v = print.verticalResolution().toDouble();
    // Snaps the size to whole pixels: a width of 8.268 at 300 pixels per unit is 2480.4, rounded
    // to 2480, which gives 8.2667. A resolution of 0 gives NaN, which isValid refuses.
    const double pageWidth = std::round(page.getTotalWidth() * h) / h;
    const double pageHeight = std::round(page.getTotalHeight() * v) / v;

    Sheet result;
    if (registrationVisible) {
        result.width = pageWidth;
        result.height = pageHeight;
        result.imageScale = 1.0;
    } else {
        result.width = std::round(page.getContentWidth() * h) / h;
        result.height = std::round(page.getContentHeight() * v) / v;
        // A page 8 wide with content 6 wide gives 1.333. Content of width 0 makes the scale
        // infinite, and isValid catches that.
        result.imageScale = pageWidth / result.width;
    }
    return result;
}

std::unique_ptr<SceneFactory> SimulationSceneUtils::sceneFactory(ProjectData const& project)
{
    SimulationData const& simulation = *project.simulation();
    PrintData const& print = *project.print();
    const Sheet shown = sheet(print, simulation.isRegistrationVisible());
    // Margins may leave no content (a margin of half the width is accepted): no sheet to show then.
    if (!shown.isValid())
        return std::make_unique<EmptySceneFactory>();
    const double distance = simulation.interlacingDistance().toDouble();
    // The angle is passed in radians and the optical pitch as its reciprocal: 50 becomes 0.02.
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(
        simulation.refractiveIndex().toDouble(), simulation.angleOfView().toDouble() * RADIANS_PER_DEGREE,
        1.0 / print.opticalPitch().toDouble(), distance);
    return std::make_unique<DefaultSceneFactory>(
        lens, distance, shown.width, shown.height, simulation.inputImageFileName(), shown.imageScale,
        simulation.borderSize().toDouble(), namedColor(simulation.borderColor()),
        namedColor(simulation.backgroundColor()));
}

std::unique_ptr<CyclesRenderer> SimulationSceneUtils::createRenderer(ProjectData const& project)
{
    auto renderer = std::make_unique<CyclesRenderer>(nullptr);
    renderer->setupScene(sceneFactory(project));

    const SessionSettings settings(Config::getSettingsFile());
    // The setting is read through boundedValue before it is narrowed to unsigned short.
    renderer->setSamples(
        static_cast<unsigned short>(SettingsKeys::boundedValue(settings, SettingsKeys::OFFLINE_SAMPLES_SETTING)));
    return renderer;
}
