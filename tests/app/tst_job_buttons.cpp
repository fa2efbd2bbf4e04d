// The job buttons around the jobs of a window whose link talks to the
// simulated instrument in the same thread, ticked by the test on a stepped
// clock: Calibrate after each job, and every job button while the
// calibration runs.
#include "sequencer/stages.h"
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"

#include <QTest>

class JobButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void calibrateOnlyWithScd30_data();
    void calibrateOnlyWithScd30();
    void jobButtonsDisabledWhileCalibrating();
};

void JobButtonsTest::calibrateOnlyWithScd30_data()
{
    QTest::addColumn<int>("entryStage");
    QTest::addColumn<bool>("scd30Fitted");
    for (const bool fitted : {false, true}) {
        const char *scd30 = fitted ? "SCD30 fitted" : "SCD30 not fitted";
        QTest::addRow("read, %s", scd30) << int(StageReadStart) << fitted;
        QTest::addRow("write, %s", scd30) << int(StageWriteStart) << fitted;
        QTest::addRow("set clock, %s", scd30) << int(StageSetClock) << fitted;
        QTest::addRow("read clock, %s", scd30) << int(StageReadClock) << fitted;
    }
}

void JobButtonsTest::calibrateOnlyWithScd30()
{
    QFETCH(int, entryStage);
    QFETCH(bool, scd30Fitted);
    SteppedWindow stepped;
    stepped.instrument->setGasSensorFitted(SimulatedInstrument::Scd30, scd30Fitted);
    QVERIFY(stepped.connectAndRead());
    QCOMPARE(stepped.form().scd30CalButton->isEnabled(), scd30Fitted);

    ZybTestAccess::startJob(*stepped.window, entryStage);
    QVERIFY(!stepped.form().zybRead->isEnabled());
    QVERIFY(stepped.tickUntil([&stepped] {
        return ZybTestAccess::sequencerStage(*stepped.window) == StageIdle &&
               stepped.form().zybRead->isEnabled();
    }));
    QCOMPARE(stepped.form().scd30CalButton->isEnabled(), scd30Fitted);
    // Not only through its group: the button itself stays off, so that no
    // later enabling of the group offers a calibration without an SCD30.
    QCOMPARE(stepped.form().scd30CalButton->isEnabledTo(stepped.form().scd30), scd30Fitted);
}

void JobButtonsTest::jobButtonsDisabledWhileCalibrating()
{
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    ConfiguratorForm &form = stepped.form();
    const QList<QWidget *> jobButtons = {form.zybWrite, form.zybRead, form.setRTC, form.readRTC,
                                         form.scd30CalButton};
    for (QWidget *button : jobButtons)
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));

    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::Yes);
    form.scd30CalButton->click();
    QCOMPARE(boxes.titles(), QStringList{"SCD30 CO2 Forced Calibration."});
    QCOMPARE(ZybTestAccess::sequencerStage(*stepped.window), int(StageCalibrate));

    int ticks = 0;
    for (; ticks < 500 && ZybTestAccess::sequencerStage(*stepped.window) != StageIdle; ++ticks) {
        for (QWidget *button : jobButtons)
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        stepped.tick();
    }
    QVERIFY(ticks > 1);
    QCOMPARE(ZybTestAccess::sequencerStage(*stepped.window), int(StageIdle));
    QCOMPARE(stepped.instrument->parameterRequests("cfg_set"), QList<quint16>{0x4096});
    for (QWidget *button : jobButtons)
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
}

QTEST_MAIN(JobButtonsTest)
#include "tst_job_buttons.moc"
