#pragma once

#include <QDialog>

// A dialog around one content widget, fixed to the content's size, deleted when it closes.
// Around a waiting widget the user cannot dismiss it (Escape, the window's close button):
// the job's end closes it from the program through close().
class SimpleDialog : public QDialog
{
    Q_OBJECT

public:
    SimpleDialog(QWidget* content, QWidget* parent = nullptr);

    // Whether Escape and the window's close button may close the dialog.
    void setUserDismissable(bool dismissable);
    bool isUserDismissable() const { return m_userDismissable; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_userDismissable = true;
};
