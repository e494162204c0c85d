#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QListWidget;
class QToolButton;

// The user guide: its chapters in a contents list beside the page, with Back and Forward.
class UserGuideWidget : public QWidget
{
    Q_OBJECT

public:
    // The folder of the guide in the program's resources.
    static QString const GUIDE_ROOT;
    // The guide's first page, which lists the chapters.
    static QUrl homePage();
    // The chapter pages in reading order.
    static QStringList chapterFiles();

    explicit UserGuideWidget(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }
    QListWidget* contents() const { return m_contents; }
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }

    void showPage(QUrl const& page);

private:
    void selectCurrentChapter(QUrl const& page);

    QTextBrowser* m_browser = nullptr;
    QListWidget* m_contents = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_home = nullptr;
};
