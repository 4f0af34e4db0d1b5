// An address byte as the window shows it: "0x4A".
#pragma once

#include <cstdint>
#include <string>

std::string AddressText(int32_t address);
