/*
 * Checks the signals a picture list sends for structural edits and for changes inside its entries,
 * with their order, rows and roles, and whether a change reaches the saved flag of the project
 * that owns the list. The signal tests fill a list from entry(), attach logList() only afterwards
 * so that the set-up stays out of the log, make the change and compare the whole log as text.
 * Other tests cover entry identifiers, the resulting order of names and the count of disabled
 * entries.
 */
#include "TestSupport.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"

#include <QSignalSpy>

namespace {
// The setters run before the entry joins a list, so building one adds nothing to a list's log,
// even inside a ListEdit.
std::shared_ptr<FileData> entry(QString const& name, bool enabled = true)
{
    auto file = std::make_shared<FileData>();
    file->setFileName(name);
    file->setFilePath("/pictures/" + name);
    file->setEnabled(enabled);
    return file;
}

QStringList names(FilesData const& list)
{
    QStringList result;
    for (auto const& file : list) {
        result << file->fileName();
    }
    return result;
}

// Every signal of the list as text, in emission order.
QStringList* logList(FilesData& list)
{
    // The log lives on the heap and is deleted when the list announces its destruction, so the
    // returned pointer must not be used once the list is gone.
    auto* log = new QStringList;
    QObject::connect(&list, &FilesData::destroyed, [log] { delete log; });
    QObject::connect(&list, &FilesData::saveRequest, [log] { *log << "save"; });
    QObject::connect(&list, &FilesData::beginInsert,
                     [log](int a, int b) { *log << QString("beginInsert %1 %2").arg(a).arg(b); });
    QObject::connect(&list, &FilesData::endInsert, [log] { *log << "endInsert"; });
    QObject::connect(&list, &FilesData::beginRemove,
                     [log](int a, int b) { *log << QString("beginRemove %1 %2").arg(a).arg(b); });
    QObject::connect(&list, &FilesData::endRemove, [log] { *log << "endRemove"; });
    QObject::connect(&list, &FilesData::beginMove,
                     [log](int a, int b) { *log << QString("beginMove %1 %2").arg(a).arg(b); });
    QObject::connect(&list, &FilesData::endMove, [log] { *log << "endMove"; });
    QObject::connect(&list, &FilesData::layoutChanged, [log] { *log << "layout"; });
    // Roles are joined in the order they were sent, so the expected texts fix that order too. An
    // empty set of roles shows as empty braces.
    QObject::connect(&list, &FilesData::dataChanged, [log](int index, QVector<int> const& roles) {
        QStringList parts;
        for (int role : roles) {
            parts << QString::number(role);
        }
        *log << QString("data %1 {%2}").arg(index).arg(parts.join(','));
    });
    return log;
}
} // namespace

// QTest runs the slots in the order of their declaration, and identifiersCountFromOne() depends on
// that, since building an entry uses up an identifier.
class PictureListTest : public QObject
{
    Q_OBJECT

private slots:
    // First, so that no entry has been built before in this process.
    void identifiersCountFromOne();
    void copiesReportAtTheirOwnIndexes();
    void setEnabledMarksProjectUnsaved();
    void batchedRoles_data();
    void batchedRoles();
    void structuralSignals_data();
    void structuralSignals();
    void moveAfter_data();
    void moveAfter();
    void detachedEntriesReportNothing();
    void reportsAtCurrentRows();
    void countsDisabledEntries();
};

void PictureListTest::identifiersCountFromOne()
{
    FileData first;
    FileData second;
    // A copy takes the next identifier instead of sharing that of its source.
    FileData copy(first);
    QCOMPARE(first.id(), 1u);
    QCOMPARE(second.id(), 2u);
    QCOMPARE(copy.id(), 3u);
}

