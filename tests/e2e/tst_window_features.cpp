// What the window offers beside the pages, through the real serial port: the
// console on demand, the menus' actions, the guard of the pages a read is
// about to replace, scrolling pages, readable values and the ports' tool tips.
#include "app/port_tool_tips.h"
#include "app/readable_values.h"
#include "support/instrument_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks an action up by its object name and gives null if there is none, so a caller checks the
// result before its first use.
QAction *Action(const ZYB_Configurator &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

// The texts come in tab order, so comparing the list checks the position of each page as well as
// its presence.
QStringList TabTexts(const ConfiguratorForm &form)
{
    QStringList texts;
    for (int i = 0; i < form.configuratorTabs->count(); ++i)
        texts.append(form.configuratorTabs->tabText(i));
    return texts;
}

} // namespace

// Each test builds all that it works on, so the tests do not depend on one another's order. The
// one for the ports needs neither window nor instrument.
class WindowFeaturesTest : public QObject
{
    Q_OBJECT

private slots:
    void consoleOnDemand();
    void actionsFollowTheirButtons();
    void readGuardsThePagesItIsAboutToReplace();
    void smallWindowScrolls();
    void readOnlyValuesAreReadable();
    void portsTellWhatTheyAre();
};

void WindowFeaturesTest::consoleOnDemand()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    ConfiguratorForm &form = fixture.form();
    QAction *console = Action(*fixture.window, "consoleAction");
    QVERIFY(console);
    QVERIFY(!console->isChecked());
    QCOMPARE(TabTexts(form), QStringList{"ZYB"});

    // The tab is named as its menu entry.
    QCOMPARE(console->text().remove('&'), QString("Instrument Console"));
    // The action is a toggle: the first trigger shows the tab and the next one takes it away. The
    // four triggers in this test therefore show, hide, show and hide.
    console->trigger();
    QCOMPARE(TabTexts(form), (QStringList{"ZYB", "Instrument Console"}));
    QCOMPARE(form.configuratorTabs->currentWidget(), form.Tab_Debug);
    // Pages added while the console shows come before it.
    QVERIFY(fixture.connectAndRead());
    QCOMPARE(TabTexts(form), (QStringList{"ZYB", "Mainboard", "Instrument Console"}));
    QVERIFY(form.zybOutputBox->toPlainText().contains("show_boards_cal"));

    auto *copy = fixture.window->findChild<QPushButton *>("consoleCopy");
    QVERIFY(copy && copy->isVisible());
    // Emptied first, so that the text compared below can only come from the button.
    QApplication::clipboard()->clear();
    InstrumentFixture::press(copy);
    QCOMPARE(QApplication::clipboard()->text(), form.zybOutputBox->toPlainText());

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ConsoleTab &tab = ZybTestAccess::consoleTab(*fixture.window);
    const QString path = folder.filePath("console.txt");
    QVERIFY(tab.SaveLogTo(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    // Every line has its time and its direction: ">" sent, "<" received.
    const QStringList lines = QString::fromUtf8(saved.readAll()).split('\n', Qt::SkipEmptyParts);
    // A date, a time down to milliseconds and one arrow, each followed by a single space. The
    // filters below skip the date and the time as two runs without spaces.
    const QRegularExpression stamped("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} [<>] ");
    for (const QString &line : lines)
        QVERIFY2(stamped.match(line).hasMatch(), qPrintable(line));
    // The command must have been sent exactly once and stand alone on its line. On the received
    // side other text may come before it, and it may turn up more than once.
    QVERIFY(lines.filter(QRegularExpression("^\\S+ \\S+ > show_boards_cal$")).size() == 1);
    QVERIFY(lines.filter(QRegularExpression("^\\S+ \\S+ < .*show_boards_cal")).size() >= 1);
    // The escape character is written out as <ESC>, which keeps the saved log plain text.
    QVERIFY(lines.filter(QRegularExpression("^\\S+ \\S+ > <ESC>c$")).size() == 1);
    QString status = ZybTestAccess::statusMessage(*fixture.window);
    QVERIFY2(status.startsWith("Log saved to " + path), qPrintable(status));
    // Opening a file does not create its folder, so this save has to fail. It must return false
    // and also replace the success message in the status bar.
    QVERIFY(!tab.SaveLogTo(folder.filePath("no such folder/console.txt")));
    status = ZybTestAccess::statusMessage(*fixture.window);
    QVERIFY2(status.startsWith("The log could not be saved to "), qPrintable(status));

    console->trigger();
    QCOMPARE(TabTexts(form), (QStringList{"ZYB", "Mainboard"}));
    // Hidden again, it hands back the tab the user was on before it showed.
    form.configuratorTabs->setCurrentWidget(form.Tab_Main);
    console->trigger();
    QCOMPARE(form.configuratorTabs->currentWidget(), form.Tab_Debug);
    console->trigger();
    QCOMPARE(form.configuratorTabs->currentWidget(), form.Tab_Main);
}

void WindowFeaturesTest::actionsFollowTheirButtons()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    ConfiguratorForm &form = fixture.form();
    const QList<QPair<QString, QPushButton *>> pairs = {
        {"zybConnectAction", form.zybConnect}, {"zybDisconnectAction", form.zybDisconnect},
        {"zybReadAction", form.zybRead},       {"zybWriteAction", form.zybWrite},
        {"setRTCAction", form.setRTC},         {"readRTCAction", form.readRTC},
    };
    // Compares each action with its button at one moment. A QVERIFY2 that fails in here leaves
    // only the lambda: the test counts as failed but runs on, so several moments can be reported
    // in one run.
    auto check = [&](const char *when) {
        for (const auto &[name, button] : pairs) {
            QAction *action = Action(*fixture.window, name);
            QVERIFY2(action, qPrintable(name));
            // isHidden tells whether the button itself was hidden. isVisible would also be false
            // for a button on a page that is not in front, although its action should then be
            // usable.
            const bool usable = button->isEnabled() && !button->isHidden();
            QVERIFY2(action->isEnabled() == usable, qPrintable(name + " " + when));
        }
    };
    check("at start");
    // The button becomes usable only some time after the start, once a port is listed, hence the
    // wait between the two checks.
    QTRY_VERIFY(form.zybConnect->isEnabled());
    check("with a port listed");

    // The action runs the button's slot.
    form.zybComList->setCurrentText(fixture.portName());
    Action(*fixture.window, "zybConnectAction")->trigger();
    // Checked without waiting: the slot must have run by the time trigger() returns. The check
    // after it then sees the buttons while the connect is still under way.
    QVERIFY(fixture.linkState() != 1000);
    check("connecting");
    QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected() && form.zybRead->isEnabled(), 10000);
    check("connected");
    fixture.boxes.queue(MessageBoxAnswerer::No);
    Action(*fixture.window, "zybReadAction")->trigger();
    // The title shows that the action got as far as the read's own question. It is the only one in
    // the list, so connecting must not have asked anything.
    QCOMPARE(fixture.boxes.titles(), QStringList{"Read configuration data from the ZYBv2."});
    // Disconnecting asks as well, and without a Yes the link would not close.
    fixture.boxes.queue(MessageBoxAnswerer::Yes);
    Action(*fixture.window, "zybDisconnectAction")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 5000);
    check("after disconnecting");
}

