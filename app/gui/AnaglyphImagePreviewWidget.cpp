/*
 * Decodes two image blobs and combines them into one preview on the global thread pool. Each
 * change of a blob or mode calls generateImage, which allows one job at a time and remembers
 * requests that arrive meanwhile; imageGenerated shows the result and starts the next run if one
 * is due. The worker gets its own copies of the inputs, so the members are used only on the
 * widget's thread.
 */
#include "AnaglyphImagePreviewWidget.h"

#include "ImageUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QThreadPool>
#include <QtConcurrent>

AnaglyphImagePreviewWidget::AnaglyphImagePreviewWidget(QWidget* parent) : ImagePreviewWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    colorAction = createModeAction(tr("Color Anaglyph"), "anaglyph", AnaglyphImagePreviewMode::BALANCED);
    grayAction = createModeAction(tr("Grayscale Anaglyph"), "gray-anaglyph", AnaglyphImagePreviewMode::GRAY);
    mixAction = createModeAction(tr("Overlapped Images"), "overlapped-images", AnaglyphImagePreviewMode::MIX);
    for (QAction* action : {colorAction, grayAction, mixAction})
        group->addAction(action);
    modeActions = {colorAction, grayAction, mixAction};
    // setChecked does not emit triggered, so no image is generated here.
    colorAction->setChecked(true);
    connect(&watcher, &QFutureWatcher<QImage>::finished, this, &AnaglyphImagePreviewWidget::imageGenerated);
}

AnaglyphImagePreviewWidget::~AnaglyphImagePreviewWidget()
{
    // Disconnected first so that no result reaches a half-destroyed widget; then any running job
    // is waited for.
    watcher.disconnect(this);
    watcher.waitForFinished();
}

QAction* AnaglyphImagePreviewWidget::createModeAction(QString const& toolTip, QString const& icon,
                                                      AnaglyphImagePreviewMode actionMode)
{
    auto* action = new QAction(this);
    action->setCheckable(true);
    action->setToolTip(toolTip);
    action->setIcon(QIcon::fromTheme(icon));
    connect(action, &QAction::triggered, this, [this, actionMode] {
        mode = actionMode;
        generateImage();
    });
    return action;
}

void AnaglyphImagePreviewWidget::setRightImageBlob(QByteArray const& blob)
{
    rightBlob = blob;
    generateImage();
}

void AnaglyphImagePreviewWidget::setLeftImageBlob(QByteArray const& blob)
{
    leftBlob = blob;
    generateImage();
}

// Goes through the normal route: two empty blobs give a null image, which clears the preview even
// when an older job finishes first.
void AnaglyphImagePreviewWidget::reset()
{
    leftBlob.clear();
    rightBlob.clear();
    generateImage();
}

void AnaglyphImagePreviewWidget::setAnaglyphPreviewMode(AnaglyphImagePreviewMode const& value)
{
    mode = value;
    generateImage();
}

QVector<QAction*> AnaglyphImagePreviewWidget::actions() const
{
    return modeActions;
}

// Static and dependent on its arguments alone, so it can run on a pool thread. If only one side
// has an image, that image is combined with itself.
QImage AnaglyphImagePreviewWidget::generateAnaglyh(QByteArray const& left, QByteArray const& right,
                                                   AnaglyphImagePreviewMode mode)
{
    QImage const l = left.isEmpty() ? QImage() : ImageUtils::blobToImage(left);
    QImage const r = right.isEmpty() ? QImage() : ImageUtils::blobToImage(right);
    QImage (*operation)(QImage const&, QImage const&) = nullptr;
    switch (mode) {
    case AnaglyphImagePreviewMode::GRAY:
        operation = &ImageUtils::grayAnaglyph;
        break;
    case AnaglyphImagePreviewMode::COLOR:
        operation = &ImageUtils::colorAnaglyph;
        break;
    case AnaglyphImagePreviewMode::BALANCED:
        operation = &ImageUtils::balancedAnaglyph;
        break;
    case AnaglyphImagePreviewMode::MIX:
        // A lambda without captures converts to the function pointer and fixes the weight at one
        // half.
        operation = [](QImage const& a, QImage const& b) { return ImageUtils::mix(a, b, 0.5); };
        break;
    default:
        return QImage();
    }
    if (!l.isNull() && !r.isNull())
        return operation(l, r);
    if (!r.isNull())
        return operation(r, r);
    if (!l.isNull())
        return operation(l, l);
    return QImage();
}

void AnaglyphImagePreviewWidget::generateImage()
{
    // Three changes during one job lead to a single further run, with the values current at that
    // time.
    if (decoding) {
        pending = true;
        return;
    }
    pending = false;
    decoding = true;
    watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &AnaglyphImagePreviewWidget::generateAnaglyh,
                                        QByteArray(leftBlob), QByteArray(rightBlob), mode));
}

void AnaglyphImagePreviewWidget::imageGenerated()
{
    // Must be cleared before generateImage is called below, which would otherwise only set pending
    // again and start nothing.
    decoding = false;
    QImage const result = watcher.result();
    if (result.isNull())
        resetImage();
    else
        setImage(result);
    if (pending)
        generateImage();
}
