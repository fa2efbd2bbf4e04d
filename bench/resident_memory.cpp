// The resident set size, from /proc/self/statm (Linux).
#include "resident_memory.h"

#include <QFile>
#include <QList>
#include <unistd.h>

// Multiplies the second field of the kernel's page counts by the page size; 25600 pages of 4096
// bytes make 104.9 decimal megabytes.
double ResidentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? double(pages[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1e6
                            : 0;
}
