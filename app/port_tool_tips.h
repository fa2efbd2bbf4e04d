// Each entry of the port list tells, as its tool tip, what the platform
// knows of the port: its description and the adapter's serial number. The
// entry's text stays the port's name.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

struct PortDetails
{
    QString description;
    QString serialNumber;
};

// The tool tip for one port; empty when the platform says nothing of it.
QString PortToolTip(const PortDetails &details);

class PortToolTips : public QObject
{
    Q_OBJECT

public:
    // The details of every port the platform knows, by name.
    using Lookup = std::function<QHash<QString, PortDetails>()>;

    PortToolTips(QComboBox *portList, Lookup lookup);

    static Lookup PlatformLookup();

private:
    void EntriesAdded(int first, int last);
    void CurrentChanged(int index);

    QComboBox *portList;
    Lookup lookup;
};
