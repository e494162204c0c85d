#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

// What a views job is asked for: a print's sequence made from a stereo pair, or from one picture and its
// depth map. The first view is the leftmost viewpoint; near things move left from the first view to the last.
class ViewsJob
{
    Q_DECLARE_TR_FUNCTIONS(ViewsJob)

public:
    enum class Source
    {
        STEREO_PAIR,
        DEPTH_MAP
    };
    enum class Format
    {
        PNG,
        JPEG // quality 95
    };

    static constexpr int MIN_COUNT = 2;
    static constexpr int MAX_COUNT = 64;
    static constexpr int DEFAULT_COUNT = 12;
    static constexpr double MAX_BEYOND = 0.5;
    // A pair whose vertical offset is above this (in pixels) is aligned first, or refused.
    static constexpr double MAX_VERTICAL_OFFSET = 2.0;
    // The most pixels a picture or depth map may have: a job takes about 32 bytes a pixel at its peak, so the
    // largest one stays within about 4 GB.
    static constexpr qint64 MAX_PIXELS = 120000000;

    Source source = Source::STEREO_PAIR;
    int count = DEFAULT_COUNT;

    // Stereo pair: the left picture is the first view, the right one the last; beyond is how far the sequence
    // goes past each end, as a fraction of the pair's baseline (0 to MAX_BEYOND).
    QString left;
    QString right;
    double beyond = 0.0;
    // A right picture of another size than the left is scaled to it, or refused.
    bool scaleRight = false;
    // A pair that is not aligned is aligned (vertical shift and small rotation only), or refused.
    bool alignPair = true;

    // Depth map: 8- or 16-bit grey, white is near, of the picture's size or scaled to it. The picture is the
    // centre viewpoint; grey level v (0 to 1) moves by parallax * (v - still) pixels of the picture between the
    // first and the last view.
    QString picture;
    QString depth;
    double parallax = 0.0;
    double still = 0.0;

    Format format = Format::PNG;
    // One file a view, in view order; written only when every view is done (a cancel or a failure leaves none).
    QStringList outputs;

    enum class Problem
    {
        NONE,
        COUNT,              // outside MIN_COUNT..MAX_COUNT, or outputs of another length
        VALUES,             // beyond, parallax or still out of range or not finite
        PICTURE_UNREADABLE, // the left, right or the depth-map job's picture
        DEPTH_UNREADABLE,
        SIZES_DIFFER, // the pair's sizes differ and scaleRight is off
        OUTPUT,       // an output path that cannot be written, or two views to one file
        TOO_LARGE     // a picture or the depth map has more than MAX_PIXELS
    };
    struct Check
    {
        Problem problem = Problem::NONE;
        QString message; // translated, for the user; empty when the job can run
    };

    // Checks that need no more than the files' headers, before any work.
    Check check() const;

    // The checks' messages, also given by the job when what it reads disagrees with the headers.
    static QString unreadablePicture(const QString& path);
    static QString unreadableDepth(const QString& path);
    static QString sizesDiffer(const QString& left, const QSize& leftSize, const QString& right,
                               const QSize& rightSize);

    // The view files for a pattern such as "DIR/NAME_[###].png": the mark's number signs give the least number
    // of digits (view 1 is 001); a pattern without a mark gets "_NN" before its suffix.
    static QStringList numberedPaths(const QString& pattern, int count);

    // Position of view i of count along the pair's baseline: 0 is the left picture, 1 the right one.
    static double pairPosition(int i, int count, double beyond);
};
