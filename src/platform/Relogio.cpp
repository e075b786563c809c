#include "Relogio.h"

#include <QCoreApplication>
#include <QThread>
#include <optional>

namespace {
std::optional<QDateTime> g_fixo;
bool g_pausas = true;
}  // namespace

namespace Relogio {
QDateTime Agora() {
  if (g_fixo) return *g_fixo;
  QDateTime d = QDateTime::currentDateTime();
  d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
  return d;
}
QDate Hoje() { return Agora().date(); }
QTime Hora() { return Agora().time(); }
int DiaDaSemana(const QDate& d) { return d.dayOfWeek() % 7 + 1; }
int DiaDaSemana() { return DiaDaSemana(Hoje()); }
void Fixa(const QDateTime& momento) { g_fixo = momento; }
void Avanca(qint64 segundos) {
  if (g_fixo) g_fixo = g_fixo->addSecs(segundos);
}
void Libera() { g_fixo.reset(); }
bool Fixo() { return g_fixo.has_value(); }
}  // namespace Relogio

void Pausa(int ms) {
  if (g_pausas && ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}
void DefinePausas(bool ligadas) { g_pausas = ligadas; }

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
