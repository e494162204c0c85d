/*
 * Triggers the reset, load-image and simulate commands as a menu would and checks what they change
 * in the data records and which signals the SimulationController sends. Each test gives an action
 * its model and controller, attaches spies or lambdas, prepares answers for modal dialogs and only
 * then calls trigger(). The order is needed because trigger() does its work, dialogs included,
 * before it returns. Each command is also triggered without a model, which has to leave everything
 * quiet.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "SimulationController.h"
#include "actions/LoadInterlacedImageAction.h"
#include "actions/ResetSimulationAction.h"
#include "actions/SimulateAction.h"
#include "data/PositionData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

class SimulationCommandsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Passed to every action built here. The actions are locals of the tests, so they are gone
    // before this window is destroyed.
    QWidget m_window;

private slots:
    void initTestCase() { Config::setSettingsFile(m_dir.filePath("settings.ini")); }

    void resetPutsTheCameraBack_data()
    {
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("saveRequests");
        // One save request is expected for each property that really changes. Here rotation,
        // position and zoom all differ from their start values, which makes 3; in the next row
        // only the zoom does, which makes 1.
        QTest::newRow("a moved camera is written back") << "12.5"
                                                        << "3.0"
                                                        << "2.0" << 3;
        QTest::newRow("only the zoom changed") << "0.0"
                                               << "0.0"
                                               << "0.5" << 1;
        // Setting a property to the value it already has must not ask for a save, but the
        // controller still has to be told to reset.
        QTest::newRow("a camera at its start changes nothing but still resets") << "0.0"
                                                                                << "0.0"
                                                                                << "1.0" << 0;
    }

    void resetPutsTheCameraBack()
    {
        QFETCH(QString, rotation);
        QFETCH(QString, x);
        QFETCH(QString, zoom);
        QFETCH(int, saveRequests);
        auto simulation = std::make_shared<SimulationData>();
        simulation->setRotation(rotation);
        // Only x varies between the rows; y and z stay at "0.0", so the position counts as changed
        // exactly when x does.
        simulation->setPosition(PositionData(x, "0.0", "0.0"));
        simulation->setZoom(zoom);
        auto controller = std::make_shared<SimulationController>();
        ResetSimulationAction action(&m_window);
        action.setModel(simulation);
        action.setSimulationController(controller);
        // The spies are created after the record has been filled, so the signals of the setup are
        // not counted.
        QSignalSpy saves(simulation.get(), &SimulationData::saveRequest);
        QSignalSpy resets(controller.get(), &SimulationController::reset);

        action.trigger();

        QCOMPARE(simulation->rotation(), QString("0.0"));
        QCOMPARE(simulation->position(), PositionData("0.0", "0.0", "0.0"));
        QCOMPARE(simulation->zoom(), QString("1.0"));
        QCOMPARE(saves.count(), saveRequests);
        // Exactly one reset in every row, independent of the number of save requests.
        QCOMPARE(resets.count(), 1);
    }

    // Has a controller but no model. The missing record alone must stop the command, so no reset
    // reaches the controller.
    void resetWithoutRecordDoesNothing()
    {
        auto controller = std::make_shared<SimulationController>();
        ResetSimulationAction action(&m_window);
        action.setSimulationController(controller);
        QSignalSpy resets(controller.get(), &SimulationController::reset);
        action.trigger();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(action.text(), QString("Reset"));
    }

    void loadInterlacedImage_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("changes");
        // Only the path is formed here. The picture itself is written by the test function, since
        // this function just fills the table.
        const QString print = m_dir.filePath("print.png");
        QTest::newRow("the chosen file becomes the input image") << QString() << false << print << 1;
        QTest::newRow("a cancelled dialog keeps the input image") << "old.png" << true << "old.png" << 0;
        // The dialog is answered with the file that is already set, so the value is written again
        // unchanged and neither signal may fire.
        QTest::newRow("choosing the current file emits nothing") << print << false << print << 0;
    }

    void loadInterlacedImage()
    {
        QFETCH(QString, current);
        QFETCH(bool, cancel);
        QFETCH(QString, expected);
        QFETCH(int, changes);
        // The file has to exist before the dialog opens so that it can be chosen there. The helper
        // returns an empty value when it could not write the picture.
        QVERIFY(!TestSupport::writeUniformPicture(m_dir.filePath("print.png"), 4, 4, qRgb(1, 2, 3)).isEmpty());
        auto simulation = std::make_shared<SimulationData>();
        simulation->setInputImageFileName(current);
        LoadInterlacedImageAction action(&m_window);
        action.setModel(simulation);
        QSignalSpy changed(simulation.get(), &SimulationData::inputImageFileNameChanged);
        QSignalSpy saves(simulation.get(), &SimulationData::saveRequest);

        // The answer is prepared before trigger(), because the modal dialog blocks that call until
        // somebody closes it.
        ModalAnswerer answerer;
        if (cancel)
            answerer.cancelDialog();
        else
            answerer.chooseFile(m_dir.filePath("print.png"));
        action.trigger();

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        // The title is checked in the cancelled row too, which shows that the dialog did open and
        // that the command did not simply return early.
        QCOMPARE(answerer.titles(), QStringList{"Load interlaced image"});
        QCOMPARE(simulation->inputImageFileName(), expected);
        QCOMPARE(changed.count(), changes);
        // One count serves both signals: a new file name is announced once and saved once, and an
        // unchanged one does neither.
        QCOMPARE(saves.count(), changes);
    }

    void simulateChecksFirst_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no interlaced image: the message, no switch")
            << false << QStringList{"No interlaced image loaded.\n"};
        QTest::newRow("a valid project switches and builds the scene") << true << QStringList{};
    }

    void simulateChecksFirst()
    {
        QFETCH(bool, withImage);
        QFETCH(QStringList, messages);
        auto project = std::make_shared<ProjectData>();
        // The print and simulation values below are the same in both rows. That leaves the missing
        // image as the only reason for the message, and the expected text accordingly has a single
        // line.
        const auto print = project->print();
        print->setOpticalPitch("60");
        print->setHorizontalResolution("600");
        print->setVerticalResolution("600");
        print->setWidth("4");
        print->setHeight("3");
        project->simulation()->setInterlacingDistance("20");
        project->simulation()->setAngleOfView("30");
        if (withImage) {
            const QString image = m_dir.filePath("simulated.png");
            QVERIFY(!TestSupport::writeUniformPicture(image, 4, 4, qRgb(9, 9, 9)).isEmpty());
            project->simulation()->setInputImageFileName(image);
        }
        auto controller = std::make_shared<SimulationController>();
        SimulateAction action(&m_window);
        action.setModel(project);
        action.setSimulationController(controller);
        // One list collects both signals, because their order counts and two separate spies would
        // not show it: init has to come before create.
        QStringList order;
        connect(controller.get(), &SimulationController::init, this, [&order] { order << "init"; });
        connect(controller.get(), &SimulationController::create, this, [&order] { order << "create"; });

        ModalAnswerer answerer;
        // Only the row that expects a message prepares a press on OK. With a valid project no
        // message box may appear, so texts() has to be empty.
        if (!messages.isEmpty())
            answerer.press(QMessageBox::Ok);
        action.trigger();

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(answerer.texts(), messages);
        // Without an image neither signal may be sent. The check comes before the switch to the
        // simulation, not between init and create.
        QCOMPARE(order, withImage ? QStringList({"init", "create"}) : QStringList());
    }

    // No answer is prepared, so a message box would count as unexpected. The command has to give
    // up silently, without even the message about the missing image.
    void simulateWithoutProjectDoesNothing()
    {
        auto controller = std::make_shared<SimulationController>();
        SimulateAction action(&m_window);
        action.setSimulationController(controller);
        QSignalSpy inits(controller.get(), &SimulationController::init);
        ModalAnswerer answerer;
        action.trigger();
        QVERIFY(answerer.unexpected().isEmpty());
        QCOMPARE(inits.count(), 0);
    }

    // Without a record there is nowhere to store a file name, so the command must not ask for one.
    void loadInterlacedImageWithoutRecordOpensNothing()
    {
        LoadInterlacedImageAction action(&m_window);
        ModalAnswerer answerer;
        action.trigger();
        QVERIFY(answerer.unexpected().isEmpty());
    }
};

ONDRIX_TEST_MAIN(SimulationCommandsTest)
#include "tst_simulation_commands.moc"
