// The simulated fleet: neighbours that differ in boards and feature level,
// and zyb-sim --count's standard output holding the port names alone.
#include "sim/fleet.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

// Checks the fleet twice: in process, by comparing each member of SimulatedFleet with the one
// before it, and from outside, by running the simulator as a child process and reading its two
// output streams.
class TestFleet : public QObject
{
    Q_OBJECT

private slots:
    void neighboursDiffer_data();
    void neighboursDiffer();
    void countPrintsOnlyPortNames();
};

void TestFleet::neighboursDiffer_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 25u, 4711u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestFleet::neighboursDiffer()
{
    QFETCH(quint32, seed);
    const QList<FleetMember> fleet = SimulatedFleet(12, seed);
    QCOMPARE(fleet.size(), 12);
    // Lists the board types in slot order, so the same boards in other slots count as different.
    const auto slotTypes = [](const SimulatedInstrument &instrument) {
        QStringList types;
        for (int slot = 0; slot < BoardSet::SlotCount; ++slot)
            types.append(instrument.boards().slot(slot).type);
        return types;
    };
    // The set drops duplicates, so its size matches the fleet's only if no identifier occurs
    // twice.
    QSet<QString> identifiers;
    for (int member = 0; member < fleet.size(); ++member) {
        identifiers.insert(fleet[member].identifier);
        if (member == 0)
            continue;
        const SimulatedInstrument &before = fleet[member - 1].instrument;
        const SimulatedInstrument &instrument = fleet[member].instrument;
        // Only adjacent members are compared; members 0 and 2 may share a level.
        QVERIFY2(instrument.featureLevel() != before.featureLevel(),
                 qPrintable(fleet[member].description));
        QVERIFY2(slotTypes(instrument) != slotTypes(before), qPrintable(fleet[member].description));
    }
    QCOMPARE(identifiers.size(), fleet.size());
    // The same seed gives the same fleet.
    QCOMPARE(SimulatedFleet(12, seed).last().identifier, fleet.last().identifier);
}

void TestFleet::countPrintsOnlyPortNames()
{
    QProcess sim;
    sim.start(QStringLiteral(ZYB_SIM), {QStringLiteral("--count"), QStringLiteral("2")});
    QStringList ports;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Takes whole lines only, so a port name that has half arrived is not mistaken for a
            // name.
            while (sim.canReadLine())
                ports.append(QString::fromLocal8Bit(sim.readLine()).trimmed());
            return ports.size() >= 2;
        },
        10000));
    // The wake the first instrument receives is shown, on stderr.
    QFile port(ports[0]);
    // Unbuffered, so the wake leaves with write() and not at close().
    QVERIFY2(port.open(QIODevice::WriteOnly | QIODevice::Unbuffered), qPrintable(ports[0]));
    port.write("\x1b"
               "c\r");
    QByteArray errors;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Collected over several reads, as the message may arrive in pieces.
            errors += sim.readAllStandardError();
            return errors.contains(ports[0].toLocal8Bit() + " <- <wake>");
        },
        10000));
    port.close();
    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    // The simulator has to end by itself on the terminate request for this to hold.
    QCOMPARE(sim.exitCode(), 0);
    // Read after the exit, so it holds whatever followed the lines already taken.
    const QByteArray rest = sim.readAllStandardOutput();
    QVERIFY2(rest.trimmed().isEmpty(), rest.constData());
    for (const QString &name : ports)
        QVERIFY2(name.startsWith(QLatin1String("/dev/")), qPrintable(name));
}

QTEST_GUILESS_MAIN(TestFleet)
#include "tst_fleet.moc"
