/*
 * Checks how the single-picture and anaglyph panes act together: switching modes, menus and tool
 * bars, zoom, and which picture's data reaches a preview. Panes builds both list views and both
 * previews around one model, while the mediator tests join a model, one list view and a recording
 * container and compare the exact blobs pushed. Results are made in jobs and arrive while events
 * are processed, so the tests wait with QTRY macros. Where the moment matters, a shared semaphore
 * holds the jobs back, and init() refills it because a failed check leaves a test at once.
 */
#include "TestSupport.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "gui/AnaglyphImagePreviewWidget.h"
#include "gui/AnaglyphListView.h"
#include "gui/AnaglyphListViewMediator.h"
#include "gui/CompositeImageListViewMediator.h"
#include "gui/CompositeImageListViewWidget.h"
#include "gui/CompositeImagePreviewWidget.h"
#include "gui/ImageListViewModel.h"
#include "gui/ImageUtils.h"
#include "gui/ImageWidget.h"
#include "gui/ImageWidgetPlugin.h"
#include "gui/ImagesGenerator.h"
#include "gui/ImagesGeneratorFactory.h"
#include "gui/ThumbImagePreviewWidget.h"
#include "gui/ThumbListView.h"
#include "gui/ThumbListViewMediator.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QSemaphore>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {
// Jobs that make "thumb:<name>" and "image:<name>" and can be held back by the test.
QSemaphore gate(1000);

// Builds its blobs from the path alone, so paths such as /p/a0 need not exist on disk.
class NamingGenerator : public ImagesGenerator
{
public:
    using ImagesGenerator::ImagesGenerator;
    QList<QByteArray> generateImages(QString const& path, QList<int> const&) override
    {
        // Takes one permit and gives it straight back, so a job uses up none. It blocks while a
        // test holds all 1000 permits and goes on once they are released.
        gate.acquire();
        gate.release();
        // "/p/a1" gives "a1", so the list is "thumb:a1", "image:a1". The order counts: the second
        // entry is the one the mediator tests expect in the container.
        QByteArray const name = path.section('/', -1).toUtf8();
        return {"thumb:" + name, "image:" + name};
    }
};

class NamingFactory : public ImagesGeneratorFactory
{
public:
    std::unique_ptr<ImagesGenerator> createImageGenerator(QList<int> const& sizes,
                                                          std::shared_ptr<FileData> const& file) override
    {
        return std::make_unique<NamingGenerator>(sizes, file);
    }
};

// Stands in for either kind of preview. All calls go into one list, so a test can check their
// order as well as their content; the prefixes "L " and "R " tell the sides apart, and the single
// reset() serves both interfaces.
class RecordingContainer : public ImageContainer, public AnaglyphImageContainer
{
public:
    void setImageBlob(QByteArray const& blob) override { pushed << blob; }
    void setLeftImageBlob(QByteArray const& blob) override { pushed << "L " + blob; }
    void setRightImageBlob(QByteArray const& blob) override { pushed << "R " + blob; }
    void reset() override { pushed << "reset"; }
    QList<QByteArray> pushed;
};

// Only sets name and path; nothing is read here. The paths may therefore be invented, or real ones
// when the model's own generators are to load them.
std::shared_ptr<FilesData> pictures(QStringList const& paths)
{
    auto files = std::make_shared<FilesData>();
    for (QString const& path : paths) {
        auto file = std::make_shared<FileData>();
        file->setFileName(path.section('/', -1));
        file->setFilePath(path);
        files->append(file);
    }
    return files;
}

// A tool that paints nothing and reports no errors. What the tests see of it is its "Depth" action
// at the end of the single preview's tool bar.
class ToolPlugin : public ImageWidgetPlugin
{
public:
    ToolPlugin() : ImageWidgetPlugin(nullptr) { pluginActions.append(new QAction("Depth", this)); }
    void paint(QPaintEvent*) override {}
    bool isValid() const override { return true; }
    ErrorReport getErrors() const override { return ErrorReport(); }
};

