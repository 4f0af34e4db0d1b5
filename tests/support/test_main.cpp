// Test programs that build windows: the platform's application object exists
// before any test.
#include "forms.h"
#include "modal_boxes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    prepareTestPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    TApplication platform(argc, argv);
    // A box that no test answers would wait for a person for ever.
    ModalBoxes forgotten(5000);
    forgotten.onAnswer = [] { ADD_FAILURE() << "a message box stayed unanswered"; };
    return RUN_ALL_TESTS();
}
