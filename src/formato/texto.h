#pragma once

#include <cstdarg>
#include <string>

// printf into a string, of any length.
std::string formato(const char* plantilla, ...) __attribute__((format(printf, 1, 2)));
std::string formatoLista(const char* plantilla, va_list argumentos);
