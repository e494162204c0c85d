/*
 * Opens the guide from the action or with F1 and holds its one window in a QPointer, which turns
 * null when the window is deleted.
 */
#include "UserGuideAction.h"

#include "gui/UserGuideWidget.h"

#include <QIcon>
#include <QKeySequence>

UserGuideAction::UserGuideAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("help-contents"), QIcon::fromTheme(QStringLiteral("help-about"))));
    setText(tr("User Guide"));
    setStatusTip(tr("Open the user guide"));
    setShortcut(QKeySequence(Qt::Key_F1));
    // F1 also works while another window of the program is active.
    setShortcutContext(Qt::ApplicationShortcut);
    connect(this, &QAction::triggered, this, &UserGuideAction::execute);
}

void UserGuideAction::execute()
{
    // One guide window: a second request brings it to the front, where the reader left it.
    if (!m_window) {
        m_window = new UserGuideWidget(parentWidget());
        // Without this flag a widget with a parent would be drawn inside it.
        m_window->setWindowFlag(Qt::Window);
        // Closing deletes the guide, so the next call builds a new one.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(tr("Ondrix User Guide"));
        m_window->setWindowIcon(icon());
        m_window->resize(900, 700);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
