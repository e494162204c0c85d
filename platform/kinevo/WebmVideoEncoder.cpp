#include "WebmVideoEncoder.h"

#include "ProcessorCount.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("WebmVideoEncoder", text);
}

QString errorText(int error)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, buffer, sizeof(buffer));
    return QString::fromLocal8Bit(buffer);
}

// Enough bits for the fine print detail the lens sheet shows; the constant quality setting decides within it.
constexpr double BITS_PER_PIXEL = 0.25;
constexpr int CONSTANT_QUALITY = 10;
// libvpx's speed setting for "good" quality (0 slowest, 16 fastest): 6 keeps the encoding near a tenth of the
// frame's time at 1080p (bench_video_frame), the files within a few per cent of the size at slower settings.
constexpr int CPU_USED = 6;
// VP8 encodes rows in step with each other: beyond 4 threads they mostly wait (measured on 8 cores).
constexpr int MAX_THREADS = 4;
} // namespace

WebmVideoEncoder::WebmVideoEncoder(QString file, unsigned short width, unsigned short height,
                                   unsigned short framesPerSecond, bool backAndForth, QString workDirectory)
    : m_file(std::move(file)), m_width(width), m_height(height), m_framesPerSecond(framesPerSecond),
      m_backAndForth(backAndForth), m_workDirectory(std::move(workDirectory))
{
    // FFmpeg's own chatter (the encoder's version line) would go to the console; failures come back as results.
    av_log_set_level(AV_LOG_ERROR);
}

WebmVideoEncoder::~WebmVideoEncoder()
{
    release();
}

void WebmVideoEncoder::release()
{
    if (m_format) {
        if (m_format->pb)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
        m_stream = nullptr;
    }
    avcodec_free_context(&m_codec);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    av_frame_free(&m_source);
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    if (!m_temporaryFile.isEmpty()) {
        QFile::remove(m_temporaryFile);
        m_temporaryFile.clear();
    }
    if (m_spill.isOpen() || !m_spill.fileName().isEmpty()) {
        m_spill.close();
        m_spill.remove();
        m_spill.setFileName(QString());
    }
    m_started = false;
}

bool WebmVideoEncoder::failWith(QString const& what, int error)
{
    release();
    return fail(error < 0 ? what + QStringLiteral(" (") + errorText(error) + QLatin1Char(')') : what);
}

bool WebmVideoEncoder::start()
{
    release();
    m_forwardFrames = 0;
    m_pts = 0;
    if (m_width == 0 || m_height == 0 || m_framesPerSecond == 0)
        return fail(tr("A video of %1 x %2 pixels at %3 frames per second cannot be made.")
                        .arg(m_width)
                        .arg(m_height)
                        .arg(m_framesPerSecond));

    if (!checkTargetFolder(m_file))
        return false;

    // The work folder is made if missing. Other exports may use it at the same time (two runs without their own
    // temporary folder): the names are unique, and each encoder removes only its own files when it is done.
    const QString work = m_workDirectory.isEmpty() ? QDir::tempPath() : m_workDirectory;
    const QDir workDir(work);
    QDir().mkpath(work);
    if (!QFileInfo(work).isDir())
        return fail(tr("The work folder %1 cannot be made.").arg(QDir::toNativeSeparators(work)));

    QTemporaryFile reserved(workDir.filePath(QStringLiteral("video-XXXXXX.webm")));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return fail(tr("No temporary file can be made in %1.").arg(QDir::toNativeSeparators(work)));
    m_temporaryFile = reserved.fileName();
    reserved.close();

    if (m_backAndForth) {
        QTemporaryFile spillName(workDir.filePath(QStringLiteral("frames-XXXXXX.yuv")));
        spillName.setAutoRemove(false);
        if (!spillName.open())
            return failWith(tr("No temporary file can be made in %1.").arg(QDir::toNativeSeparators(work)), 0);
        m_spill.setFileName(spillName.fileName());
        spillName.close();
        if (!m_spill.open(QIODevice::ReadWrite | QIODevice::Truncate))
            return failWith(tr("No temporary file can be made in %1.").arg(QDir::toNativeSeparators(work)), 0);
    }

    if (!openOutput())
        return false;
    m_started = true;
    report(0, tr("Encoding video"));
    return true;
}

