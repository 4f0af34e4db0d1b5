// add_window_test names this file relative to the folder that calls it.
#include "../../support/qt_test_main.cpp"
