// A job starts only from an idle, connected link: a Read or Write confirmed
// after the port vanished under its box, or a clock job asked for while no
// link is idle, starts nothing, and the next connection reads as usual.
#include "support/instrument_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

const QString disconnectTitle = QStringLiteral("Disconnect from an ZYBv2.");

QMessageBox *OpenBox(const QString &title)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() && box->windowTitle() == title ? box : nullptr;
}

// A new connection after the old one ended: the feature level first, then
// the whole read, with the page and the job buttons back.
bool ReadsLikeANewConnection(InstrumentFixture &fixture)
{
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
    if (!fixture.connectAndRead())
        return false;
    const QStringList gets = fixture.requests("cfg_get");
    return !gets.isEmpty() && gets.first() == "0070" && gets.contains("0000") &&
           fixture.form().configuratorTabs->indexOf(fixture.form().Tab_Main) == 1;
}

} // namespace

class JobGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void jobConfirmedAfterThePortVanished_data();
    void jobConfirmedAfterThePortVanished();
    void clockJobsWaitForAnIdleLink();
};

void JobGuardTest::jobConfirmedAfterThePortVanished_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("Read Configuration") << "zybRead"
                                        << "Read configuration data from the ZYBv2.";
    QTest::newRow("Write Configuration") << "zybWrite"
                                         << "Write configuration data to the ZYBv2.";
}

void JobGuardTest::jobConfirmedAfterThePortVanished()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly())};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());

    // While the job's box is open the adapter is pulled out; the user
    // confirms the disconnect the window then asks for, and only after the
    // link has closed answers the job's box with Yes.
    fixture.boxes.answerTitled(disconnectTitle, MessageBoxAnswerer::Yes);
    bool pulledOut = false;
    bool confirmed = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QMessageBox *jobBox = OpenBox(title);
        if (!jobBox)
            return;
        if (!pulledOut) {
            fixture.pty.close();
            fixture.ports.set({});
            pulledOut = true;
        } else if (fixture.disconnected() && !confirmed) {
            confirmed = true;
            jobBox->button(QMessageBox::Yes)->click();
        }
    });
    user.start(10);
    InstrumentFixture::press(fixture.window->findChild<QPushButton *>(button));
    user.stop();
    QVERIFY(confirmed);
    QCOMPARE(fixture.boxes.titles(), QStringList{disconnectTitle});

    // The job did not start: the sequencer still waits for a connection.
    QCOMPARE(fixture.linkState(), 1000);
    QCOMPARE(fixture.stage(), 2);
    QVERIFY(fixture.pty.open());
    fixture.ports.set({fixture.pty.portName()});
    QVERIFY(ReadsLikeANewConnection(fixture));
}

void JobGuardTest::clockJobsWaitForAnIdleLink()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QTRY_COMPARE(fixture.stage(), 2);
    // The buttons are disabled, but nothing else stops their slots.
    for (const char *slot : {"ZYBSetRTCPressed", "ZYBReadRTCPressed", "ZYBReadButtonPressed"}) {
        fixture.boxes.queue(MessageBoxAnswerer::Yes);
        QVERIFY(QMetaObject::invokeMethod(fixture.window.get(), slot));
        QCOMPARE(fixture.stage(), 2);
    }
    QVERIFY(ReadsLikeANewConnection(fixture));

    // A job already running is not joined by a second one.
    fixture.instrument([](SimulatedInstrument &instrument) {
        instrument.setFault(SimulatedInstrument::Fault::ReplyDelayMs, 1, 300);
    });
    InstrumentFixture::press(fixture.form().readRTC);
    QCOMPARE(fixture.stage(), 198);
    QVERIFY(QMetaObject::invokeMethod(fixture.window.get(), "ZYBSetRTCPressed"));
    QTRY_VERIFY(fixture.idleAndConnected() && fixture.form().setRTC->isEnabled());
    QCOMPARE(fixture.requests("cfg_set"), QStringList());
}

QTEST_MAIN(JobGuardTest)
#include "tst_job_guard.moc"
