// Process entry of the ZYBv2 configuration tool.
#include "app/zyb_configurator.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    ZYB_Configurator window;
    window.show();
    return application.exec();
}
