/*
 * Checks path helpers, file dialogs, icon lookup and whole-file writing, mostly through tables of
 * rows. Dialog calls block, so a test queues its answers in a ModalAnswerer first and afterwards
 * checks finished(), which shows that the queue was used up. Icon tests compare theme names and
 * depend on the small theme that initTestCase() installs. The write test prepares a folder, lets a
 * child process enter childMain() to do the writing under limits or as another user, and then
 * inspects the result in the parent.
 */
#include "TestSupport.h"

#include "FileIconProvider.h"
#include "FileUtils.h"
#include "ModalAnswerer.h"
#include "SessionSettings.h"

#include <QFileInfo>

#include <unistd.h>

namespace {
// "--child write <path> <size> [--limit <bytes>] [--drop]": writes size bytes of "n" as the whole file and exits 0
// on success, 2 on failure. "--limit" bounds the size of any file it writes, as a full disk would; "--drop" first
// makes it an unprivileged user, as root may write anywhere.
int childMain(int argc, char** argv)
{
    // argv[1] is "--child", so the command, path and size sit at 2 to 4 and options begin at 5.
    // Code 3 reports a malformed call and stays apart from 2, a failed write.
    if (argc < 5 || qstrcmp(argv[2], "write") != 0)
        return 3;
    qint64 limit = 0;
    bool drop = false;
    for (int i = 5; i < argc; ++i) {
        // The value is consumed here by ++i. A trailing "--limit" without a value matches neither
        // branch and ends with code 3.
        if (qstrcmp(argv[i], "--limit") == 0 && i + 1 < argc)
            limit = QByteArray(argv[++i]).toLongLong();
        else if (qstrcmp(argv[i], "--drop") == 0)
            drop = true;
        else
            return 3;
    }
    // A code of its own lets the parent tell a machine that does not permit the switch from a
    // write that failed.
    if (drop && !TestSupport::dropToUnprivilegedUser())
        return TestSupport::CANNOT_DROP_PRIVILEGES;
    // The limit has to be in force before the write; code 5 says it could not be set, so the row
    // would have tested nothing.
    if (limit > 0 && !TestSupport::limitFileSizeForGood(limit))
        return 5;
    QString error;
    const bool written = FileUtils::writeWholeFile(QString::fromLocal8Bit(argv[3]),
                                                   QByteArray(QByteArray(argv[4]).toInt(), 'n'), &error);
    // A failed write must also explain itself: failure with an empty error text gives 6, which no
    // row of the table accepts.
    if (!written && error.isEmpty())
        return 6;
    return written ? 0 : 2;
}

// A file that cannot be opened reads as empty. The contents compared with it are at least 100
// bytes long, so such a failure still shows.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class FileUtilsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void relativePath_data();
    void relativePath();
    void absolutePath_data();
    void absolutePath();
    void filterSuffixes_data();
    void filterSuffixes();
    void readableFile_data();
    void readableFile();
    void openFolderChoosesFolders();
    void openFileRemembersFolder();
    void cancelledOpenKeepsFolder();
    void openFilesKeepsFilterSuffixes_data();
    void openFilesKeepsFilterSuffixes();
    void saveFileEndsWithSuffix_data();
    void saveFileEndsWithSuffix();
    void saveFileAsksAgainForAppendedSuffix_data();
    void saveFileAsksAgainForAppendedSuffix();
    void saveDialogAsksForTypedExistingName();
    void iconsByFile_data();
    void iconsByFile();
    void iconsByType_data();
    void iconsByType();
    void wholeFileHoldsOldOrNew_data();
    void wholeFileHoldsOldOrNew();

private:
    // Kept out of the private slots, since Qt Test would take a slot for a test function.
    static void touch(const QString& path);

    // A member, so that the theme's files stay on disk until the last test has run; icons may be
    // loaded from them late.
    QTemporaryDir m_themes;
};

