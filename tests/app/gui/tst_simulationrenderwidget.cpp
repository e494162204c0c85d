/*
 * Checks how SimulationRenderWidget ties together the controller's signals, the project's
 * SimulationData and the camera of its CyclesWidget. Tests build a Viewport, usually bind a
 * project with setModel, emit create or reset on the controller, and then compare rotation bar,
 * camera and record. The camera turns in radians, while the record holds degrees as text, so many
 * checks convert between them. Only tests that need traced frames show the widget. The settings
 * file is shared by all tests and must hold a low sample count to keep tracing short.
 */
#include "TestSupport.h"

#include "Config.h"
#include "SessionSettings.h"
#include "SimulationController.h"
#include "data/LayoutOption.h"
#include "data/MarginsPosition.h"
#include "data/PositionData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "gui/SimulationRenderWidget.h"

#include "CyclesWidget.h"
#include "Position.h"

#include <QAction>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {
// Pi divided by 180: degrees times this give the camera's radians, and radians divided by it give
// degrees.
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;
} // namespace

class TestSimulationRenderWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Filled by initTestCase(), so makeProject() must not be used before that.
    QString m_picture;

    // A valid print of 4 x 6 in at 10 pixels per inch with its interlaced picture.
    std::shared_ptr<ProjectData> makeProject() const
    {
        auto project = std::make_shared<ProjectData>();
        PrintData& print = *project->print();
        print.setWidth("4");
        print.setHeight("6");
        print.setHorizontalResolution("10");
        print.setVerticalResolution("10");
        print.setOpticalPitch("10");
        print.setMarginWidth("0.5");
        print.setMarginHeight("0.5");
        print.setMarginsPosition(MarginsPosition::INSIDE);
        print.setLayoutOption(LayoutOption::CROP);
        SimulationData& simulation = *project->simulation();
        simulation.setAngleOfView("35");
        simulation.setInterlacingDistance("20");
        simulation.setInputImageFileName(m_picture);
        simulation.setBorderSize("0.1");
        simulation.setBorderColor("#ffffff");
        simulation.setBackgroundColor("#204060");
        return project;
    }

    // A null value removes the key, which is how a test reaches the default count; any other value
    // is stored as given.
    static void setOnlineSamples(QVariant const& value)
    {
        SessionSettings settings(Config::getSettingsFile());
        if (value.isNull())
            settings.remove("onlineSamples");
        else
            settings.setValue("onlineSamples", value);
    }

    // A widget bound to its own controller, with pointers to the parts the tests work on. The
    // pointers belong to the widget and are valid as long as it lives.
    struct Viewport
    {
        std::shared_ptr<SimulationController> controller = std::make_shared<SimulationController>();
        SimulationRenderWidget widget;
        CyclesWidget* cycles = nullptr;
        QScrollBar* bar = nullptr;
        QAction* zoomIn = nullptr;
        QAction* zoomOut = nullptr;

        Viewport()
        {
            widget.setSimulationController(controller);
            cycles = widget.findChild<CyclesWidget*>();
            bar = widget.findChild<QScrollBar*>();
            // The actions are told apart by tooltip. The zoom action has no text to search for, as
            // toolBar() checks.
            for (QAction* action : widget.findChild<QToolBar*>()->actions()) {
                if (action->toolTip() == "Zoom In")
                    zoomIn = action;
                if (action->toolTip() == "Zoom Out")
                    zoomOut = action;
            }
        }

        // Small and visible, so that frames are really traced, and quickly.
        void showSmall()
        {
            widget.resize(56, 60);
            widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&widget));
        }
    };

