// Parameter transactions against the instrument: every rejected answer costs
// one retry, a transaction sends its line at most four times, and an
// instrument that does not know its feature level counts as level 0.
#include "support/instrument_fixture.h"

#include <QTest>

using Fault = SimulatedInstrument::Fault;
// QTest passes the columns of a data table by meta type, so Fault has to be declared as one before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(SimulatedInstrument::Fault)

class TransactionTest : public QObject
{
    Q_OBJECT

private slots:
    void rejectedAnswersAreRetried_data();
    void rejectedAnswersAreRetried();
    void unknownFeatureLevelCountsAsZero_data();
    void unknownFeatureLevelCountsAsZero();
    void setEchoMustMatch_data();
    void setEchoMustMatch();
    void textWithoutPromptKeepsTheWaitGoing();
};

void TransactionTest::rejectedAnswersAreRetried_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("faultyAnswers");
    QTest::addColumn<bool>("closes");
    const QList<QPair<const char *, Fault>> faults{
        {"wrong checksum", Fault::WrongChecksum},
        {"odd length", Fault::OddLength},
        {"inconsistent length", Fault::InconsistentLength},
        {"word above 65535", Fault::WordAbove65535},
        {"error text", Fault::ErrorText},
        {"silence", Fault::Silent},
    };
    // Each fault makes two rows. After one bad answer the second send succeeds and the link stays.
    // Four bad answers use up all four sends, so the link closes.
    for (const auto &[name, fault] : faults) {
        QTest::addRow("%s once", name) << fault << 1 << false;
        QTest::addRow("%s four times", name) << fault << 4 << true;
    }
    // This is the boundary: the fourth and last send gets the good answer. It logs 3 + 1 = 4
    // requests, as many as a failed transaction, so only the link's state tells the two apart.
    QTest::newRow("wrong checksum three times") << Fault::WrongChecksum << 3 << false;
}

void TransactionTest::rejectedAnswersAreRetried()
{
    QFETCH(Fault, fault);
    QFETCH(int, faultyAnswers);
    QFETCH(bool, closes);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    // The fault is set before the start, so the read that follows the connect already meets it. It
    // hits only this one parameter, and only for the given number of answers.
    fixture.instrument([&](SimulatedInstrument &instrument) {
        instrument.setFaultOnParameter(SimulatedInstrument::UtcOffset, fault, faultyAnswers);
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.pressConnect());

    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 10000);
        QCOMPARE(fixture.requests("cfg_get").count("0020"), 4);
        // A failed transaction closes at once, without leaving the command line.
        QCOMPARE(fixture.count("menu"), 0);
        // Only the first tab is left, so a failed connect must not leave a board's page behind.
        QCOMPARE(fixture.form().configuratorTabs->count(), 1);
        QTRY_VERIFY(fixture.form().configurationOutputBox->toPlainText().startsWith("Ready"));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected(), 10000);
        // One request for each rejected answer and one for the accepted one: a single fault gives
        // 2, three faults give 4.
        QCOMPARE(fixture.requests("cfg_get").count("0020"), faultyAnswers + 1);
        QCOMPARE(fixture.form().tzOffset->value(), 0.0);
    }
}

void TransactionTest::unknownFeatureLevelCountsAsZero_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("connects");
    // Both rows spoil all four answers. Error text counts as not knowing the parameter, so the
    // connect goes on at level 0. A broken checksum says nothing about what the instrument knows,
    // so the transaction fails and the link closes.
    QTest::newRow("error text four times") << Fault::ErrorText << true;
    QTest::newRow("wrong checksum four times") << Fault::WrongChecksum << false;
}

void TransactionTest::unknownFeatureLevelCountsAsZero()
{
    QFETCH(Fault, fault);
    QFETCH(bool, connects);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::fullyFitted()),
                              InstrumentFixture::SteppedClock};
    fixture.instrument([&](SimulatedInstrument &instrument) {
        // The instrument really is at level 3, so a level of 0 in the window can only come from
        // the failed query.
        instrument.setFeatureLevel(3);
        instrument.setFaultOnParameter(SimulatedInstrument::FeatureLevel, fault, 4);
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.pressConnect());
    if (connects) {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected(), 10000);
        QCOMPARE(ZybTestAccess::featureLevel(*fixture.window), 0);
        // indexOf gives -1 for a widget that is no tab. The page must stay away at level 0 even
        // though the boards are fully fitted.
        QVERIFY(fixture.form().configuratorTabs->indexOf(fixture.form().Tab_Alphasense) < 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 10000);
    }
    // This holds for both rows: error text is retried to the limit too, and level 0 is assumed
    // only after the fourth answer.
    QCOMPARE(fixture.requests("cfg_get").count("0070"), 4);
}

void TransactionTest::setEchoMustMatch_data()
{
    QTest::addColumn<int>("differingEchoes");
    QTest::addColumn<bool>("closes");
    QTest::newRow("once") << 1 << false;
    QTest::newRow("four times") << 4 << true;
}

void TransactionTest::setEchoMustMatch()
{
    QFETCH(int, differingEchoes);
    QFETCH(bool, closes);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    // The fault is set only after the read is complete, so the write is the first to meet it.
    fixture.instrument([&](SimulatedInstrument &instrument) {
        instrument.setFaultOnParameter(SimulatedInstrument::UtcOffset, Fault::SetEchoDiffers,
                                       differingEchoes);
    });
    // The write asks for confirmation as soon as its button is pressed, so the answer has to be
    // queued beforehand.
    fixture.boxes.queue(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(fixture.form().zybWrite);
    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 10000);
        // The whole list is compared: four sends of the first parameter and nothing after it, so
        // no later parameter is written once an echo has failed for good.
        QCOMPARE(fixture.requests("cfg_set"), QStringList(4, "0020"));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected(), 10000);
        // The second 0020 is the resend, and 0030 may follow only once the echo has matched. The
        // rest of the write is cut off because it does not matter here.
        QCOMPARE(fixture.requests("cfg_set").mid(0, 3), (QStringList{"0020", "0020", "0030"}));
    }
}

void TransactionTest::textWithoutPromptKeepsTheWaitGoing()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    fixture.instrument([](SimulatedInstrument &instrument) {
        // The requests of the connect and the read are dropped, so the counts below cover only
        // this one button.
        instrument.clearLog();
        instrument.setFault(Fault::TextWithoutPrompt, 1, 100);
    });
    InstrumentFixture::press(fixture.form().readRTC);
    // Every byte restarts the time-out, so a chattering instrument is waited for.
    fixture.passTime(1500);
    QCOMPARE(fixture.linkState(), 9);
    // Still a single request: no time-out has run out, or a resend would be listed as well.
    QCOMPARE(fixture.requests("cfg_get"), QStringList{"0010"});
    // Once the chatter stops, the time-out can run out at last and cause the one resend that is
    // counted below.
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearFaults(); });
    QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected(), 3000);
    // The answer to the resend still carries the first echo and the chatter
    // in front of its own echo, after which it is read: the resend succeeds.
    QCOMPARE(fixture.requests("cfg_get"), QStringList(2, "0010"));
}

QTEST_MAIN(TransactionTest)
#include "tst_transactions.moc"
