/*
 * Builds a ProjectData tree, edits its nested records through their setters, and checks which
 * signals come out, in what order, and whether the root turns unsaved. SignalLog connects one slot
 * to the signals of the watched records and turns an emission into a text line, so an expected
 * chain is a plain string list. The data function supplies edit callbacks with their chains, and
 * the matching check runs an edit twice to see both the change and the silent repeat. The tree is
 * filled first, then marked saved, then watched, because the log must connect after the parents'
 * own forwarding connections.
 */
#include "TestSupport.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/ScreenshotData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"

#include <functional>

using Edit = std::function<void(ProjectData&)>;
// Lets a QVariant hold the callback, which addColumn<Edit> and QFETCH need to carry it from the
// data function to the check.
Q_DECLARE_METATYPE(Edit)

// Records every signal of the watched records, in emission order, as "Class::signal";
// the root's saveRequest also records the saved flag as the receiver sees it.
class SignalLog : public QObject
{
    Q_OBJECT

public:
    // Works on the runtime meta-object, so a signal added to a record class is logged without a
    // change here and, once emitted, has to be named in the expected lists.
    void watch(QObject* object)
    {
        QMetaObject const* meta = object->metaObject();
        int const slot = metaObject()->indexOfSlot("record()");
        // Starting at QObject's own method count skips inherited signals such as destroyed and
        // objectNameChanged, which have nothing to do with an edit.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            // A signal with a default argument has a cloned twin that fires with it; log it once.
            bool const cloned = meta->method(i).attributes() & QMetaMethod::Cloned;
            if (meta->method(i).methodType() == QMetaMethod::Signal && !cloned) {
                // Qt lets a slot drop the arguments of a signal, so record() can serve signals of
                // different signatures. This connect overload wants both ends as QMetaMethod,
                // hence the index lookup above.
                connect(object, meta->method(i), this, metaObject()->method(slot));
            }
        }
    }

    // Call this once the tree is complete. Qt calls the receivers of a signal in connection order,
    // so connecting after the parents makes the log hear a child's saveRequest when the root has
    // already reacted.
    void watchTree(ProjectData& project)
    {
        watch(&project);
        watch(project.print().get());
        watch(project.print()->image().get());
        watch(project.print()->image()->files().get());
        // Covers the pictures in the list at the time of the call; one appended afterwards is not
        // logged.
        for (auto const& entry : *project.print()->image()->files()) {
            watch(entry.get());
        }
        watch(project.pitchTest().get());
        watch(project.stereoBase().get());
        watch(project.depthOfField().get());
        watch(project.simulation().get());
        watch(project.simulation()->screenshot().get());
        watch(project.simulation()->simulationVideo().get());
    }

    QStringList entries;

public slots:
    // sender() and senderSignalIndex() are valid only while a signal is calling this slot
    // directly. Called by hand, source would be null and the next line would dereference it.
    void record()
    {
        QObject* source = sender();
        QString entry = QString("%1::%2").arg(source->metaObject()->className(),
                                              QString(source->metaObject()->method(senderSignalIndex()).name()));
        // The flag is read during the emission, which shows that it is already false when a
        // listener hears the root, not merely once the setter has returned.
        if (auto* project = qobject_cast<ProjectData*>(source)) {
            entry += project->saved() ? " saved" : " unsaved";
        }
        entries << entry;
    }
};

class ProjectTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void newProjectHasDefaults();
    void editTravelsToTheRoot_data();
    void editTravelsToTheRoot();
    void panelSignalsDoNotMarkUnsaved();
    void childSetterConnectsTheNewChild();
};

