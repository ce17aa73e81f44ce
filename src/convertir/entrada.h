#pragma once

#include <cstdio>
#include <string>

// Opens the record file `ruta` for the readers, which go back and forth in
// it, past a UTF-8 byte-order mark at its start: a pipe, /dev/stdin or a
// file that begins with such a mark is copied first, without it, to an
// unnamed temporary file that disappears when closed. With `deCorrido` the
// file is to be read once from its start to its end, and a pipe is read as
// it comes, its mark dropped. Returns nullptr with the reason in Spanish in
// `error` for a name that does not exist or cannot be read, a folder, or a
// copy that fails (a full disk).
std::FILE* abrirRegistro(const std::string& ruta, std::string& error, bool deCorrido = false);
