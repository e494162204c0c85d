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

void InterlacingValidator::checkMargin(QString const& text, QString const& notANumber, QString const& negative)
{
    if (text.isEmpty()) {
        return;
    }
    double margin = 0.0;
    if (!parseNumber(text, &margin)) {
        m_report.errors << notANumber;
    } else if (margin < 0) {
        m_report.errors << negative;
    }
}

void InterlacingValidator::validate()
{
    if (!m_project) {
        return;
    }
    m_report.errors.clear();

    PrintData const& print = *m_project->print();
    ImageData const& image = *print.image();
    FilesData const& files = *image.files();

    checkPrintValues(print, QObject::tr("Height not a number."));

    // Margins are optional; a negative one would shrink an outside page or slip past the pixel limit.
    checkMargin(print.marginWidth(), QObject::tr("Margin left/right is not a number."),
                QObject::tr("Margin left/right must not be negative."));
    checkMargin(print.marginHeight(), QObject::tr("Margin top/bottom is not a number."),
                QObject::tr("Margin top/bottom must not be negative."));

    bool sideImagesOk = false;
    int sideImages = image.sideImagesToBlend().toInt(&sideImagesOk, 10);
    if (!sideImagesOk) {
        sideImages = 0;
    }
    if (sideImages < 0 || sideImages > 100) {
        m_report.errors << QObject::tr("Side images to blend must be between 0 and 100");
    }

    if (files.isEmpty()) {
        m_report.errors << QObject::tr("No images loaded.");
    } else if (files.getTotalDisabledImages() == files.size()) {
        // The job would have nothing to interlace.
        m_report.errors << QObject::tr("No images enabled.");
    }
    if (!m_report.errors.isEmpty()) {
        return;
    }

    PageLayout const layout = LayoutUtils::convert(print);
    // Inside margins that take the whole page leave the picture no area.
    if (print.marginsPosition().value() != MarginsPosition::OUTSIDE.value()) {
        if (!(layout.getTotalWidth() - 2 * layout.getMarginWidth() > 0)) {
            m_report.errors << QObject::tr("Margin left/right leaves no room for the image.");
        }
        if (!(layout.getTotalHeight() - 2 * layout.getMarginHeight() > 0)) {
            m_report.errors << QObject::tr("Margin top/bottom leaves no room for the image.");
        }
    }

    // Compared in double: a huge margin must not wrap around an integer conversion.
    double const pixelsWide = std::round(layout.getTotalWidth() * print.horizontalResolution().toDouble());
    double const pixelsHigh = std::round(layout.getTotalHeight() * print.verticalResolution().toDouble());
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
    if (image.bokeh() && pitch > 0 && resolution > 0) {
        double const pixelsPerLens = resolution / pitch;
        int const required = 2 * static_cast<int>(std::ceil(pixelsPerLens));
        if (files.size() < required) {
            m_report.errors << QObject::tr(
                                   "Bokeh effect requires minimum %1 images for the choosen pitch and resolution.")
                                   .arg(required);
        }
    }
}
