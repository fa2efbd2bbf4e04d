// Tool tips of the port list.
#include "app/port_tool_tips.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QSerialPortInfo>

// Gives the entries of a port list their tool tips and shows the current entry's tip on the list
// itself. Rows added to the model lead to one lookup of the ports, whose tips are stored with the
// entries. Entries present before the object is made get no tip, so it must be made before the
// list is filled.
QString PortToolTip(const PortDetails &details)
{
    QStringList lines;
    if (!details.description.isEmpty())
        lines.append(details.description);
    if (!details.serialNumber.isEmpty())
        lines.append(QCoreApplication::translate("ZYB_Configurator", "Serial number: %1")
                         .arg(details.serialNumber));
    return lines.join(QLatin1Char('\n'));
}

PortToolTips::PortToolTips(QComboBox *list, Lookup portLookup)
    : portList(list), lookup(std::move(portLookup))
{
    connect(portList->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { EntriesAdded(first, last); });
    connect(portList, &QComboBox::currentIndexChanged, this, &PortToolTips::CurrentChanged);
}

PortToolTips::Lookup PortToolTips::PlatformLookup()
{
    return [] {
        QHash<QString, PortDetails> details;
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            details.insert(info.portName(), {info.description(), info.serialNumber()});
        return details;
    };
}

void PortToolTips::EntriesAdded(int first, int last)
{
    // Entries come one at a time as ports appear; one enumeration serves all
    // that arrive in one go.
    const QHash<QString, PortDetails> details = lookup();
    for (int index = first; index <= last; ++index) {
        // The entry's text is the key, so it must be the bare port name; an unknown name gets no
        // tip.
        const auto found = details.constFind(portList->itemText(index));
        if (found != details.constEnd())
            portList->setItemData(index, PortToolTip(*found), Qt::ToolTipRole);
    }
    // An entry may become the current one before its tip is stored, so the list's own tip is set
    // again here.
    CurrentChanged(portList->currentIndex());
}

void PortToolTips::CurrentChanged(int index)
{
    portList->setToolTip(index >= 0 ? portList->itemData(index, Qt::ToolTipRole).toString()
                                    : QString());
}