// A tiny icon theme, so that the theme icons the dialogs ask for are found and carry their names.
void FileUtilsTest::initTestCase()
{
    QVERIFY(m_themes.isValid());
    const QString theme = m_themes.filePath("testicons");
    QVERIFY(QDir().mkpath(theme + "/16x16"));
    QFile index(theme + "/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Text));
    // The theme loader looks only into folders named under Directories, and each of those needs a
    // section with its size.
    index.write("[Icon Theme]\nName=testicons\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    // Closing flushes the index to disk before the theme is looked up.
    index.close();
    // Covers the icon names expected by iconsByFile and iconsByType. A new expected name in those
    // tables needs an entry here as well.
    const QStringList names{"application-icon", "image-x-generic", "document",      "folder",        "computer",
                            "user-desktop",     "edit-delete",     "folder-remote", "drive-harddisk"};
    for (const QString& name : names) {
        QImage image(16, 16, QImage::Format_RGB32);
        // The picture's content is irrelevant, as the tests compare names and not pixels.
        image.fill(Qt::gray);
        QVERIFY(image.save(theme + "/16x16/" + name + ".png"));
    }
    // Replaces the whole search list, so the result does not depend on the themes installed on the
    // machine.
    QIcon::setThemeSearchPaths({m_themes.path()});
    QIcon::setThemeName("testicons");
}

// Creates missing parent folders and leaves an empty file, cutting an existing one to zero bytes.
// A failing QVERIFY here marks the running test as failed but returns only from touch(), so the
// caller goes on.
void FileUtilsTest::touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void FileUtilsTest::relativePath_data()
{
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("dirPath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside the folder") << "/a/b/c.png"
                                       << "/a/b"
                                       << "c.png";
    QTest::newRow("in a sub-folder") << "/a/b/sub/c.png"
                                     << "/a/b"
                                     << "sub/c.png";
    // "/a/bc/d.png" starts with the text "/a/b" without lying in that folder. The result is still
    // relative and climbs out with "..".
    QTest::newRow("plain text prefix of a sibling") << "/a/bc/d.png"
                                                    << "/a/b"
                                                    << "../bc/d.png";
    // Without the common text prefix the path comes back unchanged, although "../../x/e.png" would
    // also lead there.
    QTest::newRow("elsewhere stays") << "/x/e.png"
                                     << "/a/b"
                                     << "/x/e.png";
    QTest::newRow("prefix test is case-sensitive") << "/A/B/c.png"
                                                   << "/a/b"
                                                   << "/A/B/c.png";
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
    QTest::newRow("relative is joined") << "c.png"
                                        << "/a/b"
                                        << "/a/b/c.png";
    // The two parts are joined as text. The result names the same place as "/a/bc/d.png" but is a
    // different string, which matters to code that compares paths.
    QTest::newRow("dot-dot is not cleaned") << "../bc/d.png"
                                            << "/a/b"
                                            << "/a/b/../bc/d.png";
    QTest::newRow("absolute stays") << "/x/e.png"
                                    << "/a/b"
                                    << "/x/e.png";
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
    // The suffix runs from "*." to the next dot, so "*.tar.gz" yields "tar" and "gz" is lost.
    QTest::newRow("double suffix gives its first part") << "Archive (*.tar.gz)" << QStringList{"tar"};
    QTest::newRow("bar belongs to the suffix") << "Odd (*.a|b)" << QStringList{"a|b"};
    // Patterns from all filters land in one flat list, in the order they are written.
    QTest::newRow("several filters") << "JPEG (*.jpg);;PNG (*.png);;TIFF files (*.tif)"
                                     << QStringList{"jpg", "png", "tif"};
    // A bare star has no dot and gives no suffix. openFilesKeepsFilterSuffixes shows what follows
    // from this: such a filter keeps no file.
    QTest::newRow("no pattern") << "All files (*)" << QStringList{};
}

void FileUtilsTest::filterSuffixes()
{
    QFETCH(QString, filter);
    QTEST(FileUtils::filterSuffixes(filter), "expected");
}

void FileUtilsTest::readableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("expected");
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("link to a regular file") << "link" << true;
    // Opening a fifo for reading can block until a writer appears, so it must not count as a
    // readable file.
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("folder") << "folder" << false;
    // A device such as /dev/zero can be opened but never reaches an end, so reading it whole would
    // not finish.
    QTest::newRow("device") << "device" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("empty path") << "empty" << false;
}

// Builds the entry that the row's kind names and asks about its path. For "missing" no branch
// applies, so the path stays valid but nothing exists there.
void FileUtilsTest::readableFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath("entry");
    if (kind == "file") {
        touch(path);
    } else if (kind == "link") {
        touch(dir.filePath("target"));
        QVERIFY(QFile::link(dir.filePath("target"), path));
    } else if (kind == "fifo") {
        // makeFifo() hands back the path on success, so the comparison doubles as a check that the
        // fifo was made.
        QCOMPARE(TestSupport::makeFifo(path), path);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "device") {
        // Uses the system's device, as creating one in the temporary folder would need root.
        path = "/dev/zero";
    } else if (kind == "empty") {
        path.clear();
    }
    QTEST(FileUtils::isReadableFile(path), "expected");
}

