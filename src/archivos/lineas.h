#pragma once

#include <cstdio>
#include <string>

// Reads one physical line of `archivo` into `linea`, without its line end
// (a "\r" before it included), keeping at most `maximo` characters so that
// memory stays bounded whatever the file holds; `larga` tells that more
// were dropped. Returns false when nothing was left to read or the read
// failed (std::ferror tells which): `linea` holds nothing of use then.
bool leerLineaAcotada(std::FILE* archivo, std::string& linea, std::size_t maximo, bool& larga);
