/*
 * Tests the bandings tool from three sides: the messages it gives for unusable print settings, the
 * action that switches it on and off, and the pixels it paints over the page. All but the action
 * test build a Bandings fixture from a ToolSetup, which puts an enabled tool with a project on an
 * image widget. A test that edits the project changes the value first and then sends the print
 * data's signal, as the tool reacts to the signal. Painted bands are read back as runs of dark
 * columns from a picture of the widget.
 */
#include "TestSupport.h"
#include "ToolsFixture.h"

#include "tools/BandingsToolPlugin.h"

#include <QAction>

namespace {
// Runs of darkened columns along the middle row of the page (100..899 in the 1000 x 500 widget).
QVector<QPair<int, int>> darkRuns(QImage const& image)
{
    QVector<QPair<int, int>> runs;
    int const y = image.height() / 2;
    int start = -1;
    // The loop goes one column past the page, so a run that still is open at 899 is closed by the
    // same branch as the others. The pixel at 900 itself is not read.
    for (int x = 100; x <= 900; ++x) {
        // A dark band gives 223 in red and bare paper 255, so 240 separates them.
        bool const dark = x < 900 && qRed(image.pixel(x, y)) < 240;
        if (dark && start < 0)
            start = x;
        if (!dark && start >= 0) {
            runs.append({start, x - 1});
            start = -1;
        }
    }
    return runs;
}

struct Bandings
{
    explicit Bandings(ToolSetup const& setup) : project(makeToolProject(setup)), view(makeImageWidget())
    {
        tool = new BandingsToolPlugin(nullptr);
        attach(*view, tool);
        tool->setModel(project->print());
        tool->setEnabled(true);
    }

    // Declared before the view, so the view is destroyed first, while this pointer still holds the
    // project.
    std::shared_ptr<ProjectData> project;
    std::unique_ptr<ImageWidget> view;
    BandingsToolPlugin* tool;
};
} // namespace

