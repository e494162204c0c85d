/*
 * Tests the depth tool: its validation, the geometry that projects two crosses in space onto the
 * page, its mouse and wheel input, its painting, and its wiring into the mediator and the main
 * window. Most tests build a DepthTool fixture, which paints once because the tool takes its
 * viewport from the last paint, and then send events straight to the widget and read the crosses
 * back. Page positions are in inches from the page centre, with 80 pixels to the inch, while depth
 * z is measured from the print and is compared as a parallax. The tool moves between hover, wheel,
 * cross drag and parallax drag modes, so a pointer move usually has to come before a wheel or
 * press event.
 */
#include "TestSupport.h"
#include "ToolsFixture.h"

#include "Config.h"
#include "OndrixWindow.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "gui/AnaglyphImagePreviewWidget.h"
#include "gui/AnaglyphListView.h"
#include "gui/ImageListViewModel.h"
#include "gui/ThumbImagePreviewWidget.h"
#include "tools/AnaglyphListDepthToolMediator.h"
#include "tools/BandingsToolPlugin.h"
#include "tools/DefaultImageFilter.h"
#include "tools/DepthToolPlugin.h"
#include "tools/MarginsPlugin.h"

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QWheelEvent>

#include <cmath>

namespace {
// Counts the tool's repaints, which the pair binding asks for.
class CountingDepthTool : public DepthToolPlugin
{
public:
    CountingDepthTool() : DepthToolPlugin(nullptr) {}
    // Counts and then passes the call on, so the tool under test still repaints as usual.
    void repaint() override
    {
        ++repaints;
        DepthToolPlugin::repaint();
    }
    int repaints = 0;
};

// A depth tool on a 10 x 5 inch page shown as 800 x 400 pixels in a 1000 x 500 image widget.
struct DepthTool
{
    // The model is set before the tool is enabled, and the picture is taken last, since input
    // tests need the viewport it leaves behind.
    explicit DepthTool(ToolSetup const& setup = ToolSetup()) : project(makeToolProject(setup)), view(makeImageWidget())
    {
        tool = new CountingDepthTool;
        attach(*view, tool);
        tool->setModel(project);
        tool->setEnabled(true);
        // The viewport comes from the last paint: (0, 0)-(999, 499).
        shot(*view);
    }

    // sendEvent delivers the event before it returns, so a test can read the tool's state on the
    // next line. A move has no button of its own and lists the held ones in buttons; a release
    // names the button but no longer lists it as held.
    void send(QEvent::Type type, QPoint const& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void move(QPoint const& at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void press(QPoint const& at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void release(QPoint const& at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // The pixel delta is left empty, so the tool has only the angle to go by. No button is
    // reported as held, not even when a test turns the wheel during a drag.
    void wheel(QPoint const& at, QPoint const& angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view.get(), &event);
    }
    // Three decimals in a string hide the rounding error that repeated steps of 0.1 build up, so
    // results can be compared exactly.
    QString parallax(int cross) const
    {
        return QString::number(tool->depthToParallax(tool->getCrosses().at(cross).z), 'f', 3);
    }

    std::shared_ptr<ProjectData> project;
    std::unique_ptr<ImageWidget> view;
    CountingDepthTool* tool;
};

// The tolerance is absolute, which also works around zero, where QCOMPARE's relative one is of no
// use. QFAIL returns from this helper alone: the test is marked as failed, but the caller goes on
// with its next line.
void compareDouble(double actual, double expected, double tolerance = 1e-6)
{
    // Written as a negated <= so that a NaN, for which each comparison is false, fails too.
    if (!(std::abs(actual - expected) <= tolerance))
        QFAIL(qPrintable(QString("%1 differs from %2").arg(actual, 0, 'g', 12).arg(expected, 0, 'g', 12)));
}

std::shared_ptr<FileData> picture(int i)
{
    auto file = std::make_shared<FileData>();
    file->setFilePath(QString("/pictures/extra%1.png").arg(i));
    return file;
}
} // namespace

class DepthToolTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The window test below writes to the settings file, so a path has
    // to exist by then; one that is already set is kept.
    void initTestCase()
    {
        if (Config::getSettingsFile().isEmpty())
            Config::setSettingsFile(
                QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("settings.ini"));
    }

    void validatorMessages_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        QTest::addColumn<QStringList>("expected");
        auto row = addToolRow;
        row("valid", [](ToolSetup&) {}, {});
        row("distance below 5", [](ToolSetup& s) { s.distance = "4"; },
            {"Interlacing distance must be between 5 and 200."});
        // Both ends of the range are allowed, hence the rows for 5 and 200 next to the one for 4.
        row("distance 5 passes", [](ToolSetup& s) { s.distance = "5"; }, {});
        row("distance 200 passes", [](ToolSetup& s) { s.distance = "200"; }, {});
        row("angle empty", [](ToolSetup& s) { s.angle = ""; }, {"Angle of view is mandatory."});
        row("angle abc", [](ToolSetup& s) { s.angle = "abc"; }, {"Angle of view is not a number."});
        row("angle nan", [](ToolSetup& s) { s.angle = "nan"; }, {"Angle of view is not a number."});
        row("resolution 9.5", [](ToolSetup& s) { s.horizontal = "9.5"; },
            {"Horizontal resolution must be between 10 and 10353."});
        row("resolution 10 passes", [](ToolSetup& s) { s.horizontal = "10"; }, {});
        row("height empty", [](ToolSetup& s) { s.height = ""; }, {"Height is mandatory."});
        // Three faults in one setup pin the order of the report: distance before pitch, pitch
        // before pictures.
        row("distance, pitch and pictures, in order",
            [](ToolSetup& s) { s.distance = "", s.pitch = "0", s.pictures = 1; },
            {"Interlacing distance is mandatory.", "Optical pitch must be between 1 and 1000.",
             "Minimum 2 images required."});
        row("negative outside margins", [](ToolSetup& s) { s.width = "1", s.marginWidth = "-0.5", s.outside = true; },
            {"Margin left/right must not be negative."});
        // Inside margins are taken off the page: the height of 5 less 2 * 2.5 leaves 0 for the
        // image.
        row("inside margins leave no content", [](ToolSetup& s) { s.marginHeight = "2.5"; },
            {"Margin top/bottom leaves no room for the image."});
        row("no pictures", [](ToolSetup& s) { s.pictures = 0; }, {"Minimum 2 images required."});
    }