void FileUtilsTest::openFolderChoosesFolders()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("tmp-root");
    QVERIFY(QDir().mkpath(folder));
    // Starts with a value other than the expected one, so the check fails if the hook is not
    // called.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    ModalAnswerer answerer;
    // Has to be queued before getOpenFolder(), which does not return until the dialog is closed.
    answerer.chooseFile(folder);
    const QString chosen = FileUtils::getOpenFolder(nullptr, "Folder", dir.path(),
                                                    [&](QFileDialog* dialog) { mode = dialog->fileMode(); });
    QVERIFY(answerer.finished());
    QCOMPARE(mode, QFileDialog::Directory);
    QCOMPARE(chosen, folder);
    // No settings are involved.
    QVERIFY(!QFileInfo::exists(dir.filePath("settings.ini")));
}

// Opens the same picture twice with one settings file. The first dialog starts in the home folder,
// as nothing is stored yet; choosing p/q/r.png stores p/q, and the second dialog starts there.
void FileUtilsTest::openFileRemembersFolder()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    const QString picture = dir.filePath("p/q/r.png");
    touch(picture);

    QString shownFolder;
    QString shownFilter;
    // Notes the folder and filter with which the dialog starts. Both calls share this hook, so the
    // second one overwrites the values of the first.
    const auto hook = [&](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        shownFilter = dialog->selectedNameFilter();
    };
    ModalAnswerer answerer;
    answerer.chooseFile(picture);
    const QString chosen =
        FileUtils::getOpenFile(nullptr, "Open", settings, "lastOpenDir", "Image (*.png)", "Image (*.png)", hook);
    QVERIFY(answerer.finished());
    QCOMPARE(chosen, picture);
    QCOMPARE(shownFolder, QDir::homePath());
    QCOMPARE(shownFilter, QString("Image (*.png)"));
    // The stored value is the folder of the chosen file, not the file itself.
    QCOMPARE(SessionSettings(settings, nullptr).value("lastOpenDir").toString(), dir.filePath("p/q"));

    answerer.chooseFile(picture);
    FileUtils::getOpenFile(nullptr, "Open", settings, "lastOpenDir", "Image (*.png)", "Image (*.png)", hook);
    QVERIFY(answerer.finished());
    QCOMPARE(shownFolder, dir.filePath("p/q"));
}

void FileUtilsTest::cancelledOpenKeepsFolder()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    SessionSettings(settings, nullptr).setValue("lastOpenDir", dir.path());
    ModalAnswerer answerer;
    // One cancel for the open dialog and one for the save dialog below; finished() then proves
    // that both were shown.
    answerer.cancelDialog().cancelDialog();
    QVERIFY(
        FileUtils::getOpenFile(nullptr, "Open", settings, "lastOpenDir", "Image (*.png)", "Image (*.png)").isEmpty());
    QVERIFY(FileUtils::getSaveFile(nullptr, "Save", settings, "lastOpenDir", "Image (*.png)", "Image (*.png)", "")
                .isEmpty());
    QVERIFY(answerer.finished());
    QCOMPARE(SessionSettings(settings, nullptr).value("lastOpenDir").toString(), dir.path());
}

void FileUtilsTest::openFilesKeepsFilterSuffixes_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("kept");
    // "x.JPG" matches "*.jpg" despite its case, while "y.gif" is in neither pattern and is dropped
    // from the result.
    QTest::newRow("suffix test ignores case") << "Images (*.jpg *.png)" << QStringList{"x.JPG"};
    QTest::newRow("star-only patterns keep nothing") << "All (*)" << QStringList{};
    // The filter names gif first, yet x.JPG leads the result: the order of the selection counts,
    // not that of the patterns.
    QTest::newRow("gif listed keeps both in order") << "Images (*.gif *.jpg)" << QStringList{"x.JPG", "y.gif"};
}