// The panes as the main window builds them.
struct Panes
{
    explicit Panes(int threads = 2) : model(threads, nullptr)
    {
        single->addPlugin(new ToolPlugin);
        listPane = new CompositeImageListViewWidget(thumbs, pairs, {&load, &add}, &window);
        previewPane = new CompositeImagePreviewWidget(single, anaglyph, &window);
        // This is the one object given both panes, so a mode change made in one reaches the other
        // through it.
        new CompositeImageListViewMediator(listPane, previewPane, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(previewPane);
        layout->addWidget(listPane);
        window.resize(900, 700);
        window.show();
    }

    // The window must stay the first member: the initialisers below pass its address as parent and
    // run in order of declaration. Members are destroyed in reverse, so the model and the two
    // actions go before the window deletes its child widgets.
    QWidget window;
    ImageListViewModel model;
    ThumbListView* thumbs = new ThumbListView(&window);
    ThumbImagePreviewWidget* single = new ThumbImagePreviewWidget(&window);
    AnaglyphListView* pairs = new AnaglyphListView(&window);
    AnaglyphImagePreviewWidget* anaglyph = new AnaglyphImagePreviewWidget(&window);
    QAction load{"Load Images..."};
    QAction add{"Add Images..."};
    CompositeImageListViewWidget* listPane = nullptr;
    CompositeImagePreviewWidget* previewPane = nullptr;
};

// Separators are tested first because they have no text either. An action without text is listed
// by its tool tip, which is how the icon-only anaglyph actions appear.
QStringList texts(QList<QAction*> const& actions)
{
    QStringList list;
    for (QAction* action : actions)
        list << (action->isSeparator() ? "|" : action->text().isEmpty() ? action->toolTip() : action->text());
    return list;
}

bool showsPicture(ImagePreviewWidget* preview)
{
    return !preview->getImageWidget()->pixmap(Qt::ReturnByValue).isNull();
}
} // namespace

class TestImagePanes : public QObject
{
    Q_OBJECT

private slots:
    // Tops the permits up to 1000. After a test that gave everything back this releases 0; after
    // one that stopped while holding all of them it releases 1000, without which the next test's
    // jobs would block.
    void init() { gate.release(1000 - gate.available()); }

    void anaglyphButtonSwitchesBothPanes()
    {
        Panes panes;
        QList<PreviewMode> listChanges;
        QList<PreviewMode> previewChanges;
        connect(panes.listPane, &CompositeImageListViewWidget::previewModeChanged, this,
                [&](PreviewMode mode) { listChanges << mode; });
        connect(panes.previewPane, &CompositeImagePreviewWidget::previewModeChanged, this,
                [&](PreviewMode mode) { previewChanges << mode; });
        auto* listStack = panes.listPane->findChild<QStackedLayout*>();
        auto* previewStack = panes.previewPane->findChild<QStackedLayout*>();
        QCOMPARE(previewStack->currentWidget(), panes.single);
        // The list stack's page is the list view's grandparent, whereas the preview stack holds
        // the preview itself.
        QCOMPARE(listStack->currentWidget(), panes.thumbs->parentWidget()->parentWidget());

        // The action belongs to the preview pane, yet the list pane must follow. Comparing whole
        // lists also shows that each pane signalled once, so the two do not set each other off
        // again.
        panes.previewPane->anaglyphAction()->trigger();
        QCOMPARE(listChanges, QList<PreviewMode>{PreviewMode::ANAGLYPH});
        QCOMPARE(previewChanges, QList<PreviewMode>{PreviewMode::ANAGLYPH});
        QCOMPARE(previewStack->currentWidget(), panes.anaglyph);
        QCOMPARE(listStack->currentWidget(), panes.pairs->parentWidget()->parentWidget());
        QCOMPARE(panes.listPane->previewMode(), PreviewMode::ANAGLYPH);

        panes.previewPane->singleImageAction()->trigger();
        QCOMPARE(previewStack->currentWidget(), panes.single);
        QCOMPARE(panes.listPane->previewMode(), PreviewMode::SINGLE_IMAGE);
    }

