// The serial driver as the program's port.dll on a machine without the port.
// COM1 and COM2 are pointed at devices that do not exist before the window
// is made: /dev/ttyS0 may be this machine's console. Every command and
// mode runs, and the driver says once, on standard error, why it failed.
#include "hardening_test.h"
#include "modal_boxes.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Standard error goes to a file while it lives; Qt's own messages are kept
// out of it, so that what remains is the driver's.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
        previousHandler_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            std::fprintf(stdout, "Qt: %s\n", qPrintable(text));
        });
    }

    ~StandardErrorCapture()
    {
        stop();
        std::fclose(file_);
    }

    void stop()
    {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        qInstallMessageHandler(previousHandler_);
    }

    std::vector<std::string> lines() const
    {
        std::rewind(file_);
        std::vector<std::string> lines;
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, file_)) lines.emplace_back(buffer);
        return lines;
    }

private:
    FILE* file_;
    int saved_;
    QtMessageHandler previousHandler_ = nullptr;
};

struct Port {
    bool com1;
    const char* device;
};

void PrintTo(const Port& port, std::ostream* out)
{
    *out << (port.com1 ? "COM1 at " : "COM2 at ") << port.device;
}

} // namespace

class SerialWithoutPort : public HardeningTest, public ::testing::WithParamInterface<Port> {
protected:
    void SetUp() override
    {
        setenv("I2CBUS_COM1", "/nonexistent/ttyCom1", 1);
        setenv("I2CBUS_COM2", "/nonexistent/ttyCom2", 1);
        HardeningTest::SetUp();
    }
};

TEST_P(SerialWithoutPort, EveryCommandAndModeRunsAndOneLineSaysWhyThePortDidNotOpen)
{
    ModalBoxes boxes;
    StandardErrorCapture capture;
    form->RadioCom1->SetChecked(GetParam().com1);
    click(form->Button1);
    click(form->ButtonWrite);
    click(form->ButtonRead);
    runMode(form->CheckBoxCount, 2);
    runMode(form->CheckBoxRead, 2);
    capture.stop();

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(
        lines[0].find(std::string(GetParam().device) + ": cannot open: " + std::strerror(ENOENT)), std::string::npos)
        << lines[0];
    EXPECT_EQ(form->PortNumber, GetParam().com1 ? 1 : 2);
    EXPECT_TRUE(boxes.shown().empty());
    // Without a port the driver reads a released line: no device, all ones.
    EXPECT_EQ(form->Edit1->Text(), "11111111 -> 255");
    EXPECT_EQ(form->StatusBar1->Text(), kUnacknowledgedRead);
}

INSTANTIATE_TEST_SUITE_P(Ports, SerialWithoutPort,
    ::testing::Values(Port{true, "/nonexistent/ttyCom1"}, Port{false, "/nonexistent/ttyCom2"}),
    [](const auto& info) { return std::string(info.param.com1 ? "Com1" : "Com2"); });
