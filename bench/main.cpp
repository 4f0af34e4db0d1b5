// The bench for the simulated expander bus: start it beside the program; it
// finds the bus through I2CBUS_SIM_SHM, as the driver does.
#include <QApplication>

#include "bench_window.h"
#include "standard_descriptors.h"

int main(int argc, char** argv)
{
    OpenClosedStandardDescriptors();
    QApplication application(argc, argv);
    BenchWindow window(i2csim::shared::regionName());
    window.show();
    return application.exec();
}
