/*
 * Decides whether a request for a sequence of views can run, and does the arithmetic that names
 * the view files and places the views. The check tests the counts first, then the inputs of the
 * chosen source, then the output paths. It returns at the first problem, so later tests rely on
 * earlier ones, such as a parallax limit that needs the picture's width. Nothing is changed or
 * written here, and the job's fields are the only state.
 */
#include "ViewsJob.h"

#include "FileUtils.h"
#include "ImageHeader.h"
#include "PngChunks.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The picture's size when it can be read as one, an invalid size otherwise.
QSize readableSize(const QString& path)
{
    // The tests run from left to right, so the header is read only for a path that passed all of
    // them. Callers need one isValid() test for every kind of failure.
    if (path.isEmpty() || !FileUtils::isReadableFile(path) || !PngChunks::fileWithinLimits(path))
        return QSize();
    return ImageHeader::size(path);
}

ViewsJob::Check problem(ViewsJob::Problem problem, const QString& message)
{
    return ViewsJob::Check{problem, message};
}

bool tooLarge(const QSize& size)
{
    // Both sides are widened before multiplying: 50000 x 50000 is 2.5 billion, more than a 32-bit
    // int holds. Exactly MAX_PIXELS, such as 12000 x 10000, still passes.
    return qint64(size.width()) * qint64(size.height()) > ViewsJob::MAX_PIXELS;
}

ViewsJob::Check pictureTooLarge(const QString& path, const QSize& size)
{
    return problem(ViewsJob::Problem::TOO_LARGE,
                   ViewsJob::tr("The picture \"%1\" is %2 x %3 pixels: views can be made from at most %4 million "
                                "pixels.")
                       .arg(shown(path))
                       .arg(size.width())
                       .arg(size.height())
                       .arg(ViewsJob::MAX_PIXELS / 1000000));
}
} // namespace

ViewsJob::Check ViewsJob::check() const
{
    // The lower bound of two also keeps the worker from dividing by zero where it divides by count
    // - 1.
    if (count < MIN_COUNT || count > MAX_COUNT)
        return problem(Problem::COUNT,
                       tr("The number of views must be between %1 and %2.").arg(MIN_COUNT).arg(MAX_COUNT));
    // The worker indexes outputs by view number, so the list must be exactly as long as the
    // sequence.
    if (outputs.size() != count)
        return problem(Problem::COUNT, tr("%1 view files were given for %2 views.").arg(outputs.size()).arg(count));

    QSize size;
    if (source == Source::STEREO_PAIR) {
        // NaN compares false with both bounds and would pass them, hence the finite test.
        if (!std::isfinite(beyond) || beyond < 0.0 || beyond > MAX_BEYOND)
            return problem(
                Problem::VALUES,
                tr("How far the views go beyond the pair must be between 0 and %1%.").arg(MAX_BEYOND * 100.0));
        size = readableSize(left);
        if (!size.isValid())
            return problem(Problem::PICTURE_UNREADABLE, unreadablePicture(left));
        if (tooLarge(size))
            return pictureTooLarge(left, size);
        const QSize rightSize = readableSize(right);
        if (!rightSize.isValid())
            return problem(Problem::PICTURE_UNREADABLE, unreadablePicture(right));
        // The right picture is limited at its own size, since it is decoded in full before any
        // scaling to the left one.
        if (tooLarge(rightSize))
            return pictureTooLarge(right, rightSize);
        if (rightSize != size && !scaleRight)
            return problem(Problem::SIZES_DIFFER, sizesDiffer(left, size, right, rightSize));
    } else {
        if (!std::isfinite(still) || still < 0.0 || still > 1.0)
            return problem(Problem::VALUES, tr("The still grey level must be between 0% and 100%."));
        size = readableSize(picture);
        if (!size.isValid())
            return problem(Problem::PICTURE_UNREADABLE, unreadablePicture(picture));
        if (tooLarge(size))
            return pictureTooLarge(picture, size);
        // More parallax than the picture is wide would move every level out of the picture.
        if (!std::isfinite(parallax) || parallax < 0.0 || parallax > size.width())
            return problem(Problem::VALUES,
                           tr("The parallax must be between 0 and %1 pixels (the picture's width).").arg(size.width()));
        // The depth map's size is not compared with the picture's, because the worker resizes the
        // levels to fit.
        const QSize depthSize = readableSize(depth);
        if (!depthSize.isValid())
            return problem(Problem::DEPTH_UNREADABLE, unreadableDepth(depth));
        if (tooLarge(depthSize))
            return problem(Problem::TOO_LARGE,
                           tr("The depth map \"%1\" is %2 x %3 pixels: views can be made from at most %4 million "
                              "pixels.")
                               .arg(shown(depth))
                               .arg(depthSize.width())
                               .arg(depthSize.height())
                               .arg(MAX_PIXELS / 1000000));
    }

    QSet<QString> targets;
    for (const QString& output : outputs) {
        if (output.isEmpty())
            return problem(Problem::OUTPUT, tr("A view has no file name."));
        const QFileInfo info(output);
        // Paths are compared absolute and cleaned, so "views/../a.png" and "a.png" count as one
        // target.
        const QString target = QDir::cleanPath(info.absoluteFilePath());
        if (targets.contains(target))
            return problem(Problem::OUTPUT, tr("Two views would be written to \"%1\".").arg(shown(output)));
        targets.insert(target);
        const QFileInfo folder(info.absolutePath());
        // An existing file is accepted, as the finished view replaces it. The folder must be
        // writable because the temporary files are made beside their targets.
        if (info.isDir() || !folder.isDir() || !folder.isWritable())
            return problem(Problem::OUTPUT, tr("The view file \"%1\" cannot be written.").arg(shown(output)));
    }
    return Check{};
}

