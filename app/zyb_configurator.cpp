// ZYB_Configurator: construction, destruction, the tick and the connection
// tab's slots.
#include "app/zyb_configurator.h"

#include "app/console_tab.h"
#include "app/page_scrolling.h"
#include "app/port_tool_tips.h"
#include "app/read_guard.h"
#include "app/status_line.h"
#include "app/window_menus.h"

#include "link/link_states.h"
#include "pages/alphasense_page.h"
#include "pages/gas_page.h"
#include "pages/main_page.h"
#include "pages/pump_board_page.h"
#include "pages/pump_page.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QDateTimeEdit>
#include <QMessageBox>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

namespace {

QDateTime SameFieldsInUtc(const QDateTime &local)
{
    return QDateTime(local.date(), local.time(), QTimeZone::utc());
}

// A written date travels with its year modulo 100, so its edit offers only
// the years 2000 to 2099. The form gives these limits as calendar fields,
// which the generated code takes as local time and the UTC edit then shifts
// by the local offset; restating them in UTC makes the edit end exactly
// where the instrument's dates end.
void RestateDateLimitsInUtc(QDateTimeEdit *edit)
{
    const QDateTime minimum = SameFieldsInUtc(edit->minimumDateTime().toLocalTime());
    const QDateTime maximum = SameFieldsInUtc(edit->maximumDateTime().toLocalTime());
    edit->setDateTimeRange(minimum, maximum);
}

} // namespace

ZYB_Configurator::ZYB_Configurator(QWidget *parent) : ZYB_Configurator(DefaultPortSource(), parent)
{
}

ZYB_Configurator::ZYB_Configurator(PortSource source, QWidget *parent)
    : QMainWindow(parent), portSource(std::move(source)), form(new ConfiguratorForm)
{
    form->setupUi(this);
    for (QDateTimeEdit *edit :
         {form->startDateTime, form->pumpAStartDateTime, form->pumpBStartDateTime,
          form->pumpCStartDateTime, form->pumpDStartDateTime})
        RestateDateLimitsInUtc(edit);
    CreatePages();
    ConnectWidgets();
    CreateWindowFeatures();

    listedPortCount = 0;
    form->zybComList->clear();
    form->zybComList->addItem(QStringLiteral("None"));

    txBytes.clear();
    rxText.clear();
    LinkState = 1000;
    nulSeen = 0;
    promptSeen = 0;

    serialPort.setDataBits(QSerialPort::Data8);
    serialPort.setParity(QSerialPort::NoParity);
    serialPort.setStopBits(QSerialPort::OneStop);
    serialPort.setFlowControl(QSerialPort::NoFlowControl);
    serialPort.setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);

    RemoveBoardPagesAtStart();

    SequencerStage = 1;
    featureLevel = 0;
    boardCount = 0;

    ticker = new QTimer(this);
    connect(ticker, &QTimer::timeout, this, &ZYB_Configurator::UpdateTicker);
    ticker->start(20);
}

ZYB_Configurator::~ZYB_Configurator()
{
    if (serialPort.isOpen()) {
        // Leave the instrument's command line as an orderly disconnect does;
        // the instrument needs the second to act on it.
        lastActivityMs = linkClock.MonotonicMs();
        txBytes.clear();
        txBytes += "menu\r";
        serialPort.write(txBytes);
        serialPort.flush();
        serialPort.waitForBytesWritten(1000);
        while (linkClock.MonotonicMs() - lastActivityMs <= menuWaitMs)
            QThread::msleep(10);
        serialPort.close();
    }
    delete form;
}

