// What a process entry sets up before it builds the window: the tool's icon
// and the translation for the user's language.
#pragma once

#include <QString>

class QApplication;
class QCoreApplication;
class QIcon;
class QLocale;

// Where the translations compiled into the tool lie.
inline const QString builtInTranslations = QStringLiteral(":/i18n");

// The icon for the window and the translation for the computer's locale.
void SetUpApplication(QApplication &application);

// Installs the tool's translation for `locale` from `directory`, and Qt's own
// for the same language when the computer has it. False when `directory`
// holds no translation of any text for that locale; nothing is then installed.
bool InstallTranslators(QCoreApplication &application, const QLocale &locale,
                        const QString &directory = builtInTranslations);

// The tool's drawing in every size shipped.
QIcon ApplicationIcon();
