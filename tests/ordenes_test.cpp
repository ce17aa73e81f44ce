// The one reader of every program's command line: GNU's conventions, and
// the same words for the same slips.
#include "formato/ordenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a reading gave, as one line: each option taken, then the operands,
// or how it ended.
std::string leer(std::vector<const char*> argumentos) {
  const std::vector<OpcionDeOrden> opciones = {{"objetivo", 0, true}, {"fourier", 0, false},
                                               {"fuente", 0, true},   {"silencioso", 'q', false},
                                               {nullptr, 'j', true},  {"historias", 0, false}};
  argumentos.insert(argumentos.begin(), "programa");
  std::string tomadas;
  const LecturaDeOrden l =
      leerLineaDeOrdenes(static_cast<int>(argumentos.size()), argumentos.data(), opciones,
                         [&](std::size_t k, const std::string& valor) {
                           if (valor == "malo") return std::string("valor malo");
                           tomadas += std::to_string(k) + "=" + valor + " ";
                           return std::string();
                         });
  switch (l.fin) {
    case LecturaDeOrden::Fin::kAyuda:
      return "ayuda";
    case LecturaDeOrden::Fin::kVersion:
      return "version";
    case LecturaDeOrden::Fin::kError:
      return "error: " + l.error;
    case LecturaDeOrden::Fin::kSeguir:
      break;
  }
  for (const std::string& o : l.operandos) tomadas += "[" + o + "]";
  return tomadas;
}

TEST(Ordenes, LasConvencionesDeGnu) {
  const std::pair<std::vector<const char*>, const char*> casos[] = {
      {{}, ""},
      {{"--objetivo=asce7:SDS=1", "a"}, "0=asce7:SDS=1 [a]"},
      {{"--objetivo", "asce7:SDS=1", "a"}, "0=asce7:SDS=1 [a]"},
      {{"a", "--fou", "b"}, "1= [a][b]"},
      {{"--obj=x"}, "0=x "},
      {{"-qj4", "a"}, "3= 4=4 [a]"},
      {{"-j", "4"}, "4=4 "},
      {{"--", "--fourier", "-q"}, "[--fourier][-q]"},
      {{"-"}, "[-]"},
      {{"--objetivo", "--fourier"}, "0=--fourier "},
      {{"-h", "--xyz"}, "ayuda"},
      {{"--help"}, "ayuda"},
      {{"--vers"}, "version"},
      {{"--objetivo"}, "error: a '--objetivo' le falta su valor"},
      {{"-q", "--obj"}, "error: a '--objetivo' le falta su valor"},
      {{"-j"}, "error: a '-j' le falta su valor"},
      {{"--xyz=3", "a"}, "error: opcion desconocida '--xyz'"},
      {{"-qx"}, "error: opcion desconocida '-x'"},
      {{"--f", "a"}, "error: '--f' es ambigua: puede ser --fourier, --fuente"},
      {{"--h"}, "error: '--h' es ambigua: puede ser --historias, --help"},
      {{"--fourier=3"}, "error: '--fourier' no lleva valor"},
      {{"--help=3"}, "error: '--help' no lleva valor"},
      {{"--objetivo=malo", "--xyz"}, "error: valor malo"},
  };
  for (const auto& [argumentos, esperado] : casos) {
    std::string linea;
    for (const char* a : argumentos) linea += std::string(a) + " ";
    SCOPED_TRACE(linea);
    EXPECT_EQ(leer(argumentos), esperado);
  }
}

// A reading starts afresh whatever the one before left, and leaves the
// caller's arguments in their order.
TEST(Ordenes, CadaLecturaDeNuevoYSinTocarArgv) {
  const std::vector<OpcionDeOrden> opciones = {{"fourier", 0, false}};
  std::vector<const char*> argv = {"programa", "a", "--fourier", "b"};
  for (int vez = 0; vez < 2; ++vez) {
    const LecturaDeOrden l = leerLineaDeOrdenes(
        4, argv.data(), opciones, [](std::size_t, const std::string&) { return std::string(); });
    EXPECT_EQ(l.operandos, (std::vector<std::string>{"a", "b"}));
  }
  EXPECT_STREQ(argv[1], "a");
  EXPECT_STREQ(argv[2], "--fourier");
}

}  // namespace
