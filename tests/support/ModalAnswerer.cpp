#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {
// Runs f from the event loop, so that a modal widget opened by it is answered by the next poll.
void later(QWidget* widget, const std::function<void()>& f)
{
    QTimer::singleShot(0, widget, f);
}

void selectFiles(QFileDialog* dialog, const QStringList& paths)
{
    if (paths.size() == 1) {
        dialog->selectFile(paths.first());
        // The name field may have been emptied by the model's late directory load: type the whole path in,
        // since the dialog cannot show a folder that does not exist and would put a bare name in the shown one.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (edit && !QFileInfo(paths.first()).isDir() && edit->text().isEmpty())
            edit->setText(QFileInfo(paths.first()).absoluteFilePath());
    } else {
        QStringList quoted;
        for (const QString& path : paths)
            quoted << '"' + QFileInfo(path).fileName() + '"';
        dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
            edit->setText(quoted.join(' '));
    }
}

// The dialog's file system model fills in on its own thread and can overwrite the selection just made,
// so that accept() finds no name and the dialog stays open; on a busy machine that happens now and then.
// While the dialog is still the active modal widget (no question of its own is up), select and accept again.
void selectAndAccept(QFileDialog* dialog, const QStringList& paths, int triesLeft = 50)
{
    selectFiles(dialog, paths);
    QPointer<QFileDialog> guarded(dialog);
    later(dialog, [guarded, paths, triesLeft] {
        if (!guarded)
            return;
        // The late load may also have put another entry's name into the field (a selection it restores):
        // type the whole path again right before accepting.
        auto* edit = guarded->findChild<QLineEdit*>("fileNameEdit");
        if (edit && paths.size() == 1 && !QFileInfo(paths.first()).isDir())
            edit->setText(QFileInfo(paths.first()).absoluteFilePath());
        static_cast<QDialog*>(guarded.data())->accept();
        QTimer::singleShot(200, guarded, [guarded, paths, triesLeft] {
            if (guarded && guarded->isVisible() && QApplication::activeModalWidget() == guarded && triesLeft > 0)
                selectAndAccept(guarded, paths, triesLeft - 1);
        });
    });
}
} // namespace

// A dialog shown again later (exec() on the same object) is a new question.
class ModalAnswerer::HideWatcher : public QObject
{
public:
    explicit HideWatcher(ModalAnswerer* owner) : m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            m_owner->m_answered.removeAll(static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    ModalAnswerer* m_owner;
};

void ModalAnswerer::watchHide(QWidget* widget)
{
    widget->installEventFilter(m_watcher.get());
}

ModalAnswerer::ModalAnswerer(int intervalMs) : m_watcher(std::make_unique<HideWatcher>(this))
{
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer() = default;

ModalAnswerer& ModalAnswerer::add(Kind kind, const std::function<void(QWidget*)>& answer)
{
    m_steps.push_back({kind, answer});
    return *this;
}

ModalAnswerer& ModalAnswerer::chooseFile(const QString& path)
{
    return chooseFiles({path});
}

ModalAnswerer& ModalAnswerer::chooseFiles(const QStringList& paths)
{
    return add(Kind::FileDialog, [paths](QWidget* w) { answerFileDialog(w, paths); });
}

void ModalAnswerer::answerFileDialog(QWidget* dialog, const QStringList& paths)
{
    auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
    QVERIFY2(fileDialog, "not a file dialog");
    selectAndAccept(fileDialog, paths);
}

ModalAnswerer& ModalAnswerer::cancelDialog()
{
    return add(Kind::FileDialog, [](QWidget* w) { later(w, [w] { static_cast<QDialog*>(w)->reject(); }); });
}

ModalAnswerer& ModalAnswerer::press(QMessageBox::StandardButton button)
{
    return add(Kind::MessageBox, [this, button](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        m_texts << box->text();
        QAbstractButton* target = box->button(button);
        if (target)
            later(box, [target] { target->click(); });
        else
            later(box, [box] { box->reject(); });
    });
}

ModalAnswerer& ModalAnswerer::accept()
{
    return add(Kind::Dialog, [](QWidget* w) { later(w, [w] { static_cast<QDialog*>(w)->accept(); }); });
}

ModalAnswerer& ModalAnswerer::reject()
{
    return add(Kind::Dialog, [](QWidget* w) { later(w, [w] { static_cast<QDialog*>(w)->reject(); }); });
}

ModalAnswerer& ModalAnswerer::handle(const std::function<void(QWidget*)>& answer)
{
    return add(Kind::Any, answer);
}

bool ModalAnswerer::matches(Kind kind, QWidget* widget)
{
    switch (kind) {
    case Kind::FileDialog:
        return qobject_cast<QFileDialog*>(widget) != nullptr;
    case Kind::MessageBox:
        return qobject_cast<QMessageBox*>(widget) != nullptr;
    case Kind::Dialog:
        return qobject_cast<QDialog*>(widget) != nullptr;
    case Kind::Any:
        return true;
    }
    return false;
}

void ModalAnswerer::poll()
{
    QWidget* widget = QApplication::activeModalWidget();
    if (!widget || !widget->isVisible())
        return;
    // Already answered and not yet closed: wait for it to go.
    m_answered.removeAll(nullptr);
    if (m_answered.contains(widget))
        return;

    if (!m_steps.empty() && matches(m_steps.front().kind, widget)) {
        const Step step = m_steps.front();
        m_steps.pop_front();
        m_answered << widget;
        m_titles << widget->windowTitle();
        watchHide(widget);
        step.answer(widget);
        return;
    }

    const bool strict = qobject_cast<QMessageBox*>(widget) || qobject_cast<QFileDialog*>(widget);
    if (!strict)
        return;
    QString what = widget->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(widget))
        what += ": " + box->text();
    m_unexpected << what;
    m_answered << widget;
    watchHide(widget);
    later(widget, [widget] { static_cast<QDialog*>(widget)->reject(); });
}
