// Process entry of the ZYBv2 configuration tool.
#include "app/application_setup.h"
#include "app/zyb_configurator.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Before the window: its form takes its texts from the translation once.
    SetUpApplication(application);
    ZYB_Configurator window;
    window.show();
    return application.exec();
}