// Selects both files in one dialog whatever the filter says, so the dropping has to happen after
// the dialog has closed.
void FileUtilsTest::openFilesKeepsFilterSuffixes()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    touch(dir.filePath("x.JPG"));
    touch(dir.filePath("y.gif"));
    ModalAnswerer answerer;
    answerer.chooseFiles({dir.filePath("x.JPG"), dir.filePath("y.gif")});
    const QStringList result =
        FileUtils::getOpenFiles(nullptr, "Select images", dir.filePath("settings.ini"), "lastOpenDir", filter, filter);
    QVERIFY(answerer.finished());
    QStringList expected;
    // The table holds bare names because the temporary folder is not known until the test runs.
    for (const QString& name : kept)
        expected << dir.filePath(name);
    QCOMPARE(result, expected);
    // The folder is remembered even when every file was dropped.
    QCOMPARE(SessionSettings(dir.filePath("settings.ini"), nullptr).value("lastOpenDir").toString(), dir.path());
}

void FileUtilsTest::saveFileEndsWithSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("selectedFilter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString png = "Image (*.png)";
    QTest::newRow("dialog adds the default suffix") << png << png << "a"
                                                    << "a.png";
    QTest::newRow("matching suffix stays") << png << png << "a.png"
                                           << "a.png";
    // Unlike the suffix test for opened files, this one respects case: "a.PNG" does not end in
    // ".png" and becomes "a.PNG.png".
    QTest::newRow("suffix test is case-sensitive") << png << png << "a.PNG"
                                                   << "a.PNG.png";
    // A foreign suffix is kept as part of the name, not replaced, so "a.jpg" turns into
    // "a.jpg.png".
    QTest::newRow("other suffix gets the filter's") << png << png << "a.jpg"
                                                    << "a.jpg.png";
    // With several filters the selected one decides: PNG is second in the list, yet "shot.bmp"
    // gets ".png" and not ".jpg".
    QTest::newRow("selected filter sets the default suffix") << "JPEG (*.jpg);;PNG (*.png);;TIFF files (*.tif)"
                                                             << "PNG (*.png)"
                                                             << "shot.bmp"
                                                             << "shot.bmp.png";
    QTest::newRow("no default suffix appends a lone dot") << png << "All (*)"
                                                          << "a.txt"
                                                          << "a.txt.";
}

// The folder starts out empty, so no question about replacing a file comes up and a single queued
// answer is enough.
void FileUtilsTest::saveFileEndsWithSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, selectedFilter);
    QFETCH(QString, typed);
    QTemporaryDir dir;
    ModalAnswerer answerer;
    answerer.chooseFile(dir.filePath(typed));
    const QString result = FileUtils::getSaveFile(nullptr, "Save", dir.filePath("settings.ini"), "lastOpenDir", filter,
                                                  selectedFilter, "");
    QVERIFY(answerer.finished());
    QFETCH(QString, expected);
    QCOMPARE(result, dir.filePath(expected));
}

void FileUtilsTest::saveFileAsksAgainForAppendedSuffix_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes replaces the existing file") << true;
    QTest::newRow("no brings the dialog back") << false;
}

// The name "a.jpg" is free, so the dialog has nothing to ask. After the suffix is added the name
// is "a.jpg.png", which exists, and the question has to come at that point. Yes returns this name;
// No opens the dialog again, where the test cancels and gets an empty result.
void FileUtilsTest::saveFileAsksAgainForAppendedSuffix()
{
    QFETCH(bool, replace);
    QTemporaryDir dir;
    touch(dir.filePath("a.jpg.png"));
    ModalAnswerer answerer;
    // Answers are used in the order they are queued: first the file dialog, then the message box.
    answerer.chooseFile(dir.filePath("a.jpg")).press(replace ? QMessageBox::Yes : QMessageBox::No);
    QString proposedAgain;
    if (!replace) {
        // After No the third modal widget is the file dialog once more, which the cast below
        // relies on.
        answerer.handle([&](QWidget* widget) {
            auto* dialog = static_cast<QFileDialog*>(widget);
            proposedAgain = dialog->selectedFiles().value(0);
            // The zero timer puts the rejection off until this handler has returned and the event
            // loop runs again. With the dialog as context object, the call is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
        });
    }
    const QString result = FileUtils::getSaveFile(nullptr, "Save", dir.filePath("settings.ini"), "lastOpenDir",
                                                  "Image (*.png)", "Image (*.png)", "");
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join('\n')));
    // The full list is compared, so a second question would fail the test too. The text shows the
    // bare file name without its folder.
    QCOMPARE(answerer.texts(), QStringList{"a.jpg.png already exists.\nDo you want to replace it?"});
    if (replace) {
        QCOMPARE(result, dir.filePath("a.jpg.png"));
    } else {
        QVERIFY(result.isEmpty());
        // The returning dialog proposes the name with its suffix, not the "a.jpg" that was typed
        // first.
        QCOMPARE(proposedAgain, dir.filePath("a.jpg.png"));
    }
}

