// Reads and sets the window's state for tests, which assert on the link and
// sequencer states that the user cannot see.
#pragma once

#include "app/console_tab.h"
#include "app/port_tool_tips.h"
#include "app/status_line.h"
#include "app/zyb_configurator.h"
#include "config/configuration_files.h"
#include "link/link_states.h"
#include "pages/gas_page.h"
#include "pages/pump_page.h"
#include "ui_zyb_configurator.h"

class ZybTestAccess
{
public:
    static int linkState(const ZYB_Configurator &w) { return w.link.LinkState; }
    static int sequencerStage(const ZYB_Configurator &w) { return w.SequencerStage; }
    static int featureLevel(const ZYB_Configurator &w) { return w.link.featureLevel; }
    static int listedPortCount(const ZYB_Configurator &w) { return w.listedPortCount; }
    static int promptSeen(const ZYB_Configurator &w) { return w.link.PromptSeen(); }
    static QString rxText(const ZYB_Configurator &w) { return w.link.rxText; }
    static QList<uint32_t> boardKinds(const ZYB_Configurator &w)
    {
        return QList<uint32_t>(w.link.boardKinds, w.link.boardKinds + w.link.boardCount);
    }
    static bool portOpen(const ZYB_Configurator &w) { return w.link.PortOpen(); }
    static ConfiguratorForm &form(const ZYB_Configurator &w) { return *w.form; }
    static const ParamFrame &reply(const ZYB_Configurator &w) { return w.link.reply; }
    static GasPage &gasPage(ZYB_Configurator &w) { return *w.gasPage; }
    static ConfigurationFiles &configurationFiles(ZYB_Configurator &w)
    {
        return *w.configurationFiles;
    }
    // Every page the sequencer hands its board stages to.
    static const std::vector<BoardPage *> &boardPages(const ZYB_Configurator &w)
    {
        return w.boardPages;
    }
    // Pumps A to D, whose stages their boards hand on.
    static QList<PumpPage *> pumpPages(const ZYB_Configurator &w)
    {
        QList<PumpPage *> pumps;
        for (const std::unique_ptr<PumpPage> &pump : w.pumpPages)
            pumps.append(pump.get());
        return pumps;
    }
    static ConsoleTab &consoleTab(ZYB_Configurator &w) { return *w.consoleTab; }
    // The status line's whole message, which the line may show cut to its
    // first sentence.
    static QString statusMessage(const ZYB_Configurator &w) { return w.statusLine->MessageText(); }
    // The port list's tool tips from `lookup` instead of the platform, whose
    // enumeration reads every serial device the machine has.
    static void setPortLookup(ZYB_Configurator &w, PortToolTips::Lookup lookup)
    {
        w.portToolTips = std::make_unique<PortToolTips>(w.form->zybComList, std::move(lookup));
    }
    // A test's ports have no details. The platform's enumeration would read
    // thousands of files in /sys for each window the suite opens, and name
    // the computer's own ports.
    static void detailNoPorts(ZYB_Configurator &w)
    {
        setPortLookup(w, [] { return QHash<QString, PortDetails>(); });
    }
    // The status line's permanent part, which names the connection.
    static QString connectionText(const ZYB_Configurator &w)
    {
        return w.statusLine->ConnectionText();
    }
    static void stopTicker(ZYB_Configurator &w);
    static void tick(ZYB_Configurator &w) { w.UpdateTicker(); }
    // Closes the link at the next tick without leaving the command line, as
    // a failed transaction does; quicker than the orderly second of "menu".
    static void closeLink(ZYB_Configurator &w) { w.link.Abandon(); }
    static void setWallClock(ZYB_Configurator &w, LinkClock::WallClock clock)
    {
        w.link.linkClock.SetWallClock(std::move(clock));
    }
    static void setMonotonicClock(ZYB_Configurator &w, LinkClock::MonotonicClock clock)
    {
        w.link.linkClock.SetMonotonicClock(std::move(clock));
    }
    // Hands the console an answer as the link does when one arrives.
    static void answerArrived(ZYB_Configurator &w, const QString &text) { w.AnswerArrived(text); }
    // Starts a job at its entry stage as its button would, without the
    // button's questions.
    // The configuration the window's last read brought.
    static const InstrumentConfiguration &instrumentConfiguration(const ZYB_Configurator &w)
    {
        return w.instrumentConfiguration;
    }
    static void startJob(ZYB_Configurator &w, int entryStage)
    {
        w.DisableSequenceButtons();
        w.SequencerStage = entryStage;
    }
};
