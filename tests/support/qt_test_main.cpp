// Test programs that build windows: the platform's application object exists
// before any test, on the offscreen platform unless another is chosen.
#include "forms.h"
#include "modal_boxes.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char** argv)
{
    // Test discovery runs this without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication platform(argc, argv);
    // A box that no test answers would wait for a person for ever.
    ModalBoxes forgotten(5000);
    forgotten.onAnswer = [] { ADD_FAILURE() << "a message box stayed unanswered"; };
    return RUN_ALL_TESTS();
}
