/*
 * Tests the two export forms, for screenshots and for simulation videos. The screenshot form
 * writes to its data record directly, while the video form works through a view model built on a
 * whole project. Both have a Generate button that either accepts the surrounding dialog or reports
 * what is wrong with the input; the helper generate() runs that dialog modally and hands back the
 * outcome with the message texts. The settings file is moved to a temporary directory before the
 * other slots run.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "actions/SimulationVideoViewModel.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/ScreenshotData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"
#include "gui/ScreenshotWidget.h"
#include "gui/SimulationVideoWidget.h"

#include "SimpleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {
// The automatic frame counts 81 and 66 expected further down belong to this project, so a change
// to the angle, the distance or the ten files means working them out again.
std::shared_ptr<ProjectData> videoProject()
{
    auto project = std::make_shared<ProjectData>();
    project->simulation()->setAngleOfView("40");
    project->simulation()->setInterlacingDistance("20");
    for (int i = 0; i < 10; ++i)
        project->print()->image()->files()->append(std::make_shared<FileData>());
    return project;
}

template <typename T> T* child(QWidget* form, const char* name)
{
    // qFatal() ends the whole run by default, in release builds too, so callers can use the result
    // without a null check.
    T* widget = form->findChild<T*>(name);
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Shows the form in a dialog, presses Generate from the event loop and says whether the dialog was accepted;
// messages are the texts of the error boxes the click opened.
bool generate(QWidget* form, QStringList* messages)
{
    auto* dialog = new SimpleDialog(form, nullptr);
    ModalAnswerer answerer;
    // exec() blocks until the dialog closes, so what is to happen inside it has to be set up
    // beforehand.
    answerer.handle([form](QWidget*) {
        // The click is put off to a later turn of the event loop so that this handler can return
        // first; the click itself may open an error box and wait there. With form as context, the
        // timer does nothing once the form is gone.
        QTimer::singleShot(0, form, [form] {
            child<QPushButton>(form, "generateButton")->click();
            // An accepted dialog is already hidden here. If the input was refused it is still
            // open, and reject() is what ends exec() and makes the result false.
            if (form->window()->isVisible())
                static_cast<QDialog*>(form->window())->reject();
        });
    });
    answerer.press(QMessageBox::Ok);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    *messages = answerer.texts();
    return accepted;
}
} // namespace

class ExportFormsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { Config::setSettingsFile(m_dir.filePath("settings.ini")); }

    void screenshotFormEditsTheRecord()
    {
        auto record = std::make_shared<ScreenshotData>();
        record->setRenderingType(ImageRenderingType::GRAYSCALE_ANAGLYPH);
        ScreenshotWidget form;
        form.setModel(record);
        auto* width = child<QLineEdit>(&form, "widthField");
        auto* type = child<QComboBox>(&form, "renderingTypeComboBox");
        QCOMPARE(width->placeholderText(), QString("1 - 4000"));
        QCOMPARE(type->currentText(), QString("Grayscale Anaglyph"));
        QCOMPARE(type->count(), 3);

        QSignalSpy sizes(record.get(), &ScreenshotData::sizeChanged);
        // setText() does not send editingFinished, so the record must still be empty; the signal
        // is then sent by hand.
        width->setText("800");
        QCOMPARE(record->size().width(), QString());
        emit width->editingFinished();
        QCOMPARE(record->size(), SizeData("800", ""));
        emit width->editingFinished();
        // The second signal brought the same width, so the record reports one change, not two.
        QCOMPARE(sizes.count(), 1);

        type->setCurrentIndex(1);
        QCOMPARE(record->renderingType(), ImageRenderingType::COLOR_ANAGLYPH);
        record->setSize(SizeData("10", "20"));
        QCOMPARE(child<QLineEdit>(&form, "heightField")->text(), QString("20"));
    }

    void screenshotGenerate_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        // Both problems come in one go, width first, each on its own line.
        QTest::newRow("empty") << ""
                               << "" << false << "Width is mandatory.\nHeight is mandatory.\n";
        QTest::newRow("too high") << "100"
                                  << "4001" << false << "Height must be between 1 and 4000 pixels.\n";
        // Both limits belong to the range: 4000 and 1 pass, 4001 above does not.
        QTest::newRow("edges") << "4000"
                               << "1" << true << "";
    }

    void screenshotGenerate()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        auto record = std::make_shared<ScreenshotData>();
        record->setSize(SizeData(width, height));
        auto* form = new ScreenshotWidget(nullptr);
        form->setModel(record);
        QStringList messages;
        QCOMPARE(generate(form, &messages), accepted);
        QCOMPARE(messages.join(""), message);
    }

    void videoFormFollowsTheViewModel()
    {
        auto project = videoProject();
        auto model = std::make_shared<SimulationVideoViewModel>(project);
        SimulationVideoWidget form;
        form.setModel(model);
        auto* format = child<QComboBox>(&form, "formatComboBox");
        auto* backAndForth = child<QCheckBox>(&form, "backAndForthCheckBox");
        auto* multiplier = child<QLabel>(&form, "multiplierLabel");
        auto* automatic = child<QCheckBox>(&form, "autoFramesCheckBox");
        auto* pages = child<QStackedWidget>(&form, "framesStackedWidget");
        auto* autoFrames = child<QLineEdit>(&form, "autoFramesField");

        QCOMPARE(format->currentText(), QString("WebM + VP8"));
        QCOMPARE(child<QComboBox>(&form, "resolutionComboBox")->currentText(), QString("1280 x 720 - HD"));
        QVERIFY(backAndForth->isChecked() && backAndForth->isEnabled());
        QCOMPARE(multiplier->text(), QString("x 2"));
        QCOMPARE(autoFrames->text(), QString("81"));
        QCOMPARE(pages->currentIndex(), 0);

        format->setCurrentIndex(format->findText("PNG Sequence"));
        QCOMPARE(model->format(), VideoFormat::PNG_SEQUENCE);
        QVERIFY(!backAndForth->isEnabled());
        // The box keeps its tick while it is disabled, and the multiplier falls to 1. That is how
        // going back to WebM restores x 2 without another click.
        QVERIFY(backAndForth->isChecked());
        QCOMPARE(multiplier->text(), QString("x 1"));
        format->setCurrentIndex(format->findText("WebM + VP8"));
        QCOMPARE(multiplier->text(), QString("x 2"));

        child<QComboBox>(&form, "renderingTypeComboBox")->setCurrentIndex(1);
        QCOMPARE(autoFrames->text(), QString("66"));

        automatic->setChecked(false);
        QCOMPARE(pages->currentIndex(), 1);
        // Here setText() alone is enough to reach the record, unlike the width field of the
        // screenshot form, which waits for editingFinished.
        child<QLineEdit>(&form, "framesField")->setText("12");
        QCOMPARE(project->simulation()->simulationVideo()->frames(), QString("12"));
        // Switching to automatic and back must not lose the typed number.
        automatic->setChecked(true);
        automatic->setChecked(false);
        QCOMPARE(child<QLineEdit>(&form, "framesField")->text(), QString("12"));
    }

    void videoGenerate_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed, empty") << false << "" << false << "Frames is mandatory.\n";
        QTest::newRow("typed, 150") << false << "150" << false << "Frames must be between 1 and 100.\n";
        QTest::newRow("typed, 100") << false << "100" << true << "";
        // The same empty text that fails the first row passes here, as typed frames do not count
        // in automatic mode.
        QTest::newRow("automatic, whatever is typed") << true << "" << true << "";
    }

    void videoGenerate()
    {
        QFETCH(bool, automatic);
        QFETCH(QString, frames);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        auto project = videoProject();
        project->simulation()->simulationVideo()->setAutoFramesEnabled(automatic);
        project->simulation()->simulationVideo()->setFrames(frames);
        auto* form = new SimulationVideoWidget(nullptr);
        form->setModel(std::make_shared<SimulationVideoViewModel>(project));
        QStringList messages;
        QCOMPARE(generate(form, &messages), accepted);
        QCOMPARE(messages.join(""), message);
    }
};

ONDRIX_TEST_MAIN(ExportFormsTest)
#include "tst_exportforms.moc"
