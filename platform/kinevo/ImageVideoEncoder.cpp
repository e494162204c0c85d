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
    const QFileInfo info(file);
    const QString name = QStringLiteral("%1_%2").arg(info.completeBaseName()).arg(index, DIGITS, 10, QLatin1Char('0'));
    const QString suffix = info.suffix();
    return info.dir().filePath(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix);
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
    const QString path = frameFileName(m_file, m_index + 1);
    if (frame.isNull())
        return fail(tr("There is no picture to write to %1.").arg(QDir::toNativeSeparators(path)));
    QString error;
    if (!ImageFiles::write(frame, path, m_format, &error))
        return fail(tr("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), error));
    ++m_index;
    return true;
}

bool ImageVideoEncoder::finish()
{
    report(100, QCoreApplication::translate("ImageVideoEncoder", "%n picture(s) written", nullptr, m_index),
           Status::COMPLETED);
    return true;
}