// The edits below start from these defaults. A setter given the value it holds is silent, so the
// layout row with CROP works only while the default is FIT; a new default can mean a new value in
// a row.
void ProjectTreeTest::newProjectHasDefaults()
{
    ProjectData project;
    QVERIFY(project.saved());
    QVERIFY(project.fileName().isEmpty());
    QVERIFY(project.creationDateTime().isNull());

    PrintData const& print = *project.print();
    // Numeric inputs are held as text, so a value not yet entered is an empty string and not zero.
    for (QString const& text : {print.opticalPitch(), print.width(), print.height(), print.horizontalResolution(),
                                print.verticalResolution(), print.marginWidth(), print.marginHeight()}) {
        QVERIFY(text.isEmpty());
    }
    QVERIFY(print.layoutOption() == LayoutOption::FIT);
    QVERIFY(print.marginsPosition() == MarginsPosition::INSIDE);

    ImageData const& image = *print.image();
    QVERIFY(!image.bokeh());
    QCOMPARE(image.sideImagesToBlend(), QString("0"));
    QCOMPARE(image.transitionCurveWeight(), QString("1"));
    QVERIFY(image.transitionCurveType() == TransitionType::SMOOTH);
    QVERIFY(image.files()->isEmpty());

    QCOMPARE(project.pitchTest()->type(), QString("COLOR"));
    QVERIFY(project.pitchTest()->startPitch().isEmpty());
    QVERIFY(project.pitchTest()->height().isEmpty());
    QVERIFY(project.stereoBase()->targetDistance().isEmpty());
    QVERIFY(project.depthOfField()->opticalPitch().isEmpty());

    SimulationData const& simulation = *project.simulation();
    QCOMPARE(simulation.refractiveIndex(), QString("1.57"));
    QCOMPARE(simulation.rotation(), QString("0.0"));
    QVERIFY(simulation.position() == PositionData("0.0", "0.0", "0.0"));
    QCOMPARE(simulation.zoom(), QString("1.0"));
    QCOMPARE(simulation.borderColor(), QString("#FFFFFF"));
    QCOMPARE(simulation.backgroundColor(), QString("#000000"));
    QVERIFY(simulation.isRegistrationVisible());
    QVERIFY(simulation.angleOfView().isEmpty());
    QVERIFY(simulation.interlacingDistance().isEmpty());
    QVERIFY(simulation.inputImageFileName().isEmpty());
    QVERIFY(simulation.borderSize().isEmpty());

    SimulationVideoData const& video = *simulation.simulationVideo();
    QVERIFY(video.format() == VideoFormat::WEBM);
    // The extension includes the leading dot.
    QCOMPARE(video.format().fileExtension(), QString(".webm"));
    QVERIFY(video.resolution() == VideoResolution::RES_720P);
    QVERIFY(video.renderingType() == ImageRenderingType::SINGLE_IMAGE);
    QVERIFY(video.isBackAndForthEnabled());
    QVERIFY(!video.isNoFlippingEnabled());
    QVERIFY(video.isAutoFramesEnabled());
    QVERIFY(video.frames().isEmpty());

    QVERIFY(simulation.screenshot()->size() == SizeData("", ""));
    QVERIFY(simulation.screenshot()->renderingType() == ImageRenderingType::SINGLE_IMAGE);
}

