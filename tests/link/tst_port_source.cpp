// The platform is asked for its ports only when the device folder changes,
// and then at once.
#include "link/port_source.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/time.h>

class PortSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void enumeratesOnlyOnChange();
};

void PortSourceTest::enumeratesOnlyOnChange()
{
    QTemporaryDir devices;
    QVERIFY(devices.isValid());
    int enumerations = 0;
    QStringList platform{"ttyS0"};
    PlatformPortSource source(
        [&] {
            ++enumerations;
            return platform;
        },
        devices.path());

    // A folder that changed a minute ago has settled.
    const timeval aMinuteAgo{time(nullptr) - 60, 0};
    const timeval times[2] = {aMinuteAgo, aMinuteAgo};
    QCOMPARE(utimes(QFile::encodeName(devices.path()).constData(), times), 0);

    QCOMPARE(source(), QStringList{"ttyS0"});
    for (int tick = 0; tick < 50; ++tick)
        QCOMPARE(source(), QStringList{"ttyS0"});
    QCOMPARE(enumerations, 1);

    // An adapter plugged in: its node appears and the very next call sees it,
    // and so does the call right after it is pulled out again.
    platform.append("ttyUSB0");
    QFile node(devices.filePath("ttyUSB0"));
    QVERIFY(node.open(QIODevice::WriteOnly));
    node.close();
    QCOMPARE(source(), (QStringList{"ttyS0", "ttyUSB0"}));
    platform.removeLast();
    QVERIFY(node.remove());
    QCOMPARE(source(), QStringList{"ttyS0"});
    QVERIFY(enumerations >= 3);
}

QTEST_APPLESS_MAIN(PortSourceTest)
#include "tst_port_source.moc"
