// The port list's decision.
#include "link/port_list.h"

PortListChange DecidePortList(const QStringList &ports, const PortListView &view)
{
    PortListChange change;
    if (!view.enabled) {
        // Once the user has confirmed, the orderly leave runs its second;
        // asking again would restart it on every tick.
        if (!view.leaving && !ports.contains(view.current))
            change.kind = PortListChange::Kind::AskDisconnect;
        return change;
    }
    if (ports.isEmpty()) {
        change.kind = PortListChange::Kind::ShowNone;
        return change;
    }

    change.kind = PortListChange::Kind::Update;
    QStringList remaining = ports;
    if (view.listedPortCount == 0) {
        change.clearFirst = true;
    } else {
        for (int index = 0; index < view.items.size(); ++index) {
            if (!remaining.removeOne(view.items[index]))
                change.removedIndexes.append(index);
        }
    }
    change.added = remaining;
    return change;
}
