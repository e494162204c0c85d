/*
 * Carries SIGINT and SIGTERM from the handler through a pipe to a socket notifier, whose slot
 * emits received(). The pipe is shared by the whole process, so only one object may live at a
 * time.
 */
#include "CliSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int s_pipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Nothing to do when the pipe is full: a cancel is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
}

void install(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}
} // namespace

CliSignals::CliSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(s_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &CliSignals::readPipe);
    // Last, so that the handler cannot run before the pipe exists.
    install(onSignal);
}

CliSignals::~CliSignals()
{
    if (!m_notifier)
        return;
    // Default handling returns first; a later signal then cannot write to a closed descriptor.
    install(SIG_DFL);
    m_notifier.reset();
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void CliSignals::readPipe()
{
    unsigned char byte = 0;
    // The pipe does not block, so the loop ends once it is empty.
    while (::read(s_pipe[0], &byte, 1) == 1)
        emit received(int(byte));
}
