// The sequencer hands a board stage to the first page that runs it, and the
// sorbent board to the first of its pumps, so a stage two of them answer to
// would silently skip the second one's work.
#include "support/fake_ports.h"
#include "support/zyb_test_access.h"

#include <QTest>

class StageClaimsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyStageHasAtMostOnePage_data();
    void everyStageHasAtMostOnePage();
    void everyStageHasAtMostOnePump_data() { everyStageHasAtMostOnePage_data(); }
    void everyStageHasAtMostOnePump();
};

void StageClaimsTest::everyStageHasAtMostOnePage_data()
{
    // Some pages choose their next stage by the feature level; ask at each.
    QTest::addColumn<int>("featureLevel");
    for (int level = 0; level <= 3; ++level)
        QTest::addRow("level %d", level) << level;
}

void StageClaimsTest::everyStageHasAtMostOnePage()
{
    QFETCH(int, featureLevel);
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    ZybTestAccess::stopTicker(window);
    const std::vector<BoardPage *> &pages = ZybTestAccess::boardPages(window);
    QCOMPARE(pages.size(), size_t(6));

    ParamFrame reply;
    ParamFrame request;
    const InstrumentConfiguration configuration;
    const StageFrames frames{reply, request, featureLevel, &configuration};
    QList<int> claimedByPage(pages.size(), 0);
    for (int stage = 0; stage <= 1300; ++stage) {
        QStringList claimants;
        for (size_t index = 0; index < pages.size(); ++index) {
            if (pages[index]->RunStage(stage, frames)) {
                claimants << QString::number(index);
                ++claimedByPage[index];
            }
        }
        QVERIFY2(claimants.size() <= 1,
                 qPrintable(
                     QString("stage %1 is run by pages %2").arg(stage).arg(claimants.join(", "))));
    }
    // Every page runs stages of its own: a page the test could not reach
    // would pass the check above without being asked.
    for (size_t index = 0; index < pages.size(); ++index)
        QVERIFY2(claimedByPage[index] > 0, qPrintable(QString("page %1").arg(index)));
}

void StageClaimsTest::everyStageHasAtMostOnePump()
{
    QFETCH(int, featureLevel);
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    ZybTestAccess::stopTicker(window);
    const QList<PumpPage *> pumps = ZybTestAccess::pumpPages(window);
    QCOMPARE(pumps.size(), 4);

    ParamFrame reply;
    ParamFrame request;
    const InstrumentConfiguration configuration;
    const StageFrames frames{reply, request, featureLevel, &configuration};
    const PumpChainExit exit{std::nullopt, 0, 0};
    QList<int> claimedByPump(pumps.size(), 0);
    for (int stage = 0; stage <= 1300; ++stage) {
        QStringList claimants;
        for (int index = 0; index < pumps.size(); ++index) {
            if (pumps[index]->RunStage(stage, frames, exit)) {
                claimants << QString(QChar('A' + index));
                ++claimedByPump[index];
            }
        }
        QVERIFY2(claimants.size() <= 1,
                 qPrintable(
                     QString("stage %1 is run by pumps %2").arg(stage).arg(claimants.join(", "))));
    }
    for (int index = 0; index < pumps.size(); ++index)
        QVERIFY2(claimedByPump[index] > 0, qPrintable(QString("pump %1").arg(QChar('A' + index))));
}

QTEST_MAIN(StageClaimsTest)
#include "tst_stage_claims.moc"
