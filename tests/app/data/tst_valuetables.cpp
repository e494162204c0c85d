/*
 * Checks the constant tables of the data layer: which constants a table holds, in which order, and
 * that map() leads to the same objects as list(). Two templates read a table through Enum<T>, so
 * one data-driven test covers six types, while separate tests look at the file extensions and
 * pixel sizes that two of the types add. The last tests cover copies, which equal their constant
 * but stay out of the table, and the constructors, which must be out of reach from here.
 */
#include "TestSupport.h"

#include "data/ImageRenderingType.h"
#include "data/LayoutOption.h"
#include "data/MarginsPosition.h"
#include "data/TransitionType.h"
#include "data/VideoFormat.h"
#include "data/VideoResolution.h"

#include <type_traits>

namespace {
// "value:key:text" per constant, in list() order.
template <typename T> QStringList describe()
{
    // The number is filled in first and the two strings in one call, so a percent sign inside a
    // name is not taken for a placeholder. Value 0, name CROP and text Crop give 0:CROP:Crop.
    QStringList rows;
    for (T const* constant : Enum<T>::list()) {
        rows << QString("%1:%2:%3").arg(constant->value()).arg(constant->name(), constant->text());
    }
    return rows;
}

template <typename T> bool mapMatchesList()
{
    // Two constants sharing a value would leave the map shorter than the list, so the sizes are
    // compared before the entries.
    if (Enum<T>::map().size() != Enum<T>::list().size()) {
        return false;
    }
    for (T* constant : Enum<T>::list()) {
        // Compares addresses, not contents. A value missing from the map yields a null pointer,
        // which differs from the constant and ends in false as well.
        if (Enum<T>::map().value(constant->value()) != constant) {
            return false;
        }
    }
    return true;
}
} // namespace

class ValueTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void tablesInRegistrationOrder_data();
    void tablesInRegistrationOrder();
    void videoFormatExtensions();
    void videoResolutionSizesAndGap();
    void keyLookupIsExactAndCaseSensitive_data();
    void keyLookupIsExactAndCaseSensitive();
    void copyIsTheSameChoice();
    void onlyTheTablesBuildRegisteredConstants_data();
    void onlyTheTablesBuildRegisteredConstants();
};

// The tables are turned into strings while the rows are built, so the test function needs no type
// parameter. The expected lists are complete: a constant added, dropped, moved or renamed in a
// table fails its row.
void ValueTablesTest::tablesInRegistrationOrder_data()
{
    QTest::addColumn<QStringList>("actual");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("mapMatches");

    QTest::newRow("layout option") << describe<LayoutOption>() << QStringList{"0:CROP:Crop", "1:FIT:Fit"}
                                   << mapMatchesList<LayoutOption>();
    QTest::newRow("margins position") << describe<MarginsPosition>()
                                      << QStringList{"0:INSIDE:Inside", "1:OUTSIDE:Outside"}
                                      << mapMatchesList<MarginsPosition>();
    QTest::newRow("transition type") << describe<TransitionType>()
                                     << QStringList{"0:SMOOTH:Smooth", "1:PIECEWISE:Piecewise"}
                                     << mapMatchesList<TransitionType>();
    QTest::newRow("rendering type") << describe<ImageRenderingType>()
                                    << QStringList{"0:SINGLE_IMAGE:Single Image", "1:COLOR_ANAGLYPH:Color Anaglyph",
                                                   "2:GRAYSCALE_ANAGLYPH:Grayscale Anaglyph"}
                                    << mapMatchesList<ImageRenderingType>();
    QTest::newRow("video format") << describe<VideoFormat>()
                                  << QStringList{"0:JPEG:JPEG Sequence", "1:PNG:PNG Sequence", "2:TIFF:TIFF Sequence",
                                                 "3:WEBM_VP8:WebM + VP8"}
                                  << mapMatchesList<VideoFormat>();
    // The values jump from 3 to 5, so a position in the list is not a value: the entry at index 4
    // has value 5.
    QTest::newRow("video resolution") << describe<VideoResolution>()
                                      << QStringList{"0:2160p:3840 x 2160 - 4K UHD", "1:1440p:2560 x 1440 - WQHD",
                                                     "2:1080p:1920 x 1080 - FHD", "3:720p:1280 x 720 - HD",
                                                     "5:360p:640 x 360 - nHD"}
                                      << mapMatchesList<VideoResolution>();
}

void ValueTablesTest::tablesInRegistrationOrder()
{
    QFETCH(QStringList, actual);
    QFETCH(QStringList, expected);
    QFETCH(bool, mapMatches);
    QCOMPARE(actual, expected);
    QVERIFY(mapMatches);
}

