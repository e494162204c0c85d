#pragma once

#include "ImageData.h"
#include "LayoutOption.h"
#include "MarginsPosition.h"

#include <QObject>
#include <QString>

#include <memory>

// The print job: lens sheet, printer, page size, margins and the picture sequence.
// Numbers are kept as typed, with "." as decimal point; empty means not given.
class PrintData : public QObject
{
    Q_OBJECT

public:
    PrintData();
    ~PrintData() override;

    QString opticalPitch() const { return m_opticalPitch; }
    QString width() const { return m_width; }
    QString height() const { return m_height; }
    QString horizontalResolution() const { return m_horizontalResolution; }
    QString verticalResolution() const { return m_verticalResolution; }
    QString marginWidth() const { return m_marginWidth; }
    QString marginHeight() const { return m_marginHeight; }
    LayoutOption layoutOption() const { return m_layoutOption; }
    MarginsPosition marginsPosition() const { return m_marginsPosition; }
    std::shared_ptr<ImageData> image() const { return m_image; }

    void setOpticalPitch(QString const& opticalPitch);
    void setWidth(QString const& width);
    void setHeight(QString const& height);
    void setHorizontalResolution(QString const& horizontalResolution);
    void setVerticalResolution(QString const& verticalResolution);
    void setMarginWidth(QString const& marginWidth);
    void setMarginHeight(QString const& marginHeight);
    void setLayoutOption(LayoutOption const& layoutOption);
    void setMarginsPosition(MarginsPosition const& marginsPosition);
    void setImage(std::shared_ptr<ImageData> const& image);

signals:
    void saveRequest();
    void opticalPitchChanged();
    void widthChanged();
    void heightChanged();
    void horizontalResolutionChanged();
    void verticalResolutionChanged();
    void marginWidthChanged();
    void marginHeightChanged();
    void layoutOptionChanged();
    void marginsPositionChanged();
    // Emitted by the print panel after an edit of pitch, resolution or size; never by the record.
    void dataChanged();
    // Emitted by the print panel after an edit of margins, their position or fit/crop; never by the record.
    void layoutChanged();

private:
    QString m_opticalPitch;
    QString m_width;
    QString m_height;
    QString m_horizontalResolution;
    QString m_verticalResolution;
    QString m_marginWidth;
    QString m_marginHeight;
    LayoutOption m_layoutOption;
    MarginsPosition m_marginsPosition;
    std::shared_ptr<ImageData> m_image;
};