void ZYB_Configurator::ConnectWidgets()
{
    connect(form->zybConnect, &QPushButton::pressed, this,
            &ZYB_Configurator::ZYBConnectButtonPressed);
    connect(form->zybDisconnect, &QPushButton::pressed, this,
            &ZYB_Configurator::ZYBDisconnectButtonPressed);
    connect(form->zybRead, &QPushButton::pressed, this, &ZYB_Configurator::ZYBReadButtonPressed);
    connect(form->zybWrite, &QPushButton::pressed, this, &ZYB_Configurator::ZYBWriteButtonPressed);

    connect(form->setRTC, &QPushButton::pressed, this, &ZYB_Configurator::ZYBSetRTCPressed);
    connect(form->readRTC, &QPushButton::pressed, this, &ZYB_Configurator::ZYBReadRTCPressed);
    connect(form->alwaysPowerOn, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleAlwaysPowerOnClicked);
    connect(form->nextPowerOn, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleNextPowerOnClicked);
    connect(form->specificTime, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleSpecificTimeClicked);
    connect(form->sen55Mode, &QComboBox::currentIndexChanged, this,
            &ZYB_Configurator::SEN55ModeChanged);

    connect(form->scd30CalButton, &QPushButton::pressed, this,
            &ZYB_Configurator::SCD30CalButtonPressed);
    connect(form->scd30Mode, &QCheckBox::clicked, this, &ZYB_Configurator::SCD30ModeChanged);
    connect(form->sgp41Mode, &QCheckBox::clicked, this, &ZYB_Configurator::SGP41ModeChanged);
    connect(form->sfa30Mode, &QCheckBox::clicked, this, &ZYB_Configurator::SFA30ModeChanged);
    connect(form->as1Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense1GasModeChanged);
    connect(form->as2Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense2GasModeChanged);
    connect(form->as3Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense3GasModeChanged);
    connect(form->as4Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense4GasModeChanged);
    connect(form->as1Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense1ModeChanged);
    connect(form->as2Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense2ModeChanged);
    connect(form->as3Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense3ModeChanged);
    connect(form->as4Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense4ModeChanged);
    using ButtonSlot = void (ZYB_Configurator::*)();
    const std::pair<QRadioButton *, ButtonSlot> pumpOptions[] = {
        {form->pumpASampleStart, &ZYB_Configurator::PumpASampleStartClicked},
        {form->pumpADelayedStart, &ZYB_Configurator::PumpADelayedStartClicked},
        {form->pumpASpecificDateTime, &ZYB_Configurator::PumpASpecificDateTimeClicked},
        {form->pumpAFullSample, &ZYB_Configurator::PumpAFullSampleTimeClicked},
        {form->pumpAPartialSample, &ZYB_Configurator::PumpAPartialSampleTimeClicked},
        {form->pumpBSampleStart, &ZYB_Configurator::PumpBSampleStartClicked},
        {form->pumpBDelayedStart, &ZYB_Configurator::PumpBDelayedStartClicked},
        {form->pumpBSpecificDateTime, &ZYB_Configurator::PumpBSpecificDateTimeClicked},
        {form->pumpBFullSample, &ZYB_Configurator::PumpBFullSampleTimeClicked},
        {form->pumpBPartialSample, &ZYB_Configurator::PumpBPartialSampleTimeClicked},
        {form->pumpCSampleStart, &ZYB_Configurator::PumpCSampleStartClicked},
        {form->pumpCDelayedStart, &ZYB_Configurator::PumpCDelayedStartClicked},
        {form->pumpCSpecificDateTime, &ZYB_Configurator::PumpCSpecificDateTimeClicked},
        {form->pumpCFullSample, &ZYB_Configurator::PumpCFullSampleTimeClicked},
        {form->pumpCPartialSample, &ZYB_Configurator::PumpCPartialSampleTimeClicked},
        {form->pumpDSampleStart, &ZYB_Configurator::PumpDSampleStartClicked},
        {form->pumpDDelayedStart, &ZYB_Configurator::PumpDDelayedStartClicked},
        {form->pumpDSpecificDateTime, &ZYB_Configurator::PumpDSpecificDateTimeClicked},
        {form->pumpDFullSample, &ZYB_Configurator::PumpDFullSampleTimeClicked},
        {form->pumpDPartialSample, &ZYB_Configurator::PumpDPartialSampleTimeClicked},
    };
    for (const auto &[button, slot] : pumpOptions)
        connect(button, &QRadioButton::clicked, this, slot);

    using BoxSlot = void (ZYB_Configurator::*)(bool);
    const std::pair<QCheckBox *, BoxSlot> sharedPumpChannels[] = {
        {form->pumpCLogVSUPPLY, &ZYB_Configurator::PumpCLogVSUPPLYChanged},
        {form->pumpDLogVSUPPLY, &ZYB_Configurator::PumpDLogVSUPPLYChanged},
        {form->pumpCLog3V3, &ZYB_Configurator::PumpCLog3V3Changed},
        {form->pumpDLog3V3, &ZYB_Configurator::PumpDLog3V3Changed},
        {form->pumpCLogBMP390P, &ZYB_Configurator::PumpCLogBMP390PChanged},
        {form->pumpDLogBMP390P, &ZYB_Configurator::PumpDLogBMP390PChanged},
        {form->pumpCLogBMP390T, &ZYB_Configurator::PumpCLogBMP390TChanged},
        {form->pumpDLogBMP390T, &ZYB_Configurator::PumpDLogBMP390TChanged},
        {form->pumpCLogAtmo, &ZYB_Configurator::PumpCLogAtmoChanged},
        {form->pumpDLogAtmo, &ZYB_Configurator::PumpDLogAtmoChanged},
    };
    for (const auto &[box, slot] : sharedPumpChannels)
        connect(box, &QCheckBox::clicked, this, slot);
}

