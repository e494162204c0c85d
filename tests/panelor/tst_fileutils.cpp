#include "TestSupport.h"

#include "FileIconProvider.h"
#include "FileUtils.h"
#include "SessionSettings.h"

class FileUtilsTest : public QObject
{
    Q_OBJECT

private slots:
    void relativePath_data();
    void relativePath();
    void absolutePath_data();
    void absolutePath();
    void filterSuffixes_data();
    void filterSuffixes();
};

void FileUtilsTest::relativePath_data()
{
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("dirPath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside the folder") << "/a/b/c.png" << "/a/b" << "c.png";
    QTest::newRow("in a sub-folder") << "/a/b/sub/c.png" << "/a/b" << "sub/c.png";
    QTest::newRow("plain text prefix of a sibling") << "/a/bc/d.png" << "/a/b" << "../bc/d.png";
    QTest::newRow("elsewhere stays") << "/x/e.png" << "/a/b" << "/x/e.png";
    QTest::newRow("prefix test is case-sensitive") << "/A/B/c.png" << "/a/b" << "/A/B/c.png";
}

void FileUtilsTest::relativePath()
{
    QFETCH(QString, filePath);
    QFETCH(QString, dirPath);
    QTEST(FileUtils::toRelativeFilePath(filePath, dirPath), "expected");
}

void FileUtilsTest::absolutePath_data()
{
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("dirPath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative is joined") << "c.png" << "/a/b" << "/a/b/c.png";
    QTest::newRow("dot-dot is not cleaned") << "../bc/d.png" << "/a/b" << "/a/b/../bc/d.png";
    QTest::newRow("absolute stays") << "/x/e.png" << "/a/b" << "/x/e.png";
}

void FileUtilsTest::absolutePath()
{
    QFETCH(QString, filePath);
    QFETCH(QString, dirPath);
    QTEST(FileUtils::toAbsoluteFilePath(filePath, dirPath), "expected");
}

void FileUtilsTest::filterSuffixes_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one pattern") << "Image (*.png)" << QStringList{"png"};
    QTest::newRow("both cases kept") << "Pictures (*.jpg *.JPG)" << QStringList{"jpg", "JPG"};
    QTest::newRow("double suffix gives its first part") << "Archive (*.tar.gz)" << QStringList{"tar"};
    QTest::newRow("bar belongs to the suffix") << "Odd (*.a|b)" << QStringList{"a|b"};
    QTest::newRow("several filters") << "JPEG (*.jpg);;PNG (*.png);;TIFF files (*.tif)"
                                     << QStringList{"jpg", "png", "tif"};
    QTest::newRow("no pattern") << "All files (*)" << QStringList{};
}

void FileUtilsTest::filterSuffixes()
{
    QFETCH(QString, filter);
    QTEST(FileUtils::filterSuffixes(filter), "expected");
}

ONDRIX_TEST_MAIN(FileUtilsTest)
#include "tst_fileutils.moc"
