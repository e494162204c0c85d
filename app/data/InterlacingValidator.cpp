/*
 * Decides whether a project can be interlaced and collects the reasons against it in the report.
 * The checks run in stages: first the entered values and the picture list, then the page size in
 * pixels, last the picture count for the bokeh. A stage with errors ends the run, because the next
 * one calculates with the values just checked.
 */
#include "InterlacingValidator.h"

#include "FilesData.h"
#include "ImageData.h"
#include "LayoutUtils.h"
#include "PrintData.h"
#include "ProjectData.h"

#include <cmath>

namespace {
// The largest print the engine makes, in pixels per side.
constexpr double kMaxPixels = 144000;
} // namespace

InterlacingValidator::InterlacingValidator(std::shared_ptr<ProjectData> const& project, QObject* parent)
    : QObject(parent), m_project(project)
{
}

InterlacingValidator::~InterlacingValidator() = default;

void InterlacingValidator::validate()
{
    // Without a project the report stays as it was, earlier errors included.
    if (!m_project) {
        return;
    }
    m_report.errors.clear();

    PrintData const& print = *m_project->print();
    ImageData const& image = *print.image();
    FilesData const& files = *image.files();

    checkPrintValues(print, QObject::tr("Height not a number."));

    checkMargins(print);

    bool sideImagesOk = false;
    // Only whole decimal numbers parse; "2.5" or an empty text fails and counts as 0, which is
    // within the range below.
    int sideImages = image.sideImagesToBlend().toInt(&sideImagesOk, 10);
    if (!sideImagesOk) {
        sideImages = 0;
    }
    if (sideImages < 0 || sideImages > 100) {
        m_report.errors << QObject::tr("Side images to blend must be between 0 and 100");
    }

    // The order matters: an empty list also has as many disabled pictures as pictures, 0 and 0,
    // and would otherwise be reported as having none enabled.
    if (files.isEmpty()) {
        m_report.errors << QObject::tr("No images loaded.");
    } else if (files.getTotalDisabledImages() == files.size()) {
        // The job would have nothing to interlace.
        m_report.errors << QObject::tr("No images enabled.");
    }
    // LayoutUtils::convert takes unparsable text as 0, so the page is laid out only from values
    // that passed.
    if (!m_report.errors.isEmpty()) {
        return;
    }

    checkPageRoom(print);
    PageLayout const layout = LayoutUtils::convert(print);

    // Compared in double: a huge margin must not wrap around an integer conversion.
    double const pixelsWide = std::round(layout.getTotalWidth() * print.horizontalResolution().toDouble());
    double const pixelsHigh = std::round(layout.getTotalHeight() * print.verticalResolution().toDouble());
    // Written as a negation so that NaN is refused too. Exactly 144000 passes, as with 20 inches
    // at 7200 pixels per inch.
    if (!(pixelsWide <= kMaxPixels)) {
        m_report.errors << QObject::tr("Total image width including margins cannot exceed %1 pixels.").arg(144000);
    }
    if (!(pixelsHigh <= kMaxPixels)) {
        m_report.errors << QObject::tr("Total image height including margins cannot exceed %1 pixels.").arg(144000);
    }
    if (!m_report.errors.isEmpty()) {
        return;
    }

    double const pitch = print.opticalPitch().toDouble();
    double const resolution = print.horizontalResolution().toDouble();
    // The tests for positive values also keep the division below from dividing by zero.
    if (image.bokeh() && pitch > 0 && resolution > 0) {
        double const pixelsPerLens = resolution / pitch;
        // Two pictures per pixel under a lens, rounded up first: 720 / 100 gives 7.2, then 8, so
        // 16 pictures are required.
        int const required = 2 * static_cast<int>(std::ceil(pixelsPerLens));
        if (files.size() < required) {
            m_report.errors << QObject::tr(
                                   "Bokeh effect requires minimum %1 images for the choosen pitch and resolution.")
                                   .arg(required);
        }
    }
}
