// The manual window: the document in the window's language, its headings'
// anchors, and where its links lead.
#include "app/manual.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The manual's window is 760 wide at most; its text is a little narrower.
constexpr int manualPictureWidth = 680;

} // namespace

// With no translation installed, translate returns the source text, so the address is
// qrc:/manual/manual/manual.md. Show compares this address with the loaded one to notice a change
// of language.
QUrl Manual::Source()
{
    // The translation names the manual of its language; a language without
    // one gets the English manual.
    const QString name = QCoreApplication::translate(
        "ZYB_Configurator", "manual.md", "the file name of the manual in this language");
    return QUrl(QStringLiteral("qrc:/manual/manual/") + name);
}

QString Manual::TroubleshootingAnchor()
{
    // The heading goes through the same Anchor as in NameHeadings, so the translated text here
    // must match the heading in that language's manual, or the anchor finds nothing.
    return Anchor(QCoreApplication::translate("ZYB_Configurator", "Troubleshooting",
                                              "the manual's heading of its troubleshooting"));
}

QString Manual::Anchor(const QString &heading)
{
    QString anchor;
    // "Pumps A & B" becomes "pumps-a--b": the ampersand is dropped, but the blanks on both sides
    // of it each leave a hyphen. Two headings with the same text get the same anchor, as no number
    // is added.
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor.append(c);
        else if (c == QLatin1Char(' '))
            anchor.append(QLatin1Char('-'));
    }
    return anchor;
}

void Manual::NameHeadings(QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Level 0 marks a block that is no heading.
        if (block.blockFormat().headingLevel() == 0)
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat named;
        named.setAnchor(true);
        // The format holds nothing but the anchor, and merging it leaves the heading's font and
        // size as they are.
        named.setAnchorNames({Anchor(block.text())});
        cursor.mergeCharFormat(named);
    }
}

void Manual::FitPictures(QTextDocument *document, int width)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            // The size of the picture itself decides, not a size its format may already carry.
            const QImage image =
                document->resource(QTextDocument::ImageResource, QUrl(picture.name()))
                    .value<QImage>();
            // A picture that could not be loaded has no width to divide by below, and one that
            // already fits keeps its size.
            if (image.isNull() || image.width() <= width)
                continue;
            picture.setWidth(width);
            // The height follows in proportion: 1360 by 800 at a width of 680 becomes 400 high.
            // The double keeps the division from being cut to whole numbers early.
            picture.setHeight(double(image.height()) * width / image.width());
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // The format started as a copy of the fragment's own, so replacing it keeps the
            // picture's name. The selection spans just this fragment, which leaves the text beside
            // it alone.
            cursor.setCharFormat(picture);
        }
    }
}

void Manual::Follow(QTextBrowser *browser, const QUrl &link)
{
    // Only a bare "#anchor" counts as a place in this document; a link that also names a file
    // falls through to the scheme check, where a relative one has no scheme and is ignored.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        browser->scrollToAnchor(link.fragment());
        return;
    }
    const QString scheme = link.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
        scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(link);
    // A file beside the manual is not part of the tool: it is not shown in
    // place of the manual.
}

void Manual::Show(QWidget *parent, const QString &title, const QString &anchor)
{
    // Each parent has one manual window, found again by its object name. Closing merely hides it,
    // so the document stays loaded for the next call; renaming either object here would break the
    // lookup.
    auto *window = parent->findChild<QDialog *>(QStringLiteral("manualWindow"));
    QTextBrowser *browser = nullptr;
    if (!window) {
        window = new QDialog(parent);
        window->setObjectName(QStringLiteral("manualWindow"));
        browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("manualBrowser"));
        // The links are followed here, so that none replaces the manual.
        browser->setOpenLinks(false);
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                         [browser](const QUrl &link) { Follow(browser, link); });
        // The Close button has the reject role, which is why rejected is the signal to connect.
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(browser);
        layout->addWidget(buttons);
        // A laptop screen holds the window with room to spare.
        const QScreen *screen =
            parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
        // At most nine tenths of the screen are used: the fallback of 800 by 600 gives a window of
        // 720 by 540.
        window->resize(QSize(760, 640).boundedTo(available * 0.9));
    } else {
        browser = window->findChild<QTextBrowser *>(QStringLiteral("manualBrowser"));
    }
    window->setWindowTitle(title);
    const QUrl source = Source();
    // Loading replaces the document's contents, and with them the anchors and picture sizes, so
    // both are made anew after each load and kept while the address stays the same.
    if (browser->source() != source) {
        browser->setSource(source, QTextDocument::MarkdownResource);
        NameHeadings(browser->document());
        FitPictures(browser->document(), manualPictureWidth);
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (anchor.isEmpty())
        browser->verticalScrollBar()->setValue(0);
    else
        browser->scrollToAnchor(anchor);
}
