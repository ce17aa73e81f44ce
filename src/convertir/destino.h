#pragma once

#include <string>

// A record is never replaced by a conversion, not even with -f: `-f *.AT2`
// would name a second record as the destination, and the record itself may
// be named twice. Returns why `destino` may not be written when converting
// `origen` (it is the same file however named, or a record of a format
// the converters read), or nothing when it may.
std::string destinoProhibido(const std::string& origen, const std::string& destino);