void PictureListTest::copiesReportAtTheirOwnIndexes()
{
    // Disabled and with a thumbnail, so that the copies can be seen to carry these values over.
    auto original = entry("a.png", false);
    original->setThumbnail("thumb");
    original->setThumbnailGenerated(true);

    FilesData list;
    list.append(original);
    // These copies are made while the original already belongs to the list, yet each must report
    // at its own row and not at row 0.
    list.append(std::make_shared<FileData>(*original));
    list.append(std::make_shared<FileData>(*original));
    QStringList* log = logList(list);

    FileData const& copy = *list.item(2);
    QVERIFY(copy.id() != original->id());
    QCOMPARE(copy.fileName(), QString("a.png"));
    QCOMPARE(copy.filePath(), QString("/pictures/a.png"));
    QVERIFY(!copy.isEnabled());
    QCOMPARE(copy.thumbnail(), QByteArray("thumb"));
    QVERIFY(copy.isThumbnailGenerated());

    // Each edit sends the save request before the data change. Enabling shows up as role 259, a
    // new file name as 257.
    list.item(2)->setEnabled(true);
    list.item(1)->setFileName("b.png");
    original->setFileName("c.png");
    QCOMPARE(*log, (QStringList{"save", "data 2 {259}", "save", "data 1 {257}", "save", "data 0 {257}"}));

    // A copy of an entry in a list starts without one.
    FileData detached(*original);
    // This is a copy of the log's content; the pointer would show later additions as well.
    QStringList const before = *log;
    detached.setEnabled(false);
    QCOMPARE(*log, before);
}

void PictureListTest::setEnabledMarksProjectUnsaved()
{
    ProjectData project;
    FilesData& list = *project.print()->image()->files();
    list.append(entry("a.png"));
    // Appending asks for a save, so the flag can only be set to saved after it.
    project.setSaved(true);

    // Starts as true, so the check below passes only if the handler ran and the project was
    // already marked unsaved by then.
    bool savedSeenByRoot = true;
    connect(&project, &ProjectData::saveRequest, [&] { savedSeenByRoot = project.saved(); });
    QStringList* log = logList(list);

    // The entry is enabled already: setting the same value sends nothing and leaves the project
    // saved.
    list.item(0)->setEnabled(true);
    QVERIFY(project.saved());
    QCOMPARE(*log, QStringList());

    list.item(0)->setEnabled(false);
    QVERIFY(!savedSeenByRoot);
    QVERIFY(!project.saved());
    QCOMPARE(*log, (QStringList{"save", "data 0 {259}"}));

    // Generated pictures are not part of the project file.
    project.setSaved(true);
    list.item(0)->setThumbnail("jpeg bytes");
    list.item(0)->setThumbnailGenerated(true);
    QVERIFY(project.saved());
}

using Batch = std::function<void(FileData&)>;
// Makes the function type known to QVariant, through which QTest stores a column and QFETCH reads
// it back.
Q_DECLARE_METATYPE(Batch)

void PictureListTest::batchedRoles_data()
{
    QTest::addColumn<Batch>("batch");
    QTest::addColumn<QStringList>("expected");

    // The preview is set first, hence 261 before 260. Setting the generated flag adds no further
    // role.
    QTest::newRow("thumbnail then preview, one report in first-change order") << Batch([](FileData& f) {
        f.beginDataChange();
        f.setImage("preview");
        f.setThumbnail("thumb");
        f.setThumbnailGenerated(true);
        f.endDataChange();
    }) << QStringList{"data 0 {261,260}"};
    // Only data changes wait for the end of the batch. Save requests go out at once, one for each
    // rename, and so come first in the log.
    QTest::newRow("two renames in one batch give the role once") << Batch([](FileData& f) {
        f.beginDataChange();
        f.setFileName("x.png");
        f.setFileName("y.png");
        f.endDataChange();
    }) << QStringList{"save", "save", "data 0 {257}"};
    // Ending a batch sends a report even if nothing was changed in it.
    QTest::newRow("an empty batch reports no roles once") << Batch([](FileData& f) {
        f.beginDataChange();
        f.endDataChange();
    }) << QStringList{"data 0 {}"};
    // One end closes both begins: the thumbnail is reported there and the preview at once after
    // it. A counter would still be at 1, and the log would stay empty.
    QTest::newRow("reporting off is a flag, not a counter") << Batch([](FileData& f) {
        f.beginDataChange();
        f.beginDataChange();
        f.setThumbnail("t");
        f.endDataChange();
        f.setImage("i");
    }) << QStringList{"data 0 {260}", "data 0 {261}"};
}