bool WebmVideoEncoder::openOutput()
{
    const QByteArray path = QFile::encodeName(m_temporaryFile);
    int error = avformat_alloc_output_context2(&m_format, nullptr, "webm", path.constData());
    if (error < 0 || !m_format)
        return failWith(tr("The WebM writer is not available."), error);

    const AVCodec* vp8 = avcodec_find_encoder_by_name("libvpx");
    if (!vp8)
        vp8 = avcodec_find_encoder(AV_CODEC_ID_VP8);
    if (!vp8)
        return failWith(tr("The VP8 encoder is not available."), 0);

    m_stream = avformat_new_stream(m_format, nullptr);
    m_codec = avcodec_alloc_context3(vp8);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_stream || !m_codec || !m_frame || !m_packet)
        return failWith(tr("Not enough memory to encode the video."), AVERROR(ENOMEM));

    m_codec->width = m_width;
    m_codec->height = m_height;
    m_codec->time_base = AVRational{1, m_framesPerSecond};
    m_codec->framerate = AVRational{m_framesPerSecond, 1};
    m_codec->pix_fmt = AV_PIX_FMT_YUV420P;
    m_codec->gop_size = m_framesPerSecond * 2;
    m_codec->bit_rate = static_cast<int64_t>(double(m_width) * m_height * m_framesPerSecond * BITS_PER_PIXEL);
    m_codec->thread_count = std::clamp(ProcessorCount::usable(), 1, MAX_THREADS);
    // swscale's RGB to YUV conversion uses the BT.601 matrix in limited range: say so, so players invert it.
    m_codec->colorspace = AVCOL_SPC_SMPTE170M;
    m_codec->color_range = AVCOL_RANGE_MPEG;
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "deadline", "good", 0);
    av_dict_set_int(&options, "cpu-used", CPU_USED, 0);
    av_dict_set_int(&options, "crf", CONSTANT_QUALITY, 0);
    error = avcodec_open2(m_codec, vp8, &options);
    av_dict_free(&options);
    if (error < 0)
        return failWith(tr("The VP8 encoder cannot be opened."), error);

    error = avcodec_parameters_from_context(m_stream->codecpar, m_codec);
    if (error < 0)
        return failWith(tr("The VP8 encoder cannot be opened."), error);
    m_stream->time_base = m_codec->time_base;
    m_stream->avg_frame_rate = m_codec->framerate;

    m_frame->format = m_codec->pix_fmt;
    m_frame->width = m_width;
    m_frame->height = m_height;
    error = av_frame_get_buffer(m_frame, 0);
    if (error < 0)
        return failWith(tr("Not enough memory to encode the video."), error);

    error = avio_open(&m_format->pb, path.constData(), AVIO_FLAG_WRITE);
    if (error < 0)
        return failWith(tr("%1 cannot be written.").arg(QDir::toNativeSeparators(m_temporaryFile)), error);
    error = avformat_write_header(m_format, nullptr);
    if (error < 0)
        return failWith(tr("The WebM file cannot be started."), error);
    return true;
}

