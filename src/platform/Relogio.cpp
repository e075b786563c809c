/*
 * Holds the program's clock, its pauses and its event yielding in module globals. Tests fix or
 * advance the clock and hook the pauses and the blocking work. Pausa and AntesDeBloquear put the
 * windows on the screen before the wait or the hook runs.
 */
#include "Relogio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <optional>

#include "Janelas.h"

namespace {
std::optional<QDateTime> g_fixo;
bool g_pausas = true;
std::function<void(int)> g_ganchoPausa;
std::function<void()> g_ganchoBloqueio;
}  // namespace

namespace Relogio {
QDateTime Agora() {
  if (g_fixo) return *g_fixo;
  QDateTime d = QDateTime::currentDateTime();
  // Milliseconds are dropped so Agora is to the whole second: 10:15:30.742 reads 10:15:30.
  d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
  return d;
}
QDate Hoje() { return Agora().date(); }
QTime Hora() { return Agora().time(); }
// Qt's Monday = 1 ... Sunday = 7 becomes Sunday = 1 ... Saturday = 7: Sunday gives 7 % 7 + 1 = 1,
// and Saturday gives 6 % 7 + 1 = 7.
int DiaDaSemana(const QDate& d) { return d.dayOfWeek() % 7 + 1; }
int DiaDaSemana() { return DiaDaSemana(Hoje()); }
void Fixa(const QDateTime& momento) { g_fixo = momento; }
void Avanca(qint64 segundos) {
  if (g_fixo) g_fixo = g_fixo->addSecs(segundos);
}
void Libera() { g_fixo.reset(); }
bool Fixo() { return g_fixo.has_value(); }
qint64 Instante() {
  if (g_fixo) return g_fixo->toMSecsSinceEpoch();
  static QElapsedTimer desdeOInicio;
  if (!desdeOInicio.isValid()) desdeOInicio.start();
  return desdeOInicio.elapsed();
}
}  // namespace Relogio

void Pausa(int ms) {
  if (ms <= 0) return;
  // The screen is flushed only when something sees the pause: a real sleep or the test hook.
  if (g_pausas || g_ganchoPausa) Janelas::MostraAgora();
  if (g_ganchoPausa) g_ganchoPausa(ms);
  if (g_pausas) QThread::msleep(static_cast<unsigned long>(ms));
}
void DefinePausas(bool ligadas) { g_pausas = ligadas; }
void DefineGanchoPausa(std::function<void(int)> gancho) { g_ganchoPausa = std::move(gancho); }

void AntesDeBloquear() {
  Janelas::MostraAgora();
  if (g_ganchoBloqueio) g_ganchoBloqueio();
}
void DefineGanchoBloqueio(std::function<void()> gancho) { g_ganchoBloqueio = std::move(gancho); }

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

namespace {
qint64 g_intervaloCessao = 50;
}  // namespace

void DefineIntervaloCessao(int ms) { g_intervaloCessao = ms; }

void CedeSeDevido() {
  const qint64 intervalo = g_intervaloCessao;
  static QElapsedTimer desdeCessao;  // since the last yield or the loop's start
  static QElapsedTimer desdeChamada;
  // A gap longer than the interval starts a new loop and restarts its timer, so a short loop never
  // yields. With 50 ms and calls 10 ms apart, events are processed once 50 ms have passed since
  // the loop's first call.
  if (!desdeChamada.isValid() || desdeChamada.elapsed() > intervalo) desdeCessao.start();
  desdeChamada.start();
  if (desdeCessao.elapsed() >= intervalo) {
    DoEvents();
    desdeCessao.start();
  }
}