    void menusAndToolBars()
    {
        Panes panes;
        // Both list pages have an "Other..." button, and the search does not tell which page a
        // button is on. The swap below puts the thumbnail page's button at index 0 before the
        // menus are compared.
        QList<QToolButton*> buttons;
        for (QToolButton* button : panes.listPane->findChildren<QToolButton*>())
            if (button->menu() && button->toolTip() == "Other...")
                buttons << button;
        QCOMPARE(buttons.size(), 2);
        if (!panes.thumbs->parentWidget()->parentWidget()->isAncestorOf(buttons.at(0)))
            buttons.swapItemsAt(0, 1);
        QCOMPARE(texts(buttons.at(0)->menu()->actions()),
                 (QStringList{"Load Images...", "Add Images...", "|", "Reverse sequence", "|", "Enable selected images",
                              "Enable all images", "|", "Disable selected images", "Disable all images",
                              "Disable odd images", "Disable even images", "|", "Delete selected images",
                              "Delete all images"}));
        // The anaglyph list's menu stops after the reversal: it offers nothing that enables,
        // disables or deletes pictures.
        QCOMPARE(texts(buttons.at(1)->menu()->actions()),
                 (QStringList{"Load Images...", "Add Images...", "|", "Reverse sequence"}));
        QCOMPARE(buttons.at(0)->toolTip(), QString("Other..."));
        QCOMPARE(buttons.at(0)->popupMode(), QToolButton::InstantPopup);

        QList<QToolBar*> const listBars = panes.listPane->findChildren<QToolBar*>();
        QCOMPARE(listBars.size(), 2);
        for (QToolBar* bar : listBars) {
            QCOMPARE(bar->orientation(), Qt::Vertical);
            // The first action of each bar is left out of the comparison.
            QCOMPARE(texts(bar->actions()).mid(1), (QStringList{"Trim sequence", "Extend sequence"}));
        }
        QCOMPARE(panes.listPane->maximumHeight(), 130);

        // Each bar offers the way to the other mode: "Anaglyph" here, "Single Image" in the next
        // one. "Depth" comes from the ToolPlugin added in Panes.
        QCOMPARE(texts(panes.single->addToolBar()->actions()),
                 (QStringList{"Zoom In", "Zoom Out", "Fit Image", "Maximize Image", "|", "Anaglyph", "|", "Depth"}));
        QCOMPARE(texts(panes.anaglyph->addToolBar()->actions()),
                 (QStringList{"Zoom In", "Zoom Out", "Fit Image", "Maximize Image", "|", "Single Image", "|",
                              "Color Anaglyph", "Grayscale Anaglyph", "Overlapped Images"}));
    }

