/*
 * Holds a job's progress as plain values and a builder that fills them. The setters check nothing,
 * and no field follows from another: setting the state to INTERRUPTED leaves isInterrupted()
 * false. Whoever makes a report must therefore set each field it relies on.
 */
#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// A background job's progress report; crosses threads by copy through queued signals.
class Status
{
public:
    enum State : qint32
    {
        IDLE = 0,
        RUNNING = 1,
        COMPLETED = 2,
        INTERRUPTED = 3,
        FAILED = 4,
    };

    Status() = default;

    void setMessage(const QString& message) { m_message = message; }
    void setDescription(const QString& description) { m_description = description; }
    void setInterruptable(bool interruptable) { m_interruptable = interruptable; }
    void setValue(unsigned char value) { m_value = value; }
    void setIndeterminate(bool indeterminate) { m_indeterminate = indeterminate; }
    void setInterrupted(bool interrupted) { m_interrupted = interrupted; }
    void setState(State state) { m_state = state; }

    QString getMessage() const { return m_message; }
    QString getDescription() const { return m_description; }
    bool isInterruptable() const { return m_interruptable; }
    unsigned char getValue() const { return m_value; }
    bool isIndeterminate() const { return m_indeterminate; }
    bool isInterrupted() const { return m_interrupted; }
    State getState() const { return m_state; }

private:
    QString m_message;
    QString m_description;
    // Nothing limits this to 100, and a larger int wraps at 256: 300 arrives as 44.
    unsigned char m_value = 0;
    bool m_interruptable = false;
    // True until set otherwise, so a report that only sets a value still reads as indeterminate.
    bool m_indeterminate = true;
    bool m_interrupted = false;
    State m_state = IDLE;
};

// Lets connect() copy a Status into a queued call; without it reports could not cross threads.
Q_DECLARE_METATYPE(Status)

// Builds a Status in one chained expression.
class StatusBuilder
{
public:
    static std::unique_ptr<StatusBuilder> builder();

    StatusBuilder& setMessage(const QString& message);
    StatusBuilder& setDescription(const QString& description);
    StatusBuilder& setInterruptable(bool interruptable);
    StatusBuilder& setValue(unsigned char value);
    StatusBuilder& setIndeterminate(bool indeterminate);
    StatusBuilder& setInterrupted(bool interrupted);
    StatusBuilder& setState(Status::State state);

    // Returns a copy, so later setter calls don't change a Status already built.
    Status build() const { return m_status; }

private:
    Status m_status;
};
