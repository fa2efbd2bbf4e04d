// PtyInstrument: a SimulatedInstrument behind a real pseudo-terminal, run in
// its own thread, so that the tool's QSerialPort talks to it as to the
// instrument's USB serial port.
#pragma once

#include "sim/simulated_instrument.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>

class QThread;

class PtyInstrument
{
public:
    explicit PtyInstrument(const SimulatedInstrument &instrument = SimulatedInstrument());
    ~PtyInstrument();
    PtyInstrument(const PtyInstrument &) = delete;
    PtyInstrument &operator=(const PtyInstrument &) = delete;

    // Creates the pseudo-terminal and starts the instrument's thread.
    bool open();
    // Stops the thread and closes the pseudo-terminal; its node then vanishes.
    void close();
    bool isOpen() const { return masterFd >= 0; }
    QString errorString() const { return lastError; }

    // The slave path, e.g. "/dev/pts/5", which QSerialPort opens as a port name.
    QString portName() const { return slavePath; }

    // The line settings the tool's side has set on the terminal.
    struct LineSettings
    {
        int inputBaud = 0;
        int outputBaud = 0;
        int dataBits = 0;
        bool parity = false;
        bool twoStopBits = false;
        bool hardwareFlowControl = false;
        bool softwareFlowControl = false;
    };
    LineSettings lineSettings() const;

    // Runs `action` on the instrument while its thread is held off.
    void withInstrument(const std::function<void(SimulatedInstrument &)> &action);
    // The time base the instrument is driven with, for calls that take nowMs.
    qint64 nowMs() const { return sinceStart.elapsed(); }

    QList<ReceivedLine> log() const;
    int count(const QString &command) const;
    int wakeCount() const;
    QList<quint16> parameterRequests(const QString &command) const;

private:
    void run();

    mutable QMutex mutex;
    SimulatedInstrument instrument;
    QElapsedTimer sinceStart;
    int masterFd = -1;
    int slaveFd = -1;
    QString slavePath;
    QString lastError;
    QThread *thread = nullptr;
    std::atomic_bool stopping{false};
};
