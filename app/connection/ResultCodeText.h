#pragma once
// The user's words for the instrument library's result codes.
#include <string>

// English source text of a result code; "Unknown error" for codes outside the table.
const char* ResultCodeSource(int code);
// The same, translated in scope "Global" (UTF-8).
std::string ResultCodeText(int code);
