#include "SimpleDialog.h"

#include "AdvancedWaitingWidget.h"
#include "WaitingWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

SimpleDialog::SimpleDialog(QWidget* content, QWidget* parent) : QDialog(parent)
{
    content->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setFixedSize(content->width(), content->height());
    setAttribute(Qt::WA_DeleteOnClose);
    // A job's dialog must stay until the job's thread has ended.
    if (qobject_cast<WaitingWidget*>(content) || qobject_cast<AdvancedWaitingWidget*>(content))
        m_userDismissable = false;
}

void SimpleDialog::setUserDismissable(bool dismissable)
{
    m_userDismissable = dismissable;
}

void SimpleDialog::keyPressEvent(QKeyEvent* event)
{
    if (!m_userDismissable && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SimpleDialog::closeEvent(QCloseEvent* event)
{
    // A spontaneous close comes from the window system; the program's own close() is not.
    if (!m_userDismissable && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
