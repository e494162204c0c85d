/*
 * Each setter writes into the builder's single Status and returns the builder itself, so calls
 * chain until build() copies the result out.
 */
#include "Status.h"

// Unless the caller stores the pointer, the builder dies at the end of the full expression: keep
// what build() returns, not the reference a setter gives.
std::unique_ptr<StatusBuilder> StatusBuilder::builder()
{
    return std::make_unique<StatusBuilder>();
}

StatusBuilder& StatusBuilder::setMessage(const QString& message)
{
    m_status.setMessage(message);
    return *this;
}

StatusBuilder& StatusBuilder::setDescription(const QString& description)
{
    m_status.setDescription(description);
    return *this;
}

StatusBuilder& StatusBuilder::setInterruptable(bool interruptable)
{
    m_status.setInterruptable(interruptable);
    return *this;
}

StatusBuilder& StatusBuilder::setValue(unsigned char value)
{
    m_status.setValue(value);
    return *this;
}

StatusBuilder& StatusBuilder::setIndeterminate(bool indeterminate)
{
    m_status.setIndeterminate(indeterminate);
    return *this;
}

StatusBuilder& StatusBuilder::setInterrupted(bool interrupted)
{
    m_status.setInterrupted(interrupted);
    return *this;
}

StatusBuilder& StatusBuilder::setState(Status::State state)
{
    m_status.setState(state);
    return *this;
}