    // "Disable all images" changes the pictures, not the selection: the menu works out its items when it opens.
    void sequenceMenuIsCurrentWhenShown()
    {
        Panes panes;
        panes.model.setImagesGeneratorFactory(std::make_unique<NamingFactory>());
        auto const files = pictures({"/p/a0", "/p/a1"});
        panes.model.setModel(files);
        panes.thumbs->setModel(&panes.model);
        panes.thumbs->selectionModel()->select(panes.model.index(0, 0), QItemSelectionModel::ClearAndSelect);
        QAction* const enableSelected = panes.thumbs->enableSelectedAction();
        QAction* const disableSelected = panes.thumbs->disableSelectedAction();
        // A picture starts enabled, so with it selected there is something to disable and nothing
        // to enable.
        QVERIFY(!enableSelected->isEnabled());
        QVERIFY(disableSelected->isEnabled());

        // Finds the menu by an action it contains, which does not depend on the order of the
        // buttons.
        QMenu* menu = nullptr;
        for (QToolButton* button : panes.listPane->findChildren<QToolButton*>())
            if (button->menu() && button->menu()->actions().contains(enableSelected))
                menu = button->menu();
        QVERIFY(menu);
        panes.thumbs->disableAllAction()->trigger();
        QVERIFY(!files->item(0)->isEnabled());
        // popup() returns at once, whereas exec() would block the test until the menu closed.
        menu->popup(panes.listPane->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(enableSelected->isEnabled());
        QVERIFY(!disableSelected->isEnabled());
        QVERIFY(panes.thumbs->deleteSelectedAction()->isEnabled());
        menu->hide();

        // Acts on the selection alone: picture 0 is enabled again and picture 1 stays disabled.
        // The next opening must then show the two actions the other way round.
        enableSelected->trigger();
        QVERIFY(files->item(0)->isEnabled());
        QVERIFY(!files->item(1)->isEnabled());
        menu->popup(panes.listPane->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(!enableSelected->isEnabled());
        QVERIFY(disableSelected->isEnabled());
        menu->hide();
    }

    // Each zoom step reaches both previews, and they scroll together.
    void zoomActsOnBothPreviews()
    {
        Panes panes;
        // Far larger than the 900 by 700 window, so the fitted scale is below 1.0 and there is
        // room to zoom in.
        QImage picture(4000, 3000, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        panes.single->setImage(picture);
        panes.anaglyph->setImage(picture);
        QVERIFY(panes.previewPane->zoomInAction()->isEnabled());
        QVERIFY(!panes.previewPane->zoomOutAction()->isEnabled());
        QVERIFY(!panes.previewPane->fitAction()->isEnabled());
        double const fitted = panes.single->getScale();
        panes.previewPane->zoomInAction()->trigger();
        QCOMPARE(panes.single->getScale(), fitted * 1.25);
        // Measured against the anaglyph preview's own fitted scale, since the two previews need
        // not have the same size while one of them is hidden.
        QCOMPARE(panes.anaglyph->getScale(), panes.anaglyph->getMinimumScale() * 1.25);
        QVERIFY(panes.previewPane->fitAction()->isEnabled());
        panes.previewPane->maximizeAction()->trigger();
        QCOMPARE(panes.single->getScale(), 1.0);
        QCOMPARE(panes.anaglyph->getScale(), 1.0);
        // The scroll ranges must have grown to the enlarged picture first; a scroll bar cuts a
        // value beyond its range, so 300 might not be kept.
        QCoreApplication::processEvents();
        // One direction is driven from each side, which shows that the link works both ways.
        panes.single->horizontalScrollBar()->setValue(300);
        QCOMPARE(panes.anaglyph->horizontalScrollBar()->value(), 300);
        panes.anaglyph->verticalScrollBar()->setValue(200);
        QCOMPARE(panes.single->verticalScrollBar()->value(), 200);
        panes.previewPane->fitAction()->trigger();
        QVERIFY(panes.single->isFitMode() && panes.anaglyph->isFitMode());
    }

    // The current picture's preview blob is pushed once it is made; a result for a picture that is no
    // longer current is not.
    void singlePreviewFollowsSelection()
    {
        // The exact comparison below waits for a2 alone, so it counts on a0 and a1 being finished
        // by then; a single thread keeps jobs started in file order from overtaking each other.
        ImageListViewModel model(1, nullptr);
        model.setImagesGeneratorFactory(std::make_unique<NamingFactory>());
        ThumbListView thumbs(nullptr);
        RecordingContainer container;
        ThumbListViewMediator mediator(&model, &thumbs, &container, nullptr);
        // Must come before setModel(), or a job could finish before the test has looked at the
        // empty state.
        gate.acquire(1000);
        auto const files = pictures({"/p/a0", "/p/a1", "/p/a2"});
        model.setModel(files);
        thumbs.setModel(&model);
        // Nothing is pushed before the current picture's preview is made (the strip only clears).
        QVERIFY(!container.pushed.isEmpty());
        // Every entry is a reset, however many there are.
        QCOMPARE(container.pushed.count("reset"), container.pushed.size());
        container.pushed.clear();
        thumbs.setCurrentIndex(model.index(1, 0));
        QVERIFY(container.pushed.isEmpty());
        gate.release(1000);
        QTRY_VERIFY(files->item(2)->isThumbnailGenerated());
        // The result for a0 was made too, but a1 had become current while the jobs were held, so
        // a0 is missing here.
        QCOMPARE(container.pushed, (QList<QByteArray>{"image:a1"}));

        // a2 has its preview already, so it is pushed during the call and needs no wait.
        thumbs.setCurrentIndex(model.index(2, 0));
        QCOMPARE(container.pushed.last(), QByteArray("image:a2"));
        model.removeRows(QVector<int>{0, 1, 2});
        QCOMPARE(container.pushed.last(), QByteArray("reset"));
    }

    void anaglyphPreviewFollowsPicks()
    {
        ImageListViewModel model(1, nullptr);
        model.setImagesGeneratorFactory(std::make_unique<NamingFactory>());
        AnaglyphListView pairs(nullptr);
        RecordingContainer container;
        AnaglyphListViewMediator mediator(&model, &pairs, &container, nullptr);
        auto const files = pictures({"/p/a0", "/p/a1", "/p/a2"});
        model.setModel(files);
        pairs.setModel(&model);
        // Both picks on the first picture: its result goes to both sides.
        QTRY_VERIFY(files->item(2)->isThumbnailGenerated());
        QCOMPARE(container.pushed, (QList<QByteArray>{"reset", "L image:a0", "R image:a0"}));
        container.pushed.clear();
        // Moving one pick pushes that side alone, at once, and leaves the other side as it was.
        pairs.setRightIndex(model.index(2, 0));
        pairs.setLeftIndex(model.index(1, 0));
        QCOMPARE(container.pushed, (QList<QByteArray>{"R image:a2", "L image:a1"}));
        // Picture 2 is the right pick, so its new image goes to the right side. Picture 0 is no
        // longer picked, so its change below leaves the count at 3.
        files->item(2)->setImage("image:new");
        QCOMPARE(container.pushed.last(), QByteArray("R image:new"));
        files->item(0)->setImage("image:other");
        QCOMPARE(container.pushed.size(), 3);
        // An invalid index pushes nothing, not even a reset.
        pairs.setLeftIndex(QModelIndex());
        QCOMPARE(container.pushed.size(), 3);
    }

    // After a project of three pictures is shown, both previews show its first picture as soon as its
    // preview is made; switching to a project without pictures empties them.
    void previewsClearOnEmptyProject()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 3; ++i)
            paths << TestSupport::writeGradientPicture(dir.filePath(QString("p%1.png").arg(i)), 120, 80, i);
        // No factory is set here, so the model's own generators load the real files. The directory
        // is declared earlier and thus outlives the panes.
        Panes panes;
        ThumbListViewMediator singleMediator(&panes.model, panes.thumbs, panes.single, nullptr);
        AnaglyphListViewMediator pairMediator(&panes.model, panes.pairs, panes.anaglyph, nullptr);
        panes.model.setModel(pictures(paths));
        panes.thumbs->setModel(&panes.model);
        panes.pairs->setModel(&panes.model);
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(panes.single) && showsPicture(panes.anaglyph), 20000);

        // The same model object gets an empty list, and both views are given the model again, as
        // was done for the first project.
        panes.model.setModel(std::make_shared<FilesData>());
        panes.thumbs->setModel(&panes.model);
        panes.pairs->setModel(&panes.model);
        QTRY_VERIFY_WITH_TIMEOUT(!showsPicture(panes.single) && !showsPicture(panes.anaglyph), 20000);
        QVERIFY(!panes.previewPane->zoomInAction()->isEnabled());
    }
};

// The include below is needed because a class with Q_OBJECT is defined in a .cpp file.
ONDRIX_TEST_MAIN(TestImagePanes)
#include "tst_imagepanes.moc"