    void validatorMessages()
    {
        QFETCH(ToolSetup, setup);
        QFETCH(QStringList, expected);
        DepthToolValidator validator(nullptr);
        // With no model there is nothing to object to, so validation passes.
        validator.validate();
        QVERIFY(validator.isValid());
        validator.setModel(makeToolProject(setup));
        // Holds for the faulty setups as well: setting the model does not validate by itself, and
        // the errors appear after the explicit validate below.
        QVERIFY(validator.isValid());
        validator.validate();
        QCOMPARE(validator.getErrors().errors, expected);
    }

    void validatorLocale()
    {
        ToolSetup setup;
        setup.width = "0.4";
        DepthToolValidator validator(nullptr);
        validator.setModel(makeToolProject(setup));
        // A default constructed QLocale takes on the current default, which makes it the value to
        // restore.
        QLocale const saved;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        validator.validate();
        // Restored before the comparison, because a failing QCOMPARE leaves the function and the
        // later tests would then run in French.
        QLocale::setDefault(saved);
        // The input keeps its decimal point under a French locale; just the number shown in the
        // message gets the comma.
        QCOMPARE(validator.getErrors().errors, QStringList{"Width must be between 0,5 and 100."});
    }

    // The picture count includes disabled pictures, but the viewpoints need two enabled ones.
    void enabledPictures_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two, one disabled") << 2 << 1 << QStringList{"Minimum 2 enabled images required."};
        QTest::newRow("two, both disabled") << 2 << 2 << QStringList{"Minimum 2 enabled images required."};
        QTest::newRow("three, one disabled") << 3 << 1 << QStringList{};
    }

    void enabledPictures()
    {
        QFETCH(int, pictures);
        QFETCH(int, disabled);
        QFETCH(QStringList, expected);
        ToolSetup setup;
        setup.pictures = pictures;
        DepthTool depth(setup);
        // Disabled after the tool has got its project, so the errors below also depend on the tool
        // noticing the change.
        for (int i = 0; i < disabled; ++i)
            depth.project->print()->image()->files()->item(i)->setEnabled(false);
        QCOMPARE(depth.tool->getErrors().errors, expected);
        QCOMPARE(depth.tool->getErrors().title, QString("Depth Tool requirements"));
        // Whatever is asked, every value stays defined.
        for (int row = 0; row < pictures; ++row)
            QVERIFY(std::isfinite(depth.tool->viewpoint(row)));
        depth.tool->setLeftIndex(0);
        depth.tool->setRightIndex(1);
        DepthToolPlugin::Location2D const projected =
            depth.tool->findCrossProjection(DepthToolPlugin::Location3D{1, 1, 2}, 0);
        QVERIFY(std::isfinite(projected.x));
    }

    // Pictures inserted, removed, enabled, disabled or reset revalidate at once.
    void validityFollowsThePictureList()
    {
        ToolSetup setup;
        setup.pictures = 3;
        DepthTool depth(setup);
        // The same list is edited throughout. It is emptied and filled again but never replaced,
        // so the reference and the tool's connections stay with one object.
        FilesData& files = *depth.project->print()->image()->files();
        files.remove(0);
        QVERIFY(depth.tool->isValid());
        files.remove(0);
        QCOMPARE(depth.tool->getErrors().errors, QStringList{"Minimum 2 images required."});
        files.append(picture(1));
        QVERIFY(depth.tool->isValid());
        // Two pictures are still listed, so the message changes from the one about the count to
        // the one about enabled pictures.
        files.item(0)->setEnabled(false);
        QCOMPARE(depth.tool->getErrors().errors, QStringList{"Minimum 2 enabled images required."});
        files.item(0)->setEnabled(true);
        QVERIFY(depth.tool->isValid());
        files.clear();
        QCOMPARE(depth.tool->getErrors().errors, QStringList{"Minimum 2 images required."});
        // A margin edit revalidates too, without moving the crosses.
        files.append(picture(2));
        files.append(picture(3));
        // The tool is switched off first: validation has to follow the project even while the tool
        // is not shown.
        depth.tool->setEnabled(false);
        depth.project->print()->setMarginWidth("-1");
        emit depth.project->print()->layoutChanged();
        QCOMPARE(depth.tool->getErrors().errors, QStringList{"Margin left/right must not be negative."});
    }

