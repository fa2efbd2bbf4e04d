// Help → Manual and Help → Troubleshooting: the user's manual, a document of
// its own in the window's language with its pictures, compiled into the tool
// so that it matches the version at hand, shown in a window of its own beside
// the main window.
#pragma once

#include <QString>
#include <QUrl>

class QTextBrowser;
class QTextDocument;
class QWidget;

class Manual
{
public:
    // The manual in the language of the installed translation.
    static QUrl Source();
    // The anchor of the troubleshooting section in that language.
    static QString TroubleshootingAnchor();

    // A heading's anchor, as Markdown viewers make it: lower case, letters,
    // digits, hyphens and underscores kept, blanks made hyphens.
    static QString Anchor(const QString &heading);
    // Gives every heading of `document` its anchor, so that links to
    // "#anchor" find it.
    static void NameHeadings(QTextDocument *document);
    // Draws the pictures of `document` no wider than `width`: a screenshot of
    // the whole window fits the manual's window.
    static void FitPictures(QTextDocument *document, int width);

    // Opens (or raises) the manual window over `parent`, scrolled to
    // `anchor` or to the top.
    static void Show(QWidget *parent, const QString &title, const QString &anchor = QString());
    // Where a link of the manual leads: an anchor scrolls, a web address
    // opens outside, anything else is not followed.
    static void Follow(QTextBrowser *browser, const QUrl &link);
};
