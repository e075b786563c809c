// Entry point of the program: the settings' short-date format, then the
// start-up procedure.
#include <QApplication>
#include <QLocale>

#include "EntradaTexto.h"

#include "ConectaADO.h"
#include "Config.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Cantiluz");
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  EntradaTexto::InstalaEmTodas();  // the rules of every text box
  Config::FormatoDataCurta();  // reads the settings file (created with defaults when missing)
  return ConectaADO::Main();
}
