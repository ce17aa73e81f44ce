/*
 * Reads a command line through getopt_long and turns the way it ended into an exit code.
 * leerLineaDeOrdenes() builds getopt's tables from the program's options, hands each option found
 * to tomar, and collects the operands last; finDeLectura() then prints what that result calls for.
 * getopt keeps its place in global variables, so readings must not overlap, and tomar must not
 * start another.
 */
#include "formato/ordenes.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The values getopt_long returns for the long options: past any char.
constexpr int kPrimeraLarga = 256;
// 255 lies just below the values of the table's long options, which start at 256, so --version
// cannot be taken for one of them.
constexpr int kVersion = kPrimeraLarga - 1;

std::string nombreDe(const OpcionDeOrden& o) {
  return o.larga != nullptr ? std::string("--") + o.larga : std::string("-") + o.corta;
}

// An option written as `escrita` that getopt_long did not take: one that
// begins several, or none.
std::string desconocida(const std::string& escrita, std::vector<OpcionDeOrden> opciones) {
  if (escrita.compare(0, 2, "--") != 0) return "opcion desconocida '" + escrita + "'";
  // Without '=' the length is npos - 2, which substr cuts to the end of the text; '--fo=3' gives 4
  // - 2 = 2 characters, 'fo'.
  const std::string nombre = escrita.substr(2, escrita.find('=') - 2);
  // Every program has these two, so they count as candidates too: beside an option 'verbose',
  // '--ver' is ambiguous with --version.
  opciones.push_back({"help", 'h', false});
  opciones.push_back({"version", 0, false});
  std::string candidatas;
  int cuantas = 0;
  for (const OpcionDeOrden& o : opciones) {
    if (o.larga == nullptr || std::strncmp(o.larga, nombre.c_str(), nombre.size()) != 0) continue;
    candidatas += (cuantas++ == 0 ? "" : ", ") + nombreDe(o);
  }
  if (cuantas > 1) return "'--" + nombre + "' es ambigua: puede ser " + candidatas;
  return "opcion desconocida '" + escrita.substr(0, escrita.find('=')) + "'";
}

}  // namespace

int finDeLectura(const LecturaDeOrden& lectura, const char* programa, const char* version,
                 const char* uso, const char* ayuda) {
  switch (lectura.fin) {
    case LecturaDeOrden::Fin::kAyuda:
      std::printf("%s%s", uso, ayuda);
      // Output may be buffered, so a failed write can show only when it is flushed.
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    case LecturaDeOrden::Fin::kVersion:
      std::printf("%s %s\n", programa, version);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    case LecturaDeOrden::Fin::kError:
      std::fprintf(stderr, "%s: %s\n%s", programa, lectura.error.c_str(), uso);
      return 2;
    case LecturaDeOrden::Fin::kSeguir:
      break;
  }
  return -1;
}

LecturaDeOrden leerLineaDeOrdenes(
    int argc, const char* const* argv, const std::vector<OpcionDeOrden>& opciones,
    const std::function<std::string(std::size_t, const std::string&)>& tomar) {
  // A leading ':' makes a missing value ':' rather than '?'.
  std::string cortas = ":h";
  std::vector<option> largas;
  for (std::size_t k = 0; k < opciones.size(); ++k) {
    const OpcionDeOrden& o = opciones[k];
    if (o.corta != 0) cortas += std::string(1, o.corta) + (o.conValor ? ":" : "");
    // The value carries the index: the option at k = 2 returns 258, and 258 - 256 leads back to
    // it.
    if (o.larga != nullptr) {
      largas.push_back({o.larga, o.conValor ? required_argument : no_argument, nullptr,
                        kPrimeraLarga + static_cast<int>(k)});
    }
  }
  largas.push_back({"help", no_argument, nullptr, 'h'});
  largas.push_back({"version", no_argument, nullptr, kVersion});
  largas.push_back({nullptr, 0, nullptr, 0});
  // getopt_long reorders the array it is given: a copy, so that the
  // caller's argv stays as the user wrote it.
  std::vector<char*> copia(static_cast<std::size_t>(argc) + 1, nullptr);
  for (int i = 0; i < argc; ++i) copia[static_cast<std::size_t>(i)] = const_cast<char*>(argv[i]);
  LecturaDeOrden r;
  auto fallar = [&](const std::string& error) {
    r.fin = LecturaDeOrden::Fin::kError;
    r.error = error;
    return r;
  };
  optind = 0;  // glibc: start afresh, whatever an earlier reading left
  opterr = 0;
  for (;;) {
    const int c = getopt_long(argc, copia.data(), cortas.c_str(), largas.data(), nullptr);
    if (c == -1) break;
    if (c == 'h') {
      r.fin = LecturaDeOrden::Fin::kAyuda;
      return r;
    }
    if (c == kVersion) {
      r.fin = LecturaDeOrden::Fin::kVersion;
      return r;
    }
    const std::string escrita =
        optind > 0 && optind <= argc ? copia[static_cast<std::size_t>(optind - 1)] : "";
    std::size_t k = opciones.size();
    // On an error getopt leaves the option in optopt: its letter, its long value, or 0 for a long
    // name it could not settle.
    const int cual = c == '?' || c == ':' ? optopt : c;
    if (cual >= kPrimeraLarga) {
      k = static_cast<std::size_t>(cual - kPrimeraLarga);
    } else {
      for (std::size_t j = 0; j < opciones.size(); ++j) {
        // The test for 0 keeps an unsettled long name from matching the entries that have no
        // letter, whose corta is 0 as well.
        if (cual != 0 && opciones[j].corta == cual) k = j;
      }
    }
    if (c == ':') {
      // A long option is named in full even if a prefix was typed, '--obj' as '--objetivo'; a
      // short one by its letter.
      const std::string nombre = k < opciones.size() && escrita.compare(0, 2, "--") == 0
                                     ? nombreDe(opciones[k])
                                     : std::string("-") + static_cast<char>(cual);
      return fallar("a '" + nombre + "' le falta su valor");
    }
    if (c == '?') {
      // A known long option is '?' only when given a value it does not take.
      if (cual != 0 && escrita.compare(0, 2, "--") == 0) {
        const std::string nombre = k < opciones.size() ? nombreDe(opciones[k])
                                   : cual == 'h'       ? "--help"
                                                       : "--version";
        return fallar("'" + nombre + "' no lleva valor");
      }
      if (cual != 0 && escrita.compare(0, 2, "--") != 0)
        return fallar("opcion desconocida '-" + std::string(1, static_cast<char>(cual)) + "'");
      return fallar(desconocida(escrita, opciones));
    }
    // tomar runs as each option is met, so those before an error or a later --help have already
    // been taken; a repeated option reaches it each time.
    const std::string error = tomar(k, optarg != nullptr ? optarg : "");
    if (!error.empty()) return fallar(error);
  }
  // By now the operands stand together at the end of the copy, in their order: 'a --csv b' has
  // become '--csv a b'.
  for (int i = optind; i < argc; ++i) r.operandos.push_back(copia[static_cast<std::size_t>(i)]);
  return r;
}
