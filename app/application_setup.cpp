// The tool's icon and the loading of its translations.
#include "app/application_setup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts, such as the Yes and No of the confirmation boxes.
void InstallQtTranslator(QCoreApplication &application, const QString &language)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void SetUpApplication(QApplication &application)
{
    QApplication::setWindowIcon(ApplicationIcon());
    // A language the tool does not speak gets the English texts, with their
    // English plural forms ("1 setting", "2 settings").
    if (!InstallTranslators(application, QLocale::system()))
        InstallTranslators(application, QLocale(QLocale::English));
}

bool InstallTranslators(QCoreApplication &application, const QLocale &locale,
                        const QString &directory)
{
    auto *translator = new QTranslator(&application);
    // The template without a language is found for every locale; it
    // translates nothing and is left out.
    if (!translator->load(locale, QStringLiteral("zyb_configurator"), QStringLiteral("_"),
                          directory) ||
        translator->isEmpty()) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Qt's texts follow only a language the tool itself speaks, so that an
    // English window never shows the buttons of its boxes in another language.
    InstallQtTranslator(application, translator->language());
    return true;
}

QIcon ApplicationIcon()
{
    QIcon icon;
    const QStringList sizes =
        QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("zyb-configurator-*.png")});
    for (const QString &file : sizes)
        icon.addFile(QStringLiteral(":/icons/") + file);
    return icon;
}
