// What the port list does with the ports enumerated on one tick. Pure: the
// names and the list as shown in, the change out; the window applies it to
// its combo box and asks the question.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct PortListView
{
    QStringList items;
    // Ports the list holds; 0 while it shows "None".
    int listedPortCount = 0;
    // The list is disabled from Connect until the link has closed again.
    bool enabled = true;
    QString current;
    bool leaving = false;
};

struct PortListChange
{
    enum class Kind
    {
        Nothing,
        // The connected port vanished: ask whether to disconnect.
        AskDisconnect,
        ShowNone,
        Update,
    };

    Kind kind = Kind::Nothing;
    // For Update: clear the list first (it showed "None"), then take out the
    // items at `removedIndexes` (indexes before any removal, ascending), then
    // append `added`, each selected as it comes.
    bool clearFirst = false;
    QList<int> removedIndexes;
    QStringList added;
};

PortListChange DecidePortList(const QStringList &ports, const PortListView &view);
