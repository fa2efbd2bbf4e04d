// The boxes that carry a list, on a laptop's 1366×768 screen: the list goes
// into a scrollable detail area, open, under a line that says how many, and
// the box with its buttons stays on the screen however long the list is.
#include "app/detail_box.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// Two kinds of check: real boxes shown on the screen that main sets up, and the height calculation
// alone, which needs no window.
class DetailBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void longListsScrollInsideTheScreen_data();
    void longListsScrollInsideTheScreen();
    void detailAreaGivesWayFirst_data();
    void detailAreaGivesWayFirst();
};

// Runs before the other tests and, by failing, keeps them from running: their size limits mean
// nothing if the screen file did not take effect.
void DetailBoxTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
}

void DetailBoxTest::longListsScrollInsideTheScreen_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("listed");
    QTest::newRow("a few") << 4 << 4;
    QTest::newRow("a verify of every setting") << 120 << 120;
    // The list is cut at listedLines, and the closing line with the number left out adds one.
    QTest::newRow("a file far off") << 2000 << DetailBox::listedLines + 1;
}

void DetailBoxTest::longListsScrollInsideTheScreen()
{
    QFETCH(int, lines);
    QFETCH(int, listed);
    QStringList list;
    for (int line = 1; line <= lines; ++line)
        list.append(QStringLiteral("Pump %1 › Logging › Board Supply: written on, the ZYBv2 holds "
                                   "off")
                        .arg(line));
    QMessageBox box(QMessageBox::Warning, "Write and Verify",
                    "The ZYBv2 does not hold what was written.",
                    QMessageBox::Yes | QMessageBox::No);
    DetailBox::PutDetails(box, QStringLiteral("%1 settings differ:").arg(lines),
                          DetailBox::Listed(list));
    // Shown without exec, which would block here until someone answered. The geometry is read only
    // once the window is exposed, when the layout has settled.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.informativeText(), QStringLiteral("%1 settings differ:").arg(lines));
    // Line breaks separate the entries and none follows the last, so 4 entries give 3 breaks.
    QCOMPARE(int(box.detailedText().count('\n')) + 1, listed);
    if (lines > DetailBox::listedLines)
        QVERIFY(box.detailedText().endsWith(
            QStringLiteral("… and %1 more.").arg(lines - DetailBox::listedLines)));
    auto *area = box.findChild<QTextEdit *>();
    QVERIFY(area);
    // The area must be open from the start; the test presses no button to unfold it.
    QVERIFY(area->isVisible());
    // The whole box, buttons included, lies on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(box.frameGeometry().height() <= screen.height(),
             qPrintable(QString::number(box.frameGeometry().height())));
    QVERIFY(box.frameGeometry().width() <= screen.width());
    QVERIFY(box.button(QMessageBox::No)->isVisible());
    // A long list scrolls; a short one shows whole.
    QCOMPARE(area->verticalScrollBar()->maximum() > 0, lines > 100);
}

void DetailBoxTest::detailAreaGivesWayFirst_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("height");
    // Six lines and one spare make 112, well under two fifths of 768, which is 307.
    QTest::newRow("short list, whole") << 768 << 6 << 7 * 16;
    // A short list is counted as four lines, and the spare one makes 80.
    QTest::newRow("one line, room for four") << 768 << 1 << 5 * 16;
    // 200 lines would want 201 × 16 = 3216, so the share of the screen decides: 307 after integer
    // division.
    QTest::newRow("long list, two fifths of the screen") << 768 << 200 << 768 * 2 / 5;
    // Two fifths of 100 is 40, less than four lines. The minimum of 64 wins, so it has to be
    // applied after the screen limit.
    QTest::newRow("a tiny screen keeps four lines") << 100 << 200 << 4 * 16;
}

void DetailBoxTest::detailAreaGivesWayFirst()
{
    QFETCH(int, available);
    QFETCH(int, lines);
    QFETCH(int, height);
    // The 16 is the height of one line, which is why the expected heights are written as multiples
    // of it.
    QCOMPARE(DetailBox::DetailHeight(available, 16, lines), height);
}

// Written out instead of using QTEST_MAIN because the screen has to be described before the
// application object exists. The temporary folder is declared first and so outlives the
// application that reads from it.
int main(int argc, char *argv[])
{
    // One screen of a common laptop's size.
    QTemporaryDir folder;
    const QString config = folder.filePath("screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing flushes the text, so the platform plugin finds a complete file.
    file.close();
    // QApplication loads its platform plugin while being constructed; set any later, this variable
    // would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication application(argc, argv);
    DetailBoxTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_detail_box.moc"
