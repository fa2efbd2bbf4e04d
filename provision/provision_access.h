// What the command-line provisioning reads of a hidden window and the
// intents it gives it: the same ones the window's buttons give, without
// anyone at the screen.
#pragma once

#include "config/configuration_files.h"
#include "app/job_watch.h"
#include "app/status_line.h"
#include "app/zyb_configurator.h"
#include "link/link_states.h"
#include "ui_zyb_configurator.h"

class ProvisionAccess
{
public:
    static int linkState(const ZYB_Configurator &w) { return w.link.LinkState; }
    static int sequencerStage(const ZYB_Configurator &w) { return w.SequencerStage; }
    static int featureLevel(const ZYB_Configurator &w) { return w.link.featureLevel; }
    static bool portListed(const ZYB_Configurator &w) { return w.listedPortCount > 0; }
    static bool leaving(const ZYB_Configurator &w) { return w.link.Leaving(); }
    static ConfigurationFiles &files(ZYB_Configurator &w) { return *w.configurationFiles; }
    // The status line's message, the reason of a connection's end included.
    static QString statusMessage(const ZYB_Configurator &w) { return w.statusLine->MessageText(); }
    static void setAfterTick(ZYB_Configurator &w, std::function<void()> observer)
    {
        w.afterTick = std::move(observer);
    }
    // The same states the window hands its status line, once per tick.
    static TickSnapshot tick(const ZYB_Configurator &w)
    {
        TickSnapshot tick;
        tick.linkState = w.link.LinkState;
        tick.stage = w.SequencerStage;
        tick.featureLevel = w.link.featureLevel;
        return tick;
    }
    // The transactions of each block of a job, as the window's pages plan them.
    static BlockPlan planBlocks(const ZYB_Configurator &w, JobKind kind)
    {
        return w.PlanBlocks(kind);
    }
    static void pressConnect(ZYB_Configurator &w) { w.ZYBConnectButtonPressed(); }
    static void pressWrite(ZYB_Configurator &w) { w.ZYBWriteButtonPressed(); }
    // The orderly leave of Disconnect, without its question: "menu" and the
    // bounded wait, even in the middle of a job.
    static void leave(ZYB_Configurator &w)
    {
        if (w.link.LinkState != LinkDisconnected && !w.link.Leaving())
            w.link.Leave();
    }
};
