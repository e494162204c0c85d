#include "TestSupport.h"

#include "gui/AnaglyphImagePreviewWidget.h"
#include "gui/ImageFilter.h"
#include "gui/ImagePreviewWidget.h"
#include "gui/ImageUtils.h"
#include "gui/ImageWidget.h"
#include "gui/ImageWidgetPlugin.h"
#include "gui/ThumbImagePreviewWidget.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QThreadPool>
#include <QWheelEvent>

#include <cmath>

namespace {
// A tool of the test's own: records the input it is given and paints a green square.
class RecordingPlugin : public ImageWidgetPlugin
{
public:
    // The validity is fixed by the caller: an enabled plug-in built with false is the one that
    // brings up the error box with the messages below.
    explicit RecordingPlugin(bool valid, QString const& title = "Recording Tool requirements")
        : ImageWidgetPlugin(nullptr), valid(valid), title(title)
    {
        pluginActions.append(new QAction("tool", this));
    }

    void paint(QPaintEvent*) override
    {
        ++paints;
        // Painting on the widget works because this runs inside the widget's own paint event. The
        // square covers the top left corner, so the tests look for it at pixel (5, 5).
        QPainter painter(imageWidget);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::green);
    }
    void mousePressEvent(QMouseEvent*) override { events << "press"; }
    void mouseMoveEvent(QMouseEvent*) override { events << "move"; }
    void mouseReleaseEvent(QMouseEvent*) override { events << "release"; }
    void wheelEvent(QWheelEvent*) override { events << "wheel"; }
    // The key code is kept with the name, so a test can tell which key arrived.
    void keyPressEvent(QKeyEvent* event) override { events << QString("key %1").arg(event->key()); }
    bool isValid() const override { return valid; }
    ErrorReport getErrors() const override { return ErrorReport({"First message.", "Second message."}, title); }

    bool valid;
    QString title;
    int paints = 0;
    QStringList events;
};

// A filter whose effect shows in one pixel: black becomes white. The valid flag lets a test make
// it fail while it is in use.
class InvertingFilter : public ImageFilter
{
public:
    InvertingFilter() : ImageFilter(nullptr) {}

    QImage transform(QImage const& image) override
    {
        // The conversion gives a separate image in a known format, so the inversion leaves the
        // caller's picture as it was.
        QImage result = image.convertToFormat(QImage::Format_RGB32);
        if (inverting)
            result.invertPixels();
        return result;
    }
    bool isValid() const override { return valid; }
    ErrorReport getErrors() const override { return ErrorReport({"Print width is missing."}, "Preview requirements"); }

    // Tells the preview that the filter has changed. Tests that alter valid call this afterwards
    // to announce it, and inverting flips as well.
    void change()
    {
        inverting = !inverting;
        emit filterUpdated();
    }

    bool inverting = true;
    bool valid = true;
};

