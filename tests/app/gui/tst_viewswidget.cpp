/*
 * Drives the form that collects the settings for a series of views, from its defaults and
 * validators to the ViewsJob it emits. Tests of the Generate button start from a complete form
 * made by pairForm or depthForm, change what the case needs and pass it to generate(), which runs
 * it in a modal dialog and returns an Outcome. The source pictures are written once by
 * initTestCase and shared, while the views are aimed at a new folder for each run. Once a form has
 * gone through generate() it sits inside a closed dialog, so the tests read what they need from it
 * beforehand.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "gui/ViewsWidget.h"
#include "views/ViewsJob.h"

#include "SimpleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QValidator>

#include <optional>

namespace {
// Looks a widget up by object name and type at any depth of the form. A renamed widget or one of
// another class ends the whole run with its name printed, instead of a null pointer being used by
// the caller.
template <typename T> T* child(QWidget* form, const char* name)
{
    T* widget = form->findChild<T*>(name);
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Writes the text as a program would: QLineEdit keeps it even when the validator calls it invalid,
// and textChanged is emitted but textEdited is not. That is how the tests can enter values a user
// could not type.
void setField(QWidget* form, const char* name, QString const& text)
{
    child<QLineEdit>(form, name)->setText(text);
}

// What one run of the dialog left behind. The job stays empty unless the form emitted generated,
// and replaceSequence tells something only when there is a job. An empty unexpected list means
// that the run went exactly as scripted, so tests look at it before the rest.
struct Outcome
{
    bool accepted = false;
    std::optional<ViewsJob> job;
    bool replaceSequence = false;
    QStringList texts;
    QStringList unexpected;
};

// Shows the form in a dialog, clicks Generate once from the event loop and answers the message boxes it opens
// with the buttons given, in order; the dialog is rejected when Generate left it open.
Outcome generate(ViewsWidget* form, QList<QMessageBox::StandardButton> const& answers)
{
    Outcome outcome;
    // The lambda writes into the local outcome, so the signal has to arrive while this function
    // runs; exec() below does not return before the click has been dealt with.
    QObject::connect(form, &ViewsWidget::generated, form, [&outcome](ViewsJob job, bool replace) {
        outcome.job = job;
        outcome.replaceSequence = replace;
    });
    auto* dialog = new SimpleDialog(form, nullptr);
    {
        ModalAnswerer answerer;
        // The steps are used up in order: this one meets the dialog itself, and the presses queued
        // after it meet the message boxes that Generate opens.
        answerer.handle([form](QWidget*) {
            // The click is put off to the event loop because it blocks while message boxes are
            // open. The handler has to return first, so that the answerer is free to deal with
            // those boxes.
            QTimer::singleShot(0, form, [form] {
                child<QPushButton>(form, "generateButton")->click();
                // By now click() has returned and its boxes are closed. A window still visible
                // means that Generate refused, and without reject() the exec() below would never
                // end.
                if (form->window()->isVisible())
                    static_cast<QDialog*>(form->window())->reject();
            });
        });
        for (QMessageBox::StandardButton answer : answers)
            answerer.press(answer);
        outcome.accepted = dialog->exec() == QDialog::Accepted;
        outcome.texts = answerer.texts();
        outcome.unexpected = answerer.unexpected();
        // An answer left over means that an expected box never appeared. It is reported like a
        // surplus box, so a test that checks unexpected catches both too many questions and too
        // few.
        if (answerer.pending() != 0)
            outcome.unexpected << QStringLiteral("%1 step(s) not used").arg(answerer.pending());
    }
    return outcome;
}
} // namespace

// The members are paths inside m_dir, filled by initTestCase and only read afterwards.
// QTemporaryDir deletes the folder and everything in it when the test object goes.
class ViewsWidgetTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_left;
    QString m_right;
    QString m_wide;
    QString m_depth;
    QString m_broken;

    // A folder of its own for each test, so that no test meets another's views.
    QString freshFolder()
    {
        // Counts calls, not test functions, so each data row that asks gets a folder of its own as
        // well: out0, out1 and so on.
        static int next = 0;
        const QString path = m_dir.filePath(QStringLiteral("out%1").arg(next++));
        QDir().mkpath(path);
        return path;
    }

    // A complete form for two pictures of equal size, on which Generate succeeds without a
    // question. The folder is set last, replacing the one the form derived from the left picture,
    // which would be m_dir with all the source pictures in it.
    ViewsWidget* pairForm(QString const& folder)
    {
        auto* form = new ViewsWidget(ViewsJob::Source::STEREO_PAIR);
        form->setPair(m_left, m_right);
        setField(form, "folderField", folder);
        return form;
    }

    // The counterpart of pairForm for a picture with its depth map. The parallax is filled in too,
    // since an empty one is refused, as fieldsMissing shows; a test can then clear a single field
    // and expect a single complaint.
    ViewsWidget* depthForm(QString const& folder)
    {
        auto* form = new ViewsWidget(ViewsJob::Source::DEPTH_MAP);
        setField(form, "pictureField", m_left);
        setField(form, "depthField", m_depth);
        setField(form, "parallaxField", "8");
        setField(form, "folderField", folder);
        return form;
    }

private slots:
    void initTestCase()
    {
        // Comes before any form is built, so that the tests neither depend on the settings of the
        // person running them nor change them.
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        m_left = TestSupport::writeGradientPicture(m_dir.filePath("beach-left.png"), 48, 32, 1);
        m_right = TestSupport::writeGradientPicture(m_dir.filePath("beach-right.png"), 48, 32, 2);
        // 60 pixels wide against 48 for the left picture, at the same height: this is the pair
        // that pairOfDifferentSizes needs. The other pictures share the size 48 × 32, so they
        // raise no question about scaling.
        m_wide = TestSupport::writeGradientPicture(m_dir.filePath("wide-right.png"), 60, 32, 3);
        m_depth = TestSupport::writeUniformPicture(m_dir.filePath("beach-depth.png"), 48, 32, qRgb(128, 128, 128));
        // A file that exists under a picture's name but holds plain text, which tests the
        // unreadable case apart from the missing one. It is closed before use so that its bytes
        // are on the disk when a job tries to read it.
        QFile broken(m_dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no picture");
        broken.close();
        m_broken = broken.fileName();
        // The helpers return an empty path when writing fails. Checking here stops the run early,
        // because Qt Test runs no test function after a failed initTestCase.
        QVERIFY(!m_left.isEmpty() && !m_right.isEmpty() && !m_wide.isEmpty() && !m_depth.isEmpty());
    }

    void defaults_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("pair") << int(ViewsJob::Source::STEREO_PAIR)
                              << QStringList{"leftField", "rightField", "beyondField", "alignCheckBox"}
                              << QStringList{"pictureField", "depthField", "parallaxField", "stillField"};
        QTest::newRow("depth map") << int(ViewsJob::Source::DEPTH_MAP)
                                   << QStringList{"pictureField", "depthField", "parallaxField", "stillField"}
                                   << QStringList{"leftField", "rightField", "beyondField", "alignCheckBox"};
    }

    // The form is never shown, so isVisible() would be false for every widget; isVisibleTo(&form)
    // tells whether a widget would appear along with the form. Fields of the other source are
    // hidden but still exist, which is why the values below can be read in both rows.
    void defaults()
    {
        QFETCH(int, source);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        ViewsWidget form{ViewsJob::Source(source)};
        for (QString const& name : shown)
            QVERIFY2(form.findChild<QWidget*>(name)->isVisibleTo(&form), qPrintable(name));
        for (QString const& name : hidden)
            QVERIFY2(!form.findChild<QWidget*>(name)->isVisibleTo(&form), qPrintable(name));
        QCOMPARE(child<QLineEdit>(&form, "countField")->text(), QString("12"));
        QCOMPARE(child<QLineEdit>(&form, "beyondField")->text(), QString("0"));
        QCOMPARE(child<QLineEdit>(&form, "stillField")->text(), QString("0"));
        QCOMPARE(child<QCheckBox>(&form, "alignCheckBox")->isChecked(), true);
        QCOMPARE(child<QRadioButton>(&form, "replaceRadioButton")->isChecked(), true);
        QCOMPARE(child<QComboBox>(&form, "formatComboBox")->count(), 2);
        QCOMPARE(child<QComboBox>(&form, "formatComboBox")->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>(&form, "folderField")->text(), QString());
        QCOMPARE(form.replacesSequence(), true);
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("64 views") << "countField"
                                  << "64" << true;
        QTest::newRow("65 views") << "countField"
                                  << "65" << false;
        QTest::newRow("2 views") << "countField"
                                 << "2" << true;
        QTest::newRow("views are whole") << "countField"
                                         << "2.5" << false;
        QTest::newRow("50% beyond") << "beyondField"
                                    << "50" << true;
        QTest::newRow("51% beyond") << "beyondField"
                                    << "51" << false;
        QTest::newRow("still at 100%") << "stillField"
                                       << "100" << true;
        QTest::newRow("still above 100%") << "stillField"
                                          << "101" << false;
        QTest::newRow("no negative parallax") << "parallaxField"
                                              << "-3" << false;
    }

    // Asks the validator directly instead of typing. Only Acceptable counts as a yes, so a row
    // expecting false passes for Intermediate as well as for Invalid.
    void ranges()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        // One source is enough for all rows, because a depth map form also contains beyondField,
        // merely hidden.
        ViewsWidget form{ViewsJob::Source::DEPTH_MAP};
        QLineEdit* edit = child<QLineEdit>(&form, qPrintable(field));
        QVERIFY(edit->validator());
        // validate() takes its text and cursor position by non-const reference and may change
        // them, so it gets copies.
        QString input = text;
        int position = input.size();
        QCOMPARE(edit->validator()->validate(input, position) == QValidator::Acceptable, acceptable);
    }

    // Until a folder is entered, the field shows the folder of the left picture, whether that
    // folder exists or not: /elsewhere/left.png gives /elsewhere. Text written into folderField
    // ends this.
    void folderFollowsTheFirstPictureUntilChosen()
    {
        ViewsWidget form{ViewsJob::Source::STEREO_PAIR};
        form.setPair(m_left, m_right);
        QCOMPARE(child<QLineEdit>(&form, "folderField")->text(), QDir::toNativeSeparators(m_dir.path()));
        setField(&form, "leftField", "/elsewhere/left.png");
        QCOMPARE(child<QLineEdit>(&form, "folderField")->text(), QDir::toNativeSeparators("/elsewhere"));
        setField(&form, "folderField", m_dir.path());
        // The folder of this picture equals the one just entered. Passing through it must not make
        // the form believe that it is following again, or the next line would move the folder to
        // /third.
        setField(&form, "leftField", m_left);
        setField(&form, "leftField", "/third/left.png");
        QCOMPARE(child<QLineEdit>(&form, "folderField")->text(), m_dir.path());
    }

    // Percentages typed in the form become fractions in the job: 25 beyond gives 0.25 and 40 still
    // gives 0.4. The parallax is taken over as it stands, so 12.5 remains 12.5. Fields that the
    // chosen source does not use are left empty and their job values are not compared.
    void generatedJob_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("beyond");
        QTest::addColumn<QString>("parallax");
        QTest::addColumn<QString>("still");
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("append");
        QTest::addColumn<bool>("align");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("expectedBeyond");
        QTest::addColumn<double>("expectedParallax");
        QTest::addColumn<double>("expectedStill");
        QTest::addColumn<QString>("firstName");

        QTest::newRow("pair, PNG, replacing")
            << true << "3"
            << "25"
            << ""
            << "" << false << false << true << "C" << 0.25 << 0.0 << 0.0 << "beach-left_view_01.png";
        QTest::newRow("pair, JPEG, appended, not aligned")
            << true << "5"
            << "0"
            << ""
            << "" << true << true << false << "C" << 0.0 << 0.0 << 0.0 << "beach-left_view_01.jpg";
        QTest::newRow("depth map, still at 40%")
            << false << "4"
            << ""
            << "12.5"
            << "40" << false << false << true << "C" << 0.0 << 12.5 << 0.4 << "beach-left_view_01.png";
        // Under de_DE the comma is the decimal sign, so 7,5 must arrive as 7.5 and 12,5 percent as
        // 0.125.
        QTest::newRow("depth map, decimal comma")
            << false << "2"
            << ""
            << "7,5"
            << "12,5" << false << true << true << "de_DE" << 0.0 << 7.5 << 0.125 << "beach-left_view_01.png";
    }

    // Fills the form from the row, generates without any message box and compares the job field by
    // field with what was entered.
    void generatedJob()
    {
        QFETCH(bool, pair);
        QFETCH(QString, count);
        QFETCH(QString, beyond);
        QFETCH(QString, parallax);
        QFETCH(QString, still);
        QFETCH(bool, jpeg);
        QFETCH(bool, append);
        QFETCH(bool, align);
        QFETCH(QString, locale);
        QFETCH(double, expectedBeyond);
        QFETCH(double, expectedParallax);
        QFETCH(double, expectedStill);
        QFETCH(QString, firstName);

        const QLocale saved;
        // Set before the form is built, since widgets take up the default locale when they are
        // created and the numbers are read according to it.
        QLocale::setDefault(QLocale(locale));
        const QString folder = freshFolder();
        ViewsWidget* form = pair ? pairForm(folder) : depthForm(folder);
        setField(form, "countField", count);
        if (pair)
            setField(form, "beyondField", beyond);
        else {
            setField(form, "parallaxField", parallax);
            setField(form, "stillField", still);
        }
        child<QComboBox>(form, "formatComboBox")->setCurrentIndex(jpeg ? 1 : 0);
        child<QRadioButton>(form, append ? "appendRadioButton" : "replaceRadioButton")->setChecked(true);
        child<QCheckBox>(form, "alignCheckBox")->setChecked(align);

        const Outcome outcome = generate(form, {});
        // Restored before the first check: a failing QVERIFY returns from the function at once and
        // would leave the following tests with this row's locale.
        QLocale::setDefault(saved);
        QVERIFY2(outcome.unexpected.isEmpty(), qPrintable(outcome.unexpected.join(", ")));
        QVERIFY(outcome.accepted);
        QVERIFY(outcome.job);
        const ViewsJob& job = *outcome.job;
        QCOMPARE(int(job.source), int(pair ? ViewsJob::Source::STEREO_PAIR : ViewsJob::Source::DEPTH_MAP));
        QCOMPARE(job.count, count.toInt());
        QCOMPARE(job.outputs.size(), job.count);
        QCOMPARE(job.outputs.first(), QDir(folder).filePath(firstName));
        // Turns the first name back into a pattern, beach-left_view_01.png into
        // beach-left_view_[##].png, and has ViewsJob number it. This covers the later outputs, of
        // which the line above checks only the first.
        QCOMPARE(job.outputs,
                 ViewsJob::numberedPaths(QDir(folder).filePath(firstName).replace("01", "[##]"), job.count));
        QCOMPARE(int(job.format), int(jpeg ? ViewsJob::Format::JPEG : ViewsJob::Format::PNG));
        QCOMPARE(outcome.replaceSequence, !append);
        if (pair) {
            QCOMPARE(job.left, m_left);
            QCOMPARE(job.right, m_right);
            // QCOMPARE allows doubles a small relative error, which shrinks to none when the
            // expected value is 0, so a zero has to arrive as exactly 0.
            QCOMPARE(job.beyond, expectedBeyond);
            QCOMPARE(job.alignPair, align);
            QCOMPARE(job.scaleRight, false);
        } else {
            QCOMPARE(job.picture, m_left);
            QCOMPARE(job.depth, m_depth);
            QCOMPARE(job.parallax, expectedParallax);
            QCOMPARE(job.still, expectedStill);
        }
        // Checking writes nothing.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    void fieldsMissing_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("left picture") << true << "leftField"
                                      << "Choose the left picture.";
        QTest::newRow("right picture") << true << "rightField"
                                       << "Choose the right picture.";
        QTest::newRow("beyond") << true << "beyondField"
                                << "Enter how far the views go beyond each end.";
        QTest::newRow("picture") << false << "pictureField"
                                 << "Choose the picture.";
        QTest::newRow("depth map") << false << "depthField"
                                   << "Choose the depth map.";
        QTest::newRow("parallax") << false << "parallaxField"
                                  << "Enter the largest parallax.";
        QTest::newRow("still level") << false << "stillField"
                                     << "Enter the grey level that stays still.";
        QTest::newRow("count") << true << "countField"
                               << "Enter the number of views.";
        QTest::newRow("folder") << false << "folderField"
                                << "Choose the folder of the views.";
    }

    // Clears one field of a complete form and expects exactly one message about it. Fields common
    // to both sources, such as the count and the folder, are tried with one source only.
    void fieldsMissing()
    {
        QFETCH(bool, pair);
        QFETCH(QString, field);
        QFETCH(QString, message);
        const QString folder = freshFolder();
        ViewsWidget* form = pair ? pairForm(folder) : depthForm(folder);
        setField(form, qPrintable(field), QString());
        const Outcome outcome = generate(form, {QMessageBox::Ok});
        QVERIFY2(outcome.unexpected.isEmpty(), qPrintable(outcome.unexpected.join(", ")));
        QVERIFY(!outcome.accepted);
        QVERIFY(!outcome.job);
        // The form ends each complaint with a line break, hence the added one. Comparing the whole
        // list also proves that no second box followed.
        QCOMPARE(outcome.texts, QStringList{message + "\n"});
    }

    // A folder that was entered but does not exist is refused by name, and the form must not
    // create it on the way.
    void missingFolderIsNamed()
    {
        ViewsWidget* form = pairForm(m_dir.filePath("no-such-folder"));
        const Outcome outcome = generate(form, {QMessageBox::Ok});
        QVERIFY(!outcome.job);
        QCOMPARE(outcome.texts, QStringList{QString("The folder %1 does not exist.\n")
                                                .arg(QDir::toNativeSeparators(m_dir.filePath("no-such-folder")))});
        QVERIFY(!QFileInfo::exists(m_dir.filePath("no-such-folder")));
    }

    // The job's own check speaks, with nothing written.
    void checksRefuse_data()
    {
        // An empty value selects m_broken, any other is taken as a file name in the fresh folder,
        // where gone.png does not exist. For the two count rows the value is the number itself.
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("problem");
        QTest::newRow("unreadable left picture")
            << true << "leftField" << QString() << int(ViewsJob::Problem::PICTURE_UNREADABLE);
        QTest::newRow("unreadable right picture")
            << true << "rightField" << QString() << int(ViewsJob::Problem::PICTURE_UNREADABLE);
        QTest::newRow("missing picture") << false << "pictureField"
                                         << "gone.png" << int(ViewsJob::Problem::PICTURE_UNREADABLE);
        QTest::newRow("unreadable depth map")
            << false << "depthField" << QString() << int(ViewsJob::Problem::DEPTH_UNREADABLE);
        QTest::newRow("one view") << true << "countField"
                                  << "1" << int(ViewsJob::Problem::COUNT);
        QTest::newRow("no view") << false << "countField"
                                 << "0" << int(ViewsJob::Problem::COUNT);
    }

    // Covers input that the form can read but ViewsJob::check() turns down. The expected text is
    // taken from the job itself, so rewording a message there does not break this test.
    void checksRefuse()
    {
        QFETCH(bool, pair);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, problem);
        const QString folder = freshFolder();
        ViewsWidget* form = pair ? pairForm(folder) : depthForm(folder);
        // An empty value stands for the file that is no picture.
        setField(form, qPrintable(field), value.isEmpty() ? m_broken : QDir(folder).filePath(value));
        // The line above has just written a path into the count field, as it does for every row
        // with a value; here the plain number replaces it.
        if (field == "countField")
            setField(form, "countField", value);
        QStringList errors;
        // Asked before generate(), while the form is still at hand. An empty errors list shows
        // that the form found nothing wrong with its own fields, so the refusal comes from the
        // check alone.
        const ViewsJob::Check expected = form->job(errors).check();
        QVERIFY(errors.isEmpty());
        QCOMPARE(int(expected.problem), problem);
        QVERIFY(!expected.message.isEmpty());

        const Outcome outcome = generate(form, {QMessageBox::Ok});
        QVERIFY2(outcome.unexpected.isEmpty(), qPrintable(outcome.unexpected.join(", ")));
        QVERIFY(!outcome.accepted);
        QVERIFY(!outcome.job);
        QCOMPARE(outcome.texts, QStringList{expected.message + "\n"});
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    void pairOfDifferentSizes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("scaled") << int(QMessageBox::Yes);
        QTest::newRow("not scaled") << int(QMessageBox::No);
    }

    // Pictures of unequal size lead to a question instead of a refusal. Yes emits a job with
    // scaleRight set; No emits nothing and leaves the dialog open until generate() rejects it.
    void pairOfDifferentSizes()
    {
        QFETCH(int, answer);
        const QString folder = freshFolder();
        ViewsWidget* form = pairForm(folder);
        setField(form, "rightField", m_wide);
        const Outcome outcome = generate(form, {QMessageBox::StandardButton(answer)});
        QVERIFY2(outcome.unexpected.isEmpty(), qPrintable(outcome.unexpected.join(", ")));
        QCOMPARE(outcome.texts.size(), 1);
        QVERIFY2(outcome.texts.first().endsWith("Scale the right picture to the size of the left one?"),
                 qPrintable(outcome.texts.first()));
        // A job built by hand from the same two pictures, without scaling, supplies the message
        // that the question must begin with. The question is thus held to the check's own wording,
        // followed by the offer to scale.
        ViewsJob unscaled;
        unscaled.left = m_left;
        unscaled.right = m_wide;
        unscaled.outputs = ViewsJob::numberedPaths(QDir(folder).filePath("x_[##].png"), unscaled.count);
        QCOMPARE(int(unscaled.check().problem), int(ViewsJob::Problem::SIZES_DIFFER));
        QVERIFY(outcome.texts.first().startsWith(unscaled.check().message));
        QCOMPARE(outcome.accepted, answer == QMessageBox::Yes);
        QCOMPARE(bool(outcome.job), answer == QMessageBox::Yes);
        if (outcome.job) {
            QCOMPARE(outcome.job->scaleRight, true);
            // The job still names the original file: scaling is a wish carried by the flag, not a
            // new picture made by the form.
            QCOMPARE(outcome.job->right, m_wide);
        }
    }

    void existingViewsAreReplacedOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("one, replaced") << 1 << int(QMessageBox::Yes)
                                       << "beach-left_view_01.png already exists.\nDo you want to replace it?";
        QTest::newRow("three, kept")
            << 3 << int(QMessageBox::No)
            << "beach-left_view_01.png and 2 more view(s) already exist.\nDo you want to replace them?";
    }

    // Places files where the first views would go and expects a single question. It names the
    // first file and counts the others, so three existing files read as one name and 2 more.
    void existingViewsAreReplacedOnlyWhenAsked()
    {
        QFETCH(int, existing);
        QFETCH(int, answer);
        QFETCH(QString, question);
        const QString folder = freshFolder();
        // The number is padded to two digits, giving 01, 02 and 03, because the names have to
        // match those the form derives from the left picture; otherwise nothing would be found to
        // replace.
        for (int i = 1; i <= existing; ++i)
            QVERIFY(!TestSupport::writeUniformPicture(
                         QDir(folder).filePath(QString("beach-left_view_%1.png").arg(i, 2, 10, QChar('0'))), 4, 4,
                         qRgb(1, 2, 3))
                         .isEmpty());
        const QStringList before = QDir(folder).entryList(QDir::Files);
        ViewsWidget* form = pairForm(folder);
        const Outcome outcome = generate(form, {QMessageBox::StandardButton(answer)});
        QVERIFY2(outcome.unexpected.isEmpty(), qPrintable(outcome.unexpected.join(", ")));
        QCOMPARE(outcome.texts, QStringList{question});
        QCOMPARE(bool(outcome.job), answer == QMessageBox::Yes);
        // Holds for Yes as well: the answer only lets the job out, and the form itself neither
        // removes nor adds a file.
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    }
};

ONDRIX_TEST_MAIN(ViewsWidgetTest)
#include "tst_viewswidget.moc"