void ValueTablesTest::videoFormatExtensions()
{
    QStringList extensions;
    for (VideoFormat const* format : VideoFormat::list()) {
        extensions << format->fileExtension();
    }
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    QCOMPARE(extensions, (QStringList{".jpg", ".png", ".tif", ".webm"}));
    QCOMPARE(VideoFormat::list().first(), &VideoFormat::JPEG_SEQUENCE);
    QCOMPARE(VideoFormat::list().last(), &VideoFormat::WEBM);
}

void ValueTablesTest::videoResolutionSizesAndGap()
{
    QStringList sizes;
    for (VideoResolution const* resolution : VideoResolution::list()) {
        sizes << QString("%1x%2").arg(resolution->getWidth()).arg(resolution->getHeight());
    }
    QCOMPARE(sizes, (QStringList{"3840x2160", "2560x1440", "1920x1080", "1280x720", "640x360"}));
    QVERIFY(!VideoResolution::map().contains(4));
    QCOMPARE(VideoResolution::list().last()->value(), 5);
    QCOMPARE(VideoResolution::map().value(5), &VideoResolution::RES_360P);
}

void ValueTablesTest::keyLookupIsExactAndCaseSensitive_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expectedValue"); // -1: no constant

    QTest::newRow("exact key") << "CROP" << 0;
    QTest::newRow("lower case matches nothing") << "fit" << -1;
    QTest::newRow("surrounding space matches nothing") << " FIT" << -1;
    QTest::newRow("display text is not a key") << "Fit" << -1;
    QTest::newRow("empty matches nothing") << "" << -1;
}

void ValueTablesTest::keyLookupIsExactAndCaseSensitive()
{
    QFETCH(QString, key);
    QFETCH(int, expectedValue);
    LayoutOption const* found = LayoutOption::findByName(key);
    // A null result is mapped to -1, which no layout option uses as its value, so found and not
    // found go through one comparison: CROP gives 0, fit gives no pointer and therefore -1.
    QCOMPARE(found ? found->value() : -1, expectedValue);
}

// A copy is a separate object at another address, so equality has to come from the operators of
// the type and not from comparing pointers.
void ValueTablesTest::copyIsTheSameChoice()
{
    VideoResolution copy = VideoResolution::RES_1080P;
    QVERIFY(copy == VideoResolution::RES_1080P);
    QVERIFY(copy != VideoResolution::RES_720P);
    QCOMPARE(copy.name(), VideoResolution::RES_1080P.name());
    QCOMPARE(copy.text(), VideoResolution::RES_1080P.text());
    // QCOMPARE needs the same type on both sides, and a bare 1920 would be an int.
    QCOMPARE(copy.getWidth(), static_cast<unsigned short>(1920));
    // Copies are never registered.
    QCOMPARE(VideoResolution::list().size(), 5);

    copy = VideoResolution::RES_360P;
    QCOMPARE(copy.value(), 5);
    QCOMPARE(copy.getHeight(), static_cast<unsigned short>(360));
}

// A constant built anywhere but in its table's own definitions would register a pointer that dangles once it is
// gone: no code outside the tables can call a registering constructor.
void ValueTablesTest::onlyTheTablesBuildRegisteredConstants_data()
{
    // std::is_constructible judges access from outside the class, so a private or protected
    // constructor gives false here, where a direct call would stop the build. An argument list
    // that fits no constructor gives false too, so these types have to follow the constructors'
    // parameters.
    QTest::addColumn<bool>("constructible");
    QTest::newRow("layout option") << std::is_constructible<LayoutOption, int, QString, QString>::value;
    QTest::newRow("margins position") << std::is_constructible<MarginsPosition, int, QString, QString>::value;
    QTest::newRow("transition type") << std::is_constructible<TransitionType, int, QString, QString>::value;
    QTest::newRow("rendering type") << std::is_constructible<ImageRenderingType, int, QString, QString>::value;
    QTest::newRow("video format") << std::is_constructible<VideoFormat, int, QString, QString, QString>::value;
    QTest::newRow("video resolution")
        << std::is_constructible<VideoResolution, int, QString, QString, unsigned short, unsigned short>::value;
    QTest::newRow("the base") << std::is_constructible<Enum<LayoutOption>, int, QString, QString>::value;
}

void ValueTablesTest::onlyTheTablesBuildRegisteredConstants()
{
    QFETCH(bool, constructible);
    QVERIFY(!constructible);
    // Copies stay possible and register nothing.
    QVERIFY((std::is_copy_constructible<LayoutOption>::value));
}

// The moc output is included at the end because the class with Q_OBJECT is defined in this source
// and the generated code needs to see it.
ONDRIX_TEST_MAIN(ValueTablesTest)
#include "tst_valuetables.moc"
