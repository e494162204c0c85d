#include "StereoFrame.h"

#include "gui/ImageUtils.h"

#include <QCoreApplication>

QImage StereoFrame::join(QImage const& left, QImage const& right, ImageRenderingType const& type, QString* error)
{
    // The anaglyph functions combine pixel by pixel.
    if (left.isNull() || right.isNull() || left.size() != right.size()) {
        if (error)
            *error = QCoreApplication::translate("StereoFrame", "The left and right pictures of the stereo pair differ "
                                                                "in size (%1 x %2 and %3 x %4).")
                         .arg(left.width())
                         .arg(left.height())
                         .arg(right.width())
                         .arg(right.height());
        return QImage();
    }
    const QImage l = left.convertToFormat(QImage::Format_RGB32);
    const QImage r = right.convertToFormat(QImage::Format_RGB32);
    return type.value() == ImageRenderingType::COLOR_ANAGLYPH.value() ? ImageUtils::balancedAnaglyph(l, r)
                                                                      : ImageUtils::grayAnaglyph(l, r);
}
