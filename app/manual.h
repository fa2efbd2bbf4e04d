// Help → Manual and Help → Troubleshooting: the user's part of the README,
// compiled into the tool so that it matches the version at hand, shown in a
// window of its own beside the main window.
#pragma once

#include <QString>

class QWidget;

class Manual
{
public:
    // The user's part of `readme` (Markdown): everything before the
    // developers' section.
    static QString UserPart(const QString &readme);
    // The first section whose heading names troubleshooting, down to the next
    // heading of its level or above; the whole user part when there is none.
    static QString Troubleshooting(const QString &readme);
    // The README compiled into the tool.
    static QString Readme();

    // Opens (or raises) the manual window over `parent` with `markdown`.
    static void Show(QWidget *parent, const QString &title, const QString &markdown);
};