bool WebmVideoEncoder::convert(QImage const& frame)
{
    const QImage rgb = frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
                           ? frame
                           : frame.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return fail(tr("Not enough memory to encode the video."));
    if (!fillSource(rgb))
        return false;
    m_scaler = sws_getCachedContext(m_scaler, rgb.width(), rgb.height(), AV_PIX_FMT_RGB32, m_width, m_height,
                                    AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return fail(tr("The frame cannot be converted for the video."));
    const int error = av_frame_make_writable(m_frame);
    if (error < 0)
        return failWith(tr("Not enough memory to encode the video."), error);
    sws_scale(m_scaler, m_source->data, m_source->linesize, 0, rgb.height(), m_frame->data, m_frame->linesize);
    return true;
}

// swscale reads its source in SIMD widths, and the chroma of an odd width from one pixel past the row's end: a
// QImage's rows end at the last pixel (the last one at the end of the buffer). The frame is copied into rows
// with FFmpeg's alignment and padding, and the padding repeats each row's last pixel.
bool WebmVideoEncoder::fillSource(QImage const& rgb)
{
    if (!m_source || m_source->width != rgb.width() || m_source->height != rgb.height()) {
        av_frame_free(&m_source);
        m_source = av_frame_alloc();
        if (!m_source)
            return failWith(tr("Not enough memory to encode the video."), AVERROR(ENOMEM));
        m_source->format = AV_PIX_FMT_RGB32;
        m_source->width = rgb.width();
        m_source->height = rgb.height();
        const int error = av_frame_get_buffer(m_source, 0);
        if (error < 0)
            return failWith(tr("Not enough memory to encode the video."), error);
    }
    const int rowBytes = rgb.width() * 4;
    const int stride = m_source->linesize[0];
    for (int y = 0; y < rgb.height(); ++y) {
        uint8_t* row = m_source->data[0] + qint64(y) * stride;
        std::memcpy(row, rgb.constScanLine(y), size_t(rowBytes));
        for (int x = rowBytes; x + 4 <= stride; x += 4)
            std::memcpy(row + x, row + rowBytes - 4, 4);
    }
    return true;
}

bool WebmVideoEncoder::encode(AVFrame* frame)
{
    if (frame)
        frame->pts = m_pts++;
    int error = avcodec_send_frame(m_codec, frame);
    if (error < 0)
        return failWith(tr("The VP8 encoder failed."), error);
    for (;;) {
        error = avcodec_receive_packet(m_codec, m_packet);
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
            return true;
        if (error < 0)
            return failWith(tr("The VP8 encoder failed."), error);
        av_packet_rescale_ts(m_packet, m_codec->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        error = av_interleaved_write_frame(m_format, m_packet);
        if (error < 0)
            return failWith(tr("The video cannot be written (the disk may be full)."), error);
    }
}

// The three planes, row by row without padding, appended to the spill file.
bool WebmVideoEncoder::spill()
{
    const int chromaWidth = (m_width + 1) / 2;
    const int chromaHeight = (m_height + 1) / 2;
    const int widths[3] = {m_width, chromaWidth, chromaWidth};
    const int heights[3] = {m_height, chromaHeight, chromaHeight};
    for (int plane = 0; plane < 3; ++plane) {
        for (int y = 0; y < heights[plane]; ++y) {
            const char* row =
                reinterpret_cast<const char*>(m_frame->data[plane] + qint64(y) * m_frame->linesize[plane]);
            if (m_spill.write(row, widths[plane]) != widths[plane])
                return failWith(tr("The frames for the way back cannot be kept (the disk may be full)."), 0);
        }
    }
    return true;
}

bool WebmVideoEncoder::unspill(qint64 index)
{
    const int chromaWidth = (m_width + 1) / 2;
    const int chromaHeight = (m_height + 1) / 2;
    const qint64 frameBytes = qint64(m_width) * m_height + 2 * qint64(chromaWidth) * chromaHeight;
    int error = av_frame_make_writable(m_frame);
    if (error < 0)
        return failWith(tr("Not enough memory to encode the video."), error);
    if (!m_spill.seek(index * frameBytes))
        return failWith(tr("The frames for the way back cannot be read."), 0);
    const int widths[3] = {m_width, chromaWidth, chromaWidth};
    const int heights[3] = {m_height, chromaHeight, chromaHeight};
    for (int plane = 0; plane < 3; ++plane) {
        for (int y = 0; y < heights[plane]; ++y) {
            char* row = reinterpret_cast<char*>(m_frame->data[plane] + qint64(y) * m_frame->linesize[plane]);
            if (m_spill.read(row, widths[plane]) != widths[plane])
                return failWith(tr("The frames for the way back cannot be read."), 0);
        }
    }
    return true;
}

bool WebmVideoEncoder::addFrame(QImage const& frame)
{
    if (!m_started)
        return fail(tr("The video was not started."));
    if (frame.isNull())
        return failWith(tr("There is no frame to encode."), 0);
    if (!convert(frame))
        return false;
    if (m_backAndForth && !spill())
        return false;
    if (!encode(m_frame))
        return false;
    ++m_forwardFrames;
    return true;
}

bool WebmVideoEncoder::finish()
{
    if (!m_started)
        return fail(tr("The video was not started."));
    if (m_backAndForth) {
        m_spill.flush();
        for (qint64 index = m_forwardFrames - 1; index >= 0; --index) {
            if (isInterrupted()) {
                release();
                return false;
            }
            if (!unspill(index) || !encode(m_frame))
                return false;
            const qint64 done = m_forwardFrames - index;
            report(static_cast<unsigned char>(done * 100 / m_forwardFrames), tr("Encoding the way back"));
        }
    }
    if (!encode(nullptr))
        return false;
    int error = av_write_trailer(m_format);
    if (error < 0)
        return failWith(tr("The WebM file cannot be finished."), error);
    error = avio_closep(&m_format->pb);
    if (error < 0)
        return failWith(tr("The video cannot be written (the disk may be full)."), error);
    // The last moment a cancel can keep the old video: once the new one is in place the export is done.
    if (isInterrupted()) {
        release();
        return false;
    }
    if (!moveIntoPlace())
        return false;
    release();
    report(100, tr("Video written"), Status::COMPLETED);
    return true;
}

bool WebmVideoEncoder::moveIntoPlace()
{
    const QString target = QFileInfo(m_file).absoluteFilePath();
    // The temporary file is private to its owner; the video gets the rights of the file it replaces, or the usual.
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(target) ? QFile::permissions(target)
                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                        QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(m_temporaryFile, permissions);
    // Same file system: one atomic rename that replaces the old file.
    if (std::rename(QFile::encodeName(m_temporaryFile).constData(), QFile::encodeName(target).constData()) == 0) {
        m_temporaryFile.clear();
        return true;
    }
    // Elsewhere: copied beside the target first, then renamed over it, so the old file survives a failure.
    QFile source(m_temporaryFile);
    QSaveFile destination(target);
    if (!source.open(QIODevice::ReadOnly) || !destination.open(QIODevice::WriteOnly))
        return failWith(tr("%1 cannot be written.").arg(QDir::toNativeSeparators(target)), 0);
    QByteArray buffer;
    for (;;) {
        buffer = source.read(4 << 20);
        if (buffer.isEmpty())
            break;
        if (isInterrupted()) {
            destination.cancelWriting();
            release();
            return false;
        }
        if (destination.write(buffer) != buffer.size()) {
            destination.cancelWriting();
            return failWith(tr("%1 cannot be written (the disk may be full).").arg(QDir::toNativeSeparators(target)),
                            0);
        }
    }
    if (source.error() != QFileDevice::NoError || !destination.commit())
        return failWith(tr("%1 cannot be written.").arg(QDir::toNativeSeparators(target)), 0);
    return true;
}
