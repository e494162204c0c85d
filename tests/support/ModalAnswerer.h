#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Answers the modal widgets that a command under test opens, from a timer, in the order they appear.
//
//     ModalAnswerer answerer;
//     answerer.chooseFile(dir.filePath("print.png")).press(QMessageBox::Yes);
//     action->execute();                  // runs the modal dialogs; the answerer answers them
//     QVERIFY(answerer.finished());       // every step was used, nothing unexpected showed up
//
// Each step waits for the next modal widget of its kind (QApplication::activeModalWidget):
// - chooseFile / chooseFiles: a QFileDialog; selects the path(s) and accepts it (a file dialog's own
//   overwrite question then shows up as the next modal widget, answer it with press()).
// - cancelDialog: a QFileDialog; rejects it.
// - press: a QMessageBox; clicks its standard button. texts() records the box's text.
// - accept / reject: any QDialog (also a form or a waiting dialog).
// - handle: any modal widget; the function does what it likes with it.
// Message boxes and file dialogs that no step is waiting for are rejected and listed in unexpected(),
// so a test fails instead of hanging; other dialogs without a step are left alone.
// The answer is given from the event loop (queued), so nested modal widgets are answered too.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(int intervalMs = 10);
    ~ModalAnswerer();

    ModalAnswerer& chooseFile(const QString& path);
    ModalAnswerer& chooseFiles(const QStringList& paths);
    ModalAnswerer& cancelDialog();
    ModalAnswerer& press(QMessageBox::StandardButton button);
    ModalAnswerer& accept();
    ModalAnswerer& reject();
    ModalAnswerer& handle(const std::function<void(QWidget*)>& answer);

    // What chooseFiles does with its dialog, for a handle() step that does something else first.
    static void answerFileDialog(QWidget* dialog, const QStringList& paths);

    // Steps not used yet.
    int pending() const { return int(m_steps.size()); }
    // No step left and nothing unexpected seen.
    bool finished() const { return m_steps.empty() && m_unexpected.isEmpty(); }
    // Texts of the message boxes answered by press(), in order.
    QStringList texts() const { return m_texts; }
    // Window titles (and for message boxes the text) of widgets rejected because no step expected them.
    QStringList unexpected() const { return m_unexpected; }
    // The window title of each widget a step answered, in order.
    QStringList titles() const { return m_titles; }

private:
    enum class Kind
    {
        FileDialog,
        MessageBox,
        Dialog,
        Any,
    };
    struct Step
    {
        Kind kind;
        std::function<void(QWidget*)> answer;
    };

    ModalAnswerer& add(Kind kind, const std::function<void(QWidget*)>& answer);
    void poll();
    static bool matches(Kind kind, QWidget* widget);

    class HideWatcher;
    void watchHide(QWidget* widget);

    std::unique_ptr<HideWatcher> m_watcher;
    QTimer m_timer;
    std::deque<Step> m_steps;
    // Answered widgets that have not closed yet.
    QList<QPointer<QWidget>> m_answered;
    QStringList m_texts;
    QStringList m_unexpected;
    QStringList m_titles;
};
