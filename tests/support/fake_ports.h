// A port source whose list a test sets.
#pragma once

#include "link/port_source.h"

#include <QStringList>
#include <memory>

struct FakePorts
{
    std::shared_ptr<QStringList> ports = std::make_shared<QStringList>();

    PortSource source() const
    {
        auto list = ports;
        return [list] { return *list; };
    }
    void set(const QStringList &names) const { *ports = names; }
};
