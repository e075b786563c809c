// Test runner: one QApplication on the offscreen platform for all tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "Aparencia.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "Inicio.h"
#include "Janelas.h"
#include "TeclasAcesso.h"

// Under the sanitizers (the build with CANTILUZ_SANITIZE) every report ends
// the test process with a failure. Leaks are not looked for: Qt and fontconfig
// keep caches for the whole process (fonts, styles, translations, the
// platform plugin) and free them never, which the leak check would report at
// every exit. The options are built in, so that running a test binary by hand
// or listing its tests behaves as under ctest; ASAN_OPTIONS and UBSAN_OPTIONS
// in the environment still add to them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:halt_on_error=1:abort_on_error=0:exitcode=1:detect_stack_use_after_return=1:"
         "strict_init_order=1:check_initialization_order=1";
}
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1:exitcode=1"; }
#endif

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  Aparencia::Prepara();  // the fonts and Qt's texts the program has, so tests measure what it shows
  Janelas::InstalaEstilo();  // the program's style, as its main sets it before any window
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  EntradaTexto::InstalaEmTodas();  // the rules of every text box
  Foco::Instala();                 // entering a control, and a box entered by a click
  TeclasAcesso::Instala();         // the access keys, as the program installs them at start-up
  Inicio::InstalaPassagens();      // the windows the sign-in windows lead to
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
