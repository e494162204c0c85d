#include "TestSupport.h"

#include "DefaultSceneFactory.h"
#include "SphericalLens.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <zlib.h>

namespace {
constexpr double METRES_PER_INCH = 0.0254;

int dotsPerMetre(double pixelsPerInch)
{
    return int(std::lround(pixelsPerInch / METRES_PER_INCH));
}
} // namespace

// Where the print lies in the scene: its size in inches from the file's own pixels and resolutions, also when the
// picture is too large to be read whole and the scene holds a copy with fewer rows.
class SceneFactoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printKeepsItsProportions_data();
    void printKeepsItsProportions();
    void unusableResolutionGivesSquarePixels_data();
    void unusableResolutionGivesSquarePixels();
    void fileThatCannotBeReadIsAnError_data();
    void fileThatCannotBeReadIsAnError();

private:
    QTemporaryDir m_dir;
};

void SceneFactoryTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void SceneFactoryTest::printKeepsItsProportions_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("horizontalPpi");
    QTest::addColumn<double>("verticalPpi");
    QTest::addColumn<double>("heightInches");

    // The expected heights are the file's rows at its vertical PPI. Colour PNGs are what the interlacer writes and
    // what Qt reads reduced by itself, scaling the vertical resolution with the rows; one-bit pictures keep the
    // files small where only the other reading path is wanted.
    const int rgb = QImage::Format_RGB888;
    const int mono = QImage::Format_Mono;
    QTest::newRow("small picture, square pixels") << "png" << rgb << 600 << 400 << 1200.0 << 1200.0 << 400.0 / 1200.0;
    QTest::newRow("small picture, pixels twice as tall")
        << "png" << rgb << 600 << 400 << 1200.0 << 600.0 << 400.0 / 600.0;
    QTest::newRow("print above the limit, square pixels")
        << "png" << rgb << 9000 << 8000 << 1200.0 << 1200.0 << 8000.0 / 1200.0;
    QTest::newRow("print above the limit, pixels twice as tall")
        << "png" << rgb << 9000 << 8000 << 1200.0 << 600.0 << 8000.0 / 600.0;
    QTest::newRow("one-bit print above the limit")
        << "png" << mono << 9000 << 8000 << 1200.0 << 600.0 << 8000.0 / 600.0;
    QTest::newRow("TIFF print above the limit") << "tif" << mono << 9000 << 8000 << 1200.0 << 600.0 << 8000.0 / 600.0;
}

void SceneFactoryTest::printKeepsItsProportions()
{
    QFETCH(QString, format);
    QFETCH(int, pixels);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, horizontalPpi);
    QFETCH(double, verticalPpi);
    QFETCH(double, heightInches);

    QImage picture(width, height, QImage::Format(pixels));
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(dotsPerMetre(horizontalPpi));
    picture.setDotsPerMeterY(dotsPerMetre(verticalPpi));
    const QString file = m_dir.filePath(QString("%1.%2").arg(QTest::currentDataTag(), format));
    QImageWriter writer(file, format.toLatin1());
    QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));
    picture = QImage();

    // The sheet as wide as the print.
    const double widthInches = width / horizontalPpi;
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 0.7, 1.0 / 20.0, 20.0);
    DefaultSceneFactory factory(lens, 20.0, widthInches, 8.0, file, 1.0, 0.0, Qt::black, Qt::black);
    const std::shared_ptr<const RenderScene> scene = factory.createScene();
    QVERIFY2(scene->error.isEmpty(), qPrintable(scene->error));
    QVERIFY(scene->hasPrint);

    const bool large = qint64(width) * height > DefaultSceneFactory::MAX_IMAGE_PIXELS;
    QCOMPARE(scene->image.width(), width);
    QCOMPARE(scene->image.height() < height, large);
    QVERIFY(qint64(scene->image.width()) * scene->image.height() <= DefaultSceneFactory::MAX_IMAGE_PIXELS);

    QVERIFY2(std::abs(2.0 * scene->imageTop - heightInches) < 1e-9,
             qPrintable(QString("height %1 in, expected %2 in").arg(2.0 * scene->imageTop).arg(heightInches)));
    QVERIFY(std::abs(-2.0 * scene->imageLeft - widthInches) < 1e-9);
    // The copy's rows spread over the whole height: a circle of the print stays round.
    QVERIFY(std::abs(scene->imagePixelsPerInchY * heightInches - scene->image.height()) < 1e-6);
    QVERIFY(std::abs(scene->imagePixelsPerInchX * widthInches - width) < 1e-6);
}

