#pragma once

#include "ImageContainer.h"
#include "ImagePreviewWidget.h"

#include <QFutureWatcher>
#include <QVector>

class QAction;

enum class AnaglyphImagePreviewMode : qint32
{
    GRAY = 0,
    COLOR = 1,
    BALANCED = 2,
    MIX = 3,
};

// Preview of the stereo pair as an anaglyph or the two pictures overlapped; combines on the global pool.
class AnaglyphImagePreviewWidget : public ImagePreviewWidget, public AnaglyphImageContainer
{
    Q_OBJECT

public:
    explicit AnaglyphImagePreviewWidget(QWidget* parent);
    ~AnaglyphImagePreviewWidget() override;

    void setRightImageBlob(QByteArray const& blob) override;
    void setLeftImageBlob(QByteArray const& blob) override;
    void reset() override;

    void setAnaglyphPreviewMode(AnaglyphImagePreviewMode const& mode);
    QVector<QAction*> actions() const;

    static QImage generateAnaglyh(QByteArray const& left, QByteArray const& right, AnaglyphImagePreviewMode mode);

private slots:
    void imageGenerated();

private:
    void generateImage();
    QAction* createModeAction(QString const& toolTip, QString const& icon, AnaglyphImagePreviewMode mode);

    QAction* grayAction = nullptr;
    QAction* colorAction = nullptr;
    QAction* mixAction = nullptr;
    QVector<QAction*> modeActions;
    QByteArray leftBlob;
    QByteArray rightBlob;
    AnaglyphImagePreviewMode mode = AnaglyphImagePreviewMode::BALANCED;
    QFutureWatcher<QImage> watcher;
    bool pending = false;
    // From the start of a job until its result is taken on this thread (the future reports finished earlier).
    bool decoding = false;
};
