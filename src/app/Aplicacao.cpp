/*
 * Wraps QApplication::notify in a catch-all that logs the event type and receiver class, then
 * treats the event as unhandled. Only ProgramaEncerrado passes through.
 */
#include "Aplicacao.h"

#include "ConectaADO.h"
#include "GravaErros.h"

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
  try {
    return QApplication::notify(receptor, evento);
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Evento %1 de %2")
                              .arg(static_cast<int>(evento->type()))
                              .arg(receptor ? QString::fromLatin1(receptor->metaObject()->className()) : QString()),
                          QStringLiteral("Ocorreu um erro inesperado; a operação não foi concluída."));
    // False tells Qt the event was not handled.
    return false;
  }
}
