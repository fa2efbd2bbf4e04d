// The totals the status line shows while a read or a write runs, on a
// stepped window talking to the simulated instrument: every total the job
// shows, from its first tick on, is the number of parameters it ends with.
#include "sequencer/stages.h"
#include "support/stepped_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

namespace {

QString Message(const SteppedWindow &stepped)
{
    return ZybTestAccess::statusMessage(*stepped.window);
}

// Runs the job that `start` begins to its end and returns every total it
// showed and the parameter count of its outcome.
template <typename Start>
std::pair<QList<int>, int> TotalsOfJob(SteppedWindow &stepped, Start start)
{
    const QRegularExpression progress("^(Reading|Writing) configuration: \\d+ of (\\d+)$");
    const QRegularExpression outcome("^Configuration (read|written): (\\d+) parameters");
    start();
    QList<int> totals;
    int ended = -1;
    stepped.tickUntil([&] {
        const QString text = Message(stepped);
        if (const QRegularExpressionMatch match = progress.match(text); match.hasMatch())
            totals.append(match.captured(2).toInt());
        if (const QRegularExpressionMatch match = outcome.match(text); match.hasMatch())
            ended = match.captured(2).toInt();
        return ended >= 0 && ZybTestAccess::sequencerStage(*stepped.window) == StageIdle;
    });
    return {totals, ended};
}

BoardSet Boards(const QString &name)
{
    if (name == "main")
        return BoardSet::mainOnly();
    if (name == "main and gas")
        return BoardSet::mainAndGas();
    if (name == "example")
        return BoardSet::example();
    return BoardSet::fullyFitted();
}

} // namespace

class ProgressTotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void totalsAreExactFromTheStart_data();
    void totalsAreExactFromTheStart();
};

void ProgressTotalsTest::totalsAreExactFromTheStart_data()
{
    QTest::addColumn<QString>("boards");
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<bool>("sen55");
    QTest::addColumn<QString>("pumpsNotFitted");
    QTest::addColumn<bool>("newCartridge");
    for (int level = 0; level <= 3; ++level) {
        QTest::addRow("full, level %d", level) << "full" << level << true << "" << false;
        QTest::addRow("example, level %d, new cartridge", level)
            << "example" << level << true << "" << true;
    }
    QTest::newRow("main only") << "main" << 3 << true << "" << false;
    QTest::newRow("main and gas, no SEN55") << "main and gas" << 2 << false << "" << false;
    // Pumps A and D gone: the first read learns it from their flow.
    QTest::newRow("pumps A and D not fitted") << "full" << 2 << true << "AD" << false;
    QTest::newRow("pump B not fitted, level 1") << "full" << 1 << true << "B" << true;
}

void ProgressTotalsTest::totalsAreExactFromTheStart()
{
    QFETCH(QString, boards);
    QFETCH(int, featureLevel);
    QFETCH(bool, sen55);
    QFETCH(QString, pumpsNotFitted);
    QFETCH(bool, newCartridge);
    SteppedWindow stepped(Boards(boards));
    stepped.instrument->setFeatureLevel(quint16(featureLevel));
    stepped.instrument->setSen55Fitted(sen55);
    for (QChar pump : pumpsNotFitted)
        stepped.instrument->setPumpFitted(pump, false);
    stepped.tick(); // the port list takes the port
    const auto [firstTotals, firstRead] =
        TotalsOfJob(stepped, [&] { stepped.form().zybConnect->click(); });
    QVERIFY(firstRead > 0);
    // A pump or SEN55 gone since the last read is learnt from its reply.
    if (pumpsNotFitted.isEmpty() && sen55)
        QCOMPARE(firstTotals, QList<int>(firstTotals.size(), firstRead));
    QVERIFY(stepped.tickUntil([&] { return stepped.form().zybRead->isEnabled(); }));
    if (newCartridge)
        stepped.form().pumpCCartID->setText("NEW-CARTRIDGE");

    for (const int entryStage : {int(StageReadStart), int(StageWriteStart)}) {
        const auto [totals, ended] =
            TotalsOfJob(stepped, [&] { ZybTestAccess::startJob(*stepped.window, entryStage); });
        QVERIFY2(ended > 0, entryStage == StageReadStart ? "read" : "write");
        QVERIFY(!totals.isEmpty());
        QCOMPARE(totals, QList<int>(totals.size(), ended));
    }
}

QTEST_MAIN(ProgressTotalsTest)
#include "tst_progress_totals.moc"
