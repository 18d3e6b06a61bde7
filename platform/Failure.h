#pragma once

// Failures as the program says them.

#include <exception>
#include <string>
#include <string_view>

namespace ui {

// What an exception says.
std::string MessageOf(std::exception_ptr error);

// Says a failure in one line on stderr, after the name the program was started by.
void Complain(std::string_view message);
void SetProgramName(std::string_view commandName);

} // namespace ui
