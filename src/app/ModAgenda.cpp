#include "ModAgenda.h"

#include <QFile>
#include <QHash>
#include <QSettings>

#include "Config.h"
#include "GravaErros.h"
#include "ModRelTexto.h"
#include "Relogio.h"

namespace {
QHash<QString, ModAgenda::Relatorio>& Registro() {
  static QHash<QString, ModAgenda::Relatorio> r;
  return r;
}
bool g_emExecucao = false;
// The day of the last run as read from (or written to) the settings file of
// that path, so that the clock's ticks do not read the file every second.
QString g_arquivoLido;
QDate g_ultimaLida;
const QTime kHoraRelatorios(17, 0, 0);
const char* const kChave = "Agenda/UltimaExecucao";

// Clears the running flag however the run ends.
struct Rodando {
  Rodando() { g_emExecucao = true; }
  ~Rodando() { g_emExecucao = false; }
};
}  // namespace

namespace ModAgenda {
const QStringList& Nomes() {
  static const QStringList n = {"ListaClienteNao", "ListaClienteSim", "MovCaixaMes",
                                "RelDespesas",     "RelServicos",     "RelMensalistas"};
  return n;
}

void Registra(const QString& nome, Relatorio r) {
  if (!Nomes().contains(nome)) return;
  if (r)
    Registro().insert(nome, std::move(r));
  else
    Registro().remove(nome);
}
bool Registrado(const QString& nome) { return Registro().contains(nome); }
void Limpa() { Registro().clear(); }

bool DiaDeRelatorio(const QDate& dia) {
  const int d = Relogio::DiaDaSemana(dia);
  return d == 2 || d == 4 || d == 5 || d == 6;
}

void RegistraRelatorios() {
  const std::pair<const char*, void (*)()> kRelatorios[] = {
      {"ListaClienteNao", &ModRelTexto::ListaClienteNao}, {"ListaClienteSim", &ModRelTexto::ListaClienteSim},
      {"MovCaixaMes", &ModRelTexto::MovCaixaMes},         {"RelDespesas", &ModRelTexto::RelDespesas},
      {"RelServicos", &ModRelTexto::RelServicos},         {"RelMensalistas", &ModRelTexto::RelMensalistas},
  };
  for (const auto& [nome, f] : kRelatorios)
    if (!Registrado(QString::fromLatin1(nome))) Registra(QString::fromLatin1(nome), f);
}

bool NaHora(const QDateTime& agora, const QDate& ultimaExecucao) {
  return DiaDeRelatorio(agora.date()) && agora.time() >= kHoraRelatorios && ultimaExecucao != agora.date();
}

bool EmExecucao() { return g_emExecucao; }

bool Roda(const QString& nome) {
  const auto it = Registro().constFind(nome);
  if (it == Registro().constEnd()) return true;
  const Relatorio r = it.value();  // a copy: the report may change the registry
  try {
    r();
    return true;
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Relatório ") + nome + QStringLiteral(" no relógio da tela Principal"));
    return false;
  }
}

bool Verifica(const QDateTime& agora) {
  if (g_emExecucao || !NaHora(agora, UltimaExecucao())) return false;
  Rodando rodando;
  // Remembered before the reports run, so neither a tick during the run nor a
  // restart later that day starts them again.
  DefineUltimaExecucao(agora.date());
  for (const QString& nome : Nomes()) Roda(nome);
  return true;
}

QDate UltimaExecucao() {
  const QString ini = Config::CaminhoIni();
  if (ini != g_arquivoLido) {
    QSettings s(ini, QSettings::IniFormat);
    g_ultimaLida = QDate::fromString(s.value(kChave).toString(), Qt::ISODate);
    g_arquivoLido = ini;
  }
  return g_ultimaLida;
}

void DefineUltimaExecucao(const QDate& dia) {
  {
    QSettings s(Config::CaminhoIni(), QSettings::IniFormat);
    s.setValue(kChave, dia.toString(Qt::ISODate));
    s.sync();
  }
  QFile::setPermissions(Config::CaminhoIni(), QFile::ReadOwner | QFile::WriteOwner);
  g_arquivoLido = Config::CaminhoIni();
  g_ultimaLida = dia;
}
}  // namespace ModAgenda
