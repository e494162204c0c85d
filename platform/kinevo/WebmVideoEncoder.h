#pragma once

#include "VideoEncoder.h"

#include <QFile>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// A WebM file with VP8 video (FFmpeg's muxer and libvpx encoder). The file is written under a temporary name in
// the work folder and moved to its place by finish(), so a cancelled or failed export leaves the user's path as it
// was; a cancel is honoured up to that move. With back and forth the frames follow again in reverse order; they are
// spilled to the work folder as YUV rather than kept in memory. Frames of another size than the video's are scaled to
// it.
class WebmVideoEncoder : public VideoEncoder
{
public:
    WebmVideoEncoder(QString file, unsigned short width, unsigned short height, unsigned short framesPerSecond,
                     bool backAndForth, QString workDirectory);
    ~WebmVideoEncoder() override;

    bool start() override;
    bool addFrame(QImage const& frame) override;
    bool finish() override;

    int framesEncoded() const { return int(m_pts); }

private:
    bool openOutput();
    bool convert(QImage const& frame);
    bool fillSource(QImage const& rgb);
    bool encode(AVFrame* frame);
    bool spill();
    bool unspill(qint64 index);
    bool moveIntoPlace();
    void release();
    bool failWith(QString const& what, int error);

    QString m_file;
    unsigned short m_width;
    unsigned short m_height;
    unsigned short m_framesPerSecond;
    bool m_backAndForth;
    QString m_workDirectory;

    QString m_temporaryFile;
    QFile m_spill;
    qint64 m_forwardFrames = 0;
    qint64 m_pts = 0;
    bool m_started = false;

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVStream* m_stream = nullptr;
    AVFrame* m_frame = nullptr;
    // The RGB frame as swscale reads it.
    AVFrame* m_source = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
};