QString ViewsJob::unreadablePicture(const QString& path)
{
    return tr("The picture \"%1\" cannot be read.").arg(shown(path));
}

QString ViewsJob::unreadableDepth(const QString& path)
{
    return tr("The depth map \"%1\" cannot be read.").arg(shown(path));
}

QString ViewsJob::sizesDiffer(const QString& left, const QSize& leftSize, const QString& right, const QSize& rightSize)
{
    return tr("The pictures differ in size: \"%1\" is %2 x %3 pixels, \"%4\" is %5 x %6 pixels.")
        .arg(shown(left))
        .arg(leftSize.width())
        .arg(leftSize.height())
        .arg(shown(right))
        .arg(rightSize.width())
        .arg(rightSize.height());
}

QStringList ViewsJob::numberedPaths(const QString& pattern, int count)
{
    QStringList paths;
    static const QRegularExpression mark(QStringLiteral("\\[(#+)\\]"));
    // A default match has no match, so a pattern without a mark falls through to the suffix
    // branch.
    QRegularExpressionMatch match;
    // The mark is looked for in the file name only: a folder may hold brackets of its own.
    const int nameStart = pattern.lastIndexOf(QLatin1Char('/')) + 1;
    int at = -1;
    int digits = 2;
    QString head;
    QString tail;
    // Running the iterator to its end keeps the last mark: "a_[#]_[###].png" gives
    // "a_[#]_001.png".
    QRegularExpressionMatchIterator it = mark.globalMatch(pattern, nameStart);
    while (it.hasNext())
        match = it.next();
    if (match.hasMatch()) {
        at = match.capturedStart();
        digits = match.capturedLength(1);
        head = pattern.left(at);
        tail = pattern.mid(match.capturedEnd());
    } else {
        const int dot = pattern.lastIndexOf(QLatin1Char('.'));
        // The dot must come after the name's first character. A dot in a folder name or a leading
        // one, as in ".views", is no suffix, and the number then goes at the end: ".views_01".
        const int split = dot > nameStart ? dot : pattern.size();
        head = pattern.left(split) + QLatin1Char('_');
        tail = pattern.mid(split);
    }
    // The number is formatted on its own, so a percent sign in the pattern is never taken for a
    // placeholder. The width is a minimum: "[#]" gives 9, then 10.
    for (int i = 1; i <= count; ++i)
        paths << head + QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0')) + tail;
    return paths;
}

double ViewsJob::pairPosition(int i, int count, double beyond)
{
    // A single view sits midway, which also avoids dividing by zero below.
    if (count < 2)
        return 0.5;
    // Five views with beyond 0.5 stand at -0.5, 0, 0.5, 1 and 1.5. With beyond 0 the first and
    // last views fall on the pictures themselves.
    return -beyond + (1.0 + 2.0 * beyond) * double(i) / double(count - 1);
}
