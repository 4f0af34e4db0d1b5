// The one modal box that every message of the program goes through.
#pragma once

#include "winapi.h"

#include <string>

// Shows text under caption with one OK button, the stop icon where the style
// asks for it; runs a modal loop until it is dismissed.
int ShowModalBox(const std::string& text, const std::string& caption, UINT style);
