#pragma once

#include <QByteArray>

// What the thumbnail mediator feeds: the current picture's preview blob.
class ImageContainer
{
public:
    virtual ~ImageContainer() = default;
    virtual void setImageBlob(QByteArray const& blob) = 0;
    virtual void reset() = 0;
};

// What the stereo-pair mediator feeds: the two pictures' preview blobs.
class AnaglyphImageContainer
{
public:
    virtual ~AnaglyphImageContainer() = default;
    virtual void setRightImageBlob(QByteArray const& blob) = 0;
    virtual void setLeftImageBlob(QByteArray const& blob) = 0;
    virtual void reset() = 0;
};
