/*
 * Checks the user guide in two stages: first its Markdown pages and pictures as built into the
 * program, then the widget that shows them. The built-in files are compared with the source
 * folder, and links and pictures are extracted from the pages to see that they resolve and lead
 * through the chapters in order. The widget tests then drive the contents list, the browser and
 * the back and forward buttons and check that these stay in step. The order of
 * UserGuideWidget::chapterFiles() ties both stages together, since list rows and expected links
 * are derived from it.
 */
#include "TestSupport.h"

#include "gui/UserGuideWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolButton>

namespace {
// The path is fixed at compile time but read when the test runs, so the source tree must still be
// in that place.
const QString SOURCE_GUIDE = QStringLiteral(ONDRIX_SOURCE_DIR "/docs/guide");

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// must tell a missing page has to check for content or existence itself.
QString readText(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Links are kept once, in order of first appearance; images are kept with repeats. Both functions
// that fill this must follow the same rule, because their lists are compared directly.
struct PageTargets
{
    QStringList links;
    QStringList images;
};

// The links and pictures of a page as Qt's own Markdown reader sees them.
PageTargets targetsOf(QString const& markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown);
    PageTargets targets;
    // A fragment is a run of text with one character format, so a link with a bold word in it
    // arrives as several fragments. The check for a known target joins them again.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Images are tested first, so a picture that is also a link is recorded as a picture
            // and not as a link.
            if (format.isImageFormat())
                targets.images << format.toImageFormat().name();
            else if (format.isAnchor() && !format.anchorHref().isEmpty() &&
                     !targets.links.contains(format.anchorHref()))
                targets.links << format.anchorHref();
        }
    }
    return targets;
}

// The same targets read from the text: "[text](target)" and "![text](target)".
PageTargets targetsInText(QString const& markdown)
{
    PageTargets targets;
    // Group 1 is "!" for a picture and empty for a link; group 2 is the target.
    // "![Plan](pictures/a.png)" gives "!" and "pictures/a.png". The target must be followed at
    // once by the closing bracket, so a link with a title after its target is not matched.
    static const QRegularExpression link(QStringLiteral("(!?)\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    auto it = link.globalMatch(markdown);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(1).isEmpty()) {
            if (!targets.links.contains(match.captured(2)))
                targets.links << match.captured(2);
        } else {
            targets.images << match.captured(2);
        }
    }
    return targets;
}

// Sorted by name, so that the list can be compared with the equally sorted list of the source
// folder.
QStringList resourcePages()
{
    return QDir(UserGuideWidget::GUIDE_ROOT).entryList({"*.md"}, QDir::Files, QDir::Name);
}

// Finds the first line of level one: "## Part" does not match, because its second character is "#"
// and not a space. The result is empty if there is no such line.
QString firstHeading(QString const& markdown)
{
    for (QString const& line : markdown.split('\n')) {
        if (line.startsWith("# "))
            return line.mid(2).trimmed();
    }
    return {};
}
} // namespace

class UserGuideWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPageOfTheSourceIsBuiltIn()
    {
        const QStringList source = QDir(SOURCE_GUIDE).entryList({"*.md"}, QDir::Files, QDir::Name);
        // Without this a wrong source path could go unnoticed, since two empty lists compare as
        // equal.
        QVERIFY(source.contains("index.md"));
        QCOMPARE(resourcePages(), source);
        const QStringList pictures = QDir(SOURCE_GUIDE + "/pictures").entryList({"*.png"}, QDir::Files);
        QVERIFY(!pictures.isEmpty());
        for (QString const& picture : pictures) {
            QVERIFY2(QFile::exists(UserGuideWidget::GUIDE_ROOT + "/pictures/" + picture), qPrintable(picture));
            QCOMPARE(readText(UserGuideWidget::GUIDE_ROOT + "/pictures/" + picture).size(),
                     readText(SOURCE_GUIDE + "/pictures/" + picture).size());
        }
        for (QString const& page : source)
            QCOMPARE(readText(UserGuideWidget::GUIDE_ROOT + "/" + page), readText(SOURCE_GUIDE + "/" + page));
    }

    void linksAndPicturesResolve_data()
    {
        QTest::addColumn<QString>("page");
        // One row per page, named after it, so a failure tells which page is at fault and the
        // other pages are still checked.
        for (QString const& page : resourcePages())
            QTest::newRow(qPrintable(page)) << page;
    }

    void linksAndPicturesResolve()
    {
        QFETCH(QString, page);
        const QString markdown = readText(UserGuideWidget::GUIDE_ROOT + "/" + page);
        QVERIFY(!markdown.isEmpty());
        const PageTargets parsed = targetsOf(markdown);
        // A link the reader does not take as one (a typo in the brackets) would be missing here.
        const PageTargets written = targetsInText(markdown);
        // Both lists follow the order of the text, so a link that is missing, extra or misplaced
        // in one of them fails here.
        QCOMPARE(parsed.links, written.links);
        QCOMPARE(parsed.images, written.images);

        for (QString const& target : parsed.links) {
            const QUrl url(target);
            // A target with a scheme leaves the guide: it must be https and is not fetched. One
            // without a scheme, such as "index.md", goes on to the checks for pages inside the
            // guide.
            if (!url.scheme().isEmpty()) {
                QVERIFY2(url.scheme() == "https", qPrintable(page + ": " + target));
                continue;
            }
            // The reader makes no anchors of headings: a link into a page would land at its top.
            QVERIFY2(!target.contains('#'), qPrintable(page + ": " + target));
            QVERIFY2(target.endsWith(".md"), qPrintable(page + ": " + target));
            // The target is appended to the guide's root, so links are taken as relative to that
            // folder.
            QVERIFY2(QFile::exists(UserGuideWidget::GUIDE_ROOT + "/" + target), qPrintable(page + ": " + target));
        }
        for (QString const& picture : parsed.images) {
            const QImage image(UserGuideWidget::GUIDE_ROOT + "/" + picture);
            // The image is null if the file is missing and also if it cannot be decoded, so both
            // cases are caught here.
            QVERIFY2(!image.isNull(), qPrintable(page + ": " + picture));
            QVERIFY2(image.width() <= 1600 && image.height() <= 1200, qPrintable(page + ": " + picture));
        }
    }

    void everyChapterIsListedAndReachable()
    {
        const QStringList chapters = UserGuideWidget::chapterFiles();
        QCOMPARE(chapters.size(), 8);
        const QStringList fromHome = targetsOf(readText(UserGuideWidget::GUIDE_ROOT + "/index.md")).links;
        // The home page must link to the chapters in exactly this order and to nothing else.
        QCOMPARE(fromHome, chapters);
        // Stops one short of the end, since the last chapter has no successor to link to.
        for (int i = 0; i + 1 < chapters.size(); ++i) {
            const QStringList links = targetsOf(readText(UserGuideWidget::GUIDE_ROOT + "/" + chapters[i])).links;
            QVERIFY2(links.contains(chapters[i + 1]), qPrintable(chapters[i]));
        }
    }

    void contentsListOpensEachChapter()
    {
        UserGuideWidget widget;
        widget.show();
        QListWidget* contents = widget.contents();
        const QStringList chapters = UserGuideWidget::chapterFiles();
        // The additional row is the home page at row 0, so the chapter with index i is at row i +
        // 1.
        QCOMPARE(contents->count(), chapters.size() + 1);
        QCOMPARE(widget.browser()->source(), UserGuideWidget::homePage());
        QCOMPARE(contents->currentRow(), 0);
        for (int i = 0; i < chapters.size(); ++i) {
            const QString markdown = readText(UserGuideWidget::GUIDE_ROOT + "/" + chapters[i]);
            QCOMPARE(contents->item(i + 1)->text(), firstHeading(markdown));
            contents->setCurrentRow(i + 1);
            // Just the file name is compared, as the browser's source may carry the path of the
            // guide in front of it.
            QCOMPARE(QFileInfo(widget.browser()->source().path()).fileName(), chapters[i]);
            // Shown as Markdown: the heading is a heading, not a line that starts with "#".
            const QString shown = widget.browser()->toPlainText();
            QVERIFY2(shown.startsWith(firstHeading(markdown)), qPrintable(shown.left(80)));
        }
    }

    // Walks home, chapter 3, chapter 4 (indices from 0), then back twice and forward twice. At the
    // stops the browser's page is checked along with the selected row or the state of the buttons,
    // wherever these should have changed.
    void linksBackAndForward()
    {
        UserGuideWidget widget;
        widget.show();
        QVERIFY(!widget.backButton()->isEnabled());
        QVERIFY(!widget.forwardButton()->isEnabled());

        // A click on a link hands the browser the link's target as written.
        const QString chapter = UserGuideWidget::chapterFiles().at(3);
        widget.browser()->setSource(QUrl(chapter));
        QCOMPARE(QFileInfo(widget.browser()->source().path()).fileName(), chapter);
        QVERIFY(widget.browser()->toPlainText().startsWith(
            firstHeading(readText(UserGuideWidget::GUIDE_ROOT + "/" + chapter))));
        // Index 3 is row 4 because of the home row. Here the list follows the browser, the reverse
        // of the test above.
        QCOMPARE(widget.contents()->currentRow(), 4);
        QVERIFY(widget.backButton()->isEnabled());

        const QString next = UserGuideWidget::chapterFiles().at(4);
        widget.browser()->setSource(QUrl(next));
        QCOMPARE(widget.contents()->currentRow(), 5);

        QTest::mouseClick(widget.backButton(), Qt::LeftButton);
        QCOMPARE(QFileInfo(widget.browser()->source().path()).fileName(), chapter);
        QCOMPARE(widget.contents()->currentRow(), 4);
        QVERIFY(widget.forwardButton()->isEnabled());
        // A page reached through the history must be rendered as Markdown again, not shown as raw
        // text.
        QVERIFY(!widget.browser()->toPlainText().startsWith("#"));

        QTest::mouseClick(widget.backButton(), Qt::LeftButton);
        QCOMPARE(widget.browser()->source(), UserGuideWidget::homePage());
        QCOMPARE(widget.contents()->currentRow(), 0);
        // Back at the start of the history there is nothing left to go back to.
        QVERIFY(!widget.backButton()->isEnabled());

        QTest::mouseClick(widget.forwardButton(), Qt::LeftButton);
        QTest::mouseClick(widget.forwardButton(), Qt::LeftButton);
        QCOMPARE(QFileInfo(widget.browser()->source().path()).fileName(), next);
        QVERIFY(!widget.forwardButton()->isEnabled());
        QVERIFY(widget.browser()->toPlainText().startsWith(
            firstHeading(readText(UserGuideWidget::GUIDE_ROOT + "/" + next))));
    }

    void picturesAreShownInThePage()
    {
        UserGuideWidget widget;
        widget.show();
        const QStringList images = targetsOf(readText(UserGuideWidget::GUIDE_ROOT + "/index.md")).images;
        QVERIFY(!images.isEmpty());
        // The page names its picture by a relative path, so the name is resolved against the
        // page's own address before the document is asked for it.
        const QVariant shown = widget.browser()->document()->resource(
            QTextDocument::ImageResource, widget.browser()->source().resolved(QUrl(images.first())));
        QVERIFY(shown.isValid());
    }
};

ONDRIX_TEST_MAIN(UserGuideWidgetTest)
#include "tst_userguidewidget.moc"
