/*
 * Drives a SimulationMenuBar through its child widgets and checks that edits reach the project's
 * SimulationData and that changes in the record reach the widgets. A test builds a fresh Panel,
 * binds a ProjectData with setModel, then acts on one side and reads the other. Widgets are found
 * by object name, so renaming one in the form stops the run. The image tests put real files in a
 * temporary directory and compare the text and visibility of the info label. The default locale is
 * the other state that outlives a test, and cleanup puts it back.
 */
#include "TestSupport.h"

#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "gui/ColorBox.h"
#include "gui/SimulationMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// Qt Test runs the private slots in order of declaration. A slot ending in _data supplies the rows
// for the slot of the same name, which then runs once per row with a new Panel and new project.
class TestSimulationMenuBar : public QObject
{
    Q_OBJECT

private:
    // Shared by all rows, so files stay from one row to the next: a test that needs a file to be
    // absent must use a name nobody else writes, or remove it first.
    QTemporaryDir m_dir;

    struct Panel
    {
        // Created without a parent. The bar takes both actions as children, which form() checks,
        // so they are deleted with it and Panel needs no destructor.
        QAction* load = new QAction("Load");
        QAction* simulate = new QAction("Simulate it");
        // Must stay below the two actions: members are initialised in order of declaration, and
        // the bar is built from both pointers.
        SimulationMenuBar bar{load, simulate};

        // Stops the whole run with the missing name when the lookup fails, so callers can use the
        // result without a null check.
        template <typename T> T* child(const char* name) const
        {
            T* widget = bar.findChild<T*>(name);
            if (!widget)
                qFatal("no child %s", name);
            return widget;
        }
        QLineEdit* field(const char* name) const { return child<QLineEdit>(name); }
        QLabel* info() const { return child<QLabel>("ImageInfoField"); }
        QCheckBox* hide() const { return child<QCheckBox>("hideRegistreationCheckBox"); }
    };

    // Replaces the text as a user would. clear() alone emits no textEdited, and Return is what
    // makes the field emit editingFinished. With an empty text no character key is sent, so the
    // Return alone has to commit the cleared field.
    static void type(QLineEdit* field, QString const& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Runs after every row. Without it the de_DE default set by fields() would leak into later
    // tests and change how numbers are shown and read.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void form()
    {
        Panel panel;
        QCOMPARE(panel.load->parent(), &panel.bar);
        QCOMPARE(panel.simulate->parent(), &panel.bar);
        QCOMPARE(panel.child<QPushButton>("simulateButton")->text(), QString("Simulate it"));
        QCOMPARE(panel.field("angleOfViewField")->placeholderText(), QString("10 - 70"));
        QCOMPARE(panel.field("interlacingDistanceField")->placeholderText(), QString("5 - 200"));
        QCOMPARE(panel.field("frameField")->placeholderText(), QString("0 - 5"));
        QCOMPARE(panel.field("frameField")->maxLength(), 10);
        QCOMPARE(panel.child<ColorBox>("frameColorPanel")->getFrameSize(), 4);
        QCOMPARE(panel.child<ColorBox>("backgroundColorPanel")->getFrameSize(), 0);
        // The info text joins its lines with <br>, which breaks the line only while the label
        // reads its text as rich text.
        QCOMPARE(panel.info()->textFormat(), Qt::RichText);

        // The spies watch the actions, not the buttons: a count of 1 proves that a click triggers
        // the action passed in, and does so once.
        QSignalSpy loads(panel.load, &QAction::triggered);
        QSignalSpy simulates(panel.simulate, &QAction::triggered);
        panel.child<QPushButton>("loadInterlacedImageButton")->click();
        panel.child<QPushButton>("simulateButton")->click();
        QCOMPARE(loads.count(), 1);
        QCOMPARE(simulates.count(), 1);
    }

    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");

        // 80 lies outside the hint "10 - 70" and is still stored: the placeholder advises and does
        // not limit.
        QTest::newRow("angle of view, point") << "angleOfViewField"
                                              << "C"
                                              << "80"
                                              << "80";
        // Typed with the locale's comma, stored with a point: the record's text does not depend on
        // the locale.
        QTest::newRow("interlacing distance, comma locale") << "interlacingDistanceField"
                                                            << "de_DE"
                                                            << "12,5"
                                                            << "12.5";
        QTest::newRow("frame size beyond its hint, comma locale") << "frameField"
                                                                  << "de_DE"
                                                                  << "7,25"
                                                                  << "7.25";
        QTest::newRow("cleared field stores empty text") << "frameField"
                                                         << "C"
                                                         << ""
                                                         << "";
    }

