#pragma once

#include "VideoEncoder.h"

#include <QMap>

// A video as numbered pictures beside the given file: "clip.png" gives clip_00001.png, clip_00002.png, ...
// in the format its extension names (jpg, png or tif). Each picture is written whole or not at all.
class ImageVideoEncoder : public VideoEncoder
{
public:
    explicit ImageVideoEncoder(QString const& file);
    ~ImageVideoEncoder() override;

    bool start() override;
    bool addFrame(QImage const& frame) override;
    bool finish() override;

    // The path of picture number index (from 1) of the sequence named by file.
    static QString frameFileName(QString const& file, int index);
    // The pictures of that sequence that exist, by number: only names frameFileName gives, exactly.
    static QMap<int, QString> existingFrames(QString const& file);

    static constexpr int DIGITS = 5;

private:
    QString m_file;
    QByteArray m_format;
    int m_index = 0;
};