void WindowFeaturesTest::readGuardsThePagesItIsAboutToReplace()
{
    InstrumentFixture fixture{SimulatedInstrument(), InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    ConfiguratorForm &form = fixture.form();
    QVERIFY(fixture.pressConnect());
    // While the read is still before pump D's block, pump D's page is in use
    // but drops what is typed into it.
    QVERIFY(fixture.waitFor([&] { return form.Tab_PumpD->isEnabled() && fixture.stage() >= 100; },
                            5000));
    // If the read had already come this far, pump D's page would no longer be waiting and the
    // checks below would prove nothing.
    QVERIFY(fixture.stage() < 500);
    form.configuratorTabs->setCurrentWidget(form.Tab_PumpD);
    // A veil is named after its page with ReadVeil added, so each page can be looked up on its
    // own.
    auto *veil = fixture.window->findChild<QWidget *>("Tab_PumpDReadVeil");
    QVERIFY(veil);
    QVERIFY(fixture.waitFor([&] { return veil->isVisible(); }, 1000));
    // By now the read may have passed the main board, which lifts that veil, so it is checked only
    // below stage 196. isHidden is used because pump D's page is in front and nothing on the main
    // page is visible anyway.
    if (fixture.stage() < 196)
        QVERIFY(!fixture.window->findChild<QWidget *>("Tab_MainReadVeil")->isHidden());
    const QString before = form.pumpDCartID->text();
    // QTest hands its events to the named widget itself, so a veil that merely lies over the box
    // would not keep them out. Keys and mouse both have to be held back.
    QTest::keyClicks(form.pumpDCartID, "XY");
    QTest::mouseDClick(form.pumpDCartID, Qt::LeftButton);
    QCOMPARE(form.pumpDCartID->text(), before);
    // The page's widgets keep their own enabled states throughout.
    QVERIFY(form.pumpDCartID->isEnabled());

    // Once the read has passed the main board, its page takes input again
    // while pump D's is still locked.
    QVERIFY(fixture.waitFor([&] { return fixture.stage() >= 200; }, 5000));
    // The wait may end beyond stage 500 if the read is quick. Pump D's veil may be gone by then,
    // so the comparison of the two pages is made only before that.
    if (fixture.stage() < 500) {
        QVERIFY(veil->isVisible());
        QVERIFY(fixture.window->findChild<QWidget *>("Tab_MainReadVeil")->isHidden());
    }
    QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected() && form.zybRead->isEnabled(), 10000);
    QVERIFY(!veil->isVisible());
    // The read may have filled the box. Emptied first, it must hold exactly what is typed next.
    form.pumpDCartID->clear();
    QTest::keyClicks(form.pumpDCartID, "XY");
    QCOMPARE(form.pumpDCartID->text(), QString("XY"));
}

