// The end-to-end fixture.
#include "instrument_fixture.h"

#include <QTest>

InstrumentFixture::InstrumentFixture(const SimulatedInstrument &instrument) : pty(instrument) {}

InstrumentFixture::~InstrumentFixture()
{
    // Close without the orderly second of "menu", which no test looks at
    // any more, so the window's destructor does not wait either.
    if (window && ZybTestAccess::portOpen(*window)) {
        ZybTestAccess::closeLink(*window);
        // A link still open after the wait is closed by the window's destructor.
        (void)QTest::qWaitFor([&] { return disconnected(); }, 1000);
    }
    window.reset();
    pty.close();
}

bool InstrumentFixture::start()
{
    if (!pty.open())
        return false;
    ports.set({pty.portName()});
    window = std::make_unique<ZYB_Configurator>(ports.source());
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

void InstrumentFixture::press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

bool InstrumentFixture::pressConnect()
{
    QPushButton *connectButton = form().zybConnect;
    if (!QTest::qWaitFor([&] { return connectButton->isEnabled(); }, 2000))
        return false;
    form().zybComList->setCurrentText(pty.portName());
    press(connectButton);
    return linkState() != 1000;
}

bool InstrumentFixture::connectAndRead()
{
    return pressConnect() &&
           QTest::qWaitFor([&] { return idleAndConnected() && form().zybRead->isEnabled(); },
                           10000);
}

bool InstrumentFixture::disconnect()
{
    boxes.queue(MessageBoxAnswerer::Yes);
    press(form().zybDisconnect);
    return QTest::qWaitFor([&] { return disconnected(); }, 5000);
}

QStringList InstrumentFixture::requests(const QString &command) const
{
    QStringList ids;
    for (quint16 id : pty.parameterRequests(command))
        ids.append(QString("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper());
    return ids;
}

QByteArray InstrumentFixture::lastData(const QString &command, quint16 paramId) const
{
    QByteArray data;
    for (const ReceivedLine &line : pty.log()) {
        if (line.isParameter && line.command == command && line.paramId == paramId)
            data = line.data;
    }
    return data;
}