// Here the typed name already ends in the suffix and exists. The user must be asked exactly once,
// not once by the dialog and again by the check for appended suffixes.
void FileUtilsTest::saveDialogAsksForTypedExistingName()
{
    QTemporaryDir dir;
    touch(dir.filePath("a.png"));
    ModalAnswerer answerer;
    answerer.chooseFile(dir.filePath("a.png")).press(QMessageBox::Yes);
    const QString result = FileUtils::getSaveFile(nullptr, "Save", dir.filePath("settings.ini"), "lastOpenDir",
                                                  "Image (*.png)", "Image (*.png)", "");
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join('\n')));
    QCOMPARE(answerer.texts().size(), 1);
    QCOMPARE(result, dir.filePath("a.png"));
}

void FileUtilsTest::iconsByFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    // Suffixes are compared without regard to case when an icon is picked.
    QTest::newRow("project file in upper case") << "Project.ONDRIX"
                                                << "application-icon";
    QTest::newRow("picture in upper case") << "photo.JPG"
                                           << "image-x-generic";
    QTest::newRow("tiff picture") << "scan.tiff"
                                  << "image-x-generic";
    QTest::newRow("other file") << "notes.txt"
                                << "document";
    // Being a folder outweighs the picture suffix in its name.
    QTest::newRow("folder") << "folder.png"
                            << "folder";
}

void FileUtilsTest::iconsByFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // This one name decides that a folder is created instead of a file; renaming the row's entry
    // means changing it here too.
    if (name == "folder.png")
        QVERIFY(QDir().mkpath(path));
    else
        touch(path);
    FileIconProvider provider;
    QTEST(provider.icon(QFileInfo(path)).name(), "icon");
}

// The type travels as int, which Qt Test can store without declaring the enum as a metatype;
// iconsByType() casts it back.
void FileUtilsTest::iconsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("Computer") << int(QFileIconProvider::Computer) << "computer";
    QTest::newRow("Desktop") << int(QFileIconProvider::Desktop) << "user-desktop";
    QTest::newRow("Trashcan") << int(QFileIconProvider::Trashcan) << "edit-delete";
    QTest::newRow("Network") << int(QFileIconProvider::Network) << "folder-remote";
    QTest::newRow("Drive") << int(QFileIconProvider::Drive) << "drive-harddisk";
    QTest::newRow("Folder") << int(QFileIconProvider::Folder) << "folder";
    QTest::newRow("File") << int(QFileIconProvider::File) << "document";
}

void FileUtilsTest::iconsByType()
{
    QFETCH(int, type);
    FileIconProvider provider;
    QTEST(provider.icon(QFileIconProvider::IconType(type)).name(), "icon");
}

void FileUtilsTest::wholeFileHoldsOldOrNew_data()
{
    QTest::addColumn<bool>("locked");   // the folder takes no new file
    QTest::addColumn<int>("oldSize");   // -1: no file yet
    QTest::addColumn<bool>("readOnly"); // the file itself may not be written
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("limit"); // largest file the disk takes; 0: no limit
    QTest::addColumn<bool>("written");

    QTest::newRow("new file") << false << -1 << false << 5000 << 0 << true;
    QTest::newRow("longer file") << false << 100 << false << 50000 << 0 << true;
    // 50000 bytes do not fit under the limit of 8192, so the write fails and the 1000 old bytes
    // have to remain.
    QTest::newRow("longer than the disk takes") << false << 1000 << false << 50000 << 8192 << false;
    // A write of 6000 bytes may sit in a buffer at first and meet the 4096 byte limit only when
    // flushed, so an error at that late point has to be noticed as well.
    QTest::newRow("buffered write longer than the disk takes") << false << 1000 << false << 6000 << 4096 << false;
    // In a locked folder no second file can be created beside the first, so the existing file
    // itself has to be rewritten. Going from 5000 to 100 bytes, it must not keep a tail of old
    // bytes.
    QTest::newRow("locked folder, shorter file") << true << 5000 << false << 100 << 0 << true;
    QTest::newRow("locked folder, longer file") << true << 100 << false << 50000 << 0 << true;
    // The hardest case: the file can only be changed in place and the new bytes do not fit, yet
    // the 1000 old ones must be intact afterwards.
    QTest::newRow("locked folder, longer than the disk takes") << true << 1000 << false << 50000 << 8192 << false;
    // The boundary: exactly 8192 bytes under a limit of 8192 still fit.
    QTest::newRow("locked folder, as long as the disk takes") << true << 1000 << false << 8192 << 8192 << true;
    // The old file already fills the limit. Its replacement of 3000 bytes needs no more room than
    // that and must succeed.
    QTest::newRow("locked folder, shorter file on a full disk") << true << 8192 << false << 3000 << 8192 << true;
    QTest::newRow("locked folder, no file yet") << true << -1 << false << 100 << 0 << false;
    // Neither a new file nor the old one can be written, so failure is the only outcome and the
    // old bytes stay.
    QTest::newRow("locked folder, read-only file") << true << 1000 << true << 100 << 0 << false;
}

