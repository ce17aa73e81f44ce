#pragma once

#include <cstdio>
#include <string>

// The file one component is written to when the command line names
// `destino`: a folder takes the accelerogram file inside it.
std::string destinoDeArchivo(const std::string& destino);

// Why converting `origen` may not write `destino`, or "" when it may. A
// name that does not exist, a device or a FIFO may be written. A file that
// exists is replaced only with `reemplazar`, and only when it is empty or
// already an accelerogram file in the form the converters write: never the
// record itself however named (a link, `sub/..`), nor any other file, be it
// a record of any network, its spectra or a text, even with -f.
std::string destinoProhibido(const std::string& origen, const std::string& destino,
                             bool reemplazar);

// Whether `archivo` is, from its start, an accelerogram file in the form
// the converters write: comment lines beginning with '%', then an
// identification line, an interval and one number a line (blank lines
// allowed). When it is not, `porQue` says where it departs from it.
bool tieneFormaDeAceleraciones(std::FILE* archivo, std::string& porQue);
