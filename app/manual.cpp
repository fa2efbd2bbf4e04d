// The manual window and the parts of the README it shows.
#include "app/manual.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

int HeadingLevel(const QString &line)
{
    int level = 0;
    while (level < line.size() && line[level] == QLatin1Char('#'))
        ++level;
    return level > 0 && level < line.size() && line[level] == QLatin1Char(' ') ? level : 0;
}

} // namespace

QString Manual::UserPart(const QString &readme)
{
    const QStringList lines = readme.split(QLatin1Char('\n'));
    QStringList kept;
    for (const QString &line : lines) {
        if (HeadingLevel(line) > 0 && line.contains(QLatin1String("For developers")))
            break;
        kept.append(line);
    }
    return kept.join(QLatin1Char('\n'));
}

QString Manual::Troubleshooting(const QString &readme)
{
    const QString user = UserPart(readme);
    const QStringList lines = user.split(QLatin1Char('\n'));
    QStringList section;
    int level = 0;
    for (const QString &line : lines) {
        const int heading = HeadingLevel(line);
        if (level == 0) {
            if (heading > 0 &&
                line.contains(QLatin1String("Troubleshooting"), Qt::CaseInsensitive)) {
                level = heading;
                section.append(line);
            }
            continue;
        }
        if (heading > 0 && heading <= level)
            break;
        section.append(line);
    }
    return section.isEmpty() ? user : section.join(QLatin1Char('\n'));
}

QString Manual::Readme()
{
    QFile file(QStringLiteral(":/manual/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void Manual::Show(QWidget *parent, const QString &title, const QString &markdown)
{
    auto *window = parent->findChild<QDialog *>(QStringLiteral("manualWindow"));
    if (!window) {
        window = new QDialog(parent);
        window->setObjectName(QStringLiteral("manualWindow"));
        auto *browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("manualBrowser"));
        browser->setOpenExternalLinks(true);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(browser);
        layout->addWidget(buttons);
        // A laptop screen holds the window with room to spare.
        const QScreen *screen =
            parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
        window->resize(QSize(760, 640).boundedTo(available * 0.9));
    }
    window->setWindowTitle(title);
    window->findChild<QTextBrowser *>(QStringLiteral("manualBrowser"))->setMarkdown(markdown);
    window->show();
    window->raise();
    window->activateWindow();
}
