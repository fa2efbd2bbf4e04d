// Reads and sets the window's state for tests, which assert on the link and
// sequencer states that the user cannot see.
#pragma once

#include "app/console_tab.h"
#include "app/zyb_configurator.h"
#include "link/link_states.h"
#include "pages/gas_page.h"
#include "ui_zyb_configurator.h"

class ZybTestAccess
{
public:
    static int linkState(const ZYB_Configurator &w) { return w.LinkState; }
    static int sequencerStage(const ZYB_Configurator &w) { return w.SequencerStage; }
    static int featureLevel(const ZYB_Configurator &w) { return w.featureLevel; }
    static int listedPortCount(const ZYB_Configurator &w) { return w.listedPortCount; }
    static int promptSeen(const ZYB_Configurator &w) { return w.promptSeen; }
    static QString rxText(const ZYB_Configurator &w) { return w.rxText; }
    static QList<uint32_t> boardKinds(const ZYB_Configurator &w)
    {
        return QList<uint32_t>(w.boardKinds, w.boardKinds + w.boardCount);
    }
    static bool portOpen(const ZYB_Configurator &w) { return w.serialPort.isOpen(); }
    static ConfiguratorForm &form(const ZYB_Configurator &w) { return *w.form; }
    static const ParamFrame &reply(const ZYB_Configurator &w) { return w.reply; }
    static GasPage &gasPage(ZYB_Configurator &w) { return *w.gasPage; }
    static ConsoleTab &consoleTab(ZYB_Configurator &w) { return *w.consoleTab; }
    static void stopTicker(ZYB_Configurator &w);
    static void tick(ZYB_Configurator &w) { w.UpdateTicker(); }
    // Closes the link at the next tick without leaving the command line, as
    // a failed transaction does; quicker than the orderly second of "menu".
    static void closeLink(ZYB_Configurator &w) { w.LinkState = LinkClose; }
    static void setWallClock(ZYB_Configurator &w, LinkClock::WallClock clock)
    {
        w.linkClock.SetWallClock(std::move(clock));
    }
    // Starts a job at its entry stage as its button would, without the
    // button's questions.
    static void startJob(ZYB_Configurator &w, int entryStage)
    {
        w.DisableSequenceButtons();
        w.SequencerStage = entryStage;
    }
};
