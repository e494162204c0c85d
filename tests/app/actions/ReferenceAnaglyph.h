#pragma once

#include <QImage>
#include <QString>

#include <algorithm>

// The two anaglyphs the export jobs make, written out pixel by pixel from their formulas, to check the jobs'
// pictures against. Also the two different eye pictures the tests render.
namespace ReferenceAnaglyph {

inline int luminosity(QRgb p)
{
    return int((0.72f * float(qGreen(p)) + 0.21f * float(qRed(p))) + 0.07f * float(qBlue(p)));
}

inline QRgb grey(QRgb l, QRgb r)
{
    return qRgb(luminosity(l), luminosity(r), luminosity(r));
}

inline QRgb balanced(QRgb l, QRgb r)
{
    auto channel = [](int sum) { return std::clamp(sum / 1000, 0, 255); };
    const int rl = qRed(l), gl = qGreen(l), bl = qBlue(l), rr = qRed(r), gr = qGreen(r), br = qBlue(r);
    return qRgb(channel(456 * rl + 500 * gl + 176 * bl - 43 * rr - 88 * gr - 2 * br),
                channel(-40 * rl - 38 * gl - 16 * bl + 378 * rr + 734 * gr - 18 * br),
                channel(-15 * rl + 21 * gl - 5 * bl - 72 * rr - 113 * gr + 1266 * br));
}

// Render call `call` of a job: the left eye (even calls) is warm, the right one (odd calls) cool, and each call
// differs from the others, so that swapped eyes, frames or anaglyphs show.
inline QImage eye(int call, QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    const int shift = 3 * (call / 2);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           call % 2 == 0 ? qRgb((200 + 4 * x + shift) % 256, (90 + 15 * y) % 256, (30 + 5 * x) % 256)
                                         : qRgb((20 + 9 * y) % 256, (120 + 6 * x + shift) % 256, (230 - 7 * x) % 256));
    return image;
}

// Where the picture differs from the formula's anaglyph of the two eyes; empty when it does not.
template <typename Formula>
QString compare(QImage const& picture, QImage const& left, QImage const& right, Formula formula)
{
    if (picture.size() != left.size())
        return QStringLiteral("size %1 x %2").arg(picture.width()).arg(picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = formula(left.pixel(x, y), right.pixel(x, y));
            const QRgb got = picture.pixel(x, y) | 0xFF000000u;
            if (got != want)
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16, QLatin1Char('0'))
                    .arg(want, 8, 16, QLatin1Char('0'));
        }
    return QString();
}

} // namespace ReferenceAnaglyph
