/*
 * Tests the two strips that show the picture list: one for ordering, enabling and deleting
 * pictures, the other for picking a left and a right picture. A fixture puts both strips on one
 * model, with jobs that do nothing. The tests trigger actions or send mouse, key, drag and tooltip
 * events, then read the result from the shared list, the current or picked indexes and the
 * signals. Lists are written as short texts, names such as "a0 a2" and flags such as "EDE", so
 * each expected result can be compared as one string.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "gui/AnaglyphListView.h"
#include "gui/ImageListViewModel.h"
#include "gui/ImagesGenerator.h"
#include "gui/ImagesGeneratorFactory.h"
#include "gui/ThumbDelegate.h"
#include "gui/ThumbListView.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolTip>

#include <memory>

namespace {
// Jobs that do nothing, so the tests see only their own changes.
class IdleGenerator : public ImagesGenerator
{
public:
    using ImagesGenerator::ImagesGenerator;
    // Without a result from the job no thumbnail arrives later, so no late change signal can mix
    // with those a test provokes.
    void run() override {}
};

class IdleFactory : public ImagesGeneratorFactory
{
public:
    std::unique_ptr<ImagesGenerator> createImageGenerator(QList<int> const& sizes,
                                                          std::shared_ptr<FileData> const& file) override
    {
        return std::make_unique<IdleGenerator>(sizes, file);
    }
};

// Pictures a0, a1, ... with the enabled flags of a text such as "EDEE".
std::shared_ptr<FilesData> pictures(QString const& flags)
{
    auto files = std::make_shared<FilesData>();
    for (int i = 0; i < flags.size(); ++i) {
        auto file = std::make_shared<FileData>();
        file->setFileName(QString("a%1").arg(i));
        file->setFilePath(QString("/nonexistent/a%1.jpg").arg(i));
        file->setEnabled(flags.at(i) == 'E');
        files->append(file);
    }
    return files;
}

QString names(FilesData const& files)
{
    QStringList list;
    for (auto const& file : files)
        list << file->fileName();
    return list.join(' ');
}

// The reverse of pictures(): reads the enabled state in row order, so the text also shows whether
// a flag moved along with its picture.
QString flags(FilesData const& files)
{
    QString text;
    for (auto const& file : files)
        text += file->isEnabled() ? 'E' : 'D';
    return text;
}

// Both strips share one model and one list, so a change made through either shows in both. The
// members are destroyed in reverse order, which takes the views down before the model they show.
struct Strips
{
    explicit Strips(QString const& initialFlags) : files(pictures(initialFlags))
    {
        // Set before the list is handed over, so that the model has the idle factory when it asks
        // for its first jobs.
        model.setImagesGeneratorFactory(std::make_unique<IdleFactory>());
        model.setModel(files);
        thumbs.setModel(&model);
        pairs.setModel(&model);
        for (QWidget* strip : {static_cast<QWidget*>(&thumbs), static_cast<QWidget*>(&pairs)}) {
            // At 90 pixels per cell, five pictures take about half of the 900 pixels. The tests
            // need the free space to the right and below the cells for presses and drops that hit
            // no picture.
            strip->resize(900, 140);
            strip->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&thumbs));
    }

    // Replaces the selection by going through the selection model, which leaves the current index
    // where it was. Tests that need a certain current picture set it themselves.
    void select(QString const& rows)
    {
        thumbs.selectionModel()->clearSelection();
        for (QString const& row : rows.split(',', Qt::SkipEmptyParts))
            thumbs.selectionModel()->select(model.index(row.toInt(), 0), QItemSelectionModel::Select);
    }

    // Lets the data rows name an action as text. An unknown name gives a null pointer, which the
    // caller checks before it triggers.
    QAction* action(QString const& name)
    {
        QMap<QString, QAction*> const actions{
            {"reverse", thumbs.reverseAction()},
            {"trim", thumbs.trimAction()},
            {"extend", thumbs.extendAction()},
            {"enable selected", thumbs.enableSelectedAction()},
            {"enable all", thumbs.enableAllAction()},
            {"disable selected", thumbs.disableSelectedAction()},
            {"disable all", thumbs.disableAllAction()},
            {"delete selected", thumbs.deleteSelectedAction()},
            {"delete all", thumbs.deleteAllAction()},
            {"disable odd", thumbs.disableOddImagesAction()},
            {"disable even", thumbs.disableEvenImagesAction()},
        };
        return actions.value(name);
    }

    // The fraction runs from the left edge of the cell at half its height. In a 90 pixel cell,
    // 0.25 is 22 pixels in, the left half, and 0.75 is 67 pixels in, the right half.
    QPoint inCell(int row, double fraction, QAbstractItemView* view)
    {
        QRect const rect = view->visualRect(model.index(row, 0));
        return QPoint(rect.left() + int(rect.width() * fraction), rect.center().y());
    }

    std::shared_ptr<FilesData> files;
    ImageListViewModel model{1, nullptr};
    ThumbListView thumbs{nullptr};
    AnaglyphListView pairs{nullptr};
};

// Plays the events of a drag straight into the viewport, where Qt delivers them, in the order
// enter, move, drop. No real drag is started, so no mouse movement or nested event loop is
// involved.
void drop(QAbstractItemView* view, QPoint const& at, bool leaveBeforeDrop = false)
{
    // Left empty, so the view has to know from its own state which picture is being moved.
    QMimeData data;
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    // Stops with the drag still over the view and sends no leave event, so a marker stays visible
    // until the caller sends one.
    if (leaveBeforeDrop)
        return;
    QDropEvent dropped(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &dropped);
}
} // namespace

class TestImageLists : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the action, the flags before, the selected rows, and the names and flags
    // expected afterwards. Trim and extend work on pairs at equal distance from both ends: in a
    // list of five these are 0 and 4, then 1 and 3, then 2 alone.
    void sequenceActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("expectedNames");
        QTest::addColumn<QString>("expectedFlags");
        QString const five = "a0 a1 a2 a3 a4";
        QString const four = "a0 a1 a2 a3";
        // The flags move with their pictures: the disabled a1 goes from row 1 to row 3, and its D
        // with it.
        QTest::newRow("reverse") << "reverse"
                                 << "EDEEE"
                                 << ""
                                 << "a4 a3 a2 a1 a0"
                                 << "EEEDE";
        QTest::newRow("trim outermost pair") << "trim"
                                             << "EEEEE"
                                             << "" << five << "DEEED";
        // The outermost pair is already disabled, so trim goes one step inwards to rows 1 and 3.
        QTest::newRow("trim next pair") << "trim"
                                        << "DEEED"
                                        << "" << five << "DDEDD";
        QTest::newRow("trim middle alone") << "trim"
                                           << "DDEDD"
                                           << "" << five << "DDDDD";
        QTest::newRow("trim all disabled") << "trim"
                                           << "DDDDD"
                                           << "" << five << "DDDDD";
        // One enabled picture is enough for a pair to count as not yet trimmed. Here a0 is off and
        // a3 is on, so this pair is completed and the inner one stays untouched.
        QTest::newRow("trim pair with one enabled") << "trim"
                                                    << "DEEE"
                                                    << "" << four << "DEED";
        // Extend works the other way, from the middle outwards: row 2 is on already, so rows 1 and
        // 3 are next.
        QTest::newRow("extend innermost pair") << "extend"
                                               << "DDEDD"
                                               << "" << five << "DEEED";
        // An even list has no single middle picture, so the first step enables the two middle ones
        // together.
        QTest::newRow("extend even list from the middle") << "extend"
                                                          << "DDDD"
                                                          << "" << four << "DEED";
        QTest::newRow("extend all enabled") << "extend"
                                            << "EEEE"
                                            << "" << four << "EEEE";
        QTest::newRow("enable selected") << "enable selected"
                                         << "DDDD"
                                         << "1,3" << four << "DEDE";
        QTest::newRow("enable all") << "enable all"
                                    << "DDED"
                                    << "" << four << "EEEE";
        QTest::newRow("disable selected") << "disable selected"
                                          << "EEEE"
                                          << "0,2" << four << "DEDE";
        QTest::newRow("disable all") << "disable all"
                                     << "EEDE"
                                     << "" << four << "DDDD";
        QTest::newRow("delete selected") << "delete selected"
                                         << "EEEEE"
                                         << "1,3"
                                         << "a0 a2 a4"
                                         << "EEE";
        QTest::newRow("delete all") << "delete all"
                                    << "EEEE"
                                    << ""
                                    << ""
                                    << "";
        // Disabled pictures are not counted. In EDEE, a0, a2 and a3 are numbers 1, 2 and 3, so the
        // odd ones are a0 and a3.
        QTest::newRow("disable odd counts enabled only") << "disable odd"
                                                         << "EDEE"
                                                         << "" << four << "DDED";
        // With the same count the only even picture is a2, number 2, although its row number plus
        // one is odd.
        QTest::newRow("disable even counts enabled only") << "disable even"
                                                          << "EDEE"
                                                          << "" << four << "EDDE";
    }

    void sequenceActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, before);
        QFETCH(QString, selection);
        QFETCH(QString, expectedNames);
        QFETCH(QString, expectedFlags);
        Strips strips(before);
        strips.select(selection);
        QAction* const trigger = strips.action(action);
        QVERIFY(trigger);
        // Triggering a disabled action does nothing, so without this check a wrongly disabled
        // action would go unseen in the cases that expect no change.
        QVERIFY(trigger->isEnabled());
        trigger->trigger();
        QCOMPARE(names(*strips.files), expectedNames);
        QCOMPARE(flags(*strips.files), expectedFlags);
        // The model must report the same size as the list after each action, above all after the
        // deletions.
        QCOMPARE(strips.model.rowCount(), strips.files->size());
    }

    void actionTexts()
    {
        Strips strips("E");
        QCOMPARE(strips.thumbs.reverseAction()->text(), QString("Reverse sequence"));
        QCOMPARE(strips.thumbs.disableEvenImagesAction()->text(), QString("Disable even images"));
        // Two accessors lead to the same action object, so its enabled state is shared too.
        QCOMPARE(strips.thumbs.enableAction(), strips.thumbs.enableSelectedAction());
    }

    // With the flags EDED, rows 0 and 2 are enabled and rows 1 and 3 disabled. Enabling is offered
    // if the selection holds a disabled picture, disabling if it holds an enabled one, and
    // deleting if it holds anything.
    void selectionEnablesActions_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("disable");
        QTest::addColumn<bool>("remove");
        QTest::newRow("only disabled pictures") << "1,3" << true << false << true;
        QTest::newRow("only enabled pictures") << "0" << false << true << true;
        QTest::newRow("both kinds") << "0,1" << true << true << true;
        QTest::newRow("nothing") << "" << false << false << false;
    }

    void selectionEnablesActions()
    {
        QFETCH(QString, selection);
        QFETCH(bool, enable);
        QFETCH(bool, disable);
        QFETCH(bool, remove);
        Strips strips("EDED");
        // Selecting everything first turns the actions on, so the case with no selection tests
        // that they are switched off again and not just their starting state.
        strips.select("0,1,2,3");
        strips.select(selection);
        QCOMPARE(strips.thumbs.enableSelectedAction()->isEnabled(), enable);
        QCOMPARE(strips.thumbs.disableSelectedAction()->isEnabled(), disable);
        QCOMPARE(strips.thumbs.deleteSelectedAction()->isEnabled(), remove);
        // This action ignores the selection and must stay available even when nothing is selected.
        QVERIFY(strips.thumbs.enableAllAction()->isEnabled());
    }

    // Only the Delete key removes pictures. Backspace is pressed first with the same selection, to
    // show that it leaves the list alone.
    void deleteKeyRemovesSelection()
    {
        Strips strips("EEEE");
        strips.select("1,2");
        QTest::keyClick(&strips.thumbs, Qt::Key_Backspace);
        QCOMPARE(names(*strips.files), QString("a0 a1 a2 a3"));
        QTest::keyClick(&strips.thumbs, Qt::Key_Delete);
        QCOMPARE(names(*strips.files), QString("a0 a3"));
    }

    // The dragged picture is a1. The left half of a cell means before that picture and the right
    // half means after it, so two different drop points can stand for the place a1 already has.
    void dragAndDrop_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("expected");
        // After a3 means before row 4, so a1 is taken out and lands between a3 and a4.
        QTest::newRow("right half of a3") << 3 << 0.75 << "a0 a2 a3 a1 a4";
        QTest::newRow("left half of a3") << 3 << 0.25 << "a0 a2 a1 a3 a4";
        // Before a2 is where a1 already stands, so the order must not change.
        QTest::newRow("left half of the next picture") << 2 << 0.25 << "a0 a1 a2 a3 a4";
        QTest::newRow("right half of itself") << 1 << 0.75 << "a0 a1 a2 a3 a4";
        QTest::newRow("after the last picture moves to the end") << -1 << 0.0 << "a0 a2 a3 a4 a1";
        QTest::newRow("over no picture moves to the front") << -2 << 0.0 << "a1 a0 a2 a3 a4";
    }

    void dragAndDrop()
    {
        QFETCH(int, row);
        QFETCH(double, fraction);
        QFETCH(QString, expected);
        Strips strips("EEEEE");
        strips.thumbs.setCurrentIndex(strips.model.index(1, 0));
        strips.select("1");
        // Row -1: the empty space right of the last picture; -2: below the first one, where no cell is.
        QRect const first = strips.thumbs.visualRect(strips.model.index(0, 0));
        QPoint const at = row == -1   ? QPoint(strips.thumbs.viewport()->width() - 5, 5)
                          : row == -2 ? QPoint(first.center().x(), strips.thumbs.viewport()->height() - 3)
                                      : strips.inCell(row, fraction, &strips.thumbs);
        // Makes sure that the two special points really lie outside the cells; with other cell
        // sizes the test would otherwise check an ordinary drop.
        QVERIFY(row >= 0 || !strips.thumbs.indexAt(at).isValid());
        drop(&strips.thumbs, at);
        QCOMPARE(names(*strips.files), expected);
        // The moved picture stays selected and current.
        QCOMPARE(strips.model.itemFromIndex(strips.thumbs.currentIndex())->fileName(), QString("a1"));
    }

    // While a drag is over the strip a marker points down at the insertion place.
    void dropMarker_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("atRightEdge");
        QTest::newRow("left half marks the left edge") << 2 << 0.25 << false;
        QTest::newRow("right half marks one past the right edge") << 2 << 0.75 << true;
        QTest::newRow("after the last picture marks one past its right edge") << -1 << 0.0 << true;
    }

    void dropMarker()
    {
        QFETCH(int, row);
        QFETCH(double, fraction);
        QFETCH(bool, atRightEdge);
        Strips strips("EEEEE");
        QPalette palette = strips.thumbs.palette();
        // An unusual text colour, in which the marker is expected to be drawn, lets the test
        // recognise it by a single pixel.
        palette.setColor(QPalette::Text, QColor(1, 2, 200));
        strips.thumbs.setPalette(palette);
        strips.select("1");
        QPoint const at =
            row < 0 ? QPoint(strips.thumbs.viewport()->width() - 5, 5) : strips.inCell(row, fraction, &strips.thumbs);
        drop(&strips.thumbs, at, true);
        QRect const cell = strips.thumbs.visualRect(strips.model.index(row < 0 ? 4 : row, 0));
        // QRect::right() is the last column inside the cell, so right() + 1 is the first one after
        // it, the gap before the next picture.
        int const x = atRightEdge ? cell.right() + 1 : cell.left();
        QImage const shot = strips.thumbs.viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(x, 1), QColor(1, 2, 200));
        // Twelve pixels further on, the colour must be gone: the marker is a narrow mark at the
        // insertion place and not a bar along the top.
        QVERIFY(shot.pixelColor(x + 12, 1) != QColor(1, 2, 200));
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(strips.thumbs.viewport(), &leave);
        // Leaving the strip has to remove the marker, so the same pixel is looked at again.
        QVERIFY(strips.thumbs.viewport()->grab().toImage().pixelColor(x, 1) != QColor(1, 2, 200));
    }

    void thumbStripCurrentItem()
    {
        Strips strips("EEE");
        QCOMPARE(strips.thumbs.currentIndex().row(), 0);
        QSignalSpy changed(&strips.thumbs, &ThumbListView::indexChanged);
        strips.thumbs.setCurrentIndex(strips.model.index(1, 0));
        QCOMPARE(changed.count(), 1);
        strips.model.removeRows(QVector<int>{1});
        // When the current picture is removed, the one that moves up into its row becomes current,
        // here a2 in row 1.
        QCOMPARE(strips.model.itemFromIndex(strips.thumbs.currentIndex())->fileName(), QString("a2"));
        strips.model.removeRows(QVector<int>{1});
        // This time the last row went, so nothing moves up and the picture before it becomes
        // current.
        QCOMPARE(strips.model.itemFromIndex(strips.thumbs.currentIndex())->fileName(), QString("a0"));
        strips.model.clear();
        QVERIFY(!strips.thumbs.currentIndex().isValid());
        // Clearing the list is also announced, with an invalid index, so listeners learn that
        // there is no current picture any more.
        QVERIFY(!changed.last().at(0).toModelIndex().isValid());
    }

    void pairStripSetModelPicksFirstRow()
    {
        Strips strips("EEE");
        // A separate view, because the one in the fixture already has its model; the signals must
        // be connected before setModel() to be seen.
        AnaglyphListView pairs(nullptr);
        QStringList order;
        connect(&pairs, &AnaglyphListView::leftIndexChanged, this,
                [&](QModelIndex i) { order << QString("L%1").arg(i.row()); });
        connect(&pairs, &AnaglyphListView::rightIndexChanged, this,
                [&](QModelIndex i) { order << QString("R%1").arg(i.row()); });
        pairs.setModel(&strips.model);
        // Both picks start on row 0, and the left one is announced first.
        QCOMPARE(order, (QStringList{"L0", "R0"}));
    }

    void pairStripPresses()
    {
        Strips strips("EEEEE");
        QSignalSpy left(&strips.pairs, &AnaglyphListView::leftIndexChanged);
        QSignalSpy right(&strips.pairs, &AnaglyphListView::rightIndexChanged);
        QRect const cell = strips.pairs.visualRect(strips.model.index(2, 0));
        int const half = cell.width() / 2;
        // The cell is 90 pixels wide, so half is 45. The pixel at offset 45 still counts as the
        // left half; offset 46, pressed further below, is the first of the right half.
        QTest::mouseClick(strips.pairs.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + half, cell.center().y()));
        QCOMPARE(left.count(), 1);
        QCOMPARE(right.count(), 0);
        QVERIFY(strips.pairs.isLeftIndex(strips.model.index(2, 0)));
        QTest::mouseClick(strips.pairs.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
        // Row 2 is the left pick already, so pressing its left half again sends no second signal.
        QCOMPARE(left.count(), 1);
        QTest::mouseClick(strips.pairs.viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + half + 1, cell.center().y()));
        QCOMPARE(right.count(), 1);
        QVERIFY(strips.pairs.isRightIndex(strips.model.index(2, 0)));
        // The arrow keys move the pick of the side pressed last.
        QTest::keyClick(strips.pairs.viewport(), Qt::Key_Right);
        QCOMPARE(strips.pairs.rightIndex().row(), 3);
        QCOMPARE(strips.pairs.leftIndex().row(), 2);
    }

    // A press beside every cell changes no pick: the preview stays in step with the marked pair.
    void pairStripPressBesideCells()
    {
        Strips strips("EEE");
        strips.pairs.setLeftIndex(strips.model.index(1, 0));
        strips.pairs.setRightIndex(strips.model.index(2, 0));
        QSignalSpy left(&strips.pairs, &AnaglyphListView::leftIndexChanged);
        QSignalSpy right(&strips.pairs, &AnaglyphListView::rightIndexChanged);
        QRect const last = strips.pairs.visualRect(strips.model.index(2, 0));
        // The three cells end near pixel 270, so this point is to the right of them but still
        // inside the 900 pixel strip.
        QPoint const beside(last.right() + 200, last.center().y());
        QVERIFY(!strips.pairs.indexAt(beside).isValid());
        QTest::mouseClick(strips.pairs.viewport(), Qt::LeftButton, {}, beside);
        // The second press lies just below the cells, at the left border.
        QTest::mouseClick(strips.pairs.viewport(), Qt::LeftButton, {}, QPoint(0, last.bottom() + 5));
        QCOMPARE(left.count(), 0);
        QCOMPARE(right.count(), 0);
        QCOMPARE(strips.pairs.leftIndex().row(), 1);
        QCOMPARE(strips.pairs.rightIndex().row(), 2);
        // A press on the other cell's right half still picks it, once.
        QTest::mouseClick(strips.pairs.viewport(), Qt::LeftButton, {}, strips.inCell(0, 0.9, &strips.pairs));
        QCOMPARE(right.count(), 1);
        QCOMPARE(strips.pairs.rightIndex().row(), 0);
        QCOMPARE(strips.pairs.leftIndex().row(), 1);
    }

    void pairStripRemovals()
    {
        Strips strips("EEEEE");
        strips.pairs.setRightIndex(strips.model.index(4, 0));
        QSignalSpy left(&strips.pairs, &AnaglyphListView::leftIndexChanged);
        QSignalSpy right(&strips.pairs, &AnaglyphListView::rightIndexChanged);
        strips.model.removeRows(QVector<int>{3, 4});
        // Rows 3 and 4 go together, so the right pick falls back to row 2, the new last row, and
        // is announced once. The left pick on row 0 is not touched and stays silent.
        QCOMPARE(strips.pairs.rightIndex().row(), 2);
        QCOMPARE(right.count(), 1);
        QCOMPARE(left.count(), 0);
        strips.model.clear();
        QVERIFY(!strips.pairs.leftIndex().isValid());
        QVERIFY(!strips.pairs.rightIndex().isValid());
        QCOMPARE(left.count(), 1);
        // The count includes the signal from the removal above; clearing adds one for each side.
        QCOMPARE(right.count(), 2);
        QVERIFY(!left.last().at(0).toModelIndex().isValid());
    }

    void cellSize()
    {
        Strips strips("E");
        // The cell height includes one line of text, so the expected value is computed from the
        // application's font and holds on systems with different fonts.
        int const fh = qRound(QFontMetricsF(QApplication::font()).height());
        QCOMPARE(strips.thumbs.visualRect(strips.model.index(0, 0)).size(), QSize(90, 95 + fh));
        QCOMPARE(strips.pairs.visualRect(strips.model.index(0, 0)).size(), QSize(90, 95 + fh));
    }

    // The press on the button in the upper left corner must be used up by the toggle: the current
    // picture stays a0 although a1 was pressed. A second press restores the flag.
    void enableButtonTogglesWithoutSelecting()
    {
        Strips strips("EEE");
        strips.thumbs.setCurrentIndex(strips.model.index(0, 0));
        QRect const cell = strips.thumbs.visualRect(strips.model.index(1, 0));
        QPoint const button = cell.topLeft() + QPoint(10, 10);
        QTest::mouseClick(strips.thumbs.viewport(), Qt::LeftButton, {}, button);
        QCOMPARE(flags(*strips.files), QString("EDE"));
        QCOMPARE(strips.thumbs.currentIndex().row(), 0);
        QTest::mouseClick(strips.thumbs.viewport(), Qt::LeftButton, {}, button);
        QCOMPARE(flags(*strips.files), QString("EEE"));
    }

    void duplicateButtonInsertsCopyAfter()
    {
        Strips strips("EDE");
        // Set by hand, because the idle jobs never produce a thumbnail that the copy could take
        // over.
        strips.files->item(1)->setThumbnail("thumb");
        strips.files->item(1)->setThumbnailGenerated(true);
        QRect const cell = strips.thumbs.visualRect(strips.model.index(1, 0));
        // The button is measured from the 80 pixel width of the thumbnail and not from the 90
        // pixel cell: 10 pixels in from its right edge is offset 70.
        QTest::mouseClick(strips.thumbs.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 80 - 10, cell.top() + 10));
        QCOMPARE(names(*strips.files), QString("a0 a1 a1 a2"));
        QCOMPARE(flags(*strips.files), QString("EDDE"));
        QCOMPARE(strips.files->item(2)->thumbnail(), QByteArray("thumb"));
        // The copy has to be an object of its own; if the list held the same picture twice,
        // disabling one would disable both.
        QVERIFY(strips.files->item(2).get() != strips.files->item(1).get());
    }

    void deleteButtonAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no keeps the picture") << int(QMessageBox::No) << "a0 a1 a2";
        QTest::newRow("yes removes it") << int(QMessageBox::Yes) << "a0 a2";
    }

    void deleteButtonAsks()
    {
        QFETCH(int, answer);
        QFETCH(QString, expected);
        Strips strips("EEE");
        ModalAnswerer answerer;
        // The answer is arranged before the click, because a modal question keeps mouseClick()
        // from returning until it is closed.
        answerer.press(QMessageBox::StandardButton(answer));
        QRect const cell = strips.thumbs.visualRect(strips.model.index(1, 0));
        QTest::mouseClick(strips.thumbs.viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 80 - 10, cell.bottom() - 10));
        QVERIFY(answerer.finished());
        QCOMPARE(answerer.texts(), QStringList{"Delete current item?"});
        QCOMPARE(answerer.titles(), QStringList{"Warning"});
        QCOMPARE(names(*strips.files), expected);
        // The press still selects the picture when its deletion is declined. After a yes, row 1
        // holds a different picture, so the check would mean nothing.
        if (answer == QMessageBox::No)
            QVERIFY(strips.thumbs.selectionModel()->isSelected(strips.model.index(1, 0)));
    }

    void tooltipNamesPicture()
    {
        Strips strips("EE");
        QRect const cell = strips.thumbs.visualRect(strips.model.index(1, 0));
        QPoint const over = cell.center();
        QHelpEvent overCell(QEvent::ToolTip, over, strips.thumbs.viewport()->mapToGlobal(over));
        QCoreApplication::sendEvent(strips.thumbs.viewport(), &overCell);
        QCOMPARE(QToolTip::text(), QString("a1"));
        QToolTip::hideText();
        // Qt hides a tooltip with a short delay, so the test waits until it is gone; otherwise the
        // old text could pass for an answer to the next event.
        QTRY_VERIFY(!QToolTip::isVisible());
        QPoint const empty(strips.thumbs.viewport()->width() - 5, 5);
        QHelpEvent overNothing(QEvent::ToolTip, empty, strips.thumbs.viewport()->mapToGlobal(empty));
        QCoreApplication::sendEvent(strips.thumbs.viewport(), &overNothing);
        // Another tooltip would be acceptable over the empty space, just not the name of the
        // picture shown before.
        QVERIFY(!QToolTip::isVisible() || QToolTip::text() != "a1");
    }
};

ONDRIX_TEST_MAIN(TestImageLists)
#include "tst_imagelists.moc"