private slots:
    // The order counts: the settings path is redirected into the temporary directory before
    // setOnlineSamples() writes, so the user's own settings stay untouched.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        m_picture = TestSupport::writeGradientPicture(m_dir.filePath("print.png"), 40, 60);
        // One sample per frame keeps the tests that trace short.
        setOnlineSamples(1);
    }

    void toolBar()
    {
        Viewport viewport;
        QStringList tips;
        for (QAction* action : viewport.widget.findChild<QToolBar*>()->actions())
            tips << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
        // Besides the labels this fixes the order: reset() triggers the Reset action by its index,
        // 2.
        QCOMPARE(tips, QStringList({"Zoom In", "Zoom Out", "Reset", "|", "Take a Screenshot", "Generate a Video"}));
        QVERIFY(viewport.zoomIn->text().isEmpty());
        QCOMPARE(viewport.zoomIn->shortcut(), QKeySequence(QKeySequence::ZoomIn));
        QCOMPARE(viewport.zoomOut->shortcut(), QKeySequence(QKeySequence::ZoomOut));
        QCOMPARE(viewport.bar->orientation(), Qt::Horizontal);
        // Before create the bar has no range at all, so it cannot be moved to an angle the project
        // does not allow.
        QCOMPARE(viewport.bar->minimum(), 0);
        QCOMPARE(viewport.bar->maximum(), 0);
    }

    // The range is half the angle of view, rounded: 35 / 2 = 17.5 gives 18. The bar takes whole
    // degrees, so -2.5 becomes -3, while the camera keeps the exact -2.5 degrees, about -0.0436
    // rad.
    void rotationBarOnCreate_data()
    {
        QTest::addColumn<QString>("angleOfView");
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("cameraRotation");

        QTest::newRow("35 degrees: half range rounds up, -2.5 rounds away from zero")
            << "35"
            << "-2.5" << 18 << -3 << -0.04363323129985824;
        QTest::newRow("rotation beyond the range: bar at its end, camera keeps it")
            << "40"
            << "30" << 20 << 20 << 30 * RADIANS_PER_DEGREE;
        QTest::newRow("unparsable rotation reads as 0") << "20"
                                                        << "abc" << 10 << 0 << 0.0;
    }

    void rotationBarOnCreate()
    {
        QFETCH(QString, angleOfView);
        QFETCH(QString, rotation);
        QFETCH(int, range);
        QFETCH(int, value);
        QFETCH(double, cameraRotation);

        Viewport viewport;
        auto project = makeProject();
        project->simulation()->setAngleOfView(angleOfView);
        project->simulation()->setRotation(rotation);
        viewport.widget.setModel(project);
        // Attached after the set-up, so it counts only saves that create causes.
        QSignalSpy saves(project->simulation().get(), &SimulationData::saveRequest);

        emit viewport.controller->create();

        QCOMPARE(viewport.bar->minimum(), -range);
        QCOMPARE(viewport.bar->maximum(), range);
        QCOMPARE(viewport.bar->value(), value);
        QCOMPARE(viewport.cycles->getCameraRotation(), cameraRotation);
        // Setting the bar must not feed back into the record: with 30 stored and the bar stopped
        // at 20, the text is still "30".
        QCOMPARE(project->simulation()->rotation(), rotation);
        QCOMPARE(saves.count(), 0);
    }

    // A move of the bar goes to both the record, as text with three decimals, and the camera, in
    // radians. 12 and -17 both lie within the range of 18.
    void rotationBarMoved()
    {
        Viewport viewport;
        auto project = makeProject();
        viewport.widget.setModel(project);
        emit viewport.controller->create();

        viewport.bar->setValue(12);
        QCOMPARE(project->simulation()->rotation(), QString("12.000"));
        QCOMPARE(viewport.cycles->getCameraRotation(), 12 * RADIANS_PER_DEGREE);
        viewport.bar->setValue(-17);
        QCOMPARE(project->simulation()->rotation(), QString("-17.000"));
        QCOMPARE(viewport.cycles->getCameraRotation(), -17 * RADIANS_PER_DEGREE);
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("storedZoom");
        QTest::addColumn<bool>("in");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cameraZoom");
        QTest::addColumn<bool>("zoomInEnabled");
        QTest::addColumn<bool>("zoomOutEnabled");

        // The limits are read from a CyclesWidget, so the rows follow them if they change. From
        // 0.9 of the maximum a step of 1.25 would reach 1.125 of it, and from 1.1 of the minimum a
        // step of 0.8 would reach 0.88 of it, so both steps have to stop at the limit.
        const double max = CyclesWidget().getCameraMaxZoom();
        const double min = CyclesWidget().getCameraMinZoom();
        QTest::newRow("in by 1.25") << "2.0" << true << "2.500" << 2.5 << true << true;
        QTest::newRow("out by 0.8") << "1.0" << false << "0.800" << 0.8 << true << true;
        QTest::newRow("in stops at the maximum and disables Zoom In")
            << QString::number(max * 0.9) << true << QString::number(max, 'f', 3) << max << false << true;
        QTest::newRow("out stops at the minimum and disables Zoom Out")
            << QString::number(min * 1.1) << false << QString::number(min, 'f', 3) << min << true << false;
    }

    void zoom()
    {
        QFETCH(QString, storedZoom);
        QFETCH(bool, in);
        QFETCH(QString, text);
        QFETCH(double, cameraZoom);
        QFETCH(bool, zoomInEnabled);
        QFETCH(bool, zoomOutEnabled);

        Viewport viewport;
        auto project = makeProject();
        viewport.widget.setModel(project);
        // Stored after binding, then carried to the camera by the reset signal.
        project->simulation()->setZoom(storedZoom);
        emit viewport.controller->reset();
        // Just inside a limit both actions still have to work; only reaching the limit disables
        // one.
        QVERIFY(viewport.zoomIn->isEnabled());
        QVERIFY(viewport.zoomOut->isEnabled());

        (in ? viewport.zoomIn : viewport.zoomOut)->trigger();
        QCOMPARE(project->simulation()->zoom(), text);
        QCOMPARE(viewport.cycles->getCameraZoom(), cameraZoom);
        QCOMPARE(viewport.zoomIn->isEnabled(), zoomInEnabled);
        QCOMPARE(viewport.zoomOut->isEnabled(), zoomOutEnabled);
    }

    void cameraWrittenBack_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("rotationText");
        QTest::addColumn<QString>("xText");
        QTest::addColumn<QString>("yText");
        QTest::addColumn<QString>("zoomText");

        // 0.3 rad is 17.1887 degrees, written as "17.189". In the next row -0.1 rad is -5.7296
        // degrees, written as "-5.730".
        QTest::newRow("0.3 rad in degrees") << 0.3 << 0.0 << 0.0 << 1.0 << "17.189"
                                            << "0.000"
                                            << "0.000"
                                            << "1.000";
        QTest::newRow("three decimals, rounded") << -0.1 << 1.23456 << -2.0 << 2.3456 << "-5.730"
                                                 << "1.235"
                                                 << "-2.000"
                                                 << "2.346";
    }

    void cameraWrittenBack()
    {
        QFETCH(double, rotation);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, zoom);

        Viewport viewport;
        auto project = makeProject();
        viewport.widget.setModel(project);
        emit viewport.controller->create();
        const int barValue = viewport.bar->value();

        viewport.cycles->setCameraRotation(rotation);
        // The depth of 33 is there to be ignored: x and y are written back, while the record's z
        // must still read "0.0".
        viewport.cycles->setCameraPosition(Position(x, y, 33.0));
        viewport.cycles->setCameraZoom(zoom);
        // Emitted by hand after all three setters, so the widget reads one complete camera and
        // writes it to the record.
        emit viewport.cycles->sceneChanged();

        SimulationData const& data = *project->simulation();
        // QTEST compares with the column of that name in the current row.
        QTEST(data.rotation(), "rotationText");
        QTEST(data.position().x(), "xText");
        QTEST(data.position().y(), "yText");
        QCOMPARE(data.position().z(), QString("0.0"));
        QTEST(data.zoom(), "zoomText");
        // The bar stays where create put it although the camera turned: this path updates the
        // record and leaves the bar alone.
        QCOMPARE(viewport.bar->value(), barValue);
    }

    // Dragging in the viewport turns the print as far as the rotation bar reaches (angle of view 30: 15 degrees
    // each way), and no further.
    void dragStaysWithinTheBar_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<bool>("clamped");
        QTest::addColumn<double>("degrees");
        // Dragging to the right turns towards negative degrees.
        QTest::newRow("far to the right") << 3000 << true << -15.0;
        QTest::newRow("far to the left") << -3000 << true << 15.0;
        // The degrees column is not compared in this row; the test asks only for a turn that is
        // neither zero nor as far as 15.
        QTest::newRow("a little, within the bar") << 10 << false << 0.0;
    }

    void dragStaysWithinTheBar()
    {
        QFETCH(int, dx);
        QFETCH(bool, clamped);
        QFETCH(double, degrees);
        Viewport viewport;
        auto project = makeProject();
        project->simulation()->setAngleOfView("30");
        viewport.widget.setModel(project);
        emit viewport.controller->create();
        QCOMPARE(viewport.bar->maximum(), 15);

        // sendEvent delivers at once, so the record can be read straight after a drag without
        // running the event loop.
        auto send = [&](QEvent::Type type, QPoint const& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, button, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport.cycles, &event);
        };
        QPoint const start(10, 10);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // In steps, as a hand drags: each step is reported on its own.
        int const steps = 10;
        // The last step lands exactly on dx, the point where the button is then released.
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, start + QPoint(dx * i / steps, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);

        double const stored = project->simulation()->rotation().toDouble();
        double const camera = viewport.cycles->getCameraRotation() / RADIANS_PER_DEGREE;
        // The record has three decimals, so rounding alone can part the two by up to 0.0005
        // degrees.
        QVERIFY2(std::abs(stored - camera) < 0.001, qPrintable(QString("%1 / %2").arg(stored).arg(camera)));
        if (clamped) {
            QCOMPARE(project->simulation()->rotation(), QString::number(degrees, 'f', 3));
        } else {
            QVERIFY(stored != 0.0);
            QVERIFY(std::abs(stored) < 15.0);
        }
        // Dragging back turns it back from the bar's end at once.
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Five pixels against the first drag. If the camera had kept turning unseen beyond the
        // bar, so short a move would be used up by the excess and the stored angle would stay at
        // 15.
        send(QEvent::MouseMove, start + QPoint(dx > 0 ? -5 : 5, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        QVERIFY(std::abs(project->simulation()->rotation().toDouble()) < std::abs(stored));
    }

    // A rotation stored beyond the bar stays while the camera does not turn (here a zoom).
    void storedRotationBeyondTheBarKeptByZoom()
    {
        Viewport viewport;
        auto project = makeProject();
        project->simulation()->setAngleOfView("40");
        project->simulation()->setRotation("30");
        viewport.widget.setModel(project);
        emit viewport.controller->create();
        QCOMPARE(viewport.bar->value(), 20);
        const QPointF centre(viewport.cycles->rect().center());
        // An angle delta of 120 is one notch of a common mouse wheel, here turned forward.
        QWheelEvent wheel(centre, centre, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(viewport.cycles, &wheel);
        // The zoom writes the camera back, so "30" becomes "30.000", but the value is not pulled
        // to the bar's end at 20.
        QCOMPARE(project->simulation()->rotation(), QString("30.000"));
        QCOMPARE(viewport.cycles->getCameraRotation(), 30 * RADIANS_PER_DEGREE);
    }

    void wheelZoomWrittenBack()
    {
        Viewport viewport;
        auto project = makeProject();
        viewport.widget.setModel(project);
        emit viewport.controller->create();

        const QPointF centre(viewport.cycles->rect().center());
        QWheelEvent wheel(centre, centre, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(viewport.cycles, &wheel);
        // The record holds the camera's zoom rounded to three decimals, so it is compared with the
        // camera's value in the same format.
        QCOMPARE(project->simulation()->zoom(), QString::number(viewport.cycles->getCameraZoom(), 'f', 3));
        QVERIFY(viewport.cycles->getCameraZoom() > 1.0);
    }

    void reset_data()
    {
        QTest::addColumn<bool>("createFirst");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("value");

        // The stored 4.4 puts the bar at 4. Without create the bar still spans 0 to 0 and can only
        // show 0, though the camera turns by the full 4.4 degrees.
        QTest::newRow("after create: bar follows within its range") << true << 18 << 4;
        QTest::newRow("before create: bar keeps 0 to 0") << false << 0 << 0;
    }

    void reset()
    {
        QFETCH(bool, createFirst);
        QFETCH(int, range);
        QFETCH(int, value);

        Viewport viewport;
        auto project = makeProject();
        viewport.widget.setModel(project);
        if (createFirst)
            emit viewport.controller->create();

        SimulationData& data = *project->simulation();
        data.setRotation("4.4");
        // The z of 99 differs from the interlacing distance of 20, so a camera placed by the
        // stored depth would be noticed.
        data.setPosition(PositionData("1.5", "-0.5", "99"));
        data.setZoom("3.0");
        // The reset signal only reads the record, so no save may be asked for. The Reset button
        // further down is different: it changes the record.
        QSignalSpy saves(&data, &SimulationData::saveRequest);
        emit viewport.controller->reset();

        QCOMPARE(viewport.bar->maximum(), range);
        QCOMPARE(viewport.bar->value(), value);
        QCOMPARE(viewport.cycles->getCameraRotation(), 4.4 * RADIANS_PER_DEGREE);
        // The camera stands at the interlacing distance, never at the stored z.
        QCOMPARE(viewport.cycles->getCameraPosition(), Position(1.5, -0.5, 20.0));
        QCOMPARE(viewport.cycles->getCameraZoom(), 3.0);
        QCOMPARE(saves.count(), 0);

        // The Reset button writes the starting camera and the viewport takes it.
        viewport.widget.findChild<QToolBar*>()->actions().at(2)->trigger();
        QCOMPARE(viewport.cycles->getCameraRotation(), 0.0);
        QCOMPARE(viewport.cycles->getCameraPosition(), Position(0.0, 0.0, 20.0));
        QCOMPARE(viewport.cycles->getCameraZoom(), 1.0);
        // Holds in both rows, since 0 lies within the range of 18 as well as within 0 to 0.
        QCOMPARE(viewport.bar->value(), 0);
    }

    void pause()
    {
        Viewport viewport;
        QVERIFY(!viewport.cycles->isPaused());
        // Sent twice because pause sets a state and neither toggles nor counts: after two requests
        // to pause, a single false must resume.
        emit viewport.controller->pause(true);
        emit viewport.controller->pause(true);
        QVERIFY(viewport.cycles->isPaused());
        emit viewport.controller->pause(false);
        QVERIFY(!viewport.cycles->isPaused());
    }

    void samplesFromSettings_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<unsigned int>("samples");

        // 12 is taken as it is, 3 is raised to 5, and 65536 is lowered to 100. Cut to 16 bits,
        // 65536 would be 0, so the value has to be limited before any such narrowing.
        QTest::newRow("in range") << QVariant(12) << 12u;
        QTest::newRow("below the range") << QVariant(3) << 5u;
        QTest::newRow("65536 is not 0") << QVariant(65536) << 100u;
        QTest::newRow("missing gives the default") << QVariant() << 40u;
    }

    void samplesFromSettings()
    {
        QFETCH(QVariant, setting);
        QFETCH(unsigned int, samples);

        // Written before the viewport is built, so the widget finds the row's value whenever it
        // reads the setting.
        setOnlineSamples(setting);
        Viewport viewport;
        viewport.showSmall();
        viewport.widget.setModel(makeProject());
        emit viewport.controller->create();
        QTRY_COMPARE(viewport.cycles->currentSamples(), samples);
        // Reaching the count is not enough: the pause gives the renderer time to go on, and the
        // same count afterwards proves that it stopped there.
        QTest::qWait(50);
        QCOMPARE(viewport.cycles->currentSamples(), samples);
        // Puts back the single sample, so later tests do not trace with this row's count.
        setOnlineSamples(1);
    }

    // Binding the same project again keeps the picture on screen, while another project drops it,
    // so that no frame of the old print is shown for the new one.
    void projectRebound()
    {
        Viewport viewport;
        viewport.showSmall();
        auto project = makeProject();
        viewport.widget.setModel(project);
        emit viewport.controller->create();
        // A frame must exist first; without one the check after the second project would pass on a
        // viewport that never rendered.
        QTRY_VERIFY(!viewport.cycles->currentFrame().isNull());

        viewport.widget.setModel(project);
        QVERIFY(!viewport.cycles->currentFrame().isNull());

        viewport.widget.setModel(makeProject());
        QVERIFY(viewport.cycles->currentFrame().isNull());
    }

    // Margins that leave no content must not give the renderer a sheet of infinite or negative size.
    void contentLeftByMargins_data()
    {
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("layoutOption");
        QTest::addColumn<bool>("registrationVisible");
        QTest::addColumn<bool>("empty");

        // The content is the page width less both margins: 4 - 2 * 0.5 leaves 3 in, a margin of 2
        // leaves 0, and 2.5 leaves -1. With the registration shown the whole page counts, so a
        // margin of 2 still leaves something to trace.
        QTest::newRow("content left") << "0.5"
                                      << "crop" << false << false;
        QTest::newRow("half the width, crop: no content") << "2"
                                                          << "crop" << false << true;
        QTest::newRow("half the width, fit: no content") << "2"
                                                         << "fit" << false << true;
        QTest::newRow("more than half: negative content") << "2.5"
                                                          << "crop" << false << true;
        QTest::newRow("no content but registration shown: whole page") << "2"
                                                                       << "crop" << true << false;
    }

    void contentLeftByMargins()
    {
        QFETCH(QString, margin);
        QFETCH(QString, layoutOption);
        QFETCH(bool, registrationVisible);
        QFETCH(bool, empty);

        Viewport viewport;
        viewport.showSmall();
        auto project = makeProject();
        project->print()->setMarginWidth(margin);
        // Text other than "fit" selects CROP.
        project->print()->setLayoutOption(layoutOption == "fit" ? LayoutOption::FIT : LayoutOption::CROP);
        project->simulation()->setRegistrationVisible(registrationVisible);
        viewport.widget.setModel(project);

        // Attached before create, so that a frame finished early is not missed.
        QSignalSpy frames(viewport.cycles, &CyclesWidget::frameRendered);
        emit viewport.controller->create();
        // The signal is expected without content too; what then tells the cases apart is whether
        // currentFrame() is null.
        QVERIFY(frames.wait(10000));
        const QImage frame = viewport.cycles->currentFrame();
        QCOMPARE(frame.isNull(), empty);
        // The frame is in device pixels, so the widget's size is scaled by the pixel ratio before
        // comparing. The centre pixel is tested because the camera stands at x 0 and y 0, in front
        // of the middle of the print.
        if (!empty) {
            // The print itself is traced: not a plain fill of the background colour.
            QCOMPARE(frame.size(), viewport.cycles->size() * viewport.cycles->devicePixelRatioF());
            QVERIFY(frame.pixel(frame.width() / 2, frame.height() / 2) != QColor("#204060").rgb());
        }
        // The camera is set either way.
        QCOMPARE(viewport.cycles->getCameraPosition(), Position(0.0, 0.0, 20.0));
    }
};

ONDRIX_TEST_MAIN(TestSimulationRenderWidget)
#include "tst_simulationrenderwidget.moc"