void WindowFeaturesTest::smallWindowScrolls()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    // 1366 x 768 at 125 % leaves about 1093 x 614 for a window.
    QVERIFY(fixture.window->minimumSizeHint().width() <= 1093);
    QVERIFY(fixture.window->minimumSize().width() <= 1093);
    QVERIFY(fixture.window->minimumSize().height() <= 614);
    fixture.window->resize(900, 560);
    form.configuratorTabs->setCurrentWidget(form.Tab_Main);
    auto *scroll = fixture.window->findChild<QScrollArea *>("Tab_MainScroll");
    QVERIFY(scroll);
    // The page draws itself narrower and scrolls only up and down.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    // The widget furthest to the right is in view across, and its bottom
    // can be brought into view.
    QWidget *corner = form.sen55;
    // The corner is mapped to the viewport, so it can be compared directly with the part of the
    // page that shows.
    const QPoint cornerEnd = corner->mapTo(scroll->viewport(), corner->rect().bottomRight());
    QVERIFY(cornerEnd.x() < scroll->viewport()->width());
    // The corner is known to be in view across, so it can only be out of view vertically. This
    // proves that the scrolling below is what brings it in.
    QVERIFY(!scroll->viewport()->rect().contains(cornerEnd));
    scroll->ensureWidgetVisible(corner, 0, 0);
    // The position is mapped anew on every try, because scrolling moves the page under the
    // viewport.
    QTRY_VERIFY(scroll->viewport()->rect().contains(
        corner->mapTo(scroll->viewport(), corner->rect().bottomRight())));
    // At the form's own size nothing scrolls.
    fixture.window->resize(1200, 726);
    QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
}

void WindowFeaturesTest::readOnlyValuesAreReadable()
{
    InstrumentFixture fixture{SimulatedInstrument(), InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    const QList<QLineEdit *> boxes = ReadOnlyValueBoxes(form.centralWidget);
    QStringList names;
    for (QLineEdit *box : boxes)
        names.append(box->objectName());
    // These names are samples from several pages. The list may hold more boxes, but it must not
    // lack one of these.
    for (const char *name : {"sen55ID", "sen55Run", "scd30Calibrated", "as1Type", "pumpAInstall",
                             "pumpDVolume", "zybIDBox"})
        QVERIFY2(names.contains(name), name);
    // The user types into this box, so it must not be treated as a value that is only shown.
    QVERIFY(!names.contains("pumpACartID"));
    for (QLineEdit *box : boxes) {
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        const QPalette palette = box->palette();
        // The boxes are disabled, so the colours that count are those of the disabled group. Text
        // and base are both taken from the box's own palette.
        const double ratio = ContrastRatio(palette.color(QPalette::Disabled, QPalette::Text),
                                           palette.color(QPalette::Disabled, QPalette::Base));
        QVERIFY2(ratio >= 4.5, qPrintable(box->objectName() + ": " + QString::number(ratio)));
    }
    // The ordinary disabled look elsewhere is left as the style draws it.
    QCOMPARE(form.pumpAFlowRate->palette().color(QPalette::Disabled, QPalette::Text),
             QApplication::palette(form.pumpAFlowRate).color(QPalette::Disabled, QPalette::Text));
}

void WindowFeaturesTest::portsTellWhatTheyAre()
{
    QComboBox list;
    // Three kinds of port are covered: one with a description and a serial number, one that is
    // known but has neither, and ttyUSB7, which is not in the table at all. The last two get no
    // tool tip.
    QHash<QString, PortDetails> known{{"ttyACM0", {"ZYBv2 USB Serial", "A1B2C3"}},
                                      {"ttyS0", {"", ""}}};
    int lookups = 0;
    PortToolTips tips(&list, [&] {
        ++lookups;
        return known;
    });
    list.addItem("ttyS0");
    list.addItem("ttyACM0");
    list.addItem("ttyUSB7");
    // The item's text must stay the bare port name, since ports are also selected by that text.
    // The details go into the tool tip alone.
    QCOMPARE(list.itemText(1), QString("ttyACM0"));
    QCOMPARE(list.itemData(1, Qt::ToolTipRole).toString(),
             QString("ZYBv2 USB Serial\nSerial number: A1B2C3"));
    QVERIFY(list.itemData(0, Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(list.itemData(2, Qt::ToolTipRole).toString().isEmpty());
    // The closed list shows the tip of its current item, so it has to change with the selection
    // and become empty again for a port without details.
    list.setCurrentIndex(1);
    QCOMPARE(list.toolTip(), QString("ZYBv2 USB Serial\nSerial number: A1B2C3"));
    list.setCurrentIndex(2);
    QVERIFY(list.toolTip().isEmpty());
    // One lookup for each of the three items added. Changing the selection twice must not cause
    // another, as the tips are already stored with the items.
    QCOMPARE(lookups, 3);
    // An empty description leaves out its whole line, with no blank line before the serial number.
    QCOMPARE(PortToolTip({"", "9"}), QString("Serial number: 9"));
}

QTEST_MAIN(WindowFeaturesTest)
#include "tst_window_features.moc"