QImage uniform(QSize const& size, QRgb color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray blob(QSize const& size, QRgb color)
{
    return ImageUtils::imageToBlob(uniform(size, color));
}

// A preview whose scroll area's viewport is exactly the given size.
void showWithViewport(ImagePreviewWidget& preview, QSize const& viewport)
{
    // The first resize sets the outer size, which leaves the viewport smaller by the frame. If 800
    // by 600 leaves 798 by 598, the frame is 2 by 2 and the second resize asks for 802 by 602.
    // Callers do this before setting a picture, so no scroll bars enter the difference.
    preview.resize(viewport);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* area = preview.findChild<QScrollArea*>();
    QSize const frame = preview.size() - area->viewport()->size();
    preview.resize(viewport + frame);
    QCoreApplication::processEvents();
    QCOMPARE(area->viewport()->size(), viewport);
}

// Measures the scaled pixmap rather than the widget, so it is empty when no picture is shown.
QSize shownSize(ImagePreviewWidget const& preview)
{
    QPixmap const pixmap = preview.getImageWidget()->pixmap(Qt::ReturnByValue);
    return pixmap.size();
}

// One place each for zoom in, zoom out, fit and maximize, with "-" for a disabled action. "I--M"
// means that zooming in and maximizing are possible.
QString flags(ImagePreviewWidget const& preview)
{
    return QString("%1%2%3%4")
        .arg(preview.isZoomInActionEnabled() ? "I" : "-")
        .arg(preview.isZoomOutActionEnabled() ? "O" : "-")
        .arg(preview.isFitActionEnabled() ? "F" : "-")
        .arg(preview.isMaximizeActionEnabled() ? "M" : "-");
}

// grab() paints the widget afresh, so pending updates do not matter, and plug-ins take part in
// that painting.
QColor centreOf(QWidget* widget)
{
    QImage const shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject
{
public:
    // Returning false passes the event on, so the watched widget still paints.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// Records the pictures a preview is given.
class RecordingThumbPreview : public ThumbImagePreviewWidget
{
public:
    RecordingThumbPreview() : ThumbImagePreviewWidget(nullptr) {}
    void setImage(QImage const& image) override
    {
        shown << image.size();
        ThumbImagePreviewWidget::setImage(image);
    }
    void resetImage() override
    {
        // A default QSize is -1 by -1, while a null image has size 0 by 0, so a reset cannot be
        // mistaken for an empty picture.
        shown << QSize();
        ThumbImagePreviewWidget::resetImage();
    }
    QVector<QSize> shown;
};
} // namespace

class TestImagePreview : public QObject
{
    Q_OBJECT

private slots:
    // The viewport is 800 by 600. The large picture fits at min(800 / 4000, 600 / 2000) = 0.2 and
    // the small one at 2.0. A step in multiplies by 1.25 and a step out divides by it, up to 1.0
    // and down to the fitted scale.
    void zoomSteps_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("expectedFlags");
        QSize const large(4000, 2000);
        QSize const small(400, 300);
        QTest::newRow("large picture fitted") << large << "" << 0.2 << "I--M";
        QTest::newRow("zoom in once") << large << "i" << 0.25 << "IOFM";
        QTest::newRow("zoom in twice") << large << "ii" << 0.3125 << "IOFM";
        // Seven steps reach about 0.954 and the eighth would pass 1.0, so it is cut to 1.0 and the
        // last two change nothing.
        QTest::newRow("zoom in stops at one to one") << large << "iiiiiiiiii" << 1.0 << "-OF-";
        QTest::newRow("zoom out from one to one") << large << "iiiiiiiiiio" << 0.8 << "IOFM";
        QTest::newRow("zoom out twice from one to one") << large << "iiiiiiiiiioo" << 0.64 << "IOFM";
        // 0.2 goes to 0.25, back to 0.2, and then stays. The scale equals the fitted one, but the
        // preview is not in fit mode, so fit remains enabled, unlike in the next row.
        QTest::newRow("zoom out stops at the fitted scale") << large << "iooo" << 0.2 << "I-FM";
        QTest::newRow("zoom out ignored when fitted") << large << "o" << 0.2 << "I--M";
        QTest::newRow("maximize shows one to one") << large << "m" << 1.0 << "-OF-";
        QTest::newRow("fit after maximize") << large << "mf" << 0.2 << "I--M";
        QTest::newRow("small picture enlarged to fit") << small << "" << 2.0 << "---M";
        // One to one is below the fitted scale of 2.0 here, so neither zoom direction is open and
        // fit is the one way on.
        QTest::newRow("small picture maximized") << small << "m" << 1.0 << "--F-";
        QTest::newRow("zoom in ignored above one to one") << small << "i" << 2.0 << "---M";
    }

    void zoomSteps()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, steps);
        QFETCH(double, scale);
        QFETCH(QString, expectedFlags);
        ImagePreviewWidget preview(nullptr);
        showWithViewport(preview, QSize(800, 600));
        preview.setImage(uniform(picture, qRgb(10, 20, 30)));
        for (QChar const step : steps) {
            if (step == 'i')
                preview.zoomIn();
            else if (step == 'o')
                preview.zoomOut();
            else if (step == 'm')
                preview.maximize();
            else if (step == 'f')
                preview.fit();
        }
        // Repeated multiplying by 1.25 is not exact in floating point, so a small difference is
        // allowed.
        QVERIFY(qAbs(preview.getScale() - scale) < 1e-9);
        QCOMPARE(flags(preview), expectedFlags);
        // In fit mode the size comes from scaling into the viewport, 4000 by 2000 to 800 by 400.
        // Otherwise both sides are multiplied by the scale and cut to whole pixels, such as 1250
        // by 625 at 0.3125.
        if (preview.isFitMode())
            QCOMPARE(shownSize(preview), picture.scaled(800, 600, Qt::KeepAspectRatio));
        else
            QCOMPARE(shownSize(preview), QSize(int(picture.width() * scale), int(picture.height() * scale)));
    }

    // With no picture there is nothing to fit: the view is empty, the zoom actions are off and the
    // zoom state stays usable for the next picture.
    void fitWithoutPicture()
    {
        ImagePreviewWidget preview(nullptr);
        showWithViewport(preview, QSize(800, 600));
        QSignalSpy updated(&preview, &ImagePreviewWidget::viewUpdated);
        // Fitting divides by the picture's size, which is nothing here, so the scale could become
        // infinite or undefined. It must stay at 1.0.
        preview.resetImage();
        preview.updateView();
        QVERIFY(std::isfinite(preview.getScale()));
        QCOMPARE(preview.getScale(), 1.0);
        QVERIFY(preview.isFitMode());
        QCOMPARE(flags(preview), QString("----"));
        QVERIFY(updated.count() >= 1);

        preview.setImage(uniform(QSize(4000, 2000), qRgb(1, 2, 3)));
        preview.zoomIn();
        preview.resetImage();
        // The resize makes the empty preview work out its view again; the 0.25 left from the zoom
        // step must survive that.
        preview.resize(preview.size() + QSize(10, 10));
        QCoreApplication::processEvents();
        QCOMPARE(preview.getScale(), 0.25);
        QCOMPARE(flags(preview), QString("----"));
        QVERIFY(shownSize(preview).isEmpty());
        // Without a picture fit() changes nothing: the next picture appears at 0.25 and out of fit
        // mode. Fitting to the viewport, now 810 wide, would have given 0.2025.
        preview.fit();
        preview.setImage(uniform(QSize(4000, 2000), qRgb(1, 2, 3)));
        QCOMPARE(preview.getScale(), 0.25);
        QCOMPARE(flags(preview), QString("IOFM"));
    }

    void pluginsReceiveInput()
    {
        ImagePreviewWidget preview(nullptr);
        auto* enabled = new RecordingPlugin(true);
        auto* disabled = new RecordingPlugin(true);
        auto* invalid = new RecordingPlugin(false);
        preview.addPlugin(enabled);
        preview.addPlugin(disabled);
        preview.addPlugin(invalid);
        QCOMPARE(preview.getPlugins(), (QVector<ImageWidgetPlugin*>{enabled, disabled, invalid}));
        // The image widget becomes the plug-in's parent and so deletes it, which is why the tests
        // create plug-ins with new and do not delete them.
        QCOMPARE(enabled->parent(), preview.getImageWidget());
        // A plug-in starts disabled, so the second one is left as it is. The third is enabled but
        // not valid, and it must get no input either.
        enabled->setEnabled(true);
        invalid->setEnabled(true);
        showWithViewport(preview, QSize(400, 300));
        preview.setImage(uniform(QSize(200, 100), qRgb(0, 0, 128)));

        ImageWidget* widget = preview.getImageWidget();
        QPoint const at(50, 50);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        // Sent directly to the widget, so the event does not depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at + QPoint(5, 5));
        // A click is a press and a release; the plug-in records the press, hence the single key
        // entry below.
        QTest::keyClick(widget, Qt::Key_A);

        int const before = preview.verticalScrollBar()->value();
        // An angle of -120 is one notch of an ordinary wheel, turned so that a scroll area would
        // normally move down.
        QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &wheel);
        QCOMPARE(preview.verticalScrollBar()->value(), before);

        QCOMPARE(enabled->events, (QStringList{"press", "move", "release", QString("key %1").arg(Qt::Key_A), "wheel"}));
        QVERIFY(disabled->events.isEmpty());
        QVERIFY(invalid->events.isEmpty());
    }

    // The wheel never scrolls the preview, even when it is zoomed in far enough to scroll.
    void wheelScrollsNothing()
    {
        ImagePreviewWidget preview(nullptr);
        showWithViewport(preview, QSize(400, 300));
        preview.setImage(uniform(QSize(4000, 3000), qRgb(0, 0, 128)));
        preview.maximize();
        QCoreApplication::processEvents();
        // Without a scroll range the value would be 0 whatever the wheel did, and the last check
        // would prove nothing.
        QVERIFY(preview.verticalScrollBar()->maximum() > 0);
        // The event goes to the viewport, which is where a scroll area takes wheel input from.
        QWidget* viewport = preview.findChild<QScrollArea*>()->viewport();
        QWheelEvent wheel(QPointF(10, 10), QPointF(viewport->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        QCOMPARE(preview.verticalScrollBar()->value(), 0);
    }

    // Only the first enabled plug-in that cannot work paints, as an error box over the picture.
    void failingPluginShowsErrorBox()
    {
        ImagePreviewWidget preview(nullptr);
        auto* failing = new RecordingPlugin(false);
        auto* later = new RecordingPlugin(true);
        preview.addPlugin(failing);
        preview.addPlugin(later);
        showWithViewport(preview, QSize(400, 300));
        preview.setImage(uniform(QSize(400, 300), qRgb(0, 0, 0)));
        // Neither plug-in is enabled yet, so even the one that is not valid leaves the picture
        // untouched.
        QCOMPARE(centreOf(preview.getImageWidget()), QColor(0, 0, 0));

        // No events are processed before the next check, so enabling a plug-in must repaint the
        // widget at once.
        later->setEnabled(true);
        QVERIFY(later->paints > 0);
        QCOMPARE(preview.getImageWidget()->grab().toImage().pixelColor(5, 5), QColor(Qt::green));

        // Cleared so that the paints counted from here on fall after the failing plug-in is
        // enabled.
        later->paints = 0;
        failing->setEnabled(true);
        QColor const centre = centreOf(preview.getImageWidget());
        // White at alpha 200 over black gives 255 * 200 / 255 = 200.
        QCOMPARE(centre, QColor(200, 200, 200));
        QCOMPARE(later->paints, 0);
        QCOMPARE(failing->paints, 0);
        QVERIFY(preview.getImageWidget()->grab().toImage().pixelColor(5, 5) != QColor(Qt::green));
    }

    void errorBoxGeometry_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("with title") << "Depth Tool requirements";
        // A title made of spaces counts as empty, so the box is sized for the messages alone.
        QTest::newRow("empty title gives messages only") << "  ";
    }

    void errorBoxGeometry()
    {
        QFETCH(QString, title);
        ImageWidget widget(nullptr);
        widget.resize(400, 300);
        QImage canvas(400, 300, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        widget.setPixmap(QPixmap::fromImage(canvas));
        auto* plugin = new RecordingPlugin(false, title);
        widget.addPlugin(plugin);
        // There is no preview in this test, so the plug-in is given its widget by hand.
        plugin->setImageWidget(&widget);
        plugin->setEnabled(true);
        QImage const shot = widget.grab().toImage();

        QFont normal = widget.font();
        // 50 and 75 are the normal and bold weights on the Qt 5 scale. The expected sizes must be
        // measured with the fonts the box uses, or its edges would be looked for in the wrong
        // place.
        normal.setWeight(50);
        QFont bold = normal;
        bold.setWeight(75);
        // Without a title this size is -1 by -1. The width is harmless in the maximum below, but
        // the height has to be raised to 0 or the box would come out one pixel too low.
        QSize const titleSize = title.trimmed().isEmpty() ? QSize() : QFontMetrics(bold).size(Qt::AlignLeft, title);
        QSize const textSize = QFontMetrics(normal).size(Qt::AlignLeft, "First message.\nSecond message.");
        int const w = qMax(titleSize.width(), textSize.width());
        int const h = qMax(0, titleSize.height()) + textSize.height();
        // Centres the box with whole numbers, rounding down: a text width of 101 gives (399 - 19 -
        // 101) / 2 = 139.
        int const left = (399 - 19 - w) / 2;
        int const top = (299 - 19 - h) / 2;
        // Outline black, inside white at alpha 200 over black, outside untouched.
        QCOMPARE(shot.pixelColor(left, top + (h + 19) / 2), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(left + w + 20, top + 5), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(left + 3, top + 3), QColor(200, 200, 200));
        QCOMPARE(shot.pixelColor(left + w + 16, top + h + 16), QColor(200, 200, 200));
        QCOMPARE(shot.pixelColor(left - 2, top - 2), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(left + w + 22, top + h + 22), QColor(0, 0, 0));
    }

    // Scrolling a zoomed preview repaints only the strip it exposes; what the screen shows must still be one box in
    // the middle of the part in view, exactly what a full repaint of that part draws.
    void errorBoxStaysWholeWhileScrolling_data()
    {
        QTest::addColumn<bool>("fromFilter");
        QTest::newRow("box of a tool") << false;
        QTest::newRow("box of the filter") << true;
    }

    void errorBoxStaysWholeWhileScrolling()
    {
        QFETCH(bool, fromFilter);
        ImagePreviewWidget preview(nullptr);
        InvertingFilter filter;
        // Keeps the picture at its grey of 100 for as long as the filter is valid, which the tool
        // case counts on.
        filter.inverting = false;
        preview.setFilter(&filter);
        auto* failing = new RecordingPlugin(false);
        preview.addPlugin(failing);
        showWithViewport(preview, QSize(400, 300));
        preview.setImage(uniform(QSize(1600, 1200), qRgb(100, 100, 100)));
        preview.maximize();
        if (fromFilter) {
            // The flag must change before the signal goes out, because the preview asks the filter
            // when it hears of the change. That change() also turns inverting on has no effect, as
            // an invalid filter's picture is not shown.
            filter.valid = false;
            filter.change();
        } else {
            failing->setEnabled(true);
        }
        QWidget* const view = preview.findChild<QScrollArea*>()->viewport();
        ImageWidget* const label = preview.getImageWidget();
        // The largest step below is 300; a shorter range would cut it and the last rounds would
        // scroll less than meant.
        QVERIFY(preview.verticalScrollBar()->maximum() > 300);

        auto screenOfView = [&] {
            // Reads the pixels that are really on the screen, including those moved by scrolling.
            // Grabbing the widget would paint it anew and hide leftovers of an old box. Both
            // images are brought to one format so that they can be compared directly.
            QImage const screen = QGuiApplication::primaryScreen()->grabWindow(preview.winId()).toImage();
            return screen.copy(QRect(view->mapTo(&preview, QPoint(0, 0)), view->size()))
                .convertToFormat(QImage::Format_RGB32);
        };
        auto fullRepaintOfView = [&] {
            // Maps the viewport's corner into the label: scrolled by 20 across and 40 down, the
            // part in view starts at (20, 40).
            QRect const inView(label->mapFrom(view, QPoint(0, 0)), view->size());
            return label->grab(inView).toImage().convertToFormat(QImage::Format_RGB32);
        };
        // From 120 to 121 the picture moves by one row and not sideways, since both halves are 60,
        // so the exposed strip is as thin as it can be.
        for (int const step : {40, 80, 120, 121, 300}) {
            preview.verticalScrollBar()->setValue(step);
            preview.horizontalScrollBar()->setValue(step / 2);
            // The repaint after a scroll arrives with later events, so the two images may differ
            // for a moment.
            QTRY_VERIFY(screenOfView() == fullRepaintOfView());
        }
        // Once whole, the box asks for no further repaint: a paint the last scroll asked for may still arrive,
        // but rounds of events without a paint must follow, which a box that repaints itself never gives.
        PaintCounter counter;
        label->installEventFilter(&counter);
        int quietRounds = 0;
        for (int i = 0; i < 50 && quietRounds < 3; ++i) {
            counter.paints = 0;
            QCoreApplication::processEvents();
            // The quiet rounds must follow one another: a single paint starts the count again, and
            // 50 rounds are the limit for a box that keeps asking.
            quietRounds = counter.paints == 0 ? quietRounds + 1 : 0;
        }
        QCOMPARE(quietRounds, 3);
        QImage const shown = screenOfView();
        // The label's own idea of the part in view must match the scroll area, because the box is
        // centred in it.
        QCOMPARE(label->getViewport(), QRect(label->mapFrom(view, QPoint(0, 0)), view->size()));
        // The box in the middle of the view, the picture in its corners.
        QColor const picture =
            fromFilter ? preview.getImageWidget()->palette().color(QPalette::Window) : QColor(100, 100, 100);
        // White at alpha 200 over what lies under the box.
        QColor const box = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        // For a picture of 100 this is 200 + 100 * 55 / 255 = 221 in whole numbers; one step of
        // difference is allowed for rounding in the painting.
        QVERIFY2(std::abs(box.red() - (200 + picture.red() * 55 / 255)) <= 1, qPrintable(box.name()));
        QCOMPARE(shown.pixelColor(2, 2), picture);
        QCOMPARE(shown.pixelColor(shown.width() - 3, shown.height() - 3), picture);
    }

    void filterTransformsAndFails()
    {
        ImagePreviewWidget preview(nullptr);
        InvertingFilter filter;
        preview.setFilter(&filter);
        QCOMPARE(preview.getFilter(), &filter);
        showWithViewport(preview, QSize(400, 300));
        preview.setImage(uniform(QSize(400, 300), qRgb(0, 0, 0)));
        // Black has gone through the inversion. The next change() turns inverting off and the same
        // picture must come back black, so the preview has to filter the unfiltered picture again.
        QCOMPARE(centreOf(preview.getImageWidget()), QColor(255, 255, 255));
        filter.change();
        QCOMPARE(centreOf(preview.getImageWidget()), QColor(0, 0, 0));

        // An invalid filter replaces the whole picture by its error box.
        filter.valid = false;
        filter.change();
        QImage const shot = preview.getImageWidget()->grab().toImage();
        QColor const background = preview.getImageWidget()->palette().color(QPalette::Window);
        // The corner shows the window colour instead of the picture, and the centre is neither
        // that colour nor plain black or white, which leaves the box.
        QCOMPARE(shot.pixelColor(5, 5), background);
        QVERIFY(shot.pixelColor(200, 150) != background);
        QVERIFY(shot.pixelColor(200, 150) != QColor(0, 0, 0));
        QVERIFY(shot.pixelColor(200, 150) != QColor(255, 255, 255));

        preview.resetImage();
        QCOMPARE(flags(preview), QString("----"));
        // The box does not depend on a picture: it is still there after the reset, while the
        // actions are all off.
        QVERIFY(preview.getImageWidget()->grab().toImage().pixelColor(200, 150) != background);
    }

    void toolBarIsMadeOnce()
    {
        ImagePreviewWidget preview(nullptr);
        // A second call returns the same bar, so asking for it again adds no second one.
        QCOMPARE(preview.addToolBar(), preview.addToolBar());
    }

    // Blobs that arrive while a decode runs are merged into one later decode of the newest blob.
    void burstOfBlobsDecodesFirstAndLast()
    {
        RecordingThumbPreview preview;
        showWithViewport(preview, QSize(400, 300));
        QVector<QByteArray> blobs;
        // The width tells which blob was decoded: 3000 for the first and 101 to 109 for the
        // others.
        for (int i = 0; i < 10; ++i)
            blobs << blob(QSize(i == 0 ? 3000 : 100 + i, 50), qRgb(10 * i, 0, 0));
        preview.setImageBlob(blobs.first());
        // The first decode has ended on its thread, but its result is not taken yet: the rest still merge.
        QThreadPool::globalInstance()->waitForDone();
        for (QByteArray const& b : blobs.mid(1))
            preview.setImageBlob(b);
        QTRY_COMPARE(preview.shown.size(), 2);
        // Gives a third decode time to show up; without the wait the comparison could pass too
        // early.
        QTest::qWait(100);
        QCOMPARE(preview.shown, (QVector<QSize>{QSize(3000, 50), QSize(109, 50)}));

        preview.reset();
        QTRY_COMPARE(preview.shown.size(), 3);
        QCOMPARE(preview.shown.last(), QSize());
        QVERIFY(shownSize(preview).isEmpty());
        // Data that cannot be decoded clears the preview through resetImage(), so the entry is the
        // reset mark and not a size of 0 by 0.
        preview.setImageBlob("not a picture");
        QTRY_COMPARE(preview.shown.size(), 4);
        QCOMPARE(preview.shown.last(), QSize());
    }

    void anaglyphJob_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("present");
        QTest::newRow("gray, both") << int(AnaglyphImagePreviewMode::GRAY) << "LR";
        QTest::newRow("balanced, both") << int(AnaglyphImagePreviewMode::BALANCED) << "LR";
        QTest::newRow("color, both") << int(AnaglyphImagePreviewMode::COLOR) << "LR";
        QTest::newRow("mix, both") << int(AnaglyphImagePreviewMode::MIX) << "LR";
        QTest::newRow("gray, left only") << int(AnaglyphImagePreviewMode::GRAY) << "L";
        QTest::newRow("balanced, left only") << int(AnaglyphImagePreviewMode::BALANCED) << "L";
        QTest::newRow("mix, left only") << int(AnaglyphImagePreviewMode::MIX) << "L";
        QTest::newRow("balanced, right only") << int(AnaglyphImagePreviewMode::BALANCED) << "R";
        QTest::newRow("gray, right only") << int(AnaglyphImagePreviewMode::GRAY) << "R";
        QTest::newRow("neither") << int(AnaglyphImagePreviewMode::BALANCED) << "";
        // A value outside the enumeration, which must give a null image even though both pictures
        // are there.
        QTest::newRow("unknown mode") << 7 << "LR";
    }

    void anaglyphJob()
    {
        QFETCH(int, mode);
        QFETCH(QString, present);
        // An empty blob stands for a missing side. The two sizes differ on purpose: 40 by 30 and
        // 30 by 40 must be joined on an area of 40 by 40.
        QByteArray const left = present.contains('L') ? blob(QSize(40, 30), qRgb(200, 60, 20)) : QByteArray();
        QByteArray const right = present.contains('R') ? blob(QSize(30, 40), qRgb(20, 120, 220)) : QByteArray();
        QImage const result = AnaglyphImagePreviewWidget::generateAnaglyh(left, right, AnaglyphImagePreviewMode(mode));
        if (present.isEmpty() || mode > 3) {
            QVERIFY(result.isNull());
            return;
        }
        // A missing side is replaced by the one that is there, so with the left alone both images
        // are the left picture.
        QImage const l = ImageUtils::blobToImage(present.contains('L') ? left : right);
        QImage const r = ImageUtils::blobToImage(present.contains('R') ? right : left);
        QImage expected;
        switch (AnaglyphImagePreviewMode(mode)) {
        case AnaglyphImagePreviewMode::GRAY:
            expected = ImageUtils::grayAnaglyph(l, r);
            break;
        case AnaglyphImagePreviewMode::COLOR:
            expected = ImageUtils::colorAnaglyph(l, r);
            break;
        case AnaglyphImagePreviewMode::BALANCED:
            expected = ImageUtils::balancedAnaglyph(l, r);
            break;
        case AnaglyphImagePreviewMode::MIX:
            expected = ImageUtils::mix(l, r, 0.5);
            break;
        }
        QCOMPARE(result, expected);
        // Mixing a picture half and half with itself must give the picture back.
        if (present == "L" && mode == int(AnaglyphImagePreviewMode::MIX))
            QCOMPARE(result, l.convertToFormat(QImage::Format_RGB32));
        if (present == "LR")
            QCOMPARE(result.size(), QSize(40, 40));
    }

    void anaglyphPreviewModes()
    {
        AnaglyphImagePreviewWidget preview(nullptr);
        QVector<QAction*> const actions = preview.actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->toolTip(), QString("Color Anaglyph"));
        QCOMPARE(actions.at(1)->toolTip(), QString("Grayscale Anaglyph"));
        QCOMPARE(actions.at(2)->toolTip(), QString("Overlapped Images"));
        QVERIFY(actions.at(0)->isChecked());
        // The actions carry no text, so their names are found in the tool tips.
        QVERIFY(actions.at(0)->text().isEmpty());
        showWithViewport(preview, QSize(300, 300));

        // Only the left side is set, so the preview uses it for both. The first action, "Color
        // Anaglyph", is the one checked at the start, and it shows the balanced kind.
        preview.setLeftImageBlob(blob(QSize(300, 300), qRgb(255, 0, 0)));
        // Balanced anaglyph of pure red with itself.
        QTRY_VERIFY(qAbs(centreOf(preview.getImageWidget()).red() - 105) < 6);
        QColor const balanced = centreOf(preview.getImageWidget());
        QVERIFY(qAbs(balanced.green() - 86) < 6);
        QCOMPARE(balanced.blue(), 0);
        // No new blob is sent: the preview makes the picture again from the one it holds. Checking
        // one action unchecks the others.
        actions.at(1)->trigger();
        QVERIFY(actions.at(1)->isChecked() && !actions.at(0)->isChecked());
        QTRY_VERIFY(qAbs(centreOf(preview.getImageWidget()).green() - 53) < 6);
        QColor const grey = centreOf(preview.getImageWidget());
        QCOMPARE(grey.red(), grey.green());
        actions.at(2)->trigger();
        // Overlapping red with itself leaves it red, so a high value shows that the third mode has
        // taken over.
        QTRY_VERIFY(centreOf(preview.getImageWidget()).red() > 240);

        preview.reset();
        QTRY_VERIFY(shownSize(preview).isEmpty());
        preview.setRightImageBlob(blob(QSize(300, 300), qRgb(0, 0, 255)));
        // The mode is still the overlap. Had the reset kept the old red left side, the mix would
        // have about half the blue; above 240 means that the right picture filled both sides.
        QTRY_VERIFY(centreOf(preview.getImageWidget()).blue() > 240);
    }
};

ONDRIX_TEST_MAIN(TestImagePreview)
#include "tst_imagepreview.moc"
