// The platform is asked for its ports only while the device folder or the
// list it returns is changing, and then on every tick, so that a port whose
// enumeration lags behind its node is listed as soon as the platform lists it.
#include "link/port_source.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/time.h>

namespace {

constexpr qint64 tickMs = 20;

// A platform whose folder stamp and port list a test drives, on a clock that
// moves one tick per call.
struct FakePlatform
{
    qint64 nowMs = 1000;
    std::optional<qint64> stamp = 1;
    QStringList listed{"ttyS0"};
    int enumerations = 0;

    PlatformPortSource source()
    {
        return PlatformPortSource(
            [this] {
                ++enumerations;
                return listed;
            },
            [this] { return stamp; }, [this] { return nowMs; });
    }
    QStringList tick(PlatformPortSource &ports)
    {
        nowMs += tickMs;
        return ports();
    }
};

} // namespace

class PortSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void quietFolderIsEnumeratedOnlyAsSafetyNet();
    void laggingEnumerationIsListedWhenThePlatformListsIt_data();
    void laggingEnumerationIsListedWhenThePlatformListsIt();
    void secondPortUnderTheSameStampIsListed();
    void listStillChangingKeepsTheAsking();
    void withoutProbeEveryHalfSecond();
    void deviceFolderProbeSeesNodesComeAndGo();
};

void PortSourceTest::quietFolderIsEnumeratedOnlyAsSafetyNet()
{
    FakePlatform platform;
    PlatformPortSource ports = platform.source();
    QCOMPARE(ports(), QStringList{"ttyS0"});
    const int ticksIn10s = int(10000 / tickMs);
    for (int tick = 0; tick < ticksIn10s; ++tick)
        QCOMPARE(platform.tick(ports), QStringList{"ttyS0"});
    QCOMPARE(platform.enumerations, 1 + 2);
}

void PortSourceTest::laggingEnumerationIsListedWhenThePlatformListsIt_data()
{
    QTest::addColumn<int>("lagTicks");
    QTest::addColumn<int>("listedAtTick");
    QTest::newRow("listed with its node") << 0 << 0;
    QTest::newRow("a tick behind its node") << 1 << 1;
    QTest::newRow("ten ticks behind") << 10 << 10;
    // Beyond the settle window only the safety net finds it, counted from
    // the window's last enumeration.
    const int lastTickInWindow = int((PlatformPortSource::settleMs - 1) / tickMs);
    const int safetyNetTicks = int(PlatformPortSource::safetyNetMs / tickMs);
    QTest::newRow("behind by more than the window")
        << lastTickInWindow + 5 << lastTickInWindow + safetyNetTicks;
}

void PortSourceTest::laggingEnumerationIsListedWhenThePlatformListsIt()
{
    QFETCH(int, lagTicks);
    QFETCH(int, listedAtTick);
    FakePlatform platform;
    PlatformPortSource ports = platform.source();
    ports();
    const QStringList withAdapter{"ttyS0", "ttyUSB0"};
    int listedAt = -1;
    for (int tick = 0; tick < 400 && listedAt < 0; ++tick) {
        if (tick == 0)
            ++*platform.stamp; // the adapter's node appears
        if (tick == lagTicks)
            platform.listed = withAdapter;
        if (platform.tick(ports) == withAdapter)
            listedAt = tick;
    }
    QCOMPARE(listedAt, listedAtTick);

    // Once the folder and the list are still, the asking stops again.
    for (int tick = 0; tick < 20; ++tick)
        platform.tick(ports);
    const int settled = platform.enumerations;
    for (int tick = 0; tick < 200; ++tick)
        QCOMPARE(platform.tick(ports), withAdapter);
    QCOMPARE(platform.enumerations, settled);
}

void PortSourceTest::secondPortUnderTheSameStampIsListed()
{
    // Two adapters appear a tick apart, within one step of the folder's
    // coarse time stamp: the stamp changes only once.
    FakePlatform platform;
    PlatformPortSource ports = platform.source();
    ports();
    ++*platform.stamp;
    platform.listed.append("ttyUSB0");
    QCOMPARE(platform.tick(ports), (QStringList{"ttyS0", "ttyUSB0"}));
    platform.listed.append("ttyUSB1");
    QCOMPARE(platform.tick(ports), (QStringList{"ttyS0", "ttyUSB0", "ttyUSB1"}));
}

void PortSourceTest::listStillChangingKeepsTheAsking()
{
    // A hub with two adapters: the platform lists them one after the other,
    // the second well after the folder changed.
    FakePlatform platform;
    PlatformPortSource ports = platform.source();
    ports();
    const int secondAtTick = int(2 * PlatformPortSource::settleMs / tickMs) - 2;
    const int firstAtTick = secondAtTick / 2 + 1;
    QStringList shown;
    for (int tick = 0; tick <= secondAtTick; ++tick) {
        if (tick == 0)
            ++*platform.stamp;
        if (tick == firstAtTick)
            platform.listed.append("ttyUSB0");
        if (tick == secondAtTick)
            platform.listed.append("ttyUSB1");
        shown = platform.tick(ports);
    }
    QCOMPARE(shown, (QStringList{"ttyS0", "ttyUSB0", "ttyUSB1"}));
}

void PortSourceTest::withoutProbeEveryHalfSecond()
{
    FakePlatform platform;
    platform.stamp.reset();
    PlatformPortSource ports = platform.source();
    ports();
    for (int tick = 0; tick < int(1000 / tickMs); ++tick)
        platform.tick(ports);
    QCOMPARE(platform.enumerations, 1 + 2);
}

void PortSourceTest::deviceFolderProbeSeesNodesComeAndGo()
{
    QTemporaryDir devices;
    QVERIFY(devices.isValid());
    const PlatformPortSource::ChangeProbe probe =
        PlatformPortSource::DeviceFolderProbe(devices.path());
    // A folder that changed a minute ago, so that a change now shows in its
    // stamp however coarse the file system's clock is.
    const timeval aMinuteAgo{time(nullptr) - 60, 0};
    const timeval times[2] = {aMinuteAgo, aMinuteAgo};
    QCOMPARE(utimes(QFile::encodeName(devices.path()).constData(), times), 0);
    const std::optional<qint64> quiet = probe();
    QVERIFY(quiet);
    QCOMPARE(probe(), quiet);

    QFile node(devices.filePath("ttyUSB0"));
    QVERIFY(node.open(QIODevice::WriteOnly));
    node.close();
    const std::optional<qint64> plugged = probe();
    QVERIFY(plugged && plugged != quiet);
    QVERIFY(node.remove());
    QVERIFY(utimes(QFile::encodeName(devices.path()).constData(), times) == 0);
    QCOMPARE(probe(), quiet);
    QVERIFY(!PlatformPortSource::DeviceFolderProbe(devices.filePath("gone"))());
}

QTEST_APPLESS_MAIN(PortSourceTest)
#include "tst_port_source.moc"