void PictureListTest::batchedRoles()
{
    QFETCH(Batch, batch);
    QFETCH(QStringList, expected);

    FilesData list;
    list.append(entry("a.png"));
    QStringList* log = logList(list);
    batch(*list.item(0));
    QCOMPARE(*log, expected);
}

using ListEdit = std::function<void(FilesData&)>;
Q_DECLARE_METATYPE(ListEdit)

void PictureListTest::structuralSignals_data()
{
    QTest::addColumn<int>("initialSize");
    QTest::addColumn<ListEdit>("edit");
    QTest::addColumn<QStringList>("expected");

    // The two numbers are the first and last row, both included. The save request follows the end
    // signal, when the list is complete again.
    QTest::newRow("insert in the middle") << 2 << ListEdit([](FilesData& l) { l.insert(1, entry("new.png")); })
                                          << QStringList{"beginInsert 1 1", "endInsert", "save"};
    QTest::newRow("append") << 2 << ListEdit([](FilesData& l) { l.append(entry("new.png")); })
                            << QStringList{"beginInsert 2 2", "endInsert", "save"};
    QTest::newRow("remove") << 3 << ListEdit([](FilesData& l) { l.remove(1); })
                            << QStringList{"beginRemove 1 1", "endRemove", "save"};
    // The list is cleared as one range, rows 0 to 2, and not entry by entry.
    QTest::newRow("clear") << 3 << ListEdit([](FilesData& l) { l.clear(); })
                           << QStringList{"beginRemove 0 2", "endRemove", "save"};
    // With no entries the range would run from 0 to -1, so nothing at all is sent.
    QTest::newRow("clear of an empty list") << 0 << ListEdit([](FilesData& l) { l.clear(); }) << QStringList();
    // Unlike clear(), reversing an empty list still sends its signals and asks for a save.
    QTest::newRow("reverse of an empty list")
        << 0 << ListEdit([](FilesData& l) { l.reverse(); }) << QStringList{"layout", "save"};
    // A move without effect is announced and asks for a save like a real one.
    QTest::newRow("move onto itself") << 3 << ListEdit([](FilesData& l) { l.moveAfter(1, 1); })
                                      << QStringList{"beginMove 1 1", "endMove", "save"};
}

void PictureListTest::structuralSignals()
{
    QFETCH(int, initialSize);
    QFETCH(ListEdit, edit);
    QFETCH(QStringList, expected);

    FilesData list;
    for (int i = 0; i < initialSize; ++i) {
        list.append(entry(QString("%1.png").arg(i)));
    }
    // Attached after the filling loop, so that only the edit is logged.
    QStringList* log = logList(list);
    edit(list);
    QCOMPARE(*log, expected);
}

void PictureListTest::moveAfter_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");

    // The second number is the row the entry has after the move: A leaves row 0, the rest closes
    // up to B, C, D, and A goes in at row 2. The backward row follows the same rule, with C ending
    // at row 0.
    QTest::newRow("forward") << 0 << 2 << QStringList{"B", "C", "A", "D"};
    QTest::newRow("backward") << 2 << 0 << QStringList{"C", "A", "B", "D"};
    QTest::newRow("to the end") << 1 << 3 << QStringList{"A", "C", "D", "B"};
    QTest::newRow("onto itself") << 3 << 3 << QStringList{"A", "B", "C", "D"};
}

void PictureListTest::moveAfter()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);

    FilesData list;
    for (char const* name : {"A", "B", "C", "D"}) {
        list.append(entry(name));
    }
    list.moveAfter(from, to);
    QCOMPARE(names(list), expected);

    // Reversed from the moved order, so this also shows that the list is consistent after a move.
    list.reverse();
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(names(list), expected);
}

