// The connection tab and the console of a window whose link talks to the
// simulated instrument in the same thread, ticked by the test on a stepped
// clock.
#include "support/stepped_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Each test builds its own SteppedWindow, so neither link state nor console text carries over. The
// slot ending in _data supplies the rows for the slot it is named after.
class ConnectionTabTest : public QObject
{
    Q_OBJECT

private slots:
    void identifiersShownThenEmptiedOnClose();
    void disconnectWhileDisconnectedAsksNothing();
    void consoleBound_data();
    void consoleBound();
};

void ConnectionTabTest::identifiersShownThenEmptiedOnClose()
{
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    ConfiguratorForm &form = stepped.form();
    const QList<QLineEdit *> boxes{form.zybIDBox, form.gasIDBox, form.pumpAIDBox, form.pumpBIDBox,
                                   form.pumpsCDIDBox};
    // Paired with the boxes by index: both lists must keep the same order and length, since the
    // loops count only the boxes.
    const QList<QLabel *> labels{form.zybIDLabel, form.gasIDLabel, form.pumpAIDLabel,
                                 form.pumpBIDLabel, form.pumpsCDIDLabel};
    for (int index = 0; index < boxes.size(); ++index) {
        QVERIFY2(!boxes[index]->text().isEmpty(), qPrintable(boxes[index]->objectName()));
        QVERIFY(!boxes[index]->isHidden());
        QVERIFY(!labels[index]->isHidden());
    }

    ZybTestAccess::closeLink(*stepped.window);
    QVERIFY(stepped.tickUntil([&] { return !ZybTestAccess::portOpen(*stepped.window); }, 2));
    for (int index = 0; index < boxes.size(); ++index) {
        QVERIFY2(boxes[index]->text().isEmpty(), qPrintable(boxes[index]->objectName()));
        QVERIFY(boxes[index]->isHidden());
        QVERIFY(labels[index]->isHidden());
    }
    // With the link closed, the user must be able to pick a port and connect again.
    QVERIFY(form.zybConnect->isEnabled());
    QVERIFY(form.zybComList->isEnabled());
}

void ConnectionTabTest::disconnectWhileDisconnectedAsksNothing()
{
    SteppedWindow stepped;
    stepped.tick();
    QString boxShown;
    // A box would run its own event loop; this closes it and names it.
    QTimer::singleShot(0, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxShown = box->windowTitle();
            box->close();
        }
    });
    // If this opened a modal box, the call would stay in the box's event loop until the timer
    // closed it.
    QMetaObject::invokeMethod(stepped.window.get(), "ZYBDisconnectButtonPressed");
    // When no box opens, the timer is still pending; this lets it look before the result is
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(boxShown, QString());
    QCOMPARE(ZybTestAccess::linkState(*stepped.window), int(LinkDisconnected));
    stepped.tick();
    // One more tick would have carried out any queued command, so an empty log shows that nothing
    // was sent.
    QCOMPARE(stepped.instrument->log().size(), 0);
}

void ConnectionTabTest::consoleBound_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("emptied");
    // The document counts its paragraph end as one more character.
    QTest::newRow("at the bound") << 262143 << false;
    // Reaching 262144, which is 256 × 1024, is what empties the console; 262143 still leaves it
    // alone.
    QTest::newRow("one past it") << 262144 << true;
}

void ConnectionTabTest::consoleBound()
{
    QFETCH(int, characters);
    QFETCH(bool, emptied);
    SteppedWindow stepped;
    QTextEdit *console = stepped.form().zybOutputBox;
    // For 262143 this puts in 262142 x's, and the paragraph end makes up the count.
    console->setPlainText(QString(characters - 1, 'x'));
    QCOMPARE(console->document()->characterCount(), characters);
    // The answer has no x, so any x found afterwards is old text. In the first row the answer
    // itself would carry the total past 262144, yet the old text must stay: the bound applies to
    // what was there before.
    ZybTestAccess::answerArrived(*stepped.window, QStringLiteral("cfg_get\r8,16,cli> "));
    QCOMPARE(console->toPlainText().contains('x'), !emptied);
    // Holds in both rows: emptying must not take the new answer with it.
    QVERIFY(console->toPlainText().endsWith("cli> "));
}

QTEST_MAIN(ConnectionTabTest)
#include "tst_connection_tab.moc"
