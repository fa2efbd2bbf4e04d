// Port locks: the PID each lock form names, the files a device's lock may be
// under, and the device
// behind a name.
#include "link/port_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// Checks how a lock file's content becomes a PID, which lock paths belong to a device, and how a
// port name resolves to its device. The first two work on plain values and touch no real locks;
// the last builds a file and a link in a temporary folder.
class TestPortLock : public QObject
{
    Q_OBJECT

private slots:
    void lockFilePid_data();
    void lockFilePid();
    void candidates();
    void realDevice();
};

void TestPortLock::lockFilePid_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("pid");
    const qint32 binary = 4242;
    QByteArray binaryBytes(sizeof binary, '\0');
    // Copies the integer as it lies in memory, so the bytes have the host's own order.
    std::memcpy(binaryBytes.data(), &binary, sizeof binary);
    QTest::newRow("ten-digit text") << QByteArray("      4242\n") << qint64(4242);
    // Only the first line is the PID; the two lines after it must not disturb the reading.
    QTest::newRow("Qt's form") << QByteArray("4242\nminicom\nlab-pc\n") << qint64(4242);
    QTest::newRow("binary") << binaryBytes << qint64(4242);
    // 2570 is 0x0A0A: both bytes a line feed.
    const qint32 lineFeeds = 2570;
    QByteArray lineFeedBytes(sizeof lineFeeds, '\0');
    std::memcpy(lineFeedBytes.data(), &lineFeeds, sizeof lineFeeds);
    // Trimming white space or cutting at the first line feed would destroy this PID, so the binary
    // form has to be told apart on the raw bytes.
    QTest::newRow("binary of line feeds") << lineFeedBytes << qint64(2570);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    QTest::newRow("no PID") << QByteArray("\n") << qint64(0);
    // Zero stands for "no PID", and a negative number is reported the same way instead of being
    // passed on.
    QTest::newRow("negative") << QByteArray("        -1\n") << qint64(0);
}

void TestPortLock::lockFilePid()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, pid);
    QCOMPARE(LockFilePid(content), pid);
}

void TestPortLock::candidates()
{
    const QStringList usb = LockFileCandidates(QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(usb.contains(QStringLiteral("/var/lock/LCK..ttyUSB0")));
    // The last path part and the path below /dev are both ttyUSB0 here, so the name must not be
    // listed twice.
    QCOMPARE(usb.count(QStringLiteral("/var/lock/LCK..ttyUSB0")), 1);
    const QStringList pty = LockFileCandidates(QStringLiteral("/dev/pts/5"));
    QVERIFY(pty.contains(QStringLiteral("/var/lock/LCK..5")));
    // For /dev/pts/5 the two forms differ: the last part gives 5, the path below /dev gives pts_5
    // with the slash replaced.
    QVERIFY(pty.contains(QStringLiteral("/var/lock/LCK..pts_5")));
}

void TestPortLock::realDevice()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString device = folder.filePath(QStringLiteral("ttyFAKE0"));
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString link = folder.filePath(QStringLiteral("usb-FTDI_ZYB-if00"));
    QVERIFY(QFile::link(device, link));
    // The expected path is made canonical too, because the temporary folder may itself lie behind
    // a link.
    QCOMPARE(RealDevice(link), QFileInfo(device).canonicalFilePath());
    QCOMPARE(RealDevice(device), QFileInfo(device).canonicalFilePath());
    // A path that does not exist comes back unchanged, whereas canonicalFilePath() alone would
    // give an empty string.
    QCOMPARE(RealDevice(QStringLiteral("/no/such/port")), QStringLiteral("/no/such/port"));
    // A bare name is taken as relative to /dev, not to the working directory.
    QCOMPARE(RealDevice(QStringLiteral("null")), QStringLiteral("/dev/null"));
}

QTEST_GUILESS_MAIN(TestPortLock)
#include "tst_port_lock.moc"
