// The folder the file dialogs start in: the one a file was last saved to or
// loaded from, whichever dialog it was. Copies share one folder, so that
// each feature keeps a copy and all of them follow the last choice.
#pragma once

#include <QString>
#include <memory>

class LastFolder
{
public:
    LastFolder &operator=(const QString &newFolder)
    {
        *folder = newFolder;
        return *this;
    }
    // Empty until a file is chosen: the dialogs then start in the working folder.
    operator QString() const { return *folder; }

private:
    std::shared_ptr<QString> folder = std::make_shared<QString>();
};
