#pragma once

#include <QString>
#include <QWidget>

// Padlock toggle; a click flips the state.
class LockWidget : public QWidget
{
    Q_OBJECT

public:
    static const QString LOCKED_KEY;
    static const QString UNLOCKED_KEY;

    explicit LockWidget(QWidget* parent = nullptr);

    bool isLocked() const;
    // Silent: only a click emits stateChanged.
    void setLocked(bool locked);

signals:
    void stateChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool locked = true;
};
