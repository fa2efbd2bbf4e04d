// The pseudo-terminal transport of the simulated instrument.
#include "sim/pty_transport.h"

#include <QMutexLocker>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PtyInstrument::PtyInstrument(const SimulatedInstrument &simulated) : instrument(simulated)
{
    sinceStart.start();
}

PtyInstrument::~PtyInstrument()
{
    close();
}

bool PtyInstrument::open()
{
    if (isOpen())
        return true;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        lastError = QString::fromLocal8Bit(strerror(errno));
        if (master >= 0)
            ::close(master);
        return false;
    }
    const char *name = ptsname(master);
    const int slave = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (slave < 0) {
        lastError = QString::fromLocal8Bit(strerror(errno));
        ::close(master);
        return false;
    }
    // Raw from the start: with the default line discipline the instrument's
    // own output would be echoed back to it, and its CR turned into LF before
    // the tool opens the port and sets its own modes.
    termios modes{};
    tcgetattr(slave, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    masterFd = master;
    // Held open for the whole run: when the tool closes its side the master
    // would otherwise see a hang-up, and the port could not be opened again
    // from a clean state.
    slaveFd = slave;
    slavePath = QString::fromLocal8Bit(name);
    stopping = false;
    thread = QThread::create([this] { run(); });
    thread->start();
    return true;
}

void PtyInstrument::close()
{
    if (thread) {
        stopping = true;
        thread->wait();
        delete thread;
        thread = nullptr;
    }
    if (slaveFd >= 0)
        ::close(slaveFd);
    if (masterFd >= 0)
        ::close(masterFd);
    slaveFd = -1;
    masterFd = -1;
}

void PtyInstrument::run()
{
    QByteArray unsent;
    char buffer[512];
    while (!stopping) {
        bool due = !unsent.isEmpty();
        {
            QMutexLocker lock(&mutex);
            due = due || instrument.hasPendingOutput();
        }
        // A line from the tool wakes the poll at once; only an answer due
        // later (a delayed reply, chatter) needs steps of a millisecond.
        pollfd watch{masterFd, POLLIN, 0};
        const int ready = poll(&watch, 1, due ? 1 : 10);
        if (ready > 0 && (watch.revents & POLLIN)) {
            const ssize_t got = read(masterFd, buffer, sizeof buffer);
            if (got > 0) {
                QMutexLocker lock(&mutex);
                instrument.receive(QByteArray(buffer, int(got)), nowMs());
            } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
                QThread::msleep(10);
            }
        } else if (ready > 0 && (watch.revents & (POLLHUP | POLLERR))) {
            // No reader on the other side; wait instead of spinning on it.
            QThread::msleep(10);
        }
        {
            QMutexLocker lock(&mutex);
            unsent += instrument.takeOutput(nowMs());
        }
        if (!unsent.isEmpty()) {
            const ssize_t written = write(masterFd, unsent.constData(), size_t(unsent.size()));
            if (written > 0)
                unsent.remove(0, qsizetype(written));
        }
    }
}

namespace {

int BaudOf(speed_t speed)
{
    switch (speed) {
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return -1;
    }
}

} // namespace

PtyInstrument::LineSettings PtyInstrument::lineSettings() const
{
    LineSettings settings;
    termios modes{};
    if (slaveFd < 0 || tcgetattr(slaveFd, &modes) != 0)
        return settings;
    settings.inputBaud = BaudOf(cfgetispeed(&modes));
    settings.outputBaud = BaudOf(cfgetospeed(&modes));
    switch (modes.c_cflag & CSIZE) {
    case CS5:
        settings.dataBits = 5;
        break;
    case CS6:
        settings.dataBits = 6;
        break;
    case CS7:
        settings.dataBits = 7;
        break;
    default:
        settings.dataBits = 8;
        break;
    }
    settings.parity = modes.c_cflag & PARENB;
    settings.twoStopBits = modes.c_cflag & CSTOPB;
    settings.hardwareFlowControl = modes.c_cflag & CRTSCTS;
    settings.softwareFlowControl = modes.c_iflag & (IXON | IXOFF);
    return settings;
}

void PtyInstrument::withInstrument(const std::function<void(SimulatedInstrument &)> &action)
{
    QMutexLocker lock(&mutex);
    action(instrument);
}

QList<ReceivedLine> PtyInstrument::log() const
{
    QMutexLocker lock(&mutex);
    return instrument.log();
}

int PtyInstrument::count(const QString &command) const
{
    QMutexLocker lock(&mutex);
    return instrument.count(command);
}

int PtyInstrument::wakeCount() const
{
    QMutexLocker lock(&mutex);
    return instrument.wakeCount();
}

QList<quint16> PtyInstrument::parameterRequests(const QString &command) const
{
    QMutexLocker lock(&mutex);
    return instrument.parameterRequests(command);
}
