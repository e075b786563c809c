// Test runner: one QApplication on the offscreen platform for all tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "Aparencia.h"
#include "EntradaTexto.h"
#include "Inicio.h"
#include "Janelas.h"
#include "TeclasAcesso.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  Aparencia::Prepara();  // the fonts and Qt's texts the program has, so tests measure what it shows
  Janelas::InstalaEstilo();  // the program's style, as its main sets it before any window
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  EntradaTexto::InstalaEmTodas();  // the rules of every text box
  TeclasAcesso::Instala();         // the access keys, as the program installs them at start-up
  Inicio::InstalaPassagens();      // the windows the sign-in windows lead to
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