void ZYB_Configurator::RemoveBoardPagesAtStart()
{
    QTabWidget *tabs = form->configuratorTabs;
    // The console tab is never shown; its boxes keep receiving text.
    tabs->removeTab(tabs->indexOf(form->Tab_Debug));

    form->Tab_Main->setEnabled(false);
    tabs->removeTab(tabs->indexOf(form->Tab_Main));
    form->zybIDBox->hide();
    form->zybIDLabel->hide();
    form->Tab_Gas->setEnabled(false);
    tabs->removeTab(tabs->indexOf(form->Tab_Gas));
    tabs->removeTab(tabs->indexOf(form->Tab_Alphasense));
    form->gasIDBox->hide();
    form->gasIDLabel->hide();
    form->Tab_PumpA->setEnabled(false);
    tabs->removeTab(tabs->indexOf(form->Tab_PumpA));
    form->pumpAIDBox->hide();
    form->pumpAIDLabel->hide();
    form->Tab_PumpB->setEnabled(false);
    tabs->removeTab(tabs->indexOf(form->Tab_PumpB));
    form->pumpBIDBox->hide();
    form->pumpBIDLabel->hide();
    form->Tab_PumpC->setEnabled(false);
    tabs->removeTab(tabs->indexOf(form->Tab_PumpC));
    form->Tab_PumpD->setEnabled(false);
    tabs->removeTab(tabs->indexOf(form->Tab_PumpD));
    form->pumpsCDIDBox->hide();
    form->pumpsCDIDLabel->hide();
    form->zybDisconnect->hide();
    form->zybWrite->hide();
    form->zybRead->hide();
    // The clock and calibration jobs wait for the first read after connecting.
    form->setRTC->setEnabled(false);
    form->readRTC->setEnabled(false);
    form->scd30CalButton->setEnabled(false);
}

void ZYB_Configurator::UpdateTicker()
{
    ReceiveStep();
    LinkStep();
    ConsumeStep();
    TransmitStep();
    RefreshPortList();
    SequencerStep();
    ObserveTick();
}

bool ZYB_Configurator::Confirm(const QString &title, const QString &text)
{
    return QMessageBox::warning(this, title, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

bool ZYB_Configurator::JobMayStart() const
{
    return LinkState == LinkIdle && SequencerStage == StageIdle;
}

void ZYB_Configurator::DisableSequenceButtons()
{
    form->zybWrite->setEnabled(false);
    form->zybRead->setEnabled(false);
    form->setRTC->setEnabled(false);
    form->readRTC->setEnabled(false);
    form->scd30CalButton->setEnabled(false);
}

void ZYB_Configurator::ZYBConnectButtonPressed()
{
    if (listedPortCount == 0)
        return;
    form->zybComList->setEnabled(false);
    form->zybConnect->setEnabled(false);
    LinkState = LinkOpenPort;
}

void ZYB_Configurator::ZYBDisconnectButtonPressed()
{
    if (LinkState == LinkDisconnected)
        return;
    QString question = tr("This operation will not update the ZYBv2 with any configuration changes "
                          "you may have made.  Are you sure you wish to proceed?");
    if (askingForVanishedPort)
        question += QStringLiteral("\n\n") +
                    tr("The port %1 has vanished: the ZYBv2 was unplugged or switched off.")
                        .arg(form->zybComList->currentText());
    if (!Confirm(tr("Disconnect from an ZYBv2."), question))
        return;
    form->zybDisconnect->setEnabled(false);
    DisableSequenceButtons();
    LinkState = LinkSendMenu;
}

void ZYB_Configurator::ZYBReadButtonPressed()
{
    if (!Confirm(tr("Read configuration data from the ZYBv2."),
                 tr("This operation will overwrite any changes you've made in the program but "
                    "haven't written to the ZYBv2 yet.  Are you sure you wish to proceed?")))
        return;
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    SequencerStage = StageReadStart;
}
