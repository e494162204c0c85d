/*
 * Shows Markdown pages from the program's resources beside a list of chapters. Whichever way a
 * page is opened, by the list, a link or the buttons, the browser's sourceChanged signal leads to
 * selectCurrentChapter, which brings the list into line. The opposite direction, from list to
 * browser, is guarded on both sides so that the two do not drive each other in a loop.
 */
#include "UserGuideWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString HOME_FILE = QStringLiteral("index.md");

// The page's first heading, else its file name.
QString chapterTitle(QString const& file)
{
    QFile page(UserGuideWidget::GUIDE_ROOT + QLatin1Char('/') + file);
    if (page.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!page.atEnd()) {
            const QString line = QString::fromUtf8(page.readLine()).trimmed();
            // The space after the sign matters: "## Part" is not taken, while "# Start" gives
            // "Start".
            if (line.startsWith(QLatin1String("# ")))
                return line.mid(2).trimmed();
        }
    }
    // Reached when the page cannot be opened or has no such heading, so the list entry is not left
    // blank.
    return file;
}

QUrl pageUrl(QString const& file)
{
    // GUIDE_ROOT already begins with a colon, so the scheme is added without one: "qrc" and
    // ":/guide" make "qrc:/guide/index.md".
    return QUrl(QStringLiteral("qrc") + UserGuideWidget::GUIDE_ROOT + QLatin1Char('/') + file);
}
} // namespace

QString const UserGuideWidget::GUIDE_ROOT = QStringLiteral(":/guide");

QUrl UserGuideWidget::homePage()
{
    return pageUrl(HOME_FILE);
}

QStringList UserGuideWidget::chapterFiles()
{
    // Chapters are named by their number ("01-...md"), so the name order is the reading order.
    QStringList files = QDir(GUIDE_ROOT).entryList({QStringLiteral("[0-9][0-9]-*.md")}, QDir::Files, QDir::Name);
    return files;
}

UserGuideWidget::UserGuideWidget(QWidget* parent) : QWidget(parent)
{
    m_back = new QToolButton(this);
    m_back->setText(tr("Back"));
    m_back->setIcon(QIcon::fromTheme(QStringLiteral("go-previous")));
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Nothing has been visited yet; the browser's backwardAvailable and forwardAvailable signals
    // switch these buttons from here on.
    m_back->setEnabled(false);
    m_forward = new QToolButton(this);
    m_forward->setText(tr("Forward"));
    m_forward->setIcon(QIcon::fromTheme(QStringLiteral("go-next")));
    m_forward->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_forward->setEnabled(false);
    m_home = new QToolButton(this);
    m_home->setText(tr("Contents"));
    m_home->setIcon(QIcon::fromTheme(QStringLiteral("go-home")));
    m_home->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_contents = new QListWidget(this);
    auto* home = new QListWidgetItem(tr("Contents"), m_contents);
    // The item carries its page address, which serves both to open the page and to find the row
    // for a page.
    home->setData(Qt::UserRole, homePage());
    for (QString const& file : chapterFiles()) {
        auto* item = new QListWidgetItem(chapterTitle(file), m_contents);
        item->setData(Qt::UserRole, pageUrl(file));
    }
    m_contents->setMinimumWidth(200);

    m_browser = new QTextBrowser(this);
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_home);
    buttons->addStretch(1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    // Extra width goes to the page; the list keeps its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_home, &QToolButton::clicked, this, [this] { showPage(homePage()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &UserGuideWidget::selectCurrentChapter);
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Skips a page that is already open, and the null item sent when the list has no current
        // one.
        if (item && item->data(Qt::UserRole).toUrl() != m_browser->source())
            showPage(item->data(Qt::UserRole).toUrl());
    });

    // Comes after the connections, so that this first page already selects its row in the list.
    showPage(homePage());
}

void UserGuideWidget::showPage(QUrl const& page)
{
    // Links between pages are taken as Markdown by their ".md", back and forward keep the type.
    m_browser->setSource(page, QTextDocument::MarkdownResource);
}

void UserGuideWidget::selectCurrentChapter(QUrl const& page)
{
    // Selecting a row would otherwise emit currentItemChanged. For a link to a place within a
    // page, the addresses differ by the part after "#", and the page would be opened again at its
    // top.
    const QSignalBlocker blocker(m_contents);
    // File names are compared because the path leaves out the "#" part: "qrc:/guide/01-a.md#x"
    // still matches "01-a.md".
    const QString file = QFileInfo(page.path()).fileName();
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem* item = m_contents->item(row);
        if (QFileInfo(item->data(Qt::UserRole).toUrl().path()).fileName() == file) {
            m_contents->setCurrentItem(item);
            return;
        }
    }
    // A page that is not in the list leaves no row highlighted.
    m_contents->clearSelection();
}