// The file holds either all of its old bytes or all of the new ones, and nothing else is left in its folder.
void FileUtilsTest::wholeFileHoldsOldOrNew()
{
    QFETCH(bool, locked);
    QFETCH(int, oldSize);
    QFETCH(bool, readOnly);
    QFETCH(int, newSize);
    QFETCH(int, limit);
    QFETCH(bool, written);

    const bool root = ::getuid() == 0;
    QTemporaryDir base;
    // QTemporaryDir creates its folder for the owner alone. When root runs the test, the child is
    // another user and needs the rights for others to reach the folder inside.
    QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
    const QString folder = base.filePath("folder");
    const QString path = folder + "/file.bin";
    QVERIFY(QDir().mkdir(folder));
    // For -1, no file yet, the size becomes 0; the array is then neither written nor compared.
    const QByteArray old(std::max(oldSize, 0), 'o');
    if (oldSize >= 0) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(old), qint64(old.size()));
    }
    // Root writes anywhere, so the child becomes an unprivileged user who owns the folder and the file.
    if (root) {
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), TestSupport::UNPRIVILEGED_USER,
                         TestSupport::UNPRIVILEGED_USER),
                 0);
        if (oldSize >= 0)
            QCOMPARE(::chown(QFile::encodeName(path).constData(), TestSupport::UNPRIVILEGED_USER,
                             TestSupport::UNPRIVILEGED_USER),
                     0);
    }
    // Permissions come after the content, since a read-only file could not be opened for writing
    // above.
    if (oldSize >= 0)
        QVERIFY(QFile::setPermissions(path, readOnly ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner));
    // Locking comes last, because a folder without write permission would refuse to take file.bin.
    QVERIFY(QFile::setPermissions(folder, locked ? QFile::ReadOwner | QFile::ExeOwner
                                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QStringList arguments{"write", path, QString::number(newSize)};
    // Without a limit the option is left out, so childMain() keeps its 0 and sets none.
    if (limit > 0)
        arguments << "--limit" << QString::number(limit);
    if (root)
        arguments << "--drop";
    auto child = TestSupport::startChild(arguments);
    QVERIFY(child->waitForFinished(30000));
    // Unlocks the folder before the checks, as a failing check returns at once and the temporary
    // folder could then not be cleaned up by an ordinary user.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QVERIFY2(child->exitCode() != TestSupport::CANNOT_DROP_PRIVILEGES, "cannot become an unprivileged user");
    // Codes 3, 5 and 6 match neither value, so a bad call, a missing limit or a failure without
    // error text fails the row.
    QCOMPARE(child->exitCode(), written ? 0 : 2);

    if (written)
        QCOMPARE(readAll(path), QByteArray(newSize, 'n'));
    else if (oldSize >= 0)
        QCOMPARE(readAll(path), old);
    // The file is expected if it was there before or has been written now. With oldSize -1 and a
    // failed write the folder must be empty.
    const QStringList expected = oldSize >= 0 || written ? QStringList{"file.bin"} : QStringList();
    // Hidden and system entries are listed too, so a leftover temporary file with a leading dot
    // would be found.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), expected);
}

// Registers childMain() next to the test class, so one executable serves as both the test and the
// child it starts.
ONDRIX_TEST_MAIN_WITH_CHILD(FileUtilsTest, childMain)
#include "tst_fileutils.moc"