    void resetPlacesTheCrosses()
    {
        DepthTool depth;
        auto const& crosses = depth.tool->getCrosses();
        QCOMPARE(crosses.size(), 2);
        // A reset puts the crosses a quarter of the page width to each side of the centre: 10 / 4
        // is 2.5.
        compareDouble(crosses.at(0).x, -2.5);
        compareDouble(crosses.at(1).x, 2.5);
        QCOMPARE(crosses.at(0).z, 0.0);
        QCOMPARE(depth.tool->currentCrossIndex(), 0);
        depth.tool->setLeftIndex(2);
        depth.tool->setRightIndex(7);
        // A point on the print projects onto itself for every picture.
        for (auto const& cross : crosses)
            compareDouble(depth.tool->findCrossProjection(cross, 2).x, depth.tool->findCrossProjection(cross, 7).x);
    }

    void pageToScreen_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QPoint>("expected");
        // The centre of the page lies in the centre of the widget. A quarter left is 500 - 2.5 *
        // 80 = 300, and y grows downwards: 250 + 1.25 * 80 = 350.
        QTest::newRow("page centre") << 0.0 << 0.0 << QPoint(500, 250);
        QTest::newRow("a quarter left") << -2.5 << 0.0 << QPoint(300, 250);
        QTest::newRow("lower right") << 2.5 << 1.25 << QPoint(700, 350);
        // The offset from the page's top left corner at (100, 50) is held to a million pixels each
        // way: 100 + 1000000 and 50 - 1000000. Converting 1e300 to an int without such a limit
        // would be undefined.
        QTest::newRow("far away stays an int") << 1e300 << -1e300 << QPoint(1000100, -999950);
    }

    void pageToScreen()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QPoint, expected);
        DepthTool depth;
        QCOMPARE(depth.tool->locationToPoint(DepthToolPlugin::Location2D{x, y}), expected);
    }

    // d = 20, angle of view 30 degrees: B = 10.717968; rows 4 and 5 of ten at -+0.595443.
    void projection()
    {
        DepthTool depth;
        // B is 2 * 20 * tan(15 degrees). Ten pictures make nine steps of 1.190885 from -B / 2, so
        // row 4 lies at -5.358984 + 4 * 1.190885 = -0.595443.
        compareDouble(depth.tool->viewpoint(4), -0.595443);
        compareDouble(depth.tool->viewpoint(5), 0.595443);
        compareDouble(depth.tool->viewpoint(0), -10.717968 / 2);
        compareDouble(depth.tool->viewpoint(9), 10.717968 / 2);
        DepthToolPlugin::Location3D const front{0, 0, 2};
        // An eye at v sees a point at x = 0 and depth z on the print at v * (1 - d / (d - z)).
        // With d = 20 and z = 2 that is -v / 9, so the mark lies on the side opposite to the eye:
        // 0.595443 / 9 = 0.066160.
        compareDouble(depth.tool->findCrossProjection(front, 4).x, 0.066160);
        compareDouble(depth.tool->findCrossProjection(front, 5).x, -0.066160);
        // Only x depends on the eye; y passes through unchanged even for a point in front of the
        // print.
        QCOMPARE(depth.tool->findCrossProjection(DepthToolPlugin::Location3D{1, 1.5, 2}, 4).y, 1.5);
    }

    // The enabled pictures are spread evenly over the stereo base, whichever are disabled.
    void viewpointsOfEnabledPictures()
    {
        DepthTool depth;
        double const base = 10.717968;
        FilesData& files = *depth.project->print()->image()->files();
        files.item(0)->setEnabled(false);
        // With row 0 disabled, row 1 becomes the outermost picture and takes over the end of the
        // base.
        compareDouble(depth.tool->viewpoint(1), -base / 2);
        compareDouble(depth.tool->viewpoint(9), base / 2);
        files.item(0)->setEnabled(true);
        files.item(5)->setEnabled(false);
        // Neighbours of a disabled picture are one step of the nine apart, not two.
        compareDouble(depth.tool->viewpoint(6) - depth.tool->viewpoint(4), base / 8);
        compareDouble(depth.tool->viewpoint(0), -base / 2);
        compareDouble(depth.tool->viewpoint(9), base / 2);
        // A disabled picture still gets a viewpoint, which has to lie strictly between those of
        // its neighbours.
        double const disabled = depth.tool->viewpoint(5);
        QVERIFY(disabled > depth.tool->viewpoint(4) && disabled < depth.tool->viewpoint(6));
    }

    void parallaxOfTheDepthOfField()
    {
        DepthTool depth;
        // The two conversions undo each other, so the next line feeds the depth back and expects
        // the parallax of 1 again.
        compareDouble(depth.tool->parallaxToDepth(1.0), 0.746410);
        compareDouble(depth.tool->depthToParallax(0.746410), 1.0);
        // Values run from -1 to 1 over the allowed parallax of 5 each way: 2.5 / 5 is 0.5, and -1
        // * 5 is -5.
        QCOMPARE(depth.tool->parallaxToValue(2.5), 0.5);
        QCOMPARE(depth.tool->valueToParallax(-1.0), -5.0);
    }

    void wheelChangesParallax_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("expected");
        // One event is one step of 0.1, and turning away from the user makes the parallax
        // negative.
        QTest::newRow("ten steps away from the user") << 10 << QPoint(0, 120) << false << "-1.000";
        // Ten events of 15 give as much as ten of 120: the sign of the angle counts, not its size.
        QTest::newRow("ten steps toward the user") << 10 << QPoint(0, -15) << false << "1.000";
        QTest::newRow("two large steps") << 2 << QPoint(0, 120) << true << "-1.000";
        // With Control held a step is 0.5, so 14 of them would reach -7 and are stopped at -5.
        QTest::newRow("large steps stop at the limit") << 14 << QPoint(0, 120) << true << "-5.000";
        QTest::newRow("a horizontal scroll changes nothing") << 5 << QPoint(120, 0) << false << "0.000";
        QTest::newRow("a touchpad's begin and end change nothing") << 5 << QPoint(0, 0) << false << "0.000";
    }

    void wheelChangesParallax()
    {
        QFETCH(int, events);
        QFETCH(QPoint, angle);
        QFETCH(bool, control);
        QFETCH(QString, expected);
        DepthTool depth;
        // Rows 4 and 5 lie at equal distances left and right of the centre, which makes the
        // midpoint check below independent of the viewpoints.
        depth.tool->setLeftIndex(4);
        depth.tool->setRightIndex(5);
        // The wheel acts on a cross near the pointer, so the pointer goes to the first one
        // beforehand.
        depth.move(QPoint(300, 250));
        for (int i = 0; i < events; ++i)
            depth.wheel(QPoint(300, 250), angle, control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(depth.parallax(0), expected);
        QCOMPARE(depth.parallax(1), QString("0.000"));
        // An event that changes nothing must not start an adjustment either, so the mode stays
        // HOVER in those rows.
        QCOMPARE(depth.tool->getMode(),
                 expected == "0.000" ? int(DepthToolPlugin::HOVER) : int(DepthToolPlugin::WHEEL));
        // The cross stays where it is seen: the midpoint of its two marks does not move.
        auto const& cross = depth.tool->getCrosses().at(0);
        // To stay in place on the print, x has to shrink or grow with the depth by (d - z) / d. At
        // d = 20 and z = 2, for example, a cross seen at -2.5 would have x = -2.25.
        double const seen =
            (depth.tool->findCrossProjection(cross, 4).x + depth.tool->findCrossProjection(cross, 5).x) / 2;
        compareDouble(seen, -2.5);
        // A pointer move ends the adjustment.
        depth.move(QPoint(305, 250));
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::HOVER));
    }

    void wheelAdjustmentEndsAfterASecond()
    {
        DepthTool depth;
        depth.move(QPoint(700, 250));
        depth.wheel(QPoint(700, 250), QPoint(0, -120));
        QCOMPARE(depth.tool->currentCrossIndex(), 1);
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::WHEEL));
        // This macro runs the event loop while it waits, which lets the tool's timer fire. The
        // limit of 3 seconds leaves room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(depth.tool->getMode(), int(DepthToolPlugin::HOVER), 3000);
    }

    void dragMovesTheCross()
    {
        DepthTool depth;
        // Grabbed 2 pixels right of and 1 below the centre, to show that the offset is kept during
        // the drag.
        depth.move(QPoint(302, 251));
        depth.press(QPoint(302, 251));
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::MOVE_CROSS));
        QCOMPARE(depth.view->cursor().shape(), Qt::BlankCursor);
        depth.move(QPoint(342, 271), Qt::LeftButton);
        // 80 pixels per inch on the page.
        compareDouble(depth.tool->getCrosses().at(0).x, -2.0);
        compareDouble(depth.tool->getCrosses().at(0).y, 0.25);
        depth.release(QPoint(342, 271));
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::HOVER));
        QCOMPARE(depth.view->cursor().shape(), Qt::ArrowCursor);
    }

    // During a drag the wheel acts on the dragged cross only; the other keeps its place.
    void wheelDuringADrag()
    {
        DepthTool depth;
        depth.move(QPoint(300, 250));
        depth.press(QPoint(300, 250));
        depth.move(QPoint(320, 250), Qt::LeftButton);
        // The wheel is turned over the second cross on purpose: the position of the event must not
        // change which cross is being edited.
        depth.wheel(QPoint(700, 250), QPoint(0, -120));
        QCOMPARE(depth.tool->currentCrossIndex(), 0);
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::MOVE_CROSS));
        QCOMPARE(depth.parallax(0), QString("0.100"));
        compareDouble(depth.tool->getCrosses().at(1).x, 2.5);
        QCOMPARE(depth.tool->getCrosses().at(1).z, 0.0);
        // The drag goes on after the wheel, and moving the cross sideways has to keep its new
        // depth.
        depth.move(QPoint(340, 250), Qt::LeftButton);
        QCOMPARE(depth.parallax(0), QString("0.100"));
        depth.release(QPoint(340, 250));
        QCOMPARE(depth.tool->getCrosses().size(), 2);
    }

    void pressFarFromTheCrosses()
    {
        DepthTool depth;
        auto const before = depth.tool->getCrosses();
        // The page centre is 200 pixels from both crosses, so the press takes hold of neither and
        // the drag has no effect.
        depth.move(QPoint(500, 250));
        depth.press(QPoint(500, 250));
        depth.move(QPoint(520, 260), Qt::LeftButton);
        depth.release(QPoint(520, 260));
        QCOMPARE(depth.tool->getCrosses().at(0).x, before.at(0).x);
        QCOMPARE(depth.tool->getCrosses().at(1).x, before.at(1).x);
        // 64 pixels is already too far.
        depth.move(QPoint(364, 250));
        depth.wheel(QPoint(364, 250), QPoint(0, 120));
        QCOMPARE(depth.parallax(0), QString("0.000"));
        depth.move(QPoint(363, 250));
        depth.wheel(QPoint(363, 250), QPoint(0, 120));
        QCOMPARE(depth.parallax(0), QString("-0.100"));
    }

    void controllerFollowsThePointer_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("expected");
        // The height of the view maps to the whole range: parallax is (2 * y / 500 - 1) * 5. At y
        // = 300 that is 0.2 * 5 = 1, and positions outside the view are held to the limits.
        QTest::newRow("top edge") << 0 << "-5.000";
        QTest::newRow("above the view") << -40 << "-5.000";
        QTest::newRow("middle") << 250 << "0.000";
        QTest::newRow("three fifths") << 300 << "1.000";
        QTest::newRow("bottom edge") << 500 << "5.000";
    }

    void controllerFollowsThePointer()
    {
        QFETCH(int, y);
        QFETCH(QString, expected);
        DepthTool depth;
        depth.move(QPoint(10, 100));
        // The press is at y = 100, away from the controller at 250, so the strip along the left
        // edge takes the press at other heights too. With no cross near the pointer, the current
        // one, index 0, is adjusted.
        depth.press(QPoint(10, 100));
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::MOVE_PARALLAX));
        depth.move(QPoint(10, y), Qt::LeftButton);
        QCOMPARE(depth.parallax(0), expected);
        depth.release(QPoint(10, y));
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::HOVER));
        // The release puts the real pointer back where the press began, whatever height the drag
        // ended at.
        QCOMPARE(QCursor::pos(), depth.view->mapToGlobal(QPoint(10, 100)));
    }

    // The projection divides by d - z: a cross never reaches the viewer.
    void depthStaysBelowTheViewingDistance()
    {
        ToolSetup setup;
        setup.distance = "5";
        setup.pitch = "10";
        setup.horizontal = "300";
        DepthTool depth(setup);
        // The limit is raised so that the depth is stopped by the viewing distance. 60 steps of
        // 0.5 would give 30, more than enough to reach the limit of 20.
        depth.tool->setMaxParallax(20);
        depth.move(QPoint(300, 250));
        for (int i = 0; i < 60; ++i)
            depth.wheel(QPoint(300, 250), QPoint(0, -120), Qt::ControlModifier);
        double const z = depth.tool->getCrosses().at(0).z;
        QVERIFY(z < 5.0);
        // The lower bound shows that the wheel did drive the cross close to the viewer; otherwise
        // the check above would prove nothing.
        QVERIFY(z > 4.0);
        for (int row : {0, 4, 9})
            QVERIFY(std::isfinite(depth.tool->findCrossProjection(depth.tool->getCrosses().at(0), row).x));
        QImage const image = shot(*depth.view);
        QVERIFY(!image.isNull());
    }

    // While the view shows no picture there is no page: input is ignored and the crosses are kept.
    void emptyViewIgnoresInput()
    {
        // The crosses were placed while there was a picture, so there is a known position to keep
        // once it is gone.
        DepthTool depth;
        depth.view->setPixmap(QPixmap());
        depth.move(QPoint(300, 250));
        depth.press(QPoint(300, 250));
        depth.move(QPoint(340, 260), Qt::LeftButton);
        depth.wheel(QPoint(340, 260), QPoint(0, 120));
        depth.release(QPoint(340, 260));
        QCOMPARE(depth.tool->getMode(), int(DepthToolPlugin::HOVER));
        compareDouble(depth.tool->getCrosses().at(0).x, -2.5);
        QCOMPARE(depth.parallax(0), QString("0.000"));
        QImage const bare = shot(*depth.view);
        // With the tool off the widget has to look the same as before, which shows that the
        // enabled tool painted nothing.
        depth.tool->setEnabled(false);
        QCOMPARE(shot(*depth.view), bare);
    }

    void paintsTheCrossesAndTheScale()
    {
        DepthTool depth;
        depth.view->setAutoFillBackground(true);
        QImage const image = shot(*depth.view);
        // Both marks of a cross on the print coincide: red and cyan screened together give white centre lines.
        auto near = [&](QPoint const& at, auto predicate) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (predicate(QColor(image.pixel(at + QPoint(dx, dy)))))
                        return true;
            return false;
        };
        // The probes lie 10 pixels outwards from the centres at 300 and 700 and look for the dark
        // edge of each cross.
        QVERIFY(near(QPoint(290, 250), [](QColor const& c) { return c.value() < 100; }));
        QVERIFY(near(QPoint(710, 250), [](QColor const& c) { return c.value() < 100; }));
        // The scale's ticks -4..4 at y = 50 + 50 i; the controller at parallax 0 in the middle.
        QColor const tick(image.pixel(15, 50));
        QCOMPARE(tick.rgb(), QColor(Qt::gray).rgb());
        QVERIFY(near(QPoint(13, 250), [](QColor const& c) { return c.value() > 240; }));
    }

    // The 3D ruler joins the two crosses' marks of each eye and labels them with their distance in space.
    void rulerJoinsTheCrosses()
    {
        DepthTool depth;
        QImage const without = shot(*depth.view);
        depth.tool->setRulerEnabled(true);
        QImage const with = shot(*depth.view);
        // Between the crosses at (300, 250) and (700, 250), away from their marks and labels.
        int tinted = 0;
        int dots = 0;
        // The scan starts and ends 40 pixels from the centres, to keep clear of the crosses
        // themselves.
        for (int x = 340; x <= 660; ++x) {
            QColor const before(without.pixel(x, 250));
            // The row is plain white without the ruler, so whatever tint is found in the second
            // picture comes from it.
            QCOMPARE(before, QColor(Qt::white));
            QColor const after(with.pixel(x, 250));
            // Both translucent outlines multiplied over the white page: red (255, 191, 191), then cyan, give grey.
            if (std::abs(after.red() - 191) <= 2 && after.green() == after.red() && after.blue() == after.red())
                ++tinted;
            // The dotted red and cyan lines screened over them give white.
            else if (after == QColor(Qt::white))
                ++dots;
        }
        QVERIFY2(tinted > 100, qPrintable(QString::number(tinted)));
        QVERIFY2(dots > 50, qPrintable(QString::number(dots)));
        // The label "5.000\"" stands beside the middle of the line, on the side of its normal: the line runs from the
        // second cross (the first of equal depth drawn) to the first, so below it. Whole, its last digits too.
        auto darkIn = [](QImage const& image, QRect const& area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (QColor(image.pixel(x, y)).value() < 100)
                        ++count;
            return count;
        };
        // The label is checked in two halves that meet at x = 500. Both need dark pixels, so a
        // label cut off after its first digits fails on the right.
        QRect const leftHalf(QPoint(460, 254), QPoint(499, 282));
        QRect const rightHalf(QPoint(500, 254), QPoint(540, 282));
        for (QRect const& half : {leftHalf, rightHalf}) {
            QCOMPARE(darkIn(without, half), 0);
            QVERIFY2(darkIn(with, half) > 20, qPrintable(QString::number(darkIn(with, half))));
            // 36 pixels higher the area covers rows 218 to 246, on the other side of the line,
            // where the label must not appear.
            QCOMPARE(darkIn(with, half.translated(0, -36)), 0);
        }
    }

    void actions()
    {
        DepthTool depth;
        depth.tool->setEnabled(false);
        // The order is relied on below: 0 switches the tool, 1 resets and 2 toggles the ruler.
        auto const actions = depth.tool->actions();
        QCOMPARE(actions.size(), 3);
        QStringList tips;
        for (QAction* action : actions)
            tips << action->toolTip();
        QCOMPARE(tips, (QStringList{"Depth Tool", "Reset", "3D Ruler"}));
        // Reset and ruler are offered just while the tool is on.
        QVERIFY(actions.at(0)->isVisible() && !actions.at(1)->isVisible() && !actions.at(2)->isVisible());
        actions.at(0)->trigger();
        QVERIFY(depth.tool->isEnabled());
        QVERIFY(actions.at(1)->isVisible() && actions.at(2)->isVisible());
        actions.at(2)->trigger();
        QVERIFY(depth.tool->isRulerEnabled());
        // Gives the first cross a depth, so that the reset has something to undo.
        depth.move(QPoint(300, 250));
        depth.wheel(QPoint(300, 250), QPoint(0, 120));
        QCOMPARE(depth.parallax(0), QString("-0.100"));
        actions.at(1)->trigger();
        QCOMPARE(depth.parallax(0), QString("0.000"));
        actions.at(0)->trigger();
        QVERIFY(!depth.tool->isEnabled());
        QVERIFY(!actions.at(1)->isVisible());
    }

    void sceneEditsReset()
    {
        DepthTool depth;
        depth.move(QPoint(300, 250));
        depth.wheel(QPoint(300, 250), QPoint(0, 120));
        // No signal is sent by hand here, unlike for the print data below: the tool is reached by
        // the setter alone.
        depth.project->simulation()->setInterlacingDistance("30");
        QCOMPARE(depth.parallax(0), QString("0.000"));
        depth.wheel(QPoint(300, 250), QPoint(0, 120));
        depth.project->print()->setWidth("20");
        emit depth.project->print()->dataChanged();
        // The page is now 20 inches wide, and a quarter of it is 5.
        compareDouble(depth.tool->getCrosses().at(0).x, -5.0);
        // The old project no longer reaches the tool: its edits neither revalidate, nor move, nor repaint.
        auto old = depth.project;
        depth.tool->setModel(makeToolProject(ToolSetup()));
        depth.move(QPoint(300, 250));
        depth.wheel(QPoint(300, 250), QPoint(0, 120));
        QCOMPARE(depth.parallax(0), QString("-0.100"));
        // Taken after the wheel, whose own repaints must not count.
        int const repaints = depth.tool->repaints;
        old->simulation()->setAngleOfView("35");
        old->simulation()->setInterlacingDistance("25");
        emit old->print()->dataChanged();
        QCOMPARE(depth.tool->repaints, repaints);
        QCOMPARE(depth.parallax(0), QString("-0.100"));
        QVERIFY(depth.tool->isValid());
    }

    // A page the tool could not use left the crosses on it at its centre, or at NaN; once the page is usable
    // again they start where a reset puts them.
    void crossesPlacedWhenThePageBecomesUsable_data()
    {
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("message");
        QTest::newRow("margin not a number") << "nan"
                                             << "Margin left/right is not a number.";
        // 10 + 2 * -5 leaves a page 0 inches wide.
        QTest::newRow("outside margins that take the whole page") << "-5"
                                                                  << "Margin left/right must not be negative.";
    }

    void crossesPlacedWhenThePageBecomesUsable()
    {
        QFETCH(QString, margin);
        QFETCH(QString, message);
        ToolSetup setup;
        setup.outside = true;
        DepthTool depth(setup);
        depth.move(QPoint(700, 250));
        depth.wheel(QPoint(700, 250), QPoint(0, 120));
        // The second cross is made current on purpose, so that index 0 at the end shows a full
        // reset.
        QCOMPARE(depth.tool->currentCrossIndex(), 1);
        PrintData& print = *depth.project->print();
        print.setMarginWidth(margin);
        emit print.layoutChanged();
        QCOMPARE(depth.tool->getErrors().errors, QStringList{message});
        // A scene edit resets the crosses on the page that cannot be used.
        depth.project->simulation()->setInterlacingDistance("30");
        // Negated so that NaN passes as well as 0: both count as not being in the regular place.
        QVERIFY(!(std::abs(depth.tool->getCrosses().at(0).x + 2.5) < 1e-6));
        // Input on the unusable page; nothing it does may survive the placing below.
        depth.wheel(QPoint(500, 250), QPoint(0, 120));
        print.setMarginWidth("");
        // A layout change on its own leaves the crosses alone, as the end of this test shows. Here
        // it places them, because the page has just gone from unusable to usable.
        emit print.layoutChanged();
        QVERIFY(depth.tool->isValid());
        auto const& crosses = depth.tool->getCrosses();
        compareDouble(crosses.at(0).x, -2.5);
        compareDouble(crosses.at(1).x, 2.5);
        for (auto const& cross : crosses) {
            QCOMPARE(cross.y, 0.0);
            QCOMPARE(cross.z, 0.0);
        }
        QCOMPARE(depth.tool->currentCrossIndex(), 0);
        // A further layout change of a usable page leaves the crosses where the user put them.
        depth.move(QPoint(300, 250));
        depth.wheel(QPoint(300, 250), QPoint(0, 120));
        print.setMarginHeight("0.5");
        emit print.layoutChanged();
        QCOMPARE(depth.parallax(0), QString("-0.100"));
    }

    // The conversions are public: before a project is set they have no depth of field to use.
    void conversionsWithoutAProject()
    {
        DepthToolPlugin tool(nullptr);
        // Without a depth of field there is nothing to scale or divide by, so both conversions
        // give 0. The third needs just the parallax limit: 2.5 / 5.
        QCOMPARE(tool.depthToParallax(0.75), 0.0);
        QCOMPARE(tool.parallaxToDepth(2.0), 0.0);
        QCOMPARE(tool.parallaxToValue(2.5), 0.5);
    }

    void mediatorBindsThePair()
    {
        ImageListViewModel model(1, nullptr);
        AnaglyphListView view(nullptr);
        view.setModel(&model);
        auto project = makeToolProject(ToolSetup());
        model.setModel(project->print()->image()->files());
        auto view2 = makeImageWidget();
        auto* tool = new CountingDepthTool;
        attach(*view2, tool);
        tool->setModel(project);
        // Created last, when the model already has its files and the tool its project, since it
        // connects the three.
        AnaglyphListDepthToolMediator mediator(&model, &view, tool, nullptr);
        // A copy, so it keeps the positions from before the pair changes.
        auto const crosses = tool->getCrosses();

        view.emitLeftIndexChanged(model.index(3));
        view.emitRightIndexChanged(model.index(6));
        QCOMPARE(tool->getLeftIndex(), 3);
        QCOMPARE(tool->getRightIndex(), 6);
        // An invalid index, as when a selection is cleared, leaves the last choice in place.
        view.emitLeftIndexChanged(QModelIndex());
        QCOMPARE(tool->getLeftIndex(), 3);
        QCOMPARE(tool->getCrosses().at(0).x, crosses.at(0).x);

        // Setting the pair may have repainted already; the count starts afresh for the signals
        // below.
        tool->repaints = 0;
        // A change of thumbnail or image, an empty role list and an invalid range must all leave
        // the tool alone. A picture being enabled or disabled moves the viewpoints, so that role
        // asks for one repaint, even when listed with others.
        emit model.dataChanged(model.index(2), model.index(2), {FileData::ThumbnailRole, FileData::ImageRole});
        emit model.dataChanged(model.index(2), model.index(2), {});
        emit model.dataChanged(QModelIndex(), QModelIndex(), {FileData::EnabledRole});
        QCOMPARE(tool->repaints, 0);
        emit model.dataChanged(model.index(2), model.index(2), {FileData::ImageRole, FileData::EnabledRole});
        QCOMPARE(tool->repaints, 1);
    }

    // The window reads the setting through the shared bounded reader: never a scale of 0 lenses.
    void windowPlacesTheTools_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        // An invalid QVariant stands for a key that is absent from the file.
        QTest::newRow("missing") << QVariant() << 5;
        QTest::newRow("zero") << QVariant(0) << 5;
        // Too large a number is cut to 20, whereas 0 and text give 5.
        QTest::newRow("65536") << QVariant(65536) << 20;
        QTest::newRow("text") << QVariant("many") << 5;
        QTest::newRow("twelve") << QVariant(12) << 12;
    }

    void windowPlacesTheTools()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        {
            SessionSettings settings(Config::getSettingsFile());
            if (stored.isValid())
                settings.setValue(SettingsKeys::DEPTH_TOOL_MAX_PARALLAX, stored);
            else
                settings.remove(SettingsKeys::DEPTH_TOOL_MAX_PARALLAX);
        }
        OndrixWindow window("");
        auto* tool = window.findChild<DepthToolPlugin*>();
        QVERIFY(tool);
        // The limit is also the scale the tool draws, so it has to be usable as soon as the window
        // is open.
        QCOMPARE(tool->getMaxParallax(), expected);

        auto* single = window.findChild<ThumbImagePreviewWidget*>();
        auto* anaglyph = window.findChild<AnaglyphImagePreviewWidget*>();
        auto const singlePlugins = single->getPlugins();
        auto const anaglyphPlugins = anaglyph->getPlugins();
        QCOMPARE(singlePlugins.size(), 2);
        // The margins come first and are on from the start; the tool after them waits for its
        // action.
        QVERIFY(qobject_cast<MarginsPlugin*>(singlePlugins.at(0)) && singlePlugins.at(0)->isEnabled());
        QVERIFY(qobject_cast<BandingsToolPlugin*>(singlePlugins.at(1)) && !singlePlugins.at(1)->isEnabled());
        QCOMPARE(anaglyphPlugins.size(), 2);
        QVERIFY(qobject_cast<MarginsPlugin*>(anaglyphPlugins.at(0)) && anaglyphPlugins.at(0)->isEnabled());
        // Compared by pointer: the tool found in the window is the very one that sits in the
        // anaglyph view.
        QCOMPARE(anaglyphPlugins.at(1), tool);
        QVERIFY(qobject_cast<DefaultImageFilter*>(single->getFilter()));
        QVERIFY(qobject_cast<DefaultImageFilter*>(anaglyph->getFilter()));
        // Each view needs its own filter object, even though both are of the same class.
        QVERIFY(single->getFilter() != anaglyph->getFilter());
        // The default project has no pictures: the tool asks for them.
        QVERIFY(!tool->isValid());
        QCOMPARE(tool->getErrors().errors.last(), QString("Minimum 2 images required."));
    }
};

// The class has Q_OBJECT in a source file, so the code moc generates for it is included below,
// after the class is complete.
ONDRIX_TEST_MAIN(DepthToolTest)
#include "tst_depthtool.moc"
