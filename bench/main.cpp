// The bench for the simulated expander bus: start it beside the program; it
// finds the bus through I2CBUS_SIM_SHM, as the driver does.
#include <QApplication>

#include <cstdio>

#include "bench_window.h"
#include "standard_descriptors.h"

int main(int argc, char** argv)
{
    i2cbus::openClosedStandardDescriptors();
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0] != "--unless-served")) {
        std::fputs("usage: i2cbench [--unless-served]\n", stderr);
        return 2;
    }
    bench::BenchWindow window(i2csim::shared::regionName(),
        arguments.isEmpty() ? bench::BenchWindow::Second::ShowsTheBus : bench::BenchWindow::Second::Ends);
    if (!window.ending()) window.show();
    return application.exec();
}
