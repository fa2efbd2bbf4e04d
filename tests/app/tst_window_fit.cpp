// The window on a 1366 x 768 laptop screen at 100 % and 125 % scaling, in
// English and German: no page scrolls sideways, the connection tab's
// Connect, Disconnect, Write and Read stay in view, and no text is cut.
// Scaling enlarges everything alike, so a window of the screen's size in
// scaled pixels stands for the screen at that scaling.
#include "app/application_setup.h"
#include "support/stepped_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

namespace {

// What a text needs beyond the widget's own, or 0 when it fits.
int TextCut(const QWidget *widget)
{
    int needed = 0;
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->wordWrap())
        needed = label->sizeHint().width();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        needed = button->sizeHint().width();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 8;
    return std::max(0, needed - widget->width());
}

} // namespace

class WindowFitTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator *>()); }
    void pagesFitALaptopScreen_data();
    void pagesFitALaptopScreen();
};

void WindowFitTest::pagesFitALaptopScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("scale");
    for (const char *language : {"en", "de"}) {
        QTest::addRow("%s, 100 %%", language) << language << 1.0;
        QTest::addRow("%s, 125 %%", language) << language << 1.25;
    }
}

void WindowFitTest::pagesFitALaptopScreen()
{
    QFETCH(QString, language);
    QFETCH(double, scale);
    if (language != "en")
        QVERIFY(InstallTranslators(*qApp, QLocale(language)));
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(3);
    stepped.instrument->setSen55Fitted(true);
    QVERIFY(stepped.connectAndRead());
    // The screen in scaled pixels, less the window manager's frame and a
    // panel, as the window opens on it.
    const QSize screen(qRound(1366 / scale), qRound(768 / scale));
    const QSize window = QSize(1200, 726).boundedTo(screen - QSize(16, 48 + 32));
    stepped.window->resize(window);
    stepped.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(stepped.window.get()));
    QCOMPARE(stepped.window->size(), window);

    ConfiguratorForm &form = stepped.form();
    QTabWidget *tabs = form.configuratorTabs;
    for (int index = 0; index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        QWidget *page = tabs->widget(index);
        const auto *area = page->findChild<QScrollArea *>(page->objectName() + "Scroll");
        QTRY_VERIFY2(area->widget()->minimumWidth() <= area->viewport()->width() &&
                         !area->horizontalScrollBar()->isVisible(),
                     qPrintable(QString("%1: %2 wide in a view of %3")
                                    .arg(page->objectName())
                                    .arg(area->widget()->minimumWidth())
                                    .arg(area->viewport()->width())));
        for (const QWidget *widget : area->widget()->findChildren<QWidget *>()) {
            if (widget->isVisibleTo(page))
                QVERIFY2(TextCut(widget) == 0,
                         qPrintable(QString("%1 %2: %3 px short")
                                        .arg(page->objectName(), widget->objectName())
                                        .arg(TextCut(widget))));
        }
    }

    // The jobs of the connection tab are in view without scrolling.
    tabs->setCurrentWidget(form.Tab_ZYB);
    const auto *area = form.Tab_ZYB->findChild<QScrollArea *>("Tab_ZYBScroll");
    QVERIFY(!area->verticalScrollBar()->isVisible());
    for (const QWidget *button : {form.zybDisconnect, form.zybWrite, form.zybRead}) {
        const QRect shown(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(button->objectName()));
    }
}

QTEST_MAIN(WindowFitTest)
#include "tst_window_fit.moc"
