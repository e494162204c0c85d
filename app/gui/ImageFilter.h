#pragma once

#include "data/ErrorReport.h"

#include <QImage>
#include <QObject>

// A transformation applied to every picture before the preview shows it.
class ImageFilter : public QObject
{
    Q_OBJECT

public:
    explicit ImageFilter(QObject* parent);

    // A null result shows nothing.
    virtual QImage transform(QImage const& image) = 0;
    virtual bool isValid() const = 0;
    virtual ErrorReport getErrors() const = 0;

signals:
    void filterUpdated();
};