void PictureListTest::detachedEntriesReportNothing()
{
    ProjectData project;
    FilesData& list = *project.print()->image()->files();
    auto removed = entry("a.png");
    auto cleared = entry("b.png");
    list.append(removed);
    list.append(entry("c.png"));
    list.remove(0);
    QStringList* log = logList(list);
    // The appends and the removal above marked the project unsaved, so the flag is reset before
    // the late changes.
    project.setSaved(true);

    // A removed picture (a thumbnail job may still hold it) reaches neither the list nor the project.
    removed->setThumbnail("late thumbnail");
    removed->setEnabled(false);
    QCOMPARE(*log, QStringList());
    QVERIFY(project.saved());

    // Cleared from the project's list, a picture no longer reaches it either.
    list.append(cleared);
    list.clear();
    // The append and the clear have just been logged and have marked the project unsaved; both
    // traces are wiped so that only the late changes count.
    log->clear();
    project.setSaved(true);
    cleared->setImage("late preview");
    cleared->setFileName("renamed.png");
    QCOMPARE(*log, QStringList());
    QVERIFY(project.saved());

    // A picture that outlives its list (the list of a project that was replaced) reports to no one: it still
    // signals on its own, and nothing reaches the list that is gone (the sanitizers would see that).
    auto replaced = std::make_unique<ProjectData>();
    auto survivor = entry("d.png");
    replaced->print()->image()->files()->append(survivor);
    // Destroys the project with its list, while the shared pointer held here keeps the entry
    // alive.
    replaced.reset();
    QSignalSpy own(survivor.get(), &FileData::saveRequest);
    survivor->setImage("late preview");
    survivor->setFileName("renamed.png");
    // The one request comes from the rename; setting a preview asks for no save.
    QCOMPARE(own.count(), 1);
    QCOMPARE(*log, QStringList());
}

// Changes inside an entry are reported at its row as it is now, through every kind of structural change.
void PictureListTest::reportsAtCurrentRows()
{
    FilesData list;
    // The index into this vector names an entry for the whole test, whatever its row. The fifth
    // entry is held back for the insertion.
    QVector<std::shared_ptr<FileData>> const e{entry("a"), entry("b"), entry("c"), entry("d"), entry("e")};
    for (int i = 0; i < 4; ++i)
        list.append(e[i]);
    QStringList* log = logList(list);
    // Returns what a single change of the given entry adds to the log, or an empty text if it
    // reaches no list. The same thumbnail is set again and again, so this relies on setThumbnail()
    // reporting even an unchanged value, which setEnabled() does not do.
    auto touch = [&](int which) {
        log->clear();
        e[which]->setThumbnail("t");
        return log->join(';');
    };
    QCOMPARE(touch(3), QString("data 3 {260}"));
    list.insert(1, e[4]); // a e b c d
    QCOMPARE(touch(3), QString("data 4 {260}"));
    QCOMPARE(touch(4), QString("data 1 {260}"));
    list.moveAfter(0, 3); // e b c a d
    QCOMPARE(touch(0), QString("data 3 {260}"));
    list.reverse(); // d a c b e
    QCOMPARE(touch(0), QString("data 1 {260}"));
    QCOMPARE(touch(4), QString("data 4 {260}"));
    list.remove(0); // a c b e
    // The entry d has left the list, so its change is no longer heard.
    QCOMPARE(touch(3), QString());
    QCOMPARE(touch(1), QString("data 2 {260}"));
    list.append(e[1]); // a c b e b: the first of an entry held twice reports
    QCOMPARE(touch(1), QString("data 2 {260}"));
    // Removes the first of the two places of b. The entry must stay connected and now report at
    // the second place, row 3.
    list.remove(2); // a c e b
    QCOMPARE(touch(1), QString("data 3 {260}"));
    list.clear();
    QCOMPARE(touch(0), QString());
    // Entries that were cleared out can join again, and report at their new rows.
    list.append(e[2]);
    list.append(e[0]);
    QCOMPARE(touch(0), QString("data 1 {260}"));
}

void PictureListTest::countsDisabledEntries()
{
    FilesData list;
    QCOMPARE(list.getTotalDisabledImages(), 0);
    // Two of the five are disabled.
    for (bool enabled : {true, false, true, false, true}) {
        list.append(entry("x.png", enabled));
    }
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.getTotalDisabledImages(), 2);
}

ONDRIX_TEST_MAIN(PictureListTest)
#include "tst_picturelist.moc"
