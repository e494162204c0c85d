/*
 * Makes the picture of one frame as a row of JobStep::run() calls, each with its message, its
 * share of the progress bar and the point where that share begins. Between the steps usable() is
 * asked, so that a cancel or failure stops the work before the next costly call. The stereo path
 * ends in join(), which turns the two pictures into one anaglyph.
 */
#include "StereoFrame.h"

#include "Config.h"
#include "JobStep.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "gui/ImageUtils.h"

#include "CyclesRenderer.h"
#include "ImageDenoiser.h"

#include <QMetaObject>

QImage StereoFrame::join(QImage const& left, QImage const& right, ImageRenderingType const& type,
                         QMetaObject const& texts, QString* error)
{
    // The anaglyph functions combine pixel by pixel.
    if (left.isNull() || right.isNull() || left.size() != right.size()) {
        // The caller may pass no error text; the null image tells of the failure either way. A
        // null picture shows up in the message as 0 x 0.
        if (error)
            *error =
                texts
                    .tr("The left and right pictures of the stereo pair differ in size (%1 x %2 and %3 x %4).", nullptr)
                    .arg(left.width())
                    .arg(left.height())
                    .arg(right.width())
                    .arg(right.height());
        return QImage();
    }
    // Gives both pictures the same 32-bit pixel layout, whatever format they came in.
    const QImage l = left.convertToFormat(QImage::Format_RGB32);
    const QImage r = right.convertToFormat(QImage::Format_RGB32);
    return type.value() == ImageRenderingType::COLOR_ANAGLYPH.value() ? ImageUtils::balancedAnaglyph(l, r)
                                                                      : ImageUtils::grayAnaglyph(l, r);
}

bool StereoFrame::denoiserEnabled()
{
    const SessionSettings settings(Config::getSettingsFile());
    return settings.value(SettingsKeys::DENOISER_ENABLED).toBool();
}

QImage StereoFrame::renderSingle(JobStep& step, CyclesRenderer& renderer, ImageDenoiser const& denoiser,
                                 unsigned short width, unsigned short height, bool denoise,
                                 std::function<bool()> const& usable, QMetaObject const& texts)
{
    auto tr = [&texts](const char* text) { return texts.tr(text, nullptr); };
    // Half the bar, from 0: a rendering at 40 percent shows as 20, a denoising at 40 percent as
    // 70.
    QImage image = step.run(tr("Generating image..."), 0.5, 0.0, [&] { return renderer.render(width, height); });
    if (usable() && denoise)
        image = step.run(tr("Denoising image..."), 0.5, 50.0, [&] { return denoiser.denoise(image); });
    return image;
}

QImage StereoFrame::render(JobStep& step, CyclesRenderer& renderer, ImageDenoiser const& denoiser, unsigned short width,
                           unsigned short height, double leftRotation, double rightRotation, bool denoise,
                           std::function<bool()> const& usable, ImageRenderingType const& type,
                           QMetaObject const& texts, QString* error)
{
    auto tr = [&texts](const char* text) { return texts.tr(text, nullptr); };
    auto renderAt = [&](double rotation) {
        // Set right before each rendering, as both eyes share one renderer; it is left at the
        // right eye's rotation afterwards.
        renderer.setCameraRotation(rotation);
        return renderer.render(width, height);
    };
    QImage left = step.run(tr("Generating left image..."), 0.25, 0.0, [&] { return renderAt(leftRotation); });
    QImage right;
    if (usable())
        right = step.run(tr("Generating right image..."), 0.25, 25.0, [&] { return renderAt(rightRotation); });
    // Both eyes are rendered before either is denoised. Without denoising the steps end at 50.
    if (usable() && denoise)
        left = step.run(tr("Denoising left image..."), 0.25, 50.0, [&] { return denoiser.denoise(left); });
    if (usable() && denoise)
        right = step.run(tr("Denoising right image..."), 0.25, 75.0, [&] { return denoiser.denoise(right); });
    // Catches a stop in the last step too. Without it join() could get a null picture and blame
    // the sizes instead of the true cause.
    if (!usable())
        return QImage();
    return join(left, right, type, texts, error);
}
