// The status line's fit and the reasons of a port that does not open: a
// message too long for the line shows its first sentence and a Details
// button with the whole text; a busy port is told apart from a permission
// the user lacks.
#include "link/port_lock.h"
#include "app/status_line.h"
#include "core/connection_end.h"
#include "support/message_box_answerer.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

// Checks the wording of connection failures and the way the status line shortens a long message.
// Three data-driven tests feed plain functions with text or bytes: LockFilePid,
// ConnectionEnd::OpenFailureText and StatusLine::FirstSentence. The last test puts a StatusLine
// into a real main window and resizes that window, because what the line shows depends on its
// width. Its steps build on each other: the long message set once is looked at narrow, through the
// Details box, and finally wide.
class StatusFitTest : public QObject
{
    Q_OBJECT

private slots:
    void openFailures_data();
    void openFailures();
    void lockFileNamesItsProcess_data();
    void lockFileNamesItsProcess();
    void firstSentence_data();
    void firstSentence();
    void longMessageShowsItsFirstSentenceAndDetails();
};

void StatusFitTest::lockFileNamesItsProcess_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("process");
    // The native row holds the four raw bytes of this integer in the machine's own byte order. The
    // text \"4242\" is four bytes long as well, so the length alone cannot tell the two forms
    // apart.
    const qint32 binary = 4242;
    QTest::newRow("ten digits, newline") << QByteArray("      4242\n") << qint64(4242);
    QTest::newRow("ten digits, program and user after")
        << QByteArray("      4242 minicom     tech\n") << qint64(4242);
    QTest::newRow("zero-padded") << QByteArray("0000004242\n") << qint64(4242);
    QTest::newRow("four digits, no newline") << QByteArray("4242") << qint64(4242);
    QTest::newRow("native integer")
        << QByteArray(reinterpret_cast<const char *>(&binary), sizeof binary) << qint64(4242);
    // Zero stands for no process found, both for an empty file and for text without a number.
    QTest::newRow("empty") << QByteArray() << qint64(0);
    QTest::newRow("no number") << QByteArray("stale lock\n") << qint64(0);
}

void StatusFitTest::lockFileNamesItsProcess()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, process);
    QCOMPARE(LockFilePid(content), process);
}

void StatusFitTest::openFailures_data()
{
    QTest::addColumn<QString>("portError");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("text");
    const QString lockHolder = "minicom, process 4242, lock /var/lock/LCK..ttyUSB0";
    // A known holder takes the place of the port's error text in the parentheses. With an empty
    // holder the next row expects the error text there, and the advice changes from that program
    // to the program that holds the port.
    QTest::newRow("locked, holder known")
        << "Permission error while locking the device" << lockHolder
        << "/dev/ttyUSB0 is in use by another program (" + lockHolder +
               "). Close that program, then connect again.";
    QTest::newRow("locked, holder unknown")
        << "Permission error while locking the device"
        << ""
        << "/dev/ttyUSB0 is in use by another program (Permission error while locking the "
           "device). Close the program that holds the port, then connect again.";
    QTest::newRow("busy") << "Device or resource busy"
                          << ""
                          << "/dev/ttyUSB0 is in use by another program (Device or resource "
                             "busy). Close the program that holds the port, then connect again.";
    // A holder is supplied here too, yet the expected text leaves it out: a denied permission is
    // explained by the user's groups, not by another program.
    QTest::newRow("permission") << "Permission denied" << lockHolder
                                << "/dev/ttyUSB0 may not be opened by your user account "
                                   "(Permission denied). Join the group dialout (on some "
                                   "systems uucp), log in again, then connect again.";
    QTest::newRow("other") << "No such file or directory"
                           << ""
                           << "/dev/ttyUSB0 could not be opened: No such file or directory.";
}