    void fields()
    {
        QFETCH(QString, field);
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, stored);

        // Set before the panel is built, so that the panel and the QLocale() used in the
        // comparison below work with the same decimal sign.
        QLocale::setDefault(QLocale(locale));
        Panel panel;
        auto project = std::make_shared<ProjectData>();
        SimulationData& data = *project->simulation();
        // All three values start at 1.5, which no row types, so a stored result can only come from
        // the edit. They are set before setModel, so the first comparison tests what binding
        // shows.
        data.setAngleOfView("1.5");
        data.setInterlacingDistance("1.5");
        data.setBorderSize("1.5");
        panel.bar.setModel(project);
        QLineEdit* edit = panel.field(field.toLatin1());
        // The record's "1.5" must appear as "1,5" in the de_DE rows and unchanged in the C rows.
        QCOMPARE(edit->text(), QString("1.5").replace('.', QLocale().decimalPoint()));

        // Has to be registered before the typing. Qt Test also fails the test if an announced
        // message never comes, so this checks that the debug line is printed with the stored text.
        if (field == "angleOfViewField")
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Angle of view \"%1\"").arg(stored)));
        type(edit, typed);
        const QString value = field == "angleOfViewField"           ? data.angleOfView()
                              : field == "interlacingDistanceField" ? data.interlacingDistance()
                                                                    : data.borderSize();
        QCOMPARE(value, stored);
    }

    // The check box hides what the record shows, so the two values are opposites: visible false
    // gives a checked box. The last step changes the record and proves that the link works in that
    // direction too.
    void registration()
    {
        Panel panel;
        auto project = std::make_shared<ProjectData>();
        SimulationData& data = *project->simulation();
        data.setRegistrationVisible(false);
        panel.bar.setModel(project);
        QVERIFY(panel.hide()->isChecked());

        panel.hide()->setChecked(false);
        QVERIFY(data.isRegistrationVisible());
        panel.hide()->setChecked(true);
        QVERIFY(!data.isRegistrationVisible());
        data.setRegistrationVisible(true);
        QVERIFY(!panel.hide()->isChecked());
    }

    // "stored" is the text before binding, "recorded" the text after it, and "shown" the name of
    // the box's colour. "rewritten" tells whether binding had to change the record. For "red" the
    // record keeps "red" while the box shows #ff0000.
    void colours_data()
    {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("rewritten");

        // Showing a project must not mark it edited: a text naming the colour shown stays as it is.
        QTest::newRow("frame default upper case is kept") << true << "#FFFFFF"
                                                          << "#FFFFFF"
                                                          << "#ffffff" << false;
        QTest::newRow("frame already in form") << true << "#000000"
                                               << "#000000"
                                               << "#000000" << false;
        QTest::newRow("frame named colour is kept") << true << "red"
                                                    << "red"
                                                    << "#ff0000" << false;
        QTest::newRow("frame empty text becomes black") << true << ""
                                                        << "#000000"
                                                        << "#000000" << true;
        QTest::newRow("background unreadable text becomes black") << false << "no colour"
                                                                  << "#000000"
                                                                  << "#000000" << true;
        QTest::newRow("background in form") << false << "#204060"
                                            << "#204060"
                                            << "#204060" << false;
    }

    void colours()
    {
        QFETCH(bool, frame);
        QFETCH(QString, stored);
        QFETCH(QString, recorded);
        QFETCH(QString, shown);
        QFETCH(bool, rewritten);

        Panel panel;
        auto project = std::make_shared<ProjectData>();
        SimulationData& data = *project->simulation();
        // Both colours get a well-formed value first, so the one not under test is not rewritten
        // on binding and adds nothing to the save count.
        data.setBorderColor("#000000");
        data.setBackgroundColor("#000000");
        if (frame)
            data.setBorderColor(stored);
        else
            data.setBackgroundColor(stored);
        // Attached after the set-up, so the counts hold only what setModel and the box cause.
        QSignalSpy saves(&data, &SimulationData::saveRequest);
        QSignalSpy changes(&data,
                           frame ? &SimulationData::borderColorChanged : &SimulationData::backgroundColorChanged);

        panel.bar.setModel(project);
        QCOMPARE(frame ? data.borderColor() : data.backgroundColor(), recorded);
        QCOMPARE(changes.count(), rewritten ? 1 : 0);
        QCOMPARE(saves.count(), rewritten ? 1 : 0);
        auto* box = panel.child<ColorBox>(frame ? "frameColorPanel" : "backgroundColorPanel");
        QCOMPARE(box->getColor().name(), shown);

        // The same colour chosen again changes nothing; another is stored in #rrggbb form.
        box->setColor(QColor(shown));
        // Compares colours, not texts: with "red" stored, choosing #ff0000 again must leave the
        // record alone.
        QCOMPARE(changes.count(), rewritten ? 1 : 0);
        box->setColor(QColor(0x12, 0xAB, 0xEF));
        QCOMPARE(frame ? data.borderColor() : data.backgroundColor(), QString("#12abef"));
    }

    void imageInfo_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("text");

        // The picture is 40 wide and 70 high, so swapped dimensions would show.
        QTest::newRow("readable picture")
            << "image-720PPI-13x19in.png" << true << "image-720PPI-13x19in.png<br>40 x 70";
        QTest::newRow("markup in the name shows as typed")
            << "<b>bold & big>.png" << true << "&lt;b&gt;bold &amp; big&gt;.png<br>40 x 70";
        QTest::newRow("not a picture") << "notes.png" << false << "";
        // The empty name makes imageInfo() use missing.png, a file that is not created.
        QTest::newRow("no such file") << "" << false << "";
    }

    void imageInfo()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, picture);
        QFETCH(QString, text);

        QString path = m_dir.filePath(fileName.isEmpty() ? QString("missing.png") : fileName);
        if (picture) {
            TestSupport::writeGradientPicture(path, 40, 70);
        } else if (!fileName.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        }

        Panel panel;
        // Wide enough for the whole file name; a narrow panel shortens it, as longNameElided()
        // shows.
        panel.bar.resize(600, 437);
        panel.bar.show();
        // isVisible() is true only when the parents are shown as well, so the last check needs the
        // window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        auto project = std::make_shared<ProjectData>();
        panel.bar.setModel(project);
        QVERIFY(panel.info()->isHidden());

        // Loading an image reaches the panel through the record.
        project->simulation()->setInputImageFileName(path);
        QCOMPARE(panel.info()->text(), text);
        QCOMPARE(panel.info()->isVisible(), !text.isEmpty());
    }

    void imageInfoNeverWaitsNorAllocates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("png whose text chunk claims 2 GB") << "bomb";
    }

    // Only a readable regular file's header is read: no wait on a FIFO, no memory for what a chunk claims.
    void imageInfoNeverWaitsNorAllocates()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(kind + "-print.png");
        // Clears whatever an earlier use of the name left, since a FIFO cannot be made where a
        // file exists.
        QFile::remove(path);
        if (kind == "fifo")
            QVERIFY(!TestSupport::makeFifo(path).isEmpty());
        else
            QCOMPARE(TestSupport::writeChunkBombPng(path, 583, 7), path);
        // Opening a FIFO for reading normally blocks until a writer comes. The last check asks the
        // guard whether it had to release such a wait.
        FifoUnblocker guard(path, 3000);
        // A peak never falls, so it is read before the panel exists and the difference is the
        // growth since. The limit of 256 * 1024 KiB is 256 MiB, far below the 2 GB claimed.
        const qint64 peakBefore = TestSupport::peakResidentKiB();

        Panel panel;
        auto project = std::make_shared<ProjectData>();
        project->simulation()->setInputImageFileName(path);
        panel.bar.setModel(project);
        QVERIFY(panel.info()->text().isEmpty());
        QVERIFY(panel.info()->isHidden());
        QVERIFY(TestSupport::peakResidentKiB() - peakBefore < 256 * 1024);
        QVERIFY2(!guard.unblocked(), "the panel waited on the FIFO");
    }

    void imageInfoFollowsTheRewrittenFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("renamed over the old print, as the jobs write") << "rename";
        QTest::newRow("written in place") << "in place";
        QTest::newRow("written where there was none") << "new";
    }

    // A job that writes the print again under the same name changes the size shown, though the name stays.
    void imageInfoFollowsTheRewrittenFile()
    {
        QFETCH(QString, how);
        // A directory of its own per row, because the "new" row depends on print.png not being
        // there yet.
        QTemporaryDir dir;
        const QString path = dir.filePath("print.png");
        if (how != "new")
            QCOMPARE(TestSupport::writeGradientPicture(path, 40, 70), path);
        Panel panel;
        panel.bar.resize(600, 437);
        auto project = std::make_shared<ProjectData>();
        project->simulation()->setInputImageFileName(path);
        panel.bar.setModel(project);
        // Gives a known state after binding, so the final check proves that following the file
        // does not mark the project edited.
        project->setSaved(true);
        QCOMPARE(panel.info()->text(), how == "new" ? QString() : QString("print.png<br>40 x 70"));

        QImage larger(60, 30, QImage::Format_RGB32);
        larger.fill(Qt::red);
        // QSaveFile writes a temporary file and renames it on commit, so the path then names a
        // different file. Watching the old file alone would not be enough.
        if (how == "rename") {
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(larger.save(&file, "png"));
            QVERIFY(file.commit());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(larger.save(&file, "png"));
        }
        // Retried because the change is noticed through the event loop, not during the write. The
        // file object is already closed here, so the picture is complete.
        QTRY_COMPARE(panel.info()->text(), QString("print.png<br>60 x 30"));
        QCOMPARE(project->simulation()->inputImageFileName(), path);
        QVERIFY(project->saved());
    }

    void longNameElided()
    {
        const QString name = QString(200, 'n') + ".png";
        const QString path = TestSupport::writeGradientPicture(m_dir.filePath(name), 8, 9);
        Panel panel;
        panel.bar.resize(325, 437);
        panel.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        auto project = std::make_shared<ProjectData>();
        project->simulation()->setInputImageFileName(path);
        panel.bar.setModel(project);

        const QStringList lines = panel.info()->text().split("<br>");
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QChar(0x2026)));
        // Measured in the label's own font. The name is cut to the label's width, while the size
        // on the second line stays whole.
        QVERIFY(panel.info()->fontMetrics().horizontalAdvance(lines[0]) <= panel.info()->width());
        QCOMPARE(lines[1], QString("8 x 9"));
    }

    // Binding a second project must cut the link to the first: a later change in the first is not
    // shown, and typing reaches the second alone.
    void secondProject()
    {
        Panel panel;
        auto first = std::make_shared<ProjectData>();
        auto second = std::make_shared<ProjectData>();
        first->simulation()->setAngleOfView("20");
        second->simulation()->setAngleOfView("30");
        panel.bar.setModel(first);
        panel.bar.setModel(second);
        QLineEdit* angle = panel.field("angleOfViewField");
        QCOMPARE(angle->text(), QString("30"));

        first->simulation()->setAngleOfView("25");
        QCOMPARE(angle->text(), QString("30"));
        QTest::ignoreMessage(QtDebugMsg, "Angle of view \"45\"");
        type(angle, "45");
        QCOMPARE(second->simulation()->angleOfView(), QString("45"));
        QCOMPARE(first->simulation()->angleOfView(), QString("25"));
    }
};

ONDRIX_TEST_MAIN(TestSimulationMenuBar)
#include "tst_simulationmenubar.moc"