void ProjectTreeTest::editTravelsToTheRoot_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("expected");

    // Each parent forwards a child's saveRequest through a connection made before the log's, so a
    // signal reaches the root before the log sees it: the chain appears root first, then from the
    // outermost forwarder in.
    QString const root = "ProjectData::saveRequest unsaved";
    // For the bokeh row this gives ImageData::bokehChanged, ProjectData::saveRequest unsaved,
    // PrintData::saveRequest, ImageData::saveRequest. The change stands first because the setter
    // emits it before saveRequest.
    auto chain = [&](QString const& changed, QStringList const& forwarders) {
        QStringList entries{changed, root};
        for (QString const& forwarder : forwarders) {
            entries << forwarder + "::saveRequest";
        }
        return entries;
    };
    auto printChain = [&](QString const& changed) { return chain("PrintData::" + changed, {"PrintData"}); };
    // The edited record itself closes the list of forwarders, because its own saveRequest reaches
    // the log after everything it set off further up.
    auto imageChain = [&](QString const& changed) {
        return chain("ImageData::" + changed, {"PrintData", "ImageData"});
    };
    auto simulationChain = [&](QString const& changed) {
        return chain("SimulationData::" + changed, {"SimulationData"});
    };
    auto videoChain = [&](QString const& changed) {
        return chain("SimulationVideoData::" + changed, {"SimulationData", "SimulationVideoData"});
    };
    auto screenshotChain = [&](QString const& changed) {
        return chain("ScreenshotData::" + changed, {"SimulationData", "ScreenshotData"});
    };

    QTest::newRow("print width") << Edit([](ProjectData& p) { p.print()->setWidth("10"); })
                                 << printChain("widthChanged");
    QTest::newRow("print margin height") << Edit([](ProjectData& p) { p.print()->setMarginHeight("0.5"); })
                                         << printChain("marginHeightChanged");
    QTest::newRow("layout option") << Edit([](ProjectData& p) { p.print()->setLayoutOption(LayoutOption::CROP); })
                                   << printChain("layoutOptionChanged");
    QTest::newRow("margins position") << Edit([](ProjectData& p) {
        p.print()->setMarginsPosition(MarginsPosition::OUTSIDE);
    }) << printChain("marginsPositionChanged");
    QTest::newRow("bokeh") << Edit([](ProjectData& p) { p.print()->image()->setBokeh(true); })
                           << imageChain("bokehChanged");
    QTest::newRow("transition type") << Edit([](ProjectData& p) {
        p.print()->image()->setTransitionCurveType(TransitionType::PIECEWISE);
    }) << imageChain("transitionCurveTypeChanged");
    QTest::newRow("side images") << Edit([](ProjectData& p) { p.print()->image()->setSideImagesToBlend("2"); })
                                 << imageChain("sideImagesToBlendChanged");
    // A picture has no change signal; it reports its role only after its saveRequest has reached the root.
    QTest::newRow("picture enabled flag")
        << Edit([](ProjectData& p) { p.print()->image()->files()->item(0)->setEnabled(false); })
        << QStringList{root,
                       "PrintData::saveRequest",
                       "ImageData::saveRequest",
                       "FilesData::saveRequest",
                       "FileData::saveRequest",
                       "FilesData::dataChanged"};
    QTest::newRow("pitch test type") << Edit([](ProjectData& p) { p.pitchTest()->setType("BLACK_AND_WHITE"); })
                                     << chain("PitchTestData::typeChanged", {"PitchTestData"});
    QTest::newRow("depth of field pitch") << Edit([](ProjectData& p) { p.depthOfField()->setOpticalPitch("60"); })
                                          << chain("DepthOfFieldData::opticalPitchChanged", {"DepthOfFieldData"});
    QTest::newRow("stereo base distance") << Edit([](ProjectData& p) { p.stereoBase()->setTargetDistance("100"); })
                                          << chain("StereoBaseData::targetDistanceChanged", {"StereoBaseData"});
    // Only z differs from the default position, so the comparison in the setter has to cover that
    // coordinate too.
    QTest::newRow("simulation camera z only")
        << Edit([](ProjectData& p) { p.simulation()->setPosition(PositionData("0.0", "0.0", "2.5")); })
        << simulationChain("positionChanged");
    QTest::newRow("registration marks") << Edit([](ProjectData& p) { p.simulation()->setRegistrationVisible(false); })
                                        << simulationChain("registrationVisibilityChanged");
    // The default is #FFFFFF. The colour is compared as text with its case, so the same colour in
    // lower case counts as an edit.
    QTest::newRow("border colour case") << Edit([](ProjectData& p) { p.simulation()->setBorderColor("#ffffff"); })
                                        << simulationChain("borderColorChanged");
    QTest::newRow("video resolution") << Edit([](ProjectData& p) {
        p.simulation()->simulationVideo()->setResolution(VideoResolution::RES_1080P);
    }) << videoChain("resolutionChanged");
    QTest::newRow("video frames") << Edit([](ProjectData& p) { p.simulation()->simulationVideo()->setFrames("48"); })
                                  << videoChain("framesChanged");
    QTest::newRow("screenshot height only")
        << Edit([](ProjectData& p) { p.simulation()->screenshot()->setSize(SizeData("", "600")); })
        << screenshotChain("sizeChanged");
    QTest::newRow("screenshot rendering") << Edit([](ProjectData& p) {
        p.simulation()->screenshot()->setRenderingType(ImageRenderingType::COLOR_ANAGLYPH);
    }) << screenshotChain("renderingTypeChanged");
}