void StatusFitTest::openFailures()
{
    QFETCH(QString, portError);
    QFETCH(QString, holder);
    QFETCH(QString, text);
    QString askedFor;
    // The lookup of the holder is passed in as a function, so the test needs no lock file. It
    // notes which port it was asked about and returns the row's holder.
    const QString said =
        ConnectionEnd::OpenFailureText("/dev/ttyUSB0", portError, [&](const QString &port) {
            askedFor = port;
            return holder;
        });
    QCOMPARE(said, text);
    // An empty string is contained in every string, hence the second condition. The port is
    // compared only where the holder made it into the text.
    if (said.contains(holder) && !holder.isEmpty())
        QCOMPARE(askedFor, QString("/dev/ttyUSB0"));
}

void StatusFitTest::firstSentence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    // Neither the colons of the time nor the one after \"parameters\" ends the sentence; the first
    // full stop does.
    QTest::newRow("time, then sentences")
        << "15:30:05  Writing stopped after 12 of 27 parameters: the instrument now holds a "
           "partly written configuration. Parameter 0x80 0x12 failed."
        << "15:30:05  Writing stopped after 12 of 27 parameters: the instrument now holds a "
           "partly written configuration.";
    QTest::newRow("one sentence") << "Disconnected."
                                  << "Disconnected.";
    QTest::newRow("a question first") << "Is it on? Then retry."
                                      << "Is it on?";
    // The point in 0.5 is followed by a digit and not by a space, so the sentence runs on to
    // \"l/min.\".
    QTest::newRow("a decimal point is no end") << "Flow 0.5 l/min. More."
                                               << "Flow 0.5 l/min.";
}

void StatusFitTest::firstSentence()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QCOMPARE(StatusLine::FirstSentence(text), first);
}

void StatusFitTest::longMessageShowsItsFirstSentenceAndDetails()
{
    QMainWindow window;
    // The line takes its clock as a function and puts its widgets into the status bar it is given,
    // which is why the label and the button can be found below the window by object name.
    StatusLine line(window.statusBar(), [] { return QDateTime::currentDateTimeUtc(); });
    window.resize(640, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *shown = window.findChild<QLabel *>("statusMessage");
    auto *details = window.findChild<QToolButton *>("statusDetails");

    line.ShowMessage("Disconnected.");
    QCOMPARE(shown->text(), QString("Disconnected."));
    QVERIFY(!details->isVisible());

    const QString first = "Writing stopped after 12 of 27 parameters: the instrument now holds a "
                          "partly written configuration.";
    const QString whole = first + " Parameter 0x80 0x12 failed four times; the last attempt got "
                                  "no answer. 3 unwritten changes kept; they are offered "
                                  "again when this ZYBv2 is connected.";
    line.ShowMessage(whole);
    // MessageText keeps the whole message while the label shows only a part, so code that needs
    // the full wording must not read the label.
    QCOMPARE(line.MessageText(), whole);
    QVERIFY(details->isVisible());
    // The consequence stays whole, on two lines where one is too narrow.
    QCOMPARE(QString(shown->text()).replace('\n', ' '), first);
    // A long message must not force the window wider than the 640 pixels it was given.
    QVERIFY(window.statusBar()->width() <= 640);
    // expandedTo takes the larger value of each dimension, so the window gets at least 300 x 200
    // and is not asked to go below its own minimum.
    window.resize(window.minimumSize().expandedTo(QSize(300, 200)));
    // The new layout may arrive through the event loop, so the line break is waited for.
    QTRY_VERIFY(shown->text().contains('\n'));
    QVERIFY(QString(shown->text()).replace('\n', ' ').startsWith("Writing stopped after"));
    window.resize(640, 420);

    MessageBoxAnswerer boxes;
    // The answer is set before the click, so that it is ready when the Details box opens.
    boxes.setStanding(MessageBoxAnswerer::Escape);
    details->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, whole);

    // Wide enough, the whole message shows and the button goes.
    window.resize(4000, 420);
    QTRY_COMPARE(shown->text(), whole);
    QVERIFY(!details->isVisible());
}

QTEST_MAIN(StatusFitTest)
#include "tst_status_fit.moc"
