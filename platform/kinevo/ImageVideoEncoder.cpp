/*
 * Writes each frame at once to a numbered picture of its own. start() checks the format and the
 * folder and resets the count, addFrame() writes under the next number, and finish() only has to
 * report the total because no file stays open between calls. existingFrames() relies on
 * frameFileName() for the naming, so both follow a change to the pattern's digits.
 */
#include "ImageVideoEncoder.h"

#include "ImageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("ImageVideoEncoder", text);
}
} // namespace

ImageVideoEncoder::ImageVideoEncoder(QString const& file) : m_file(file)
{
    m_format = ImageFiles::formatOf(file);
}

ImageVideoEncoder::~ImageVideoEncoder() = default;

QString ImageVideoEncoder::frameFileName(QString const& file, int index)
{
    // For "a.b.png" and 7 the base name is "a.b" and the suffix "png", which gives
    // "a.b_00007.png". A number above 99999 is not cut, the name just grows.
    const QFileInfo info(file);
    // Joined, not passed through arg(): a "%1" in the user's name is part of the name.
    const QString name =
        info.completeBaseName() + QLatin1Char('_') + QStringLiteral("%1").arg(index, DIGITS, 10, QLatin1Char('0'));
    const QString suffix = info.suffix();
    return info.dir().filePath(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix);
}

QMap<int, QString> ImageVideoEncoder::existingFrames(QString const& file)
{
    const QFileInfo info(file);
    const QString prefix = info.completeBaseName() + QLatin1Char('_');
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QDir folder = info.dir();
    QMap<int, QString> frames;
    // Hidden files count too: ".clip.png" gives pictures whose names start with a dot.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        // At least one character must remain between prefix and suffix, so the two can't overlap.
        if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix) || !name.endsWith(suffix))
            continue;
        bool ok = false;
        // In "clip_00012.png" 14 - 5 - 4 leaves five characters, "00012", read as 12; letters or
        // an overflow clear ok.
        const int index = name.midRef(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok, 10);
        if (!ok || index < 1)
            continue;
        const QString path = folder.filePath(name);
        // "clip_1.png" or "clip_+0001.png" read as numbers too, but they are not this sequence's pictures.
        if (frameFileName(file, index) == path)
            frames.insert(index, path);
    }
    return frames;
}

bool ImageVideoEncoder::start()
{
    m_index = 0;
    if (!ImageFiles::canWrite(m_format))
        return fail(tr("Pictures of type \"%1\" cannot be written.").arg(QString::fromLatin1(m_format)));
    if (!checkTargetFolder(m_file))
        return false;
    report(0, tr("Writing pictures"));
    return true;
}

bool ImageVideoEncoder::addFrame(QImage const& frame)
{
    // m_index counts the pictures written, so the first one gets number 1.
    const QString path = frameFileName(m_file, m_index + 1);
    if (frame.isNull())
        return fail(tr("There is no picture to write to %1.").arg(QDir::toNativeSeparators(path)));
    QString error;
    if (!ImageFiles::write(frame, path, m_format, &error))
        return fail(tr("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), error));
    // Counted only after a successful write: after a failure the next call uses the same number
    // again.
    ++m_index;
    return true;
}

bool ImageVideoEncoder::finish()
{
    report(100, QCoreApplication::translate("ImageVideoEncoder", "%n picture(s) written", nullptr, m_index),
           Status::COMPLETED);
    return true;
}