// An effective edit emits its change signal, then saveRequest up to the root, which is unsaved already
// for its listeners; the same edit again changes and emits nothing.
void ProjectTreeTest::editTravelsToTheRoot()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, expected);

    ProjectData project;
    // Gives the picture row its item(0), as a new project has an empty list. Appending marks the
    // project unsaved, so it has to come before setSaved(true).
    project.print()->image()->files()->append(std::make_shared<FileData>());
    project.setSaved(true);
    SignalLog log;
    log.watchTree(project);

    edit(project);
    QCOMPARE(log.entries, expected);
    QVERIFY(!project.saved());

    // With the flag set again, the last check can tell a silent repeat from a leftover of the
    // first edit. Clearing the log after this call also discards whatever setSaved itself may
    // emit.
    project.setSaved(true);
    log.entries.clear();
    edit(project);
    QCOMPARE(log.entries, QStringList());
    QVERIFY(project.saved());
}

void ProjectTreeTest::panelSignalsDoNotMarkUnsaved()
{
    ProjectData project;
    // Emitted by hand to show that these two signals are not wired to the saved flag; otherwise
    // refreshing a view could make an untouched project look edited.
    emit project.print()->dataChanged();
    emit project.print()->layoutChanged();
    QVERIFY(project.saved());

    // A choice of the same value is no change.
    project.print()->setLayoutOption(LayoutOption::FIT);
    project.simulation()->simulationVideo()->setResolution(VideoResolution::RES_720P);
    QVERIFY(project.saved());
}

void ProjectTreeTest::childSetterConnectsTheNewChild()
{
    ProjectData project;
    // Observes the old record without keeping it alive, so its expiry below proves that setPrint
    // dropped the project's reference and that no connection holds one.
    std::weak_ptr<PrintData> const previous = project.print();
    auto replacement = std::make_shared<PrintData>();
    // Set before the record joins the tree, so this edit has no parent to report to and the
    // project stays saved.
    replacement->setWidth("12");

    SignalLog log;
    // Only the root is watched, so the later height edit shows up as a single entry although
    // PrintData signals as well.
    log.watch(&project);
    project.setPrint(replacement);
    replacement.reset();
    QVERIFY(previous.expired());
    QCOMPARE(log.entries, QStringList());
    QVERIFY(project.saved());
    QCOMPARE(project.print()->width(), QString("12"));

    project.print()->setHeight("8");
    QCOMPARE(log.entries, QStringList{"ProjectData::saveRequest unsaved"});

    // Deeper children hung in later report through the new chain as well.
    project.setSaved(true);
    // The append further down goes through this local pointer and climbs from the list over image
    // and print to the root. Hanging the list in leaves the saved flag alone.
    auto files = std::make_shared<FilesData>();
    project.print()->image()->setFiles(files);
    QVERIFY(project.saved());
    files->append(std::make_shared<FileData>());
    QVERIFY(!project.saved());
}

// The moc output is included below because the Q_OBJECT classes are defined in this .cpp and the
// generated code has to see their definitions.
ONDRIX_TEST_MAIN(ProjectTreeTest)
#include "tst_projecttree.moc"