class BandingsTest : public QObject
{
    Q_OBJECT

private slots:
    void messages_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        QTest::addColumn<QStringList>("expected");
        auto row = addToolRow;
        row("valid", [](ToolSetup&) {}, {});
        row("empty pitch", [](ToolSetup& s) { s.pitch = ""; }, {"Optical pitch is mandatory."});
        row("pitch above 1000", [](ToolSetup& s) { s.pitch = "1000.5"; },
            {"Optical pitch must be between 1 and 1000."});
        row("resolution not a number", [](ToolSetup& s) { s.horizontal = "abc"; },
            {"Horizontal resolution is not a number."});
        row("resolution nan", [](ToolSetup& s) { s.horizontal = "nan"; }, {"Horizontal resolution is not a number."});
        row("width below half an inch", [](ToolSetup& s) { s.width = "0.4"; }, {"Width must be between 0.5 and 100."});
        row("all three, in order", [](ToolSetup& s) { s.pitch = "0", s.horizontal = "", s.width = "x"; },
            {"Optical pitch must be between 1 and 1000.", "Horizontal resolution is mandatory.",
             "Width is not a number."});
        row("checked without pictures too", [](ToolSetup& s) { s.pictures = 0, s.pitch = ""; },
            {"Optical pitch is mandatory."});
        // Outside margins add to the width: 1 + 2 * -0.5 leaves a page 0 inches wide, and the
        // margin's sign is what gets reported.
        row("negative outside margin", [](ToolSetup& s) { s.width = "1", s.marginWidth = "-0.5", s.outside = true; },
            {"Margin left/right must not be negative."});
    }

    void messages()
    {
        QFETCH(ToolSetup, setup);
        QFETCH(QStringList, expected);
        Bandings bandings(setup);
        // The whole list is compared, so a missing, extra or misplaced message fails.
        QCOMPARE(bandings.tool->getErrors().errors, expected);
        QCOMPARE(bandings.tool->getErrors().title, QString("Bandings Tool requirements"));
        QCOMPARE(bandings.tool->isValid(), expected.isEmpty());
    }

    void editsRevalidate()
    {
        Bandings bandings{ToolSetup()};
        bandings.project->print()->setOpticalPitch("");
        // The errors are read right after the signal, with no event loop in between, so the tool
        // has to validate within the emit.
        emit bandings.project->print()->dataChanged();
        QCOMPARE(bandings.tool->getErrors().errors, QStringList{"Optical pitch is mandatory."});
    }

    // The side panel reports a margin edit as a layout change: the error box comes and goes with it.
    void marginEditsRevalidate()
    {
        ToolSetup setup;
        setup.pitch = "60.5";
        setup.horizontal = "600";
        setup.outside = true;
        Bandings bandings(setup);
        QImage const clean = shot(*bandings.view);
        // Without bands in the first picture, the final comparison could pass on a blank page.
        QVERIFY(!darkRuns(clean).isEmpty());
        PrintData& print = *bandings.project->print();
        print.setMarginWidth("-0.5");
        emit print.layoutChanged();
        QCOMPARE(bandings.tool->getErrors().errors, QStringList{"Margin left/right must not be negative."});
        QVERIFY(shot(*bandings.view) != clean);
        print.setMarginWidth("");
        emit print.layoutChanged();
        QVERIFY(bandings.tool->isValid());
        QCOMPARE(shot(*bandings.view), clean);
    }

    void actionToggles()
    {
        // Neither a widget nor a project is attached: the action has to work before both.
        BandingsToolPlugin tool(nullptr);
        QCOMPARE(tool.actions().size(), 1);
        QAction* action = tool.actions().first();
        QVERIFY(action->isCheckable());
        QCOMPARE(action->toolTip(), QString("Bandings Tool"));
        QVERIFY(action->text().isEmpty());
        QVERIFY(!tool.isEnabled());
        action->trigger();
        QVERIFY(tool.isEnabled());
        QVERIFY(action->isChecked());
        action->trigger();
        QVERIFY(!tool.isEnabled());
    }

    // Pitch 60.5 at 600 ppi: a period of 0.2 inch, 41 bands over 8 inches, the middle one dark and centred.
    void bandsOfThePartExample()
    {
        // 600 / 60.5 is 9.917 pixels per lens, 0.0826 short of 10. The error adds up to a whole
        // pixel after 12.1 lenses, and 12.1 / 60.5 is 0.2 inch.
        ToolSetup setup;
        setup.pitch = "60.5";
        setup.horizontal = "600";
        setup.width = "8";
        setup.height = "4";
        Bandings bandings(setup);
        QImage const image = shot(*bandings.view);
        auto const runs = darkRuns(image);
        // 100 pixels per inch: bands of 20 pixels; the 21 even ones are dark.
        QCOMPARE(runs.size(), 21);
        // Dark bands are centred at 500 + 40 k for k from -10 to 10. The middle one reaches 10
        // pixels to both sides; the outer two, centred at 100 and 900, are cut by the page edges.
        QCOMPARE(runs.at(10), qMakePair(490, 510));
        QCOMPARE(runs.first(), qMakePair(100, 110));
        QCOMPARE(runs.last(), qMakePair(890, 899));
        // Multiply of black at alpha 32 over white; the odd bands (screen of white) leave white.
        QCOMPARE(qRed(image.pixel(500, 250)), 223);
        QCOMPARE(qRed(image.pixel(520, 250)), 255);
        // The page covers rows 50 to 449, and the band has to reach both ends.
        QCOMPARE(qRed(image.pixel(500, 50)), 223);
        QCOMPARE(qRed(image.pixel(500, 449)), 223);
    }

    void periodLongerThanThePage()
    {
        ToolSetup setup;
        // 10 lenses per 600 pixels of 60.01 pitch miss by 0.1, which makes a band 10 inches wide.
        // Centred on the page it covers all 8 inches, so a single run is left.
        setup.pitch = "60.01";
        setup.horizontal = "600";
        setup.width = "8";
        setup.height = "4";
        Bandings bandings(setup);
        QCOMPARE(darkRuns(shot(*bandings.view)), (QVector<QPair<int, int>>{{100, 899}}));
    }

    // No bands when there are none to see: whole pixels per lens (also up to rounding), or bands so
    // narrow on screen that they would only grey the page at the cost of a fill per band.
    void noBands_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        ToolSetup whole;
        whole.pitch = "60";
        whole.horizontal = "600";
        QTest::newRow("10 pixels per lens") << whole;
        ToolSetup rounding;
        rounding.pitch = "20.4";
        rounding.horizontal = "306";
        QTest::newRow("15 pixels per lens up to rounding") << rounding;
        // 1.5 pixels per lens is half a pixel off, so a band lasts 2 lenses or 0.002 inch. The
        // page is 100 + 2 * 999 = 2098 inches wide.
        ToolSetup narrow;
        narrow.pitch = "1000";
        narrow.horizontal = "1500";
        narrow.width = "100";
        narrow.marginWidth = "999";
        narrow.outside = true;
        QTest::newRow("a million bands on the page") << narrow;
        // 800 pixels for 100 inches are 8 per inch, and 8 * 0.2 gives 1.6.
        ToolSetup fine;
        fine.pitch = "60.5";
        fine.horizontal = "600";
        fine.width = "100";
        QTest::newRow("bands of 1.6 pixels") << fine;
    }

    void noBands()
    {
        QFETCH(ToolSetup, setup);
        Bandings bandings(setup);
        // Checked first, so that the bands are not missing merely because the settings were
        // refused.
        QVERIFY(bandings.tool->isValid());
        QImage const image = shot(*bandings.view);
        QVERIFY(darkRuns(image).isEmpty());
        // A faint grey of 240 to 254 would slip past darkRuns; the exact white catches it.
        QCOMPARE(qRed(image.pixel(500, 250)), 255);
    }

    void nothingWithoutPixmap()
    {
        ToolSetup setup;
        setup.pitch = "60.5";
        setup.horizontal = "600";
        Bandings bandings(setup);
        // These settings do paint bands on a page, so the plain window colour below is due to the
        // missing picture.
        bandings.view->setPixmap(QPixmap());
        QImage const image = shot(*bandings.view);
        QCOMPARE(image.pixel(500, 250), bandings.view->palette().color(QPalette::Window).rgb());
    }
};

ONDRIX_TEST_MAIN(BandingsTest)
#include "tst_bandings.moc"
