/*
 * Tests two calculator forms, one for depth of field and one for stereo base, each bound to a data
 * record by setModel(). The record's texts go to the input fields and a first result is worked out
 * at once; after that a finished edit is written to the record, while the result waits for the
 * calculate button. A dash stands for no usable result. The default locale decides the decimal
 * sign and is shared by the tests, so it is set to C at the start and switched for one test
 * through a guard.
 */
#include "TestSupport.h"

#include "data/DepthOfFieldData.h"
#include "data/StereoBaseData.h"
#include "gui/DepthOfFieldCalculatorWidget.h"
#include "gui/StereoBaseCalculatorWidget.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QValidator>

#include <memory>

namespace {
// Serves both forms and looks the line edit up by object name. The word template is needed because
// the type of form depends on T. A wrong name trips the assertion in builds that keep assertions.
template <typename T> QLineEdit* field(T& form, const char* name)
{
    auto* edit = form.template findChild<QLineEdit*>(QString::fromLatin1(name));
    Q_ASSERT(edit);
    return edit;
}

// Restores the default locale when a test row leaves.
struct LocaleGuard
{
    LocaleGuard(QLocale const& locale) { QLocale::setDefault(locale); }
    // Goes back to the C locale set in initTestCase, not to the one in force before. As a
    // destructor it also runs when a failing check returns early from the test.
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};
} // namespace

class CalculatorsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The C locale writes a point as decimal sign, so expected
    // texts such as 0.75 do not depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // The expected figures fit resolution / (pitch squared x tan(angle / 2)). For the first row
    // that is 720 / (3600 x 0.26795) = 0.746, shown with two decimals as 0.75.
    void depthOfFieldResult_data()
    {
        QTest::addColumn<QString>("pitch");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("result");
        QTest::newRow("60 LPI, 720 PPI, 30 degrees") << "60"
                                                     << "720"
                                                     << "30"
                                                     << "0.75";
        QTest::newRow("100 LPI, 2400 PPI, 40 degrees") << "100"
                                                       << "2400"
                                                       << "40"
                                                       << "0.66";
        // Pitch and angle are divisors, through the square and the tangent, so 0 in either has no
        // result and a dash is expected.
        QTest::newRow("pitch 0") << "0"
                                 << "720"
                                 << "30"
                                 << "-";
        QTest::newRow("pitch empty") << ""
                                     << "720"
                                     << "30"
                                     << "-";
        QTest::newRow("angle 0") << "60"
                                 << "720"
                                 << "0"
                                 << "-";
        QTest::newRow("angle empty") << "60"
                                     << "720"
                                     << ""
                                     << "-";
        // 180 degrees are 3.14159 radians, just past the limit in the row's name.
        QTest::newRow("angle 180 is not below 3.14 radians") << "60"
                                                             << "720"
                                                             << "180"
                                                             << "-";
        // The resolution is the numerator, so an empty text counted as 0 gives a real 0.00 where
        // an empty pitch or angle gives a dash.
        QTest::newRow("resolution empty gives 0.00") << "60"
                                                     << ""
                                                     << "30"
                                                     << "0.00";
        QTest::newRow("not a number counts as 0") << "abc"
                                                  << "720"
                                                  << "30"
                                                  << "-";
        // Texts the fields cannot take, read from a project file.
        QTest::newRow("resolution nan") << "60"
                                        << "nan"
                                        << "30"
                                        << "-";
        QTest::newRow("resolution inf") << "60"
                                        << "inf"
                                        << "30"
                                        << "-";
        // Dividing by an infinite pitch would come out as 0, yet a dash is expected, so it is not
        // enough to look at whether the quotient is finite.
        QTest::newRow("pitch inf") << "inf"
                                   << "720"
                                   << "30"
                                   << "-";
        // Both inputs are finite, but the pitch squared is 1e-400, which a double rounds to 0, and
        // the true quotient is far above the largest double.
        QTest::newRow("resolution beyond a double") << "1e-200"
                                                    << "1e300"
                                                    << "30"
                                                    << "-";
    }

    // The record is filled before setModel() and no button is clicked, so binding alone has to
    // show the inputs and the result. The input fields must repeat the record's text as it is,
    // even abc or nan, which works because QLineEdit::setText() does not apply the validator.
    void depthOfFieldResult()
    {
        QFETCH(QString, pitch);
        QFETCH(QString, resolution);
        QFETCH(QString, angle);
        QFETCH(QString, result);
        auto record = std::make_shared<DepthOfFieldData>();
        record->setOpticalPitch(pitch);
        record->setHorizontalResolution(resolution);
        record->setAngleOfView(angle);
        DepthOfFieldCalculatorWidget form;
        form.setModel(record);
        QCOMPARE(field(form, "depthOfFieldField")->text(), result);
        QCOMPARE(field(form, "opticalPitchField")->text(), pitch);
        QCOMPARE(field(form, "horizontalResolutionField")->text(), resolution);
        QCOMPARE(field(form, "angleOfViewField")->text(), angle);
    }

    // The expected figures fit 2 x distance x tan(angle / 2): 2 x 100 x 0.57735 = 115.47 for the
    // first row.
    void stereoBaseResult_data()
    {
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("result");
        QTest::newRow("60 degrees at 100 inches") << "60"
                                                  << "100"
                                                  << "115.47";
        // The formula would give 0 here, but an angle of 0 counts as no usable input and shows a
        // dash, unlike an empty distance, which gives 0.00.
        QTest::newRow("angle 0") << "0"
                                 << "100"
                                 << "-";
        QTest::newRow("angle empty") << ""
                                     << "100"
                                     << "-";
        // Half of 180 degrees is 90, where the tangent has no finite value.
        QTest::newRow("angle 180") << "180"
                                   << "100"
                                   << "-";
        QTest::newRow("distance empty gives 0.00") << "60"
                                                   << ""
                                                   << "0.00";
        QTest::newRow("distance inf") << "60"
                                      << "inf"
                                      << "-";
        QTest::newRow("distance nan") << "60"
                                      << "nan"
                                      << "-";
        QTest::newRow("distance -inf") << "60"
                                       << "-inf"
                                       << "-";
    }

    void stereoBaseResult()
    {
        QFETCH(QString, angle);
        QFETCH(QString, distance);
        QFETCH(QString, result);
        auto record = std::make_shared<StereoBaseData>();
        record->setAngleOfView(angle);
        record->setTargetDistance(distance);
        StereoBaseCalculatorWidget form;
        form.setModel(record);
        QCOMPARE(field(form, "stereoBaseField")->text(), result);
        QCOMPARE(field(form, "angleOfViewField")->text(), angle);
        QCOMPARE(field(form, "targetDistanceField")->text(), distance);
    }

    // An input reaches the record when its editing finishes; the result waits for "Calculate".
    void depthOfFieldEditWaitsForCalculate()
    {
        auto record = std::make_shared<DepthOfFieldData>();
        record->setOpticalPitch("60");
        record->setHorizontalResolution("720");
        record->setAngleOfView("30");
        DepthOfFieldCalculatorWidget form;
        form.setModel(record);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Attached after the record is filled, so the count starts at 0 and the three edits below
        // make it 3.
        QSignalSpy saves(record.get(), &DepthOfFieldData::saveRequest);

        TestSupport::typeInto(field(form, "opticalPitchField"), "100");
        TestSupport::typeInto(field(form, "horizontalResolutionField"), "2400");
        TestSupport::typeInto(field(form, "angleOfViewField"), "40");
        QCOMPARE(record->opticalPitch(), QString("100"));
        QCOMPARE(record->horizontalResolution(), QString("2400"));
        QCOMPARE(record->angleOfView(), QString("40"));
        QCOMPARE(saves.count(), 3);
        // The record holds the new inputs by now, but the shown result still belongs to 60, 720
        // and 30.
        QCOMPARE(field(form, "depthOfFieldField")->text(), QString("0.75"));

        form.findChild<QPushButton*>("calculateButton")->click();
        QCOMPARE(field(form, "depthOfFieldField")->text(), QString("0.66"));

        // Finishing again without a change stores nothing.
        TestSupport::typeInto(field(form, "angleOfViewField"), "40");
        // The field already held 40, so the record gets no new text and asks for no further save.
        QCOMPARE(saves.count(), 3);
        // An empty field is accepted and stores the empty text.
        TestSupport::typeInto(field(form, "opticalPitchField"), "");
        QCOMPARE(record->opticalPitch(), QString());
        form.findChild<QPushButton*>("calculateButton")->click();
        QCOMPARE(field(form, "depthOfFieldField")->text(), QString("-"));
    }

    void stereoBaseEditWaitsForCalculate()
    {
        auto record = std::make_shared<StereoBaseData>();
        StereoBaseCalculatorWidget form;
        form.setModel(record);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(field(form, "stereoBaseField")->text(), QString("-"));

        TestSupport::typeInto(field(form, "angleOfViewField"), "60");
        TestSupport::typeInto(field(form, "targetDistanceField"), "100");
        QCOMPARE(record->angleOfView(), QString("60"));
        QCOMPARE(record->targetDistance(), QString("100"));
        QCOMPARE(field(form, "stereoBaseField")->text(), QString("-"));
        form.findChild<QPushButton*>("calculateButton")->click();
        QCOMPARE(field(form, "stereoBaseField")->text(), QString("115.47"));

        // A change made elsewhere shows in its field at once, the result stays until "Calculate".
        record->setTargetDistance("50");
        QCOMPARE(field(form, "targetDistanceField")->text(), QString("50"));
        // Worked out again, the result would be 2 x 50 x 0.57735 = 57.74.
        QCOMPARE(field(form, "stereoBaseField")->text(), QString("115.47"));
    }

    void fieldsKeepTheirRanges_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        QTest::newRow("depth of field: pitch") << "dof"
                                               << "opticalPitchField"
                                               << "0 - 9999"
                                               << "9999"
                                               << "10000";
        // This row tests the decimals instead of the upper limit: five places pass and a sixth is
        // refused.
        QTest::newRow("depth of field: resolution") << "dof"
                                                    << "horizontalResolutionField"
                                                    << "0 - 9999"
                                                    << "1.12345"
                                                    << "1.123456";
        QTest::newRow("depth of field: angle") << "dof"
                                               << "angleOfViewField"
                                               << "0 - 99"
                                               << "99"
                                               << "100";
        QTest::newRow("stereo base: angle") << "sb"
                                            << "angleOfViewField"
                                            << "0 - 99"
                                            << "99"
                                            << "100";
        QTest::newRow("stereo base: distance") << "sb"
                                               << "targetDistanceField"
                                               << "0 - 99999"
                                               << "99999"
                                               << "100000";
    }

    void fieldsKeepTheirRanges()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QString, placeholder);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        DepthOfFieldCalculatorWidget dof;
        StereoBaseCalculatorWidget sb;
        // Both forms have an angleOfViewField, so the name alone is not enough and the form column
        // says which one to search.
        QLineEdit* edit = form == "dof" ? field(dof, qPrintable(name)) : field(sb, qPrintable(name));
        QCOMPARE(edit->placeholderText(), placeholder);
        QCOMPARE(edit->maxLength(), 10);
        // validate() takes the text and the cursor position by reference and may change them, so
        // it is handed local variables, and text is set anew before each call.
        int pos = 0;
        QString text = accepted;
        QCOMPARE(edit->validator()->validate(text, pos), QValidator::Acceptable);
        text = refused;
        // A validator may answer Intermediate for a text that could still be edited into a valid
        // one, so anything short of Acceptable counts as refused.
        QVERIFY(edit->validator()->validate(text, pos) != QValidator::Acceptable);
        text = QString();
        // On Return, QLineEdit sends editingFinished only for acceptable input, so an empty text
        // has to be Acceptable for a cleared field to reach the record.
        QCOMPARE(edit->validator()->validate(text, pos), QValidator::Acceptable);
    }

    // Inputs, typed text and both results use the locale's decimal point; the record keeps ".".
    void commaLocale()
    {
        // Comes before the records and forms, so that binding and typing below both happen under
        // the German locale.
        LocaleGuard guard(QLocale(QLocale::German, QLocale::Germany));
        auto dofRecord = std::make_shared<DepthOfFieldData>();
        dofRecord->setOpticalPitch("12.5");
        dofRecord->setHorizontalResolution("720");
        dofRecord->setAngleOfView("30");
        DepthOfFieldCalculatorWidget dof;
        dof.setModel(dofRecord);
        QCOMPARE(field(dof, "opticalPitchField")->text(), QString("12,5"));
        // 720 / (156.25 x 0.26795) = 17.197, rounded to 17.20 and written with a comma.
        QCOMPARE(field(dof, "depthOfFieldField")->text(), QString("17,20"));

        auto sbRecord = std::make_shared<StereoBaseData>();
        sbRecord->setAngleOfView("60");
        sbRecord->setTargetDistance("12.5");
        StereoBaseCalculatorWidget sb;
        sb.setModel(sbRecord);
        sb.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sb));
        QCOMPARE(field(sb, "targetDistanceField")->text(), QString("12,5"));
        // 2 x 12.5 x 0.57735 = 14.43.
        QCOMPARE(field(sb, "stereoBaseField")->text(), QString("14,43"));
        TestSupport::typeInto(field(sb, "angleOfViewField"), "30,25");
        QCOMPARE(sbRecord->angleOfView(), QString("30.25"));
    }

    // Without a record, or after an empty one, the forms show their empty state and store nothing.
    void withoutRecordShowsEmptyState()
    {
        auto dofRecord = std::make_shared<DepthOfFieldData>();
        dofRecord->setOpticalPitch("60");
        dofRecord->setHorizontalResolution("720");
        dofRecord->setAngleOfView("30");
        DepthOfFieldCalculatorWidget dof;
        // Called before setModel(), so updating the view has to cope with a form that has had no
        // record yet.
        dof.updateView();
        QCOMPARE(field(dof, "depthOfFieldField")->text(), QString("-"));
        dof.setModel(dofRecord);
        QCOMPARE(field(dof, "depthOfFieldField")->text(), QString("0.75"));
        // A null record must clear the inputs as well as the result, and cut the connection to the
        // old record, which the test still keeps alive.
        dof.setModel(nullptr);
        QCOMPARE(field(dof, "depthOfFieldField")->text(), QString("-"));
        QCOMPARE(field(dof, "opticalPitchField")->text(), QString());
        // The record let go no longer reaches the form.
        dofRecord->setOpticalPitch("100");
        QCOMPARE(field(dof, "opticalPitchField")->text(), QString());
        dof.findChild<QPushButton*>("calculateButton")->click();
        QCOMPARE(field(dof, "depthOfFieldField")->text(), QString("-"));

        StereoBaseCalculatorWidget sb;
        sb.updateView();
        sb.setModel(nullptr);
        sb.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sb));
        TestSupport::typeInto(field(sb, "angleOfViewField"), "60");
        sb.findChild<QPushButton*>("calculateButton")->click();
        QCOMPARE(field(sb, "stereoBaseField")->text(), QString("-"));
    }

    void formLayout()
    {
        DepthOfFieldCalculatorWidget dof;
        QCOMPARE(dof.objectName(), QString("DepthOfFieldCalculatorWidget"));
        QCOMPARE(dof.windowTitle(), QString("Form"));
        QCOMPARE(dof.size(), QSize(380, 215));
        QVERIFY(field(dof, "depthOfFieldField")->isReadOnly());
        QVERIFY(!field(dof, "depthOfFieldField")->hasFrame());
        StereoBaseCalculatorWidget sb;
        QCOMPARE(sb.objectName(), QString("StereoBaseCalculatorWidget"));
        QCOMPARE(sb.size(), QSize(346, 184));
        QVERIFY(field(sb, "stereoBaseField")->isReadOnly());
        // The dash is there straight after construction, before setModel() or updateView() is
        // called.
        QCOMPARE(field(sb, "stereoBaseField")->text(), QString("-"));
    }
};

ONDRIX_TEST_MAIN(CalculatorsTest)
#include "tst_calculators.moc"