void SceneFactoryTest::unusableResolutionGivesSquarePixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("damage");
    // Small pictures are read whole by Qt's reader, large ones reduced, with the resolution read from the chunk:
    // the same file must give the same print in both.
    for (const QString& damage : {QString("bad checksum"), QString("beyond 31 bits")}) {
        QTest::newRow(qPrintable("small, " + damage)) << 600 << 400 << damage;
        QTest::newRow(qPrintable("large, " + damage)) << 9000 << 8000 << damage;
    }
}

void SceneFactoryTest::unusableResolutionGivesSquarePixels()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, damage);
    QImage picture(width, height, QImage::Format_Mono);
    picture.fill(1);
    picture.setDotsPerMeterX(dotsPerMetre(1200));
    picture.setDotsPerMeterY(dotsPerMetre(600));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(picture.save(&buffer, "png"));
    }
    const int at = bytes.indexOf("pHYs");
    QVERIFY(at > 0);
    char* data = bytes.data() + at + 4;
    if (damage == "beyond 31 bits") {
        // Still twice as wide as tall, and a checksum that fits.
        qToBigEndian(quint32(0xf0000000u), data);
        qToBigEndian(quint32(0x78000000u), data + 4);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + at), 13));
        qToBigEndian(crc, data + 9);
    } else {
        data[9] = char(data[9] ^ 0x55);
    }
    const QString file = m_dir.filePath(QString("%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), qint64(bytes.size()));
    out.close();

    const double widthInches = width / 1200.0;
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 0.7, 1.0 / 20.0, 20.0);
    DefaultSceneFactory factory(lens, 20.0, widthInches, 8.0, file, 1.0, 0.0, Qt::black, Qt::black);
    const std::shared_ptr<const RenderScene> scene = factory.createScene();
    QVERIFY2(scene->error.isEmpty(), qPrintable(scene->error));
    const double squareHeight = height * widthInches / width;
    QVERIFY2(std::abs(2.0 * scene->imageTop - squareHeight) < 1e-9,
             qPrintable(QString("height %1 in, expected %2 in").arg(2.0 * scene->imageTop).arg(squareHeight)));
}

void SceneFactoryTest::fileThatCannotBeReadIsAnError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("png whose text chunk claims 2 GB") << "bomb";
}

// Neither waits on a FIFO nor allocates what a chunk claims.
void SceneFactoryTest::fileThatCannotBeReadIsAnError()
{
    QFETCH(QString, kind);
    const QString file = m_dir.filePath(kind + ".png");
    if (kind == "fifo")
        QVERIFY(!TestSupport::makeFifo(file).isEmpty());
    else
        QCOMPARE(TestSupport::writeChunkBombPng(file, 583, 7), file);
    FifoUnblocker guard(file, 3000);
    const qint64 peakBefore = TestSupport::peakResidentKiB();
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 0.7, 1.0 / 20.0, 20.0);
    DefaultSceneFactory factory(lens, 20.0, 4.0, 8.0, file, 1.0, 0.0, Qt::black, Qt::black);
    const std::shared_ptr<const RenderScene> scene = factory.createScene();
    QVERIFY(!scene->error.isEmpty());
    QVERIFY(!scene->hasPrint);
    QVERIFY(TestSupport::peakResidentKiB() - peakBefore < 256 * 1024);
    QVERIFY2(!guard.unblocked(), "the scene waited on the FIFO");
}

ONDRIX_TEST_MAIN(SceneFactoryTest)
#include "tst_scenefactory.moc"
